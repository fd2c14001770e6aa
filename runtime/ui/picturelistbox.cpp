/*
 * Lists entries with icons, counted from 1 for callers while QListWidget counts rows from 0. While
 * m_scripted is set, a change of the current row runs no script, which keeps selections made by
 * code apart from the user's.
 */
#include "runtime/ui/picturelistbox.h"

#include "runtime/ui/eventguard.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace pelmo {

PictureListBox::PictureListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1, sent when no entry is current any more, runs nothing either.
        if (m_scripted || row < 0 || !m_selectionChanged) return;
        runEvent(this, [&] { m_selectionChanged(row + 1); });
    });
}

int PictureListBox::addPicture(const QIcon& icon) {
    m_pictures.append(icon);
    return static_cast<int>(m_pictures.size());
}

int PictureListBox::addItem(const QString& text, int pictureIndex) {
    auto* item = new QListWidgetItem(text);
    // With two pictures, 2 takes the second, and 0 or 3 leaves the entry without one.
    if (pictureIndex >= 1 && pictureIndex <= m_pictures.size())
        item->setIcon(m_pictures.at(pictureIndex - 1));
    m_scripted = true;
    QListWidget::addItem(item);
    m_scripted = false;
    return count();
}

QString PictureListBox::text(int index) const {
    const QListWidgetItem* i = item(index - 1);
    return i ? i->text() : QString();
}

int PictureListBox::selectItem(int index) {
    m_scripted = true;
    const bool ok = index >= 1 && index <= count();
    // The signal arrives inside setCurrentRow(), so the flag must be set around this call; -1
    // deselects.
    setCurrentRow(ok ? index - 1 : -1);
    m_scripted = false;
    return ok ? index : 0;
}

void PictureListBox::keyPressEvent(QKeyEvent* event) {
    // A key the handler takes does not reach the list, so it does not move the selection.
    if (runKeyHandler(this, m_key, event)) return;
    QListWidget::keyPressEvent(event);
}

void PictureListBox::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    // A popup of the list itself is no leave.
    if (event->reason() == Qt::PopupFocusReason || !m_loseFocus) return;
    runEvent(this, [&] { m_loseFocus(); });
}

}  // namespace pelmo
