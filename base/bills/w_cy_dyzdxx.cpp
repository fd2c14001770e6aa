/*
 * Shows the four values the opener left in `gs_find` and answers through the same record. The
 * constructor has to read `scode` before open() runs, because open() empties it to make room for
 * the answer. Both buttons write `scode` and then close the window.
 */
#include "base/bills/w_cy_dyzdxx.h"

#include "base/functions/f_resize.h"
#include "runtime/app/session.h"
#include "runtime/ui/button.h"
#include "runtime/ui/keys.h"

namespace pelmo {

w_cy_dyzdxx::w_cy_dyzdxx(Session& session, QWidget* parent)
    : w_cy_amounts(session, QStringLiteral("打印帐单"), parent) {
    const str_data& f = session.gs_find;
    sle_xfje = addField(QStringLiteral("sle_xfje"), QStringLiteral("消费金额:"), f.scode, false);
    sle_fwf = addField(QStringLiteral("sle_fwf"), QStringLiteral("服务费率:"), f.sname, false);
    sle_yhl = addField(QStringLiteral("sle_yhl"), QStringLiteral("折    扣:"), f.svalue, false);
    sle_ysje = addField(QStringLiteral("sle_ysje"), QStringLiteral("应收金额:"), f.sfilter, false);
    cb_f8 =
        addButton(QStringLiteral("cb_f8"), QStringLiteral("打印_F8"), vk::F8, [this] { cb_f8_clicked(); });
    cb_esc = addButton(QStringLiteral("cb_esc"), QStringLiteral("取消_Esc"), 0, [this] { cb_esc_clicked(); });
    setCancelButton(cb_esc);
}

void w_cy_dyzdxx::open() {
    f_resize(*this);
    // Emptied before the user can act, so the answer reads as cancelled unless cb_f8_clicked()
    // sets it to "1".
    session().gs_find.scode.clear();
    cb_f8->setFocus();
}

void w_cy_dyzdxx::cb_f8_clicked() {
    session().gs_find.scode = QStringLiteral("1");
    close();
}

void w_cy_dyzdxx::cb_esc_clicked() {
    session().gs_find.scode.clear();
    close();
}

}  // namespace pelmo
