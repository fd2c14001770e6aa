/*
 * Sets up the shared code-list window for the positions of one venue, giving new rows their
 * starting state and looking up the unsettled bills that hold a position.
 */
#include "base/codes/w_cy_bfmc.h"

#include "runtime/ui/dataview.h"

namespace pelmo {

w_cy_bfmc::w_cy_bfmc(Session& session, QWidget* parent)
    : CodeListWindow(session,
                     {QStringLiteral("卡位设施"), QStringLiteral("d_cy_bfmc_edit"), QStringLiteral("th"),
                      QStringLiteral("编号"), 2, Chooser::Venue, QStringLiteral("ctbm"), QStringLiteral("mc"),
                      QStringLiteral("名称")},
                     parent) {}

void w_cy_bfmc::fillNewRow(long row) {
    // A new position is free and owes nothing.
    dw_1->setItem(row, QStringLiteral("zt00"), QStringLiteral("VC"));
    dw_1->setItem(row, QStringLiteral("dqxf"), Value(0));
    dw_1->setItem(row, QStringLiteral("ysje"), Value(0));
}

// Only bills whose jzbz is '0' or '6' hold a position; one named only by bills in other states
// yields no uses here.
QStringList w_cy_bfmc::usesOf(const QString& code) {
    return usingRows(
        QStringLiteral("未结消费单"),
        QStringLiteral("SELECT cydh, rq FROM cy_ctxf WHERE ctbm = ? AND th = ? AND jzbz IN ('0', '6') "
                       "ORDER BY cydh"),
        {is_key, code});
}

}  // namespace pelmo
