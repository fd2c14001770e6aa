#pragma once

#include "runtime/core/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmo {

class Dialect;
struct ViewDef;

/// A condition an operator composed in the query dialog `w_query`: terms over columns of one data view,
/// joined by "and" or "or". It is never SQL text typed by anyone: toSql() writes the checked column
/// names with `?` markers and hands the values to bind beside it.
class Condition {
public:
    enum class Op { Equal, NotEqual, Greater, GreaterEqual, Less, LessEqual, Contains, StartsWith };
    struct Term {
        bool orWithPrevious = false;  // joins the term to those before it with "or" (else "and")
        QString column;
        Op op = Op::Equal;
        Value value;  // converted to the column's type
    };

    QList<Term> terms;

    bool isEmpty() const { return terms.isEmpty(); }
    /// Whether a term is on the column (a window drops a default filter the operator has overridden).
    bool mentions(const QString& column) const;

    /// "(a = ? AND b LIKE ?)" with the values appended to `binds`; "" for an empty condition. Each
    /// column is a checked identifier, prefixed with `table` + "." when one is given (a checked name).
    /// "and" binds closer than "or", as in SQL. "Contains" and "starts with" are the dialect's search:
    /// Latin letters without regard to case, a backslash as itself, on every backend alike.
    QString toSql(Values& binds, const Dialect& dialect, const QString& table = QString()) const;

    /// The text the dialog closes with (one term a line, fields separated by tabs); fromText() reads
    /// it back against the view's columns: a term on a column the view does not have, an unknown
    /// operator or a value that does not fit the column's type makes the whole text invalid (nullopt).
    /// An empty text is the empty condition.
    QString toText() const;
    static std::optional<Condition> fromText(const QString& text, const ViewDef& view);

    /// The operators as the dialog offers them, in the order of Op.
    static QStringList operatorCaptions();
    static QString opToken(Op op);
};

}  // namespace pelmo
