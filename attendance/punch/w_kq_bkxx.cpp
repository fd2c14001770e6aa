#include "attendance/punch/w_kq_bkxx.h"

#include "attendance/punch/punch_store.h"
#include "attendance/punch/staff_lookup.h"
#include "base/dialogs/date_entry.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"

namespace pelmo {

namespace {
const QString kTitle = QStringLiteral("系统信息");
}

w_kq_bkxx::w_kq_bkxx(Session& session, QWidget* parent)
    : KqPunchEntryWindow(session, QStringLiteral("d_kq_bkxx"), parent) {
    for (const char* shown : {"ygkh", "ygxm", "xzzw", "bmbh", "ksbh", "bzbh", "bcbh"})
        dw_1->setProtected(QString::fromLatin1(shown), true);

    dw_1->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_1_itemchanged(row, column, data);
    });
}

void w_kq_bkxx::open() {
    const str_data& gs_find = session().gs_find;
    const long row = startEntry();
    if (row >= 1) {
        if (!gs_find.scode.isEmpty()) {
            showStaff(row, kqstaff::bySerial(session().sqlca, gs_find.scode));
            dw_1->setItem(row, QStringLiteral("skrq"), gs_find.sname);
            dw_1->setItem(row, QStringLiteral("sksj"),
                          punch::timeText(gs_find.sfilter).value_or(gs_find.sfilter));
        } else {
            dw_1->setItem(row, QStringLiteral("skrq"), datetext::today());
            dw_1->setItem(row, QStringLiteral("sksj"), QStringLiteral("00:00:00"));
        }
    }
    dw_1->setColumn(QStringLiteral("ygbh"));
    dw_1->setFocus();
}

void w_kq_bkxx::showStaff(long row, const Values& staff) {
    const QStringList& columns = kqstaff::formColumns();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i] == u"dkcs") continue;
        dw_1->setItem(row, columns[i], staff.isEmpty() ? QString() : staff[i].toString());
    }
}

int w_kq_bkxx::dw_1_itemchanged(long row, const QString& column, const QString& data) {
    if (column.trimmed() != u"ygbh") return 0;
    const QString text = data.trimmed();
    if (!text.isEmpty()) showStaff(row, kqstaff::find(session().sqlca, text, kqstaff::By::NumberNameOrCard));
    dw_1->setColumn(QStringLiteral("ygbh"));
    dw_1->setFocus();
    return 2;
}

void w_kq_bkxx::cb_1_clicked() {
    const QDateTime now = Clock::instance().now();
    if (dw_1->acceptText() != 1) return;
    const long row = dw_1->getRow();
    if (row < 1) return;
    const QString rylsh = dw_1->getItemString(row, QStringLiteral("rylsh"));
    const QString ygbh = dw_1->getItemString(row, QStringLiteral("ygbh"));
    const QString skrq = dw_1->getItemString(row, QStringLiteral("skrq"));
    if (!dateentry::checkDay(skrq, QStringLiteral("打卡日期"))) {
        dw_1->setColumn(QStringLiteral("skrq"));
        dw_1->setFocus();
        return;
    }
    const std::optional<QString> sksj = punch::timeText(dw_1->getItemString(row, QStringLiteral("sksj")));
    if (rylsh.isEmpty() || ygbh.isEmpty() || !datetext::isDate(skrq) || skrq.size() != 8 || !sksj) {
        messageBox(kTitle, QStringLiteral("考勤时间不完整，不能保存!!!"));
        return;
    }
    punch::Punch p;
    p.rylsh = rylsh;
    p.skrq = skrq;
    p.sksj = *sksj;
    p.skjh = QStringLiteral("00");
    p.hzrq = datetext::date(now.date());
    p.hzsj = datetext::time(now.time());
    p.czy = session().gs_pname;
    const punch::Result r = punch::write(session().sqlca, p);
    switch (r.outcome) {
        case punch::Outcome::Written:
            break;
        case punch::Outcome::Duplicate:
            messageBox(kTitle, QStringLiteral("该员工此时刻的打卡记录已经存在，不能重复!!!"));
            break;
        case punch::Outcome::NoStaff:
        case punch::Outcome::Failed:
            // The entry stays for another try: nothing was stored.
            saveFailureBox(session().sqlca, QStringLiteral("数据保存失败，输入数据无效!!!"));
            return;
    }
    session().gs_find.scode = rylsh;
    close();
}

void w_kq_bkxx::key(int vk, int) {
    if (vk == vk::Escape) close();
}

}  // namespace pelmo
