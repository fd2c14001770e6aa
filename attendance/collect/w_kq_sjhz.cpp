/*
 * Drives the punch collection window from construction to shutdown. The constructor builds the
 * views and wires the events, then open() fills in the date range, the second connection and, on
 * the yearly tables, the tree. Queries run through wf_dw_find() or wf_dw_skjl(), which share the
 * base's date range but take their conditions from different places. Actions against the time
 * clock read the settings again first and pass them on through clockAction(). Marking and batch
 * deletion in the punch list share il_start, il_end and il_cnt, while m_tables decides which of
 * these paths are open at all.
 */
#include "attendance/collect/w_kq_sjhz.h"

#include "attendance/clock/clock_commands.h"
#include "base/dialogs/kq_dialog.h"
#include "base/functions/f_resize.h"
#include "base/org/org_units.h"
#include "base/settings/system_settings.h"
#include "runtime/app/files.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/core/gbk.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/filedialog.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/radiobutton.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"

#include <QFileInfo>
#include <algorithm>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {

const QString kTitle = QStringLiteral("系统信息");
const QString kNotice = QStringLiteral("系统提示");
// A mark lives in the row's own data: column bz holds exactly this text or something else. The
// colours, F2, F4 and F9 compare with it, so whatever writes a mark must write this constant.
const QString kMark = QStringLiteral("选择");
const QString kMarkColumn = QStringLiteral("bz");

/// The punch list's headings that sort, with the order each sets (ascending).
const std::pair<const char*, const char*> kHeadingSorts[] = {
    {"skrq_t", "skrq A, sksj A, ygbh A"},         {"ygbh_t", "ygbh A, skrq A, sksj A"},
    {"ygxm_t", "ygxm A, skrq A, sksj A"},         {"ygkh_t", "ygkh A, skrq A, sksj A"},
    {"bcbh_t", "bcbh A, skrq A, sksj A, ygbh A"}, {"kqfs_t", "kqfs A, skrq A, sksj A, ygbh A"},
    {"xzzw_t", "xzzw A, skrq A, sksj A, ygbh A"},
};

}  // namespace

// Order matters here: the views must exist before attachList() takes their pointers, and the table
// set decides the filter and the visible controls before the events are connected. No query is
// started by the code here; open() sets the range first.
w_kq_sjhz::w_kq_sjhz(Session& session, TableSet tables, QWidget* parent)
    : ListWindow(session, QStringLiteral("考勤记录汇总"), parent), m_tables(tables) {
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("日期:"));
    em_ksrq = create<EditMask>(QStringLiteral("em_ksrq"), QStringLiteral("yyyy.mm.dd"));
    em_jsrq = create<EditMask>(QStringLiteral("em_jsrq"), QStringLiteral("yyyy.mm.dd"));
    st_xm = create<StaticText>(QStringLiteral("st_xm"), QStringLiteral("姓名:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    gb_1 = create<GroupBox>(QStringLiteral("gb_1"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 查询"));
    cb_d = create<Button>(QStringLiteral("cb_d"), QStringLiteral("&D 下载记录"));
    cb_i = create<Button>(QStringLiteral("cb_i"), QStringLiteral("&I 文件导入"));
    cb_k = create<Button>(QStringLiteral("cb_k"), QStringLiteral("&K 补卡"));
    cb_quit = create<Button>(QStringLiteral("cb_quit"), QStringLiteral("&Q 退出"));
    cb_u = create<Button>(QStringLiteral("cb_u"), QStringLiteral("&U 上传员工资料"));
    cb_r = create<Button>(QStringLiteral("cb_r"), QStringLiteral("导入"));
    rb_1 = create<RadioButton>(QStringLiteral("rb_1"), QStringLiteral("职员"));
    rb_2 = create<RadioButton>(QStringLiteral("rb_2"), QStringLiteral("记录"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    st_keys = create<StaticText>(QStringLiteral("st_keys"));
    tv_bm = create<TreeView>(QStringLiteral("tv_bm"));
    dw_7 = create<DataView>(QStringLiteral("dw_7"), QStringLiteral("d_kq_sjhz"));
    dw_6 = create<DataView>(QStringLiteral("dw_6"), QStringLiteral("d_rs_zyzl_kq"));
    // The order of the tie is fixed: the first five views feed the tree and attachList(), the
    // sixth goes to the query button as dw_0.
    std::tie(dw_1, dw_2, dw_3, dw_4, dw_5, dw_0) = makeTreeSources();
    dw_12 = create<DataView>(QStringLiteral("dw_12"), QStringLiteral("d_kq_ysjl1"));
    dw_9 = create<DataView>(QStringLiteral("dw_9"), QStringLiteral("d_kq_kqj"));
    // Both are used as data holders and are placed in no layout, so they stay hidden.
    for (QWidget* hidden : {dw_12, dw_9}) hidden->setVisible(false);
    // Nothing in this window starts the upload or the staff import.
    for (Button* off : {cb_u, cb_r}) {
        // The fixed tables switch both buttons back on further down.
        off->setVisible(false);
        off->setEnabled(false);
    }
    rb_1->setChecked(true);
    st_sl->setTextColor(Qt::red);
    st_sl->setBackColor(Qt::white);
    st_sl->setFrameShape(QFrame::Box);
    st_sl->setMinimumWidth(80);
    st_keys->setText(dw_7->text(QStringLiteral("t_keys")));
    // This bars typing into the list; the key handler still changes the mark column through
    // setItem().
    dw_7->setReadOnly(true);
    dw_7->setVisible(false);
    st_keys->setVisible(false);

    rowIn(gb_1, {cb_f, cb_d, cb_i, cb_k, cb_quit});
    auto* range = new QHBoxLayout;
    range->addWidget(st_2);
    range->addWidget(em_ksrq);
    range->addWidget(em_jsrq);
    range->addWidget(gb_1, 1);
    auto* name = new QHBoxLayout;
    name->addWidget(st_xm);
    name->addWidget(sle_xm, 1);
    name->addWidget(rb_1);
    name->addWidget(rb_2);
    name->addWidget(cb_u);
    name->addWidget(cb_r);
    name->addStretch(1);
    name->addWidget(st_sl);
    auto* lists = new QVBoxLayout;
    lists->addWidget(dw_6, 1);
    lists->addWidget(dw_7, 1);
    lists->addWidget(st_keys);
    auto* panes = new QHBoxLayout;
    panes->addWidget(tv_bm, 1);
    panes->addLayout(lists, 3);
    auto* all = new QVBoxLayout(this);
    all->addLayout(range);
    all->addLayout(name);
    all->addLayout(panes, 1);

    // The list gets both views and the count label, so it can switch between staff and punches;
    // showSecond() in wf_dw_skjl() brings up dw_7.
    list = kqstaff::attachList(*this, dw_6, sle_xm, st_sl, dw_7, {dw_1, dw_2, dw_3, dw_4, dw_5});
    setFilter(*list);
    if (fixedTables()) {
        // The punch list alone, with the exchange buttons; the staff condition is the window's own.
        cb_d->setText(QStringLiteral("&D 下载考勤记录"));
        for (QWidget* off : std::initializer_list<QWidget*>{tv_bm, dw_6, rb_1, rb_2, cb_i, cb_k})
            off->setVisible(false);
        for (Button* on : {cb_u, cb_r}) {
            on->setVisible(true);
            on->setEnabled(true);
        }
        // Needed although the radio button is hidden: conditionTarget() looks at rb_2, and
        // wf_dw_skjl() takes its condition from the window's is_where. Left on rb_1, the query
        // dialog's answer would go to the staff list's condition and never reach the punch query.
        rb_2->setChecked(true);
        dw_7->setVisible(true);
        setFilter(*this);
    } else {
        setTree(tv_bm, {dw_1, dw_2, dw_3, dw_4, dw_5});
    }
    setNameBox(sle_xm);
    setQueryButton(cb_f, dw_0);
    setPeriod(em_ksrq, em_jsrq);
    // The row count is tested because a focus change can be reported for a list without rows,
    // where there is nothing to highlight.
    dw_7->onRowFocusChanged([this](long row) {
        if (dw_7->rowCount() >= 1) dw_7->highlightRow(row);
    });
    dw_7->onKey([this](int vk, int keyflags) -> long { return dw_7_key(vk, keyflags); });
    dw_7->onDoubleClicked([this](long, const QString&) { dw_7_doubleclicked(); });
    dw_7->onClicked([this](long, const QString& object) { dw_7_clicked(object); });
    // The punch query is handed over only after the setChecked() calls above, so those cannot
    // start it while the date range is still unset.
    setListChoice(rb_1, rb_2, dw_7, [this] { wf_dw_skjl(); });
    cb_d->onClicked([this] { cb_d_clicked(); });
    cb_u->onClicked([this] { cb_u_clicked(); });
    cb_r->onClicked([this] { cb_r_clicked(); });
    cb_i->onClicked([this] { cb_i_clicked(); });
    cb_k->onClicked([this] { cb_k_clicked(); });
    cb_quit->onClicked([this] { close(); });
}

// Defined here because the header only declares Transaction, and destroying the unique_ptr kq_sql
// needs the complete type.
w_kq_sjhz::~w_kq_sjhz() = default;

void w_kq_sjhz::open() {
    setWindowTitle(session().gs_title +
                   QStringLiteral(" --- [考勤记录汇总%1]").arg(tableset::titleMark(m_tables)));
    f_resize(*this);
    readClockSettings();

    // The range starts as yesterday and today by calendar: opened on 1 March 2024 it runs from
    // 2024.02.29 to 2024.03.01.
    const QDate today = Clock::instance().now().date();
    openPeriod(today.addDays(-1), today);
    sle_xm->clear();
    // The window owns this connection and clockAction() lends it out as a plain pointer, which is
    // null until this line has run.
    kq_sql = std::make_unique<Transaction>(QStringLiteral("kq_sql"));
    list->clearNode();
    bindViews({dw_6, dw_7, dw_9});
    if (fixedTables()) {
        sle_xm->setFocus();
    } else {
        openTree();
        wf_db_check();
    }
    ii_action = 0;
}

// The refresh used after a query, a download, a staff import and hand entry. On the yearly tables
// it reads the staff list, even when the action changed punches, and hides the key legend, which
// belongs to the punch list.
void w_kq_sjhz::wf_dw_find() {
    if (fixedTables()) {
        wf_dw_skjl();
        return;
    }
    list->wf_dw_find();
    st_keys->setVisible(false);
}

void w_kq_sjhz::wf_dw_skjl() {
    Transaction& sqlca = session().sqlca;
    // A local copy: putting the punch condition into f.where below leaves the staff list's own
    // condition untouched.
    kqstaff::StaffFilter f = list->filter();
    // The fixed tables' query dialog offers the staff master's columns; the other's the punch row's.
    Condition staff;
    (fixedTables() ? staff : f.where) = is_where;
    kqstaff::Query q = collect::punchListQuery(sqlca, is_ksrq, is_jsrq, f, m_tables, staff);
    // A year nobody has opened has no punch table and no punches.
    q.table = collect::listTable(is_jsrq, m_tables);
    if (retrieveList(sqlca, *dw_7, q) < 0) {
        // The database as a whole is told by its reason, once: the list itself may have told it.
        if (dbFailed(sqlca))
            dbFailureBox(sqlca, QStringLiteral("考勤记录查询失败!!!"), QString());
        else
            messageBox(kTitle, QStringLiteral("考勤记录查询失败: %1!!!").arg(sqlca.sqlerrtext),
                       Icon::StopSign);
    }
    // Reached after a failed read too, so the view switches to the punch list and its legend
    // whatever the outcome.
    list->showSecond();
    st_keys->setVisible(true);
}

// Returns a reference, so the caller writes straight into the chosen list's condition. The radio
// button's state at the moment of the call decides which one that is.
Condition& w_kq_sjhz::conditionTarget() { return rb_2->isChecked() ? is_where : list->is_where; }

// An empty box starts no query, so the clear() calls at the end of the button handlers leave the
// shown list as it is.
void w_kq_sjhz::sle_xm_modified() {
    if (!nameText().isEmpty()) wf_dw_find();
}

// Clicks on objects without an entry in the table are ignored. A click on ygxm_t, for example,
// sorts by name, then date, then time; sort() is skipped when the view rejects the order.
void w_kq_sjhz::dw_7_clicked(const QString& object) {
    const QString name = object.trimmed();
    for (const auto& [heading, order] : kHeadingSorts) {
        if (name != QLatin1String(heading)) continue;
        if (dw_7->setSort(QString::fromLatin1(order))) dw_7->sort();
        return;
    }
}

// An empty setting counts as unset. Only the server address has a working default; the kind and
// the database become empty, which the callers or the exchange must deal with. The kind is kept in
// the case it is stored in.
void w_kq_sjhz::readClockSettings() {
    Transaction& sqlca = session().sqlca;
    const auto setting = [&sqlca](const char* key, const QString& fallback) {
        const QString v = systemSetting(sqlca, QString::fromLatin1(key));
        return v.isEmpty() ? fallback : v;
    };
    is_ip = setting("RS_IP", QStringLiteral("127.0.0.1"));
    is_kqj = setting("RS_KQJ", QString());
    is_data = setting("RS_DATA", QString());
}

// Copies the settings from the members, so readClockSettings() has to run before it. The progress
// callback captures the window and the connection is borrowed, so the action must not outlive the
// window.
clockdb::ClockAction w_kq_sjhz::clockAction() {
    clockdb::ClockAction a;
    a.parent = this;
    a.kq_sql = kq_sql.get();
    a.clockType = is_kqj;
    a.serverAddress = is_ip;
    a.database = is_data;
    a.progress = [this](const QString& text) { st_sl->setText(text); };
    a.tables = m_tables;
    if (fixedTables()) a.rules = clockdb::ExchangeRules::fixedTables();
    return a;
}

bool w_kq_sjhz::clockTypeAllows(collect::ClockUse use) {
    readClockSettings();
    const QString refused = collect::clockTypeRefusal(is_kqj, use);
    if (!refused.isEmpty()) {
        messageBox(kTitle, refused);
        return false;
    }
    // Each readClockSettings() brings back the stored spelling, so this has to follow the read.
    // With "xk" stored, the file import is allowed and the member then holds "XK"; after a refusal
    // it keeps the stored case.
    is_kqj = is_kqj.toUpper();
    return true;
}

void w_kq_sjhz::cb_d_clicked() {
    if (!clockTypeAllows(collect::ClockUse::Download)) return;
    // The conditions run left to right: no download without an accepted period, no refresh unless
    // the download reports success. The name box is cleared in either case, but stays filled when
    // the clock type was refused above.
    if (askPeriod() && clockdb::downloadPunches(clockAction(), is_ksrq, is_jsrq)) wf_dw_find();
    sle_xm->clear();
}

void w_kq_sjhz::cb_u_clicked() {
    // The privileged department imports staff records; the others upload them, as in the staff window.
    // The fixed tables' window lets every operator upload.
    if (!fixedTables() && org::isPrivilegedDepartment(session().sqlca, session().gs_pbmbh)) {
        messageBox(kTitle, QStringLiteral("权限受限,不能上传员工资料!!!"));
        return;
    }
    readClockSettings();
    // Unlike clockTypeAllows(), the upload takes whatever kind is set; only an empty one stops it.
    if (is_kqj.isEmpty()) {
        messageBox(kTitle, QStringLiteral("未设置考勤机类型,不能上传员工资料!!!"));
        return;
    }
    is_kqj = is_kqj.toUpper();  // kept so, whatever the answer
    if (messageBox(kTitle, QStringLiteral("确实需要上传员工资料吗？"), Icon::Question, Buttons::YesNo, 2) !=
        1)
        return;
    clockdb::uploadStaff(clockAction());
}

void w_kq_sjhz::cb_r_clicked() {
    // The read comes first because clockAction() copies the members as they stand; the list is
    // refreshed only when the import reports success.
    readClockSettings();
    if (clockdb::importStaff(clockAction())) wf_dw_find();
}

void w_kq_sjhz::cb_i_clicked() {
    // Only the second kind of clock writes the punch text file; any other type is refused with the place
    // where it is set.
    if (!clockTypeAllows(collect::ClockUse::FileImport)) return;
    // Choosing a file can move the process's current directory, so it is remembered here and put
    // back at the end. Nothing in between returns from this function, so a cancelled dialog or a
    // bad file restores it as well.
    const QString folder = files::currentDirectory();
    const std::optional<QString> path = getFileOpenName(QStringLiteral("选择考勤数据文件"), QString(),
                                                        QStringLiteral("Text Files (*.TXT *.txt)"));
    if (path && QFileInfo(*path).isFile() &&
        messageBox(kTitle,
                   QStringLiteral("确实需要从文件") + path->trimmed() + QStringLiteral("中导入打卡记录吗？"),
                   Icon::Question, Buttons::YesNo, 1) == 1) {
        collect::FileRead read;
        // Emptied before the read, so a file that cannot be used leaves no rows of an earlier
        // import behind.
        dw_12->reset();
        if (!collect::readPunchFileAt(*path, read)) {
            messageBox(kTitle, QStringLiteral("文件%1不能读取, 没有导入任何记录!!!").arg(*path),
                       Icon::StopSign);
        } else if (read.badLine > 0) {
            // A bad line stops the whole file: nothing of it is stored until it is mended.
            messageBox(kTitle,
                       QStringLiteral("文件第 %1 行格式不正确(%2), 没有导入任何记录!!!")
                           .arg(read.badLine)
                           .arg(read.reason),
                       Icon::StopSign);
        } else {
            // Field i goes into column i, so this order must match the file's: i = 1 is the card
            // number and goes to ygkh. The reader accepts lines of exactly eight fields, which
            // keeps columns.at(i) in range.
            static const QStringList columns{QStringLiteral("bmbh"),  QStringLiteral("ygkh"),
                                             QStringLiteral("rqsj"),  QStringLiteral("sbbh"),
                                             QStringLiteral("kqjl1"), QStringLiteral("kqjl2"),
                                             QStringLiteral("kqjl3"), QStringLiteral("kqjl4")};
            for (const collect::FileRecord& r : read.records) {
                const long row = dw_12->insertRow(0);
                for (int i = 0; i < r.fields.size(); ++i)
                    dw_12->setItem(row, columns.at(i), r.fields.at(i).trimmed());
            }
            // A file of blank lines yields no records and ends here without a message. The import
            // works on read.records; dw_12 only holds a copy of their trimmed fields.
            if (dw_12->rowCount() >= 1) wf_dw_file_xk(read.records);
        }
    }
    files::setCurrentDirectory(folder);
    sle_xm->clear();
}

void w_kq_sjhz::wf_dw_file_xk(const QList<collect::FileRecord>& records) {
    const collect::StoreRun run = collect::importRecords(
        session().sqlca, records, Clock::instance().now(), session().gs_pname,
        [this](long n, long of) { st_sl->setText(QStringLiteral("%1/%2").arg(n).arg(of)); });
    // The file is one change: a refusal keeps none of it.
    if (run.failed) {
        // The database as a whole (connection lost, busy, ...) is told in plain words, its own in details.
        if (run.failure.ofDatabase())
            dbFailureBox(session().sqlca, run.failure,
                         QStringLiteral("考勤记录保存失败, 没有导入任何记录!!!"));
        else
            // The line and the field the database refused, in words; the database's own in details.
            messageBox(
                kTitle,
                QStringLiteral("考勤记录保存失败%1, 没有导入任何记录!!!")
                    .arg(run.refusedLine > 0
                             ? QStringLiteral(": ") + collect::refusalText(run.refusedLine, run.refusedColumn)
                             : QString()),
                run.lastError, Icon::StopSign);
        return;
    }
    // A file whose cards are all unknown ends here too: unknown records are counted, not treated
    // as a failure.
    messageBox(kTitle, collect::fileImportText(run));
}

void w_kq_sjhz::cb_k_clicked() {
    const QList<long> ticked = list->tickedRows();
    if (ticked.isEmpty()) {
        messageBox(kNotice, QStringLiteral("请先选择需要补卡的员工!!!"));
        return;
    }
    str_data& gs_find = session().gs_find;
    // The answer travels through the session's shared gs_find, so an earlier dialog's answer is
    // wiped first; otherwise closing the dialog without one could be taken for a confirmation.
    // Only scode "1" goes on.
    kqdialog::clearAnswer(gs_find);
    openWindow(QStringLiteral("w_kq_bkxx1"));
    if (gs_find.scode != u"1") return;
    const QString from = gs_find.sname, to = gs_find.svalue, time = gs_find.sfilter;
    const QDateTime now = Clock::instance().now();
    // Both dates must lie in one month: 20240105 to 20240108 passes, 20240131 to 20240201 is
    // refused before anything is written.
    if (!collect::handEntryValid(from, to, time)) {
        messageBox(kTitle, QStringLiteral("考勤时间不完整，不能补卡!!!"));
        return;
    }
    // One run gathers the counts of all ticked staff. Once it has stopped, further enterByHand()
    // calls store nothing, so the loop needs no break. Three staff over four days give handled =
    // 12, which includes punches that were already there.
    collect::StoreRun run;
    for (long row : ticked) {
        list->progress(row);
        collect::enterByHand(session().sqlca, list->rylsh(row), from, to, time, now, session().gs_pname, run);
    }
    if (run.handled > 0) {
        wf_dw_find();
        messageBox(kNotice, QStringLiteral("共有%1条考勤记录已经补录完毕!!!").arg(run.handled));
    } else if (run.refused == 0 && !run.stopped) {
        messageBox(kNotice, QStringLiteral("没有选定可以补卡的员工!!!"));
    }
    // Tested apart from the success message: a run can store some days and then stop, and the
    // operator is told both.
    if (run.stopped)
        dbFailureBox(session().sqlca, run.failure,
                     QStringLiteral("补卡没有完成, 还有 %1 条考勤记录没有补录!!!").arg(run.left));
    if (run.refused > 0)
        messageBox(kTitle,
                   QStringLiteral("有 %1 条考勤记录未能保存: %2!!!").arg(run.refused).arg(run.lastError),
                   Icon::StopSign);
}

// The callback looks at the row's mark when a colour is asked for, so it keeps no list of marked
// rows. The handlers call this after they change marks.
void w_kq_sjhz::markColour() {
    for (const char* column : {"ygbh", "ygxm", "ygkh", "skrq", "sksj"})
        dw_7->setColumnBackground(QString::fromLatin1(column), [this](long row) -> std::optional<QColor> {
            return dw_7->getItemString(row, kMarkColumn) == kMark ? QColor(255, 0, 0) : QColor(255, 255, 255);
        });
}

// Marks il_start..il_end, or clears it when `mark` is empty; il_start must be at least 1. The end
// is capped at the row count because rows may have been deleted since it was set. With start 3 and
// end 6, rows 3 to 6 are marked and il_cnt goes from 0 to 4; row 3, marked by F7, is first counted
// here.
void w_kq_sjhz::markRange(const QString& mark) {
    const long last = std::min(il_end, dw_7->rowCount());
    for (long n = il_start; n <= last; ++n) {
        if (mark.isEmpty()) {
            if (dw_7->getItemString(n, kMarkColumn) == kMark) dw_7->setItem(n, kMarkColumn, QString());
            --il_cnt;
        } else {
            dw_7->setItem(n, kMarkColumn, mark);
            ++il_cnt;
        }
        markColour();
        st_sl->setText(QString::number(il_cnt));
    }
}

// Returns 1 for a key it takes over and 0 for one it leaves alone. An empty list gives row 0,
// which the row tests below turn away.
long w_kq_sjhz::dw_7_key(int vk, int) {  // Shift, Ctrl and Alt change nothing
    if (fixedTables()) return 0;         // its punches are not marked or deleted here
    const long row = dw_7->rowCount() >= 1 ? dw_7->getRow() : 0;
    switch (vk) {
        case vk::F2:
            if (row > 0) {
                dw_7->setItem(row, kMarkColumn,
                              dw_7->getItemString(row, kMarkColumn) == kMark ? QString() : kMark);
                markColour();
            }
            break;
        case vk::F7:
            // il_cnt above 0 means a finished range exists; F9 or F4 has to end it before a new
            // one can start.
            if (il_cnt == 0 && row > 0) {
                dw_7->setItem(row, kMarkColumn, kMark);
                il_start = row;
                markColour();
            }
            break;
        case vk::F8:
            // Without a start there is no range to end.
            if (il_cnt == 0 && il_start > 0 && row > il_start) {
                il_end = row;
                markRange(kMark);
            }
            break;
        case vk::F9:
            // Clears the rows of the range only; a mark set by F2 outside it stays.
            if (il_end >= il_start && il_start > 0) markRange(QString());
            il_start = il_end = il_cnt = 0;
            break;
        case vk::F4:
            // Needs a finished range: after F7 alone il_end is still 0, so no question is asked
            // and nothing is deleted. Marks set by F2 outside the range do not count.
            if (il_end >= il_start && il_start > 0 &&
                messageBox(kTitle, QStringLiteral("确实要批量删除当前所选记录吗？"), Icon::Question,
                           Buttons::YesNo, 2) == 1) {
                long failed = 0;
                QString error;
                const long last = std::min(il_end, dw_7->rowCount());
                // Rows whose mark was taken off are passed over: with 3 to 6 marked and F2 pressed
                // on 5, punches 3, 4 and 6 go. The view's rows stay in place during the loop, so n
                // keeps pointing at the right punch. Each removePunch() commits by itself, so a
                // failure does not bring back those already deleted.
                for (long n = il_start; n <= last; ++n) {
                    if (dw_7->getItemString(n, kMarkColumn) != kMark) continue;
                    if (!collect::removePunch(session().sqlca,
                                              dw_7->getItemString(n, QStringLiteral("rylsh")),
                                              dw_7->getItemString(n, QStringLiteral("skrq")),
                                              dw_7->getItemString(n, QStringLiteral("sksj")), &error))
                        ++failed;
                }
                // Read again before the message, since the loop removed punches from the database
                // but no rows from the view.
                wf_dw_skjl();
                if (failed == 0)
                    messageBox(kTitle, QStringLiteral("所选记录已经成功删除!!!"));
                else
                    messageBox(kTitle, QStringLiteral("有 %1 条记录未能删除: %2!!!").arg(failed).arg(error),
                               Icon::StopSign);
            }
            // The range is dropped whatever the answer was, so the next one starts with F7.
            il_start = il_end = il_cnt = 0;
            break;
        case vk::Enter:
            // Enter is replaced by a posted Tab; returning 1 keeps the list from acting on Enter
            // itself.
            dw_7->postKey(vk::Tab);
            return 1;
        default:
            return 0;
    }
    // Message boxes may have taken the focus; giving it back lets the next key reach this handler.
    dw_7->setFocus();
    return 1;
}

void w_kq_sjhz::dw_7_doubleclicked() {
    if (fixedTables()) return;
    const long row = dw_7->rowCount() >= 1 ? dw_7->getRow() : 0;
    if (row < 1) return;
    // These three values identify the punch, and they are read from the current row before the
    // question is shown.
    const QString rylsh = dw_7->getItemString(row, QStringLiteral("rylsh"));
    const QString skrq = dw_7->getItemString(row, QStringLiteral("skrq"));
    const QString sksj = dw_7->getItemString(row, QStringLiteral("sksj"));
    if (messageBox(kTitle, QStringLiteral("确实要删除当前记录吗？"), Icon::Question, Buttons::YesNo, 2) != 1)
        return;
    QString error;
    // The row leaves the list only once the punch is gone from the database.
    if (!collect::removePunch(session().sqlca, rylsh, skrq, sksj, &error)) {
        messageBox(kTitle, QStringLiteral("当前记录未能删除: %1!!!").arg(error), Icon::StopSign);
        return;
    }
    dw_7->deleteRow(row);
    // The deletion is already committed, so the view's record of pending changes is cleared and
    // deleteRow() leaves nothing to be written later.
    dw_7->resetUpdate();
    messageBox(kTitle, QStringLiteral("当前记录已经成功删除!!!"));
}

// Each round clears the card fields and empties the punch list before it asks, so the list is
// empty even when the first answer ends the loop. Only answer 1, the consent to cancel, leaves it.
void w_kq_sjhz::wf_card_make() {
    for (;;) {
        messageBox(kTitle, QStringLiteral("请将汇总卡插入读写机，按任意键开始读卡!!!"));
        is_klx.clear();
        is_kbh.clear();
        is_kbz.clear();
        is_card.clear();
        il_size = 0;
        il_count = 0;
        dw_7->reset();
        if (messageBox(kTitle, QStringLiteral("读卡不成功, 需要取消汇总操作吗?"), Icon::Question,
                       Buttons::YesNo, 2) == 1)
            return;
    }
}

// By the rule of letterPosition(), "1B2A" gives 4, because A is tried before B, and "A12" gives 0,
// because the first character is not searched.
int w_kq_sjhz::wf_getpos(const QString& p_str) const { return collect::letterPosition(p_str); }

}  // namespace pelmo
