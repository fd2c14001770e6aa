// Weak stand-ins so the library links until the expression evaluator's own definitions are in; removed
// then. Every expression is reported invalid meanwhile.
#include "runtime/core/errors.h"
#include "runtime/dataview/expression.h"

namespace pelmo {

// A weak definition yields to an ordinary one of the same name at link time with no
// duplicate-symbol error, so each function here can be replaced on its own.
#define PELMO_WEAK __attribute__((weak))

// Spans all rows, 1-based with an exclusive end: 5 rows give 1 and 6, and no rows give 1 and 1, an
// empty range.
PELMO_WEAK void ExprContext::aggregateRange(const QString&, long& first, long& lastExclusive) const {
    first = 1;
    lastExclusive = rowCount() + 1;
}
PELMO_WEAK Value ExprContext::bound(int) const { throw RuntimeError(QStringLiteral("no bound value")); }

PELMO_WEAK Expression Expression::parse(const QString& text) {
    // Parsing doesn't throw. The text is kept for text() and the reason for error(), so a caller
    // that tests isValid() learns of the failure before evaluate() throws.
    Expression e;
    e.m_text = text;
    e.m_error = QStringLiteral("expressions are not available");
    return e;
}
PELMO_WEAK Expression::Expression() = default;
PELMO_WEAK Expression::~Expression() = default;
PELMO_WEAK Expression::Expression(const Expression&) = default;
PELMO_WEAK Expression& Expression::operator=(const Expression&) = default;
PELMO_WEAK Expression::Expression(Expression&&) noexcept = default;
PELMO_WEAK Expression& Expression::operator=(Expression&&) noexcept = default;
PELMO_WEAK bool Expression::isValid() const { return false; }
PELMO_WEAK const QString& Expression::error() const { return m_error; }
PELMO_WEAK const QString& Expression::text() const { return m_text; }
PELMO_WEAK QStringList Expression::columns() const { return {}; }
PELMO_WEAK bool Expression::hasAggregate() const { return false; }
PELMO_WEAK Value Expression::evaluate(const ExprContext&) const {
    throw RuntimeError(QStringLiteral("expressions are not available"));
}
// Unlike evaluate() this doesn't throw: a condition simply holds for no row.
PELMO_WEAK bool Expression::test(const ExprContext&) const { return false; }
PELMO_WEAK QString formatValue(const Value& v, const QString&) { return v.toString(); }

}  // namespace pelmo
