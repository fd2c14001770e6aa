// The entry of libpelmoyaml for data views: definitions parsed from YAML, for parseViewDef().
#include "runtime/dataview/viewdef_yaml.h"

#include "runtime/dataview/expression.h"

#include <QFileInfo>
#include <QSet>
#include <yaml-cpp/yaml.h>

namespace pelmo {

namespace {

// Thrown by Parser::fail() and caught in parse() below, so no check has to hand an error back
// through its callers. Here line counts from 1, ready for the message, while the marks of yaml-cpp
// and m_line count from 0.
struct ParseError {
    int line;
    QString text;
};

// yaml-cpp holds text as UTF-8, which is what fromStdString() expects.
QString qs(const std::string& s) { return QString::fromStdString(s); }

// Turns the node tree of one document into a ViewDef, in one pass that stops at the first fault by
// throwing. The small readers at the top take a node that may be absent, note its line through
// track() and then return a value, fall back to a default or fail. The section methods build on
// them and write into m_def. m_columnLine and m_updateCols are not cleared by parse(), so one
// Parser serves one document.
class Parser {
public:
    // The source is the name of the text, such as a file name, and not the YAML itself. parse()
    // can take the view's name from it.
    explicit Parser(QString source) : m_source(std::move(source)) {}

    std::shared_ptr<ViewDef> parse(const YAML::Node& root);

private:
    [[noreturn]] void fail(const YAML::Node& at, const QString& why) const {
        int line = -1;
        if (at.IsDefined()) line = at.Mark().line;
        if (line < 0) line = m_line;
        throw ParseError{line + 1, why};
    }
    // Called before a node is checked, so that a fault with an absent key is put near the last
    // node that was read. A node that is absent or has no mark leaves m_line as it was.
    void track(const YAML::Node& n) {
        if (n.IsDefined() && n.Mark().line >= 0) m_line = n.Mark().line;
    }

    // Accepts only the listed keys in a map, so a misspelt key is reported rather than ignored.
    void checkKeys(const YAML::Node& map, std::initializer_list<const char*> allowed, const QString& what) {
        // The map test has to come first: a scalar or a null has no pairs to walk and would pass
        // as a map without unknown keys.
        if (!map.IsMap()) fail(map, QStringLiteral("%1 must be a map").arg(what));
        for (auto it = map.begin(); it != map.end(); ++it) {
            // A key that is itself a list or a map has an empty Scalar(), so it matches nothing
            // and is reported as unknown.
            const std::string k = it->first.Scalar();
            bool ok = false;
            for (const char* a : allowed) ok = ok || k == a;
            if (!ok) fail(it->first, QStringLiteral("unknown key '%1' in %2").arg(qs(k), what));
        }
    }

    // Absent and null both give a null string, so a caller that must tell them apart has to test
    // for the key itself. Numbers and the like come back as they are written: 1.50 stays "1.50".
    QString str(const YAML::Node& n, const QString& what) {
        track(n);
        if (!n.IsDefined() || n.IsNull()) return QString();
        if (!n.IsScalar()) fail(n, QStringLiteral("%1 must be a text").arg(what));
        return qs(n.Scalar());
    }
    // For names that must be there: absent, null and blank all fail as missing. The result is
    // trimmed and in lower case, and m_def holds names that way, so a reference to Qty finds the
    // column qty.
    QString name(const YAML::Node& n, const QString& what) {
        QString s = str(n, what).trimmed().toLower();
        if (s.isEmpty()) fail(n, QStringLiteral("%1 is missing").arg(what));
        if (!isSafeIdentifier(s)) fail(n, QStringLiteral("%1 '%2' is no plain name").arg(what, s));
        return s;
    }
    // Scalars reach this as text, so the accepted words are spelt out here; their case does not
    // matter. Absent or null gives dflt, which lets a caller pass the value set so far, as
    // parseCheck() does for required.
    bool boolean(const YAML::Node& n, const QString& what, bool dflt) {
        track(n);
        if (!n.IsDefined() || n.IsNull()) return dflt;
        const QString s = str(n, what).toLower();
        if (s == u"true" || s == u"yes" || s == u"on" || s == u"1") return true;
        if (s == u"false" || s == u"no" || s == u"off" || s == u"0") return false;
        fail(n, QStringLiteral("%1 must be true or false, not '%2'").arg(what, s));
    }
    // The test for below 0 applies to what is written, not to dflt. Callers can therefore pass -1
    // to tell an absent setting from a written 0, as is done for lines, column and decimals. A
    // number too large for int fails through ok.
    int integer(const YAML::Node& n, const QString& what, int dflt) {
        track(n);
        if (!n.IsDefined() || n.IsNull()) return dflt;
        bool ok = false;
        int v = str(n, what).toInt(&ok);
        if (!ok || v < 0) fail(n, QStringLiteral("%1 must be a whole number not below 0").arg(what));
        return v;
    }
    // Absent or null gives an empty list. Where that must differ from "no restriction", the caller
    // has to test for the key, as parseUpdate() does. Order and duplicates are kept.
    QStringList names(const YAML::Node& n, const QString& what) {
        track(n);
        QStringList out;
        if (!n.IsDefined() || n.IsNull()) return out;
        if (n.IsScalar()) {
            // "a, b, c" as well as [a, b, c]
            for (const QString& part : qs(n.Scalar()).split(u',', Qt::SkipEmptyParts)) {
                QString s = part.trimmed().toLower();
                if (!isSafeIdentifier(s)) fail(n, QStringLiteral("%1: '%2' is no plain name").arg(what, s));
                out << s;
            }
            return out;
        }
        if (!n.IsSequence()) fail(n, QStringLiteral("%1 must be a list of names").arg(what));
        for (const auto& item : n) out << name(item, what);
        return out;
    }
    // Blank counts as missing and fails. A caller for which the type is optional tests for the key
    // first, as parseComputed() does.
    ColumnType type(const YAML::Node& n, const QString& what) {
        const QString s = str(n, what);
        if (s.trimmed().isEmpty()) fail(n, QStringLiteral("%1 is missing").arg(what));
        bool ok = false;
        ColumnType t = parseColumnType(s, &ok);
        if (!ok) fail(n, QStringLiteral("unknown column type '%1'").arg(s));
        return t;
    }
    // A value for a column of type t: null for ~, text as written, numbers checked.
    Value value(const YAML::Node& n, const ColumnType& t, const QString& what) {
        track(n);
        if (!n.IsDefined() || n.IsNull()) return Value();
        if (!n.IsScalar()) fail(n, QStringLiteral("%1 must be a single value").arg(what));
        const QString s = qs(n.Scalar());
        if (t.kind == ColumnType::Integer || t.kind == ColumnType::Decimal) {
            auto d = Decimal::parse(s);
            if (!d) fail(n, QStringLiteral("%1 '%2' is no number").arg(what, s));
            if (t.kind == ColumnType::Integer) {
                // 3.00 is accepted for an integer column, since its scale is 2 but its normalized
                // scale is 0, and it is stored as 3. 3.5 still has scale 1 after normalizing and
                // fails.
                if (d->scale() > 0 && !(d->normalized().scale() == 0))
                    fail(n, QStringLiteral("%1 '%2' is no whole number").arg(what, s));
                return Value(d->toLongLong());
            }
            // With a fixed scale of 2, 1.234 is held as 1.23. A type without a fixed scale keeps
            // the number as parsed.
            return Value(hasFixedScale(t) ? d->rounded(t.scale) : *d);
        }
        return Value(s);
    }
    // Parses the expression just to find its errors; the result is dropped, and the definition
    // keeps the text. The parse is given nothing but that text, so it cannot tell whether the
    // names in it are columns of this view.
    void checkExpression(const YAML::Node& at, const QString& text, const QString& what) {
        Expression e = Expression::parse(text);
        if (!e.isValid()) fail(at, QStringLiteral("%1: %2").arg(what, e.error()));
    }

    void parseArgs(const YAML::Node& n);
    ViewColumn parseColumn(const YAML::Node& n);
    void parseEdit(const YAML::Node& n, ViewColumn& c);
    void parseCheck(const YAML::Node& n, ViewColumn& c);
    void parseUpdate(const YAML::Node& n);
    void parseComputed(const YAML::Node& n);
    void parseTexts(const YAML::Node& n);
    void parseLayout(const YAML::Node& n);
    void parseGrid(const YAML::Node& n);
    void parseForm(const YAML::Node& n);
    void parseReport(const YAML::Node& n);
    ReportBand parseBand(const YAML::Node& n, const QString& what);
    // Looks at what m_def holds so far, so the columns and computed fields must have been read
    // before this is called. The field must already be in lower case.
    void checkField(const YAML::Node& at, const QString& field, const QString& what) {
        if (!m_def->column(field) && !m_def->computedField(field))
            fail(at, QStringLiteral("%1: no column or computed field '%2'").arg(what, field));
    }
    // Keeps one entry for each object name. The first call fixes its place in the list; a later
    // one changes the text if replace is set and is dropped if not. A text without a name cannot
    // be addressed by a window, so it is not stored.
    void addText(const QString& name, const QString& text, bool replace) {
        if (name.isEmpty()) return;
        for (TextObject& t : m_def->texts) {
            if (t.name == name) {
                if (replace) t.text = text;
                return;
            }
        }
        m_def->texts.append({name, text});
    }

    QString m_source;
    // Line of the last marked node that was read, counted from 0: the place to blame when a node
    // has no line of its own.
    int m_line = 0;
    // The definition being built. It is created at the start of parse(), and the section methods
    // rely on it being there.
    std::shared_ptr<ViewDef> m_def;
    // Line of each column, counted from 0, for faults that parseUpdate() finds after the column
    // nodes are out of reach.
    QHash<QString, int> m_columnLine;
    QSet<QString> m_keyCols;
    // Holds just the columns that have an update key; a column not found here follows the update
    // section.
    QHash<QString, bool> m_updateCols;  // column -> updatable, as the column itself says
};

// Sections are read in a fixed order, whatever their order in the YAML. Arguments come before the
// select's markers are checked, columns and computed fields before the first checkField(), and
// headings before texts and layout, which may replace them. On a fault this throws, and the
// half-filled definition is not returned.
std::shared_ptr<ViewDef> Parser::parse(const YAML::Node& root) {
    m_def = std::make_shared<ViewDef>();
    m_def->source = m_source;
    if (!root.IsMap()) fail(root, QStringLiteral("a data view definition must be a map"));
    checkKeys(root,
              {"name", "title", "empty", "select", "args", "columns", "computed", "update", "sort", "filter",
               "texts", "layout"},
              QStringLiteral("the definition"));

    const QString fileBase = QFileInfo(m_source).completeBaseName().toLower();
    const bool fromFile = m_source.endsWith(QStringLiteral(".yaml"), Qt::CaseInsensitive);
    // A view read from a .yaml file bears the file's name, compared in lower case: Orders.yaml
    // holds the view orders. With no name key the file name is used, provided it is a plain
    // identifier. A source that is not such a file has to give the name.
    if (root["name"]) {
        m_def->name = name(root["name"], QStringLiteral("name"));
        if (fromFile && m_def->name != fileBase)
            fail(root["name"],
                 QStringLiteral("the view '%1' must be in a file named %1.yaml").arg(m_def->name));
    } else if (fromFile && isSafeIdentifier(fileBase)) {
        m_def->name = fileBase;
    } else {
        fail(root, QStringLiteral("name is missing"));
    }
    m_def->title = str(root["title"], QStringLiteral("title"));
    m_def->emptyText = str(root["empty"], QStringLiteral("empty"));
    m_def->select = str(root["select"], QStringLiteral("select")).trimmed();

    parseArgs(root["args"]);

    const YAML::Node cols = root["columns"];
    if (!cols || !cols.IsSequence() || cols.size() == 0)
        fail(cols ? cols : root, QStringLiteral("columns are missing"));
    for (const auto& c : cols) {
        ViewColumn col = parseColumn(c);
        // Tested before the append, or the column would find itself.
        if (m_def->column(col.name)) fail(c, QStringLiteral("column '%1' is given twice").arg(col.name));
        m_columnLine.insert(col.name, c.Mark().line);
        m_def->columns.append(col);
    }

    // Markers of the SELECT name the arguments.
    if (!m_def->select.isEmpty()) {
        // A marker without a name cannot be matched to an argument and is passed over. An argument
        // that the select does not use is accepted.
        for (const SqlMarker& mk : findSqlMarkers(m_def->select)) {
            if (mk.name.isEmpty()) continue;
            bool known = false;
            for (const ViewArg& a : m_def->args) known = known || a.name == mk.name;
            if (!known)
                fail(root["select"],
                     QStringLiteral("the select uses :%1, which is no argument").arg(mk.name));
        }
    }

    // Read after the columns, so that the clash test below sees both lists. A name in both would
    // leave a reference to it ambiguous.
    parseComputed(root["computed"]);
    for (const ComputedField& cf : m_def->computed)
        if (m_def->column(cf.name))
            fail(root["computed"], QStringLiteral("'%1' is a column and a computed field").arg(cf.name));
    // Called even when there is no update section, since this is what settles updatable for the
    // columns.
    parseUpdate(root["update"]);

    if (root["sort"]) {
        m_def->sort = str(root["sort"], QStringLiteral("sort")).trimmed();
        // The terms are checked, but the sort is kept as text. "Qty  D, #2" gives qty with d,
        // where qty must be a known field, and #2, which may go without a direction and is not
        // looked up because of its #.
        for (const QString& term : m_def->sort.split(u',', Qt::SkipEmptyParts)) {
            const QStringList parts = term.simplified().split(u' ');
            if (parts.size() > 2 ||
                (parts.size() == 2 && !QStringList({"a", "d", "asc", "desc"}).contains(parts[1].toLower())))
                fail(root["sort"],
                     QStringLiteral("sort term '%1' must be a column and A or D").arg(term.trimmed()));
            const QString field = parts[0].toLower();
            if (!field.startsWith(u'#')) checkField(root["sort"], field, QStringLiteral("sort"));
        }
    }
    if (root["filter"]) {
        m_def->filter = str(root["filter"], QStringLiteral("filter")).trimmed();
        // A filter of nothing but blanks is left empty and not parsed as an expression.
        if (!m_def->filter.isEmpty())
            checkExpression(root["filter"], m_def->filter, QStringLiteral("filter"));
    }

    // Every heading is a text object a window can change: "<column>_t" unless the column names one.
    for (const ViewColumn& c : m_def->columns) {
        if (c.heading.isEmpty()) continue;
        // Without replace, a text that a column has already put under this name through its object
        // key stays as it is.
        addText(c.name + QStringLiteral("_t"), c.heading, false);
    }
    // Comes after the headings so that texts can replace them. The layout is read later still, so
    // a label, caption or text item there wins over both.
    parseTexts(root["texts"]);
    parseLayout(root["layout"]);
    return m_def;
}

// Reads each argument as one line of text or as a map. Both forms meet in the same duplicate test,
// and the arguments keep the order of the list.
void Parser::parseArgs(const YAML::Node& n) {
    if (!n || n.IsNull()) return;
    if (!n.IsSequence()) fail(n, QStringLiteral("args must be a list"));
    for (const auto& a : n) {
        ViewArg arg;
        track(a);
        if (a.IsScalar()) {
            // "p_ctbm char(10)" or "p_codes char(10) list"
            QStringList parts = qs(a.Scalar()).simplified().split(u' ');
            // The size test protects the type: when there are just two words, the second is taken
            // as the type even if it reads "list".
            if (parts.size() >= 3 && parts.last().toLower() == u"list") {
                arg.list = true;
                parts.removeLast();
            }
            if (parts.size() < 2)
                fail(a, QStringLiteral("argument '%1' needs a name and a type").arg(qs(a.Scalar())));
            arg.name = parts.takeFirst().toLower();
            if (!isSafeIdentifier(arg.name))
                fail(a, QStringLiteral("argument '%1' is no plain name").arg(arg.name));
            bool ok = false;
            // The words of the type are joined without blanks, so "p_amt decimal (10, 2)" reaches
            // parseColumnType() as "decimal(10,2)".
            arg.type = parseColumnType(parts.join(QString()), &ok);
            if (!ok) fail(a, QStringLiteral("unknown column type '%1'").arg(parts.join(u' ')));
        } else {
            checkKeys(a, {"name", "type", "list"}, QStringLiteral("an argument"));
            arg.name = name(a["name"], QStringLiteral("argument name"));
            arg.type = type(a["type"], QStringLiteral("argument type"));
            arg.list = boolean(a["list"], QStringLiteral("list"), false);
        }
        for (const ViewArg& o : m_def->args)
            if (o.name == arg.name) fail(a, QStringLiteral("argument '%1' is given twice").arg(arg.name));
        m_def->args.append(arg);
    }
}

// Reads one column and returns it; parse() appends it after the duplicate test. On the way it also
// writes to shared state: the heading object and its text go into m_def, and the column's own
// update choice goes into m_updateCols. The updatable flag is left to parseUpdate().
ViewColumn Parser::parseColumn(const YAML::Node& n) {
    ViewColumn c;
    track(n);
    if (n.IsScalar()) {
        // "name type [heading]"
        const QString s = qs(n.Scalar()).trimmed();
        // In "qty decimal(10, 2) Qty ordered" the name ends at 3, the type runs from 4 up to 18,
        // past the closing bracket, and the rest is the heading. The bracket must follow the type
        // word directly: "decimal (10, 2)" gives the type decimal and the heading "(10, 2)".
        qsizetype i = 0;
        while (i < s.size() && !s[i].isSpace()) ++i;
        c.name = s.left(i).toLower();
        while (i < s.size() && s[i].isSpace()) ++i;
        qsizetype j = i;
        while (j < s.size() && !s[j].isSpace() && s[j] != u'(') ++j;
        if (j < s.size() && s[j] == u'(') {
            qsizetype close = s.indexOf(u')', j);
            // With no closing bracket the whole rest of the line is taken as the type, and no
            // heading is left.
            j = close < 0 ? s.size() : close + 1;
        }
        const QString typeText = s.mid(i, j - i);
        c.heading = s.mid(j).trimmed();
        if (!isSafeIdentifier(c.name)) fail(n, QStringLiteral("column '%1' is no plain name").arg(c.name));
        if (typeText.isEmpty()) fail(n, QStringLiteral("column '%1' needs a type").arg(c.name));
        bool ok = false;
        c.type = parseColumnType(typeText, &ok);
        if (!ok) fail(n, QStringLiteral("unknown column type '%1'").arg(typeText));
        c.dbName = c.name;
        return c;
    }
    checkKeys(n,
              {"name", "db", "type", "heading", "object", "format", "edit", "key", "update", "protect",
               "initial", "width", "visible", "align", "check"},
              QStringLiteral("a column"));
    c.name = name(n["name"], QStringLiteral("column name"));
    c.type = type(n["type"], QStringLiteral("type of column ") + c.name);
    // Leaving db out means the column has the same name in the table. A db key that is there but
    // empty means that it has no table column, and parseUpdate() then refuses to have it written.
    if (n["db"]) {
        c.dbName = str(n["db"], QStringLiteral("db")).trimmed().toLower();
        if (!c.dbName.isEmpty() && !isSafeIdentifier(c.dbName))
            fail(n["db"], QStringLiteral("db column '%1' is no plain name").arg(c.dbName));
    } else {
        c.dbName = c.name;
    }
    c.heading = str(n["heading"], QStringLiteral("heading"));
    if (n["object"]) {
        const QString obj = name(n["object"], QStringLiteral("heading object"));
        // The grid layout is partly filled here, long before parseLayout() runs. The heading must
        // have been read by now, since it becomes the object's text. If two columns name one
        // object, the later heading stays.
        m_def->layout.grid.headingObject.insert(c.name, obj);
        addText(obj, c.heading, true);
    }
    c.format = str(n["format"], QStringLiteral("format"));
    parseEdit(n["edit"], c);
    c.key = boolean(n["key"], QStringLiteral("key"), false);
    if (c.key) m_keyCols.insert(c.name);
    // Noted only when the key is there, as parseUpdate() must tell an absent choice from a given
    // one. A key with an empty value counts as true.
    if (n["update"]) m_updateCols.insert(c.name, boolean(n["update"], QStringLiteral("update"), true));
    c.protect = boolean(n["protect"], QStringLiteral("protect"), false);
    // Needs c.type, which decides how the text is checked and converted.
    c.initial = value(n["initial"], c.type, QStringLiteral("initial value"));
    c.width = integer(n["width"], QStringLiteral("width"), 0);
    c.visible = boolean(n["visible"], QStringLiteral("visible"), true);
    c.alignment = str(n["align"], QStringLiteral("align")).trimmed().toLower();
    if (!c.alignment.isEmpty() && !QStringList({"left", "right", "center"}).contains(c.alignment))
        fail(n["align"], QStringLiteral("align must be left, right or center"));
    parseCheck(n["check"], c);
    return c;
}

// "check: required", "check: [required, percent]" or "check: {kind: number, decimals: 2, min: 0, max: 100,
// required: true}". Kinds: number, integer, time, date (what a text column holds); percent is 0 to 100.
void Parser::parseCheck(const YAML::Node& n, ViewColumn& c) {
    if (!n || n.IsNull()) return;
    track(n);
    ItemCheck& k = c.check;
    const bool numeric = c.type.kind == ColumnType::Integer || c.type.kind == ColumnType::Decimal;
    // Applies one word to the check. Words build on each other in the order of the list: [percent,
    // integer] on a text column ends as an integer from 0 to 100.
    auto word = [&](const YAML::Node& at) {
        const QString w = str(at, QStringLiteral("check")).trimmed().toLower();
        if (w == u"required") {
            k.required = true;
        } else if (w == u"percent") {
            // A range needs a kind when the column is not a number itself. A kind chosen before
            // stays, so [integer, percent] keeps integer.
            if (!numeric && k.kind == ItemCheck::Any) k.kind = ItemCheck::Number;
            k.min = Decimal(0);
            k.max = Decimal(100);
        } else if (w == u"number" || w == u"integer" || w == u"time" || w == u"date") {
            if (numeric && (w == u"time" || w == u"date"))
                fail(at, QStringLiteral("a number column cannot hold a %1").arg(w));
            k.kind = w == u"number"    ? ItemCheck::Number
                     : w == u"integer" ? ItemCheck::Integer
                     : w == u"time"    ? ItemCheck::Time
                                       : ItemCheck::Date;
            if (numeric) k.kind = ItemCheck::Any;  // the column's type says it already
        } else {
            fail(
                at,
                QStringLiteral("unknown check '%1' (required, percent, number, integer, time, date)").arg(w));
        }
    };
    auto number = [&](const YAML::Node& at, const QString& what) {
        const QString s = str(at, what).trimmed();
        auto d = Decimal::parse(s);
        if (!d) fail(at, QStringLiteral("%1 '%2' is no number").arg(what, s));
        return *d;
    };
    if (n.IsScalar()) {
        word(n);
    } else if (n.IsSequence()) {
        for (const auto& w : n) word(w);
    } else {
        checkKeys(n, {"kind", "required", "min", "max", "decimals"}, QStringLiteral("a check"));
        // The kind goes first, so that the other keys can change what it set: {kind: percent, max:
        // 50} allows 0 to 50. The required key falls back to the value so far, so {kind: required}
        // stays required.
        if (n["kind"]) word(n["kind"]);
        k.required = boolean(n["required"], QStringLiteral("required"), k.required);
        if (n["min"]) k.min = number(n["min"], QStringLiteral("min"));
        if (n["max"]) k.max = number(n["max"], QStringLiteral("max"));
        // -1 means that no number of decimals was given. A written 0 is a setting and counts
        // towards the range test below.
        k.decimals = integer(n["decimals"], QStringLiteral("decimals"), -1);
        if (k.min && k.max && *k.min > *k.max) fail(n, QStringLiteral("check: min is above max"));
    }
    const bool ranged = k.min || k.max || k.decimals >= 0;
    // Tested at the end, when the words and keys have all been applied. On a text column [date,
    // percent] fails here: it has a range, but its kind is date.
    if (ranged && !numeric && k.kind != ItemCheck::Number && k.kind != ItemCheck::Integer)
        fail(n, QStringLiteral("check: a range or places need a number column or kind number"));
}

// The column's type must be set before this runs, since checkbox and list values are converted to
// it. An absent edit key leaves the style as the column was created with.
void Parser::parseEdit(const YAML::Node& n, ViewColumn& c) {
    EditStyle& e = c.edit;
    if (!n || n.IsNull()) return;
    track(n);
    auto kindOf = [&](const QString& s, const YAML::Node& at) {
        const QString k = s.trimmed().toLower();
        if (k == u"edit") return EditStyle::Edit;
        if (k == u"mask") return EditStyle::Mask;
        if (k == u"checkbox") return EditStyle::CheckBox;
        if (k == u"list") return EditStyle::DropDownList;
        if (k == u"view") return EditStyle::DropDownView;
        fail(at, QStringLiteral("unknown edit style '%1' (edit, mask, checkbox, list, view)").arg(s));
    };
    if (n.IsScalar()) {
        e.kind = kindOf(qs(n.Scalar()), n);
        // Mask, list and view each need settings that a bare word cannot carry, so only edit and
        // checkbox can be written this way.
        if (e.kind == EditStyle::Mask || e.kind == EditStyle::DropDownList ||
            e.kind == EditStyle::DropDownView)
            fail(n, QStringLiteral("edit style '%1' needs its settings").arg(qs(n.Scalar())));
    } else {
        checkKeys(n,
                  {"style", "mask", "checkbox", "list", "view", "display", "data", "allow_edit", "unlisted",
                   "popup", "limit", "password", "upper"},
                  QStringLiteral("an edit style"));
        // A written style wins. Without one the kind follows from the settings in this order, so a
        // map with both mask and list is a mask edit. With none of these keys, as in {upper:
        // true}, the kind keeps its default.
        if (n["style"])
            e.kind = kindOf(str(n["style"], QStringLiteral("style")), n["style"]);
        else if (n["view"])
            e.kind = EditStyle::DropDownView;
        else if (n["mask"])
            e.kind = EditStyle::Mask;
        else if (n["checkbox"])
            e.kind = EditStyle::CheckBox;
        else if (n["list"])
            e.kind = EditStyle::DropDownList;
        e.mask = str(n["mask"], QStringLiteral("mask"));
        if (e.kind == EditStyle::Mask && e.mask.isEmpty())
            fail(n, QStringLiteral("a mask edit needs its mask"));
        if (const YAML::Node cb = n["checkbox"]; cb && !cb.IsNull()) {
            if (!cb.IsSequence() || cb.size() != 2)
                fail(cb, QStringLiteral("checkbox takes [value when ticked, value when not]"));
            e.checkOn = value(cb[0], c.type, QStringLiteral("checkbox value"));
            e.checkOff = value(cb[1], c.type, QStringLiteral("checkbox value"));
        } else if (c.type.kind == ColumnType::Integer || c.type.kind == ColumnType::Decimal) {
            // A number column ticks to 1 and 0 unless told otherwise. These nodes are made in code
            // and have no line, so track() leaves m_line alone.
            e.checkOn = value(YAML::Node("1"), c.type, QString());
            e.checkOff = value(YAML::Node("0"), c.type, QString());
        }
        if (const YAML::Node l = n["list"]; l && !l.IsNull()) {
            if (!l.IsSequence())
                fail(l, QStringLiteral("list must be a list of values or [display, value] pairs"));
            for (const auto& item : l) {
                track(item);
                EditStyle::Item it;
                if (item.IsSequence()) {
                    if (item.size() != 2) fail(item, QStringLiteral("a list entry is [display, value]"));
                    it.display = str(item[0], QStringLiteral("display text"));
                    it.stored = value(item[1], c.type, QStringLiteral("list value"));
                } else {
                    // A bare entry is both shown and stored: in an integer column 3.0 is shown as
                    // "3.0" and stored as 3. A null entry gives an empty text and a null value.
                    it.display = str(item, QStringLiteral("list entry"));
                    it.stored = value(item, c.type, QStringLiteral("list value"));
                }
                e.values.append(it);
            }
        }
        // Catches style: list without a list key as well as a list with no entries.
        if (e.kind == EditStyle::DropDownList && e.values.isEmpty())
            fail(n, QStringLiteral("a list edit needs its values"));
        e.childView = str(n["view"], QStringLiteral("view")).trimmed().toLower();
        e.displayColumn = str(n["display"], QStringLiteral("display")).trimmed().toLower();
        e.dataColumn = str(n["data"], QStringLiteral("data")).trimmed().toLower();
        // Only the presence of the three names is tested; the child view itself is not looked up
        // here.
        if (e.kind == EditStyle::DropDownView) {
            if (e.childView.isEmpty()) fail(n, QStringLiteral("a view edit needs its child view"));
            if (e.displayColumn.isEmpty() || e.dataColumn.isEmpty())
                fail(n, QStringLiteral("a view edit needs its display and data columns"));
        }
        e.allowEdit = boolean(n["allow_edit"], QStringLiteral("allow_edit"), false);
        // Absent or blank leaves the default. The word is compared as written, so unlike the style
        // it must be in lower case. The kind has been settled by now, which the test against it
        // relies on.
        if (const QString unlisted = str(n["unlisted"], QStringLiteral("unlisted")).trimmed();
            !unlisted.isEmpty()) {
            if (unlisted != u"blank" && unlisted != u"value")
                fail(n["unlisted"], QStringLiteral("unlisted is blank or value"));
            if (e.kind != EditStyle::DropDownView)
                fail(n["unlisted"], QStringLiteral("unlisted belongs to a view edit"));
            e.unlistedBlank = unlisted == u"blank";
        }
        if (const QString popup = str(n["popup"], QStringLiteral("popup")).trimmed(); !popup.isEmpty()) {
            if (popup != u"grid" && popup != u"column")
                fail(n["popup"], QStringLiteral("popup is grid (the child's grid columns) or column"));
            if (e.kind != EditStyle::DropDownView)
                fail(n["popup"], QStringLiteral("popup belongs to a view edit"));
            e.popupGrid = popup == u"grid";
        }
        e.limit = integer(n["limit"], QStringLiteral("limit"), 0);
        e.password = boolean(n["password"], QStringLiteral("password"), false);
        e.upperCase = boolean(n["upper"], QStringLiteral("upper"), false);
    }
}

// Settles key and updatable once the columns are known. A column is updatable if it has a db
// column and the section's columns list, where there is one, names it; the column's own update key
// then overrides this either way. Without an update table nothing is updatable.
void Parser::parseUpdate(const YAML::Node& n) {
    QStringList keys;
    std::optional<QStringList> cols;  // nullopt: every column of the table
    if (n && !n.IsNull()) {
        track(n);
        if (n.IsScalar()) {
            m_def->updateTable = name(n, QStringLiteral("update table"));
        } else {
            checkKeys(n, {"table", "key", "columns", "follow_from"}, QStringLiteral("update"));
            m_def->updateTable = name(n["table"], QStringLiteral("update table"));
            keys = names(n["key"], QStringLiteral("key"));
            // No columns key, or the word all spelt just so, leaves cols unset. A columns key that
            // is empty or null gives an empty list instead, and then a column is updatable only
            // through its own update key.
            if (n["columns"] && !(n["columns"].IsScalar() && n["columns"].Scalar() == "all"))
                cols = names(n["columns"], QStringLiteral("updatable columns"));
            m_def->updateFollowsFrom = boolean(n["follow_from"], QStringLiteral("follow_from"), false);
        }
        for (const QString& k : keys)
            if (!m_def->column(k)) fail(n["key"], QStringLiteral("key: no column '%1'").arg(k));
        if (cols)
            for (const QString& k : *cols)
                if (!m_def->column(k))
                    fail(n["columns"], QStringLiteral("updatable columns: no column '%1'").arg(k));
    }
    for (ViewColumn& c : m_def->columns) {
        // Keys add up: a column that is marked as key by itself stays one even if the key list
        // leaves it out.
        if (keys.contains(c.name)) c.key = true;
        if (m_def->updateTable.isEmpty()) {
            // The test for a db column further down is skipped too, so a view without an update
            // table may have key columns that lack one.
            c.updatable = false;
            continue;
        }
        c.updatable = !c.dbName.isEmpty() && (!cols || cols->contains(c.name));
        // With columns: [a] in the section and update: true on column b, both are updatable;
        // update: false on a would take a out again.
        if (auto it = m_updateCols.constFind(c.name); it != m_updateCols.constEnd()) c.updatable = *it;
        if ((c.updatable || c.key) && c.dbName.isEmpty()) {
            // The column's node is no longer at hand. An empty node has no line, so fail() takes
            // m_line, which is set to where the column was read.
            YAML::Node at;
            m_line = m_columnLine.value(c.name);
            fail(at, QStringLiteral("column '%1' is written but has no db column").arg(c.name));
        }
    }
}

// Keeps the fields in the order of the list, with names unique among themselves; parse() compares
// them with the columns afterwards.
void Parser::parseComputed(const YAML::Node& n) {
    if (!n || n.IsNull()) return;
    if (!n.IsSequence()) fail(n, QStringLiteral("computed must be a list"));
    for (const auto& c : n) {
        checkKeys(c, {"name", "expr", "type", "format", "heading"}, QStringLiteral("a computed field"));
        ComputedField f;
        f.name = name(c["name"], QStringLiteral("computed field name"));
        f.expression = str(c["expr"], QStringLiteral("expr")).trimmed();
        // Tested before the expression is parsed, so that an absent or blank expr is reported as
        // missing and by the field's name.
        if (f.expression.isEmpty()) fail(c, QStringLiteral("computed field '%1' needs its expr").arg(f.name));
        checkExpression(c["expr"], f.expression, QStringLiteral("computed field ") + f.name);
        if (c["type"]) f.type = type(c["type"], QStringLiteral("type"));  // text unless told
        f.format = str(c["format"], QStringLiteral("format"));
        f.heading = str(c["heading"], QStringLiteral("heading"));
        if (m_def->computedField(f.name))
            fail(c, QStringLiteral("computed field '%1' is given twice").arg(f.name));
        m_def->computed.append(f);
    }
}

// The object need not be known yet: a new name is added, a known one gets the new text. An empty
// text is stored as well, so it can blank out a heading.
void Parser::parseTexts(const YAML::Node& n) {
    if (!n || n.IsNull()) return;
    if (!n.IsMap()) fail(n, QStringLiteral("texts must be a map of object name to text"));
    for (auto it = n.begin(); it != n.end(); ++it) {
        const QString obj = name(it->first, QStringLiteral("text object name"));
        addText(obj, str(it->second, QStringLiteral("text")), true);
    }
}

// Takes a bare word for a layout built from the columns, or a map with one key that holds the
// details. The columns and computed fields must be complete, since the layouts refer to them.
void Parser::parseLayout(const YAML::Node& n) {
    ViewLayout& l = m_def->layout;
    if (!n || n.IsNull()) return;  // a grid of every visible column
    track(n);
    if (n.IsScalar()) {
        const QString k = qs(n.Scalar()).trimmed().toLower();
        if (k == u"grid")
            l.kind = ViewLayout::Grid;
        else if (k == u"form") {
            l.kind = ViewLayout::Form;
            // One row for each visible column, with a label cell beside a field cell. The label
            // names the object "<column>_t", which ties it to the text that parse() makes from a
            // heading.
            for (const ViewColumn& c : m_def->columns) {
                if (!c.visible) continue;
                l.form.rows.append({FormCell{FormCell::Label, c.name + QStringLiteral("_t"), c.heading, 1},
                                    FormCell{FormCell::Field, c.name, QString(), 1}});
            }
        } else
            fail(n, QStringLiteral("layout must be grid, form or report"));
        return;
    }
    checkKeys(n, {"grid", "form", "report"}, QStringLiteral("layout"));
    // checkKeys() has limited the keys to three, so with a size of 1 the last branch can only be
    // the report. An empty map is refused here too.
    if (n.size() != 1) fail(n, QStringLiteral("layout holds one of grid, form or report"));
    if (n["grid"]) {
        l.kind = ViewLayout::Grid;
        parseGrid(n["grid"]);
    } else if (n["form"]) {
        l.kind = ViewLayout::Form;
        parseForm(n["form"]);
    } else {
        l.kind = ViewLayout::Report;
        parseReport(n["report"]);
    }
}

void Parser::parseGrid(const YAML::Node& n) {
    // May already hold heading objects from parseColumn(), so it has to be filled in and not
    // replaced.
    GridLayout& g = m_def->layout.grid;
    if (!n || n.IsNull()) return;
    checkKeys(n, {"columns", "groups", "header_rows"}, QStringLiteral("grid"));
    g.columns = names(n["columns"], QStringLiteral("grid columns"));
    for (const QString& c : g.columns) checkField(n["columns"], c, QStringLiteral("grid columns"));
    if (const YAML::Node gs = n["groups"]; gs && !gs.IsNull()) {
        if (!gs.IsSequence()) fail(gs, QStringLiteral("groups must be a list"));
        for (const auto& gn : gs) {
            checkKeys(gn, {"caption", "object", "columns"}, QStringLiteral("a group"));
            GridGroup grp;
            grp.caption = str(gn["caption"], QStringLiteral("caption"));
            if (gn["object"]) grp.name = name(gn["object"], QStringLiteral("group object"));
            grp.columns = names(gn["columns"], QStringLiteral("group columns"));
            if (grp.columns.isEmpty()) fail(gn, QStringLiteral("a group needs its columns"));
            for (const QString& c : grp.columns) {
                checkField(gn["columns"], c, QStringLiteral("group columns"));
                // Without a columns list the grid is open to any field, so a group is held to the
                // list only when there is one.
                if (!g.columns.isEmpty() && !g.columns.contains(c))
                    fail(gn["columns"], QStringLiteral("group column '%1' is not in the grid").arg(c));
            }
            addText(grp.name, grp.caption, true);
            g.groups.append(grp);
        }
    }
    // Read after the groups because the default depends on them: 2 rows with groups, 1 without. A
    // written value may differ from that but must be 1 or 2.
    g.headerRows = integer(n["header_rows"], QStringLiteral("header_rows"), g.groups.isEmpty() ? 1 : 2);
    if (g.headerRows < 1 || g.headerRows > 2) fail(n["header_rows"], QStringLiteral("header_rows is 1 or 2"));
}

// Each row becomes a list of cells. An entry gives a field cell, a label cell, or the label
// followed by its field; a bare name gives the field alone, without a label.
void Parser::parseForm(const YAML::Node& n) {
    FormLayout& f = m_def->layout.form;
    checkKeys(n, {"rows", "tab"}, QStringLiteral("form"));
    const YAML::Node rows = n["rows"];
    if (!rows || !rows.IsSequence()) fail(rows ? rows : n, QStringLiteral("a form needs its rows"));
    for (const auto& r : rows) {
        if (!r.IsSequence()) fail(r, QStringLiteral("a form row is a list of cells"));
        QList<FormCell> cells;
        for (const auto& c : r) {
            track(c);
            if (c.IsScalar()) {
                const QString field = name(c, QStringLiteral("form field"));
                checkField(c, field, QStringLiteral("form"));
                cells.append({FormCell::Field, field, QString(), 1});
                continue;
            }
            checkKeys(c, {"field", "label", "object", "span"}, QStringLiteral("a form cell"));
            const int span = integer(c["span"], QStringLiteral("span"), 1);
            if (span < 1) fail(c["span"], QStringLiteral("span is at least 1"));
            QString field;
            if (c["field"]) {
                field = name(c["field"], QStringLiteral("form field"));
                checkField(c["field"], field, QStringLiteral("form"));
            }
            if (c["label"]) {
                // Uses the field, which is why that is read first. A label beside qty goes under
                // qty_t and so replaces the text from the column's heading. A label on its own,
                // without an object key, has no name and is kept only in its cell.
                QString obj = c["object"] ? name(c["object"], QStringLiteral("label object"))
                                          : (field.isEmpty() ? QString() : field + QStringLiteral("_t"));
                const QString text = str(c["label"], QStringLiteral("label"));
                addText(obj, text, true);
                // The span belongs to the field when there is one: {label: Name, field: n, span:
                // 3} gives a label cell of 1 and a field cell of 3.
                cells.append({FormCell::Label, obj, text, field.isEmpty() ? span : 1});
            } else if (c["object"]) {
                fail(c, QStringLiteral("object names the text of a label"));
            }
            if (!field.isEmpty()) cells.append({FormCell::Field, field, QString(), span});
            if (field.isEmpty() && !c["label"]) fail(c, QStringLiteral("a form cell is a field or a label"));
        }
        f.rows.append(cells);
    }
    f.tabOrder = names(n["tab"], QStringLiteral("tab order"));
    // Tests that the fields exist in the view, not that they stand in a row of this form.
    for (const QString& t : f.tabOrder) checkField(n["tab"], t, QStringLiteral("tab order"));
}

// Reads a band written as a list of items, or as a map that holds lines and items. Items that give
// no column are placed side by side in their row. An absent band has 0 lines.
ReportBand Parser::parseBand(const YAML::Node& n, const QString& what) {
    ReportBand band;
    if (!n || n.IsNull()) {
        band.lines = 0;
        return band;
    }
    YAML::Node items = n;
    int lines = -1;
    if (n.IsMap()) {
        checkKeys(n, {"lines", "items"}, what);
        lines = integer(n["lines"], QStringLiteral("lines"), -1);
        items = n["items"];
    }
    QHash<int, int> nextColumn;  // row -> next free cell
    int maxRow = -1;
    if (items && !items.IsNull()) {
        if (!items.IsSequence()) fail(items, QStringLiteral("%1 must be a list of items").arg(what));
        for (const auto& in : items) {
            track(in);
            ReportItem it;
            if (in.IsScalar()) {
                it.kind = ReportItem::Field;
                it.name = name(in, QStringLiteral("report field"));
                checkField(in, it.name, what);
            } else {
                checkKeys(in,
                          {"text", "object", "field", "expr", "name", "nested", "args", "line", "format",
                           "column", "span", "row", "align", "fold", "skip_empty"},
                          QStringLiteral("a report item"));
                // Counts the keys that are there, whatever their value: line: false still makes a
                // line, and a text key with no value still makes a text.
                int kinds = int(bool(in["text"])) + int(bool(in["field"])) + int(bool(in["expr"])) +
                            int(bool(in["nested"])) + int(bool(in["line"]));
                if (kinds != 1)
                    fail(in, QStringLiteral("a report item is one of text, field, expr, nested or line"));
                if (in["text"]) {
                    it.kind = ReportItem::Text;
                    it.text = str(in["text"], QStringLiteral("text"));
                    if (in["object"]) it.name = name(in["object"], QStringLiteral("text object"));
                    addText(it.name, it.text, true);
                } else if (in["field"]) {
                    it.kind = ReportItem::Field;
                    it.name = name(in["field"], QStringLiteral("report field"));
                    checkField(in["field"], it.name, what);
                } else if (in["expr"]) {
                    it.kind = ReportItem::Computed;
                    it.expression = str(in["expr"], QStringLiteral("expr")).trimmed();
                    checkExpression(in["expr"], it.expression, what);
                    if (in["name"]) it.name = name(in["name"], QStringLiteral("item name"));
                } else if (in["nested"]) {
                    it.kind = ReportItem::Nested;
                    it.view = name(in["nested"], QStringLiteral("nested view"));
                    it.name = it.view;
                    if (const YAML::Node as = in["args"]; as && !as.IsNull()) {
                        if (!as.IsSequence()) fail(as, QStringLiteral("args of a nested report are a list"));
                        for (const auto& a : as) {
                            const QString e = str(a, QStringLiteral("nested argument")).trimmed();
                            // Each argument is an expression whose syntax is checked here. The
                            // number and types of the arguments are not compared with those of the
                            // nested view.
                            checkExpression(a, e, QStringLiteral("nested argument"));
                            it.args << e;
                        }
                    }
                } else {
                    it.kind = ReportItem::Line;
                }
                if (in["args"] && it.kind != ReportItem::Nested)
                    fail(in["args"], QStringLiteral("args belong to a nested report"));
                it.format = str(in["format"], QStringLiteral("format"));
                it.row = integer(in["row"], QStringLiteral("row"), 0);
                it.span = integer(in["span"], QStringLiteral("span"), 1);
                if (it.span < 1) fail(in["span"], QStringLiteral("span is at least 1"));
                // -1 marks a column that was not given, to be placed below; 0 is the first cell
                // and a choice like any other.
                it.column = integer(in["column"], QStringLiteral("column"), -1);
                it.alignment = str(in["align"], QStringLiteral("align")).trimmed().toLower();
                if (in["skip_empty"]) {
                    if (it.kind != ReportItem::Nested)
                        fail(in["skip_empty"], QStringLiteral("skip_empty belongs to a nested report"));
                    it.skipEmpty = boolean(in["skip_empty"], QStringLiteral("skip_empty"), false);
                }
                if (in["fold"]) {
                    if (it.kind != ReportItem::Text || it.name.isEmpty())
                        fail(in["fold"], QStringLiteral("fold belongs to a text with an object"));
                    it.fold = boolean(in["fold"], QStringLiteral("fold"), false);
                }
            }
            if (in.IsScalar()) it.column = -1;
            // Three items in one row with spans 2, 1 and 1, the second with column: 5, land in
            // columns 0, 5 and 6. A given column moves the next free cell, back as well as
            // forward, and each row has its own count.
            if (it.column < 0) it.column = nextColumn.value(it.row, 0);
            nextColumn[it.row] = it.column + it.span;
            maxRow = std::max(maxRow, it.row);
            band.items.append(it);
        }
    }
    // Items in rows 0 and 2 make 3 lines when lines is not given; with no items maxRow stays -1
    // and the band has 0. A larger number leaves empty lines at the bottom, while lines: 2 would
    // leave row 2 outside the band and fails.
    band.lines = lines >= 0 ? lines : maxRow + 1;
    if (band.lines <= maxRow)
        fail(n, QStringLiteral("%1 has items below its %2 lines").arg(what).arg(band.lines));
    return band;
}

// Fills the report layout band by band. Where text items in two bands name the same object, the
// one read later sets its text, so a footer wins over a header.
void Parser::parseReport(const YAML::Node& n) {
    ReportLayout& r = m_def->layout.report;
    checkKeys(n, {"header", "groups", "detail", "summary", "footer", "widths", "landscape", "rows_per_page"},
              QStringLiteral("report"));
    r.header = parseBand(n["header"], QStringLiteral("header"));
    if (const YAML::Node gs = n["groups"]; gs && !gs.IsNull()) {
        if (!gs.IsSequence()) fail(gs, QStringLiteral("groups must be a list"));
        for (const auto& gn : gs) {
            checkKeys(gn, {"by", "new_page", "skip_blank", "skip_at_top", "header", "trailer"},
                      QStringLiteral("a group"));
            ReportGroup g;
            // The group is formed by an expression, so it can rest on more than a plain column.
            // Groups keep the order in which they are listed.
            g.by = str(gn["by"], QStringLiteral("by")).trimmed();
            if (g.by.isEmpty()) fail(gn, QStringLiteral("a group needs 'by'"));
            checkExpression(gn["by"], g.by, QStringLiteral("group by"));
            g.newPage = boolean(gn["new_page"], QStringLiteral("new_page"), false);
            g.skipBlank = boolean(gn["skip_blank"], QStringLiteral("skip_blank"), false);
            g.skipAtTop = boolean(gn["skip_at_top"], QStringLiteral("skip_at_top"), false);
            g.header = parseBand(gn["header"], QStringLiteral("group header"));
            g.trailer = parseBand(gn["trailer"], QStringLiteral("group trailer"));
            r.groups.append(g);
        }
    }
    r.detail = parseBand(n["detail"], QStringLiteral("detail"));
    r.summary = parseBand(n["summary"], QStringLiteral("summary"));
    r.footer = parseBand(n["footer"], QStringLiteral("footer"));
    if (const YAML::Node w = n["widths"]; w && !w.IsNull()) {
        if (!w.IsSequence()) fail(w, QStringLiteral("widths must be a list of numbers"));
        // A null entry counts as 0 and so holds its place, which keeps the later widths on their
        // own columns.
        for (const auto& x : w) r.columnWidths << integer(x, QStringLiteral("width"), 0);
    }
    r.landscape = boolean(n["landscape"], QStringLiteral("landscape"), false);
    r.rowsPerPage = integer(n["rows_per_page"], QStringLiteral("rows_per_page"), 0);
}

// The place where the exceptions of both kinds end: they become a message of the form name:line:
// text and a null result. The error pointer may be null, and on success its text is left
// untouched. sourceName goes into the message and also to the Parser, which may take the view's
// name from it.
std::shared_ptr<const ViewDef> parse(const QString& yaml, const QString& sourceName, QString* error) {
    Parser p(sourceName);
    try {
        // Reads the first document in the text. An empty text gives a null node, which
        // Parser::parse() refuses because it is not a map.
        YAML::Node root = YAML::Load(yaml.toStdString());
        return p.parse(root);
    } catch (const ParseError& e) {
        if (error) *error = QStringLiteral("%1:%2: %3").arg(sourceName).arg(e.line).arg(e.text);
    } catch (const YAML::Exception& e) {
        if (error) *error = QStringLiteral("%1:%2: %3").arg(sourceName).arg(e.mark.line + 1).arg(qs(e.msg));
    }
    return nullptr;
}

}  // namespace

}  // namespace pelmo

const pelmo::ViewDefYaml* pelmo_viewdef_yaml() {
    // Made on the first call and kept until the program ends. Callers share this one table and
    // must not delete it.
    static const pelmo::ViewDefYaml table{&pelmo::parse};
    return &table;
}
