#pragma once

#include "runtime/core/value.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>

class QStandardItemModel;

namespace pelmo {

class DataStore;
class DataView;
class FieldDisplay;
struct ViewColumn;

/// The edit of one field (a grid cell being edited or a form field): an edit box, a masked edit box,
/// a drop-down list of a value list or of a child view, a check box. It knows whether the user changed
/// it since it last showed the stored value, and what the change hands to itemchanged.
class FieldEditor {
public:
    virtual ~FieldEditor() = default;
    virtual QWidget* widget() = 0;
    /// Shows the stored value; the editor is then unchanged.
    virtual void showValue(long row) = 0;
    /// What itemchanged receives: the typed text, or the stored value of a picked entry.
    virtual QString data() const = 0;
    /// The text shown in the edit.
    virtual QString text() const = 0;
    /// Replaces the shown text as if typed.
    virtual void setText(const QString& text) = 0;
    virtual void setReadOnly(bool on) = 0;
    bool isModified() const { return m_modified; }
    void setModified(bool on) { m_modified = on; }

    const QString& column() const { return m_column; }

    /// Makes the editor of the column's edit style. `commitNow` is called when a change commits at once
    /// (an entry picked from a drop-down, a check box clicked).
    static FieldEditor* create(DataView* view, const QString& column, QWidget* parent,
                               std::function<void()> commitNow);

protected:
    explicit FieldEditor(DataView* view, QString column) : m_view(view), m_column(std::move(column)) {}
    DataView* m_view;  // not owned
    QString m_column;
    bool m_modified = false;
};

/// Edit box (also with a value list shown by its display texts) and masked edit box.
class LineFieldEditor : public QLineEdit, public FieldEditor {
public:
    LineFieldEditor(DataView* view, const QString& column, QWidget* parent);
    QWidget* widget() override { return this; }
    void showValue(long row) override;
    QString data() const override;
    QString text() const override;
    void setText(const QString& text) override;
    void setReadOnly(bool on) override { QLineEdit::setReadOnly(on); }

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    bool m_masked = false;
    bool m_upper = false;
};

/// Drop-down list of a value list, or of the rows of a child view (display column shown, data column
/// stored). Typing is allowed when the style says so; a typed text equal to the display text of one
/// entry hands on that entry's stored value (equal to several: the text as typed). With the style's
/// `popup: grid` the list shows each child row in the child's grid columns under their headings, every
/// row an entry of its own, so rows of one display text are told apart.
class ComboFieldEditor : public QComboBox, public FieldEditor {
public:
    ComboFieldEditor(DataView* view, const QString& column, QWidget* parent, std::function<void()> commitNow);
    ~ComboFieldEditor() override;
    QWidget* widget() override { return this; }
    void showValue(long row) override;
    QString data() const override;
    QString text() const override;
    void setText(const QString& text) override;
    void setReadOnly(bool on) override;
    /// Fills the entries again (the child's rows changed).
    void fill();
    /// Opens the list with the child's rows read again, so entries added since show too.
    void showPopup() override;

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    /// The grid columns of the child and where the display column stands among them.
    void setUpGrid(const ViewColumn& c);
    void fillGrid(DataStore& child, const ViewColumn& c);

    bool m_childView = false;
    QStringList m_gridColumns;                  // popup: grid; empty otherwise
    QStandardItemModel* m_gridRows = nullptr;   // owned by the combo
    std::unique_ptr<FieldDisplay> m_childText;  // how the child's own columns read
    bool m_readOnly = false;
    bool m_rereading = false;
    QSet<QString> m_missing;  // stored values the child was read again for and still lacks
    std::function<void()> m_commitNow;
};

/// Check box: on and off values of the style.
class CheckFieldEditor : public QCheckBox, public FieldEditor {
public:
    CheckFieldEditor(DataView* view, const QString& column, QWidget* parent, std::function<void()> commitNow);
    QWidget* widget() override { return this; }
    void showValue(long row) override;
    QString data() const override;
    QString text() const override { return data(); }
    void setText(const QString& text) override;
    void setReadOnly(bool on) override { setEnabled(!on); }

private:
    std::function<void()> m_commitNow;
};

/// Delegate of the grid: makes the field editors, paints through the model; commits never go through
/// setModelData (the view's commit runs itemchanged), keys and focus changes of an editor go to the view.
class DataViewDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DataViewDelegate(DataView* view, QObject* parent = nullptr);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    /// Closes the open editor without committing it; any other (one the view has closed itself) is left.
    void close(QWidget* editor);
    /// The view is closing the editor: from then on it is not the open one.
    void forget(QWidget* editor);
    /// The editor that is open (at most one), or nullptr; and the cell it edits.
    QWidget* openEditor() const { return m_editor && !m_editor->isHidden() ? m_editor.data() : nullptr; }
    QModelIndex editorIndex() const { return m_editorIndex; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    DataView* m_view;                    // not owned
    mutable QPointer<QWidget> m_editor;  // owned by the view
    mutable QPersistentModelIndex m_editorIndex;
};

}  // namespace pelmo
