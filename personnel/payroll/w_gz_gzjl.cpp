#include "personnel/payroll/w_gz_gzjl.h"

#include "base/f_resize.h"
#include "base/kq_dialog.h"
#include "personnel/payroll/batch_lists.h"
#include "personnel/payroll/staff_batch.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/radiobutton.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {
const QString kNotice = QStringLiteral("系统提示");
}

w_gz_gzjl::w_gz_gzjl(Session& session, QWidget* parent)
    : ListWindow(session, QStringLiteral("工资调整"), parent) {
    em_jsrq = create<EditMask>(QStringLiteral("em_jsrq"), QStringLiteral("yyyy.mm.dd"));
    em_ksrq = create<EditMask>(QStringLiteral("em_ksrq"), QStringLiteral("yyyy.mm.dd"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("日期:"));
    rb_2 = create<RadioButton>(QStringLiteral("rb_2"), QStringLiteral("记录"));
    rb_1 = create<RadioButton>(QStringLiteral("rb_1"), QStringLiteral("职员"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    cb_r = create<Button>(QStringLiteral("cb_r"), QStringLiteral("&R 工资"));
    cb_quit1 = create<Button>(QStringLiteral("cb_quit1"), QStringLiteral("&Q 退 出"));
    cb_print = create<Button>(QStringLiteral("cb_print"), QStringLiteral("&P 打印"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 查询"));
    st_xm = create<StaticText>(QStringLiteral("st_xm"), QStringLiteral("姓名:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    tv_bm = create<TreeView>(QStringLiteral("tv_bm"));
    std::tie(dw_1, dw_2, dw_3, dw_4, dw_5, dw_0) = makeTreeSources();
    gb_3 = create<GroupBox>(QStringLiteral("gb_3"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    dw_6 = create<DataView>(QStringLiteral("dw_6"), QStringLiteral("d_rs_zyzl_gz"));
    dw_7 = create<DataView>(QStringLiteral("dw_7"), QStringLiteral("d_gz_tzjl"));
    rb_1->setChecked(true);
    st_sl->setTextColor(Qt::red);
    st_sl->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    dw_7->setReadOnly(true);
    dw_7->setVisible(false);

    auto* filters = new QGridLayout(gb_2);
    filters->addWidget(st_2, 0, 0);
    filters->addWidget(em_ksrq, 0, 1);
    filters->addWidget(em_jsrq, 0, 2);
    filters->addWidget(st_xm, 1, 0);
    filters->addWidget(sle_xm, 1, 1, 1, 2);
    auto* modes = new QVBoxLayout(gb_3);
    modes->addWidget(rb_1);
    modes->addWidget(rb_2);
    auto* buttons = new QGridLayout(gb_4);
    int column = 0;
    for (Button* b : {cb_f, cb_r, cb_print, cb_quit1}) buttons->addWidget(b, 0, column++);
    buttons->addWidget(st_sl, 1, 3);
    auto* top = new QHBoxLayout;
    top->addWidget(gb_2, 1);
    top->addWidget(gb_3);
    top->addWidget(gb_4);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(besideTree(tv_bm, {dw_6, dw_7}, 3), 1);
    tabChain({em_ksrq, em_jsrq, sle_xm, rb_1, rb_2, cb_f, cb_r, cb_print, cb_quit1, tv_bm, dw_6, dw_7});

    // The ticks live in the list only: every staff member arrives clear.
    list = kqstaff::attachList(*this, dw_6, sle_xm, st_sl, dw_7, {dw_1, dw_2, dw_3, dw_4, dw_5},
                               {.storedTicks = false, .headingsSort = true});
    setFilter(*list);
    setList(dw_7, st_sl);
    setTree(tv_bm, {dw_1, dw_2, dw_3, dw_4, dw_5});
    setNameBox(sle_xm, true);
    setQueryButton(cb_f, dw_0);
    setPeriod(em_ksrq, em_jsrq);
    rb_1->onClicked([this] { wf_dw_find(); });
    rb_2->onClicked([this] { wf_dw_tzjl(); });
    cb_r->onClicked([this] { cb_r_clicked(); });
    cb_quit1->onClicked([this] { close(); });
}

w_gz_gzjl::~w_gz_gzjl() = default;

void w_gz_gzjl::open() {
    f_resize(*this);
    filter().clearNode();
    const QDate today = Clock::instance().now().date();
    openPeriod(QDate(today.year(), today.month(), 1), today);
    sle_xm->clear();
    openTree(false);
    bindViews({dw_6, dw_7});
    wf_dw_init();
}

void w_gz_gzjl::queryList() {
    if (rb_2->isChecked())
        wf_dw_tzjl();
    else
        wf_dw_find();
}

DataView* w_gz_gzjl::queryView() const { return rb_2->isChecked() ? dw_7 : dw_0; }

void w_gz_gzjl::wf_dw_find() { list->wf_dw_find(); }

void w_gz_gzjl::wf_dw_tzjl() {
    const ListQuery q = venka::adjustmentHistory(session().sqlca, list->filter(), is_ksrq, is_jsrq,
                                                 dw_7->dataStore()->columnNames());
    readList(q);
    dw_6->setVisible(false);
    dw_7->setVisible(true);
    dw_7->setFocus();
    list->is_where = Condition();
}

void w_gz_gzjl::cb_r_clicked() {
    const QList<venka::BatchMember> members = venka::tickedMembers(*list);
    if (!rb_1->isChecked() || members.isEmpty()) {
        messageBox(kNotice, QStringLiteral("请先选择需要调整工资的员工!!!"));
        return;
    }
    str_data& gs_find = session().gs_find;
    kqdialog::clearAnswer(gs_find);
    openWindow(QStringLiteral("w_gz_gzxx"));
    std::optional<venka::PayAdjustment> adjustment = venka::adjustmentOfAnswer(gs_find);
    if (!adjustment) return;
    if (adjustment->amount <= Decimal()) {
        wf_dw_find();
        messageBox(kNotice, QStringLiteral("没有选定可以调整工资的员工!!!"));
        return;
    }
    Transaction& sqlca = session().sqlca;
    adjustment->gzmc = venka::payItemName(sqlca, adjustment->gzbh);
    const QDateTime now = Clock::instance().now();
    const venka::BatchStamp stamp{datetext::date(now.date()), datetext::time(now.time()), session().gs_pname};
    const venka::BatchResult done =
        venka::adjustPay(sqlca, members, *adjustment, stamp, [this](long row) { list->progress(row); });
    if (done.failed) {
        messageBox(QStringLiteral("系统信息"), venka::batchFailure(QStringLiteral("工资调整失败"), done),
                   Icon::Exclamation);
        return;
    }
    if (done.changed == 0) {
        messageBox(kNotice, QStringLiteral("没有选定可以调整工资的员工!!!") + venka::skippedNote(done));
        return;
    }
    // Done: the log in front and its mode chosen, so a second click asks for staff again.
    rb_2->setChecked(true);
    wf_dw_tzjl();
    messageBox(
        kNotice,
        QStringLiteral("共有%1个员工的%2已经调整成功!!!").arg(done.changed).arg(adjustment->gzmc.trimmed()) +
            venka::skippedNote(done));
}

}  // namespace pelmo
