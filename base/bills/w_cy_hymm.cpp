/*
 * Asks for a password in the masked entry field and shows `gs_find.sname` in the title, set when
 * the window opens.
 */
#include "base/bills/w_cy_hymm.h"

#include "runtime/app/session.h"

namespace pelmo {

w_cy_hymm::w_cy_hymm(Session& session, QWidget* parent)
    : w_cy_entry(session, QStringLiteral("会员密码"), QStringLiteral("密码:"), true, parent) {}

void w_cy_hymm::open() {
    w_cy_entry::open();
    setWindowTitle(QStringLiteral("会员密码 [%1]").arg(session().gs_find.sname));
}

}  // namespace pelmo
