/*
 * Edits a venue's category tree as a flat list in which the code itself carries the level. The row
 * check keeps codes well formed and attached to a parent, the completion step derives the full
 * number from venue and code, and the use check looks for both subcategories and items.
 */
#include "base/codes/w_cy_cplb.h"

#include "runtime/ui/dataview.h"

#include <QRegularExpression>

namespace pelmo {

w_cy_cplb::w_cy_cplb(Session& session, QWidget* parent)
    : CodeListWindow(session,
                     {QStringLiteral("项目类别"), QStringLiteral("d_cy_cplb_edit"), QStringLiteral("lbbm"),
                      QStringLiteral("类别编码"), 2, Chooser::Venue, QStringLiteral("ctbm"),
                      QStringLiteral("lbmc"), QStringLiteral("类别名称")},
                     parent) {}

QString w_cy_cplb::checkRow(long row) {
    static const QRegularExpression shape(QStringLiteral("^(\\d\\d){1,3}$"));
    const QString code = dw_1->getItemString(row, QStringLiteral("lbbm")).trimmed();
    if (!shape.match(code).hasMatch())
        return wrongField(QStringLiteral("lbbm"), QStringLiteral("类别编码应为2、4或6位数字!!!"));
    // The catalogue's tree hangs a category under the category whose code begins its own.
    if (code.size() > 2) {
        // Dropping the last two digits gives the parent: "010203" needs "0102", which in turn
        // needs "01". The search runs over the grid's rows, so a parent row that is in the grid
        // satisfies it.
        const QString parent = code.left(code.size() - 2);
        const long found = dw_1->find(
            [&](const RowRef& r) { return r.str(QStringLiteral("lbbm")).trimmed() == parent; }, 1, 0);
        if (found <= 0)
            return wrongField(QStringLiteral("lbbm"),
                              QStringLiteral("上级类别 %1 不存在，请先增加上级类别!!!").arg(parent));
    }
    return QString();
}

void w_cy_cplb::completeRows() {
    // Items keep the category number: the venue code followed by the category code.
    for (long r = 1; r <= dw_1->rowCount(); ++r) {
        const QString number = dw_1->getItemString(r, QStringLiteral("ctbm")).trimmed() +
                               dw_1->getItemString(r, QStringLiteral("lbbm")).trimmed();
        // The number is written only where it differs, so this step leaves correct rows untouched.
        if (dw_1->getItemString(r, QStringLiteral("lbbh")) != number)
            dw_1->setItem(r, QStringLiteral("lbbh"), number);
    }
}

QStringList w_cy_cplb::usesOf(const QString& code) {
    // The prefix match reaches every deeper level: "01" finds "0102" and "010203", while the last
    // condition leaves out "01" itself.
    QStringList out = usingRows(
        QStringLiteral("下级类别"),
        QStringLiteral(
            "SELECT lbbm, lbmc FROM cy_cplb WHERE ctbm = ? AND lbbm LIKE ? AND lbbm <> ? ORDER BY lbbm"),
        {is_key, code + u'%', code});
    // Items store the full number in lbbm, not the bare code, so venue "01" with category "0203"
    // is searched as "010203".
    out << usingRows(
        QStringLiteral("项目"),
        QStringLiteral("SELECT cpbh, zwmc FROM cy_cpzl WHERE ctbm = ? AND lbbm = ? ORDER BY cpbh"),
        {is_key, is_key + code});
    return out;
}

}  // namespace pelmo
