/*
 * Builds the report's SQL text with its bound values, and splits a cashier item into code and
 * name. The same SELECT is written for the current and the "o_" tables and joined by UNION; values
 * are appended in the order of their placeholders, half by half. Nothing is executed here.
 */
#include "frontdesk/stats/consumption_detail.h"

#include "runtime/core/gbk.h"
#include "runtime/db/dialect.h"

#include <QStringList>

namespace pelmo::stats {

ConsumptionQuery consumptionDetailQuery(const Dialect& dialect, const ConsumptionFilter& f) {
    // The report's columns in order: the line's, but `fwyh` carries the bill's `tdh`, `gsmc` is the
    // bill's and `bz`, shown under 会员卡, carries the bill's card.
    static const QString columns = QStringLiteral(
        "l.cydh, l.cpbm, l.dwbh, l.lbbm, l.ctbm, l.bmbh, l.xh, l.zwmc, l.xssl, l.chsl, l.cbdj, l.xsdj, "
        "l.xsje, "
        "l.zkl, l.zkje, l.fwf, l.fwje, l.xfe, l.xfje, l.rq, l.sj, h.tdh AS fwyh, l.fwyxm, l.th, l.zzbz, "
        "l.dybz, "
        "l.chrq, l.chsj, l.chr, l.jsbh, l.jsxm, l.hsbm, l.hsmc, h.gsmc, l.ysdh, h.hyh AS bz");

    ConsumptionQuery q;
    QStringList halves;
    // Date and time are joined into one text so that the bounds compare as strings across
    // midnight.
    const QString settled = dialect.concat({QStringLiteral("h.jzrq"), QStringLiteral("h.jzsj")});
    for (const char* prefix : {"", "o_"}) {
        QString half =
            QStringLiteral(
                "SELECT %1 FROM %2cy_cpxf l JOIN %2cy_ctxf h ON h.cydh = l.cydh WHERE %3 >= ? AND %3 < ? "
                "AND h.jzbz IN ('7', '8')")
                .arg(columns, QLatin1String(prefix), settled);
        q.args << f.from << f.to;
        const std::pair<const char*, const QString*> optional[] = {
            {"h.hyh", &f.card}, {"l.lbbm", &f.category}, {"h.ctbm", &f.venue}, {"h.skyh", &f.cashier}};
        for (const auto& [column, value] : optional) {
            // An empty filter adds neither condition nor value, which keeps placeholders and
            // values in step.
            if (value->isEmpty()) continue;
            half += QStringLiteral(" AND %1 = ?").arg(QLatin1String(column));
            q.args << *value;
        }
        halves << half;
    }
    // UNION drops a row only when all columns agree; copies that differ in one are both listed.
    q.sql = halves.join(QStringLiteral(" UNION "));
    return q;
}

CashierChoice parseCashier(const QString& text) {
    const QString t = text.trimmed();
    CashierChoice c;
    const int p = t.indexOf(u']');
    // Also catches a missing "]", where `p` is -1.
    if (p < 2) return c;
    c.code = t.mid(1, p - 1).trimmed();
    // A space after "]" uses up one of the 20 bytes, as trimming follows the cut.
    c.name = gbk::left(t.mid(p + 1), 20).trimmed();
    return c;
}

}  // namespace pelmo::stats
