/*
 * Builds a staff list window and connects it to the search, sort and print services of ListWindow.
 * The constructor creates the controls, lays them out and registers the list, the text box, the
 * query button and the sort list with the base class. open() then binds both data views to the
 * session's transaction and fills them. A later search goes through wf_dw_find(), which turns the
 * typed text or the stored condition into a query and has the base class read it into the same
 * list.
 */
#include "attendance/monthly/w_r_kq_ygzl.h"

#include "attendance/daily/daily_list.h"
#include "attendance/monthly/rules/attendance_reports.h"
#include "base/functions/f_printing.h"
#include "base/functions/f_resize.h"
#include "base/lists/window_layout.h"
#include "runtime/app/session.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

w_r_kq_ygzl::w_r_kq_ygzl(Session& session, QWidget* parent)
    : ListWindow(session, QStringLiteral("职工考勤资料"), parent) {
    dw_0 = create<DataView>(QStringLiteral("dw_0"), QStringLiteral("d_rs_zyzl_l"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("记录数:"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 查询"));
    st_xm = create<StaticText>(QStringLiteral("st_xm"), QStringLiteral("姓名:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    st_px = create<StaticText>(QStringLiteral("st_px"), QStringLiteral("排序:"));
    cb_print = create<Button>(QStringLiteral("cb_print"), QStringLiteral("&P 打印"));
    cb_quit = create<Button>(QStringLiteral("cb_quit"), QStringLiteral("&Q 退出"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("r_kq_ygzl"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    ddlb_px = create<DropDownListBox>(QStringLiteral("ddlb_px"));

    // dw_0 never shows and stands in no layout; it is filled in open() only because
    // setQueryButton() hands it on.
    dw_0->setVisible(false);
    st_sl->setTextColor(Qt::red);
    auto* search = new QHBoxLayout(gb_2);
    search->addWidget(st_xm);
    search->addWidget(sle_xm, 2);
    search->addWidget(st_px);
    search->addWidget(ddlb_px, 1);
    search->addWidget(st_1);
    search->addWidget(st_sl, 1);
    rowIn(gb_4, {cb_f, cb_print, cb_quit});
    auto* top = new QHBoxLayout;
    top->addWidget(gb_2, 3);
    top->addWidget(gb_4, 2);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(dw_1, 1);
    tabChain({sle_xm, ddlb_px, cb_f, cb_print, cb_quit, dw_1});

    setList(dw_1, st_sl);
    setNameBox(sle_xm);
    setQueryButton(cb_f, dw_0);
    // The labels go in together with staffOrderOf, so a label changed here has to be checked
    // against that function.
    setSortList(ddlb_px,
                {"工号", "姓名", "性别", "身份证", "就业证", "出生日期", "合同始期", "合同终期", "常住户口",
                 "文化程度", "人员类别", "合同类型", "所在部门"},
                kqreports::staffOrderOf);
    cb_print->onClicked([this] { cb_print_clicked(); });
    cb_quit->onClicked([this] { close(); });
    dw_1->onKey([this](int vk, int) -> long { return dw_1_key(vk); });
}

w_r_kq_ygzl::~w_r_kq_ygzl() = default;

void w_r_kq_ygzl::open() {
    f_resize(*this);
    dw_0->setTransObject(&session().sqlca);
    dw_0->retrieve();
    // Every staff member at first, in service or not.
    dw_1->setTransObject(&session().sqlca);
    // This first read uses the data view's own query, without the filter that wf_dw_find() builds.
    dw_1->retrieve();
    dw_1->setReadOnly(true);
    // With an empty list the focus goes to the search box instead, so the user can type at once.
    if (dw_1->rowCount() > 0) {
        dw_1->scrollToRow(1);
        dw_1->setFocus();
    } else {
        sle_xm->setFocus();
    }
}

// The filter is put into SQL for the connected dialect, and its values travel apart from the text
// as binds. The focus ends on the list even when nothing was found, unlike in open().
void w_r_kq_ygzl::wf_dw_find() {
    kqdaily::ListFilter staff;
    staff.nameText = nameText();
    staff.staff = is_where;
    const kqreports::Query q = kqreports::staffListQuery(
        session().sqlca.dialect(), kqdaily::staffFilter(staff, session().sqlca.dialect()));
    readList({q.sql, q.binds, {}});
    dw_1->setFocus();
}

void w_r_kq_ygzl::cb_print_clicked() {
    // hasRowsTo() decides whether printing starts; the focus returns to the list either way.
    if (hasRowsTo(*dw_1, QStringLiteral("打印"))) printList(QStringLiteral("打印窗口"), dw_1);
    dw_1->setFocus();
}

// Escape leads from the list back to the search box and gives 1; every other key gives 0.
long w_r_kq_ygzl::dw_1_key(int vk) {
    if (vk != vk::Escape) return 0;
    sle_xm->setFocus();
    return 1;
}

}  // namespace pelmo
