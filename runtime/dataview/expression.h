#pragma once

#include "runtime/core/value.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace pelmo {

/// What an expression reads while it is evaluated: the columns of a row of a data store, its rows
/// (for getrow(), aggregates over a range), the page of a report, and `?` values bound by the caller.
class ExprContext {
public:
    virtual ~ExprContext() = default;
    /// Value of a column or computed field of `row` (1-based); RuntimeError when the name is unknown.
    virtual Value column(const QString& name, long row) const = 0;
    /// Whether the name is a column or computed field.
    virtual bool hasColumn(const QString& name) const = 0;
    /// The row being evaluated (1-based); getrow() returns it.
    virtual long currentRow() const = 0;
    /// Rows that an aggregate without "for" runs over (report: the rows of the current group or page;
    /// otherwise every row). Half-open: last is exclusive.
    virtual void aggregateRange(const QString& scope, long& first, long& lastExclusive) const;
    virtual long rowCount() const = 0;
    /// Page number and page count of a report; 1 elsewhere.
    virtual long page() const { return 1; }
    virtual long pageCount() const { return 1; }
    /// The i-th (0-based) bound value of the expression's `?` markers.
    virtual Value bound(int index) const;
};

/// A parsed expression of a data view definition (computed fields, display conditions, filters, sorts,
/// group values). The small, safe language: literals ('text', "text", 12, 1.5), column names, `?`
/// markers bound by the caller, operators + - * / ^ = <> < > <= >= and or not, parentheses, and the
/// functions if, mid, left, right, len, trim, lefttrim, righttrim, upper, lower, string (with format),
/// number, integer, dec, round, truncate, ceiling, abs, isnull, isnumber, today, now, getrow, rowcount,
/// page, pagecount, sum, count, avg, max, min (each with an optional "for all|group N|page"), case.
/// Text compares as the system does: trailing blanks are ignored.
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
    const QString& text() const;
    /// Column names the expression reads (for dependencies and checks).
    QStringList columns() const;
    /// Whether it holds an aggregate (sum, count, ...), which needs the whole data set.
    bool hasAggregate() const;

    /// Evaluates for the context's current row. Null in arithmetic gives null. RuntimeError for
    /// division by zero, an unknown column or an invalid expression.
    Value evaluate(const ExprContext& ctx) const;
    /// Evaluates as a condition: true only for a non-null true value (a number not 0, the text "true").
    bool test(const ExprContext& ctx) const;

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
    QString m_text;
    QString m_error;
};

/// Formats a value with a display format of the system: "#,##0.00", "0.00", "##0", "yyyy.mm.dd"
/// (on "yyyymmdd" text), "hh:mm", "[general]", "@@@@" masks. Empty format: the plain text.
QString formatValue(const Value& v, const QString& format);

}  // namespace pelmo
