/*
 * Sets up the shared code-list window for units of measure, one list for all venues, so the use
 * check searches items without a venue condition; items hold the unit's code in dwbh.
 */
#include "base/codes/w_cy_jldw.h"

namespace pelmo {

w_cy_jldw::w_cy_jldw(Session& session, QWidget* parent)
    : CodeListWindow(session,
                     {QStringLiteral("计量单位"), QStringLiteral("d_cy_jldw_edit"), QStringLiteral("dwbm"),
                      QStringLiteral("编码"), 2, Chooser::None, QString(), QStringLiteral("dwmc"),
                      QStringLiteral("单位名称")},
                     parent) {}

QStringList w_cy_jldw::usesOf(const QString& code) {
    return usingRows(QStringLiteral("项目"),
                     QStringLiteral("SELECT cpbm, zwmc FROM cy_cpzl WHERE dwbh = ? ORDER BY cpbm"), {code});
}

}  // namespace pelmo
