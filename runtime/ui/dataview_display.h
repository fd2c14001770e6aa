#pragma once

#include "runtime/core/value.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/ui/dataview_mask.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace pelmo {

class DataStore;
class Transaction;

/// How the values of a data store's fields read on screen, on paper and in a spreadsheet: value lists
/// (display text for the stored value), drop-down child views (display column for the data column),
/// masks, display formats, check boxes, passwords. Owns the child data stores of drop-down view columns.
/// UI thread only.
class FieldDisplay : public QObject {
    Q_OBJECT
public:
    enum class Purpose { Screen, Print, Export };

    explicit FieldDisplay(DataStore* ds, QObject* parent = nullptr);  // ds not owned
    ~FieldDisplay() override;

    DataStore* dataStore() const { return m_ds; }

    /// What the field (column or computed field) of `row` reads as. Screen: a check box reads "" (the
    /// box is drawn); Print: "√" when on; Export: the stored value.
    QString text(long row, const QString& field, Purpose purpose = Purpose::Screen) const;
    QString textOf(const QString& field, const Value& v, Purpose purpose = Purpose::Screen) const;
    /// The text an edit box starts with: the value without display format (a mask's edit form, the
    /// display text of a value list entry for an edit box with a value list).
    QString editText(long row, const QString& field) const;
    Qt::Alignment alignment(const QString& field) const;
    bool isNumeric(const QString& field) const;
    /// Column of the definition, nullptr for a computed field or an unknown name.
    const ViewColumn* column(const QString& field) const;
    const ComputedField* computed(const QString& field) const;
    std::optional<ColumnMask> mask(const QString& field) const;
    /// Width of the field in characters (definition width, else from the type and heading).
    int widthChars(const QString& field) const;

    /// The entry of a value list whose stored value equals `v` (numbers compare by value: 1 = 1.00).
    static const EditStyle::Item* findItem(const EditStyle& style, const Value& v);
    /// Key under which a value is looked up: numbers by value, text without trailing blanks.
    static QString lookupKey(const Value& v);
    /// Whether two stored values are the same entry: numbers by value (1 = 1.00, also against a text
    /// that is a number), texts without trailing blanks; null only matches null.
    static bool sameValue(const Value& a, const Value& b);

    // --- Drop-down child views ----------------------------------------------------------------------
    /// The child data store of a drop-down view column, created on first use; nullptr for other columns
    /// and for a child view that is not registered.
    DataStore* child(const QString& column);
    QStringList childColumns() const;
    /// Binds every child to the transaction (and the children created later).
    void setTransObject(Transaction* tr);
    /// Retrieves every child that has not been retrieved yet (its own SELECT, no arguments).
    void retrieveChildren();
    /// Reads a child again (entries another window added since it was read); false for a column without
    /// a child or a child without a transaction.
    bool refreshChild(const QString& column);
    /// Reads every child that was read before again.
    void refreshChildren();
    /// The display value of the child for a stored data value; nullopt when the child has no such row.
    std::optional<QString> childDisplay(const QString& column, const Value& data) const;
    /// The data value of the child row whose display value equals `display`; nullopt when none.
    std::optional<Value> childData(const QString& column, const QString& display) const;

signals:
    /// The rows of a child changed: what the column shows may have changed.
    void childChanged(const QString& column);

private:
    struct Child;
    struct Field {
        int index = 0;  // 1-based column of the data store, 0 for a computed field
        const ViewColumn* column = nullptr;
        const ComputedField* computed = nullptr;
        std::optional<ColumnMask> mask;
    };
    const Field* field(const QString& name) const;
    void rebuild();
    Child* childFor(const QString& column) const;

    DataStore* m_ds;  // not owned
    std::shared_ptr<const ViewDef> m_def;
    mutable QHash<QString, Field> m_fields;
    QHash<QString, std::shared_ptr<Child>> m_children;
    Transaction* m_tr = nullptr;  // not owned
};

}  // namespace pelmo
