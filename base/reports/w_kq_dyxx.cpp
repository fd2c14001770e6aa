/*
 * Lets the operator pick a printer, pages and paper, and leaves the choice in the session's
 * gs_find for the opener to read after the window closes. The constructor builds the controls and
 * wires the buttons; open() then fills in the defaults, which needs the printer list first. Both
 * accepting buttons end in answer() and differ only in the `scode` they pass, while cancelling
 * empties the fields that answer() writes.
 */
#include "base/reports/w_kq_dyxx.h"

#include "base/dialogs/entry_keys.h"
#include "base/dialogs/kq_dialog.h"
#include "base/functions/f_resize.h"
#include "base/lists/window_layout.h"
#include "runtime/app/session.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/statictext.h"

#include <QGridLayout>

namespace pelmo {

w_kq_dyxx::w_kq_dyxx(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("设置打印机"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("设置打印机"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("打印机:"));
    ddlb_printer = create<DropDownListBox>(QStringLiteral("ddlb_printer"));
    st_21 = create<StaticText>(QStringLiteral("st_21"), QStringLiteral("页码范围:"));
    em_ks = create<EditMask>(QStringLiteral("em_ks"), QStringLiteral("######"));
    em_js = create<EditMask>(QStringLiteral("em_js"), QStringLiteral("######"));
    st_22 = create<StaticText>(QStringLiteral("st_22"), QStringLiteral("纸张大小:"));
    ddlb_xm = create<DropDownListBox>(QStringLiteral("ddlb_xm"));
    cb_1 = create<Button>(QStringLiteral("cb_1"), QStringLiteral("打印"));
    cb_2 = create<Button>(QStringLiteral("cb_2"), QStringLiteral("预览"));
    cb_3 = create<Button>(QStringLiteral("cb_3"), QStringLiteral("取消"));

    ddlb_printer->setSorted(true);
    ddlb_xm->setSorted(true);
    for (const char* paper : {"A4", "半刀", "全刀"}) ddlb_xm->addItem(QString::fromUtf8(paper));

    st_2->setTextSize(12, true);
    auto* grid = new QGridLayout(gb_2);
    grid->addWidget(st_1, 0, 0);
    grid->addWidget(ddlb_printer, 0, 1, 1, 2);
    grid->addWidget(st_21, 1, 0);
    grid->addWidget(em_ks, 1, 1);
    grid->addWidget(em_js, 1, 2);
    grid->addWidget(st_22, 2, 0);
    grid->addWidget(ddlb_xm, 2, 1, 1, 2);
    dialogLayout(this, st_2, gb_2, {cb_1, cb_2}, cb_3);
    // The tab order starts at the page fields, although the printer stands above them in the grid.
    tabChain({em_ks, em_js, ddlb_printer, ddlb_xm, cb_1, cb_2, cb_3});

    enterMovesOn(*this, em_ks, em_js, ddlb_printer, ddlb_xm);
    cb_1->onClicked([this] { cb_1_clicked(); });
    cb_2->onClicked([this] { cb_2_clicked(); });
    cb_3->onClicked([this] { cb_3_clicked(); });
}

// Appends to the list without emptying it first, so it is meant to run once per window. With no
// printer installed it returns before touching the list.
bool w_kq_dyxx::wf_get_printer() {
    const QStringList names = Printers::names();
    if (names.isEmpty()) return false;
    for (const QString& n : names) ddlb_printer->addItem(n);
    return true;
}

bool w_kq_dyxx::printerOnly() const { return parm().toString() == u"printer"; }

void w_kq_dyxx::open() {
    f_resize(*this);
    // The hidden fields still receive their defaults below; answer() leaves them out when only the
    // printer is asked.
    for (QWidget* w : std::initializer_list<QWidget*>{st_21, em_ks, em_js, st_22, ddlb_xm})
        w->setVisible(!printerOnly());
    str_data& gs_find = session().gs_find;
    kqdialog::clearAnswer(gs_find);
    em_ks->setText(QStringLiteral("1"));
    // Six nines fill the six places of the mask, so the untouched range 1 to 999999 stands for the
    // whole report.
    em_js->setText(QStringLiteral("999999"));
    ddlb_xm->setText(QStringLiteral("全刀"));
    if (wf_get_printer()) {
        // The workstation's default printer is offered first; with none, the first of the list. The
        // choice goes with this job only: no setting of the workstation is written.
        const QString preferred = Printers::defaultName().trimmed();
        // List positions count from 1, and findItem() gives 0 for a name that is not in the list.
        if (preferred.isEmpty() || ddlb_printer->findItem(preferred) == 0)
            ddlb_printer->selectItem(1);
        else
            ddlb_printer->setText(preferred);
    }
    // Set once here: neither answer() nor cb_3_clicked() touches `dwname`, so it outlives a
    // cancel.
    gs_find.dwname = ddlb_printer->text(1).trimmed();
    cb_1->setFocus();
}

void w_kq_dyxx::cb_1_clicked() { answer(QStringLiteral("1")); }

void w_kq_dyxx::cb_2_clicked() { answer(QStringLiteral("2")); }

// The fields are written before close(), since the opener reads them once the window is gone. For
// example, 预览 in a printer-only dialog gives `scode` "2" and the printer in `sname`, and writes no
// pages or paper.
void w_kq_dyxx::answer(const QString& scode) {
    str_data& gs_find = session().gs_find;
    gs_find.scode = scode;
    gs_find.sname = ddlb_printer->text();
    if (!printerOnly()) {
        gs_find.svalue = em_ks->text().trimmed();
        gs_find.sfilter = em_js->text().trimmed();
        gs_find.wtitle = ddlb_xm->text().trimmed();
    }
    close();
}

void w_kq_dyxx::cb_3_clicked() {
    str_data& gs_find = session().gs_find;
    // choosePrintJob() takes the empty `scode` as cancelled and returns nullopt.
    gs_find.scode.clear();
    gs_find.sname.clear();
    gs_find.svalue.clear();
    gs_find.sfilter.clear();
    gs_find.wtitle.clear();
    close();
}

}  // namespace pelmo
