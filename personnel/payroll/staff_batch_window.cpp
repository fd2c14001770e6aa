/*
 * Gives the staff batch windows their common body: two lists sharing one place, with `rb_1` and
 * `rb_2` deciding which is read, queried and open to batch actions. A derived window constructs
 * the controls, calls layOut() and wire(), and only then openLists(), because wire() creates
 * `list` and registers the filter and tree that opening uses. Batch actions take their members
 * from tickedOrRefuse() and their date, time and operator from stamp().
 */
#include "personnel/payroll/staff_batch_window.h"

#include "base/functions/f_resize.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/radiobutton.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

StaffBatchWindow::StaffBatchWindow(Session& session, const QString& title, const QString& staffView,
                                   const QString& historyView, QWidget* parent)
    : ListWindow(session, title, parent) {
    rb_2 = create<RadioButton>(QStringLiteral("rb_2"), QStringLiteral("记录"));
    rb_1 = create<RadioButton>(QStringLiteral("rb_1"), QStringLiteral("职员"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    cb_quit1 = create<Button>(QStringLiteral("cb_quit1"), QStringLiteral("&Q 退 出"));
    cb_print = create<Button>(QStringLiteral("cb_print"), QStringLiteral("&P 打印"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 查询"));
    st_xm = create<StaticText>(QStringLiteral("st_xm"), QStringLiteral("姓名:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    tv_bm = create<TreeView>(QStringLiteral("tv_bm"));
    // The first five views feed the tree; the last, `dw_0`, is kept for the query dialog.
    std::tie(dw_1, dw_2, dw_3, dw_4, dw_5, dw_0) = makeTreeSources();
    gb_3 = create<GroupBox>(QStringLiteral("gb_3"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    dw_6 = create<DataView>(QStringLiteral("dw_6"), staffView);
    dw_7 = create<DataView>(QStringLiteral("dw_7"), historyView);
    rb_1->setChecked(true);
    st_sl->setTextColor(Qt::red);
    st_sl->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    dw_7->setReadOnly(true);
    dw_7->setVisible(false);
}

StaffBatchWindow::~StaffBatchWindow() = default;

void StaffBatchWindow::layOut(QLayout* filters, QLayout* buttons) {
    // Qt's setLayout() hands the layout to the group box, so the caller must not delete or reuse
    // it.
    gb_2->setLayout(filters);
    auto* modes = new QVBoxLayout(gb_3);
    modes->addWidget(rb_1);
    modes->addWidget(rb_2);
    gb_4->setLayout(buttons);
    auto* top = new QHBoxLayout;
    top->addWidget(gb_2, 1);
    top->addWidget(gb_3);
    top->addWidget(gb_4);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(besideTree(tv_bm, {dw_6, dw_7}, 3), 1);
}

void StaffBatchWindow::wire(kqstaff::ListOptions options) {
    // Must come first: setFilter() below dereferences `list`, as do wf_dw_find() and showHistory()
    // later.
    list = kqstaff::attachList(*this, dw_6, sle_xm, st_sl, dw_7, {dw_1, dw_2, dw_3, dw_4, dw_5}, options);
    setFilter(*list);
    setList(dw_7, st_sl);
    setTree(tv_bm, {dw_1, dw_2, dw_3, dw_4, dw_5});
    setNameBox(sle_xm, true);
    setQueryButton(cb_f, dw_0);
    rb_1->onClicked([this] { wf_dw_find(); });
    rb_2->onClicked([this] { readHistory(); });
    cb_quit1->onClicked([this] { close(); });
}

void StaffBatchWindow::openLists() {
    f_resize(*this);
    filter().clearNode();
    sle_xm->clear();
    openTree(false);
    bindViews({dw_6, dw_7});
    wf_dw_init();
}

void StaffBatchWindow::wf_dw_find() { list->wf_dw_find(); }

void StaffBatchWindow::queryList() {
    if (rb_2->isChecked())
        readHistory();
    else
        wf_dw_find();
}

// Makes the same `rb_2` test as queryList(), so the columns offered belong to the list that is
// then read.
DataView* StaffBatchWindow::queryView() const { return rb_2->isChecked() ? historyColumns() : dw_0; }

void StaffBatchWindow::showHistory() {
    dw_6->setVisible(false);
    dw_7->setVisible(true);
    dw_7->setFocus();
    // Drops the query condition so that it doesn't narrow the next reading; readHistory() must
    // therefore have used it before calling this.
    list->is_where = Condition();
}

QList<venka::BatchMember> StaffBatchWindow::tickedOrRefuse(const QString& refusal) {
    const QList<venka::BatchMember> members = venka::tickedMembers(*list);
    // Ticks can outlast a switch to the history, so the mode is tested too. An empty result means
    // the operator has already been told, and the caller just returns.
    if (rb_1->isChecked() && !members.isEmpty()) return members;
    messageBox(QStringLiteral("系统提示"), refusal);
    return {};
}

venka::BatchStamp StaffBatchWindow::stamp() const {
    // Date and time come from one clock reading; two readings around midnight could pair the old
    // date with 00:00:00.
    const QDateTime now = Clock::instance().now();
    return {datetext::date(now.date()), datetext::time(now.time()), session().gs_pname};
}

}  // namespace pelmo
