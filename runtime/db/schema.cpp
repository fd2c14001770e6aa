#include "runtime/db/schema.h"

#include "runtime/core/besidelib.h"
#include "runtime/core/clock.h"
#include "runtime/db/schema_yaml.h"
#include "runtime/db/transaction.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace pelmo {

namespace {

// The reader in libpelmoyaml, looked up once: the start to the login window reads no schema.
const BesideTable<SchemaYaml>& yamlReader() {
    return besideLibraryTable<SchemaYaml>("libpelmoyaml.so", "pelmo_schema_yaml");
}

Value rowValue(const QString& text, const TableColumn* col) {
    if (text == u"$today") return Value(datetext::today());
    if (text == u"$time") return Value(datetext::nowTime());
    if (col && col->type.kind == ColumnType::Integer) return Value(text.toLongLong());
    if (col && col->type.kind == ColumnType::Decimal) return Value(Decimal::fromString(text));
    return Value(text);
}

}  // namespace

bool Schema::addTable(const TableDef& t, QString* error) {
    if (t.yearly) {
        if (m_yearly.contains(t.name)) {
            if (error) *error = QStringLiteral("yearly table %1 declared twice").arg(t.name);
            return false;
        }
        m_yearly.insert(t.name, t);
        return true;
    }
    if (m_tableIndex.contains(t.name)) {
        if (error) *error = QStringLiteral("table %1 declared twice").arg(t.name);
        return false;
    }
    m_tableIndex.insert(t.name, int(m_tables.size()));
    m_tables << t;
    return true;
}

bool Schema::load(const QString& root, QStringList* errors) {
    bool good = true;
    auto fail = [&](const QString& file, const QString& why) {
        good = false;
        if (errors) *errors << file + QStringLiteral(": ") + why;
    };
    QStringList files;
    for (const QString& sub : {QStringLiteral("tables"), QStringLiteral("yearly"), QStringLiteral("rows")}) {
        QDirIterator it(root + u'/' + sub, {QStringLiteral("*.yaml")}, QDir::Files);
        QStringList found;
        while (it.hasNext()) found << it.next();
        found.sort();
        files += found;
    }
    if (files.isEmpty()) return good;
    const auto& yaml = yamlReader();
    if (!yaml.table) {
        fail(root, QStringLiteral("cannot be read: %1").arg(yaml.error));
        return false;
    }
    QList<QPair<QString, SchemaFileText>> rowFiles;
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            fail(path, QStringLiteral("cannot be read"));
            continue;
        }
        SchemaFileText file;
        QString why;
        if (!yaml.table->read(f.readAll(), file, &why)) {
            fail(path, why);
            continue;
        }
        if (file.rows)
            rowFiles.append({path, std::move(file)});
        else if (!addTable(file.table, &why))
            fail(path, why);
    }
    // Rows after every table, so their values take the column types.
    for (const auto& [path, file] : rowFiles) {
        InstallRows r;
        r.source = path;
        r.table = file.rowsTable;
        r.key = file.key;
        r.set = file.set;
        r.whileEmpty = file.whileEmpty;
        const TableDef* t = table(r.table);
        if (!t) {
            fail(path, QStringLiteral("rows of unknown table '%1'").arg(r.table));
            continue;
        }
        auto colOf = [&](const QString& n) -> const TableColumn* {
            for (const auto& c : t->columns)
                if (c.name == n) return &c;
            return nullptr;
        };
        bool ok = !r.key.isEmpty();
        if (!ok) fail(path, QStringLiteral("no 'key'"));
        for (const SchemaFileText::Row& row : file.rowList) {
            QList<QPair<QString, Value>> values;
            for (const auto& [name, text] : row.values) {
                const TableColumn* c = colOf(name);
                if (!c) {
                    fail(path, QStringLiteral("unknown column '%1' (line %2)").arg(name).arg(row.line));
                    ok = false;
                    break;
                }
                values.append({name, text ? rowValue(*text, c) : Value()});
            }
            r.rows << values;
        }
        if (ok) m_rows << r;
    }
    return good;
}

const TableDef* Schema::table(const QString& name) const {
    auto it = m_tableIndex.find(name.toLower());
    return it == m_tableIndex.end() ? nullptr : &m_tables[*it];
}

const TableDef* Schema::yearlyTemplate(const QString& base) const {
    auto it = m_yearly.find(base.toLower());
    return it == m_yearly.end() ? nullptr : &*it;
}

QStringList Schema::tableNames() const {
    QStringList out;
    for (const auto& t : m_tables) out << t.name;
    return out;
}

namespace {

// SQLite stores what it is given whatever the column's declared type; PostgreSQL refuses a value that
// does not fit. Triggers give SQLite the same refusals, each naming the column. Only a changed value is
// checked on update, so a row holding an old value that no longer fits can still be edited elsewhere.
QStringList fitTriggers(const TableDef& t, const QString& name) {
    QStringList insertChecks, updateChecks;
    for (const auto& c : t.columns) {
        const QString col = QStringLiteral("NEW.") + c.name;
        QString fails, what;
        switch (c.type.kind) {
            case ColumnType::Varchar:
                fails = QStringLiteral("length(%1) > %2").arg(col).arg(c.type.length);
                what = QStringLiteral("varchar(%1)").arg(c.type.length);
                break;
            case ColumnType::Integer:
                fails = QStringLiteral("typeof(%1) <> 'integer' OR %1 NOT BETWEEN -2147483648 AND 2147483647")
                            .arg(col);
                what = QStringLiteral("integer");
                break;
            case ColumnType::Decimal: {
                // What rounds to 10^(p-s) at the scale no longer fits: 99.995 for numeric(4,2), written
                // as the literal a stored value of the same digits would be.
                const int p = c.type.precision > 0 ? c.type.precision : 18, sc = c.type.scale;
                const QString limit =
                    (p > sc ? QString(p - sc, u'9') : QStringLiteral("0")) + u'.' + QString(sc, u'9') + u'5';
                fails =
                    QStringLiteral("typeof(%1) NOT IN ('integer', 'real') OR abs(%1) >= %2").arg(col, limit);
                what = QStringLiteral("numeric(%1,%2)").arg(p).arg(sc);
                break;
            }
            default:
                continue;
        }
        const QString raise = QStringLiteral(
                                  "SELECT RAISE(ABORT, 'value out of range for %1.%2 %3') WHERE %4 IS NOT "
                                  "NULL AND (%5);")
                                  .arg(name, c.name, what, col, fails);
        insertChecks << raise;
        updateChecks << QStringLiteral(
                            "SELECT RAISE(ABORT, 'value out of range for %1.%2 %3') WHERE %4 IS NOT "
                            "OLD.%5 AND %4 IS NOT NULL AND (%6);")
                            .arg(name, c.name, what, col, c.name, fails);
    }
    if (insertChecks.isEmpty()) return {};
    return {QStringLiteral("DROP TRIGGER IF EXISTS %1_fit_ins").arg(name),
            QStringLiteral("CREATE TRIGGER %1_fit_ins BEFORE INSERT ON %1 BEGIN %2 END")
                .arg(name, insertChecks.join(u' ')),
            QStringLiteral("DROP TRIGGER IF EXISTS %1_fit_upd").arg(name),
            QStringLiteral("CREATE TRIGGER %1_fit_upd BEFORE UPDATE ON %1 BEGIN %2 END")
                .arg(name, updateChecks.join(u' '))};
}

// PostgreSQL rounds a number to its column's scale, half away from zero; SQLite keeps every place it is
// given. After a row is written, the decimals that hold more places than their scale are rounded, so every
// write (a bound value, INSERT ... SELECT, a computed SET, a bulk insert) stores what PostgreSQL would.
// SQLite's round() rounds the stored number's 15 significant digits half away from zero, as dec_round()
// does; it is used because a trigger must compile on every connection, an ODBC one without our functions
// too. One update trigger a column: a statement compiles and runs only the triggers of the columns it sets.
QStringList scaleTriggers(const TableDef& t, const QString& name) {
    QStringList out, needs, sets;
    for (const auto& c : t.columns) {
        if (c.type.kind != ColumnType::Decimal) continue;
        const QString more = QStringLiteral("NEW.%1 <> round(NEW.%1, %2)").arg(c.name).arg(c.type.scale);
        const QString set = QStringLiteral("%1 = round(%1, %2)").arg(c.name).arg(c.type.scale);
        needs << more;
        sets << set;
        const QString trigger = QStringLiteral("%1_scale_%2").arg(name, c.name);
        out << QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(trigger)
            << QStringLiteral(
                   "CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 WHEN %4 BEGIN UPDATE %3 SET %5 "
                   "WHERE rowid = NEW.rowid; END")
                   .arg(trigger, c.name, name, more, set);
    }
    if (needs.isEmpty()) return {};
    out << QStringLiteral("DROP TRIGGER IF EXISTS %1_scale_ins").arg(name)
        << QStringLiteral(
               "CREATE TRIGGER %1_scale_ins AFTER INSERT ON %1 WHEN %2 BEGIN UPDATE %1 SET %3 WHERE "
               "rowid = NEW.rowid; END")
               .arg(name, needs.join(QStringLiteral(" OR ")), sets.join(QStringLiteral(", ")));
    return out;
}

// A text column the schema declares longer than the database holds it is widened in place, its rows,
// indexes and constraints kept; a longer column is never narrowed. PostgreSQL changes the column's type;
// SQLite holds the lengths in the triggers that createStatements() makes again. False when the catalogue
// could not be read or the change was refused.
bool widenText(Transaction& tr, const TableDef& t, const QString& table, Schema::Report& rep) {
    if (tr.dialect().backend() != Backend::PostgreSQL) return true;
    const QList<Values> held = tr.selectAll(
        QStringLiteral("SELECT column_name, character_maximum_length FROM information_schema.columns WHERE "
                       "table_schema = current_schema() AND table_name = lower(CAST(? AS varchar)) AND "
                       "data_type = 'character varying' AND character_maximum_length IS NOT NULL"),
        {table});
    if (tr.sqlcode < 0) return false;
    QHash<QString, long long> lengths;
    for (const Values& r : held) lengths.insert(r.value(0).toString().toLower(), r.value(1).toInt());
    for (const auto& c : t.columns) {
        const auto it = lengths.constFind(c.name);
        if (c.type.kind != ColumnType::Varchar || it == lengths.cend() || *it >= c.type.length) continue;
        if (tr.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3")
                           .arg(Transaction::ident(table), c.name, tr.dialect().typeName(c.type))) != 0)
            return false;
        rep.widenedColumns << table + u'.' + c.name;
    }
    return true;
}

}  // namespace

QStringList Schema::createStatements(const TableDef& t, const Dialect& d, const QString& nameOverride) {
    const QString name = Transaction::ident(nameOverride.isEmpty() ? t.name : nameOverride);
    QStringList cols;
    for (const auto& c : t.columns)
        cols << QStringLiteral("%1 %2%3").arg(Transaction::ident(c.name), d.typeName(c.type),
                                              c.notNull ? QStringLiteral(" NOT NULL") : QString());
    QStringList out;
    if (!t.yearly && !t.primaryKey.isEmpty())
        cols << QStringLiteral("CONSTRAINT %1_pkey PRIMARY KEY (%2)")
                    .arg(name, t.primaryKey.join(QStringLiteral(", ")));
    out << QStringLiteral("CREATE TABLE %1 (%2)").arg(name, cols.join(QStringLiteral(", ")));
    const QString ifNot = d.backend() == Backend::ODBC ? QString() : QStringLiteral("IF NOT EXISTS ");
    if (t.yearly && !t.primaryKey.isEmpty())
        out << QStringLiteral("CREATE UNIQUE INDEX %1%2_pk ON %2 (%3)")
                   .arg(ifNot, name, t.primaryKey.join(QStringLiteral(", ")));
    int n = 0;
    for (const auto& i : t.indexes) {
        ++n;
        const QString iname =
            t.yearly ? QStringLiteral("%1_fk%2").arg(name).arg(n) : Transaction::ident(i.name);
        out << QStringLiteral("CREATE %1INDEX %2%3 ON %4 (%5)")
                   .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), ifNot, iname, name,
                        i.columns.join(QStringLiteral(", ")));
    }
    if (d.backend() == Backend::SQLite) out << fitTriggers(t, name) << scaleTriggers(t, name);
    return out;
}

bool Schema::ensure(Transaction& tr, Report* report, QString* error) const {
    Report rep;
    auto fail = [&](const QString& what) {
        if (error) *error = what + QStringLiteral("\n") + tr.sqlerrtext;
        tr.rollback();
        return false;
    };
    const Dialect& d = tr.dialect();
    for (const auto& t : m_tables) {
        if (!tr.tableExists(t.name)) {
            if (tr.sqlcode == -1) return fail(QStringLiteral("检查表 %1 失败").arg(t.name));
            for (const QString& sql : createStatements(t, d))
                if (tr.execute(sql) != 0) return fail(QStringLiteral("创建表 %1 失败").arg(t.name));
            rep.createdTables << t.name;
            continue;
        }
        for (const auto& c : t.columns) {
            if (tr.columnExists(t.name, c.name)) continue;
            if (tr.sqlcode == -1) return fail(QStringLiteral("检查表 %1 列 %2 失败").arg(t.name, c.name));
            // An added column takes no NOT NULL: the rows already there have no value for it.
            if (tr.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                               .arg(t.name, c.name, d.typeName(c.type))) != 0)
                return fail(QStringLiteral("表 %1 增加列 %2 失败").arg(t.name, c.name));
            rep.addedColumns << t.name + u'.' + c.name;
        }
        if (!widenText(tr, t, t.name, rep)) return fail(QStringLiteral("表 %1 加宽列失败").arg(t.name));
        const QStringList statements = createStatements(t, d);
        for (qsizetype i = 1; i < statements.size(); ++i) {
            if (tr.execute(statements[i]) != 0) return fail(QStringLiteral("表 %1 创建索引失败").arg(t.name));
        }
    }
    // Year tables made by an earlier version get the columns, lengths and checks a new one has (SQLite
    // keeps the checks in triggers).
    if (d.backend() != Backend::ODBC) {
        const QList<Values> tables = tr.selectAll(
            d.backend() == Backend::SQLite
                ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")
                : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                 "current_schema() AND table_type = 'BASE TABLE'"));
        if (tr.sqlcode < 0) return fail(QStringLiteral("读取表目录失败"));
        for (const Values& row : tables) {
            static const QRegularExpression year(QStringLiteral("^(.*\\D)\\d{4}$"));
            const QString table = row.value(0).toString().toLower();
            const auto m = year.match(table);
            const auto it = m.hasMatch() ? m_yearly.constFind(m.captured(1)) : m_yearly.constEnd();
            if (it == m_yearly.constEnd() || !isSafeIdentifier(table)) continue;
            for (const auto& c : it->columns) {
                if (tr.columnExists(table, c.name)) continue;
                if (tr.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                   .arg(table, c.name, d.typeName(c.type))) != 0)
                    return fail(QStringLiteral("表 %1 增加列 %2 失败").arg(table, c.name));
                rep.addedColumns << table + u'.' + c.name;
            }
            if (!widenText(tr, *it, table, rep)) return fail(QStringLiteral("表 %1 加宽列失败").arg(table));
            const QStringList statements = createStatements(*it, d, table);
            for (qsizetype i = 1; i < statements.size(); ++i)
                if (tr.execute(statements[i]) != 0)
                    return fail(QStringLiteral("表 %1 创建索引失败").arg(table));
        }
    }
    for (const auto& r : m_rows) {
        // How many rows the table holds with the row's values of `columns`; -1 when the read failed.
        auto count = [&](const QList<QPair<QString, Value>>& row, const QStringList& columns) -> long {
            QStringList where;
            Values args;
            for (const QString& k : columns) {
                auto it = std::find_if(row.begin(), row.end(), [&](const auto& p) { return p.first == k; });
                where << k + QStringLiteral(" = ?");
                args << (it == row.end() ? Value() : it->second);
            }
            Values found;
            if (tr.selectInto(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                                  .arg(r.table, where.join(QStringLiteral(" AND "))),
                              args, found) != 0)
                return -1;
            return static_cast<long>(found.value(0).toInt());
        };
        // The sets the table held before any row of this file went in: those are left as they are.
        long held = 0;
        if (r.whileEmpty) {
            Values found;
            if (tr.selectInto(QStringLiteral("SELECT count(*) FROM %1").arg(r.table), {}, found) != 0)
                return fail(QStringLiteral("读取表 %1 失败").arg(r.table));
            held = static_cast<long>(found.value(0).toInt());
        }
        QList<bool> filled;
        for (const auto& row : r.rows) {
            const long n = held > 0 ? held : r.set.isEmpty() ? 0 : count(row, r.set);
            if (n < 0) return fail(QStringLiteral("读取表 %1 失败").arg(r.table));
            filled << (n > 0);
        }
        for (qsizetype i = 0; i < r.rows.size(); ++i) {
            const auto& row = r.rows[i];
            if (filled[i]) continue;
            const long n = count(row, r.key);
            if (n < 0) return fail(QStringLiteral("读取表 %1 失败").arg(r.table));
            if (n > 0) continue;
            QStringList cols, marks;
            Values args;
            for (const auto& [c, v] : row) {
                cols << c;
                marks << QStringLiteral("?");
                args << v;
            }
            if (tr.execute(
                    QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(r.table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                    args) != 0)
                return fail(QStringLiteral("表 %1 插入初始数据失败").arg(r.table));
            ++rep.insertedRows;
        }
    }
    if (tr.commit() != 0) return fail(QStringLiteral("提交失败"));
    if (report) *report = rep;
    return true;
}

QString YearlyTables::tableName(const QString& base, int year) {
    return Transaction::ident(QStringLiteral("%1%2").arg(base).arg(year, 4, 10, QChar(u'0')));
}

bool YearlyTables::ensure(Transaction& tr, const Schema& schema, const QString& base, int year,
                          QString* error) {
    const TableDef* t = schema.yearlyTemplate(base);
    if (!t) {
        if (error) *error = QStringLiteral("没有年度表模板 %1").arg(base);
        return false;
    }
    const QString name = tableName(base, year);
    if (tr.tableExists(name)) return true;
    // A catalogue that cannot be read says nothing of the table: it is not made on a guess.
    if (tr.sqlcode == -1) {
        if (error) *error = QStringLiteral("检查表 %1 失败\n%2").arg(name, tr.sqlerrtext);
        return false;
    }
    for (const QString& sql : Schema::createStatements(*t, tr.dialect(), name)) {
        if (tr.execute(sql) != 0) {
            if (error) *error = QStringLiteral("创建表 %1 失败\n%2").arg(name, tr.sqlerrtext);
            tr.rollback();
            return false;
        }
    }
    if (tr.commit() != 0) {
        if (error) *error = tr.sqlerrtext;
        return false;
    }
    return true;
}

}  // namespace pelmo
