/*
 * Reports attendance statistics by department for a period of days. The constructor hands the
 * list, the name box, the query button, the period and the sort list to ListWindow, and the
 * inherited fields is_where, is_ksrq and is_jsrq carry the filters in force. wf_dw_find turns
 * these into a staff filter, then into a query, and reads the result into dw_1 before filling in
 * the headings. Keys arrive either at the window or at dw_1, and both paths end in reportExitKeys.
 */
#include "attendance/monthly/w_r_kq_bmtjb.h"

#include "attendance/daily/daily_list.h"
#include "attendance/monthly/rules/attendance_reports.h"
#include "base/functions/f_printing.h"
#include "base/functions/f_resize.h"
#include "base/lists/window_layout.h"
#include "base/reports/report_keys.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

w_r_kq_bmtjb::w_r_kq_bmtjb(Session& session, QWidget* parent)
    : ListWindow(session, QStringLiteral("部门考勤统计表"), parent) {
    st_11 = create<StaticText>(QStringLiteral("st_11"), QStringLiteral("记录数:"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("日期:"));
    em_ksrq = create<EditMask>(QStringLiteral("em_ksrq"), QStringLiteral("yyyy.mm.dd"));
    em_jsrq = create<EditMask>(QStringLiteral("em_jsrq"), QStringLiteral("yyyy.mm.dd"));
    st_xm = create<StaticText>(QStringLiteral("st_xm"), QStringLiteral("姓名:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    cb_f1 = create<Button>(QStringLiteral("cb_f1"), QStringLiteral("&C 查询"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 查询"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("r_kq_bmtjb"));
    dw_0 = create<DataView>(QStringLiteral("dw_0"), QStringLiteral("d_rs_zyzl_l"));
    cb_f6 = create<Button>(QStringLiteral("cb_f6"), QStringLiteral("打印_F6"));
    cb_esc = create<Button>(QStringLiteral("cb_esc"), QStringLiteral("退出_Esc"));
    st_px = create<StaticText>(QStringLiteral("st_px"), QStringLiteral("排序:"));
    ddlb_px = create<DropDownListBox>(QStringLiteral("ddlb_px"));
    gb_41 = create<GroupBox>(QStringLiteral("gb_41"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));

    // dw_0 is in no layout and serves only the query button, so it has to stay hidden or it would
    // lie over the other controls.
    dw_0->setVisible(false);
    st_sl->setTextColor(Qt::red);
    auto* period = new QHBoxLayout(gb_2);
    period->addWidget(st_2);
    period->addWidget(em_ksrq, 1);
    period->addWidget(em_jsrq, 1);
    period->addWidget(st_11);
    period->addWidget(st_sl, 1);
    auto* search = new QHBoxLayout(gb_41);
    search->addWidget(st_xm);
    search->addWidget(sle_xm, 2);
    search->addWidget(cb_f1);
    search->addWidget(st_px);
    search->addWidget(ddlb_px, 1);
    rowIn(gb_4, {cb_f, cb_f6, cb_esc});
    auto* top = new QHBoxLayout;
    top->addWidget(gb_2, 2);
    top->addWidget(gb_4, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(gb_41);
    all->addWidget(dw_1, 1);
    tabChain({em_ksrq, em_jsrq, sle_xm, cb_f1, ddlb_px, cb_f, cb_f6, cb_esc, dw_1});

    setList(dw_1, st_sl);
    setNameBox(sle_xm);
    setQueryButton(cb_f, dw_0);
    setPeriod(em_ksrq, em_jsrq);
    // statisticsOrderOf is what turns a choice into an order, so these labels and that function
    // have to be changed together.
    setSortList(ddlb_px,
                {"工号", "姓名", "性别", "身份证", "就业证", "出生日期", "合同始期", "合同终期", "常住户口",
                 "文化程度", "人员类别", "合同类型", "所在部门"},
                kqreports::statisticsOrderOf);
    // cb_f1 shares the inherited handler of cb_f, so both buttons start the same query.
    cb_f1->onClicked([this] { cb_f_clicked(); });
    cb_f6->onClicked([this] { cb_f6_clicked(); });
    cb_esc->onClicked([this] { close(); });
    dw_1->onKey([this](int vk, int) -> long { return dw_1_key(vk); });
}

w_r_kq_bmtjb::~w_r_kq_bmtjb() = default;

void w_r_kq_bmtjb::open() {
    f_resize(*this);
    // The clock is read once, so both ends of the period come from the same day even around
    // midnight. Opened on 1 May, the window starts with 30 April to 1 May.
    const QDate today = Clock::instance().now().date();
    openPeriod(today.addDays(-1), today);
    sle_xm->clear();
    bindViews({dw_0, dw_1});
    dw_1->setReadOnly(true);
    sle_xm->setFocus();
}

void w_r_kq_bmtjb::key(int vk, int keyflags) {
    // No view is passed here, unlike in dw_1_key; keys that reportExitKeys does not take go on to
    // ListWindow, which would otherwise lose them.
    if (!reportExitKeys(*this, vk, nullptr, *cb_esc)) ListWindow::key(vk, keyflags);
}

// Returns 1 for a key it has dealt with and 0 for the rest. F1 and F6 go through the buttons, so a
// key and a click run the same code.
long w_r_kq_bmtjb::dw_1_key(int vk) {
    if (vk == vk::F1) {
        cb_f1->triggerClicked();
        return 1;
    }
    if (vk == vk::F6) {
        cb_f6->triggerClicked();
        return 1;
    }
    return reportExitKeys(*this, vk, dw_1, *cb_esc) ? 1 : 0;
}

void w_r_kq_bmtjb::wf_dw_find() {
    kqdaily::ListFilter staff;
    staff.nameText = nameText();
    staff.staff = is_where;
    kqreports::StatisticsFilter f;
    f.ksrq = is_ksrq;
    f.jsrq = is_jsrq;
    // The staff conditions become SQL in the dialect of the connected database, so the filter must
    // be built for the same transaction that runs the query.
    f.staff = kqdaily::staffFilter(staff, session().sqlca.dialect());
    const kqreports::Query q = kqreports::statisticsQuery(session().sqlca, f);
    // A query that could not be built is reported with the transaction's error text and nothing is
    // read; the headings below are set in both cases.
    if (q.failed)
        readFailed(session().sqlca.sqlerrtext);
    else
        readList({q.sql, q.binds, {}});
    dw_1->setText(QStringLiteral("t_gsmc"), session().gs_gsmc);
    dw_1->setText(QStringLiteral("t_xfmc"), QStringLiteral("部门考勤统计表"));
    // The heading shows the two dates as they stand in the masks, joined by "---", while the query
    // takes is_ksrq and is_jsrq.
    dw_1->setText(QStringLiteral("t_rq"),
                  em_ksrq->text().trimmed() + QStringLiteral("---") + em_jsrq->text().trimmed());
    dw_1->setFocus();
}

void w_r_kq_bmtjb::cb_f6_clicked() {
    if (hasRowsTo(*dw_1, QStringLiteral("打印"))) printList(QStringLiteral("打印窗口"), dw_1);
}

}  // namespace pelmo
