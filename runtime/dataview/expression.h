#pragma once

#include "runtime/core/value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace pelmo {

/// What an expression reads while it is evaluated: the columns of a row of a data store, its rows
/// (for getrow(), aggregates over a range), the page of a report, and `?` values bound by the caller.
/// Names reach the context in lower case; a context compares them case-insensitively. Retrieval
/// arguments that a definition's expressions use (`p_hs`) are answered as columns too.
class ExprContext {
public:
    virtual ~ExprContext() = default;
    /// Value of a column or computed field of `row` (1-based); RuntimeError when the name is unknown.
    virtual Value column(const QString& name, long row) const = 0;
    /// Whether the name is a column or computed field.
    virtual bool hasColumn(const QString& name) const = 0;
    /// Optional fast path for evaluations over many rows (aggregates, evaluateRange): an id for a
    /// name, or -1 (the default) to be read by name. A context that gives ids answers
    /// columnAt(id, row) exactly as column(name, row); ids are used only with the context that gave them.
    virtual int columnId(const QString& name) const;
    virtual Value columnAt(int id, long row) const;
    /// The row being evaluated (1-based); getrow() returns it.
    virtual long currentRow() const = 0;
    /// Rows that an aggregate runs over. `scope` is "" (no "for": a report's current group or page,
    /// otherwise every row), "all", "page" or "group N". Half-open: last is exclusive.
    /// The default is every row: 1 .. rowCount() + 1.
    virtual void aggregateRange(const QString& scope, long& first, long& lastExclusive) const;
    virtual long rowCount() const = 0;
    /// Page number and page count of a report; 1 elsewhere.
    virtual long page() const { return 1; }
    virtual long pageCount() const { return 1; }
    /// The i-th (0-based) bound value of the expression's `?` markers. The default raises RuntimeError.
    virtual Value bound(int index) const;
};

/// A parsed expression of a data view definition (computed fields, display conditions, filters, sorts,
/// group values). The small, safe language: literals ('text', "text", 12, 1.5), column names, `?`
/// markers bound by the caller, operators + - * / ^ = <> < > <= >= and or not, parentheses, and the
/// functions if, mid, left, right, len, trim, lefttrim, righttrim, upper, lower, string (with format),
/// number, integer, dec, round, truncate, ceiling, abs, isnull, isnumber, today, now, getrow, rowcount,
/// page, pagecount, sum, count, avg, max, min (each with an optional "for all|group N|page"), case.
/// Text compares as the system does: trailing blanks are ignored.
///
/// Also: pos, replace(s, start, n, new), fill, space, mod, isdate, date(text | y, m, d), datetime()
/// ("yyyymmdd hh:mm:ss" of the clock), relativedate, daysafter, year, month, day, daynumber (Sunday 1),
/// rgb, first/last (aggregates), long (= integer). `string(today(), format)` formats the moment, so a
/// format with "hh:mm" shows the time of printing.
///
/// "+" joins two texts; a text that is a number takes part in arithmetic, other text there raises
/// RuntimeError. A quote inside a literal is doubled ('it''s') or written ~' (~~ ~n ~t as well).
/// Aggregates skip nulls: sum and count give 0 over no value, avg, max and min give null.
/// string(x) without a format is the plain text of x (a decimal without trailing zeros).
///
/// Conditions give 1 or 0, or null when an operand is null ("and"/"or" use three-valued logic).
/// Every function but if, case, isnull, isnumber and isdate gives null for a null argument. Integer
/// arithmetic goes over to Decimal when it would overflow; "/" is always exact Decimal division.
/// A parsed expression is immutable: copies share it, and several threads may evaluate it at once.
class Expression {
public:
    /// Parses; on failure isValid() is false and error() tells where and why (never throws).
    static Expression parse(const QString& text);

    Expression();
    ~Expression();
    Expression(const Expression&);
    Expression& operator=(const Expression&);
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    bool isValid() const;
    const QString& error() const;
    /// 1-based character position of the parse error; 0 when the expression is valid.
    int errorPosition() const { return m_errorPos; }
    const QString& text() const;
    /// Column names the expression reads (for dependencies and checks), lower case, each once.
    QStringList columns() const;
    /// Whether it holds an aggregate (sum, count, ...), which needs the whole data set.
    bool hasAggregate() const;
    /// Number of `?` markers.
    int boundCount() const;
    /// False (and the first unknown name in `error`) when a column the expression reads is unknown
    /// to the context, or the expression is invalid.
    bool checkColumns(const ExprContext& ctx, QString* error = nullptr) const;

    /// Evaluates for the context's current row. Null in arithmetic gives null. RuntimeError for
    /// division by zero, an unknown column or an invalid expression.
    Value evaluate(const ExprContext& ctx) const;
    /// As evaluate(), for `row` instead of the context's current row (filters and finds over rows).
    Value evaluateAt(const ExprContext& ctx, long row) const;
    /// The number behind a text that the expression writes from a figure: string(x [, format]) of a
    /// number x, also under trim() or a branch of if(), read back as it was written ("12.50" with its
    /// two places); null for the empty text or a null x there. nullopt for any other value (a text
    /// joined from parts, a date, a code), and where evaluate() raises.
    std::optional<Value> figureAt(const ExprContext& ctx, long row) const;
    /// Evaluates as a condition: true only for a non-null true value (a number not 0, the text "true").
    bool test(const ExprContext& ctx) const;
    bool testAt(const ExprContext& ctx, long row) const;
    /// Evaluates for rows first .. lastExclusive - 1 in order, handing each value to `out`; column
    /// names are looked up once (ExprContext::columnId). Stops at the first RuntimeError, which it raises.
    void evaluateRange(const ExprContext& ctx, long first, long lastExclusive,
                       const std::function<void(long row, const Value& value)>& out) const;

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
    QStringList m_columns;
    QString m_text;
    QString m_error;
    int m_errorPos = 0;
};

/// Whether a value counts as true in a condition: a number not 0, or the text "true" (any case).
bool isTrueValue(const Value& v);

/// Formats a value with a display format of the system: "#,##0.00", "0.00", "##0", "yyyy.mm.dd"
/// (on "yyyymmdd" text), "hh:mm", "[general]", "@@@@" masks. Empty format: the plain text.
///
/// Numbers: '0' a digit always shown, '#' a digit shown when needed (at least one before the point),
/// ',' groups thousands, text before and after the digits is kept, '%' multiplies by 100; rounded
/// half away from zero; a negative value gets a leading "-". Dates and times apply to "yyyymmdd",
/// "yyyymm", "hh:mm:ss", "hhmmss" and "yyyymmdd hh:mm:ss" text (yyyy yy mm m dd d hh h mm ss; "mm"
/// next to hours or seconds is minutes); text that is no such date stays as it is. Masks: '@' and
/// '#' (and '0' in a mask that is no number format) take the next character, other characters are
/// written as they are; the mask ends where the text ends. A number given a mask, or a text given a
/// format of '#' only, is masked as its text. Null gives "". [general] and an empty format give the
/// plain text, a decimal without trailing zeros after the point. Of a format with sections
/// ("pos;neg"), only the first is used.
QString formatValue(const Value& v, const QString& format);

}  // namespace pelmo
