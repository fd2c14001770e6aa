/*
 * Shows the pay card of one staff member, or of the staff a name matches, for one year. The
 * constructor builds the controls and hands the card view, the tree filter and the tree to the
 * base list window. A tree choice ends in queryList, which either empties the card or goes on to
 * wf_dw_find, the same method the query button calls. The year in is_nf is taken from em_ny at
 * each of these points and later feeds the heading and the print titles.
 */
#include "personnel/payroll/w_gz_bb_gzk.h"

#include "base/functions/f_resize.h"
#include "personnel/org/report_actions.h"
#include "personnel/payroll/pay_reports.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

w_gz_bb_gzk::w_gz_bb_gzk(Session& session, QWidget* parent)
    : ListWindow(session, QStringLiteral("工资卡"), parent) {
    cb_quit1 = create<Button>(QStringLiteral("cb_quit1"), QStringLiteral("&Q 退 出"));
    cb_print = create<Button>(QStringLiteral("cb_print"), QStringLiteral("&P 打 印"));
    cb_save = create<Button>(QStringLiteral("cb_save"), QStringLiteral("&S 导 出"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 查询"));
    st_5 = create<StaticText>(QStringLiteral("st_5"), QStringLiteral("年度:"));
    em_ny = create<EditMask>(QStringLiteral("em_ny"), QStringLiteral("####"));
    st_xm = create<StaticText>(QStringLiteral("st_xm"), QStringLiteral("姓名:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    tv_bm = create<TreeView>(QStringLiteral("tv_bm"));
    DataView* staffColumns = nullptr;  // no query dialog here
    // makeTreeSources yields six views in a fixed order: the five tree sources, then a staff list
    // that is dropped here into a local.
    std::tie(dw_1, dw_2, dw_3, dw_4, dw_5, staffColumns) = makeTreeSources();
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    dw_6 = create<DataView>(QStringLiteral("dw_6"), QStringLiteral("r_gz_bb_gzk"));

    auto* filters = new QHBoxLayout(gb_2);
    filters->addWidget(st_5);
    filters->addWidget(em_ny);
    filters->addWidget(st_xm);
    filters->addWidget(sle_xm, 1);
    auto* buttons = new QHBoxLayout(gb_4);
    for (Button* b : {cb_f, cb_save, cb_print, cb_quit1}) buttons->addWidget(b);
    auto* top = new QHBoxLayout;
    top->addWidget(gb_2, 1);
    top->addWidget(gb_4);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(besideTree(tv_bm, {dw_6}, 4), 1);
    tabChain({em_ny, sle_xm, cb_f, cb_save, cb_print, cb_quit1, tv_bm, dw_6});

    setList(dw_6);
    // This class only reads m_node; queryList looks in it for the staff member of the last tree
    // choice.
    setFilter(m_node);
    setTree(tv_bm, {dw_1, dw_2, dw_3, dw_4, dw_5});
    cb_f->onClicked([this] { wf_dw_find(); });
    cb_save->onClicked([this] { cb_save_clicked(); });
    cb_print->onClicked([this] { cb_print_clicked(); });
    cb_quit1->onClicked([this] { close(); });
}

w_gz_bb_gzk::~w_gz_bb_gzk() = default;

void w_gz_bb_gzk::open() {
    f_resize(*this);
    is_nf = Clock::instance().now().date().toString(QStringLiteral("yyyy"));
    em_ny->setText(is_nf);
    // Cleared before the tree opens, so that a staff code set while it opens is not wiped
    // afterwards.
    is_rylsh.clear();
    openTree(true);
    bindViews({dw_6});
}

void w_gz_bb_gzk::nodeChosen(const org::UnitChoice& choice) {
    // Choices at other levels leave is_rylsh alone, so it can differ from m_node.is_rylsh, which
    // queryList tests.
    if (choice.level == org::Staff) is_rylsh = choice.code;
}

void w_gz_bb_gzk::queryList() {
    // With staff member 0012 chosen and then his department, the card is emptied here, yet
    // is_rylsh still holds 0012 and the query button asks for his card again.
    if (m_node.is_rylsh.isEmpty()) {
        is_nf = em_ny->text().trimmed().left(4);
        dw_6->reset();
        return;
    }
    wf_dw_find();
}

void w_gz_bb_gzk::wf_dw_find() {
    // Read again on each query, since the user may have typed another year after the last one.
    is_nf = em_ny->text().trimmed().left(4);
    const ListQuery q =
        venka::payCardQuery(session().sqlca.dialect(), is_nf, sle_xm->text().trimmed(), is_rylsh);
    // Empty SQL means the year was not accepted. Returning before readList leaves the rows and
    // headings of the previous card on screen.
    if (q.sql.isEmpty()) {
        messageBox(QStringLiteral("系统信息"), QStringLiteral("年度输入有误，请重新输入!!!"));
        em_ny->setFocus();
        return;
    }
    readList(q);  // a year without its pay table has no card
    dw_6->setText(QStringLiteral("t_gsmc"), session().gs_dwmc);
    // For is_nf "2024" the heading reads "2024年度 工资卡".
    dw_6->setText(QStringLiteral("t_bbmc"), is_nf + QStringLiteral("年度 工资卡"));
    dw_6->setFocus();
}

void w_gz_bb_gzk::cb_save_clicked() {
    report::saveRowsToFile(*dw_6, QStringLiteral("需要将工资卡保存到文件吗？"));
    dw_6->setFocus();
}

void w_gz_bb_gzk::cb_print_clicked() {
    // A negative result leaves the focus where it is; otherwise it goes back to the card.
    if (report::printWithChoice(*this, *dw_6, QStringLiteral("需要打印工资卡吗？"),
                                {QStringLiteral("工资卡"), is_nf}) >= 0)
        dw_6->setFocus();
}

}  // namespace pelmo
