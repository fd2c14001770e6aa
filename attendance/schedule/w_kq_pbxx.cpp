/*
 * Asks for a date range and an optional shift and hands them back through the session's gs_find.
 * Opening takes the offered days out of that structure and then empties it, so a window closed
 * without an action reads as cancelled. Assign, copy and delete all go through answer(), which
 * checks both dates before it writes anything; a refused date leaves the window open.
 */
#include "attendance/schedule/w_kq_pbxx.h"

#include "base/dialogs/date_entry.h"
#include "base/dialogs/kq_dialog.h"
#include "base/functions/f_resize.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/statictext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

w_kq_pbxx::w_kq_pbxx(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("考勤排班"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("考 勤 排 班"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("开始时间:"));
    em_ksrq = create<EditMask>(QStringLiteral("em_ksrq"), QStringLiteral("yyyy.mm.dd"));
    st_21 = create<StaticText>(QStringLiteral("st_21"), QStringLiteral("结束时间:"));
    em_jsrq = create<EditMask>(QStringLiteral("em_jsrq"), QStringLiteral("yyyy.mm.dd"));
    st_22 = create<StaticText>(QStringLiteral("st_22"), QStringLiteral("排班班次:"));
    ddlb_bc = create<DropDownListBox>(QStringLiteral("ddlb_bc"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    cb_1 = create<Button>(QStringLiteral("cb_1"), QStringLiteral("排班"));
    cb_2 = create<Button>(QStringLiteral("cb_2"), QStringLiteral("复制"));
    cb_3 = create<Button>(QStringLiteral("cb_3"), QStringLiteral("删除"));
    cb_4 = create<Button>(QStringLiteral("cb_4"), QStringLiteral("取消"));

    kqdialog::paint(*this);
    st_2->setTextColor(Qt::yellow);
    st_2->setTextSize(14, true);
    st_22->setTextColor(Qt::yellow);
    auto* grid = new QGridLayout(gb_2);
    grid->addWidget(st_1, 0, 0);
    grid->addWidget(em_ksrq, 0, 1);
    grid->addWidget(st_21, 1, 0);
    grid->addWidget(em_jsrq, 1, 1);
    grid->addWidget(st_22, 2, 0);
    grid->addWidget(ddlb_bc, 2, 1);
    auto* buttons = new QHBoxLayout;
    for (Button* b : {cb_1, cb_2, cb_3, cb_4}) buttons->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addWidget(st_2, 0, Qt::AlignHCenter);
    all->addWidget(gb_2);
    all->addLayout(buttons);
    // Each call places one widget after another, so the calls have to stay in chain order: end
    // date, shift, start date, then assign, copy, cancel and, last, delete.
    setTabOrder(em_jsrq, ddlb_bc);
    setTabOrder(ddlb_bc, em_ksrq);
    setTabOrder(em_ksrq, cb_1);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, cb_4);
    setTabOrder(cb_4, cb_3);

    cb_1->onClicked([this] { cb_1_clicked(); });
    cb_2->onClicked([this] { cb_2_clicked(); });
    cb_3->onClicked([this] { cb_3_clicked(); });
    cb_4->onClicked([this] { cb_4_clicked(); });
}

void w_kq_pbxx::open() {
    f_resize(*this);
    // The days the schedule window hands over (its month), else today.
    const auto [from, to] = kqdialog::offeredDays(session().gs_find, Clock::instance().now().date());
    // Must follow the reading of the offered days, which lie in the same structure; from and to
    // are copies and survive it.
    kqdialog::clearAnswer(session().gs_find);
    em_ksrq->setDate(from);
    em_jsrq->setDate(to);
    // DISTINCT lists a shift once even if kq_bcsj holds several rows with the same number and
    // name.
    kqdialog::fillCodes(*ddlb_bc, session().sqlca,
                        QStringLiteral("SELECT DISTINCT bcbh, bcmc FROM kq_bcsj ORDER BY bcbh"));
    cb_1->setFocus();
}

void w_kq_pbxx::answer(const QString& action, const QString& shift) {
    // The start date is checked first, and if it is refused the end date is not looked at, so the
    // user gets one complaint at a time.
    if (!dateentry::checkDay(*em_ksrq, QStringLiteral("开始日期")) ||
        !dateentry::checkDay(*em_jsrq, QStringLiteral("结束日期")))
        return;
    str_data& g = session().gs_find;
    g.scode = action;
    // The mask shows "2024.03.05", while the scheduler expects "20240305".
    g.sname = datetext::ofDisplay(em_ksrq->text());
    g.svalue = datetext::ofDisplay(em_jsrq->text());
    // These two fields carry no part of this answer and are emptied so that no older value travels
    // with it.
    g.sfilter.clear();
    g.wtitle.clear();
    g.dwname = shift;
    close();
}

void w_kq_pbxx::cb_1_clicked() { answer(QStringLiteral("1"), kqdialog::chosenCode(*ddlb_bc)); }

// Copying takes its codes from the month before, so a shift picked in the list is deliberately not
// passed on.
void w_kq_pbxx::cb_2_clicked() { answer(QStringLiteral("2"), QString()); }

void w_kq_pbxx::cb_3_clicked() { answer(QStringLiteral("3"), QString()); }

// Goes past answer() and its date checks, so the dialog can be cancelled with an unfinished date
// in a field.
void w_kq_pbxx::cb_4_clicked() {
    kqdialog::clearAnswer(session().gs_find);
    close();
}

}  // namespace pelmo
