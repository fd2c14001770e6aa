/*
 * Lays out a view's form definition as labels and field editors in a scrollable grid and ties them
 * to the view. build() creates the widgets and fills the lookups m_editors, m_labels and
 * m_columnOf, on which the other methods rely; showRow() and showField() then load values into the
 * editors. In the other direction, the event filter finds the field a widget belongs to, notes it
 * in m_current when it gains focus, and reports keys, clicks and focus changes to the view.
 */
#include "runtime/ui/dataview_form.h"

#include "runtime/dataview/datastore.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dataview_display.h"
#include "runtime/ui/dataview_editors.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTimer>

namespace pelmo {

DataViewForm::DataViewForm(DataView* view, QWidget* parent) : QScrollArea(parent), m_view(view) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // pointSize() is -1 for a font sized in pixels; 9 is then the base for applyZoom().
    m_baseFontSize = font().pointSize() > 0 ? font().pointSize() : 9;
}

DataViewForm::~DataViewForm() = default;

void DataViewForm::build() {
    // The lookups are emptied first, so they keep no pointer to the old widgets. takeWidget()
    // comes before setWidget(), which would delete the old body at once; deleteLater() lets a
    // handler of an old editor that led here finish.
    m_editors.clear();
    m_labels.clear();
    m_columnOf.clear();
    m_tabOrder.clear();
    m_current.clear();
    if (QWidget* old = takeWidget()) old->deleteLater();
    m_body = new QWidget;
    auto* grid = new QGridLayout(m_body);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    setWidget(m_body);

    const ViewDef* def = m_view->definition();
    if (!def) return;
    const FormLayout& form = def->layout.form;
    const QFontMetrics fm(font());
    const int charWidth = std::max(fm.horizontalAdvance(QLatin1Char('0')), 4);
    QStringList appearance;
    int columns = 0;
    for (int r = 0; r < form.rows.size(); ++r) {
        const QList<FormCell>& cells = form.rows[r];
        // The grid column c runs ahead of the cell index i when cells span: after a label of span
        // 2, the field at i = 1 sits in column 2.
        int c = 0;
        for (int i = 0; i < cells.size(); ++i) {
            const FormCell& cell = cells[i];
            const int span = std::max(cell.span, 1);
            if (cell.kind == FormCell::Label) {
                auto* label = new QLabel(m_body);
                label->setObjectName(cell.name);
                const bool beforeField = i + 1 < cells.size() && cells[i + 1].kind == FormCell::Field;
                label->setAlignment((beforeField ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
                label->setText(cell.name.isEmpty() ? cell.text : m_view->text(cell.name));
                label->installEventFilter(this);
                if (!cell.name.isEmpty())
                    m_labels.insert(cell.name, label);
                else
                    label->setProperty("pelmo_design_text", cell.text);
                grid->addWidget(label, r, c, 1, span);
            } else {
                FieldEditor* ed =
                    FieldEditor::create(m_view, cell.name, m_body, [view = m_view]() { view->acceptText(); });
                QWidget* w = ed->widget();
                // Capped at 40 characters: at 7 pixels each, a field of 12 asks for 84 pixels and
                // one of 60 for 280.
                w->setMinimumWidth(std::min(m_view->display()->widthChars(cell.name), 40) * charWidth);
                w->installEventFilter(this);
                m_columnOf.insert(w, cell.name);
                if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
                    combo->lineEdit()->installEventFilter(this);
                    // The line edit inside maps to the same field, so its events are handled for
                    // the drop-down.
                    m_columnOf.insert(combo->lineEdit(), cell.name);
                }
                m_editors.insert(cell.name, ed);
                appearance << cell.name;
                grid->addWidget(w, r, c, 1, span);
                grid->setColumnStretch(c, 1);
            }
            c += span;
        }
        columns = std::max(columns, c);
    }
    // The empty row below the last one takes the spare height and keeps the fields together at the
    // top.
    grid->setRowStretch(int(form.rows.size()), 1);
    if (columns > 0) grid->setColumnStretch(columns, 0);

    m_tabOrder = form.tabOrder.isEmpty() ? appearance : form.tabOrder;
    // Fields left out of the tab order are still reachable by the mouse; they follow the listed ones.
    for (const QString& f : appearance)
        if (!m_tabOrder.contains(f)) m_tabOrder << f;
    // Names without an editor must go before the next loop, where operator[] would insert a null
    // editor and widget() would be called on it.
    m_tabOrder.removeIf([this](const QString& f) { return !m_editors.contains(f); });
    for (int i = 1; i < m_tabOrder.size(); ++i)
        QWidget::setTabOrder(m_editors[m_tabOrder[i - 1]]->widget(), m_editors[m_tabOrder[i]]->widget());
    if (!m_tabOrder.isEmpty()) m_current = m_tabOrder.first();
    // New editors carry neither the read-only state nor the zoom, so both are applied after each
    // layout.
    setReadOnly(m_view->isReadOnly());
    applyZoom(m_view->zoom());
}

FieldEditor* DataViewForm::editor(const QString& column) const { return m_editors.value(column); }

FieldEditor* DataViewForm::currentEditor() const { return m_editors.value(m_current); }

// Without `force`, an editor with uncommitted input keeps it while the others are reloaded.
void DataViewForm::showRow(long row, bool force) {
    if (m_body) m_body->setEnabled(row > 0);  // no row, nothing to type into
    for (FieldEditor* ed : std::as_const(m_editors))
        if (force || !ed->isModified()) ed->showValue(row);
}

// Reloads the field even if it was modified, which discards the typed text.
void DataViewForm::showField(long row, const QString& column) {
    if (FieldEditor* ed = m_editors.value(column)) ed->showValue(row);
}

void DataViewForm::refreshLabels() {
    for (auto it = m_labels.constBegin(); it != m_labels.constEnd(); ++it)
        it.value()->setText(m_view->text(it.key()));
}

void DataViewForm::setReadOnly(bool on) {
    // Switching read-only off frees only fields that the view calls editable and does not protect.
    for (auto it = m_editors.constBegin(); it != m_editors.constEnd(); ++it)
        it.value()->setReadOnly(on || !m_view->isEditable(1, it.key()) || m_view->isProtected(it.key()));
}

void DataViewForm::applyZoom(int percent) {
    if (!m_body) return;
    QFont f = font();
    // Scaled from the base size, so zoom steps do not add up: 9 points become 13.5 at 150 percent
    // and 9 again at 100. The form's own font, which build() measures with, stays unchanged.
    f.setPointSizeF(m_baseFontSize * percent / 100.0);
    m_body->setFont(f);
}

int DataViewForm::naturalWidth() const {
    if (!m_body) return 0;
    // Room for the vertical scroll bar is counted even while it is hidden: a body of 400 and a bar
    // of 16 give 416 without a frame.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return m_body->sizeHint().width() + bar + 2 * frameWidth();
}

// With `giveFocus` false the field is only noted, and focusInEvent() passes the focus to it later.
// An unknown name changes nothing.
void DataViewForm::focusField(const QString& column, bool giveFocus) {
    if (!m_editors.contains(column)) return;
    m_current = column;
    if (giveFocus) m_editors[column]->widget()->setFocus(Qt::OtherFocusReason);
}

void DataViewForm::focusInEvent(QFocusEvent* e) {
    // The focus given to the form goes to its current field.
    if (FieldEditor* ed = currentEditor())
        ed->widget()->setFocus(e->reason());
    else
        QScrollArea::focusInEvent(e);
}

// Only handleKey() can keep an event from its widget; clicks and focus changes are reported and
// then go on. Labels without a name report no clicks.
bool DataViewForm::eventFilter(QObject* watched, QEvent* event) {
    if (auto* label = qobject_cast<QLabel*>(watched)) {
        if (event->type() == QEvent::MouseButtonPress && !label->objectName().isEmpty())
            m_view->fireClicked(m_view->getRow(), label->objectName());
        else if (event->type() == QEvent::MouseButtonDblClick && !label->objectName().isEmpty())
            m_view->fireDoubleClicked(m_view->getRow(), label->objectName());
        return false;
    }
    auto it = m_columnOf.constFind(watched);
    if (it == m_columnOf.constEnd()) return false;
    // Copied, because a reference into m_columnOf would not outlive a build() reached from the
    // view calls below.
    const QString column = it.value();
    FieldEditor* ed = m_editors.value(column);
    if (!ed) return false;
    QWidget* w = ed->widget();
    switch (event->type()) {
        case QEvent::KeyPress:
            return m_view->handleKey(static_cast<QKeyEvent*>(event), w);
        case QEvent::FocusIn:
            m_current = column;
            m_view->setCurrentFromView(m_view->getRow(), column);
            return false;
        case QEvent::FocusOut:
            m_view->commitOnFocusOut(w, static_cast<QFocusEvent*>(event));
            return false;
        case QEvent::MouseButtonPress:
            if (watched == w) m_view->fireClicked(m_view->getRow(), column);
            return false;
        case QEvent::MouseButtonDblClick:
            if (watched == w) m_view->fireDoubleClicked(m_view->getRow(), column);
            return false;
        default:
            return false;
    }
}

}  // namespace pelmo
