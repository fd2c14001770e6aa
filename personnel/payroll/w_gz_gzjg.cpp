#include "personnel/payroll/w_gz_gzjg.h"

#include "base/org_tree.h"
#include "base/yearly_tables.h"
#include "runtime/app/session.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/treeview.h"

#include <QHBoxLayout>

namespace pelmo {

w_gz_gzjg::w_gz_gzjg(Session& session, QWidget* parent)
    : PaySheetWindow(session, venka::PayTable::Yearly, parent) {
    tv_bm = create<TreeView>(QStringLiteral("tv_bm"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_rs_gsmc"));
    dw_2 = create<DataView>(QStringLiteral("dw_2"), QStringLiteral("d_rs_bmmc"));
    dw_3 = create<DataView>(QStringLiteral("dw_3"), QStringLiteral("d_rs_ksmc"));
    dw_4 = create<DataView>(QStringLiteral("dw_4"), QStringLiteral("d_rs_bzmc"));
    dw_5 = create<DataView>(QStringLiteral("dw_5"), QStringLiteral("d_rs_zyzl_l"));
    dw_12 = create<DataView>(QStringLiteral("dw_12"), QStringLiteral("d_rs_zyzl_l"));
    dw_6 = create<DataView>(QStringLiteral("dw_6"), QStringLiteral("d_gz_gzjg"));
    createShared(dw_6, dw_12);
    for (DataView* hidden : {dw_1, dw_2, dw_3, dw_4, dw_5}) hidden->setVisible(false);
    org::setPictures(*tv_bm);
    org::connectTree(*this, *tv_bm, [this] { tv_bm_doubleclicked(); });
    auto* body = new QHBoxLayout;
    body->addWidget(tv_bm, 1);
    body->addWidget(dw_6, 3);
    layOut(body);
}

void w_gz_gzjg::open() {
    openShared();
    for (DataView* source : {dw_1, dw_2, dw_3, dw_4, dw_5}) {
        source->setTransObject(&session().sqlca);
        source->retrieve();
    }
    wf_dw_init();
    wf_db_check();
    wf_dw_setup();
    wf_cb_enable();
    ii_action = 0;
    is_ztbh = QStringLiteral("01");
}

void w_gz_gzjg::wf_dw_init() {
    org::wf_dw_init(*tv_bm, {dw_1->dataStore(), dw_2->dataStore(), dw_3->dataStore(), dw_4->dataStore(),
                             dw_5->dataStore()});
    ii_action = 0;
}

void w_gz_gzjg::wf_db_check() { yearly::checkThisYear(session().sqlca); }

void w_gz_gzjg::tv_bm_doubleclicked() {
    org::UnitFilter node;
    const bool chosen = org::chooseUnit(*tv_bm, ii_action, node);
    is_rylsh = node.rylsh;
    is_gsbh = node.gsbh;
    is_bmbh = node.bmbh;
    is_ksbh = node.ksbh;
    is_bzbh = node.bzbh;
    if (chosen) wf_dw_find();
}

}  // namespace pelmo
