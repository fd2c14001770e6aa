#include "base/codes/w_xt_fkfs.h"

#include "base/bills/bill_settlement.h"
#include "base/settings/payment_settings.h"
#include "runtime/ui/dataview.h"

namespace pelmo {

w_xt_fkfs::w_xt_fkfs(Session& session, QWidget* parent)
    : CodeListWindow(session,
                     {QStringLiteral("付款方式"), QStringLiteral("d_xt_fkfs_edit"), QStringLiteral("fsbh"),
                      QStringLiteral("编号"), 2, Chooser::None, QString(), QStringLiteral("fsmc"),
                      QStringLiteral("名称")},
                     parent) {}

QStringList w_xt_fkfs::usesOf(const QString& code) {
    Values args{code};
    QStringList marks;
    for (const PaymentSetting& p : paymentSettings()) {
        args << QString::fromLatin1(p.key);
        marks << QStringLiteral("?");
    }
    QStringList out;
    // A setting is named as the settings window shows it, by its page and label.
    out << usingRows(
        QStringLiteral("系统参数"),
        QStringLiteral("SELECT dmbh FROM xt_jbcs WHERE dmlb = '系统' AND dmz = ? AND dmbh IN (%1) "
                       "ORDER BY dmbh")
            .arg(marks.join(QStringLiteral(", "))),
        args,
        [](const Values& r) { return QStringList{paymentSettingPlace(r.value(0).toString().trimmed())}; });
    const long row = dw_1->find([&](const RowRef& r) { return r.str(QStringLiteral("fsbh")) == code; }, 1, 0);
    const QString name = row > 0 ? dw_1->getItemString(row, QStringLiteral("fsmc")).trimmed() : QString();
    // A bill is named by the number its screens and receipts show, with the day it was opened (that number
    // repeats from month to month).
    auto bill = [](const Values& r) {
        const QString day = r.value(1).toString().trimmed();
        QStringList cells{settlement::shownNumber(r.value(0).toString())};
        if (day.size() == 8) cells << day.left(4) + u'.' + day.mid(4, 2) + u'.' + day.mid(6, 2);
        return cells;
    };
    // A bill uses the method it names and the method its payment row is booked under (a bill settled
    // before its name followed the method carries only the code).
    if (name.isEmpty())
        out << usingRows(QStringLiteral("消费单"),
                         QStringLiteral("SELECT cydh, rq FROM cy_ctxf WHERE cydh IN "
                                        "(SELECT cydh FROM cy_symx WHERE fsbh = ?) ORDER BY cydh"),
                         {code}, bill);
    else
        out << usingRows(QStringLiteral("消费单"),
                         QStringLiteral("SELECT cydh, rq FROM cy_ctxf WHERE jsfs = ? OR cydh IN "
                                        "(SELECT cydh FROM cy_symx WHERE fsbh = ?) ORDER BY cydh"),
                         {name, code}, bill);
    return out;
}

}  // namespace pelmo
