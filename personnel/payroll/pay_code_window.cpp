/*
 * Adapts the general code list window to one pay code group by adding a print button, tying new
 * rows to the group and padding short codes. The base constructor must have built the button bar
 * before the print button can be put into it.
 */
#include "personnel/payroll/pay_code_window.h"

#include "base/functions/f_printing.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/messagebox.h"

#include <QBoxLayout>

namespace pelmo {

PayCodeWindow::PayCodeWindow(Session& session, const QString& group, const QString& view, QWidget* parent)
    : CodeListWindow(session,
                     {group, view, QStringLiteral("jybh"), QStringLiteral("编码"), 4, Chooser::None,
                      QStringLiteral("xhqz"), QString(), QString()},
                     parent),
      is_xmlb(group) {
    cb_prn = create<Button>(QStringLiteral("cb_prn"), QStringLiteral("&P 打印"));
    auto* bar = static_cast<QBoxLayout*>(gb_1->layout());
    // Looking up the position of cb_quit puts the print button just before it, whatever else the
    // bar holds.
    bar->insertWidget(bar->indexOf(cb_quit), cb_prn);
    // The button groups are given to the editor again so that they include cb_prn.
    editor.setButtons({cb_add, cb_modi, cb_dele, cb_prn, cb_quit}, {cb_ok, cb_cancel}, cb_add);
    cb_prn->onClicked([this] { cb_prn_clicked(); });
}

void PayCodeWindow::open() {
    is_key = is_xmlb;  // new rows take the group
    CodeListWindow::open();
}

// "7" is stored "0007" and "1A" "001A"; a code that starts with a letter is kept as typed.
QString PayCodeWindow::storedCode(const QString& typed) const {
    // The empty test comes first because typed[0] needs a character.
    if (!typed.isEmpty() && typed.size() < 4 && typed[0] >= u'0' && typed[0] <= u'9')
        return QString(4 - typed.size(), QLatin1Char('0')) + typed;
    return typed;
}

void PayCodeWindow::cb_prn_clicked() {
    const QString title = QStringLiteral("系统信息");
    if (messageBox(title, QStringLiteral("需要打印功能资料吗？"), Icon::Question, Buttons::YesNo, 2) != 1)
        return;
    // A negative result means that printing failed, and the print error is then shown under the
    // same title.
    if (f_printing({is_xmlb, QString()}, *dw_1) < 0) messageBox(title, f_print_error());
}

}  // namespace pelmo
