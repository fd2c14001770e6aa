/*
 * Lists daily attendance for a period in several layouts, and exports or prints it. wf_dw_find()
 * is the centre: it takes the report kind from ddlb_bb and the filter from the window's state,
 * fills dw_7 for the data table or dw_6 for the other kinds, and shows that view alone. m_tables
 * splits the behaviour: with fixed tables there is no hours sheet, saving goes through saveDay()
 * and the detail sheet prints through printDetail(); otherwise printSheets() prints it. Both
 * printing paths can refill dw_6, and ii_print records that its rows are already laid out by
 * department.
 */
#include "attendance/daily/w_r_kq_rbb.h"

#include "attendance/daily/daily_list.h"
#include "attendance/monthly/report_choices.h"
#include "base/codes/code_lists.h"
#include "base/functions/f_printing.h"
#include "base/functions/f_resize.h"
#include "base/lists/window_layout.h"
#include "base/org/org_units.h"
#include "base/reports/print_parts.h"
#include "base/reports/report_keys.h"
#include "base/settings/system_settings.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/core/codeitem.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/filedialog.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/report.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <vector>

namespace pelmo {

namespace {

using kqdaily::ReportKind;

const QString kTitle = QStringLiteral("系统信息");
const QString kSpreadsheets = QStringLiteral("Excel文件 (*.xlsx)");

/// A question with No as the default; true on Yes.
bool ask(const QString& question) {
    return messageBox(kTitle, question, Icon::Question, Buttons::YesNo, 2) == 1;
}

/// A rows-per-page setting: its stored whole number, or the default when it is missing or not above 0.
int rowsSetting(Transaction& tr, const char* key, int fallback) {
    // toInt() gives 0 for text that is not wholly a number, such as "40x", so a mistyped setting
    // takes the default just as a missing one does.
    const int rows = systemSetting(tr, QString::fromLatin1(key)).trimmed().toInt();
    return rows > 0 ? rows : fallback;
}

}  // namespace

w_r_kq_rbb::w_r_kq_rbb(Session& session, TableSet tables, QWidget* parent)
    : ListWindow(session, QStringLiteral("职员考勤日报表"), parent), m_tables(tables) {
    // The hour bounds and their label exist only without fixed tables. Code that touches em_sl1,
    // em_sl2 or st_11 has to test for that first.
    if (!fixedTables()) {
        em_sl2 = create<EditMask>(QStringLiteral("em_sl2"), QStringLiteral("###"));
        em_sl1 = create<EditMask>(QStringLiteral("em_sl1"), QStringLiteral("###"));
        st_11 = create<StaticText>(QStringLiteral("st_11"), QStringLiteral("<=大于 工时  小于<="));
    }
    ddlb_bm = create<DropDownListBox>(QStringLiteral("ddlb_bm"));
    st_bm = create<StaticText>(QStringLiteral("st_bm"), QStringLiteral("部门:"));
    ddlb_bb = create<DropDownListBox>(QStringLiteral("ddlb_bb"));
    st_bb = create<StaticText>(QStringLiteral("st_bb"), QStringLiteral("报表:"));
    cb_s = create<Button>(QStringLiteral("cb_s"), QStringLiteral("&S 保存"));
    ddlb_xm = create<DropDownListBox>(QStringLiteral("ddlb_xm"));
    st_lb = create<StaticText>(QStringLiteral("st_lb"), QStringLiteral("类别:"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("记录数:"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 查询"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("日期:"));
    em_ksrq = create<EditMask>(QStringLiteral("em_ksrq"), QStringLiteral("yyyy.mm.dd"));
    st_xm = create<StaticText>(QStringLiteral("st_xm"), QStringLiteral("姓名:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    em_jsrq = create<EditMask>(QStringLiteral("em_jsrq"), QStringLiteral("yyyy.mm.dd"));
    cb_p = create<Button>(QStringLiteral("cb_p"), QStringLiteral("&P 打印"));
    cb_esc = create<Button>(QStringLiteral("cb_esc"), QStringLiteral("退出_Esc"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    // The tuple is unpacked by position: dw_0 comes last, and it is the one handed to the query
    // button below, while dw_1 to dw_5 feed the tree.
    std::tie(dw_1, dw_2, dw_3, dw_4, dw_5, dw_0) = makeTreeSources();
    dw_6 = create<DataView>(QStringLiteral("dw_6"), QStringLiteral("r_kq_rbb1"));
    dw_7 = create<DataView>(QStringLiteral("dw_7"),
                            fixedTables() ? QStringLiteral("r_kq_kqrb") : QStringLiteral("r_kq_kqrb1"));
    tv_bm = create<TreeView>(QStringLiteral("tv_bm"));

    // These captions double as keys: reportKindOf() gets the box's text, and em_sl_modified()
    // compares it with the hours caption. A caption changed here has to be changed there too.
    for (const char* kind : {"日报表", "周报表", "数据表"}) ddlb_bb->addItem(QString::fromUtf8(kind));
    if (!fixedTables()) {
        ddlb_bb->addItem(QStringLiteral("工时表"));
        st_11->setTextColor(Qt::red);
        em_sl1->onModified([this] { em_sl_modified(); });
        em_sl2->onModified([this] { em_sl_modified(); });
    }
    st_sl->setTextColor(Qt::red);
    tv_bm->setVisible(false);
    buildLayout();

    // The list starts on dw_6; wf_dw_find() points it at dw_7 or back again before each read.
    setList(dw_6, st_sl);
    setTree(tv_bm, {dw_1, dw_2, dw_3, dw_4, dw_5});
    setNameBox(sle_xm);
    setQueryButton(cb_f, dw_0);
    setPeriod(em_ksrq, em_jsrq);
    ddlb_bm->onSelectionChanged([this](int) { ddlb_bm_selectionchanged(); });
    ddlb_xm->onSelectionChanged([this](int) { ddlb_xm_selectionchanged(); });
    cb_s->onClicked([this] { cb_s_clicked(); });
    cb_p->onClicked([this] { cb_p_clicked(); });
    cb_esc->onClicked([this] { close(); });
    // The views get their own key handlers beside the window's key(). They return 1 when
    // reportExitKeys() has used the key and 0 otherwise.
    dw_6->onKey([this](int vk, int) -> long { return dw_6_key(vk); });
    dw_7->onKey([this](int vk, int) -> long { return reportExitKeys(*this, vk, dw_7, *cb_esc) ? 1 : 0; });
}

w_r_kq_rbb::~w_r_kq_rbb() = default;

void w_r_kq_rbb::buildLayout() {
    auto* period = new QHBoxLayout(gb_2);
    period->addWidget(st_2);
    period->addWidget(em_ksrq, 1);
    period->addWidget(em_jsrq, 1);
    rowIn(gb_4, {cb_f, cb_p, cb_s, cb_esc});
    auto* top = new QHBoxLayout;
    top->addWidget(gb_2, 1);
    top->addWidget(gb_4, 1);
    auto* second = new QHBoxLayout;
    second->addWidget(st_bm);
    second->addWidget(ddlb_bm, 2);
    second->addWidget(st_lb);
    second->addWidget(ddlb_xm, 2);
    if (em_sl1) {
        // The bounds stand close to either end of their label, each as wide as its three digits, so the
        // line reads "[8]<=大于 工时  小于<=[10]".
        auto* range = new QHBoxLayout;
        range->setSpacing(2);
        for (EditMask* bound : {em_sl1, em_sl2})
            bound->setFixedWidth(bound->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        range->addWidget(em_sl1);
        range->addWidget(st_11);
        range->addWidget(em_sl2);
        second->addLayout(range);
    }
    auto* third = new QHBoxLayout;
    third->addWidget(st_bb);
    third->addWidget(ddlb_bb, 1);
    third->addWidget(st_xm);
    third->addWidget(sle_xm, 2);
    third->addWidget(st_1);
    third->addWidget(st_sl, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(second);
    all->addLayout(third);
    all->addLayout(besideTree(tv_bm, {dw_6, dw_7}, 4), 1);
    QList<QWidget*> chain{em_ksrq, em_jsrq, cb_f, cb_s, ddlb_bm, sle_xm, cb_p, cb_esc, ddlb_bb, ddlb_xm};
    // The bounds join the tab order only when they were created, which keeps null pointers out of
    // the chain.
    if (em_sl1) chain << em_sl1 << em_sl2;
    tabChain(chain << dw_7 << dw_6);
}

void w_r_kq_rbb::open() {
    Transaction& sqlca = session().sqlca;
    setWindowTitle(session().gs_title +
                   QStringLiteral(" --- [职员考勤日报表%1]").arg(tableset::titleMark(m_tables)));
    f_resize(*this);

    // Both ends of the period start at yesterday, so opened on 1 March 2024 the window offers 29
    // February for both.
    const QDate yesterday = Clock::instance().now().date().addDays(-1);
    sle_xm->clear();
    openPeriod(yesterday, yesterday);

    // Each table set loads only the settings its own printing and export use: ii_lines for the
    // detail sheet laid out by printDetail(), the other three for rowsPerPage() in printSheets().
    if (fixedTables()) {
        ii_lines = rowsSetting(sqlca, "RS_BBHS", 40);
    } else {
        ii_qds = rowsSetting(sqlca, "XT_QDHS", 40);
        ii_bds = rowsSetting(sqlca, "XT_BDHS", 20);
        ii_a4 = rowsSetting(sqlca, "XT_A4HS", 42);
        is_excel = systemSetting(sqlca, QStringLiteral("RS_EXCEL")).trimmed();
        // Only "1" selects the workbook template in cb_s_clicked(); a missing setting becomes "0"
        // and so means the plain sheet export.
        if (is_excel.isEmpty()) is_excel = QStringLiteral("0");
    }

    fillCodeItems(*ddlb_xm, sqlca, QStringLiteral("SELECT DISTINCT kqbm, kqmc FROM kq_kqxm ORDER BY kqbm"));
    fillCodeItems(*ddlb_bm, sqlca, QStringLiteral("SELECT DISTINCT bmbh, bmmc FROM rs_bmzl ORDER BY bmbh"));
    openTree(false);  // the tree is not shown here
    bindViews({dw_6, dw_7});
    dw_6->setReadOnly(true);
    dw_7->setReadOnly(true);
    dw_7->setVisible(false);
    ddlb_bb->setText(QStringLiteral("日报表"));
    // dw_6 was created with r_kq_rbb1, so its unit heading needs setting before the first query as
    // well.
    headMinutes();
    sle_xm->setFocus();
    ii_action = 0;
}

void w_r_kq_rbb::key(int vk, int keyflags) {
    // The report keys are tried first and the base window gets only what they leave.
    if (!reportExitKeys(*this, vk, nullptr, *cb_esc)) ListWindow::key(vk, keyflags);
}

long w_r_kq_rbb::dw_6_key(int vk) { return reportExitKeys(*this, vk, dw_6, *cb_esc) ? 1 : 0; }

// --- the report ------------------------------------------------------------------------------------

kqdaily::ReportKind w_r_kq_rbb::reportKind() const {
    const ReportKind kind = kqdaily::reportKindOf(ddlb_bb->text());
    // Hours falls back to Detail with fixed tables, so wf_dw_find() cannot reach applyHourRange(),
    // which reads bounds that do not exist there.
    return kind == ReportKind::Hours && fixedTables() ? ReportKind::Detail : kind;
}

// Gathers what the window currently has chosen: the name box, the staff condition in is_where and
// the tree node narrow the staff, then the period, the item and the table set are added. The
// printing code builds its own filters instead when it needs whole departments or the whole
// period.
kqdaily::ReportFilter w_r_kq_rbb::reportFilter() const {
    kqdaily::ListFilter staff;
    staff.nameText = nameText();
    staff.staff = is_where;
    nodeInto(staff);
    kqdaily::ReportFilter f;
    f.ksrq = is_ksrq;
    f.jsrq = is_jsrq;
    f.staff = kqdaily::staffFilter(staff, session().sqlca.dialect());
    // The box holds code and name together; the report is filtered by the name part, and an empty
    // box passes whatever parse() makes of empty text.
    f.item = codeitem::parse(ddlb_xm->text().trimmed()).name;
    f.tables = m_tables;
    return f;
}

void w_r_kq_rbb::wf_dw_find() {
    Transaction& sqlca = session().sqlca;
    const ReportKind kind = reportKind();
    // A new query brings rows without a department layout, so printDetail() must offer the layout
    // again.
    ii_print = 0;
    const kqdaily::ReportQuery q = kqdaily::reportQuery(sqlca, reportFilter(), kind);
    const kqdaily::ReportTitles titles = kqdaily::reportTitles(kind, em_ksrq->text(), em_jsrq->text());
    if (kind == ReportKind::Data) {
        // readList() is given no view, so the list has to be set before it is called.
        setList(dw_7, st_sl);
        // The months argument goes ahead of the query's own binds; the order of the values has to
        // match the statement's arguments.
        Values binds{kqdaily::monthsArgument(is_ksrq, is_jsrq)};
        binds << q.binds;
        if (q.failed)
            readFailed(sqlca.sqlerrtext);
        else
            readList({q.sql, binds, {}});
        dw_7->setText(QStringLiteral("t_kqmc"), titles.kqmc);
        dw_6->setVisible(false);
        dw_7->setVisible(true);
        dw_7->setFocus();
        if (!q.failed) tellLeftOut();
        return;
    }
    // The data object is chosen before anything is read or titled, because the headings set
    // further down belong to the sheet that is loaded by then.
    dw_6->setDataObject(kind == ReportKind::Weekly  ? QStringLiteral("r_kq_rbb2")
                        : kind == ReportKind::Hours ? QStringLiteral("r_kq_rbb3")
                                                    : QStringLiteral("r_kq_rbb1"));
    dw_6->setReadOnly(true);
    setList(dw_6, st_sl);
    // The detail sheet on screen: ii_lines rows a page, numbered by itself.
    Values binds = kind == ReportKind::Detail ? Values{ii_lines, 0, 0} : Values{};
    binds << q.binds;
    if (q.failed)
        readFailed(sqlca.sqlerrtext);
    else
        readList({q.sql, binds, {}});
    if (kind != ReportKind::Detail) dw_6->setText(QStringLiteral("t_gsmc"), session().gs_gsmc);
    headMinutes();
    if (kind == ReportKind::Hours) {
        // The filter needs the rows in place, and the count is shown again after it because the
        // filter can hide some of them.
        applyHourRange();
        showCount();
        // The department heading appears only when the list was narrowed by department; with a
        // name typed in, it is cleared instead.
        const bool department = nameText().isEmpty() && !is_bmbh.isEmpty();
        dw_6->setText(QStringLiteral("t_bm"), department ? org::departmentName(sqlca, is_bmbh) : QString());
    }
    dw_6->setText(QStringLiteral("t_kqmc"), titles.kqmc);
    dw_6->setText(QStringLiteral("t_rq"), titles.rq);
    dw_7->setVisible(false);
    dw_6->setVisible(true);
    dw_6->setFocus();
    // The hours sheet reads the daily rows alone; the others list a row with its department.
    if (!q.failed && kind != ReportKind::Hours) tellLeftOut();
}

void w_r_kq_rbb::tellLeftOut() {
    const QString leftOut = leftOutText(reportFilter());
    if (!leftOut.isEmpty()) messageBox(kTitle, leftOut);
}

// Applies the hour bounds to the rows already read, without a new query. With no bounds an empty
// predicate replaces the filter, which brings back rows hidden by an earlier range.
void w_r_kq_rbb::applyHourRange() {
    const kqdaily::HourRange range = kqdaily::HourRange::of(em_sl1->text(), em_sl2->text());
    if (range.isEmpty())
        dw_6->setFilter(DataStore::Predicate());
    else
        dw_6->setFilter([range](const RowRef& r) {
            return range.admits(r[QStringLiteral("cqsj")], r[QStringLiteral("jbsj")]);
        });
    dw_6->filter();
}

void w_r_kq_rbb::ddlb_bm_selectionchanged() {
    if (kqreports::chooseDepartment(*this, *ddlb_bm, is_bmmc)) wf_dw_find();
}

void w_r_kq_rbb::ddlb_xm_selectionchanged() { wf_dw_find(); }

void w_r_kq_rbb::em_sl_modified() {
    // The bounds concern the hours sheet alone; under any other choice an edit changes nothing.
    if (!em_sl1 || ddlb_bb->text() != u"工时表") return;
    applyHourRange();
    dw_6->setFocus();
}

// --- export --------------------------------------------------------------------------------------

void w_r_kq_rbb::cb_s_clicked() {
    if (fixedTables()) {
        saveDay();
        return;
    }
    const QString end = em_jsrq->text();
    if (kqdaily::reportKindOf(ddlb_bb->text()) != ReportKind::Data) {
        if (hasRowsTo(*dw_6, QStringLiteral("导出")))
            kqreports::exportSheet(*dw_6, kqdaily::exportName(end) + QStringLiteral("明细表"));
        return;
    }
    // The box may already say data table before a query has run. Visibility tells whether dw_7 is
    // really the view last queried.
    if (!dw_7->isVisibleTo(this) || !hasRowsTo(*dw_7, QStringLiteral("导出"))) return;
    // No day of more than 8 hours leaves the window: the grid keeps showing those that have.
    dw_7->setFilter(DataStore::Predicate(kqdaily::overEightHours));
    dw_7->filter();
    if (const long over = dw_7->rowCount(); over > 0) {
        messageBox(kTitle,
                   QStringLiteral("存在考勤时间超过８小时的考勤记录，请检查!!!\n共 %1 条记录超过８小时。")
                       .arg(over));
        return;
    }
    // The check above left the view filtered down to no rows, so the filter has to go before the
    // export or the file would come out empty.
    dw_7->setFilter(DataStore::Predicate());
    dw_7->filter();
    // The file is titled as the sheet, with the whole period.
    const QString title = kqdaily::reportTitles(ReportKind::Data, em_ksrq->text(), end).kqmc;
    dw_7->setText(QStringLiteral("t_kqmc"), title);
    if (is_excel == u"1")
        exportTemplate(title, kqdaily::exportName(end));
    else
        kqreports::exportSheet(*dw_7, kqdaily::exportName(end));
}

void w_r_kq_rbb::exportTemplate(const QString& title, const QString& name) {
    const QString folder = session().gs_workdir.isEmpty() ? QDir::currentPath() : session().gs_workdir;
    const QString workbook = QDir(folder).filePath(QStringLiteral("kqdat.xlsx"));
    // The template is looked for before the user is asked for a file name.
    if (!QFileInfo::exists(workbook)) {
        messageBox(kTitle, QStringLiteral("模板文件不存在，不能导出数据!!!"));
        return;
    }
    const auto path = getFileSaveName(QStringLiteral("选择EXCEL文件"), name, kSpreadsheets);
    if (!path) return;
    QString error;
    // The callback writes the number still left into st_sl, the label that otherwise serves the
    // record count.
    if (!kqdaily::exportToTemplate(workbook, *path, title, *dw_7->dataStore(), &error,
                                   [this](long left) { st_sl->setText(QString::number(left)); })) {
        messageBox(kTitle, QStringLiteral("数据导出失败，原文件保持不变:\n") + error);
        return;
    }
    messageBox(kTitle, QStringLiteral("数据已经导出完毕!!!"));
}

// --- printing ------------------------------------------------------------------------------------

void w_r_kq_rbb::cb_p_clicked() {
    const ReportKind kind = reportKind();
    // The data table is not printed from here; it leaves the window through the save button.
    if (kind == ReportKind::Data) return;
    if (kind == ReportKind::Detail) {
        if (fixedTables())
            printDetail();
        else
            printSheets(dw_6->rowCount() <= 0);
        return;
    }
    if (!hasRowsTo(*dw_6, QStringLiteral("打印"))) return;
    if (ask(QStringLiteral("需要打印的考勤明细表吗？"))) printShown();
}

void w_r_kq_rbb::printShown(const QString& leftOut) {
    const int printed = f_printing(reportName(QString()), *dw_6);
    // A negative result is an error and 1 a finished print; anything else ends without a message.
    if (printed < 0)
        messageBox(QStringLiteral("系统提示"), f_print_error());
    else if (printed == 1)
        messageBox(kTitle, QStringLiteral("考勤明细表已经打印完毕!!!") +
                               (leftOut.isEmpty() ? QString() : u'\n' + leftOut));
}

// Counts the period's rows whatever name, department or item is chosen, as those are left out of
// the filter. Rows whose staff have no department are added, since the report query does not list
// them: 120 listed and 3 without give 123. A failed count returns -1; the callers stop only on 0,
// so a failure does not pass for an empty period.
long w_r_kq_rbb::periodRows() {
    kqdaily::ReportFilter f;
    f.ksrq = is_ksrq;
    f.jsrq = is_jsrq;
    f.tables = m_tables;
    const kqdaily::ReportQuery q = kqdaily::reportQuery(session().sqlca, f, ReportKind::Data);
    if (q.failed) return -1;
    if (q.sql.isEmpty()) return 0;
    const auto listed =
        session().sqlca.selectValue(QStringLiteral("SELECT COUNT(*) FROM (%1) c").arg(q.sql), q.binds);
    const long without = kqdaily::rowsWithoutDepartment(session().sqlca, f);
    if (!listed || without < 0) return -1;
    return long(listed->toInt()) + without;
}

QString w_r_kq_rbb::leftOutText(const kqdaily::ReportFilter& f) {
    const long without = kqdaily::rowsWithoutDepartment(session().sqlca, f);
    // A negative number is a failed count and is passed over in silence, like 0.
    if (without <= 0) return QString();
    QString text =
        QStringLiteral(
            "所选日期内有 %1 行考勤明细的职员没有部门 (或其部门已不在部门资料中), 考勤明细表中没有列出; "
            "部门在 [考勤管理]-[基础资料]-[职员资料] 中设置。")
            .arg(without);
    // Whom: at most ten named, each with the days left out.
    const auto staff = kqdaily::staffWithoutDepartment(session().sqlca, f);
    // Without the names the sentence with the count still stands by itself.
    if (!staff || staff->isEmpty()) return text;
    QStringList lines;
    for (qsizetype i = 0; i < staff->size() && i < 10; ++i) {
        QStringList days;
        // The days are "yyyymmdd" text, cut to month and day: "20240305" becomes "03.05".
        for (const QString& d : staff->at(i).days) days << d.mid(4, 2) + u'.' + d.mid(6, 2);
        lines << QStringLiteral("%1(%2): %3")
                     .arg(staff->at(i).ygxm, staff->at(i).ygbh, days.join(QStringLiteral("、")));
    }
    // The closing line gives the full number, not the remainder: for 13 people ten are named and
    // the line says 13.
    if (staff->size() > 10) lines << QStringLiteral("等 %1 人").arg(staff->size());
    return text + QStringLiteral("\n这些职员是:\n") + lines.join(u'\n');
}

// Prints the detail sheets by department under one page numbering. The plan covers every counted
// department first, then the pages wanted are picked from it, so a department printed alone
// carries the page numbers it has in the full run.
void w_r_kq_rbb::printSheets(bool allDepartments) {
    // Nothing in the period at all: said before any question, as every report window says it.
    const long inPeriod = allDepartments ? periodRows() : -1;
    if (inPeriod == 0) {
        nothingTo(QStringLiteral("打印"));
        return;
    }
    // The sheet on screen prints the chosen department's pages: without one there is nothing to print.
    if (!allDepartments && is_bmbh.isEmpty()) {
        messageBox(kTitle, QStringLiteral("请先在[部门]中选择要打印考勤日报表的部门!!!"), Icon::Exclamation);
        ddlb_bm->setFocus();
        return;
    }
    const QString question =
        allDepartments ? QStringLiteral("需要打印所有部门的考勤明细表吗？")
                       : QStringLiteral("需要打印") + is_bmmc.trimmed() + QStringLiteral("的考勤日报表吗？");
    // The preselected answer is No for all departments and Yes for a single one.
    if (messageBox(kTitle, question, Icon::Question, Buttons::YesNo, allDepartments ? 2 : 1) != 1) return;

    // The printer, paper and pages chosen for this run; the workstation's default printer stays as it is.
    const std::optional<PrintJob> job = choosePrintJob(*this);
    if (!job) return;
    // The same figure goes into the page plan and into each sheet's binds. If the two differed,
    // the planned page numbers would no longer fit the sheets.
    const long lines = kqdaily::rowsPerPage(job->paper, ii_a4, ii_bds, ii_qds);
    const auto [first, last] = kqdaily::pageRange(job->fromPage, job->toPage);

    QString error;
    const auto counts = kqdaily::departmentCounts(session().sqlca, is_ksrq, is_jsrq, &error);
    if (!counts) {
        dbFailureBox(session().sqlca, QStringLiteral("考勤明细表统计失败，没有打印!!!"), error);
        return;
    }
    // Every department keeps its pages in the numbering; those printed are the chosen pages of the
    // departments asked for.
    const kqdaily::PagePlan plan = kqdaily::planPages(*counts, lines);
    // sheets owns the documents while parts holds plain pointers to them, so it has to outlive
    // printParts(). Growing the vector moves the unique_ptrs, not the documents they point to.
    std::vector<std::unique_ptr<ReportDocument>> sheets;
    QList<PrintPart> parts;
    for (const kqdaily::DepartmentSheet& sheet : plan.sheets) {
        if (!allDepartments && (is_bmbh.isEmpty() || sheet.bmbh != is_bmbh)) continue;
        const auto pages = kqdaily::PagePlan::pagesWithin(sheet, first, last);
        // A department with no page in the chosen range is passed over before its rows are read.
        if (!pages) continue;
        std::unique_ptr<ReportDocument> doc = departmentSheet(sheet, lines, plan.total);
        // One failed read gives up the whole run. Nothing has been printed by then, as the parts
        // go out together after the loop, and readDetail() has already shown the error.
        if (!doc) return;
        sheets.push_back(std::move(doc));
        parts.append({sheets.back().get(), int(pages->first), int(pages->second)});
    }
    // Rows of staff without a department belong to no department's sheet: said, with where it is set.
    kqdaily::ReportFilter period;
    period.ksrq = is_ksrq;
    period.jsrq = is_jsrq;
    period.tables = m_tables;
    QString leftOut = allDepartments ? leftOutText(period) : QString();
    if (!leftOut.isEmpty()) leftOut.prepend(u'\n');
    if (parts.isEmpty()) {
        messageBox(kTitle, QStringLiteral("所选页码内没有考勤明细，没有打印!!!") + leftOut);
        return;
    }
    const int printed =
        printParts(reportName(QStringLiteral("考勤日报表")), parts, job->printer, &error, job->preview);
    if (printed < 0)
        messageBox(QStringLiteral("系统提示"), QStringLiteral("打印出错!!!\n") + error);
    else if (printed == 1)
        messageBox(kTitle, QStringLiteral("考勤明细表已经打印完毕!!!") + leftOut);
}

// Sets the headings that count in minutes with fixed tables. It goes by the data object loaded at
// the moment, so it has to run after each setDataObject(); the hours sheet matches neither case.
void w_r_kq_rbb::headMinutes() {
    if (!fixedTables()) return;
    if (dw_6->dataObject() == u"r_kq_rbb2")
        for (const char* unit : {"t_cqdw", "t_kgdw", "t_jbdw", "t_hjdw", "t_ycdw"})
            dw_6->setText(QString::fromLatin1(unit), QStringLiteral("(分)"));
    else if (dw_6->dataObject() == u"r_kq_rbb1")
        dw_6->setText(QStringLiteral("t_ycdw"), QStringLiteral("分钟"));  // the exception's, not hours
}

// Loads the detail sheet into dw_6 for printing, replacing what the list showed. binds must hold
// rows a page, first page and page total; the query's values are added behind them. On failure the
// user has been told when false comes back, so callers just return.
bool w_r_kq_rbb::readDetail(const kqdaily::ReportFilter& f, Values binds) {
    Transaction& sqlca = session().sqlca;
    const kqdaily::ReportQuery q = kqdaily::reportQuery(sqlca, f, ReportKind::Detail);
    dw_6->setDataObject(QStringLiteral("r_kq_rbb1"));
    dw_6->setReadOnly(true);
    headMinutes();
    binds << q.binds;
    if (!q.failed && retrieveList(sqlca, *dw_6, {q.sql, binds, {}}) >= 0) return true;
    // Copied before the calls below, so that nothing they do to the transaction can change the
    // message.
    const QString error = sqlca.sqlerrtext;
    dw_6->dataStore()->markUnread();
    showCount();
    dbFailureBox(sqlca, QStringLiteral("考勤明细表读取失败，没有打印!!!"),
                 error.isEmpty() ? dw_6->dataStore()->lastError() : error);
    return false;
}

// Builds one department's sheet by reading its rows through dw_6, so the list on screen is
// replaced. Returns null when the read failed.
std::unique_ptr<ReportDocument> w_r_kq_rbb::departmentSheet(const kqdaily::DepartmentSheet& sheet, long lines,
                                                            long total) {
    kqdaily::ReportFilter f;
    f.ksrq = is_ksrq;
    f.jsrq = is_jsrq;
    f.staff.bmbh = sheet.bmbh;
    if (!readDetail(f, {lines, sheet.firstPage, total})) return nullptr;
    dw_6->setText(QStringLiteral("t_kqmc"), QStringLiteral("职工考勤明细表"));
    dw_6->setText(QStringLiteral("t_rq"),
                  em_ksrq->text().trimmed() + QStringLiteral("---") + em_jsrq->text().trimmed());
    // The plan's pages hold `lines` rows each: where the paper does not take them, the type is smaller.
    PageSetup setup;
    std::unique_ptr<ReportDocument> doc;
    for (;; setup.fontSize -= 1) {
        doc = std::make_unique<ReportDocument>(dw_6->dataStore(), dw_6->definition()->layout.report, setup,
                                               dw_6->display());
        // A sheet planned for 3 pages that comes out at 4 is built again one size smaller, until
        // it fits or the size is down to 5. At 5 it is accepted even if it is still too long.
        if (doc->pageCount() <= std::max(1L, sheet.pages) || setup.fontSize <= 5) break;
    }
    return doc;
}

// Prints rows already listed, or reads the whole period when the list is empty. Listed rows can be
// printed as they stand or grouped by department; the grouping is done once and ii_print remembers
// it until the next query.
void w_r_kq_rbb::printDetail() {
    QString leftOut;
    if (dw_6->rowCount() > 0) {
        if (ii_print != 0) {
            if (ask(QStringLiteral("需要打印考勤明细表吗？"))) printShown();
            return;
        }
        // No here does not cancel: the sheet is printed in the order shown.
        if (!ask(QStringLiteral("需要分部门打印考勤明细表吗？"))) {
            printShown();
            return;
        }
    } else {
        // Only a sure 0 stops here; after a failed count of -1 the question is still asked and the
        // read reports its own error.
        if (periodRows() == 0) {
            nothingTo(QStringLiteral("打印"));
            return;
        }
        if (!ask(QStringLiteral("需要打印所有部门的考勤明细表吗？"))) return;
        // Every department's rows of the period, whatever the filters.
        kqdaily::ReportFilter f;
        f.ksrq = is_ksrq;
        f.jsrq = is_jsrq;
        f.tables = m_tables;
        if (!readDetail(f, {ii_lines, 0, 0})) return;
        const kqdaily::ReportTitles titles =
            kqdaily::reportTitles(ReportKind::Detail, em_ksrq->text(), em_jsrq->text());
        dw_6->setText(QStringLiteral("t_kqmc"), titles.kqmc);
        dw_6->setText(QStringLiteral("t_rq"), titles.rq);
        dw_7->setVisible(false);
        dw_6->setVisible(true);
        // Rows of staff without a department are in no department's sheet: said after the outcome.
        leftOut = leftOutText(f);
        // This happens when all the period's rows belong to staff without a department: 0 listed
        // and 3 without pass the count above, yet the sheet stays empty. No print outcome follows
        // to carry the note, so it is shown by itself.
        if (!hasRowsTo(*dw_6, QStringLiteral("打印"))) {
            if (!leftOut.isEmpty()) messageBox(kTitle, leftOut);
            return;
        }
    }
    // A failing count leaves the rows without their count; the layout does not need it.
    const auto counts = kqdaily::departmentCounts(session().sqlca, is_ksrq, is_jsrq, nullptr, m_tables);
    kqdaily::layoutByDepartment(*dw_6->dataStore(), ii_lines,
                                counts.value_or(QList<std::pair<QString, long>>{}));
    // Set only after the layout is done, so the next print of these rows goes straight to the
    // simple question.
    ii_print = 1;
    printShown(leftOut);
}

void w_r_kq_rbb::saveDay() {
    if (!dw_7->isVisibleTo(this)) {
        messageBox(kTitle, QStringLiteral("请先选择数据表并查询，再保存!!!"));
        return;
    }
    if (!hasRowsTo(*dw_7, QStringLiteral("保存"))) return;
    // The title serves as both heading and file name for one day, so a period such as 2024.03.01
    // to 2024.03.02 is turned away.
    if (em_ksrq->text() != em_jsrq->text()) {
        messageBox(kTitle, QStringLiteral("数据表按日保存，请将开始日期和结束日期设为同一天!!!"));
        return;
    }
    const QString title = kqdaily::reportTitles(ReportKind::Data, em_ksrq->text(), em_jsrq->text()).kqmc;
    dw_7->setText(QStringLiteral("t_kqmc"), title);
    kqreports::exportSheet(*dw_7, title);
}

}  // namespace pelmo
