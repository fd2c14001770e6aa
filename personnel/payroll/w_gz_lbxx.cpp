/*
 * Lets the user pick one pay category and hands its code back through session().gs_find, which the
 * caller reads after the dialog closes. The caller puts the code to leave out in sname before
 * opening, because open reads it while filling the list. OK leaves sname alone, so the caller can
 * still use it afterwards.
 */
#include "personnel/payroll/w_gz_lbxx.h"

#include "base/functions/f_resize.h"
#include "personnel/payroll/pay_dialog_look.h"
#include "runtime/app/session.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/statictext.h"

namespace pelmo {

w_gz_lbxx::w_gz_lbxx(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("工资类别"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("请选择工资类别"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("类别:"));
    ddlb_lb = create<DropDownListBox>(QStringLiteral("ddlb_lb"));
    cb_1 = create<Button>(QStringLiteral("cb_1"), QStringLiteral("确定"));
    cb_2 = create<Button>(QStringLiteral("cb_2"), QStringLiteral("取消"));
    layPayDialog(*this, st_2, gb_2, st_1, ddlb_lb, cb_1, cb_2);
    cb_1->onClicked([this] { cb_1_clicked(); });
    cb_2->onClicked([this] { cb_2_clicked(); });
}

void w_gz_lbxx::open() {
    f_resize(*this);
    str_data& find = session().gs_find;
    find.scode.clear();
    find.svalue.clear();
    ddlb_lb->addItem(QString());
    // A code equal to the one to leave out is skipped; the database's order is kept.
    const QList<Values> rows = session().sqlca.selectAll(
        QStringLiteral("SELECT DISTINCT jybh, jymc FROM xt_jyxh WHERE xhqz = '工资类别'"));
    for (const Values& r : rows) {
        const QString code = r.value(0).toString();
        // A null code stays in the list, and a null sname leaves nothing out.
        if (!r.value(0).isNull() && !find.sname.isNull() && code == find.sname) continue;
        ddlb_lb->addItem(QStringLiteral("[%1] %2").arg(code, r.value(1).toString()));
    }
    ddlb_lb->selectItem(0);
    cb_1->setFocus();
}

void w_gz_lbxx::cb_1_clicked() {
    const QString text = ddlb_lb->text().trimmed();
    // The code is cut at the bracket, not by position, since the entries here are not padded:
    // "[01] name" has the bracket at 3, and mid(1, 2) gives "01". The blank entry has none and is
    // ignored.
    const qsizetype close = text.indexOf(u']');
    if (text.isEmpty() || close < 0) return;
    str_data& find = session().gs_find;
    find.scode = QStringLiteral("1");
    find.svalue = text.mid(1, close - 1);
    // Qualified because the local variable close hides the member function.
    Window::close();
}

void w_gz_lbxx::cb_2_clicked() {
    str_data& find = session().gs_find;
    find.scode.clear();
    find.sname.clear();
    find.svalue.clear();
    close();
}

}  // namespace pelmo
