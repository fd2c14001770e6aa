#pragma once

#include "runtime/core/value.h"

#include <QString>
#include <QStringList>

namespace pelmo {

enum class Backend { SQLite, PostgreSQL, ODBC };

/// A column type of the portable schema.
struct ColumnType {
    enum Kind { Varchar, Integer, Decimal, Text, Blob };
    Kind kind = Varchar;
    int length = 0;     // varchar(n)
    int precision = 0;  // decimal(p,s)
    int scale = 0;
};

/// Parses a column type of a definition or schema: "char(10)" and "varchar(10)" (both varchar),
/// "decimal(2)" (scale 2), "decimal(12,2)", "numeric(12,2)", "number", "long", "integer", "int", "text",
/// "blob". `ok` false (and varchar(255)) when the text is no type.
ColumnType parseColumnType(const QString& text, bool* ok = nullptr);

/// What differs between backends. The system's SQL is written once in the portable subset and asks the
/// dialect for the rest. No method takes user text: arguments are SQL expressions or checked identifiers.
class Dialect {
public:
    virtual ~Dialect() = default;
    virtual Backend backend() const = 0;

    /// A statement of one row, one column: the server's current date and time as text
    /// "yyyy-mm-dd hh:mm:ss".
    virtual QString serverNowSql() const = 0;
    /// A statement with one `?` (the table name, lower case) that returns a row when the table exists
    /// in the connection's current schema.
    virtual QString tableExistsSql() const = 0;
    /// A statement with two `?` (table, column) that returns a row when the column exists.
    virtual QString columnExistsSql() const = 0;

    /// substring(expr, start, length), 1-based.
    virtual QString substring(const QString& expr, const QString& start, const QString& length) const;
    /// isnull(expr, fallback).
    virtual QString isnull(const QString& expr, const QString& fallback) const;
    /// Concatenation of text expressions.
    virtual QString concat(const QStringList& parts) const;
    /// A bound value in a select list or other place where the server cannot infer its type:
    /// "?" wrapped in the cast the backend needs.
    virtual QString param(const ColumnType& type) const;
    /// The DDL spelling of a column type.
    virtual QString typeName(const ColumnType& type) const;
    /// Length of a text expression in characters.
    virtual QString length(const QString& expr) const;
    /// Text of a number expression.
    virtual QString toText(const QString& expr) const;

    /// A search: `expr` matches `pattern` with Latin letters compared without regard to case, `%` and `_`
    /// as wildcards and `\` an ordinary character, alike on every backend.
    virtual QString like(const QString& expr, const QString& pattern) const;
    /// like(), but a `\` in the pattern makes the character after it match itself: a pattern built
    /// around typed text by likeLiteral() finds that text as it stands, `%` and `_` included.
    virtual QString likeEscaped(const QString& expr, const QString& pattern) const;
    /// `text` with `%`, `_` and `\` made to match themselves in a pattern of likeEscaped().
    static QString likeLiteral(const QString& text);
    /// `a` equals `b` with Latin letters compared without regard to case (repeat checks of codes:
    /// "a12" repeats "A12").
    virtual QString equalsIgnoreCase(const QString& a, const QString& b) const;
    /// An ORDER BY term of a text expression in GBK byte order (gbk::compare), nulls first when
    /// ascending and last when descending on every backend.
    virtual QString orderText(const QString& expr, bool descending = false) const;

    /// Exact decimal arithmetic of two number expressions, `op` one of + - * /. Integers never divide as
    /// integers; a division by zero gives null.
    virtual QString decimalOp(QChar op, const QString& a, const QString& b) const;
    /// A number expression rounded half away from zero to `places`.
    virtual QString decimalRound(const QString& expr, int places) const;
    /// A condition: the number expression is zero (false for null).
    virtual QString decimalIsZero(const QString& expr) const;
};

/// The dialect of a backend; owned by the runtime, lives for the whole run.
const Dialect& dialectFor(Backend b);

/// A list's search by typed text: one of `endsWith` ends with `text`, or one of `contains` holds it, each
/// through the dialect's like() (Latin letters in any case; `%` and `_` typed act as wildcards), OR'ed in
/// parentheses. The text is never written into the statement: its patterns are appended to `binds`, in
/// the order of the columns. The column names are the program's own.
QString textSearch(const Dialect& dialect, const QString& text, const QStringList& endsWith,
                   const QStringList& contains, Values& binds);

/// Whether the name is a plain SQL identifier (letters, digits, underscore; not starting with a digit;
/// at most 63 characters). Names built at run time (yearly tables, day columns) pass this check first.
bool isSafeIdentifier(const QString& name);

}  // namespace pelmo
