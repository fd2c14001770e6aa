#include "base/codes/w_cy_yhbz.h"

#include "runtime/ui/dataview.h"

namespace pelmo {

w_cy_yhbz::w_cy_yhbz(Session& session, QWidget* parent)
    : CodeListWindow(session,
                     {QStringLiteral("优惠时段"), QStringLiteral("d_cy_yhbz_edit"), QStringLiteral("qssj"),
                      QStringLiteral("开始时间"), 0, Chooser::Venue, QStringLiteral("ctbm")},
                     parent) {}

QString w_cy_yhbz::checkRow(long row) {
    const QString from = dw_1->getItemString(row, QStringLiteral("qssj"));
    const QString to = dw_1->getItemString(row, QStringLiteral("zzsj"));
    if (!isTime(from))
        return wrongField(QStringLiteral("qssj"), QStringLiteral("开始时间输入无效，应为00:00到23:59!!!"));
    if (!isTime(to))
        return wrongField(QStringLiteral("zzsj"), QStringLiteral("终止时间输入无效，应为00:00到23:59!!!"));
    // The pricing finds the slot by start < time <= end, compared as text.
    if (to <= from) return wrongField(QStringLiteral("zzsj"), QStringLiteral("终止时间必须晚于开始时间!!!"));
    // Both rates are used only between 0 and 1: a rate outside would be kept and charge nothing.
    const auto outside = [](const Value& v) {
        return v.toDecimal() < Decimal(0) || v.toDecimal() > Decimal(1);
    };
    // A slot prices at its level (优惠类别), by its rate, or both; one with neither takes its service
    // charge alone.
    const Value rate = dw_1->getItem(row, QStringLiteral("yhl"));
    if (!rate.isNull() && outside(rate))
        return wrongField(QStringLiteral("yhl"), QStringLiteral("优惠率输入无效，应为0到1!!!"));
    const Value charge = dw_1->getItem(row, QStringLiteral("fwf"));
    if (!charge.isNull() && outside(charge))
        return wrongField(QStringLiteral("fwf"), QStringLiteral("服务费率输入无效，应为0到1!!!"));
    return QString();
}

}  // namespace pelmo
