#include "base/codes/w_xt_fkfs.h"

#include "runtime/ui/dataview.h"

namespace pelmo {

w_xt_fkfs::w_xt_fkfs(Session& session, QWidget* parent)
    : CodeListWindow(session,
                     {QStringLiteral("付款方式"), QStringLiteral("d_xt_fkfs_edit"), QStringLiteral("fsbh"),
                      QStringLiteral("编号"), 2, Chooser::None, QString(), QStringLiteral("fsmc"),
                      QStringLiteral("名称")},
                     parent) {}

namespace {
// The settings that name a payment method (the settings window's payment pages).
const char* const kPaymentSettings[] = {"XT_FKFS", "XT_FKGB", "XT_FKPB", "XT_HYFK", "XT_KAFK",
                                        "XT_LQFK", "XT_QDFK", "XT_QQFK", "XT_WBFK", "XT_HYCZ"};
}  // namespace

QStringList w_xt_fkfs::usesOf(const QString& code) {
    QStringList keys;
    for (const char* k : kPaymentSettings) keys << QString::fromLatin1(k);
    QStringList out;
    Values args{code};
    QStringList marks;
    for (const QString& k : keys) {
        args << k;
        marks << QStringLiteral("?");
    }
    out << usingRows(
        QStringLiteral("系统参数"),
        QStringLiteral("SELECT dmbh, dmmc FROM xt_jbcs WHERE dmlb = '系统' AND dmz = ? AND dmbh IN (%1) "
                       "ORDER BY dmbh")
            .arg(marks.join(QStringLiteral(", "))),
        args);
    const long row = dw_1->find([&](const RowRef& r) { return r.str(QStringLiteral("fsbh")) == code; }, 1, 0);
    const QString name = row > 0 ? dw_1->getItemString(row, QStringLiteral("fsmc")).trimmed() : QString();
    // A bill uses the method it names and the method its payment row is booked under (a bill settled
    // before its name followed the method carries only the code).
    if (name.isEmpty())
        out << usingRows(QStringLiteral("消费单"),
                         QStringLiteral("SELECT cydh, rq FROM cy_ctxf WHERE cydh IN "
                                        "(SELECT cydh FROM cy_symx WHERE fsbh = ?) ORDER BY cydh"),
                         {code});
    else
        out << usingRows(QStringLiteral("消费单"),
                         QStringLiteral("SELECT cydh, rq FROM cy_ctxf WHERE jsfs = ? OR cydh IN "
                                        "(SELECT cydh FROM cy_symx WHERE fsbh = ?) ORDER BY cydh"),
                         {name, code});
    return out;
}

}  // namespace pelmo
