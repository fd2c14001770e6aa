/*
 * Sets up the shared code-list window for the shifts of one venue, with codes padded to two
 * digits, and adds a check of both times and a search for bills taken in a shift.
 */
#include "base/codes/w_cy_bcsj.h"

#include "runtime/ui/dataview.h"

namespace pelmo {

w_cy_bcsj::w_cy_bcsj(Session& session, QWidget* parent)
    : CodeListWindow(session,
                     {QStringLiteral("班次时间"), QStringLiteral("d_cy_bcsj_edit"), QStringLiteral("bcbh"),
                      QStringLiteral("班次编号"), 2, Chooser::Venue, QStringLiteral("ctbm"),
                      QStringLiteral("bcmc"), QStringLiteral("班次名称")},
                     parent) {}

QString w_cy_bcsj::checkRow(long row) {
    // The start is checked first and the first wrong field ends the check. The two times are not
    // compared, so 2200 to 0600 passes.
    for (const auto& [column, heading] : {std::pair{"qssj", "开始时间"}, {"jssj", "结束时间"}})
        if (!isTime(dw_1->getItemString(row, QString::fromLatin1(column))))
            return wrongField(QString::fromLatin1(column),
                              QString::fromUtf8(heading) + QStringLiteral("输入无效，应为00:00到23:59!!!"));
    return QString();
}

QStringList w_cy_bcsj::usesOf(const QString& code) {
    return usingRows(QStringLiteral("消费单"),
                     QStringLiteral("SELECT cydh, rq FROM cy_ctxf WHERE ctbm = ? AND bcbh = ? ORDER BY cydh"),
                     {is_key, code});
}

}  // namespace pelmo
