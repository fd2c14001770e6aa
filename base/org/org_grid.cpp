/*
 * Moves the cursor through a unit grid on Enter and writes item check results back into it.
 * enterChain() supplies the column order, and enterInUnitGrid() finds its place in it from the
 * grid's current column and row, so no state is kept between calls.
 */
#include "base/org/org_grid.h"

#include "runtime/core/clock.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/keys.h"

namespace pelmo::org {

EnterChain enterChain(int gridLevel, const QString& testColumn) {
    EnterChain c;
    const QString own = codeColumn(gridLevel);
    switch (gridLevel) {
        case Department:
            c.columns = {QStringLiteral("bmbh"), QStringLiteral("bmmc"), QStringLiteral("lxdh"),
                         QStringLiteral("lxr"), QStringLiteral("gsbh")};
            break;
        case Section:
            c.columns = {QStringLiteral("ksbh"), QStringLiteral("ksmc"), QStringLiteral("lxdh"),
                         QStringLiteral("lxr"),  QStringLiteral("bmbh"), QStringLiteral("gsbh"),
                         QStringLiteral("bz")};
            break;
        case Team:
            c.columns = {QStringLiteral("bzbh"), QStringLiteral("bzmc"), QStringLiteral("lxdh"),
                         QStringLiteral("lxr"),  QStringLiteral("ksbh"), QStringLiteral("bmbh"),
                         QStringLiteral("gsbh"), QStringLiteral("bz")};
            break;
        // Other levels leave the chain empty; no column is then found in it, and Enter passes on
        // to the grid.
        default:
            break;
    }
    c.testColumn = testColumn.isEmpty() ? own : testColumn;
    c.newRowColumn = own;
    return c;
}

long enterInUnitGrid(DataView& dw, const EnterChain& chain, int vk,
                     const std::function<void(long row)>& fillNewRow) {
    if (vk != vk::Enter) return 0;
    const int at = chain.columns.indexOf(dw.getColumnName());
    if (at < 0) return 0;  // outside the chain: on as Tab
    // A refused edit still answers 1, which keeps the cursor on the column with the rejected text.
    if (dw.acceptText() != 1) return 1;
    if (at < chain.columns.size() - 1) {
        if (dw.rowCount() >= 1) {
            dw.setColumn(chain.columns.at(at + 1));
            dw.setFocus();
        }
        return 1;
    }
    const long row = dw.getRow();
    // Enter in the last column of row 2 of 5 stops here; only row 5 can append, and only once its
    // test column holds a value.
    if (row < 1 || row != dw.rowCount() || dw.getItem(row, chain.testColumn).isNull()) return 1;
    const long n = dw.insertRow(0);
    if (n < 1) return 1;
    dw.scrollToRow(n);
    // The caller's values are written before the highlight and the column change, so the new row
    // is complete when the user reaches it.
    if (fillNewRow) fillNewRow(n);
    dw.highlightRow(n);
    dw.setColumn(chain.newRowColumn);
    dw.setFocus();
    return 1;
}

void stampNewRow(DataView& dw, long row, const QString& operatorName) {
    dw.setItem(row, QStringLiteral("czrq"), datetext::today());
    dw.setItem(row, QStringLiteral("czsj"), datetext::nowTime());
    dw.setItem(row, QStringLiteral("czy"), operatorName);
}

long applyItemCheck(DataView& dw, long row, const ItemCheck& check) {
    // Answering 0 leaves the typed text to the grid's normal handling.
    if (!check.handled || row < 1) return 0;
    for (const auto& [column, value] : check.writes) dw.setItem(row, column, value);
    dw.setColumn(check.column);
    dw.setFocus();
    return 2;
}

}  // namespace pelmo::org
