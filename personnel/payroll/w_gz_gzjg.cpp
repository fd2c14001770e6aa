/*
 * Puts the organisation tree and a pay sheet view into the shared pay sheet window.
 */
#include "personnel/payroll/w_gz_gzjg.h"

#include "runtime/ui/dataview.h"
#include "runtime/ui/treeview.h"

#include <QHBoxLayout>

namespace pelmo {

w_gz_gzjg::w_gz_gzjg(Session& session, QWidget* parent)
    : PaySheetWindow(session, venka::PayTable::Yearly, parent) {
    tv_bm = create<TreeView>(QStringLiteral("tv_bm"));
    std::tie(dw_1, dw_2, dw_3, dw_4, dw_5, dw_12) = makeTreeSources(QStringLiteral("dw_12"));
    dw_6 = create<DataView>(QStringLiteral("dw_6"), QStringLiteral("d_gz_gzjg"));
    // Both views must exist before they are handed to the shared setup.
    createShared(dw_6, dw_12);
    setTree(tv_bm, {dw_1, dw_2, dw_3, dw_4, dw_5});
    layOut(besideTree(tv_bm, {dw_6}, 3));
}

void w_gz_gzjg::open() {
    openShared();
    openTree();
    wf_db_check();
    wf_dw_setup();
    wf_cb_enable();
    // Set last, so these values replace whatever the setup calls above left there.
    ii_action = 0;
    is_ztbh = QStringLiteral("01");
}

}  // namespace pelmo
