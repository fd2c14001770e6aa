/*
 * Shows either the ticked staff or a month's schedules beside the organisation tree, and starts
 * the scheduling runs for the ticked staff. The month in is_ny and the filter kept by list decide
 * what the schedule query reads. A run begins in cb_r_clicked, which offers the month's days
 * through the session's gs_find, opens the dialog and reads the answer back from the same
 * structure. A Scheduler then does the writing, and its counts and findings about rest days make
 * up the closing message.
 */
#include "attendance/schedule/w_kq_kqpb.h"

#include "attendance/schedule/schedule.h"
#include "base/dialogs/date_entry.h"
#include "base/dialogs/kq_dialog.h"
#include "base/functions/f_resize.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/radiobutton.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {
const QString kNotice = QStringLiteral("系统提示");

/// What a run that put rest days on the staff members' own shifts adds to its closing message.
QString restDaysTold(const kqschedule::Scheduler& run) {
    // An empty text lets the caller append the result without testing it first.
    if (!run.restDaysOnOwnShift()) return QString();
    return QStringLiteral(
        "\n休息的周六日排了本人的班次: 休息日取名称为\"休息\"的班次, 现在没有这样的一个班次。请在[考勤管理]-"
        "[基础资料]-[考勤班次]中设一个名称为\"休息\"的班次, 再重新排班。");
}
/// What an assignment of a chosen shift adds to its closing message: the staff whose records rest on
/// Saturdays or Sundays of the range, and those days, which took the shift as every other day.
QString restDaysWorkedTold(const kqschedule::Scheduler& run) {
    const auto& staff = run.chosenOnRestDays();
    // Only an assignment of a chosen shift fills this list, so a run on the staff members' own
    // shifts adds nothing here.
    if (staff.isEmpty()) return QString();
    QStringList lines;
    // At most ten staff members are spelled out, which keeps the message box to a readable height.
    for (qsizetype i = 0; i < staff.size() && i < 10; ++i) {
        QStringList days;
        // QDate counts the week from Monday as 1, so 6 is Saturday; the list holds only Saturdays
        // and Sundays, which makes every other day a Sunday. Saturday 7 June reads "06.07(六)".
        for (const QDate& d : staff[i].days)
            days << d.toString(QStringLiteral("MM.dd")) +
                        (d.dayOfWeek() == 6 ? QStringLiteral("(六)") : QStringLiteral("(日)"));
        // The three texts go in with one arg() call, so a "%1" inside a name is not taken for a
        // place to fill.
        lines << QStringLiteral("%1(%2): %3")
                     .arg(staff[i].ygxm, staff[i].ygbh, days.join(QStringLiteral("、")));
    }
    // The number is the whole count, not the remainder: with 12 staff members, ten lines are
    // followed by "等 12 人".
    if (staff.size() > 10) lines << QStringLiteral("等 %1 人").arg(staff.size());
    return QStringLiteral(
               "\n所选班次[%1]%2排在了范围内的每一天, 也排在了以下职员在职员资料中设为休息的周六日:\n%3\n"
               "这些日子将按该班次判定出勤 (不打卡即为旷工); 如只排工作日, 请按工作日的日期重新排班, "
               "或不选班次排班 (休息的周六日取名称为\"休息\"的班次)。")
        .arg(run.chosenShift(), run.chosenName(), lines.join(u'\n'));
}
}  // namespace

w_kq_kqpb::w_kq_kqpb(Session& session, QWidget* parent)
    : ListWindow(session, QStringLiteral("考勤排班"), parent) {
    st_5 = create<StaticText>(QStringLiteral("st_5"), QStringLiteral("年月:"));
    em_ny = create<EditMask>(QStringLiteral("em_ny"), QStringLiteral("yyyy.mm"));
    st_xm = create<StaticText>(QStringLiteral("st_xm"), QStringLiteral("姓名:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    rb_1 = create<RadioButton>(QStringLiteral("rb_1"), QStringLiteral("职员"));
    rb_2 = create<RadioButton>(QStringLiteral("rb_2"), QStringLiteral("排班表"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 查询"));
    cb_r = create<Button>(QStringLiteral("cb_r"), QStringLiteral("&R 排班"));
    cb_print = create<Button>(QStringLiteral("cb_print"), QStringLiteral("&P 打印"));
    cb_quit1 = create<Button>(QStringLiteral("cb_quit1"), QStringLiteral("&Q 退 出"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    gb_3 = create<GroupBox>(QStringLiteral("gb_3"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    tv_bm = create<TreeView>(QStringLiteral("tv_bm"));
    dw_6 = create<DataView>(QStringLiteral("dw_6"), QStringLiteral("d_rs_zyzl_kq"));
    dw_7 = create<DataView>(QStringLiteral("dw_7"), QStringLiteral("d_kq_kqpb"));
    // The order of the tuple matters: the first five views feed the tree, the last one goes to the
    // query button.
    std::tie(dw_1, dw_2, dw_3, dw_4, dw_5, dw_0) = makeTreeSources();
    // Checked before setListChoice attaches its handler below, so this first choice starts no
    // retrieval.
    rb_1->setChecked(true);
    st_sl->setTextColor(Qt::red);
    st_sl->setFrameShape(QFrame::Box);
    // Room for a count of several thousand staff, also while it is empty.
    st_sl->setAlignment(Qt::AlignCenter);
    st_sl->setMinimumWidth(st_sl->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));

    auto* month = new QHBoxLayout(gb_2);
    month->addWidget(st_5);
    month->addWidget(em_ny);
    month->addWidget(st_xm);
    month->addWidget(sle_xm, 1);
    auto* lists = new QHBoxLayout(gb_3);
    lists->addWidget(rb_1);
    lists->addWidget(rb_2);
    rowIn(gb_4, {cb_f, cb_r, cb_print, cb_quit1})->addWidget(st_sl);
    auto* top = new QHBoxLayout;
    top->addWidget(gb_2, 1);
    top->addWidget(gb_3);
    top->addWidget(gb_4);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(besideTree(tv_bm, {dw_6, dw_7}, 3), 1);

    // Has to come after the views, the name box and the count exist, because it takes their
    // pointers; setFilter and the handlers below dereference list.
    list = kqstaff::attachList(*this, dw_6, sle_xm, st_sl, dw_7, {dw_1, dw_2, dw_3, dw_4, dw_5});
    setFilter(*list);
    setTree(tv_bm, {dw_1, dw_2, dw_3, dw_4, dw_5});
    setNameBox(sle_xm, true);
    setQueryButton(cb_f, dw_0);
    // Schedules are changed through the runs of cb_r, not by typing into the list.
    dw_7->setReadOnly(true);
    em_ny->onModified([this] { em_ny_modified(); });
    setListChoice(rb_1, rb_2, nullptr, [this] { wf_dw_pbjl(); });
    cb_r->onClicked([this] { cb_r_clicked(); });
    cb_print->onClicked([] {});  // nothing to print yet
    cb_quit1->onClicked([this] { close(); });
}

w_kq_kqpb::~w_kq_kqpb() = default;

void w_kq_kqpb::open() {
    f_resize(*this);
    // The node and the name go first, so that the month and the tree are opened without a search
    // left over.
    list->clearNode();
    sle_xm->clear();
    openMonth(em_ny, Clock::instance().now().date());
    bindViews({dw_6, dw_7});
    openTree();
}

void w_kq_kqpb::wf_dw_find() { list->wf_dw_find(); }

void w_kq_kqpb::wf_dw_pbjl() {
    Transaction& sqlca = session().sqlca;
    kqstaff::Query q = kqschedule::listQuery(sqlca, is_ny, list->filter(), dw_7->dataStore()->columnNames());
    // A year without its table has no schedules.
    q.table = QStringLiteral("kq_pb") + is_ny.left(4);
    // The table comes from the first four characters of is_ny: 202403 reads kq_pb2024.
    retrieveList(sqlca, *dw_7, q);
    list->showSecond();
    // The query dialog's condition serves one retrieval. It is dropped only after listQuery has
    // taken it from the filter; the next reload goes by month and node again.
    list->is_where = Condition();
}

void w_kq_kqpb::em_ny_modified() {
    // A month that takeMonth refuses starts no query, so the list on show stays as it is.
    if (dateentry::takeMonth(*em_ny, QStringLiteral("年月"), is_ny)) queryList();
}

void w_kq_kqpb::cb_r_clicked() {
    // The row numbers are taken once and used until the run ends, both to look up the staff
    // numbers and to mark progress, so the staff list must not be reloaded in between.
    const QList<long> ticked = list->tickedRows();
    // Ticks count only while the staff list is the one chosen; with the schedule list in front the
    // user would not see whom the run affects.
    if (!rb_1->isChecked() || ticked.isEmpty()) {
        messageBox(kNotice, QStringLiteral("请先选择需要排班的员工!!!"));
        return;
    }
    str_data& gs_find = session().gs_find;
    // The dialog opens on the month the window shows.
    const QDate first = datetext::toDate(is_ny + QStringLiteral("01"));
    // For 202402, first is 1 February and adding 29 - 1 days gives the 29th, so the offered range
    // always stays within the month.
    if (first.isValid())
        kqdialog::offerDays(gs_find, first, first.addDays(first.daysInMonth() - 1));
    else
        kqdialog::clearAnswer(gs_find);
    // The answer is read on the next line, so this call must not return before the dialog has
    // closed.
    openWindow(QStringLiteral("w_kq_pbxx"));
    const QString action = gs_find.scode;
    // The dialog empties the answer when it opens, so closing it without choosing an action ends
    // here too.
    if (action.isEmpty()) return;
    Transaction& sqlca = session().sqlca;
    // Trimming makes a shift number of blanks count as no choice, which means each staff member's
    // own shift.
    kqschedule::Scheduler run(sqlca, gs_find.sname, gs_find.svalue, gs_find.dwname.trimmed(),
                              Clock::instance().now(), session().gs_pname);
    if (!run.datesValid() && (action == u"1" || action == u"2" || action == u"3")) {
        messageBox(kNotice, QStringLiteral("开始时间或结束时间不是有效的日期!!!"));
        return;
    }
    QStringList staff;
    for (long row : ticked) staff << list->rylsh(row);
    // staff was filled from ticked in the same order, so position i of the run is row ticked[i]:
    // with rows 3, 7 and 8 ticked, position 1 marks row 7.
    const auto progress = [&](qsizetype i) { list->progress(ticked[i]); };
    // A run is one change: a failure keeps nothing of it and says so.
    const auto failed = [&](const QString& what) {
        // Told before the list is read again, which meets the same failure of the database.
        const QString text = QStringLiteral("%1失败，原排班记录保持不变!!!").arg(what);
        // The plain message box is the fallback for when tellSaveFailure reports that it has told
        // nothing.
        if (!tellSaveFailure(sqlca, text)) messageBox(kNotice, text, Icon::Exclamation);
        wf_dw_pbjl();
    };
    if (action == u"1") {
        if (!run.oneMonth()) {
            messageBox(kNotice, QStringLiteral("班次未设置，不能排班!!!"));
            return;
        }
        // The schedule's days hold the shift's code: a shift without one would be written as no shift
        // at all, clearing the days, under a message of success.
        if (run.chosenShiftWithoutCode()) {
            messageBox(kNotice,
                       QStringLiteral("班次[%1]%2没有班次代码，不能排班!!!\n排班表的每一天记的是班次代码: "
                                      "请先在[考勤管理]-[基础资料]-[考勤班次]中填上这个班次的班次代码, "
                                      "再重新排班。")
                           .arg(run.chosenShift(), run.chosenName()));
            return;
        }
        // The count is of staff members written, not ticked: with five ticked and one lacking a
        // staff record it is 4. Zero and -1 are separate outcomes and must be told apart below.
        const long done = run.assign(staff, progress);
        if (done < 0) {
            failed(QStringLiteral("排班"));
        } else if (done > 0) {
            wf_dw_pbjl();
            messageBox(kNotice, QStringLiteral("共有%1个员工已经成功排班!!!").arg(done) + restDaysTold(run) +
                                    restDaysWorkedTold(run));
        } else {
            wf_dw_find();
            messageBox(kNotice, QStringLiteral("没有选定可以排班的员工!!!"));
        }
    } else if (action == u"2") {
        const long done = run.oneMonth() ? run.copy(staff, progress) : 0;
        // failed() has already told the user and reloaded the list, so the run must leave here
        // before the message of success.
        if (done < 0) return failed(QStringLiteral("复制排班记录"));
        wf_dw_pbjl();
        // restDaysWorkedTold is not added, since copying takes no chosen shift.
        messageBox(kNotice,
                   QStringLiteral("共有%1个员工的排班记录已经复制成功!!!").arg(done) + restDaysTold(run));
    } else if (action == u"3") {
        // Deletion goes by month, not by day: a range from 3 to 5 March removes the whole March
        // row of each ticked staff member.
        const long done = run.oneMonth() ? run.remove(staff, progress) : 0;
        if (done < 0) return failed(QStringLiteral("删除排班记录"));
        wf_dw_pbjl();
        messageBox(kNotice, QStringLiteral("已经删除了%1个员工的排班记录!!!").arg(done));
    }
}

}  // namespace pelmo
