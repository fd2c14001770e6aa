/*
 * Changes one pay item for a group of ticked staff and shows the log of such changes. cb_r_clicked
 * collects the ticked members, gets the item and amount from the dialog w_gz_gzxx through the
 * session's gs_find, lets venka::adjustPay write them and then brings the log to the front. The
 * staff list and the log share the filter and the window area, and printing takes whichever of the
 * two is showing.
 */
#include "personnel/payroll/w_gz_gzjl.h"

#include "base/dialogs/kq_dialog.h"
#include "base/reports/print_parts.h"
#include "personnel/payroll/batch_lists.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/radiobutton.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"

#include <QGridLayout>

namespace pelmo {

namespace {
const QString kNotice = QStringLiteral("系统提示");
}

w_gz_gzjl::w_gz_gzjl(Session& session, QWidget* parent)
    : StaffBatchWindow(session, QStringLiteral("工资调整"), QStringLiteral("d_rs_zyzl_gz"),
                       QStringLiteral("d_gz_tzjl"), parent) {
    em_jsrq = create<EditMask>(QStringLiteral("em_jsrq"), QStringLiteral("yyyy.mm.dd"));
    em_ksrq = create<EditMask>(QStringLiteral("em_ksrq"), QStringLiteral("yyyy.mm.dd"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("日期:"));
    cb_r = create<Button>(QStringLiteral("cb_r"), QStringLiteral("&R 工资"));

    auto* filters = new QGridLayout;
    filters->addWidget(st_2, 0, 0);
    filters->addWidget(em_ksrq, 0, 1);
    filters->addWidget(em_jsrq, 0, 2);
    filters->addWidget(st_xm, 1, 0);
    filters->addWidget(sle_xm, 1, 1, 1, 2);
    auto* buttons = new QGridLayout;
    int column = 0;
    // The four buttons fill columns 0 to 3 of the first row, so st_sl at row 1, column 3 sits
    // under cb_quit1.
    for (Button* b : {cb_f, cb_r, cb_print, cb_quit1}) buttons->addWidget(b, 0, column++);
    buttons->addWidget(st_sl, 1, 3);
    layOut(filters, buttons);
    tabChain({em_ksrq, em_jsrq, sle_xm, rb_1, rb_2, cb_f, cb_r, cb_print, cb_quit1, tv_bm, dw_6, dw_7});

    wire({.storedTicks = false, .headingsSort = true});
    setPeriod(em_ksrq, em_jsrq);
    cb_r->onClicked([this] { cb_r_clicked(); });
    cb_print->onClicked([this] { cb_print_clicked(); });
}

w_gz_gzjl::~w_gz_gzjl() = default;

void w_gz_gzjl::open() {
    openLists();
    const QDate today = Clock::instance().now().date();
    // Opened on 17 May, the period runs from 1 May to 17 May; on the first of a month both ends
    // are the same day.
    openPeriod(QDate(today.year(), today.month(), 1), today);
}

void w_gz_gzjl::wf_dw_tzjl() {
    // The log is limited by the list's filter and by the period in is_ksrq and is_jsrq; the view's
    // own column names are passed along for the query.
    readList(venka::adjustmentHistory(session().sqlca, list->filter(), is_ksrq, is_jsrq,
                                      dw_7->dataStore()->columnNames()));
    showHistory();
}

void w_gz_gzjl::cb_r_clicked() {
    const QList<venka::BatchMember> members = tickedOrRefuse(QStringLiteral("请先选择需要调整工资的员工!!!"));
    // An empty list ends the action before the dialog opens; tickedOrRefuse was given the text for
    // that case.
    if (members.isEmpty()) return;
    str_data& gs_find = session().gs_find;
    // gs_find is shared by the whole session, so old content is removed first; otherwise a dialog
    // left without an answer could be taken for a confirmed one.
    kqdialog::clearAnswer(gs_find);
    openWindow(QStringLiteral("w_gz_gzxx"));
    std::optional<venka::PayAdjustment> adjustment = venka::adjustmentOfAnswer(gs_find);
    if (!adjustment) return;
    // Zero and negative amounts end here with the staff list read again and nothing written.
    if (adjustment->amount <= Decimal()) {
        wf_dw_find();
        messageBox(kNotice, QStringLiteral("没有选定可以调整工资的员工!!!"));
        return;
    }
    Transaction& sqlca = session().sqlca;
    // The answer carries the item's code; its name is looked up for the adjustment and for the
    // closing message.
    adjustment->gzmc = venka::payItemName(sqlca, adjustment->gzbh);
    const venka::BatchResult done =
        venka::adjustPay(sqlca, members, *adjustment, stamp(), [this](long row) { list->progress(row); });
    // Failure is tested before the count, so a failed batch is not reported as one that merely
    // changed nobody.
    if (done.failed) {
        venka::tellBatchFailure(sqlca, QStringLiteral("工资调整失败"), done);
        return;
    }
    // Nobody changed: the staff list stays in front, and the note tells about skipped members.
    if (done.changed == 0) {
        messageBox(kNotice, QStringLiteral("没有选定可以调整工资的员工!!!") + venka::skippedNote(done));
        return;
    }
    // Done: the log in front and its mode chosen, so a second click asks for staff again.
    rb_2->setChecked(true);
    wf_dw_tzjl();
    // The count replaces %1 before the name replaces %2, so a percent sign in the item name is not
    // taken for a marker.
    messageBox(
        kNotice,
        QStringLiteral("共有%1个员工的%2已经调整成功!!!").arg(done.changed).arg(adjustment->gzmc.trimmed()) +
            venka::skippedNote(done));
}

void w_gz_gzjl::cb_print_clicked() {
    // isVisibleTo asks whether the log would show if this window did, so the answer does not
    // depend on the window itself being on screen.
    DataView* shown = dw_7->isVisibleTo(this) ? dw_7 : dw_6;
    if (shown->rowCount() < 1) {
        messageBox(kNotice, shown == dw_7 ? QStringLiteral("没有可以打印的工资调整记录!!!")
                                          : QStringLiteral("没有可以打印的员工，请先选择部门或查询!!!"));
        return;
    }
    // No job means no printing and no message; the focus still returns to the list.
    if (const std::optional<PrintJob> job = choosePrintJob(*this, true)) {
        QString error;
        if (printView(reportName(windowTitle()), *shown, *job, &error) < 0)
            messageBox(kNotice, QStringLiteral("打印出错!!!\n") + error);
    }
    shown->setFocus();
}

}  // namespace pelmo
