/*
 * Builds and drives a monthly pay report: the month, the name text and the staff condition select
 * rows of one pay table, and the rows fill a report that can be exported or printed. A month typed
 * by the user is parsed into `is_ny`, passed to the derived window's hook and then read through
 * wf_dw_find(). That method takes no arguments: it reads `is_ny`, the name text and `is_where` as
 * they stand, so these must be set before it runs. A window with two layouts settles its layout at
 * opening, before headings and title are written.
 */
#include "personnel/payroll/pay_report_window.h"

#include "base/dialogs/date_entry.h"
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
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

PayReportWindow::PayReportWindow(Session& session, const QString& title, venka::PayTable source,
                                 const QString& suffix, Layouts layouts, QWidget* parent)
    : ListWindow(session, title, parent),
      m_report(title),
      m_source(source),
      m_suffix(suffix),
      m_layouts(std::move(layouts)) {
    // The larger layout is the one the report is created with; open() replaces it only when there
    // is a smaller one and the pay items fit it.
    st_5 = create<StaticText>(QStringLiteral("st_5"), QStringLiteral("年月:"));
    em_ny = create<EditMask>(QStringLiteral("em_ny"), QStringLiteral("yyyy.mm"));
    st_xm = create<StaticText>(QStringLiteral("st_xm"), QStringLiteral("姓名:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 查询"));
    cb_save = create<Button>(QStringLiteral("cb_save"), QStringLiteral("&S 导 出"));
    cb_print = create<Button>(QStringLiteral("cb_print"), QStringLiteral("&P 打 印"));
    cb_quit = create<Button>(QStringLiteral("cb_quit"), QStringLiteral("&Q 退 出"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("记录数:"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), m_layouts.larger);
    dw_0 = create<DataView>(QStringLiteral("dw_0"), QStringLiteral("d_rs_zyzl_l"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    dw_0->setVisible(false);
    st_sl->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    st_sl->setMinimumWidth(60);

    auto* filters = new QHBoxLayout(gb_2);
    filters->addWidget(st_5);
    filters->addWidget(em_ny);
    filters->addWidget(st_xm);
    filters->addWidget(sle_xm, 1);
    auto* buttons = new QHBoxLayout(gb_4);
    for (Button* b : {cb_f, cb_save, cb_print, cb_quit}) buttons->addWidget(b);
    buttons->addWidget(st_1);
    buttons->addWidget(st_sl);
    auto* top = new QHBoxLayout;
    top->addWidget(gb_2, 1);
    top->addWidget(gb_4);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(dw_1, 1);
    // The default puts the name box before the month; a derived window that wants the month first
    // calls monthFirst(true) after this constructor, which replaces the chain.
    monthFirst(false);

    setList(dw_1, st_sl);
    setNameBox(sle_xm);
    setQueryButton(cb_f, dw_0);
    em_ny->onModified([this] { em_ny_modified(); });
    cb_save->onClicked([this] { cb_save_clicked(); });
    cb_print->onClicked([this] { cb_print_clicked(); });
    cb_quit->onClicked([this] { close(); });
    dw_1->onKey([this](int vk, int) -> long { return dw_1_key(vk); });
}

PayReportWindow::~PayReportWindow() = default;

void PayReportWindow::monthFirst(bool first) {
    if (first)
        tabChain({cb_f, cb_save, cb_print, cb_quit, em_ny, sle_xm});
    else
        tabChain({cb_f, cb_save, cb_print, cb_quit, sle_xm, em_ny});
}

void PayReportWindow::open() {
    f_resize(*this);
    // An empty smaller layout means a window of one layout, so neither the choice nor the headings
    // apply. The choice comes before wf_dw_setup(), because the headings are written to the
    // objects of whichever layout the report then has.
    if (!m_layouts.smaller.isEmpty()) {
        if (venka::smallerPayLayout(session().sqlca)) dw_1->setDataObject(m_layouts.smaller);
        wf_dw_setup();
    }
    openMonth(em_ny, Clock::instance().now().date());
    bindViews({dw_0, dw_1});
    wf_title();
    // With no rows there is nothing to move through, so the cursor starts in the month box;
    // otherwise it starts in the report.
    if (dw_1->rowCount() < 1)
        em_ny->setFocus();
    else
        dw_1->setFocus();
}

void PayReportWindow::wf_dw_setup() {
    // A heading the layout lacks (an item beyond its columns) is passed over.
    for (const venka::PayHeading& h : venka::payHeadings(session().sqlca)) dw_1->setText(h.object, h.name);
}

void PayReportWindow::wf_dw_find() {
    // The table is chosen anew from `is_ny` on each read, so a month of another year reads that
    // year's table when the source is the yearly one.
    readList(venka::monthlyPayQuery(session().sqlca.dialect(), m_source, is_ny, nameText(), is_where));
    wf_title();
    dw_1->setFocus();
}

void PayReportWindow::wf_title() {
    dw_1->setText(QStringLiteral("t_gsmc"), session().gs_dwmc);
    dw_1->setText(QStringLiteral("t_bbmc"), venka::monthTitle(is_ny, m_suffix));
    const std::pair<const QString*, const QString*> units[] = {
        {&is_bmbh, &is_bmmc}, {&is_ksbh, &is_ksmc}, {&is_bzbh, &is_bzmc}};
    const char* objects[] = {"t_bm", "t_ks", "t_bz"};
    // A unit whose code is empty leaves its object's text as the layout has it. Code "01" with
    // name "A " shows as "[01] A". Both values go into one arg() call, so a "%1" inside a code or
    // name is not replaced in turn.
    for (int i = 0; i < 3; ++i)
        if (!units[i].first->isEmpty())
            dw_1->setText(QString::fromLatin1(objects[i]),
                          QStringLiteral("[%1] %2").arg(*units[i].first, units[i].second->trimmed()));
}

void PayReportWindow::em_ny_modified() {
    // An emptied box, or text that takeMonth() does not accept, ends here: the report keeps its
    // rows and no query runs.
    if (em_ny->text().trimmed().isEmpty()) return;
    if (!dateentry::takeMonth(*em_ny, QStringLiteral("年月"), is_ny)) return;
    // The hook runs between the parsing and the query, so a derived window sees the new month in
    // `is_ny` and can still adjust what the query reads.
    monthTaken();
    wf_dw_find();
    // An empty month that the other pay table holds: said, with the window that fills this one.
    if (dw_1->rowCount() < 1) {
        const QString told = venka::payMonthElsewhere(session().sqlca, m_source, is_ny, windowTitle());
        if (!told.isEmpty()) messageBox(QStringLiteral("系统提示"), told);
    }
}

void PayReportWindow::cb_save_clicked() {
    report::saveRowsToFile(*dw_1, QStringLiteral("需要将%1保存到文件吗？").arg(m_report));
    dw_1->setFocus();
}

void PayReportWindow::cb_print_clicked() {
    // A negative result leaves the focus where it is; zero or more returns it to the report.
    if (report::printWithChoice(*this, *dw_1, QStringLiteral("需要打印%1吗？").arg(m_report),
                                reportName(m_report)) >= 0)
        dw_1->setFocus();
}

long PayReportWindow::dw_1_key(int vk) {
    if (vk == vk::F1) {
        sle_xm->setFocus();
        return 1;
    }
    // Enter acts as Tab inside the report: the Tab is posted and Enter itself is reported as dealt
    // with by the 1. Keys other than F1 and Enter return 0.
    if (vk == vk::Enter) {
        dw_1->postKey(vk::Tab);
        return 1;
    }
    return 0;
}

}  // namespace pelmo
