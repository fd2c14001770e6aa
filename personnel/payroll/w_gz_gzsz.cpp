/*
 * Applies attendance settings to a group of ticked staff and shows their registrations. Both batch
 * actions follow one path: collect the ticked members, clear gs_find, open a dialog, read its
 * answer from gs_find, run the batch with progress shown on the list, then report failure, no
 * change or success in that order. Setting rules ends with the staff list read again, while
 * registering or removing only clears the ticks. The registrations are read by wf_dw_kqjl, which
 * also fills the headings that the printout carries.
 */
#include "personnel/payroll/w_gz_gzsz.h"

#include "base/dialogs/kq_dialog.h"
#include "base/functions/f_printing.h"
#include "personnel/payroll/batch_lists.h"
#include "personnel/payroll/staff_batch.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/radiobutton.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"

#include <QHBoxLayout>

namespace pelmo {

namespace {
const QString kNotice = QStringLiteral("系统提示");
const QString kInfo = QStringLiteral("系统信息");
}  // namespace

w_gz_gzsz::w_gz_gzsz(Session& session, QWidget* parent)
    : StaffBatchWindow(session, QStringLiteral("考勤规则"), QStringLiteral("d_rs_zyzl_kq"),
                       QStringLiteral("r_kq_kqjl"), parent) {
    cb_s = create<Button>(QStringLiteral("cb_s"), QStringLiteral("&S 设置"));
    cb_r = create<Button>(QStringLiteral("cb_r"), QStringLiteral("&D 登记"));
    // Never laid out or shown; historyColumns hands it out for its columns.
    dw_8 = create<DataView>(QStringLiteral("dw_8"), QStringLiteral("d_kq_kqjl"));
    dw_8->setVisible(false);

    auto* search = new QHBoxLayout;
    search->addWidget(st_xm);
    search->addWidget(sle_xm, 1);
    search->addWidget(st_sl);
    auto* buttons = new QHBoxLayout;
    for (Button* b : {cb_f, cb_r, cb_s, cb_print, cb_quit1}) buttons->addWidget(b);
    layOut(search, buttons);
    tabChain({sle_xm, rb_1, rb_2, cb_f, cb_r, cb_s, cb_print, cb_quit1, tv_bm, dw_6, dw_7});

    // Headings other than 选择 do nothing here.
    wire({.storedTicks = false, .headingsSort = false});
    cb_s->onClicked([this] { cb_s_clicked(); });
    cb_r->onClicked([this] { cb_r_clicked(); });
    cb_print->onClicked([this] { cb_print_clicked(); });
}

w_gz_gzsz::~w_gz_gzsz() = default;

void w_gz_gzsz::open() { openLists(); }

void w_gz_gzsz::wf_dw_kqjl() {
    // MM is replaced by the month and 01 stays as literal text, so any day in May 2024 gives
    // "20240501".
    const QString monthStart = Clock::instance().now().date().toString(QStringLiteral("yyyyMM01"));
    readList(venka::registrationHistory(session().sqlca, list->filter(), monthStart,
                                        dw_7->dataStore()->columnNames()));
    const long rows = dw_7->rowCount();
    // Rows count from 1. The heading takes the start date of the first row and the end date of the
    // last, so it depends on the order of the rows; without rows both are empty and no item is
    // read.
    const QString first = rows > 0 ? dw_7->getItemString(1, QStringLiteral("qsrq")) : QString();
    const QString last = rows > 0 ? dw_7->getItemString(rows, QStringLiteral("zzrq")) : QString();
    dw_7->setText(QStringLiteral("t_gsmc"), session().gs_gsmc);
    dw_7->setText(QStringLiteral("t_xfmc"), QStringLiteral("职员考勤记录表"));
    dw_7->setText(QStringLiteral("t_rq"), venka::registrationPeriod(first, last));
    // Brought to the front once rows and headings are in place.
    showHistory();
}

void w_gz_gzsz::cb_s_clicked() {
    const QList<venka::BatchMember> members =
        tickedOrRefuse(QStringLiteral("请先选择需要设置考勤规则的员工!!!"));
    // Without ticked staff the dialog is not opened at all.
    if (members.isEmpty()) return;
    str_data& gs_find = session().gs_find;
    // Clears what an earlier dialog left in the shared structure, so that closing this one without
    // an answer yields no rule below.
    kqdialog::clearAnswer(gs_find);
    openWindow(QStringLiteral("w_kq_kqgz"));
    const std::optional<kqrules::Rule> rule = kqrules::ruleOfAnswer(gs_find);
    if (!rule) return;
    Transaction& sqlca = session().sqlca;
    // Looked up for the closing message; the batch itself works from the rule.
    const QString name = kqrules::shiftName(sqlca, rule->bcbh).trimmed();
    const venka::BatchResult done =
        venka::applyRules(sqlca, members, *rule, [this](long row) { list->progress(row); });
    // A failed batch returns before the list is read again, so the ticks stay as they were.
    if (done.failed) {
        venka::tellBatchFailure(sqlca, QStringLiteral("考勤规则设置失败"), done);
        return;
    }
    if (done.changed == 0) {
        messageBox(kNotice, QStringLiteral("没有选定可以设置班次的员工!!!") + venka::skippedNote(done));
        return;
    }
    wf_dw_find();  // read again: the rules shown, every tick cleared
    messageBox(kNotice,
               QStringLiteral("共有%1个员工的班次 [%2] 已经设置完毕!!!").arg(done.changed).arg(name) +
                   venka::skippedNote(done));
}

void w_gz_gzsz::cb_r_clicked() {
    const QList<venka::BatchMember> members =
        tickedOrRefuse(QStringLiteral("请先选择需要登记考勤事项的员工!!!"));
    if (members.isEmpty()) return;
    str_data& gs_find = session().gs_find;
    kqdialog::clearAnswer(gs_find);
    openWindow(QStringLiteral("w_kq_kqxx"));
    // The dialog's answer in scode chooses the action: "1" registers, "2" removes, and empty means
    // it was left without an answer.
    const QString mode = gs_find.scode;
    if (mode.isEmpty()) return;
    // The fields of gs_find are reused under unrelated names. Their order must match the members
    // of Range, because the braces fill them by position.
    const kqregister::Range range{gs_find.sname, gs_find.sfilter, gs_find.svalue, gs_find.wtitle};
    // Registering needs this item code. Removing is given the range alone, so there the code
    // serves only for the name in the messages.
    const QString kqbm = gs_find.dwname;
    Transaction& sqlca = session().sqlca;
    const QString name = kqregister::itemName(sqlca, kqbm).trimmed();
    // Shared by both branches, so the list shows progress in the same way for either action.
    const auto progress = [this](long row) { list->progress(row); };
    venka::BatchResult done;
    if (mode == u"1")
        done = venka::registerItems(sqlca, members, kqbm, range, stamp(), progress);
    else if (mode == u"2")
        done = venka::removeRegistrations(sqlca, members, range, progress);
    // The mode is tested again to choose the title, as both branches end in the same result type.
    if (done.failed) {
        venka::tellBatchFailure(
            sqlca, mode == u"2" ? QStringLiteral("考勤记录删除失败") : QStringLiteral("考勤事项登记失败"),
            done);
        return;
    }
    if (done.changed == 0) {
        messageBox(kNotice,
                   QStringLiteral("没有选定可以登记%1信息的员工!!!").arg(name) + venka::skippedNote(done));
        return;
    }
    list->clearTicks();  // done: a second click asks for staff again
    messageBox(kNotice, (mode == u"2" ? QStringLiteral("已经删除了%1个员工的%2记录已经被删除!!!")
                                      : QStringLiteral("共有%1个员工的%2记录已经登记成功!!!"))
                                .arg(done.changed)
                                .arg(name) +
                            venka::skippedNote(done));
}

void w_gz_gzsz::cb_print_clicked() {
    // The conditions run from left to right, so the question appears only in record mode and with
    // rows to print. In other cases, or after a No, the click just moves the focus to the
    // registrations.
    if (rb_2->isChecked() && dw_7->rowCount() > 0 &&
        messageBox(kInfo, QStringLiteral("需要打印考勤记录吗？"), Icon::Question, Buttons::YesNo, 1) == 1) {
        // A negative result is a failure; its text is shown and the focus stays where it was.
        if (f_printing(reportName(QString()), *dw_7) < 0) {
            messageBox(kNotice, f_print_error());
            return;
        }
    }
    dw_7->setFocus();
}

}  // namespace pelmo
