/*
 * Shows the company report in a read-only grid and passes its save and print buttons to the shared
 * report actions. The constructor wires the buttons, and open() attaches the session's transaction
 * before it reads the rows. After an action the focus normally goes back to the grid.
 */
#include "personnel/org/w_rs_bb_gszl.h"

#include "base/functions/f_resize.h"
#include "personnel/org/report_actions.h"
#include "runtime/app/session.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/groupbox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

w_rs_bb_gszl::w_rs_bb_gszl(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    cb_save = create<Button>(QStringLiteral("cb_save"), QStringLiteral("&S 导 出"));
    cb_print = create<Button>(QStringLiteral("cb_print"), QStringLiteral("&P 打 印"));
    cb_quit = create<Button>(QStringLiteral("cb_quit"), QStringLiteral("&Q 退 出"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("r_rs_bb_gszl"));
    setWindowTitle(QStringLiteral("公司基本资料"));
    auto* buttons = new QHBoxLayout(gb_4);
    // The leading stretch pushes the buttons to the right edge.
    buttons->addStretch(1);
    for (Button* b : {cb_save, cb_print, cb_quit}) buttons->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addWidget(gb_4);
    all->addWidget(dw_1, 1);

    cb_save->onClicked([this] { cb_save_clicked(); });
    cb_print->onClicked([this] { cb_print_clicked(); });
    cb_quit->onClicked([this] { close(); });
}

void w_rs_bb_gszl::open() {
    f_resize(*this);
    dw_1->setTransObject(&session().sqlca);
    dw_1->retrieve();
    dw_1->setReadOnly(true);
    dw_1->setFocus();
}

void w_rs_bb_gszl::cb_save_clicked() {
    // The result is not needed: an empty view and a failed write are reported inside.
    report::saveRowsToFile(*dw_1, QStringLiteral("需要将公司资料保存到文件吗？"));
    dw_1->setFocus();
}

void w_rs_bb_gszl::cb_print_clicked() {
    // Focus returns after printing (1) and after a No (0), but not after a failed print (-1). The
    // empty report name makes the view's title serve.
    if (report::printWithQuestion(*dw_1, QStringLiteral("需要打印公司基本资料吗？"), {}) >= 0)
        dw_1->setFocus();
}

}  // namespace pelmo
