/*
 * Supplies expressions with a context held in memory, whose rows, pages, bound values and ranges a
 * test sets directly. A column is read by name, or by the id that columnId hands out when giveIds
 * is set; counters on the id path let a test see which way was taken. Row numbers start at 1,
 * while the list behind them starts at 0.
 */
#pragma once

#include "runtime/core/errors.h"
#include "runtime/dataview/expression.h"

#include <QHash>
#include <QStringList>
#include <utility>

namespace pelmo::test {

/// A table of rows for expressions: named columns, a current row, bound values, report pages and
/// aggregate ranges per scope (unset scopes run over every row).
class TableContext : public ExprContext {
public:
    TableContext(QStringList columns, QList<Values> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

    // The name is checked before the row, so an unknown column is the error reported when both are
    // wrong. A row with fewer cells than there are columns yields a default Value, as QList::value
    // does not fail.
    Value column(const QString& name, long row) const override {
        const int c = indexOf(name);
        if (c < 0) throw RuntimeError(QStringLiteral("未知的列 %1").arg(name));
        if (row < 1 || row > rowCount()) throw RuntimeError(QStringLiteral("没有第 %1 行").arg(row));
        return m_rows[row - 1].value(c);
    }
    bool hasColumn(const QString& name) const override { return indexOf(name) >= 0; }
    // The result -1 means no id, either because giveIds is off or because the name is unknown; the
    // call is counted in both cases.
    int columnId(const QString& name) const override {
        ++idLookups;
        return giveIds ? indexOf(name) : -1;
    }
    // Unlike column, this throws for a bad row only: an id outside the row yields a default Value.
    Value columnAt(int id, long row) const override {
        ++idReads;
        if (row < 1 || row > rowCount()) throw RuntimeError(QStringLiteral("没有第 %1 行").arg(row));
        return m_rows[row - 1].value(id);
    }
    long currentRow() const override { return current; }
    long rowCount() const override { return long(m_rows.size()); }
    // Ranges are half-open: an entry of {2, 5} covers rows 2, 3 and 4.
    void aggregateRange(const QString& scope, long& first, long& lastExclusive) const override {
        auto it = ranges.constFind(scope);
        if (it == ranges.constEnd()) return ExprContext::aggregateRange(scope, first, lastExclusive);
        first = it->first;
        lastExclusive = it->second;
    }
    long page() const override { return pageNo; }
    long pageCount() const override { return pages; }
    Value bound(int index) const override {
        if (index < binds.size()) return binds[index];
        return ExprContext::bound(index);
    }

    long current = 1;
    long pageNo = 1, pages = 1;
    Values binds;
    QHash<QString, std::pair<long, long>> ranges;
    bool giveIds = false;
    // Mutable because the const overrides above count their own calls.
    mutable int idLookups = 0, idReads = 0;

private:
    // Case is ignored, and the first of two equal names wins.
    int indexOf(const QString& name) const {
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }

    QStringList m_columns;
    QList<Values> m_rows;
};

}  // namespace pelmo::test
