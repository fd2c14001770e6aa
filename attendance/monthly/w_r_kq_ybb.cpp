/*
 * Reports one month's attendance per staff member, as a list or as a grid of days. open settles
 * the layout of dw_1 once from a system setting, and wf_dw_find looks at that layout to ask for
 * matching columns. A new month or department first updates the window's state and then calls
 * wf_dw_find, which combines it with the name and the staff condition. Saving and printing work on
 * what dw_1 holds and do not query again.
 */
#include "attendance/monthly/w_r_kq_ybb.h"

#include "attendance/daily/daily_list.h"
#include "attendance/monthly/report_choices.h"
#include "attendance/monthly/rules/attendance_reports.h"
#include "attendance/monthly/rules/monthly_summary.h"
#include "base/functions/f_printing.h"
#include "base/codes/code_lists.h"
#include "base/dialogs/date_entry.h"
#include "base/functions/f_resize.h"
#include "base/lists/window_layout.h"
#include "base/reports/report_keys.h"
#include "base/settings/system_settings.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

w_r_kq_ybb::w_r_kq_ybb(Session& session, QWidget* parent)
    : ListWindow(session, QStringLiteral("职员考勤月报表"), parent) {
    cb_s = create<Button>(QStringLiteral("cb_s"), QStringLiteral("S_保存"));
    dw_3 = create<DataView>(QStringLiteral("dw_3"), QStringLiteral("r_kq_ybb2"));
    dw_2 = create<DataView>(QStringLiteral("dw_2"), QStringLiteral("r_kq_ybb1"));
    ddlb_bm = create<DropDownListBox>(QStringLiteral("ddlb_bm"));
    st_bm = create<StaticText>(QStringLiteral("st_bm"), QStringLiteral("部门:"));
    em_ny = create<EditMask>(QStringLiteral("em_ny"), QStringLiteral("yyyy.mm"));
    st_5 = create<StaticText>(QStringLiteral("st_5"), QStringLiteral("年月:"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("记录数:"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 查询"));
    st_xm = create<StaticText>(QStringLiteral("st_xm"), QStringLiteral("姓名:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    cb_p = create<Button>(QStringLiteral("cb_p"), QStringLiteral("P_打印"));
    cb_esc = create<Button>(QStringLiteral("cb_esc"), QStringLiteral("退出_Esc"));
    st_px = create<StaticText>(QStringLiteral("st_px"), QStringLiteral("排序:"));
    ddlb_px = create<DropDownListBox>(QStringLiteral("ddlb_px"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("r_kq_ybb"));
    dw_0 = create<DataView>(QStringLiteral("dw_0"), QStringLiteral("d_rs_zyzl_l"));

    // None of these three views is placed in a layout, so if shown they would lie over the other
    // controls.
    for (QWidget* hidden :
         {static_cast<QWidget*>(dw_3), static_cast<QWidget*>(dw_2), static_cast<QWidget*>(dw_0)})
        hidden->setVisible(false);
    st_sl->setTextColor(Qt::red);
    buildLayout();

    setList(dw_1, st_sl);
    setNameBox(sle_xm);
    setQueryButton(cb_f, dw_0);
    setSortList(ddlb_px, {"工号", "姓名", "班次", "日期", "部门"}, kqreports::monthlyOrderOf);
    em_ny->onModified([this] { em_ny_modified(); });
    ddlb_bm->onSelectionChanged([this](int) { ddlb_bm_selectionchanged(); });
    cb_s->onClicked([this] { cb_s_clicked(); });
    cb_p->onClicked([this] { cb_p_clicked(); });
    cb_esc->onClicked([this] { close(); });
    dw_1->onKey([this](int vk, int) -> long { return reportExitKeys(*this, vk, dw_1, *cb_esc) ? 1 : 0; });
}

w_r_kq_ybb::~w_r_kq_ybb() = default;

void w_r_kq_ybb::buildLayout() {
    auto* filters = new QHBoxLayout(gb_2);
    filters->addWidget(st_5);
    filters->addWidget(em_ny, 1);
    filters->addWidget(st_xm);
    filters->addWidget(sle_xm, 2);
    filters->addWidget(st_1);
    filters->addWidget(st_sl, 1);
    rowIn(gb_4, {cb_f, cb_s, cb_p, cb_esc});
    auto* top = new QHBoxLayout;
    top->addWidget(gb_2, 3);
    top->addWidget(gb_4, 2);
    auto* second = new QHBoxLayout;
    second->addWidget(st_bm);
    second->addWidget(ddlb_bm, 2);
    second->addWidget(st_px);
    second->addWidget(ddlb_px, 1);
    second->addStretch(2);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(second);
    all->addWidget(dw_1, 1);
    // The tab order differs from the order on screen: from the month, focus goes to the query
    // button first and only then to the name box.
    tabChain({em_ny, cb_f, sle_xm, cb_s, cb_p, cb_esc, ddlb_bm, ddlb_px, dw_1});
}

void w_r_kq_ybb::open() {
    Transaction& sqlca = session().sqlca;
    f_resize(*this);
    openMonth(em_ny, Clock::instance().now().date());
    sle_xm->clear();
    is_ybb = systemSetting(sqlca, QStringLiteral("RS_KQBB"));
    // A setting that is missing or empty counts as "0". Only the exact value "1" selects the day
    // grid below; a value such as "2" gives the list.
    if (is_ybb.isEmpty()) is_ybb = QStringLiteral("0");
    // DISTINCT works on the pair of code and name, so a department code stored under two names
    // appears twice in the list.
    fillCodeItems(*ddlb_bm, sqlca, QStringLiteral("SELECT DISTINCT bmbh, bmmc FROM rs_bmzl ORDER BY bmbh"));
    bindViews({dw_0});
    // The data object is chosen before dw_1 is bound, so that the binding applies to the layout
    // that will be read. This is why dw_1 is not bound together with dw_0 above.
    dw_1->setDataObject(is_ybb == u"1" ? QStringLiteral("r_kq_ybb2") : QStringLiteral("r_kq_ybb"));
    bindViews({dw_1});
    sle_xm->setFocus();
    dw_1->setReadOnly(true);
    ii_action = 0;
}

void w_r_kq_ybb::key(int vk, int keyflags) {
    // The report's exit keys come first; what they do not take is left to ListWindow.
    if (!reportExitKeys(*this, vk, nullptr, *cb_esc)) ListWindow::key(vk, keyflags);
}

void w_r_kq_ybb::wf_dw_find() {
    kqdaily::ListFilter staff;
    staff.nameText = nameText();
    staff.staff = is_where;
    staff.bmbh = is_bmbh;  // of the organisation, the department alone narrows this report
    kqreports::MonthlyFilter f;
    f.ny = is_ny;
    f.staff = kqdaily::staffFilter(staff, session().sqlca.dialect());
    // Taken from the layout actually loaded in dw_1 and not from is_ybb, so the query's columns
    // and the view cannot drift apart.
    f.dayGrid = dw_1->dataObject() == u"r_kq_ybb2";
    const kqreports::Query q = kqreports::monthlyQuery(session().sqlca, f);
    // On failure the error text is shown and no read takes place, but the headings are still
    // filled in.
    if (q.failed)
        readFailed(session().sqlca.sqlerrtext);
    else
        readList({q.sql, q.binds, {}});
    dw_1->setText(QStringLiteral("t_gsmc"), session().gs_gsmc);
    dw_1->setText(QStringLiteral("t_xfmc"), QStringLiteral("职员考勤月报表"));
    dw_1->setText(QStringLiteral("t_rq"), kqreports::monthTitle(is_ny));
    if (!is_bmmc.isEmpty()) dw_1->setText(QStringLiteral("t_bcmc"), is_bmmc);
    dw_1->setFocus();
}

void w_r_kq_ybb::em_ny_modified() {
    QString shown = is_ny;
    // If takeMonth refuses the entry, or its text does not parse as a month, the method returns
    // before touching any state, and the report stays on the month it had.
    if (!dateentry::takeMonth(*em_ny, QStringLiteral("年月"), shown)) return;
    const std::optional<kqmonthly::Month> month = kqmonthly::Month::parse(shown);
    if (!month) return;
    // The month key and its first and last day are set together, before the read, so that the
    // query and the period speak of the same month. For a month of 30 days the period ends on the
    // 30th.
    is_ny = month->key();
    is_ksrq = month->firstDay();
    is_jsrq = month->lastDay();
    wf_dw_find();
}

void w_r_kq_ybb::ddlb_bm_selectionchanged() {
    // chooseDepartment receives the window as well as is_bmmc, which supplies the department name
    // for the heading. The report is read again only when it returns true.
    if (kqreports::chooseDepartment(*this, *ddlb_bm, is_bmmc)) wf_dw_find();
}

void w_r_kq_ybb::cb_s_clicked() {
    if (!hasRowsTo(*dw_1, QStringLiteral("导出"))) return;
    const QString shown = em_ny->text();
    // Cuts the year and month out of the yyyy.mm mask and skips the dot at index 4: "2024.05"
    // gives "2024" and "05", so the sheet is named "202405考勤月报表".
    kqreports::exportSheet(*dw_1, shown.mid(0, 4) + shown.mid(5, 2) + QStringLiteral("考勤月报表"));
}

void w_r_kq_ybb::cb_p_clicked() {
    // With no rows to print, hasRowsTo returns false and the print window is not opened.
    if (hasRowsTo(*dw_1, QStringLiteral("打印"))) printList(QStringLiteral("打印窗口"), dw_1);
}

}  // namespace pelmo
