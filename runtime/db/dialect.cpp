/*
 * Builds the pieces of SQL that differ between SQLite, PostgreSQL and ODBC sources. The base class
 * holds the common form, and each backend's class overrides what its database writes differently;
 * dialectFor() hands out one shared object per backend. Arguments are SQL expressions pasted in as
 * they stand, so values should travel as "?" placeholders and be bound by the caller. The free
 * functions at the end read column type texts, build a search condition with its binds, and check
 * names.
 */
#include "runtime/db/dialect.h"

#include <QRegularExpression>

namespace pelmo {

// The arg() overload with several strings fills the places in one pass, so a "%1" inside an
// expression is left alone. Start counts from 1, as in SQL.
QString Dialect::substring(const QString& expr, const QString& start, const QString& length) const {
    return QStringLiteral("substr(%1, %2, %3)").arg(expr, start, length);
}

QString Dialect::isnull(const QString& expr, const QString& fallback) const {
    return QStringLiteral("coalesce(%1, %2)").arg(expr, fallback);
}

// A null operand would make the whole || chain null, so each part falls back to the empty text: a
// and b give (coalesce(a, '') || coalesce(b, '')).
QString Dialect::concat(const QStringList& parts) const {
    QStringList wrapped;
    for (const QString& p : parts) wrapped << QStringLiteral("coalesce(%1, '')").arg(p);
    return u'(' + wrapped.join(QStringLiteral(" || ")) + u')';
}

// A bare placeholder will do where the database needs no type for it; the other two dialects wrap
// it in a cast.
QString Dialect::param(const ColumnType&) const { return QStringLiteral("?"); }

// A length or precision of 0 means none was given and becomes 255 or 18. The scale is used as it
// is, so a decimal without details is numeric(18,0).
QString Dialect::typeName(const ColumnType& t) const {
    switch (t.kind) {
        case ColumnType::Varchar:
            return QStringLiteral("varchar(%1)").arg(t.length > 0 ? t.length : 255);
        case ColumnType::Integer:
            return QStringLiteral("integer");
        case ColumnType::Decimal:
            return QStringLiteral("numeric(%1,%2)").arg(t.precision > 0 ? t.precision : 18).arg(t.scale);
        case ColumnType::Text:
            return QStringLiteral("text");
        case ColumnType::Blob:
            return QStringLiteral("blob");
    }
    return QString();
}

QString Dialect::length(const QString& expr) const { return QStringLiteral("length(%1)").arg(expr); }

QString Dialect::toText(const QString& expr) const {
    return QStringLiteral("CAST(%1 AS varchar(40))").arg(expr);
}

// SQLite's LIKE ignores the case of Latin letters and has no escape character unless one is named.
QString Dialect::like(const QString& expr, const QString& pattern) const {
    return QStringLiteral("%1 LIKE %2").arg(expr, pattern);
}

// For patterns whose literal part went through likeLiteral(); the escape named here must stay the
// backslash which that function inserts.
QString Dialect::likeEscaped(const QString& expr, const QString& pattern) const {
    return QStringLiteral("%1 LIKE %2 ESCAPE '\\'").arg(expr, pattern);
}

// Puts a backslash before each wildcard, so "50%_" becomes "50\%\_". The backslash itself is
// escaped too, or it would take away the meaning of the character after it. The caller adds its
// own wildcards afterwards, outside this text.
QString Dialect::likeLiteral(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out;
}

QString Dialect::equalsIgnoreCase(const QString& a, const QString& b) const {
    return QStringLiteral("lower(%1) = lower(%2)").arg(a, b);
}

// SQLite: the collation the connection registers; nulls sort first there anyway.
QString Dialect::orderText(const QString& expr, bool descending) const {
    return QStringLiteral("%1 COLLATE gbk%2").arg(expr, descending ? QStringLiteral(" DESC") : QString());
}

// The casts keep two integers from being divided as integers (7 / 2 is 3.5, not 3), and NULLIF
// turns a division by zero into null instead of an error. Of the dialects here only ODBC uses this
// division; the other operators also serve PostgreSQL.
QString Dialect::decimalOp(QChar op, const QString& a, const QString& b) const {
    if (op == u'/')
        return QStringLiteral("(CAST(%1 AS DECIMAL(30,12)) / NULLIF(CAST(%2 AS DECIMAL(30,12)), 0))")
            .arg(a, b);
    return QStringLiteral("(%1 %2 %3)").arg(a, QString(op), b);
}

QString Dialect::decimalRound(const QString& expr, int places) const {
    return QStringLiteral("ROUND(%1, %2)").arg(expr).arg(places);
}

// The parentheses make the comparison apply to the whole expression, whatever operators it holds.
QString Dialect::decimalIsZero(const QString& expr) const { return QStringLiteral("(%1) = 0").arg(expr); }

namespace {

// Takes most texts from the base class. Arithmetic goes through dec_ functions, which must be
// registered on the connection before such a statement is prepared.
class SqliteDialect final : public Dialect {
public:
    Backend backend() const override { return Backend::SQLite; }
    // SQLite's 'now' is UTC, hence 'localtime'. The result has the same layout as PostgreSQL's
    // below.
    QString serverNowSql() const override {
        return QStringLiteral("SELECT strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')");
    }
    // Yields one row if the table exists and none otherwise; views do not count. Takes one bind,
    // the table's name.
    QString tableExistsSql() const override {
        return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)");
    }
    QString columnExistsSql() const override {
        return QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE lower(name) = lower(?)");
    }
    QString toText(const QString& expr) const override {
        return QStringLiteral("CAST(%1 AS text)").arg(expr);
    }
    // The connection's decimal functions: SQLite itself knows only integers and binary floats.
    QString decimalOp(QChar op, const QString& a, const QString& b) const override {
        // Anything but +, - and * ends as dec_div, so callers must pass one of the four operators.
        // With '+', a and b give dec_add(a, b).
        const char* f = op == u'+' ? "dec_add" : op == u'-' ? "dec_sub" : op == u'*' ? "dec_mul" : "dec_div";
        return QStringLiteral("%1(%2, %3)").arg(QLatin1String(f), a, b);
    }
    QString decimalRound(const QString& expr, int places) const override {
        return QStringLiteral("dec_round(%1, %2)").arg(expr).arg(places);
    }
    QString decimalIsZero(const QString& expr) const override {
        return QStringLiteral("dec_sign(%1) = 0").arg(expr);
    }
};

class PostgresDialect final : public Dialect {
public:
    Backend backend() const override { return Backend::PostgreSQL; }
    // LOCALTIMESTAMP is the start of the current transaction, so repeated calls within one
    // transaction give the same time.
    QString serverNowSql() const override {
        return QStringLiteral("SELECT to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')");
    }
    // PostgreSQL folds unquoted names to lower case, so the bind is lowered to match: "Orders"
    // finds orders. A table created under a quoted name with capitals is not found.
    QString tableExistsSql() const override {
        return QStringLiteral(
            "SELECT 1 FROM information_schema.tables WHERE table_schema = current_schema() "
            "AND table_name = lower(CAST(? AS varchar))");
    }
    QString columnExistsSql() const override {
        return QStringLiteral(
            "SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() "
            "AND table_name = lower(CAST(? AS varchar)) AND column_name = lower(CAST(? AS varchar))");
    }
    // The server has to settle a parameter's type when it prepares the statement, and a bare
    // placeholder may leave it open or ambiguous. The cast decides it.
    QString param(const ColumnType& t) const override {
        switch (t.kind) {
            case ColumnType::Integer:
                return QStringLiteral("CAST(? AS integer)");
            case ColumnType::Decimal:
                return QStringLiteral("CAST(? AS numeric)");
            default:
                return QStringLiteral("CAST(? AS varchar)");
        }
    }
    QString typeName(const ColumnType& t) const override {
        if (t.kind == ColumnType::Blob) return QStringLiteral("bytea");
        return Dialect::typeName(t);
    }
    // numeric division keeps at least 16 places; round() of numeric is half away from zero.
    QString decimalOp(QChar op, const QString& a, const QString& b) const override {
        // Casting to numeric without a precision keeps the digits of both operands; a fixed scale
        // would cut them before the division.
        if (op == u'/')
            return QStringLiteral("(CAST(%1 AS numeric) / NULLIF(CAST(%2 AS numeric), 0))").arg(a, b);
        return Dialect::decimalOp(op, a, b);
    }
    // PostgreSQL has round() with a number of places for numeric only, so a floating-point
    // expression needs the cast.
    QString decimalRound(const QString& expr, int places) const override {
        return QStringLiteral("round(CAST(%1 AS numeric), %2)").arg(expr).arg(places);
    }
    // ILIKE for the case; an empty ESCAPE makes the backslash an ordinary character.
    QString like(const QString& expr, const QString& pattern) const override {
        return QStringLiteral("%1 ILIKE %2 ESCAPE ''").arg(expr, pattern);
    }
    QString likeEscaped(const QString& expr, const QString& pattern) const override {
        return QStringLiteral("%1 ILIKE %2 ESCAPE '\\'").arg(expr, pattern);
    }
    // GB18030 holds every character and writes those of GBK as GBK does, so no text fails to convert.
    QString orderText(const QString& expr, bool descending) const override {
        // Unless told otherwise PostgreSQL puts nulls last when ascending and first when
        // descending. The clauses turn that round, so that nulls come where SQLite puts them. The
        // converted text is bytea and compares byte by byte.
        return QStringLiteral("convert_to(%1, 'GB18030')%2")
            .arg(expr, descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST"));
    }
};

// Outside databases through ODBC: the ODBC escapes every driver understands.
class OdbcDialect final : public Dialect {
public:
    Backend backend() const override { return Backend::ODBC; }
    QString serverNowSql() const override { return QStringLiteral("SELECT {fn NOW()}"); }
    // An empty text means there is no query to run, so the caller must check for it.
    QString tableExistsSql() const override { return QString(); }   // answered by the driver's catalogue
    QString columnExistsSql() const override { return QString(); }  // likewise
    QString substring(const QString& expr, const QString& start, const QString& length) const override {
        return QStringLiteral("{fn SUBSTRING(%1, %2, %3)}").arg(expr, start, length);
    }
    QString isnull(const QString& expr, const QString& fallback) const override {
        return QStringLiteral("{fn IFNULL(%1, %2)}").arg(expr, fallback);
    }
    // The ODBC CONCAT takes two arguments, so the calls are nested from the left: a, b, c becomes
    // CONCAT(CONCAT(a, b), c), each part first replaced by '' if null. An empty list gives the
    // empty text.
    QString concat(const QStringList& parts) const override {
        if (parts.isEmpty()) return QStringLiteral("''");
        QString out = isnull(parts[0], QStringLiteral("''"));
        for (qsizetype i = 1; i < parts.size(); ++i)
            out = QStringLiteral("{fn CONCAT(%1, %2)}").arg(out, isnull(parts[i], QStringLiteral("''")));
        return out;
    }
    // The casts also set limits: a decimal parameter has 18 digits, 4 of them after the point, and
    // a text 255 characters.
    QString param(const ColumnType& t) const override {
        switch (t.kind) {
            case ColumnType::Integer:
                return QStringLiteral("CAST(? AS INTEGER)");
            case ColumnType::Decimal:
                return QStringLiteral("CAST(? AS DECIMAL(18,4))");
            default:
                return QStringLiteral("CAST(? AS VARCHAR(255))");
        }
    }
    QString typeName(const ColumnType& t) const override {
        if (t.kind == ColumnType::Decimal)
            return QStringLiteral("decimal(%1,%2)").arg(t.precision > 0 ? t.precision : 18).arg(t.scale);
        return Dialect::typeName(t);
    }
    // By its ODBC definition LENGTH leaves trailing blanks out of the count.
    QString length(const QString& expr) const override { return QStringLiteral("{fn LENGTH(%1)}").arg(expr); }
    // Whether LIKE minds case depends on the outside database, so both sides are lowered.
    QString like(const QString& expr, const QString& pattern) const override {
        return QStringLiteral("{fn LCASE(%1)} LIKE {fn LCASE(%2)}").arg(expr, pattern);
    }
    QString likeEscaped(const QString& expr, const QString& pattern) const override {
        return QStringLiteral("{fn LCASE(%1)} LIKE {fn LCASE(%2)} ESCAPE '\\'").arg(expr, pattern);
    }
    QString equalsIgnoreCase(const QString& a, const QString& b) const override {
        return QStringLiteral("{fn LCASE(%1)} = {fn LCASE(%2)}").arg(a, b);
    }
    // An outside database orders as it does: no GBK order to be had there.
    QString orderText(const QString& expr, bool descending) const override {
        return descending ? expr + QStringLiteral(" DESC") : expr;
    }
    QString toText(const QString& expr) const override {
        return QStringLiteral("CAST(%1 AS VARCHAR(40))").arg(expr);
    }
};

}  // namespace

// The objects are made on the first call and live until the program ends, so the reference may be
// kept. The return after the switch serves a value outside the enum.
const Dialect& dialectFor(Backend b) {
    static const SqliteDialect sqlite;
    static const PostgresDialect pg;
    static const OdbcDialect odbc;
    switch (b) {
        case Backend::SQLite:
            return sqlite;
        case Backend::PostgreSQL:
            return pg;
        case Backend::ODBC:
            return odbc;
    }
    return sqlite;
}

// Reads texts such as "varchar(20)" or "Decimal ( 12, 2 )": one word, then at most two numbers in
// parentheses. Unknown words and anything left over make it fail.
ColumnType parseColumnType(const QString& text, bool* ok) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*([a-z]+)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    ColumnType t;
    auto m = re.match(text);
    bool good = m.hasMatch();
    if (good) {
        const QString kind = m.captured(1).toLower();
        // A number that was not given reads as 0, the same as a written 0. For the second number
        // hasB tells them apart, so "decimal(12,0)" is precision 12, scale 0, while "decimal(12)"
        // is precision 18, scale 12.
        const int a = m.captured(2).toInt();
        const bool hasB = !m.captured(3).isEmpty();
        const int b = m.captured(3).toInt();
        if (kind == u"char" || kind == u"varchar" || kind == u"string") {
            t.kind = ColumnType::Varchar;
            t.length = a > 0 ? a : 255;
        } else if (kind == u"decimal" || kind == u"numeric" || kind == u"dec") {
            t.kind = ColumnType::Decimal;
            // "decimal(2)" gives the scale alone; "decimal(12,2)" precision and scale.
            t.precision = hasB ? a : 18;
            t.scale = hasB ? b : a;
        } else if (kind == u"number" || kind == u"real" || kind == u"double") {
            // Numbers in parentheses are accepted but not used here: "number(10,2)" still has
            // precision 18 and scale 4. The integer kinds below ignore them too.
            t.kind = ColumnType::Decimal;
            t.precision = 18;
            t.scale = 4;
        } else if (kind == u"long" || kind == u"integer" || kind == u"int" || kind == u"ulong" ||
                   kind == u"smallint" || kind == u"bigint") {
            t.kind = ColumnType::Integer;
        } else if (kind == u"text") {
            t.kind = ColumnType::Text;
        } else if (kind == u"blob") {
            t.kind = ColumnType::Blob;
        } else {
            good = false;
        }
    }
    if (!good) {
        // A caller that does not look at `ok` still gets a default type with a usable length.
        t = ColumnType();
        t.length = 255;
    }
    if (ok) *ok = good;
    return t;
}

// Column "code" in endsWith and "name" in contains give, on SQLite, (code LIKE ? OR name LIKE ?),
// with "%ab" and "%ab%" bound for the text "ab". Binds are appended in the order of the
// placeholders, so the condition must stand after those already bound. The text is not escaped: %
// and _ in it act as wildcards. At least one column is needed for a valid condition.
QString textSearch(const Dialect& dialect, const QString& text, const QStringList& endsWith,
                   const QStringList& contains, Values& binds) {
    QStringList any;
    for (const QString& c : endsWith) {
        any << dialect.like(c, QStringLiteral("?"));
        binds << Value(u'%' + text);
    }
    for (const QString& c : contains) {
        any << dialect.like(c, QStringLiteral("?"));
        binds << Value(u'%' + text + u'%');
    }
    return u'(' + any.join(QStringLiteral(" OR ")) + u')';
}

// For names that are pasted into SQL, where nothing can be bound. A first letter or underscore and
// up to 62 more characters make 63 at most; the empty text, a leading digit, dots, quotes, spaces
// and letters outside ASCII are refused.
bool isSafeIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return re.match(name).hasMatch();
}

}  // namespace pelmo
