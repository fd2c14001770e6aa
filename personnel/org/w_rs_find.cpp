/*
 * Offers the rows of one data view for picking and hands the chosen code back through the session.
 * The caller fills gs_find before opening the window and reads scode after it closes. open loads
 * the list from those settings; Enter and a double-click lead to wf_pick, which writes scode, and
 * Esc leads to cancel, which clears it.
 */
#include "personnel/org/w_rs_find.h"

#include "base/functions/f_resize.h"
#include "runtime/app/session.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"

#include <QVBoxLayout>

namespace pelmo {

w_rs_find::w_rs_find(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("选择"));
    gb_3 = create<GroupBox>(QStringLiteral("gb_3"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"));
    auto* inner = new QVBoxLayout(gb_3);
    inner->addWidget(dw_1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(gb_3);

    // Esc is handled here for the list and in key for the rest of the window. Enter on an empty
    // list picks nothing, but still returns 1 like Esc.
    dw_1->onKey([this](int vk, int) -> long {
        if (vk == vk::Escape) {
            cancel();
            return 1;
        }
        if (vk == vk::Enter) {
            if (dw_1->rowCount() >= 1) wf_pick();
            return 1;
        }
        return 0;
    });
    dw_1->onDoubleClicked([this](long row, const QString&) {
        if (row > 0) wf_pick();
    });
    dw_1->onRowFocusChanged([this](long row) {
        if (dw_1->rowCount() >= 1) dw_1->highlightRow(row);
    });
}

// Names are compared whole. An unlisted view gives an empty column, and wf_pick then writes no
// code, so a new code list has to be added here before it can answer.
QString w_rs_find::answerColumn(const QString& view) {
    if (view == u"d_gz_gzlb" || view == u"d_gz_gzxm") return QStringLiteral("jybh");
    static const QStringList kCodeLists = {
        QStringLiteral("d_rs_dwxz"),    QStringLiteral("d_rs_jjlx"),    QStringLiteral("d_rs_hyxz"),
        QStringLiteral("d_rs_dm_brgx"), QStringLiteral("d_rs_dm_brsf"), QStringLiteral("d_rs_dm_gwgz"),
        QStringLiteral("d_rs_dm_gzjb"), QStringLiteral("d_rs_dm_hkxz"), QStringLiteral("d_rs_dm_hklx"),
        QStringLiteral("d_rs_dm_xb"),   QStringLiteral("d_rs_dm_hy"),   QStringLiteral("d_rs_dm_jg"),
        QStringLiteral("d_rs_dm_mz"),   QStringLiteral("d_rs_dm_jszc"), QStringLiteral("d_rs_dm_whcd"),
        QStringLiteral("d_rs_dm_wyyz"), QStringLiteral("d_rs_dm_sxcd"), QStringLiteral("d_rs_dm_lglx"),
        QStringLiteral("d_rs_dm_psfs"), QStringLiteral("d_rs_dm_pxfs"), QStringLiteral("d_rs_dm_pxjg"),
        QStringLiteral("d_rs_dm_rylb"), QStringLiteral("d_rs_dm_xw"),   QStringLiteral("d_rs_dm_xzzw"),
        QStringLiteral("d_rs_dm_zzmm"), QStringLiteral("d_rs_dm_zy"),   QStringLiteral("d_rs_dm_zzyy"),
    };
    return kCodeLists.contains(view) ? QStringLiteral("bm") : QString();
}

void w_rs_find::open() {
    f_resize(*this);
    const str_data& find = session().gs_find;
    // A view no deliverable defines leaves the list empty: Esc is the way out.
    if (dw_1->setDataObject(find.dwname)) {
        dw_1->setTransObject(&session().sqlca);
        if (find.dwname == u"d_cy_jgdw")
            dw_1->retrieve({find.sfilter});
        else
            dw_1->retrieve();
    }
    dw_1->setReadOnly(true);
    if (dw_1->rowCount() >= 1) dw_1->scrollToRow(1);
    dw_1->setColumn(1);
    dw_1->setFocus();
}

void w_rs_find::key(int vk, int keyflags) {
    if (vk == vk::Escape) {
        cancel();
        return;
    }
    Window::key(vk, keyflags);
}

// The clearing tells the caller that nothing was picked, even if scode held a value when the
// window opened.
void w_rs_find::cancel() {
    session().gs_find.scode.clear();
    close();
}

void w_rs_find::wf_pick() {
    const long row = dw_1->getRow();
    str_data& find = session().gs_find;
    const QString column = answerColumn(find.dwname);
    // With answer column bm, a current row whose bm is 05 puts 05 in scode and the window closes;
    // a row with an empty code leaves it open for another choice.
    if (row >= 1 && !column.isEmpty()) find.scode = dw_1->getItemString(row, column);
    if (!find.scode.isEmpty()) close();
}

}  // namespace pelmo
