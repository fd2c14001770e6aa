#include "attendance/register/w_kq_kqxx.h"

#include "base/dialogs/date_entry.h"
#include "base/dialogs/entry_keys.h"
#include "base/dialogs/kq_dialog.h"
#include "base/functions/f_resize.h"
#include "base/schema/attendance_settings.h"
#include "base/lists/window_layout.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/dataview/save.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/statictext.h"

#include <QGridLayout>

namespace pelmo {

w_kq_kqxx::w_kq_kqxx(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("考勤事项登记"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("考勤事项登记"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("开始时间:"));
    em_ksrq = create<EditMask>(QStringLiteral("em_ksrq"), QStringLiteral("yyyy.mm.dd"));
    em_kssj = create<EditMask>(QStringLiteral("em_kssj"), QStringLiteral("hh:mm:ss"));
    st_21 = create<StaticText>(QStringLiteral("st_21"), QStringLiteral("结束时间:"));
    em_jsrq = create<EditMask>(QStringLiteral("em_jsrq"), QStringLiteral("yyyy.mm.dd"));
    em_jssj = create<EditMask>(QStringLiteral("em_jssj"), QStringLiteral("hh:mm:ss"));
    st_22 = create<StaticText>(QStringLiteral("st_22"), QStringLiteral("考勤状态:"));
    ddlb_xm = create<DropDownListBox>(QStringLiteral("ddlb_xm"));
    cb_1 = create<Button>(QStringLiteral("cb_1"), QStringLiteral("登记"));
    cb_3 = create<Button>(QStringLiteral("cb_3"), QStringLiteral("取消"));

    kqdialog::paint(*this);
    st_2->setTextColor(Qt::yellow);
    st_2->setTextSize(18, true);
    st_22->setTextColor(Qt::yellow);
    auto* grid = new QGridLayout(gb_2);
    grid->addWidget(st_1, 0, 0);
    grid->addWidget(em_ksrq, 0, 1);
    grid->addWidget(em_kssj, 0, 2);
    grid->addWidget(st_21, 1, 0);
    grid->addWidget(em_jsrq, 1, 1);
    grid->addWidget(em_jssj, 1, 2);
    grid->addWidget(st_22, 2, 0);
    grid->addWidget(ddlb_xm, 2, 1, 1, 2);
    dialogLayout(this, st_2, gb_2, cb_1, cb_3);
    tabChain({em_ksrq, em_kssj, em_jsrq, em_jssj, ddlb_xm, cb_1, cb_3});

    enterMovesOn(*this, em_ksrq, em_kssj, em_jsrq, em_jssj, ddlb_xm);
    cb_1->onClicked([this] { cb_1_clicked(); });
    cb_3->onClicked([this] { cb_3_clicked(); });
}

void w_kq_kqxx::open() {
    f_resize(*this);
    // The day the opening window hands over (one of the days it shows), else today.
    const auto [from, to] = kqdialog::offeredDays(session().gs_find, Clock::instance().now().date());
    kqdialog::clearAnswer(session().gs_find);
    em_ksrq->setDate(from);
    em_jsrq->setDate(to);
    em_kssj->setText(QStringLiteral("00:00:00"));
    em_jssj->setText(QStringLiteral("00:00:00"));
    // A new installation's empty item table gets the built-in items, so that there is one to choose.
    saveStep(session().sqlca, [&] {
        return kqsetup::ensureItems(session().sqlca, Clock::instance().now(), session().gs_pname);
    });
    // Items 01 to 08 are the daily results themselves; only the others are registered.
    kqdialog::fillCodes(
        *ddlb_xm, session().sqlca,
        QStringLiteral("SELECT DISTINCT kqbm, kqmc FROM kq_kqxm WHERE kqbm > '08' ORDER BY kqbm"));
    em_ksrq->setFocus();
}

void w_kq_kqxx::key(int vk, int) {
    if (vk == vk::Enter)
        cb_1_clicked();
    else if (vk == vk::Escape)
        close();
}

void w_kq_kqxx::cb_1_clicked() {
    if (!kqdialog::checkChosen(
            *ddlb_xm, QStringLiteral("请先选择需要登记的考勤项目!!!"),
            QStringLiteral("没有可以登记的考勤项目，请先在[考勤管理]-[基础资料]-[考勤项目]中设置!!!")))
        return;  // the dialog stays
    if (!dateentry::checkDay(*em_ksrq, QStringLiteral("开始日期")) ||
        !dateentry::checkDay(*em_jsrq, QStringLiteral("结束日期")))
        return;
    // A range that ends where it starts (the defaults, today 00:00:00 twice) or before covers no minute:
    // registered, it would book nothing under a message of success.
    const QString from = datetext::ofDisplay(em_ksrq->text()) + em_kssj->text().trimmed();
    const QString to = datetext::ofDisplay(em_jsrq->text()) + em_jssj->text().trimmed();
    if (to <= from) {
        messageBox(QStringLiteral("系统提示"),
                   QStringLiteral("结束时间必须晚于开始时间!!!\n一整天请登记为当天 00:00:00 至 23:59:59。"));
        em_jssj->setFocus();
        return;  // the dialog stays
    }
    str_data& g = session().gs_find;
    g.scode = QStringLiteral("1");
    g.sname = datetext::ofDisplay(em_ksrq->text());
    g.svalue = datetext::ofDisplay(em_jsrq->text());
    g.sfilter = em_kssj->text().trimmed();
    g.wtitle = em_jssj->text().trimmed();
    g.dwname = kqdialog::chosenCode(*ddlb_xm);
    close();
}

void w_kq_kqxx::cb_3_clicked() {
    kqdialog::clearAnswer(session().gs_find);
    close();
}

}  // namespace pelmo
