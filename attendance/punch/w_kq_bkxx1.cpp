#include "attendance/punch/w_kq_bkxx1.h"

#include "attendance/punch/punch_store.h"
#include "base/f_resize.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

w_kq_bkxx1::w_kq_bkxx1(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("补录打卡时间"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_kq_bkxx1"));
    cb_1 = create<Button>(QStringLiteral("cb_1"), QStringLiteral("确定"));
    cb_4 = create<Button>(QStringLiteral("cb_4"), QStringLiteral("取消"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("补录打卡时间"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));

    st_2->setTextSize(12, true);
    auto* form = new QVBoxLayout(gb_2);
    form->addWidget(dw_1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cb_1);
    buttons->addStretch(1);
    buttons->addWidget(cb_4);
    auto* all = new QVBoxLayout(this);
    all->addWidget(st_2, 0, Qt::AlignHCenter);
    all->addWidget(gb_2, 1);
    all->addLayout(buttons);

    cb_1->onClicked([this] { cb_1_clicked(); });
    cb_4->onClicked([this] { cb_4_clicked(); });
}

void w_kq_bkxx1::open() {
    f_resize(*this);
    dw_1->setTransObject(&session().sqlca);
    dw_1->reset();
    const long row = dw_1->insertRow(0);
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

void w_kq_bkxx1::cb_4_clicked() {
    session().gs_find.scode.clear();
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
