/*
 * Asks for one month and passes it back through the session's gs_find. Opening clears the
 * confirmation mark and fills the field, and only cb_1_clicked sets the mark again, after the
 * month has passed its check. The caller tells the two outcomes apart by scode.
 */
#include "personnel/payroll/w_gz_gzny.h"

#include "base/dialogs/date_entry.h"
#include "base/functions/f_resize.h"
#include "personnel/payroll/pay_dialog_look.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/ui/button.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/statictext.h"

namespace pelmo {

w_gz_gzny::w_gz_gzny(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("年月"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("请输入年月"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("年月:"));
    em_ny = create<EditMask>(QStringLiteral("em_ny"), QStringLiteral("yyyy.mm"));
    cb_1 = create<Button>(QStringLiteral("cb_1"), QStringLiteral("确定"));
    cb_2 = create<Button>(QStringLiteral("cb_2"), QStringLiteral("取消"));
    layPayDialog(*this, st_2, gb_2, st_1, em_ny, cb_1, cb_2);
    setTabOrder(em_ny, cb_1);
    setTabOrder(cb_1, cb_2);
    cb_1->onClicked([this] { cb_1_clicked(); });
    cb_2->onClicked([this] { cb_2_clicked(); });
}

void w_gz_gzny::open() {
    f_resize(*this);
    str_data& find = session().gs_find;
    // Only the mark is cleared here, because svalue still holds the caller's month and is read
    // next.
    find.scode.clear();
    // The month the caller hands over ("yyyy.mm" or "yyyymm"), else the current one.
    const std::optional<QString> given = dateentry::month(find.svalue);
    // A month "202405" is cut into "2024" and "05" and shown as "2024.05", the form the mask
    // expects.
    em_ny->setText(given ? given->left(4) + u'.' + given->mid(4, 2)
                         : Clock::instance().now().date().toString(QStringLiteral("yyyy.MM")));
    em_ny->setFocus();
}

void w_gz_gzny::cb_1_clicked() {
    // A month that fails the check keeps the dialog open and leaves gs_find untouched.
    if (!dateentry::checkMonth(*em_ny, QStringLiteral("年月"))) return;
    str_data& find = session().gs_find;
    find.scode = QStringLiteral("1");
    find.svalue = em_ny->text().trimmed();
    close();
}

void w_gz_gzny::cb_2_clicked() {
    str_data& find = session().gs_find;
    find.scode.clear();
    find.svalue.clear();
    close();
}

void w_gz_gzny::key(int vk, int) {
    str_data& find = session().gs_find;
    // Emptied before the key is looked at. On Enter cb_1_clicked writes both fields again if the
    // month is valid; if not, they stay empty while the dialog remains open.
    find.scode.clear();
    find.svalue.clear();
    // The parameter hides the namespace of the same name, but a name before :: is looked up among
    // scopes only, so vk::Enter still finds the constant.
    if (vk == vk::Enter)
        cb_1_clicked();
    else if (vk == vk::Escape)
        close();
}

}  // namespace pelmo
