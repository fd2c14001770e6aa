/*
 * Edits the attendance items and can reset them to the built-in set. The base window does the
 * listing and saving; this class supplies the code's form, the defaults of an appended row and the
 * reset.
 */
#include "attendance/setup/w_kq_kqxm.h"

#include "base/schema/attendance_settings.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/ui/dataview.h"

namespace pelmo {

w_kq_kqxm::w_kq_kqxm(Session& session, QWidget* parent)
    : KqCodeListWindow(session,
                       {.title = QStringLiteral("考勤项目"),
                        .view = QStringLiteral("d_kq_kqxm"),
                        .code = QStringLiteral("kqbm"),
                        .codeName = QStringLiteral("编码")},
                       QStringLiteral("&P 项目"), parent) {}

QString w_kq_kqxm::storedCode(const QString& typed) const {
    // Codes of two or more characters pass unchanged, which also keeps the fill length from going
    // negative.
    return typed.size() < 2 ? QString(2 - typed.size(), u'0') + typed : typed;
}

void w_kq_kqxm::fillAppendedRow(long row) {
    dw_1->setItem(row, QStringLiteral("jsfx"), QStringLiteral("+"));
    dw_1->setItem(row, QStringLiteral("jsfs"), QStringLiteral("1"));
}

void w_kq_kqxm::cb_prn_clicked() {
    // Taken before the question, so the rows are stamped with the moment of the click, not of the
    // answer.
    const QDateTime now = Clock::instance().now();
    runWhileBrowsing(QStringLiteral("确实需要重新设定考勤项目吗？"),
                     [&] { return kqsetup::resetItems(session().sqlca, now, session().gs_pname); });
}

}  // namespace pelmo
