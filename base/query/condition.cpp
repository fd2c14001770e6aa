/*
 * Carries a Condition between its three forms: the list of terms, a WHERE fragment with bound
 * values, and the tabbed text the query dialog returns. The table kOps ties each operator to its
 * token and caption and serves both directions. fromText() is the gate for composed text: it
 * accepts only columns of the given view, known tokens and values that pass for the column's type.
 */
#include "base/query/condition.h"

#include "runtime/core/decimal.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/db/transaction.h"

namespace pelmo {

namespace {

struct OpInfo {
    Condition::Op op;
    const char* token;
    const char* caption;
};

// The rows must stay in the order of Condition::Op, because the dialog turns the position of a
// chosen caption back into an Op. The tokens of the six comparisons also serve as SQL operators;
// "like%" and "like" are marks of the text form only.
const OpInfo kOps[] = {
    {Condition::Op::Equal, "=", "等于"},        {Condition::Op::NotEqual, "<>", "不等于"},
    {Condition::Op::Greater, ">", "大于"},      {Condition::Op::GreaterEqual, ">=", "大于等于"},
    {Condition::Op::Less, "<", "小于"},         {Condition::Op::LessEqual, "<=", "小于等于"},
    {Condition::Op::Contains, "like%", "包含"}, {Condition::Op::StartsWith, "like", "开头是"},
};

/// The typed text as a value of the column's type; nullopt when it is none.
std::optional<Value> typed(const QString& text, const ColumnType& type) {
    if (type.kind == ColumnType::Integer || type.kind == ColumnType::Decimal) {
        const auto d = Decimal::parse(text.trimmed());
        if (!d) return std::nullopt;
        return type.kind == ColumnType::Integer ? Value(d->toString().toLongLong()) : Value(*d);
    }
    // Types other than Integer and Decimal keep the text as typed, untrimmed, and are never
    // refused here.
    return Value(text);
}

}  // namespace

bool Condition::mentions(const QString& column) const {
    for (const Term& t : terms)
        if (t.column == column) return true;
    return false;
}

QString Condition::opToken(Op op) {
    for (const OpInfo& i : kOps)
        if (i.op == op) return QLatin1String(i.token);
    return QString();
}

QStringList Condition::operatorCaptions() {
    QStringList out;
    for (const OpInfo& i : kOps) out << QString::fromUtf8(i.caption);
    return out;
}

// Values are appended in the order of their markers, so the caller must bind what precedes this
// fragment first. The outer parentheses keep an "or" inside from reaching conditions joined around
// it. For example, `a` equal to 5 or `b` containing "x" binds 5 and then "%x%".
QString Condition::toSql(Values& binds, const Dialect& dialect, const QString& table) const {
    if (terms.isEmpty()) return QString();
    const QString prefix = table.isEmpty() ? QString() : Transaction::ident(table) + u'.';
    QString sql = QStringLiteral("(");
    for (int i = 0; i < terms.size(); ++i) {
        const Term& t = terms.at(i);
        // The first term's join is ignored, as nothing stands before it.
        if (i > 0) sql += t.orWithPrevious ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
        const QString column = prefix + Transaction::ident(t.column);
        switch (t.op) {
            case Op::Contains:
                sql += dialect.like(column, QStringLiteral("?"));
                binds << Value(u'%' + t.value.toString() + u'%');
                break;
            case Op::StartsWith:
                sql += dialect.like(column, QStringLiteral("?"));
                binds << Value(t.value.toString() + u'%');
                break;
            default:
                sql += column + u' ' + opToken(t.op) + QStringLiteral(" ?");
                binds << t.value;
                break;
        }
    }
    return sql + u')';
}

QString Condition::toText() const {
    QStringList lines;
    for (const Term& t : terms) {
        // Tabs and line breaks cannot come from the dialog's one-line value boxes.
        QString value = t.value.toString();
        // A tab or line break left in the value would add a field or a line, and fromText()
        // expects exactly four fields a line.
        value.replace(u'\t', u' ').replace(u'\n', u' ');
        lines << QStringList{t.orWithPrevious ? QStringLiteral("or") : QStringLiteral("and"), t.column,
                             opToken(t.op), value}
                     .join(u'\t');
    }
    return lines.join(u'\n');
}

std::optional<Condition> Condition::fromText(const QString& text, const ViewDef& view) {
    Condition c;
    // Only the test uses the trimmed copy: trimming the text itself would cut the last tab of a
    // term with an empty value, leaving three fields instead of four.
    if (text.trimmed().isEmpty()) return c;
    for (const QString& line : text.split(u'\n')) {
        const QStringList f = line.split(u'\t');
        if (f.size() != 4) return std::nullopt;
        const ViewColumn* column = view.column(f.at(1));
        if (!column || (f.at(0) != u"and" && f.at(0) != u"or")) return std::nullopt;
        Term t;
        t.orWithPrevious = f.at(0) == u"or";
        t.column = column->name;
        bool known = false;
        for (const OpInfo& i : kOps) {
            if (f.at(2) == QLatin1String(i.token)) {
                t.op = i.op;
                known = true;
            }
        }
        if (!known) return std::nullopt;
        // A pattern is matched against text columns only; a comparison takes the column's type.
        const bool pattern = t.op == Op::Contains || t.op == Op::StartsWith;
        const bool textColumn =
            column->type.kind == ColumnType::Varchar || column->type.kind == ColumnType::Text;
        if (pattern && !textColumn) return std::nullopt;
        // A pattern keeps its text as it is; the "%" signs are added in toSql().
        const auto v = pattern ? std::optional<Value>(Value(f.at(3))) : typed(f.at(3), column->type);
        if (!v) return std::nullopt;
        t.value = *v;
        c.terms << t;
    }
    return c;
}

}  // namespace pelmo
