#include "attendance/punch/w_kq_kqj.h"

#include "attendance/punch/time_clock.h"
#include "base/settings/secret_settings.h"
#include "runtime/app/session.h"
#include "runtime/dataview/save.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/messagebox.h"

namespace pelmo {

namespace {
const QString kCode = QStringLiteral("sbbh");
const QString kPassword = QStringLiteral("txmm");
}  // namespace

w_kq_kqj::w_kq_kqj(Session& session, QWidget* parent)
    : KqCodeListWindow(session,
                       {.title = QStringLiteral("考勤设备"),
                        .view = QStringLiteral("d_kq_kqj"),
                        .code = kCode,
                        .codeName = QStringLiteral("编号")},
                       QStringLiteral("&P 测试"), parent) {
    for (const char* shown : {"ztbz", "txrq", "txsj"}) dw_1->setProtected(QString::fromLatin1(shown), true);
}

QString w_kq_kqj::secretKey(const QString& sbbh) { return QStringLiteral("KQJ_TXMM_") + sbbh.trimmed(); }

bool w_kq_kqj::save() {
    DataStore* ds = dw_1->dataStore();
    Transaction& tr = session().sqlca;
    const QString who = session().gs_pname;
    return saveStep(tr, {ds},
                    [&] {
                        for (long r = 1; r <= ds->deletedCount(); ++r)
                            if (!secrets::remove(
                                    tr, secretKey(ds->getItem(r, kCode, Buffer::Delete, true).toString())))
                                return false;
                        for (long r = 1; r <= ds->rowCount(); ++r) {
                            const QString code = ds->getItemString(r, kCode);
                            const ItemStatus st = ds->getItemStatus(r, QString());
                            if (st != ItemStatus::New && st != ItemStatus::NewModified &&
                                !secrets::rename(
                                    tr, secretKey(ds->getItem(r, kCode, Buffer::Primary, true).toString()),
                                    secretKey(code)))
                                return false;
                            if (ds->getItemStatus(r, kPassword) == ItemStatus::NotModified) continue;
                            if (!secrets::store(tr, secretKey(code), QStringLiteral("考勤机通讯密码"),
                                                ds->getItemString(r, kPassword), who))
                                return false;
                        }
                        return true;
                    })
        .ok;
}

void w_kq_kqj::cb_prn_clicked() {
    const QString title = QStringLiteral("系统信息");
    TimeClock& control = TimeClock::current();
    if (!control.available()) {
        messageBox(title, QStringLiteral("考勤机通讯控件没有安装，不能测试!!!"), Icon::Exclamation);
        return;
    }
    int answered = 0;
    for (long r = 1; r <= dw_1->rowCount(); ++r) {
        dw_1->scrollToRow(r);
        const QString number = dw_1->getItemString(r, kCode).trimmed();
        if (number.isEmpty()) continue;
        const QString kind = dw_1->getItemString(r, QStringLiteral("txfs")).trimmed();
        const QString port = dw_1->getItemString(r, QStringLiteral("dkh")).trimmed();
        bool ok = false;
        if (kind == u"RS232/RS485") {
            control.disconnect();
            ok = control.connectCom(port.toInt(), number.toInt(),
                                    dw_1->getItemString(r, QStringLiteral("btl")).trimmed().toLong());
        } else if (kind == u"TCP/IP") {
            control.disconnect();
            ok = control.connectNet(dw_1->getItemString(r, QStringLiteral("ipdz")).trimmed(), port.toLong());
        } else {
            continue;
        }
        dw_1->setItem(r, QStringLiteral("ztbz"), ok ? QStringLiteral("正常") : QStringLiteral("未连接"));
        if (ok) ++answered;
    }
    messageBox(title, QStringLiteral("已经测试完毕  共有 %1 台机正常通讯").arg(answered));
}

}  // namespace pelmo
