#include "attendance/setup/w_kq_jbcs.h"

#include "attendance/setup/setup_defaults.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"

namespace pelmo {

w_kq_jbcs::w_kq_jbcs(Session& session, QWidget* parent)
    : KqCodeListWindow(session,
                       {.title = QStringLiteral("基本参数"),
                        .view = QStringLiteral("d_kq_jbcs"),
                        .code = QStringLiteral("dmbh"),
                        .codeName = QStringLiteral("参数编码")},
                       QStringLiteral("&P 参数"), parent) {}

QString w_kq_jbcs::storedCode(const QString& typed) const {
    bool number = false;
    typed.toLongLong(&number);
    return number && typed.size() < 2 ? QStringLiteral("0") + typed : typed;
}

void w_kq_jbcs::cb_prn_clicked() {
    const QDateTime now = Clock::instance().now();
    runWhileBrowsing(QStringLiteral("确实需要重新设定系统参数吗？"),
                     [&] { return kqsetup::seedSettings(session().sqlca, now, session().gs_pname); });
}

}  // namespace pelmo
