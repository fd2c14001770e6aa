/*
 * Puts the pay sheet view alone, without a tree, into the shared pay sheet window on the permanent
 * table.
 */
#include "personnel/payroll/w_gz_gzjg1.h"

#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/statictext.h"

#include <QVBoxLayout>

namespace pelmo {

w_gz_gzjg1::w_gz_gzjg1(Session& session, QWidget* parent)
    : PaySheetWindow(session, venka::PayTable::Permanent, parent) {
    // What the menu calls it: the pay sheets of every month.
    setWindowTitle(QStringLiteral("工资总表"));
    dw_2 = create<DataView>(QStringLiteral("dw_2"), QStringLiteral("d_rs_zyzl_l"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_gz_gzjg"));
    // The sheet comes first and the staff list second, although their numbers run the other way.
    createShared(dw_1, dw_2);
    auto* body = new QVBoxLayout;
    body->addWidget(dw_1);
    layOut(body);
}

void w_gz_gzjg1::open() {
    openShared();
    showCount();
    // Read-only from the start, before wf_dw_setup and wf_cb_enable run.
    dw_1->setReadOnly(true);
    em_ny->setFocus();
    wf_dw_setup();
    wf_cb_enable();
    is_ztbh = QStringLiteral("01");
    ii_action = 0;
}

}  // namespace pelmo
