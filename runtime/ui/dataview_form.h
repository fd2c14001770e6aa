#pragma once

#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QStringList>

class QLabel;

namespace pelmo {

class DataView;
class FieldEditor;

/// The form: the rows of the layout, each a line of labels and fields in a grid of cells (a field may
/// span cells), showing the current row of the store. Every field keeps its editor; the one with the
/// focus is the current column. Tab and Enter move in the definition's tab order.
class DataViewForm : public QScrollArea {
    Q_OBJECT
public:
    explicit DataViewForm(DataView* view, QWidget* parent = nullptr);
    ~DataViewForm() override;

    void build();
    /// Shows the values of the row (0: every field empty) in the fields that are not being typed in,
    /// or in every field when `force`.
    void showRow(long row, bool force);
    void showField(long row, const QString& column);
    void refreshLabels();
    void setReadOnly(bool on);
    void applyZoom(int percent);
    /// The width that shows every field as laid out, with room for a vertical scroll bar.
    int naturalWidth() const;

    const QStringList& tabOrder() const { return m_tabOrder; }
    FieldEditor* editor(const QString& column) const;
    /// The field with the focus (or the current one when the focus is elsewhere).
    FieldEditor* currentEditor() const;
    void focusField(const QString& column, bool giveFocus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    DataView* m_view;                        // not owned
    QWidget* m_body = nullptr;               // owned by the scroll area
    QHash<QString, FieldEditor*> m_editors;  // owned by m_body (as widgets)
    QHash<QString, QLabel*> m_labels;        // owned by m_body
    QHash<QObject*, QString> m_columnOf;
    QStringList m_tabOrder;
    QString m_current;
    int m_baseFontSize = 0;
};

}  // namespace pelmo
