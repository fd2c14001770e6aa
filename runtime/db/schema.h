#pragma once

#include "runtime/core/value.h"
#include "runtime/db/dialect.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace pelmo {

class Transaction;

struct TableColumn {
    QString name;
    ColumnType type;
    bool notNull = false;
};

struct TableIndex {
    QString name;
    QStringList columns;
    bool unique = false;
};

/// A table of the portable schema, or the template of a yearly table (`name` is then the base, such as
/// "kq_rr", and the indexes are named from the real table: "<table>_pk", "<table>_fk1".."_fk6").
struct TableDef {
    QString name;
    bool yearly = false;
    QList<TableColumn> columns;
    QStringList primaryKey;
    QList<TableIndex> indexes;  // yearly: names are ignored, the n-th index becomes "_fk<n>"
};

/// Installation rows of a table: each row is inserted when no row with its key values exists. With `set`
/// (columns such as a code list's name), the rows of a set are inserted only while the table holds no row
/// of that set: a list the installation has filled keeps what it holds, whatever its codes. With
/// `whileEmpty` (`while_empty: true`), the table is one such list: its rows go in only while it holds none.
/// Values "$today" and "$time" stand for the date and time of the installation.
struct InstallRows {
    QString table;
    QStringList key;
    QStringList set;
    bool whileEmpty = false;
    QList<QList<QPair<QString, Value>>> rows;
    QString source;
};

/// The shared database as YAML files: `tables/*.yaml` (one table each), `yearly/*.yaml` (templates) and
/// `rows/*.yaml` (installation rows), under one folder or resource path. The runtime knows no table: the
/// deliverables ship the files.
///
/// Table file:
///   table: xt_dmb
///   columns:
///     - xm: varchar(40) not null
///     - zkl: decimal(12,2)
///   primary_key: [xm, bm]
///   indexes:
///     - {name: xt_dmb_fk1, columns: [mc]}
class Schema {
public:
    /// Loads the files under `root`; false with the reasons in `errors` when a file is malformed.
    bool load(const QString& root, QStringList* errors);
    bool addTable(const TableDef& t, QString* error);

    const TableDef* table(const QString& name) const;
    const TableDef* yearlyTemplate(const QString& base) const;
    QStringList tableNames() const;

    struct Report {
        QStringList createdTables;
        QStringList addedColumns;
        QStringList widenedColumns;  // "table.column": text columns that hold more characters now
        QStringList createdIndexes;
        int insertedRows = 0;
    };
    /// Creates what is missing on the connected database: tables, columns added to an existing table,
    /// indexes, installation rows; also the columns of the year tables there are (on SQLite their
    /// triggers too). A text column declared longer than the database holds it is widened in place, with
    /// its rows and indexes. Never drops, narrows or rewrites what exists. Commits on success, rolls back
    /// and returns false with the reason on failure.
    bool ensure(Transaction& tr, Report* report, QString* error) const;

    /// CREATE TABLE and CREATE INDEX statements of a table in the dialect (`name` overrides the
    /// table's name, for yearly tables). On SQLite also the triggers that refuse a value its column
    /// cannot hold (text beyond its length, a number beyond its precision, no number in a number column),
    /// as PostgreSQL refuses it, and that round a number to its column's scale half away from zero, as
    /// PostgreSQL stores it (every write passes them, bulk inserts included); they are dropped and made
    /// again, so they follow columns added later.
    static QStringList createStatements(const TableDef& t, const Dialect& d, const QString& name = QString());

private:
    QList<TableDef> m_tables;
    QHash<QString, int> m_tableIndex;
    QHash<QString, TableDef> m_yearly;
    QList<InstallRows> m_rows;
};

/// Yearly tables (`kq_jl`, `kq_rr`, `kq_yy`, `kq_pb`, `cw_gz` + four digits): created from their
/// template when missing, with the indexes "<table>_pk" and "_fk1".."_fk6".
class YearlyTables {
public:
    /// The table name of a base and year, checked ("kq_rr" 2026 -> "kq_rr2026").
    static QString tableName(const QString& base, int year);
    /// Creates the table of the year when it is missing and commits. True when it exists afterwards.
    static bool ensure(Transaction& tr, const Schema& schema, const QString& base, int year, QString* error);
};

}  // namespace pelmo
