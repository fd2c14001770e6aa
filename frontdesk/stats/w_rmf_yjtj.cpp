/*
 * Runs one staff report at a time. The constructor builds the controls and twelve overlaid report
 * views, open() fills the filters and may start a first report, and cb_f1_clicked() maps the
 * chosen report name to the function that fills one view. These functions finish through
 * showOnly(), which hides the other views and sets the count. The venue, shift and report set
 * choices live in fields shared by the handlers, so is_ctbm and is_bcsj must be set before lists
 * are built from them. The report month is_ny is derived at each run that needs it and read again
 * when printing.
 */
#include "frontdesk/stats/w_rmf_yjtj.h"

#include "base/codes/code_lists.h"
#include "base/functions/f_printing.h"
#include "base/functions/f_resize.h"
#include "base/settings/system_settings.h"
#include "base/settings/workstation.h"
#include "frontdesk/frame/menu_model.h"
#include "frontdesk/frame/menu_rights.h"
#include "frontdesk/stats/analyses.h"
#include "frontdesk/stats/daily_posting.h"
#include "frontdesk/stats/month_report.h"
#include "frontdesk/stats/pay_sheets.h"
#include "frontdesk/stats/report_window.h"
#include "frontdesk/stats/shifts.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/core/codeitem.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/save.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/statictext.h"

#include <QDate>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {

const QString kTitle = QStringLiteral("系统信息");
// These two texts are at once the entries of ddlb_gs, the value stored in the XT_BBGS setting and
// the value is_bbgs is compared with. Changing the wording here would stop stored settings from
// being recognised.
const QString kFirstSet = QStringLiteral("第一套表");
const QString kSecondSet = QStringLiteral("第二套表");
const QString kChooseStaff = QStringLiteral("请先选择需要查询的员工姓名");
const QString kIncomplete = QStringLiteral("查询数据失败，报表可能不全!!!");

void info(const QString& text) { messageBox(kTitle, text, Icon::Information, Buttons::OK); }
// A read of the window's own that failed: by the database's reason when the database as a whole failed.
void readFailed(const Transaction& tr, const QString& lead) {
    dbFailureBox(tr, lead, QString(), Icon::Information);
}

// The three reports that exist in two report sets.
bool hasTwoSets(const QString& name) {
    // Must agree with the report names that branch on the second set in cb_f1_clicked(). A report
    // missing here would run by the stored set while its format list stays hidden.
    return name == u"助理业绩月报表" || name == u"技师业绩月报表" || name == u"发型师业绩月结表";
}

}  // namespace

// Creates, places and wires the controls. Dates, database lists, connections of the views and the
// first report wait for open().
w_rmf_yjtj::w_rmf_yjtj(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    setWindowTitle(QStringLiteral("业绩统计"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);

    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("时间:"));
    em_rq = create<EditMask>(QStringLiteral("em_rq"), QStringLiteral("yyyy.mm.dd"));
    em_sj = create<EditMask>(QStringLiteral("em_sj"), QStringLiteral("hh:mm:ss"));
    st_11 = create<StaticText>(QStringLiteral("st_11"), QStringLiteral("---"));
    em_rq1 = create<EditMask>(QStringLiteral("em_rq1"), QStringLiteral("yyyy.mm.dd"));
    em_sj1 = create<EditMask>(QStringLiteral("em_sj1"), QStringLiteral("hh:mm:ss"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    gb_1 = create<GroupBox>(QStringLiteral("gb_1"));
    cb_f1 = create<Button>(QStringLiteral("cb_f1"), QStringLiteral("查询_F1"));
    cb_f6 = create<Button>(QStringLiteral("cb_f6"), QStringLiteral("打印_F6"));
    cb_esc = create<Button>(QStringLiteral("cb_esc"), QStringLiteral("退出_Esc"));
    st_21 = create<StaticText>(QStringLiteral("st_21"), QStringLiteral("地点:"));
    ddlb_ct = create<DropDownListBox>(QStringLiteral("ddlb_ct"));
    st_5 = create<StaticText>(QStringLiteral("st_5"), QStringLiteral("班别:"));
    ddlb_bc = create<DropDownListBox>(QStringLiteral("ddlb_bc"));
    st_kh = create<StaticText>(QStringLiteral("st_kh"), QStringLiteral("报表:"));
    ddlb_bb = create<DropDownListBox>(QStringLiteral("ddlb_bb"));
    st_gs = create<StaticText>(QStringLiteral("st_gs"), QStringLiteral("格式:"));
    ddlb_gs = create<DropDownListBox>(QStringLiteral("ddlb_gs"));
    st_4 = create<StaticText>(QStringLiteral("st_4"), QStringLiteral("员工:"));
    ddlb_fwy = create<DropDownListBox>(QStringLiteral("ddlb_fwy"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("比例:"));
    ddlb_bl = create<DropDownListBox>(QStringLiteral("ddlb_bl"));

    // The report views with the views they hold when the window opens (the analyses' views come with
    // those reports).
    const char* views[12] = {"r_mf_fxsgzb", "r_mf_xggzb",  "r_cy_jsgzb", "r_mf_xgyjb",
                             "r_mf_dgyjb",  "r_mf_fxsyjb", "r_mf_zgyjb", "r_mf_zlyjb",
                             "r_mf_yjhzb",  "r_mf_fxsfxb", "r_mf_ygyjb", "r_mf_ksyjb"};
    // Holds the addresses of the view fields so that one loop can create the views and store them.
    // Index i gives dw_(i+1), so the order must match the views array: entry 8, r_mf_yjhzb,
    // becomes dw_9, the view the staff analysis fills.
    DataView** controls[12] = {&dw_1, &dw_2, &dw_3, &dw_4,  &dw_5,  &dw_6,
                               &dw_7, &dw_8, &dw_9, &dw_10, &dw_11, &dw_12};
    for (int i = 0; i < 12; ++i) {
        DataView* dw = create<DataView>(QStringLiteral("dw_%1").arg(i + 1));
        dw->setDataObject(QString::fromLatin1(views[i]));
        dw->setReadOnly(true);
        // dw_1 starts visible, so its visibility does not prove that a report has run; open()
        // allows for this when it decides on the focus.
        dw->setVisible(i == 0);
        // Keys pressed inside a view take the same path as keys of the window, with the view
        // passed as the place they came from. The result is 1 for a key that was handled and 0
        // otherwise.
        dw->onKey([this, dw](int vk, int) -> long { return handleKey(vk, dw) ? 1 : 0; });
        *controls[i] = dw;
    }

    // ddlb_bb and ddlb_gs are left out, so reports and report sets keep the order in which they
    // are added.
    for (DropDownListBox* sorted : {ddlb_ct, ddlb_bc, ddlb_fwy, ddlb_bl}) sorted->setSorted(true);
    ddlb_gs->addItem(kFirstSet);
    ddlb_gs->addItem(kSecondSet);
    stats::fillZoomList(*ddlb_bl);
    st_sl->setTextColor(Qt::red);
    for (StaticText* label : {st_1, st_11, st_21, st_5, st_kh, st_gs, st_4, st_2})
        label->setTextColor(QColor(0, 0, 128));
    buildLayout();

    cb_f1->onClicked([this] { cb_f1_clicked(); });
    cb_f6->onClicked([this] { cb_f6_clicked(); });
    cb_esc->onClicked([this] { cb_esc_clicked(); });
    ddlb_bb->onSelectionChanged([this](int) { ddlb_bb_selectionchanged(); });
    ddlb_gs->onSelectionChanged([this](int) { ddlb_gs_selectionchanged(); });
    ddlb_ct->onSelectionChanged([this](int) { ddlb_ct_selectionchanged(); });
    ddlb_bc->onSelectionChanged([this](int) { ddlb_bc_modified(); });
    ddlb_fwy->onSelectionChanged([this](int) { ddlb_fwy_selectionchanged(); });
    ddlb_bl->onSelectionChanged([this](int) { ddlb_bl_selectionchanged(); });
    // The end date needs a handler because statements and pay sheets take their month from
    // is_jsrq, not from the control. The start date has none: it is read from em_rq when it is
    // needed.
    em_rq1->onModified([this] { em_rq1_modified(); });
}

w_rmf_yjtj::~w_rmf_yjtj() = default;

// The layout, the connection setup, showOnly() and the zoom all work through this list. A view
// left out of it would not be placed, connected or hidden when another report is shown.
QList<DataView*> w_rmf_yjtj::reportViews() const {
    return {dw_1, dw_2, dw_3, dw_4, dw_5, dw_6, dw_7, dw_8, dw_9, dw_10, dw_11, dw_12};
}

void w_rmf_yjtj::buildLayout() {
    // Dates, times and the staff items are read whole.
    const QFontMetrics fm(font());
    // The text measured is the longest of the report names. A longer name added later should
    // replace it here, or it may be cut off.
    ddlb_bb->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("助理发型师客数业绩表")) + 40);
    ddlb_fwy->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("[0000] 欧阳三丰")) + 40);
    QHBoxLayout* top =
        stats::topRow({gb_2, st_1, em_rq, em_sj, st_11, em_rq1, em_sj1, st_sl, gb_1, cb_f1, cb_f6, cb_esc});

    auto* filters = new QGridLayout;
    filters->addWidget(st_21, 0, 0);
    filters->addWidget(ddlb_ct, 0, 1, 1, 3);
    filters->addWidget(st_5, 0, 4);
    filters->addWidget(ddlb_bc, 0, 5, 1, 3);
    filters->addWidget(st_kh, 1, 0);
    filters->addWidget(ddlb_bb, 1, 1);
    filters->addWidget(st_gs, 1, 2);
    filters->addWidget(ddlb_gs, 1, 3);
    filters->addWidget(st_4, 1, 4);
    filters->addWidget(ddlb_fwy, 1, 5);
    filters->addWidget(st_2, 1, 6);
    filters->addWidget(ddlb_bl, 1, 7);
    // The stretch goes to the columns of the drop-down lists, in the ratio 3:1:2:1, and the label
    // columns get none. In the first row the venue spans columns 1 to 3 and the shift columns 5 to
    // 7.
    filters->setColumnStretch(1, 3);
    filters->setColumnStretch(3, 1);
    filters->setColumnStretch(5, 2);
    filters->setColumnStretch(7, 1);

    // Every report view in one place: the visible one fills it.
    auto* reports = new QGridLayout;
    for (DataView* dw : reportViews()) reports->addWidget(dw, 0, 0);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(filters);
    all->addLayout(reports, 1);

    QWidget* order[] = {em_rq,   em_sj,   em_rq1,  em_sj1,  ddlb_bc,  cb_f6, cb_esc,
                        ddlb_bl, ddlb_ct, ddlb_bb, ddlb_gs, ddlb_fwy, cb_f1};
    // Links each control to the one before it in the array, so the array order is the tab order.
    // It differs from the order on screen: the shift list follows the end time directly.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    // Each call places its view directly after cb_f1, so the views end up in reverse order behind
    // the button. That does no harm as hidden views are skipped when tabbing.
    for (DataView* dw : reportViews()) setTabOrder(cb_f1, dw);
}

// --- Opening ------------------------------------------------------------------------------------------

void w_rmf_yjtj::open() {
    Session& s = session();
    Transaction& sqlca = s.sqlca;
    f_resize(*this);

    const QDate today = Clock::instance().now().date();
    is_rq = datetext::date(today);
    // The 01 in the format is literal text, so 15 March 2024 gives "20240301", the first day of
    // the month.
    is_ksrq = today.toString(QStringLiteral("yyyyMM01"));
    // The end is tomorrow because both times are later set to the start of the business day.
    // Opened on 15 March with a start of 06:00:00, the period ends on 16 March at 06:00:00 and so
    // takes in the whole current business day.
    is_jsrq = datetext::date(today.addDays(1));
    em_rq->setText(stats::editDate(is_ksrq));
    em_rq1->setText(stats::editDate(is_jsrq));

    is_ctbm = workstationVenue(s);

    is_rjsj = stats::dayStart(sqlca);

    is_splb = systemSetting(sqlca, QStringLiteral("XT_SPLB"));
    is_twlb = systemSetting(sqlca, QStringLiteral("XT_TWLB"));

    // Needs both the venue and the configured day start, so is_ctbm and is_rjsj have to be read
    // first. The whole-day entry and the shift list below are built from the result.
    is_bcsj = stats::businessDayStart(sqlca, is_ctbm, is_rjsj);
    is_kssj = is_jssj = is_bcsj;
    em_sj->setText(is_kssj);
    em_sj1->setText(is_jssj);

    const QString places = systemSetting(sqlca, QStringLiteral("XT_XSW"));
    // A missing setting means one decimal place. A text that is no number converts to 0.
    ii_xsw = places.isEmpty() ? 1 : places.trimmed().toInt();

    // The report set: its setting is made with the first set when missing.
    const auto sets =
        sqlca.selectValue(QStringLiteral("SELECT count(*) FROM xt_jbcs WHERE dmlb = ? AND dmbh = 'XT_BBGS'"),
                          {systemSettingsCategory()});
    // Inserts only when the count was read and is 0. If the count query fails, sets is empty and
    // nothing is inserted, so a read error cannot lead to a second row.
    if (sets && sets->toInt() == 0) {
        saveStep(sqlca, [&] {
            return sqlca.execute(
                       QStringLiteral("INSERT INTO xt_jbcs (dmlb, dmbh, dmmc, dmz, czrq, czsj, czy, bz) "
                                      "VALUES (?, 'XT_BBGS', '套表格式', ?, ?, ?, '', '')"),
                       {systemSettingsCategory(), kFirstSet, is_ksrq, is_kssj}) == 0;
        });
    }
    // Read after the insert, so a setting just created is picked up as well. If there is still no
    // value, is_bbgs is empty and the reports run in their first set.
    is_bbgs = storedSystemSetting(sqlca, QStringLiteral("XT_BBGS")).value_or(QString());

    fillVenueList(*ddlb_ct, sqlca, is_ctbm);

    // The blank entry lets the operator go back to no staff member. The list starts with the staff
    // of every venue; ddlb_bb_selectionchanged() later narrows it to the chosen venue and, for
    // some reports, to one role.
    ddlb_fwy->addItem(QString());
    for (const Values& r :
         sqlca.selectAll(QStringLiteral("SELECT DISTINCT fwkh, fwyxm FROM cy_fwyk ORDER BY fwkh")))
        ddlb_fwy->addItem(codeitem::format(r.value(0).toString(), r.value(1).toString().trimmed()));

    // The reports whose menu items the operator's level has: the only ones offered and run.
    is_reports = allowedReports(*createMenu(QString::fromLatin1(kMenuFull)), MenuRights::forSession(s),
                                QStringLiteral("w_rmf_yjtj"), reportNames());
    // The staff analysis the window opens on is listed as the report it is, so a query runs it again.
    const QString analysis = QStringLiteral("员工业绩分析表");
    if (mayRun(analysis)) ddlb_bb->addItem(analysis);
    // With the value "1" the list offers the staff analysis alone. A report named by the opener
    // can still be added below if the operator may run it.
    if (is_twlb != u"1") {
        for (const char* name : {"助理月结表", "助理工资表", "技师工资表", "技师月结表", "发型师工资表",
                                 "助理业绩月报表", "技师业绩月报表", "发型师业绩月结表", "发型师业绩分析表",
                                 "员工业绩月度统计表", "助理发型师客数业绩表"})
            if (mayRun(QString::fromUtf8(name))) ddlb_bb->addItem(QString::fromUtf8(name));
    }

    fillShifts();
    ddlb_fwy->setText(QString());
    ddlb_bc->setText(wholeDayEntry());

    // Must come before the first report starts further down, because statement() retrieves through
    // the view's own connection.
    for (DataView* dw : reportViews()) dw->setTransObject(&sqlca);

    // The opener's request decides what runs first. Without one, the staff analysis runs if the
    // operator has it; otherwise the window opens with no report.
    const QString wanted = s.gs_find.sname;
    const bool twoSets = hasTwoSets(wanted);
    if (twoSets) ddlb_gs->setText(is_bbgs);
    st_gs->setVisible(twoSets);
    ddlb_gs->setVisible(twoSets);

    if (!wanted.isEmpty()) {
        // Cleared before the request is judged or run, so the same request is not found again at a
        // later opening, even when it is refused.
        s.gs_find.sname.clear();
        if (tellRefused(wanted)) {
            // Whoever asked for it: a report of another level's items is not shown.
        } else {
            bool listed = false;
            // List items count from 1. A requested report may be missing from the list because of
            // is_twlb, and it is then added so that its name can be selected and read back by
            // cb_f1_clicked().
            for (int i = 1; i <= ddlb_bb->totalItems(); ++i) listed = listed || ddlb_bb->text(i) == wanted;
            if (!listed) ddlb_bb->addItem(wanted);
            ddlb_bb->setText(wanted);
            cb_f1_clicked();
        }
    } else if (mayRun(analysis)) {
        ddlb_bb->setText(analysis);
        wf_dw_yjhzb();
    }
    // The report shown keeps the focus it was given; before any report the first view has it.
    bool shown = false;
    // isVisibleTo() tells whether a view would be visible once the window is, so it also works
    // while the window is not yet on screen. dw_1 is skipped since it is visible from the start;
    // if the first report did fill dw_1, the fallback gives the focus to that same view.
    for (DataView* dw : reportViews()) shown = shown || (dw != dw_1 && dw->isVisibleTo(this));
    if (!shown) dw_1->setFocus();
}

QString w_rmf_yjtj::wholeDayEntry() const { return stats::wholeDayEntry(is_bcsj); }

void w_rmf_yjtj::fillShifts() { stats::fillShiftList(*ddlb_bc, session().sqlca, is_ctbm, is_bcsj); }

// --- Keys and exit --------------------------------------------------------------------------------------

void w_rmf_yjtj::key(int vk, int) { handleKey(vk, this); }

bool w_rmf_yjtj::handleKey(int vk, QWidget* from) {
    return stats::reportKey(
        *this, vk, from, *cb_esc, [this] { cb_f1_clicked(); }, [this] { cb_f6_clicked(); });
}

void w_rmf_yjtj::cb_esc_clicked() { close(); }

// --- Report choice, report set and dispatch ---------------------------------------------------------

void w_rmf_yjtj::ddlb_bb_selectionchanged() {
    // Rebuilds the staff list for the chosen report and then runs the report at once. The reports
    // that belong to one role list that role only; for the others role stays empty and the whole
    // staff of the venue is listed.
    const QString name = ddlb_bb->text();
    QString sql = QStringLiteral("SELECT DISTINCT fwkh, fwyxm FROM cy_fwyk WHERE ctbm = ?");
    Values args{is_ctbm};
    QString role;
    if (name == u"助理月结表" || name == u"助理工资表" || name == u"助理业绩月报表")
        role = stats::roleWord(stats::Role::Assistant);
    else if (name == u"技师工资表" || name == u"技师月结表" || name == u"技师业绩月报表")
        role = stats::roleWord(stats::Role::Technician);
    else if (name == u"发型师工资表" || name == u"发型师业绩月结表")
        role = stats::roleWord(stats::Role::Stylist);
    // The condition and its argument are added together, so the placeholders keep matching args:
    // the venue first, then the role.
    if (!role.isEmpty()) {
        sql += QStringLiteral(" AND rylb = ?");
        args << role;
    }
    sql += QStringLiteral(" ORDER BY fwkh");

    ddlb_fwy->setText(QString());
    ddlb_fwy->reset();
    ddlb_fwy->addItem(QString());
    bool first = true;
    for (const Values& r : session().sqlca.selectAll(sql, args)) {
        const QString item = codeitem::format(r.value(0).toString(), r.value(1).toString().trimmed());
        ddlb_fwy->addItem(item);
        // The first staff member is preselected because the performance reports refuse to run
        // without one. If the query returns no rows, the choice stays blank and such a report asks
        // for a staff member instead.
        if (first) ddlb_fwy->setText(item);
        first = false;
    }
    const bool twoSets = hasTwoSets(name);
    if (twoSets) ddlb_gs->setText(is_bbgs);
    st_gs->setVisible(twoSets);
    ddlb_gs->setVisible(twoSets);
    cb_f1_clicked();
}

void w_rmf_yjtj::ddlb_gs_selectionchanged() {
    const QString chosen = ddlb_gs->text();
    // Choosing the set already in use neither writes the setting nor runs the report again.
    if (chosen == is_bbgs) return;
    is_bbgs = chosen;
    if (!is_bbgs.isEmpty()) {
        Transaction& sqlca = session().sqlca;
        // The new set is already in is_bbgs, so a failed save does not undo the choice: this
        // window goes on with the new set, and only the stored setting keeps the old one.
        const SaveOutcome saved = saveStep(sqlca, [&] {
            return sqlca.execute(QStringLiteral("UPDATE xt_jbcs SET dmz = ? WHERE dmbh = 'XT_BBGS'"),
                                 {is_bbgs}) == 0;
        });
        if (!saved) info(QStringLiteral("报表格式没有保存，下次打开仍用原格式!!!"));
    }
    cb_f1_clicked();
}

// This is the list checked against the operator's menu items in open(). The names must be spelled
// exactly as in cb_f1_clicked() and in the print table of cb_f6_clicked(), since the reports are
// matched by name throughout.
QStringList w_rmf_yjtj::reportNames() {
    return {QStringLiteral("助理工资表"),         QStringLiteral("助理月结表"),
            QStringLiteral("技师月结表"),         QStringLiteral("技师工资表"),
            QStringLiteral("发型师工资表"),       QStringLiteral("助理业绩月报表"),
            QStringLiteral("技师业绩月报表"),     QStringLiteral("发型师业绩月结表"),
            QStringLiteral("发型师业绩分析表"),   QStringLiteral("员工业绩分析表"),
            QStringLiteral("员工业绩月度统计表"), QStringLiteral("助理发型师客数业绩表")};
}

bool w_rmf_yjtj::mayRun(const QString& report) const { return is_reports.contains(report); }

bool w_rmf_yjtj::tellRefused(const QString& report) {
    // An empty name is not treated as a refusal, so the callers can answer it themselves: F1 asks
    // for a report to be chosen, and F6 says there is nothing to print.
    if (report.isEmpty() || mayRun(report)) return false;
    messageBox(kTitle, QStringLiteral("您没有使用[%1]的权限!!!").arg(report), Icon::Exclamation);
    return true;
}

// The report list, the report set list, the staff list and the F1 key all come through here, so
// the check of the operator's rights sits in front of the dispatch. A name that matches no branch
// runs nothing.
void w_rmf_yjtj::cb_f1_clicked() {
    const QString name = ddlb_bb->text();
    if (name.trimmed().isEmpty()) {
        info(QStringLiteral("请先选择需要查询的报表!!!"));
        ddlb_bb->setFocus();
        return;
    }
    if (tellRefused(name)) return;
    // Any value other than the exact text of the second set counts as the first set, including an
    // empty one.
    const bool second = is_bbgs == kSecondSet;
    if (name == u"助理工资表")
        wf_dw_xggzb();
    else if (name == u"助理月结表")
        wf_dw_xgyjb();
    else if (name == u"技师月结表")
        wf_dw_dgyjb();
    else if (name == u"技师工资表")
        wf_dw_jsgzb();
    else if (name == u"发型师工资表")
        wf_dw_fxsgzb();
    else if (name == u"助理业绩月报表")
        second ? wf_dw_zlyjb1() : wf_dw_zlyjb();
    else if (name == u"技师业绩月报表")
        second ? wf_dw_jsyjb1() : wf_dw_jsyjb();
    else if (name == u"发型师业绩月结表")
        second ? wf_dw_fxsyjb1() : wf_dw_fxsyjb();
    else if (name == u"发型师业绩分析表")
        wf_dw_fxsfxb();
    else if (name == u"员工业绩分析表")
        wf_dw_yjhzb();
    else if (name == u"员工业绩月度统计表")
        wf_dw_ygyjb();
    else if (name == u"助理发型师客数业绩表")
        wf_dw_ksyjb();
}

// --- Filters ----------------------------------------------------------------------------------------

void w_rmf_yjtj::ddlb_ct_selectionchanged() {
    // Has to be set before fillShifts(), which reads is_ctbm. The shift and staff choices are then
    // reset because both are looked up by venue.
    is_ctbm = venueOfItem(ddlb_ct->text().trimmed());
    fillShifts();
    ddlb_fwy->setText(QString());
    ddlb_bc->setText(wholeDayEntry());
}

void w_rmf_yjtj::ddlb_bc_modified() {
    const QString chosen = ddlb_bc->text().trimmed();
    if (chosen.isEmpty()) return;
    const QDate start = em_rq->date();
    if (!start.isValid()) {
        info(QStringLiteral("时间的开始日期不正确!!!"));
        em_rq->setFocus();
        return;
    }
    // The shift code is taken from the second and third characters of the entry, so a text
    // beginning "[01]" gives "01".
    is_bcbh = chosen.mid(1, 2);
    is_ksrq = datetext::date(start);
    // The whole day runs from the start of the business day to the same time on the next day. With
    // a start date of 20240315 and is_bcsj 06:00:00, the period is 20240315 06:00:00 to 20240316
    // 06:00:00.
    if (is_bcbh == u"00") {
        is_kssj = is_jssj = is_bcsj;
        is_jsrq = datetext::date(start.addDays(1));
    } else {
        const Values row = stats::shiftOf(session().sqlca, is_ctbm, is_bcbh);
        is_kssj = stats::shiftTime(row.value(1).toString(), is_bcsj);
        is_jssj = stats::shiftTime(row.value(2).toString(), is_bcsj);
        // A shift never reaches into the next day.
        is_jsrq = is_ksrq;
    }
    // The start date is written back too, so the four controls show the same period as the fields.
    // The staff analysis reads the controls, while statements and pay sheets read is_jsrq.
    em_rq->setText(stats::editDate(is_ksrq));
    em_rq1->setText(stats::editDate(is_jsrq));
    em_sj->setText(is_kssj);
    em_sj1->setText(is_jssj);
}

void w_rmf_yjtj::em_rq1_modified() {
    const QString text = em_rq1->text().trimmed();
    // An emptied end date keeps the previous is_jsrq, so statements and pay sheets still have a
    // month to work with.
    if (!text.isEmpty()) is_jsrq = stats::dateKey(text);
    cb_f1->setFocus();
}

void w_rmf_yjtj::ddlb_fwy_selectionchanged() {
    // A staff member chosen before the report waits for it.
    if (!ddlb_bb->text().trimmed().isEmpty()) cb_f1_clicked();
}

// --- Zoom and printing --------------------------------------------------------------------------------

void w_rmf_yjtj::ddlb_bl_selectionchanged() {
    // Only the first three characters are read: "150%" gives 150 and " 75%" gives 75. An entry
    // with a shorter number therefore needs padding that keeps other signs out of these three
    // characters.
    const int percent = ddlb_bl->text().left(3).trimmed().toInt();
    const QList<DataView*> views = reportViews();
    // Applies the zoom to the visible view and stops there; hidden views keep the zoom they have.
    for (auto it = views.crbegin(); it != views.crend(); ++it) {
        if (!(*it)->isVisibleTo(this)) continue;
        (*it)->setZoom(percent);
        (*it)->setFocus();
        return;
    }
}

void w_rmf_yjtj::cb_f6_clicked() {
    const QString name = ddlb_bb->text();
    if (tellRefused(name)) return;
    // Pairs each report with the view its report function fills, so it must follow any change in
    // that pairing. For example wf_dw_jsgzb() fills dw_3, and 技师工资表 prints dw_3.
    const std::pair<const char16_t*, DataView*> byName[] = {
        {u"助理工资表", dw_2},     {u"助理月结表", dw_4},          {u"技师月结表", dw_5},
        {u"技师工资表", dw_3},     {u"发型师工资表", dw_1},        {u"助理业绩月报表", dw_8},
        {u"技师业绩月报表", dw_7}, {u"发型师业绩月结表", dw_6},    {u"发型师业绩分析表", dw_10},
        {u"员工业绩分析表", dw_9}, {u"员工业绩月度统计表", dw_11}, {u"助理发型师客数业绩表", dw_12}};
    for (const auto& [report, view] : byName) {
        if (name != report) continue;
        // The staff analysis covers the days asked for; every other report the month of its run.
        const QString period =
            view == dw_9 ? f_period(stats::dateKey(em_rq->text()), stats::dateKey(em_rq1->text())) : is_ny;
        // Checked before the question, so the operator is not asked to confirm printing a view
        // without rows.
        if (!hasRowsTo(*view, QStringLiteral("打印"))) return;
        if (messageBox(kTitle, QStringLiteral("确实要打印查询结果吗？"), Icon::Question, Buttons::YesNo, 2) !=
            1)
            return;
        if (f_printing({name, period}, *view) < 0)
            messageBox(QStringLiteral("系统提示"), f_print_error(), Icon::Information, Buttons::OK);
        return;
    }
    nothingTo(QStringLiteral("打印"));  // no report chosen
}

// --- Reports ----------------------------------------------------------------------------------------

void w_rmf_yjtj::showOnly(DataView* view) {
    // The others are hidden before the chosen view is made visible, because all twelve share one
    // grid cell.
    for (DataView* dw : reportViews())
        if (dw != view) dw->setVisible(false);
    // The count beside the period is that of the report shown, whichever fills it.
    st_sl->setText(QString::number(view->rowCount()));
    view->setVisible(true);
    view->setFocus();
}

void w_rmf_yjtj::wf_post_days() {
    Session& s = session();
    // is_ny must already hold the month of the report; statement() and paySheet() set it just
    // before they call this. The report set is passed on as well, so the posting is told which set
    // is in use.
    stats::PostingRun run;
    run.month = is_ny;
    run.goodsCategory = is_splb;
    run.secondSet = is_bbgs == kSecondSet;
    run.operatorName = s.gs_pname;
    run.date = is_rq;
    run.time = datetext::nowTime();
    const stats::PostingOutcome out = stats::postStaffDays(s.sqlca, run);
    // What the table held before stays, and is shown. A database lost as a whole is told by the report's
    // own read that follows.
    if (!out.ok && !dbFailed(s.sqlca))
        dbFailureBox(s.sqlca, QStringLiteral("员工的业绩没有汇总，报表可能不全!!!"), out.error,
                     Icon::Information);
}

// The order matters: the month is taken from the end date, the days of that month are posted, and
// only then does the view read them. An end date of 20240315 gives the month 202403. The view is
// shown even when its read fails.
void w_rmf_yjtj::statement(DataView* view, const QString& lb) {
    Session& s = session();
    is_ny = is_jsrq.left(6);
    wf_post_days();
    // The arguments are passed by position: company, month and, if given, the role word in lb.
    Values args{s.gs_gsmc, is_ny};
    if (!lb.isEmpty()) args << lb;
    // The view tells a failure of the database itself.
    if (view->retrieve(args) < 0 && !dbFailed(s.sqlca)) info(QStringLiteral("查询数据失败!!!"));
    showOnly(view);
    // The statement is one row per month holding its lists side by side: the count beside the period is
    // that of its main list, the first of them.
    const ViewDef* def = view->definition();
    if (!def || view->rowCount() < 1) return;
    // Only the first nested list is counted: its view is read once more into a separate store with
    // the same arguments, and the loop ends there. A statement of one row whose first list has 23
    // rows thus shows 23 instead of 1. If that extra read fails, the count set by showOnly()
    // stays.
    for (const ReportItem& item : def->layout.report.detail.items) {
        if (item.kind != ReportItem::Nested) continue;
        DataStore main(item.view);
        main.setTransObject(&s.sqlca);
        const long rows = main.retrieve(args);
        if (rows >= 0) st_sl->setText(QString::number(rows));
        return;
    }
}

void w_rmf_yjtj::wf_dw_dgyjb() { statement(dw_5, stats::roleWord(stats::Role::Technician)); }
void w_rmf_yjtj::wf_dw_xgyjb() { statement(dw_4, stats::roleWord(stats::Role::Assistant)); }
// The empty role keeps the third argument out, so this view is retrieved with the company and the
// month alone.
void w_rmf_yjtj::wf_dw_ygyjb() { statement(dw_11, QString()); }

// Like statement(), takes the month from the end date and posts the days before the sheet is run.
// The staff choice is handed on as the raw text of the list, and a blank one is not refused here.
void w_rmf_yjtj::paySheet(stats::PaySheet kind, DataView* view) {
    Session& s = session();
    is_ny = is_jsrq.left(6);
    wf_post_days();
    stats::PaySheetRun run;
    run.kind = kind;
    run.staffText = ddlb_fwy->text();
    run.month = is_ny;
    run.date = is_rq;
    run.operatorCode = s.gs_pcode;
    run.operatorName = s.gs_pname;
    run.company = s.gs_gsmc;
    const stats::PaySheetOutcome out = stats::runPaySheet(s.sqlca, *view->dataStore(), run);
    // Every outcome goes on to showOnly(). For a failed delete or save, tellSaveFailure() gets the
    // first chance to tell it, and the plain message appears only when that returns false.
    switch (out.status) {
        case stats::PaySheetOutcome::DeleteFailed:
            if (!tellSaveFailure(s.sqlca, QStringLiteral("删除失败，原记录保持不变!!!")))
                info(QStringLiteral("删除失败，原记录保持不变!!!"));
            break;
        case stats::PaySheetOutcome::SaveFailed:
            if (!tellSaveFailure(s.sqlca, QStringLiteral("数据保存失败，原记录保持不变!!!")))
                info(QStringLiteral("数据保存失败，原记录保持不变!!!"));
            break;
        case stats::PaySheetOutcome::QueryFailed:
            readFailed(s.sqlca, QStringLiteral("查询数据失败，原记录保持不变!!!"));
            break;
        case stats::PaySheetOutcome::Done:
            break;
    }
    showOnly(view);
}

void w_rmf_yjtj::wf_dw_fxsgzb() { paySheet(stats::PaySheet::Stylist, dw_1); }
void w_rmf_yjtj::wf_dw_jsgzb() { paySheet(stats::PaySheet::Technician, dw_3); }
void w_rmf_yjtj::wf_dw_xggzb() { paySheet(stats::PaySheet::Assistant, dw_2); }

// Checks what needs no database first: the name, then the month and date, then the lookup at the
// venue. is_ny is set even when the result is nullopt. The month comes from the start date here,
// so "2024.03.15" gives "202403", whereas statements and pay sheets use the end date.
std::optional<stats::StaffMember> w_rmf_yjtj::chosenStaff() {
    Session& s = session();
    is_ny = stats::dateKey(em_rq->text()).left(6);
    const stats::StaffChoice choice = stats::parseStaffChoice(ddlb_fwy->text());
    if (choice.name.isEmpty()) {
        info(kChooseStaff);
        return std::nullopt;
    }
    if (!monthIsValid()) return std::nullopt;
    bool failed = false;
    // The flag separates a query that failed from a staff member who is not at this venue. In the
    // second case the cursor goes to the venue list, since another venue may be the answer.
    const auto member = stats::findStaff(s.sqlca, is_ctbm, choice, &failed);
    if (!member && failed) {
        readFailed(s.sqlca, QStringLiteral("查询数据失败!!!"));
    } else if (!member) {
        info(QStringLiteral("请先选择员工所在的地点!!!"));
        ddlb_ct->setFocus();
    }
    return member;
}

bool w_rmf_yjtj::monthIsValid() {
    // Both tests are needed: the month part of 2024.02.30 can be a valid month although the whole
    // is no date.
    if (stats::isMonth(is_ny) && em_rq->date().isValid()) return true;
    info(QStringLiteral("时间的开始日期不正确!!!"));
    em_rq->setFocus();
    return false;
}

// Stops before touching the view when no staff member is found, so the report shown before stays
// on screen.
void w_rmf_yjtj::performance(stats::Role role, DataView* view, const QString& dataObject, bool secondSet) {
    Session& s = session();
    const auto member = chosenStaff();
    if (!member) return;
    // Set at each run because both report sets share a view: dw_8 holds r_mf_zlyjb for the first
    // set and r_mf_zlyjb1 for the second. The connection is set again after the definition and
    // before the view is filled.
    view->setDataObject(dataObject);
    view->setTransObject(&s.sqlca);
    stats::MonthReport report;
    report.role = role;
    report.secondSet = secondSet;
    report.month = is_ny;
    report.staff = *member;
    report.goodsCategory = is_splb;
    report.company = s.gs_gsmc;
    const stats::MonthOutcome out = stats::fillMonthReport(s.sqlca, *view->dataStore(), report);
    // A failed read is told, but what was filled is still shown; the message warns that the report
    // may be incomplete.
    if (!out.ok) readFailed(s.sqlca, kIncomplete);
    showOnly(view);
}

void w_rmf_yjtj::wf_dw_zlyjb() {
    performance(stats::Role::Assistant, dw_8, QStringLiteral("r_mf_zlyjb"), false);
}
void w_rmf_yjtj::wf_dw_jsyjb() {
    performance(stats::Role::Technician, dw_7, QStringLiteral("r_mf_zgyjb"), false);
}
void w_rmf_yjtj::wf_dw_fxsyjb() {
    performance(stats::Role::Stylist, dw_6, QStringLiteral("r_mf_fxsyjb"), false);
}
void w_rmf_yjtj::wf_dw_zlyjb1() {
    performance(stats::Role::Assistant, dw_8, QStringLiteral("r_mf_zlyjb1"), true);
}
void w_rmf_yjtj::wf_dw_jsyjb1() {
    performance(stats::Role::Technician, dw_7, QStringLiteral("r_mf_zgyjb1"), true);
}
void w_rmf_yjtj::wf_dw_fxsyjb1() {
    performance(stats::Role::Stylist, dw_6, QStringLiteral("r_mf_fxsyjb1"), true);
}

// Takes the period from the four date and time controls as they stand and does not touch is_ny,
// which is why printing treats dw_9 apart. A staff member is optional here.
void w_rmf_yjtj::wf_dw_yjhzb() {
    Session& s = session();
    stats::StaffAnalysis run;
    run.venue = is_ctbm;
    // Date and time are joined without a separator, for example "20240301" and "06:00:00" to
    // "2024030106:00:00". With parts of fixed width, such texts sort in time order.
    run.from = stats::dateKey(em_rq->text()) + em_sj->text().trimmed();
    run.to = stats::dateKey(em_rq1->text()) + em_sj1->text().trimmed();
    // Lines carry the card number the list shows; recharges are credited by the staff number of the venue.
    const stats::StaffChoice choice = stats::parseStaffChoice(ddlb_fwy->text());
    run.staffCode = choice.badge;
    // The card number is the fallback: it stays in place when the staff member is not found at the
    // venue or has no number there.
    run.rechargeCode = choice.badge;
    if (!choice.badge.isEmpty())
        if (const auto member = stats::findStaff(s.sqlca, is_ctbm, choice);
            member && !member->number.isEmpty())
            run.rechargeCode = member->number;
    run.places = ii_xsw;
    run.company = s.gs_gsmc;
    // This is the period as readers see it, for example "2024.03.01 06:00:00---2024.03.16
    // 06:00:00"; the joined keys above serve the query.
    run.periodText = em_rq->text().trimmed() + u' ' + em_sj->text().trimmed() + QStringLiteral("---") +
                     em_rq1->text().trimmed() + u' ' + em_sj1->text().trimmed();
    const stats::AnalysisOutcome out = stats::fillStaffAnalysis(s.sqlca, *dw_9->dataStore(), run);
    if (!out.ok) readFailed(s.sqlca, kIncomplete);
    showOnly(dw_9);
    // Comes after showOnly(), so the explanation appears with the report it refers to already in
    // place.
    tellUnpaid(out.unpaid, out.classes);
}

void w_rmf_yjtj::wf_dw_fxsfxb() {
    Session& s = session();
    // Unlike the staff analysis, this one needs a chosen staff member. The call also sets is_ny,
    // so the month below is valid once a member is returned.
    const auto member = chosenStaff();
    if (!member) return;
    stats::StylistAnalysis run;
    run.month = is_ny;
    run.staff = *member;
    run.company = s.gs_gsmc;
    run.places = ii_xsw;
    const stats::StylistOutcome out = stats::fillStylistAnalysis(s.sqlca, *dw_10->dataStore(), run);
    if (!out.ok) readFailed(s.sqlca, kIncomplete);
    showOnly(dw_10);
    tellUnpaid(out.unpaid, out.classes);
}

void w_rmf_yjtj::tellUnpaid(const stats::Unpaid& unpaid, const QHash<QString, stats::StatClass>& classes) {
    if (unpaid.any()) info(stats::unpaidMessage(unpaid, classes));
}

void w_rmf_yjtj::wf_dw_ksyjb() {
    Session& s = session();
    // Does the month step itself instead of calling chosenStaff(), which would refuse a blank
    // staff choice. Here the staff code may be empty, and only the month and the start date are
    // required.
    is_ny = stats::dateKey(em_rq->text()).left(6);
    if (!monthIsValid()) return;
    stats::CustomerCount run;
    run.month = is_ny;
    run.staffCode = stats::parseStaffChoice(ddlb_fwy->text()).badge;
    run.goodsCategory = is_splb;
    run.company = s.gs_gsmc;
    const stats::MonthOutcome out = stats::fillCustomerCount(s.sqlca, *dw_12->dataStore(), run);
    if (!out.ok) readFailed(s.sqlca, kIncomplete);
    showOnly(dw_12);
}

}  // namespace pelmo
