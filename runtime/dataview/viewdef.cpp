/*
 * Holds view definitions by lower-case name, fits their column sizes to the database tables, and
 * scans SQL for argument markers and the main table. A lookup locks the registry, lists any
 * folders put off until then, and has parsed() read the file on the first ask through a parser
 * found in a separate library. The schema is likewise fetched only when a view with an update
 * table turns up. Definitions are shared and const, so fitting sizes makes a changed copy and
 * leaves pointers already handed out as they were.
 */
#include "runtime/dataview/viewdef.h"

#include "runtime/core/besidelib.h"
#include "runtime/dataview/viewdef_yaml.h"
#include "runtime/db/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <utility>

namespace pelmo {

// --- ViewDef --------------------------------------------------------------------------------------

int ViewDef::columnIndex(const QString& name) const {
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// The pointer leads into `columns`: it holds only while this definition lives and the list is not
// changed.
const ViewColumn* ViewDef::column(const QString& name) const {
    int i = columnIndex(name);
    return i < 0 ? nullptr : &columns[i];
}

const ComputedField* ViewDef::computedField(const QString& name) const {
    for (const ComputedField& c : computed)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// An unknown object and one with empty text both give an empty string, so a caller can't tell them
// apart.
QString ViewDef::text(const QString& object) const {
    for (const TextObject& t : texts)
        if (t.name.compare(object, Qt::CaseInsensitive) == 0) return t.text;
    return QString();
}

// --- SQL markers ----------------------------------------------------------------------------------

namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Calls `visit(i)` for every character index outside quotes and comments; returns past the text.
template <typename Visit>
void scanSql(const QString& s, Visit visit) {
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"') {
            ++i;
            while (i < n) {
                if (s[i] == c) {
                    // A doubled quote is an escaped one and the literal goes on: in 'it''s :x' the
                    // :x stays inside and is not visited.
                    if (i + 1 < n && s[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // Steps over the closing quote. For an unclosed literal i is already n, and going one
            // past it still ends the loop.
            ++i;
            continue;
        }
        if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n') ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            // Comments don't nest: the first closing mark ends one, and an unclosed comment takes
            // the rest of the text.
            qsizetype e = s.indexOf(QStringLiteral("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            continue;
        }
        // The visitor answers where to go on, which lets it take a whole word at once. It must
        // answer more than i, or the loop never ends.
        i = visit(i);
    }
}

}  // namespace

// Markers come in text order and a name used twice is listed twice, so each place in the statement
// has its own entry.
QList<SqlMarker> findSqlMarkers(const QString& sql) {
    QList<SqlMarker> out;
    const qsizetype n = sql.size();
    scanSql(sql, [&](qsizetype i) -> qsizetype {
        const QChar c = sql[i];
        if (c == u'?') {
            out.append({QString(), i, 1});
            return i + 1;
        }
        if (c == u':') {
            // Both colons and the type name are passed over together; otherwise the second colon
            // of "x::int" would start a marker named int.
            if (i + 1 < n && sql[i + 1] == u':') {  // a cast
                qsizetype j = i + 2;
                while (j < n && isIdentChar(sql[j])) ++j;
                return j;
            }
            // A name can't start with a digit, so the colon in 12:30 is no marker, nor is one
            // right after an identifier character, as in a:b.
            if (i + 1 < n && isIdentStart(sql[i + 1]) && (i == 0 || !isIdentChar(sql[i - 1]))) {
                qsizetype j = i + 1;
                while (j < n && isIdentChar(sql[j])) ++j;
                // For "id = :Id" this records the name "id", position 5 and length 3, the colon
                // included.
                out.append({sql.mid(i + 1, j - i - 1).toLower(), i, j - i});
                return j;
            }
        }
        return i + 1;
    });
    return out;
}

QString sqlFromTable(const QString& sql) {
    // Words at parenthesis depth 0, outside quotes and comments.
    QStringList words;
    // The depth hides subqueries: in "select (select max(b) from u) from dbo.T" only the outer
    // FROM is collected, and the result is "t".
    int depth = 0;
    const qsizetype n = sql.size();
    scanSql(sql, [&](qsizetype i) -> qsizetype {
        const QChar c = sql[i];
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth == 0 && isIdentStart(c)) {
            // Dots belong to the word, so a qualified name stays in one piece until its last part
            // is cut out below.
            qsizetype j = i;
            while (j < n && (isIdentChar(sql[j]) || sql[j] == u'.')) ++j;
            words << sql.mid(i, j - i);
            return j;
        } else if (depth == 0 && c == u',') {
            // Kept as a word of its own so that in "from (select 1), b" the comma follows FROM,
            // and b is not taken for the first table.
            words << QStringLiteral(",");
        }
        return i + 1;
    });
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        if (words[i].compare(QStringLiteral("from"), Qt::CaseInsensitive) != 0) continue;
        QString t = words[i + 1];
        if (t.contains(u'.')) t = t.section(u'.', -1);
        return isSafeIdentifier(t) ? t.toLower() : QString();
    }
    return QString();
}

// --- Parser ---------------------------------------------------------------------------------------

namespace {

// The parser in libpelmoyaml, looked up once: the start to the login window parses no view.
const BesideTable<ViewDefYaml>& yamlParser() {
    return besideLibraryTable<ViewDefYaml>("libpelmoyaml.so", "pelmo_viewdef_yaml");
}

}  // namespace

std::shared_ptr<const ViewDef> parseViewDef(const QString& yaml, const QString& sourceName, QString* error) {
    const auto& parser = yamlParser();
    // Without the library every parse fails with the loader's reason, reported the way a faulty
    // view is.
    if (!parser.table) {
        if (error) *error = QStringLiteral("%1: cannot be read: %2").arg(sourceName, parser.error);
        return nullptr;
    }
    return parser.table->parse(yaml, sourceName, error);
}

// --- Registry -------------------------------------------------------------------------------------

ViewRegistry& ViewRegistry::instance() {
    static ViewRegistry r;
    return r;
}

ViewRegistry::ViewRegistry() = default;
ViewRegistry::~ViewRegistry() = default;

int ViewRegistry::loadFolder(const QString& folder, QStringList* errors) {
    QMutexLocker lock(&m_mutex);
    // Folders put off earlier are listed first, so that they keep their precedence when a name
    // occurs twice.
    takeInFolders();
    return listFolder(folder, errors);
}

void ViewRegistry::loadFolderWhenAsked(const QString& folder) {
    QMutexLocker lock(&m_mutex);
    m_laterFolders.append(folder);
}

void ViewRegistry::takeInFolders() const {
    if (m_laterFolders.isEmpty()) return;
    // The list is emptied as it is taken, so each folder is listed once, even one that turns out
    // to be missing.
    const QStringList folders = std::exchange(m_laterFolders, {});
    QStringList errors;
    for (const QString& folder : folders) listFolder(folder, &errors);
    // The message goes in as an argument and not as the format, since a path may contain a percent
    // sign.
    for (const QString& e : errors) qWarning("%s", qPrintable(e));
}

int ViewRegistry::listFolder(const QString& folder, QStringList* errors) const {
    QDir dir(folder);
    if (!dir.exists()) {
        if (errors) errors->append(QStringLiteral("%1: no such folder").arg(folder));
        return 0;
    }
    int registered = 0;
    // Filtered by hand: a name filter costs a pattern compiled at start-up.
    static const QLatin1String kSuffix(".yaml");
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& f : files) {
        // The length test drops a file called just ".yaml", which would register a view with an
        // empty name.
        if (!f.endsWith(kSuffix) || f.size() == kSuffix.size()) continue;
        const QString path = dir.filePath(f);
        const QString name = f.chopped(kSuffix.size()).toLower();
        auto it = m_defs.find(name);
        // Names are compared in lower case, so A.yaml and a.yaml in one folder clash too and the
        // first in name order stays. The same path is let through to replace its entry.
        if (it != m_defs.end() && it->source != path) {
            if (errors)
                errors->append(
                    QStringLiteral("%1: view %2 is also defined in %3").arg(path, name, it->source));
            continue;
        }
        // The fresh entry is unparsed, so the next ask reads the file again. Definitions handed
        // out before live on through their shared pointers.
        m_defs.insert(name, Entry{path, nullptr, QString(), false});
        ++registered;
    }
    return registered;
}

bool ViewRegistry::add(std::shared_ptr<const ViewDef> def) {
    if (!def || def->name.isEmpty()) return false;
    QMutexLocker lock(&m_mutex);
    // Pending folders must go in first: listed later, a file of this name would be reported as a
    // duplicate instead of being replaced now.
    takeInFolders();
    // Key and source are copied out before `def` is moved away. The entry is marked parsed, so its
    // source is never opened as a file.
    const QString key = def->name.toLower();
    const QString source = def->source;
    m_defs.insert(key, Entry{source, withTableSizes(std::move(def)), QString(), true});
    return true;
}

void ViewRegistry::setSchema(const Schema* schema) {
    setSchema(std::function<const Schema*()>([schema] { return schema; }));
}

void ViewRegistry::setSchema(std::function<const Schema*()> source) {
    QMutexLocker lock(&m_mutex);
    m_schemaSource = std::move(source);
    m_schema = nullptr;
    // Makes the next view with an update table ask the new source. Views already parsed are
    // refitted right away, which may call the source within this function; unparsed entries have
    // no definition and wait.
    m_schemaAsked = false;
    for (Entry& e : m_defs)
        if (e.def) e.def = withTableSizes(e.def);
}

std::shared_ptr<const ViewDef> ViewRegistry::withTableSizes(std::shared_ptr<const ViewDef> def) const {
    if (!def || def->updateTable.isEmpty()) return def;
    if (!m_schemaAsked) {
        // Set before the call so that a null answer is remembered too and not asked for again. The
        // source runs with m_mutex held and must not call the registry, which would deadlock, as
        // the mutex is not recursive.
        m_schemaAsked = true;
        m_schema = m_schemaSource ? m_schemaSource() : nullptr;
    }
    return m_schema ? applyTableSizes(std::move(def), *m_schema) : def;
}

std::shared_ptr<const ViewDef> ViewRegistry::parsed(Entry& e) const {
    if (e.parsed) return e.def;
    // Marked before reading, so a failure is final: later asks get null and the stored error, with
    // no second read or warning. Only registering the file or the name anew clears it.
    e.parsed = true;
    QFile file(e.source);
    if (!file.open(QIODevice::ReadOnly)) {
        e.error = QStringLiteral("%1: cannot be read").arg(e.source);
    } else if (auto def = parseViewDef(QString::fromUtf8(file.readAll()), e.source, &e.error)) {
        e.def = withTableSizes(std::move(def));
        return e.def;
    }
    // A view that does not parse is a build fault: the view tests parse every registered view.
    qWarning("%s", qPrintable(e.error));
    return nullptr;
}

std::shared_ptr<const ViewDef> applyTableSizes(std::shared_ptr<const ViewDef> def, const Schema& schema) {
    if (!def || def->updateTable.isEmpty()) return def;
    const TableDef* table = schema.table(def->updateTable);
    if (!table) {
        // A yearly name ends in exactly four digits: "sales2024" gives "sales", while "t12024" has
        // five and doesn't match. A name that doesn't match is looked up among the templates as it
        // stands.
        static const QRegularExpression year(QStringLiteral("^(.*\\D)\\d{4}$"));
        const auto m = year.match(def->updateTable);
        table = schema.yearlyTemplate(m.hasMatch() ? m.captured(1) : def->updateTable);
    }
    if (!table) return def;
    // Others may hold `def`, so the sizes go into a copy.
    auto out = std::make_shared<ViewDef>(*def);
    bool changed = false;
    for (ViewColumn& c : out->columns) {
        if (c.dbName.isEmpty()) continue;
        for (const TableColumn& tc : table->columns) {
            // A column whose kind differs from the table's keeps its declared size, as a length or
            // scale means nothing across kinds.
            if (tc.name.compare(c.dbName, Qt::CaseInsensitive) != 0 || tc.type.kind != c.type.kind) continue;
            if (c.type.kind == ColumnType::Varchar && c.tableLength != tc.type.length) {
                c.tableLength = tc.type.length;
                changed = true;
            } else if (c.type.kind == ColumnType::Decimal &&
                       (c.type.precision != tc.type.precision || c.type.scale != tc.type.scale)) {
                c.type.precision = tc.type.precision;
                c.type.scale = tc.type.scale;
                changed = true;
            }
        }
    }
    // When no size differs the copy is dropped and the same pointer comes back.
    return changed ? std::shared_ptr<const ViewDef>(std::move(out)) : def;
}

std::shared_ptr<const ViewDef> ViewRegistry::find(const QString& name, QString* error) const {
    QMutexLocker lock(&m_mutex);
    takeInFolders();
    auto it = m_defs.find(name.toLower());
    if (it == m_defs.end()) {
        // An empty error tells an unknown name from a view that failed to parse, as both give
        // null.
        if (error) error->clear();
        return nullptr;
    }
    auto def = parsed(*it);
    if (error) *error = it->error;
    return def;
}

bool ViewRegistry::remove(const QString& name) {
    QMutexLocker lock(&m_mutex);
    // Without this a name still waiting in a folder would not be found here and would turn up
    // again after its removal.
    takeInFolders();
    return m_defs.remove(name.toLower()) > 0;
}

QStringList ViewRegistry::names() const {
    QMutexLocker lock(&m_mutex);
    takeInFolders();
    QStringList out = m_defs.keys();
    out.sort();
    return out;
}

int ViewRegistry::parseAll(QStringList* errors) const {
    QMutexLocker lock(&m_mutex);
    takeInFolders();
    QStringList keys = m_defs.keys();
    // The hash has no fixed order; sorting gives the errors a stable one. Views that failed
    // earlier are reported again from their stored error.
    keys.sort();
    int ok = 0;
    for (const QString& k : keys) {
        Entry& e = m_defs[k];
        if (parsed(e))
            ++ok;
        else if (errors)
            errors->append(e.error);
    }
    return ok;
}

std::pair<int, int> groupSpan(const GridGroup& g, const QStringList& order,
                              const std::function<void(const QString&, int)>& each) {
    // With order a, b, c, d and a group of d and b, `each` gets d with 3 and then b with 1, and
    // the result is {1, 3}. The span covers c too, though it is not in the group.
    int first = -1, last = -1;
    for (const QString& c : g.columns) {
        const int i = int(order.indexOf(c));
        if (i < 0) continue;
        // The first hit needs its own test, since min would keep the starting -1; max outgrows it
        // by itself.
        first = first < 0 ? i : std::min(first, i);
        last = std::max(last, i);
        if (each) each(c, i);
    }
    return {first, last};
}

}  // namespace pelmo
