/*
 * Sets up the shared code-list window for the venues themselves, a single list with no chooser,
 * and gathers the rows in other tables that still name a venue.
 */
#include "base/codes/w_cy_ctmc.h"

namespace pelmo {

w_cy_ctmc::w_cy_ctmc(Session& session, QWidget* parent)
    : CodeListWindow(session,
                     {QStringLiteral("企业名称"), QStringLiteral("d_cy_ctmc_edit"), QStringLiteral("ctbm"),
                      QStringLiteral("编码"), 2, Chooser::None, QString(), QStringLiteral("ctmc"),
                      QStringLiteral("名称")},
                     parent) {}

QStringList w_cy_ctmc::usesOf(const QString& code) {
    // Each statement must read its display columns and hold exactly one marker, for the venue
    // code. A further table that refers to venues needs its own entry here, or its rows will not
    // keep a venue from being deleted or recoded.
    const struct {
        const char* what;
        const char* sql;
    } users[] = {
        {"项目", "SELECT cpbh, zwmc FROM cy_cpzl WHERE ctbm = ? ORDER BY cpbh"},
        {"员工", "SELECT fwyh, fwyxm FROM cy_fwyk WHERE ctbm = ? ORDER BY fwyh"},
        {"卡位", "SELECT th, mc FROM cy_bfmc WHERE ctbm = ? ORDER BY th"},
        {"项目类别", "SELECT lbbm, lbmc FROM cy_cplb WHERE ctbm = ? ORDER BY lbbm"},
        {"班次", "SELECT bcbh, bcmc FROM cy_bcsj WHERE ctbm = ? ORDER BY bcbh"},
        {"优惠时段", "SELECT qssj, zzsj FROM cy_yhbz WHERE ctbm = ? ORDER BY qssj"},
        {"消费单", "SELECT cydh FROM cy_ctxf WHERE ctbm = ? ORDER BY cydh"},
        {"用户", "SELECT yhbh, yhxm FROM xt_yhzl WHERE bmbh = ? ORDER BY yhbh"},
    };
    QStringList out;
    // The loop does not stop at the first table with a hit, so the message can name several kinds
    // of use.
    for (const auto& u : users)
        out << usingRows(QString::fromUtf8(u.what), QString::fromLatin1(u.sql), {code});
    return out;
}

}  // namespace pelmo
