// The entry of libpelmoyaml for the schema: table and row files read from YAML, for Schema::load().
#include "runtime/db/schema_yaml.h"

#include <QRegularExpression>
#include <yaml-cpp/yaml.h>

namespace pelmo {

namespace {

// Throws a YAML exception for a list or a map; read() turns it into an error text.
QString str(const YAML::Node& n) { return QString::fromStdString(n.as<std::string>()); }

// Gives names in lower case, as parseColumn() stores column names, so later comparisons match. A
// single scalar counts as a list of one: 'key: BM' gives [bm].
QStringList strList(const YAML::Node& n) {
    QStringList out;
    if (!n) return out;  // a key left out, such as the primary key of a table that has none
    if (n.IsSequence())
        for (const auto& e : n) out << str(e).trimmed().toLower();
    else if (n.IsScalar())
        out << str(n).trimmed().toLower();
    return out;
}

// "varchar(10) not null"
bool parseColumn(const QString& name, const QString& typeText, TableColumn& c) {
    static const QRegularExpression nn(QStringLiteral("\\s+not\\s+null\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString s = typeText;
    c.name = name.trimmed().toLower();
    c.notNull = s.contains(nn);
    // The suffix goes before the type is parsed: 'varchar(10) NOT NULL' sets notNull and leaves
    // 'varchar(10)'.
    s.remove(nn);
    bool ok = false;
    c.type = parseColumnType(s, &ok);
    return ok && isSafeIdentifier(c.name);
}

bool parseTable(const YAML::Node& root, TableDef& t, QString* error) {
    if (!root["table"]) {
        *error = QStringLiteral("no 'table'");
        return false;
    }
    t.name = str(root["table"]).trimmed().toLower();
    if (!isSafeIdentifier(t.name)) {
        *error = QStringLiteral("bad table name '%1'").arg(t.name);
        return false;
    }
    t.yearly = root["yearly"] && root["yearly"].as<bool>();
    const YAML::Node cols = root["columns"];
    if (!cols || !cols.IsSequence() || cols.size() == 0) {
        *error = QStringLiteral("table %1: no columns").arg(t.name);
        return false;
    }
    for (const auto& c : cols) {
        // Only the first entry of the map is read below, so two columns under one dash are refused
        // instead of one being dropped.
        if (!c.IsMap() || c.size() != 1) {
            *error = QStringLiteral("table %1: a column is written 'name: type' (line %2)")
                         .arg(t.name)
                         .arg(c.Mark().line + 1);
            return false;
        }
        auto it = c.begin();
        TableColumn col;
        if (!parseColumn(str(it->first), str(it->second), col)) {
            *error = QStringLiteral("table %1: bad column '%2: %3' (line %4)")
                         .arg(t.name, str(it->first), str(it->second))
                         .arg(c.Mark().line + 1);
            return false;
        }
        t.columns << col;
    }
    t.primaryKey = strList(root["primary_key"]);
    if (const YAML::Node idx = root["indexes"]) {
        int n = 0;
        for (const auto& i : idx) {
            ++n;
            TableIndex ti;
            // An index may be a bare list of columns, '[mc, bm]'; it then takes the name made
            // below and is not unique.
            if (i.IsSequence()) {
                ti.columns = strList(i);
            } else {
                ti.columns = strList(i["columns"]);
                if (i["name"]) ti.name = str(i["name"]).trimmed().toLower();
                ti.unique = i["unique"] && i["unique"].as<bool>();
            }
            // n counts named indexes too, so the second index of table xt_dmb becomes xt_dmb_fk2
            // even when the first has a name of its own.
            if (ti.name.isEmpty()) ti.name = QStringLiteral("%1_fk%2").arg(t.name).arg(n);
            t.indexes << ti;
        }
    }
    auto has = [&](const QString& c) {
        return std::any_of(t.columns.begin(), t.columns.end(),
                           [&](const TableColumn& x) { return x.name == c; });
    };
    QStringList used = t.primaryKey;
    for (const auto& i : t.indexes) used += i.columns;
    // A misspelt column is refused here, before Schema::ensure() puts it into SQL.
    for (const QString& c : used) {
        if (!has(c)) {
            *error = QStringLiteral("table %1: key or index names unknown column '%2'").arg(t.name, c);
            return false;
        }
    }
    return true;
}

// Leaves table and column names unchecked: Schema::load() looks them up once the table files are
// read, and also refuses an empty key.
bool readRows(const YAML::Node& root, SchemaFileText& file, QString* error) {
    if (!root["table"]) {
        *error = QStringLiteral("no 'table'");
        return false;
    }
    file.rows = true;
    file.rowsTable = str(root["table"]).trimmed().toLower();
    file.key = strList(root["key"]);
    file.set = strList(root["set"]);
    file.whileEmpty = root["while_empty"] && root["while_empty"].as<bool>();
    for (const auto& row : root["rows"]) {
        SchemaFileText::Row r;
        r.line = row.Mark().line + 1;
        // A null value, written '~' or left blank, becomes nullopt, which Schema::load() turns
        // into a default Value; a quoted '' stays text.
        for (auto it = row.begin(); it != row.end(); ++it)
            r.values.append({str(it->first).trimmed().toLower(),
                             it->second.IsNull() ? std::nullopt : std::optional<QString>(str(it->second))});
        file.rowList << r;
    }
    return true;
}

bool read(const QByteArray& text, SchemaFileText& file, QString* error) {
    // A value of the wrong kind (a list where a text belongs) is malformed like a syntax error.
    try {
        const YAML::Node root = YAML::Load(text.toStdString());
        // IsMap() goes first because looking up a key in a scalar throws. The 'rows' key alone
        // decides the kind of file, not its folder.
        if (root.IsMap() && root["rows"]) return readRows(root, file, error);
        return parseTable(root, file.table, error);
    } catch (const YAML::Exception& e) {
        *error = QString::fromStdString(e.what());
        return false;
    }
}

}  // namespace

}  // namespace pelmo

// Schema::load() finds this function by name in libpelmoyaml.so, so a rename must be made there
// too. The table is static, so the returned pointer outlives the call.
const pelmo::SchemaYaml* pelmo_schema_yaml() {
    static const pelmo::SchemaYaml table{&pelmo::read};
    return &table;
}
