#include "base/codes/w_cy_yhbz.h"

#include "runtime/ui/dataview.h"

namespace pelmo {

w_cy_yhbz::w_cy_yhbz(Session& session, QWidget* parent)
    : CodeListWindow(session,
                     {QStringLiteral("优惠时段"), QStringLiteral("d_cy_yhbz_edit"), QStringLiteral("qssj"),
                      QStringLiteral("开始时间"), 0, Chooser::Venue, QStringLiteral("ctbm"),
                      QStringLiteral("yhmc"), QStringLiteral("优惠类别")},
                     parent) {}

QString w_cy_yhbz::checkRow(long row) {
    const QString from = dw_1->getItemString(row, QStringLiteral("qssj"));
    const QString to = dw_1->getItemString(row, QStringLiteral("zzsj"));
    if (!isTime(from)) return QStringLiteral("开始时间输入无效，应为00:00到23:59!!!");
    if (!isTime(to)) return QStringLiteral("终止时间输入无效，应为00:00到23:59!!!");
    // The pricing finds the slot by start < time <= end, compared as text.
    if (to <= from) return QStringLiteral("终止时间必须晚于开始时间!!!");
    const Value rate = dw_1->getItem(row, QStringLiteral("yhl"));
    if (rate.isNull() || rate.toDecimal() < Decimal(0) || rate.toDecimal() > Decimal(1))
        return QStringLiteral("优惠率输入无效，应为0到1!!!");
    const Value charge = dw_1->getItem(row, QStringLiteral("fwf"));
    if (!charge.isNull() && charge.toDecimal() < Decimal(0)) return QStringLiteral("服务费率不能小于0!!!");
    return QString();
}

}  // namespace pelmo
