#include "attendance/punch/w_kq_bkxx1.h"

#include "attendance/punch/punch_store.h"
#include "base/dialogs/date_entry.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"

namespace pelmo {

w_kq_bkxx1::w_kq_bkxx1(Session& session, QWidget* parent)
    : KqPunchEntryWindow(session, QStringLiteral("d_kq_bkxx1"), parent) {}

void w_kq_bkxx1::open() {
    const long row = startEntry();
    if (row >= 1) {
        dw_1->setItem(row, QStringLiteral("czrq"), datetext::today());
        dw_1->setItem(row, QStringLiteral("skrq"), datetext::today());
        dw_1->setItem(row, QStringLiteral("sksj"), QStringLiteral("00:00:00"));
    }
    dw_1->setColumn(QStringLiteral("skrq"));
    dw_1->setFocus();
}

void w_kq_bkxx1::cb_1_clicked() {
    if (dw_1->acceptText() != 1) return;
    const long row = dw_1->getRow();
    if (row < 1) return;
    for (const auto& [column, field] : {std::pair{"skrq", "起始日期"}, std::pair{"czrq", "结束日期"}})
        if (!dateentry::checkDay(dw_1->getItemString(row, QString::fromLatin1(column)),
                                 QString::fromUtf8(field))) {
            dw_1->setColumn(QString::fromLatin1(column));
            dw_1->setFocus();
            return;
        }
    const QString start = dw_1->getItemString(row, QStringLiteral("skrq"));
    const QString end = dw_1->getItemString(row, QStringLiteral("czrq"));
    const std::optional<QString> time = punch::timeText(dw_1->getItemString(row, QStringLiteral("sksj")));
    if (start.isEmpty() || end.isEmpty() || start.left(6) != end.left(6) || !time) {
        messageBox(QStringLiteral("系统信息"), QStringLiteral("考勤时间不完整，不能补卡!!!"));
        return;
    }
    str_data& gs_find = session().gs_find;
    gs_find.scode = QStringLiteral("1");
    gs_find.sname = start;
    gs_find.svalue = end;
    gs_find.sfilter = *time;
    close();
}

void w_kq_bkxx1::key(int vk, int keyflags) {
    if (keyflags != 0) return;
    if (vk == vk::Enter)
        cb_1->triggerClicked();
    else if (vk == vk::Escape)
        close();
}

}  // namespace pelmo
