/*
 * Supplies the edits in which a data view's fields are changed, and the grid delegate that opens
 * them. FieldEditor::create() picks an edit by the column's style. showValue() then loads a row
 * and clears m_modified, user input or setText() sets it, and data() turns what is shown back into
 * the text to store. Line edits leave the moment of committing to the view, while a picked
 * drop-down entry or a clicked check box calls commitNow at once. The delegate passes keys and
 * focus losses to the view and writes nothing to the model. Rows count from 1, and row 0 stands
 * for no row.
 */
#include "runtime/ui/dataview_editors.h"

#include "runtime/dataview/datastore.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dataview_display.h"
#include "runtime/ui/dataview_grid.h"

#include <QApplication>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace pelmo {

namespace {

// The result is null for a computed field or an unknown name, so callers test it before reading
// the style.
const ViewColumn* columnOf(DataView* view, const QString& column) { return view->display()->column(column); }

}  // namespace

// Whatever is neither a check box nor a drop-down gets a line edit. That includes a field without
// a column definition, for which the line edit starts read-only. Line edits take no commitNow.
FieldEditor* FieldEditor::create(DataView* view, const QString& column, QWidget* parent,
                                 std::function<void()> commitNow) {
    const ViewColumn* c = columnOf(view, column);
    FieldEditor* ed = nullptr;
    if (c && c->edit.kind == EditStyle::CheckBox)
        ed = new CheckFieldEditor(view, column, parent, std::move(commitNow));
    else if (c && (c->edit.kind == EditStyle::DropDownList || c->edit.kind == EditStyle::DropDownView))
        ed = new ComboFieldEditor(view, column, parent, std::move(commitNow));
    else
        ed = new LineFieldEditor(view, column, parent);
    ed->widget()->setObjectName(column);
    return ed;
}

// --- Edit box ---------------------------------------------------------------------------------------

LineFieldEditor::LineFieldEditor(DataView* view, const QString& column, QWidget* parent)
    : QLineEdit(parent), FieldEditor(view, column) {
    const ViewColumn* c = columnOf(view, column);
    if (c) {
        if (auto mask = view->display()->mask(column)) {
            m_masked = true;
            setInputMask(mask->inputMask());
        }
        if (c->edit.limit > 0) setMaxLength(c->edit.limit);
        if (c->edit.password) setEchoMode(QLineEdit::Password);
        m_upper = c->edit.upperCase;
        if (!c->edit.values.isEmpty() && !m_masked) {
            // An edit box with a value list offers its texts as the user types.
            QStringList texts;
            for (const EditStyle::Item& item : c->edit.values)
                if (!texts.contains(item.display)) texts << item.display;
            auto* completer = new QCompleter(texts, this);
            // Unfiltered, so the whole list is offered whatever has been typed, not just the texts
            // that begin with it.
            completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
            setCompleter(completer);
        }
    } else {
        QLineEdit::setReadOnly(true);  // a computed field
    }
    setAlignment(view->display()->alignment(column) & Qt::AlignHorizontal_Mask);
    // textEdited comes from the user's typing and not from setText(), so loading a value does not
    // mark the edit as changed, and the upper-casing below does not run this slot again.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_modified = true;
        if (m_upper && t != t.toUpper()) {
            // setText() moves the cursor to the end, so its place is kept. Typing b between A and
            // C gives AbC with the cursor at 2; after the change to ABC it is put back to 2
            // instead of staying at 3.
            const int pos = cursorPosition();
            QLineEdit::setText(t.toUpper());
            setCursorPosition(pos);
        }
    });
}

void LineFieldEditor::showValue(long row) {
    const QString t = row > 0 ? m_view->display()->editText(row, m_column) : QString();
    // A stored value longer than the typing limit is shown whole.
    if (const ViewColumn* c = columnOf(m_view, m_column); c && c->edit.limit > 0 && !m_masked)
        setMaxLength(std::max<int>(c->edit.limit, int(t.size())));
    // The limit has to be raised before this call, as QLineEdit cuts off a longer text. With a
    // limit of 10, a stored text of 14 characters sets the maximum to 14, and a following row with
    // 3 characters brings it back to 10.
    QLineEdit::setText(t);
    // Typing into the field being edited replaces what it holds; the others show their text plainly.
    if (hasFocus())
        selectAll();
    else
        deselect();
    m_modified = false;
}

// A mouse click keeps the cursor where it lands, and coming back from a popup or another window
// keeps the selection. A text already modified is not selected, since the next key would wipe it.
void LineFieldEditor::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Entering a field selects what it holds, so typing replaces it.
    if (!m_modified && e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason &&
        e->reason() != Qt::MouseFocusReason)
        selectAll();
}

// QLineEdit::text() drops the blanks of a mask, which would shift the characters behind them.
// displayText() keeps every position, and the underscores of unfilled places become spaces.
QString LineFieldEditor::text() const {
    if (!m_masked) return QLineEdit::text();
    QString t = displayText();
    return t.replace(u'_', u' ');
}

// If two entries share a display text, the stored value of the first is taken. A text that matches
// no entry is handed on as typed.
QString LineFieldEditor::data() const {
    const QString t = text();
    if (m_masked) return t;
    // An edit box with a value list takes the display texts and hands on the stored values.
    if (const ViewColumn* c = columnOf(m_view, m_column)) {
        for (const EditStyle::Item& item : c->edit.values)
            if (item.display == t) return item.stored.toString();
    }
    return t;
}

void LineFieldEditor::setText(const QString& text) {
    QLineEdit::setText(m_upper ? text.toUpper() : text);
    // Set by hand, because textEdited is not emitted for a text set by the program.
    m_modified = true;
}

// --- Drop-down --------------------------------------------------------------------------------------

ComboFieldEditor::ComboFieldEditor(DataView* view, const QString& column, QWidget* parent,
                                   std::function<void()> commitNow)
    : QComboBox(parent), FieldEditor(view, column), m_commitNow(std::move(commitNow)) {
    const ViewColumn* c = columnOf(view, column);
    m_childView = c && c->edit.kind == EditStyle::DropDownView;
    setEditable(c && c->edit.allowEdit);
    // Without this, pressing Enter on a typed text would add it to the list as a new entry.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(16);
    if (isEditable()) {
        if (c->edit.limit > 0) lineEdit()->setMaxLength(c->edit.limit);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this]() { m_modified = true; });
    }
    // Has to run before fill(), which takes the grid branch only when m_gridRows exists, and after
    // setEditable(), which creates the line edit that setUpGrid() disconnects a slot from.
    if (m_childView && c->edit.popupGrid) setUpGrid(*c);
    fill();
    // activated is emitted for a choice made by the user, not for setCurrentIndex(), so showing a
    // value does not commit it.
    connect(this, &QComboBox::activated, this, [this](int) {
        if (m_readOnly) return;
        m_modified = true;
        if (m_commitNow) m_commitNow();
    });
}

// Defined here because the header only forward-declares FieldDisplay, and destroying the
// unique_ptr needs the complete type.
ComboFieldEditor::~ComboFieldEditor() = default;

// Without a child or its definition m_gridRows stays null, and fill() then uses the plain list
// branch.
void ComboFieldEditor::setUpGrid(const ViewColumn& c) {
    DataStore* child = m_view->display()->child(m_column);
    const ViewDef* def = child ? child->definition() : nullptr;
    if (!def) return;
    m_gridColumns = def->layout.kind == ViewLayout::Grid ? def->layout.grid.columns : QStringList();
    if (m_gridColumns.isEmpty())
        for (const ViewColumn& col : def->columns)
            if (col.visible) m_gridColumns << col.name;
    // The display column must be part of the model, as the combo box takes its text from it. Grid
    // columns city and hall with the display column name become name, city, hall, which makes the
    // model column 0.
    if (!m_gridColumns.contains(c.edit.displayColumn)) m_gridColumns.prepend(c.edit.displayColumn);
    QStringList headings;
    for (const QString& name : m_gridColumns) {
        const ViewColumn* col = def->column(name);
        headings << (col && !col->heading.isEmpty() ? col->heading : name);
    }
    // The cells hold the child's columns, so they need a display built on the child's store; the
    // one of m_view knows only the outer view's fields.
    m_childText = std::make_unique<FieldDisplay>(child);
    m_childText->setTransObject(m_view->transObject());
    m_gridRows = new QStandardItemModel(0, int(m_gridColumns.size()), this);
    m_gridRows->setHorizontalHeaderLabels(headings);
    setModel(m_gridRows);
    auto* table = new QTableView(this);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setShowGrid(false);
    table->setWordWrap(false);
    setView(table);
    // itemText(), itemData() and findText() read this column, which is why fillGrid() keeps the
    // stored value in its cell.
    setModelColumn(int(m_gridColumns.indexOf(c.edit.displayColumn)));
    // Rows may share a display text: a text typed or left in the field goes by data()'s rule, never as
    // the first entry of that text, which the combo's own end of editing would pick.
    if (QLineEdit* edit = lineEdit()) disconnect(edit, &QLineEdit::editingFinished, this, nullptr);
}

// Appends to whatever the model holds, so fill() clears it first. Repeated display texts are kept
// here, unlike in the plain list, because the other columns tell the rows apart.
void ComboFieldEditor::fillGrid(DataStore& child, const ViewColumn& c) {
    const int shown = modelColumn();
    const QString dataCol = c.edit.dataColumn.isEmpty() ? c.edit.displayColumn : c.edit.dataColumn;
    // The child's own drop-downs (a venue by its name) read as the child's grid shows them.
    m_childText->setTransObject(m_view->transObject());
    // Reads just the children not retrieved yet, so filling again does not repeat their SELECT.
    m_childText->retrieveChildren();
    const long n = child.rowCount();
    for (long r = 1; r <= n; ++r) {
        QList<QStandardItem*> cells;
        for (const QString& name : m_gridColumns) {
            auto* cell = new QStandardItem(m_childText->textOf(name, child.getItem(r, name)));
            cell->setEditable(false);
            cells << cell;
        }
        // itemData() asks for Qt::UserRole in the model column; stored in another cell, the value
        // would not be found by showValue() or data().
        cells[shown]->setData(QVariant::fromValue(child.getItem(r, dataCol)), Qt::UserRole);
        m_gridRows->appendRow(cells);
    }
    if (n == 0 && child.definition() && !child.definition()->emptyText.isEmpty()) {
        QList<QStandardItem*> cells;
        // One disabled row carries the hint for an empty list. Its value is null, and showValue()
        // does not search for null, so the row is not selected as a match.
        for (qsizetype i = 0; i < m_gridColumns.size(); ++i) {
            auto* cell = new QStandardItem(i == shown ? child.definition()->emptyText : QString());
            cell->setFlags(Qt::NoItemFlags);
            cells << cell;
        }
        cells[shown]->setData(QVariant::fromValue(Value()), Qt::UserRole);
        m_gridRows->appendRow(cells);
        setToolTip(child.definition()->emptyText);
    } else {
        setToolTip(QString());
    }
    if (auto* table = qobject_cast<QTableView*>(view())) {
        table->resizeColumnsToContents();
        int width = 0;
        for (int i = 0; i < m_gridRows->columnCount(); ++i) width += table->columnWidth(i);
        // Leaves room for the columns and the scroll bar side by side: widths of 80 and 120 with a
        // bar of 16 give 220.
        table->setMinimumWidth(width + table->verticalScrollBar()->sizeHint().width() + 4);
    }
}

void ComboFieldEditor::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    const auto reason = e->reason();
    if (isEditable() && !m_modified && reason != Qt::PopupFocusReason &&
        reason != Qt::ActiveWindowFocusReason && reason != Qt::MouseFocusReason)
        lineEdit()->selectAll();
}

// Rebuilds the entries with signals blocked and leaves none selected, so showValue() has to follow
// where the row's entry should be selected again. A text in an editable field is carried over.
void ComboFieldEditor::fill() {
    const QSignalBlocker block(this);
    const QString typed = isEditable() ? currentText() : QString();
    clear();
    const ViewColumn* c = columnOf(m_view, m_column);
    if (!c) return;
    QSet<QString> shown;
    auto add = [&](const QString& display, const Value& stored) {
        if (shown.contains(display)) return;  // a value listed twice (1 and 1.00) shows once
        shown.insert(display);
        addItem(display, QVariant::fromValue(stored));
    };
    if (m_childView && m_gridRows) {
        if (DataStore* child = m_view->display()->child(m_column)) fillGrid(*child, *c);
    } else if (m_childView) {
        if (DataStore* child = m_view->display()->child(m_column)) {
            // Without a data column, the display value is itself what gets stored.
            const QString dataCol = c->edit.dataColumn.isEmpty() ? c->edit.displayColumn : c->edit.dataColumn;
            const long n = child->rowCount();
            for (long r = 1; r <= n; ++r)
                add(child->getItemString(r, c->edit.displayColumn), child->getItem(r, dataCol));
            // An empty list says where it is kept, in an entry that cannot be chosen.
            if (n == 0 && child->definition() && !child->definition()->emptyText.isEmpty()) {
                addItem(child->definition()->emptyText, QVariant::fromValue(Value()));
                if (auto* items = qobject_cast<QStandardItemModel*>(model()))
                    items->item(count() - 1)->setFlags(Qt::NoItemFlags);
                setToolTip(child->definition()->emptyText);
            } else {
                setToolTip(QString());
            }
        }
    } else {
        for (const EditStyle::Item& item : c->edit.values) add(item.display, item.stored);
    }
    // Adding to an empty combo box selects the first entry, which would pass for the row's value.
    // Dropping the selection also empties the edit text, so the typed text is put back after it.
    setCurrentIndex(-1);
    if (isEditable()) setEditText(typed);
}

void ComboFieldEditor::showValue(long row) {
    const QSignalBlocker block(this);
    const Value v = row > 0 ? m_view->getItem(row, m_column) : Value();
    // Compares stored values, not texts, so a stored 1.00 finds the entry holding 1. Null selects
    // no entry.
    const auto indexOf = [this, &v]() {
        if (v.isNull()) return -1;
        for (int i = 0; i < count(); ++i)
            if (FieldDisplay::sameValue(itemData(i).value<Value>(), v)) return i;
        return -1;
    };
    int found = indexOf();
    // A value the child lacks may be an entry another window added since the child was read: it is read
    // again, once for that value.
    if (found < 0 && !v.isNull() && m_childView && !m_rereading &&
        !m_missing.contains(FieldDisplay::lookupKey(v))) {
        // Noted before the read. If 7 is still missing afterwards, the next showValue() with 7
        // finds its key here and does not read the child again.
        m_missing.insert(FieldDisplay::lookupKey(v));
        // Keeps a showValue() reached during the read from starting another one.
        m_rereading = true;
        if (m_view->display()->refreshChild(m_column)) {
            // The entries are rebuilt from the rows just read, so the search has to be repeated on
            // them.
            fill();
            found = indexOf();
        }
        m_rereading = false;
    }
    setCurrentIndex(found);
    if (isEditable()) {
        // An editable drop-down can show a value that has no entry, as the display reads it; one
        // without typing stays blank.
        setEditText(found >= 0 ? itemText(found) : m_view->display()->textOf(m_column, v));
        if (hasFocus())
            lineEdit()->selectAll();
        else
            lineEdit()->deselect();
    }
    m_modified = false;
}

void ComboFieldEditor::showPopup() {
    if (m_childView && !m_readOnly) {
        // The rows are about to be read again, so values noted as missing get another chance.
        m_missing.clear();
        m_rereading = true;
        m_view->display()->refreshChild(m_column);
        m_rereading = false;
    }
    QComboBox::showPopup();
}

QString ComboFieldEditor::text() const { return currentText(); }

// The selected entry wins while its text still stands in the field, which tells rows of the same
// text apart. If entries storing 3 and 8 both read Hall, picking the second gives 8, while typing
// Hall with nothing selected gives Hall.
QString ComboFieldEditor::data() const {
    const QString t = currentText();
    const int i = currentIndex();
    if (i >= 0 && itemText(i) == t) return itemData(i).value<Value>().toString();
    int found = -1;
    for (int k = 0; k < count(); ++k) {
        if (itemText(k) != t) continue;
        // A typed text that several entries show names none of them: it goes on as typed.
        if (found >= 0 && isEditable()) return t;
        if (found < 0) found = k;
    }
    if (found >= 0) return itemData(found).value<Value>().toString();
    return isEditable() ? t : QString();
}

void ComboFieldEditor::setText(const QString& text) {
    const int j = findText(text, Qt::MatchExactly);
    if (j >= 0) setCurrentIndex(j);
    // Comes after setCurrentIndex(), which writes the entry's text into the field. If no entry
    // matches, the old index remains, but data() sees that its text differs and does not use it.
    if (isEditable()) setEditText(text);
    m_modified = true;
}

// QComboBox has no read-only state, so it is disabled. m_readOnly also keeps showPopup() from
// reading the child and a choice from committing.
void ComboFieldEditor::setReadOnly(bool on) {
    m_readOnly = on;
    setEnabled(!on);
}

// --- Check box ----------------------------------------------------------------------------------

CheckFieldEditor::CheckFieldEditor(DataView* view, const QString& column, QWidget* parent,
                                   std::function<void()> commitNow)
    : QCheckBox(parent), FieldEditor(view, column), m_commitNow(std::move(commitNow)) {
    // clicked comes from the user, while setChecked() emits only toggled, so neither showValue()
    // nor setText() commits.
    connect(this, &QCheckBox::clicked, this, [this](bool) {
        m_modified = true;
        if (m_commitNow) m_commitNow();
    });
}

void CheckFieldEditor::showValue(long row) {
    const QSignalBlocker block(this);
    const ViewColumn* c = columnOf(m_view, m_column);
    const Value v = row > 0 ? m_view->getItem(row, m_column) : Value();
    // Only the on value checks the box, compared by value: with 1 as the on value, 1.00 checks it
    // too. A value that is neither on nor off shows as unchecked.
    setChecked(c && FieldDisplay::sameValue(v, c->edit.checkOn));
    m_modified = false;
}

// Hands back one of the style's two values. With Y and N, a field holding X shows unchecked, and
// clicking twice yields N, not X.
QString CheckFieldEditor::data() const {
    const ViewColumn* c = columnOf(m_view, m_column);
    if (!c) return QString();
    return (isChecked() ? c->edit.checkOn : c->edit.checkOff).toString();
}

// Expects a stored value, not a caption: with 1 as the on value, the text 1 checks the box and 0
// clears it.
void CheckFieldEditor::setText(const QString& text) {
    const ViewColumn* c = columnOf(m_view, m_column);
    if (!c) return;
    setChecked(FieldDisplay::sameValue(Value(text), c->edit.checkOn));
    m_modified = true;
}

// --- Delegate -------------------------------------------------------------------------------------

DataViewDelegate::DataViewDelegate(DataView* view, QObject* parent)
    : QStyledItemDelegate(parent), m_view(view) {}

// Returning null leaves the cell without an editor, as happens for another kind of model, a
// computed field and a check box.
QWidget* DataViewDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    auto* model = qobject_cast<const DataViewModel*>(index.model());
    if (!model) return nullptr;
    const QString column = model->field(index.column());
    const ViewColumn* c = m_view->display()->column(column);
    if (!c || c->edit.kind == EditStyle::CheckBox) return nullptr;  // check boxes toggle in place
    FieldEditor* ed = FieldEditor::create(m_view, column, parent, [view = m_view]() { view->acceptText(); });
    QWidget* w = ed->widget();
    if (auto* line = qobject_cast<QLineEdit*>(w)) line->setFrame(false);
    // The item view installs the delegate as filter on the returned widget only, so the line edit
    // inside is added here. The cast is needed because createEditor() is const.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(const_cast<DataViewDelegate*>(this));
    // Keeps the cell's painted text from showing through behind the editor.
    w->setAutoFillBackground(true);
    // The QPointer turns null once the view deletes the widget, and the persistent index follows
    // its cell when rows are inserted or removed above it.
    m_editor = w;
    m_editorIndex = index;
    return w;
}

void DataViewDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // Model rows count from 0 and data store rows from 1, so index row 4 loads row 5.
    if (auto* ed = dynamic_cast<FieldEditor*>(editor)) ed->showValue(index.row() + 1);
}

void DataViewDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {
    // Commits run through the view (itemchanged and its return codes), never from here.
}

void DataViewDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

// Emitting closeEditor without commitData ends the edit and leaves the data as it is; NoHint keeps
// the view from opening the next cell.
void DataViewDelegate::close(QWidget* editor) {
    if (!editor || editor != m_editor) return;
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Once forgotten, the widget is ignored by close(). A call for some other widget leaves the open
// editor noted.
void DataViewDelegate::forget(QWidget* editor) {
    if (editor == m_editor) m_editor = nullptr;
}

// Does not call the base class filter, so its own handling of Tab, Enter, Escape and lost focus
// does not apply. handleKey() decides whether the editor still gets a key; a focus loss is
// reported and then goes on to the widget.
bool DataViewDelegate::eventFilter(QObject* object, QEvent* event) {
    QWidget* w = qobject_cast<QWidget*>(object);
    if (!w) return false;
    // The line edit of an editable drop-down reports for its drop-down.
    if (!dynamic_cast<FieldEditor*>(w) && w->parentWidget() && dynamic_cast<FieldEditor*>(w->parentWidget()))
        w = w->parentWidget();
    switch (event->type()) {
        case QEvent::KeyPress:
            return m_view->handleKey(static_cast<QKeyEvent*>(event), w);
        case QEvent::FocusOut:
            m_view->commitOnFocusOut(w, static_cast<QFocusEvent*>(event));
            return false;
        default:
            return false;
    }
}

}  // namespace pelmo
