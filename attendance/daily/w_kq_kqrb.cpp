#include "attendance/daily/w_kq_kqrb.h"

#include "attendance/daily/daily_edits.h"
#include "attendance/daily/summary_scope.h"
#include "attendance/daily/daily_list.h"
#include "attendance/daily/fixed_day_import.h"
#include "attendance/daily/form_units.h"
#include "attendance/daily/rules/row_judgement.h"
#include "attendance/punch/staff_lookup.h"
#include "base/dialogs/kq_dialog.h"
#include "base/functions/f_resize.h"
#include "base/lists/list_editor.h"
#include "base/lists/ticked_staff.h"
#include "base/org/org_tree.h"
#include "base/org/org_units.h"
#include "base/query/w_query.h"
#include "base/schema/yearly_tables.h"
#include "base/settings/system_settings.h"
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
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMap>
#include <QVBoxLayout>

namespace pelmo {

namespace {

const QString kTitle = QStringLiteral("系统信息");

// The hours of a day besides attendance, as the attendance hours are worked out from them.
const QStringList kHourColumns{QStringLiteral("kgsj"), QStringLiteral("jbsj"), QStringLiteral("qjsj"),
                               QStringLiteral("gssj"), QStringLiteral("ccsj"), QStringLiteral("xxsj"),
                               QStringLiteral("tgsj")};

// The absence hours a typed hour checks: those besides attendance, overtime left out.
const QStringList kAbsenceColumns{QStringLiteral("kgsj"), QStringLiteral("qjsj"), QStringLiteral("gssj"),
                                  QStringLiteral("ccsj"), QStringLiteral("xxsj"), QStringLiteral("tgsj")};

// The figures typed into the list or the form, none of which is ever negative.
const QStringList kFigureColumns =
    kHourColumns + QStringList{QStringLiteral("cqsj"), QStringLiteral("cdsj"), QStringLiteral("ztsj")};

// The slots of the row form, as the form names them.
const char* const kSlotNames[] = {"第一次刷卡", "第二次刷卡", "第三次刷卡", "第四次刷卡", "第五次刷卡",
                                  "第六次刷卡", "第七次刷卡", "第八次刷卡", "第九次刷卡", "第十次刷卡"};

// The sort list's items and the order each gives the list.
const SortOrders kOrders{{"工号", "ygbh A, rylsh A, kqrq A"},
                         {"姓名", "ygxm A, rylsh A, kqrq A"},
                         {"班次", "bcbh A, kqrq A, gsbh A, bmbh A, ksbh A, bzbh A, ygbh A, rylsh A"},
                         {"考勤日期", "kqrq A, gsbh A, bmbh A, ksbh A, bzbh A, ygbh A, rylsh A"},
                         {"部门编号", "gsbh A, bmbh A, ksbh A, bzbh A, kqrq A, ygbh A, rylsh A"}};

// The sort orders of the window on the fixed tables.
const SortOrders kFixedOrders{{"工号", "ygbh A, kqrq A, gsbh A, bmbh A, ksbh A, bzbh A"},
                              {"姓名", "ygxm A, kqrq A, gsbh A, bmbh A, ksbh A, bzbh A"},
                              {"班次", "bcbh A, kqrq A, gsbh A, bmbh A, ksbh A, bzbh A, ygbh A"},
                              {"考勤日期", "kqrq A, gsbh A, bmbh A, ksbh A, bzbh A, ygbh A"},
                              {"部门编号", "gsbh A, bmbh A, ksbh A, bzbh A, ygbh A, kqrq A"}};
const SortOrders kFixedHeadings{{"kqrq_t", "kqrq A, gsbh A, bmbh A, ksbh A, bzbh A, ygbh A"},
                                {"ygbh_t", "ygbh A, kqrq A, gsbh A, bmbh A, ksbh A, bzbh A"},
                                {"ygxm_t", "ygxm A, ygbh A, kqrq A, gsbh A, bmbh A, ksbh A, bzbh A"},
                                {"ygkh_t", "ygkh A, ygbh A, kqrq A, gsbh A, bmbh A, ksbh A, bzbh A"}};

// The mark of a daily row changed by hand since its summary, which the next summary asks about.
const QString kHandMark = QStringLiteral("sgxg");

// Where the windows' punches come from, said when a summary finds none in its period.
const char* const kYearlyPunches =
    "\n本窗口汇总的是[考勤管理]-[考勤卡记录]中的刷卡记录: 由该窗口的\"下载记录\"从考勤机数据库下载, "
    "由\"文件导入\"从考勤文本文件导入, 由\"补卡\"录入, 或在[考勤管理]-[考勤刷卡]中刷卡; "
    "[考勤管理]-[考勤卡记录(固定表)]中的刷卡记录 (如[考勤管理]-[日报表维护(固定表)]的\"文本导入\"导入的) "
    "不在其中, 由日报表维护(固定表)汇总。";
const char* const kFixedPunches =
    "\n本窗口汇总的是[考勤管理]-[考勤卡记录(固定表)]中的刷卡记录: 由该窗口的\"下载考勤记录\"从考勤机数据库"
    "下载(考勤机类型RS_KQJ在[考勤管理]-[基础资料]-[考勤参数]中设定), 或由本窗口的\"文本导入\"从考勤文本"
    "文件导入; [考勤管理]-[考勤卡记录]中的刷卡记录不在其中。";

/// A view whose minute figures show, print and export as whole minutes (12, not 12.0; a fraction as it
/// is): the late and early minutes, and every figure where the judgement counts minutes.
std::shared_ptr<const ViewDef> wholeMinutes(const ViewDef* def, bool everyFigure) {
    if (!def) return nullptr;
    auto out = std::make_shared<ViewDef>(*def);
    for (ViewColumn& c : out->columns) {
        const bool minutes =
            c.name == u"cdsj" || c.name == u"ztsj" || (everyFigure && (kFigureColumns.contains(c.name)));
        if (minutes && c.format.isEmpty()) c.format = QStringLiteral("[general]");
    }
    return out;
}

/// The values of a form's row, to tell afterwards whether the operator changed any.
Values rowValues(const DataStore& ds, long row) {
    Values out;
    for (int c = 1; c <= ds.columnCount(); ++c) out << ds.getItem(row, c);
    return out;
}

/// Who and which days a summary is about to replace of the rows changed by hand: the first three, and how
/// many more.
QString handChangedNames(const QList<kqdaily::DailyStore::HandChanged>& rows) {
    QStringList names;
    for (qsizetype i = 0; i < rows.size() && i < 3; ++i)
        names << QStringLiteral("%1(%2) %3")
                     .arg(rows[i].ygxm.trimmed(), rows[i].ygbh.trimmed(), datetext::display(rows[i].kqrq));
    return names.join(QStringLiteral("、")) + (rows.size() > 3 ? QStringLiteral(" 等") : QString());
}

/// The daily window whose rows changed by hand carry a mark; null for a mark that names none.
const kqdaily::DailyWindow* windowOfMark(const QString& mark) {
    for (const kqdaily::DailyWindow* w : {&kqdaily::windows::kqrb(), &kqdaily::windows::kqrb2(),
                                          &kqdaily::windows::kqrb3(), &kqdaily::windows::kqrb1()})
        if (mark == QLatin1String(w->handMark) && mark != u"1") return w;
    return nullptr;
}

}  // namespace

namespace kqdaily::windows {

const DailyWindow& kqrb() {
    static const DailyWindow w{.className = "w_kq_kqrb",
                               .listViewOfSetting1 = "d_kq_kqrb5",
                               .listView = "d_kq_kqrb_zs",
                               .profile = nullptr,
                               .importRule = &imports::kqrb(),
                               .departmentList = true,
                               .tree = false,
                               .editing = DailyWindow::Editing::InList,
                               .overtimeInList = true,
                               .summaryEmptiesNameBox = false,
                               .nameLabel = "工号、姓名:",
                               .punchSource = kYearlyPunches,
                               .handMark = "2"};
    return w;
}

const DailyWindow& kqrb2() {
    static const DailyWindow w{.className = "w_kq_kqrb2",
                               .listViewOfSetting1 = "d_kq_kqrb",
                               .listView = "d_kq_kqrb",
                               .profile = &profiles::kqrb2(),
                               .importRule = &imports::kqrb2(),
                               .departmentList = false,
                               .tree = true,
                               .editing = DailyWindow::Editing::InForm,
                               .overtimeInList = false,
                               .summaryEmptiesNameBox = true,
                               .nameLabel = "姓名:",
                               .formNarrowsToStaff = true,
                               .title = "考勤日报表维护(二)",
                               .punchSource = kYearlyPunches,
                               .handMark = "3"};
    return w;
}

const DailyWindow& kqrb3() {
    static const DailyWindow w{.className = "w_kq_kqrb3",
                               .listViewOfSetting1 = "d_kq_kqrb4",
                               .listView = "d_kq_kqrb3",
                               .profile = &profiles::kqrb3(),
                               .importRule = &imports::kqrb3(),
                               .departmentList = false,
                               .tree = true,
                               .editing = DailyWindow::Editing::InList,
                               .overtimeInList = false,
                               .summaryEmptiesNameBox = false,
                               .nameLabel = "工号、姓名:",
                               .title = "考勤日报表维护(三)",
                               .punchSource = kYearlyPunches,
                               .handMark = "4"};
    return w;
}

const DailyWindow& kqrb1() {
    static const DailyWindow w{.className = "w_kq_kqrb1",
                               .listViewOfSetting1 = "d_kq_kqrb1",
                               .listView = "d_kq_kqrb1",
                               .profile = &profiles::kqrb1(),
                               .importRule = &imports::kqrb1(),
                               .departmentList = false,
                               .tree = false,
                               .editing = DailyWindow::Editing::InForm,
                               .overtimeInList = false,
                               .summaryEmptiesNameBox = true,
                               .nameLabel = "姓名:",
                               .tables = TableSet::Fixed,
                               .formSlots = 10,
                               .formTakesStaffRules = false,
                               .formKeepsShift = true,
                               .summaryOfFilteredStaff = false,
                               .sortOrders = &kFixedOrders,
                               .headingOrders = &kFixedHeadings,
                               .textImport = true,
                               .title = "考勤日报表维护(固定表)",
                               .punchSource = kFixedPunches,
                               .handMark = "5",
                               .tellsUnscheduled = true};
    return w;
}

}  // namespace kqdaily::windows

w_kq_kqrb::w_kq_kqrb(Session& session, const kqdaily::DailyWindow& kind, QWidget* parent)
    : ListWindow(session, QString::fromUtf8(kind.title), parent), m_kind(kind) {
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    ddlb_xm = create<DropDownListBox>(QStringLiteral("ddlb_xm"));
    st_bm = create<StaticText>(QStringLiteral("st_bm"), QStringLiteral("部门:"));
    ddlb_px = create<DropDownListBox>(QStringLiteral("ddlb_px"));
    st_px = create<StaticText>(QStringLiteral("st_px"), QStringLiteral("排序:"));
    std::tie(dw_1, dw_2, dw_3, dw_4, dw_5, dw_0) = makeTreeSources();
    dw_11 = create<DataView>(QStringLiteral("dw_11"), QStringLiteral("d_kq_sjhz"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 查询"));
    ddlb_bm = create<DropDownListBox>(QStringLiteral("ddlb_bm"));
    st_lb = create<StaticText>(QStringLiteral("st_lb"), QStringLiteral("类别:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    st_xm = create<StaticText>(QStringLiteral("st_xm"), QString::fromUtf8(m_kind.nameLabel));
    em_jsrq = create<EditMask>(QStringLiteral("em_jsrq"), QStringLiteral("yyyy.mm.dd"));
    em_ksrq = create<EditMask>(QStringLiteral("em_ksrq"), QStringLiteral("yyyy.mm.dd"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("日期:"));
    cb_prn = create<Button>(QStringLiteral("cb_prn"), QStringLiteral("&P 汇总"));
    if (m_kind.textImport) cb_t = create<Button>(QStringLiteral("cb_t"), QStringLiteral("&T 文本导入"));
    createEditorButtons(*this, *this);
    dw_8 = create<DataView>(QStringLiteral("dw_8"), QStringLiteral("d_kq_kqrb_rq"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    st_title = create<StaticText>(QStringLiteral("st_title"));
    dw_6 = create<DataView>(QStringLiteral("dw_6"), QStringLiteral("d_kq_kqrb_zs"));
    tv_bm = create<TreeView>(QStringLiteral("tv_bm"));
    dw_7 = create<DataView>(QStringLiteral("dw_7"), QStringLiteral("d_kq_kqrb_w"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));

    st_sl->setTextColor(Qt::red);
    st_title->setTextColor(Qt::red);
    const bool inForm = m_kind.editing == kqdaily::DailyWindow::Editing::InForm;
    for (QWidget* hidden : std::initializer_list<QWidget*>{dw_8, dw_11, st_title, dw_7})
        hidden->setVisible(false);
    tv_bm->setVisible(m_kind.tree);
    for (QWidget* department : std::initializer_list<QWidget*>{st_bm, ddlb_bm})
        department->setVisible(m_kind.departmentList);
    // Rows are added and deleted only where the form edits them.
    for (Button* b : {cb_add, cb_dele}) {
        b->setVisible(inForm);
        b->setEnabled(inForm);
    }
    buildLayout();

    // The count beside the list is that of its rows, a summary's progress only while it runs.
    setList(dw_6, st_sl);
    setTree(tv_bm, {dw_1, dw_2, dw_3, dw_4, dw_5});
    // An emptied name box reads the list again, as the filters on screen say.
    setNameBox(sle_xm, true);
    setQueryButton(cb_f, dw_0, true);
    setPeriod(em_ksrq, em_jsrq);
    setSortList(ddlb_px, m_kind.sortOrders ? *m_kind.sortOrders : kOrders);
    setForm(dw_7);
    // The row form is wider than the list's place beside the tree.
    setFormTakesTreePlace(true);
    // The list's delete and row highlight are those of every list; its buttons are this window's own.
    QList<Button*> browsing = inForm ? QList<Button*>{cb_add, cb_modi, cb_dele, cb_prn, cb_quit}
                                     : QList<Button*>{cb_modi, cb_prn, cb_quit};
    if (cb_t) browsing.insert(browsing.indexOf(cb_prn) + 1, cb_t);
    setButtons(browsing, {cb_ok, cb_cancel}, inForm ? cb_add : nullptr, QStringLiteral("rylsh"));
    dw_6->onRowFocusChanged([this](long row) {
        if (row >= 1) dw_6->highlightRow(row);
    });
    dw_6->onKey([this](int vk, int) -> long { return dw_6_key(vk); });
    dw_6->onDoubleClicked([this](long, const QString&) { dw_6_doubleclicked(); });
    dw_6->onClicked([this](long, const QString& object) { dw_6_clicked(object); });
    // Text that is no number in an hours column: the cell keeps its value, without a word.
    dw_6->onItemError([](long, const QString& column, const QString&) -> long {
        return kHourColumns.contains(column) ? 3 : 0;
    });
    dw_6->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_6_itemchanged(row, column, data);
    });
    dw_7->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_7_itemchanged(row, column, data);
    });
    dw_7->onKey([this](int vk, int) -> long { return dw_7_key(vk); });
    ddlb_xm->onSelectionChanged([this](int) { ddlb_xm_selectionchanged(); });
    ddlb_bm->onSelectionChanged([this](int) { ddlb_bm_selectionchanged(); });
    cb_prn->onClicked([this] { cb_prn_clicked(); });
    if (cb_t) cb_t->onClicked([this] { cb_t_clicked(); });
    connectEditorButtons(*this);
}

w_kq_kqrb::~w_kq_kqrb() = default;

void w_kq_kqrb::buildLayout() {
    auto* period = new QHBoxLayout(gb_2);
    period->addWidget(st_2);
    period->addWidget(em_ksrq);
    period->addWidget(em_jsrq);
    auto* buttons = new QGridLayout(gb_4);
    // Two rows of buttons, so that the window fits the frame's work area at 1366x768.
    int place = 0;
    for (Button* b : {cb_f, cb_modi, cb_prn, cb_ok, cb_cancel, cb_quit, cb_add, cb_dele, cb_t}) {
        if (!b) continue;
        buttons->addWidget(b, place / 3, place % 3);
        ++place;
    }
    auto* top = new QHBoxLayout;
    top->addWidget(gb_2);
    top->addWidget(st_sl, 1);
    top->addWidget(gb_4);
    // The filter lists give way to the list's width: the frame's work area is narrow at 1366x768.
    for (DropDownListBox* list : {ddlb_bm, ddlb_xm, ddlb_px}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(6);
    }
    auto* filters = new QHBoxLayout;
    filters->addWidget(st_bm);
    filters->addWidget(ddlb_bm, 2);
    filters->addWidget(st_lb);
    filters->addWidget(ddlb_xm, 2);
    filters->addWidget(st_xm);
    filters->addWidget(sle_xm, 2);
    filters->addWidget(st_px);
    filters->addWidget(ddlb_px, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(filters);
    all->addLayout(besideTree(tv_bm, {dw_6, dw_7}, 5), 1);
    QList<QWidget*> chain{em_ksrq, em_jsrq, dw_6, sle_xm, ddlb_px, ddlb_bm, ddlb_xm, cb_modi, cb_prn};
    if (cb_t) chain << cb_t;
    chain << cb_f << cb_ok << cb_cancel << cb_quit;
    tabChain(chain);
}

void w_kq_kqrb::fillCodeList(DropDownListBox* list, const QString& sql) {
    list->reset();
    list->addItem(QString());
    for (const Values& r : session().sqlca.selectAll(sql))
        list->addItem(codeitem::format(r.value(0).toString(), r.value(1).toString()));
}

bool w_kq_kqrb::hasUnsavedChanges() {
    if (ii_action == 0) return false;
    if (m_kind.editing == kqdaily::DailyWindow::Editing::InForm && ii_action == 2)
        return dw_7->rowCount() >= 1 && rowValues(*dw_7->dataStore(), 1) != m_formRead;
    return ListWindow::hasUnsavedChanges();
}

void w_kq_kqrb::open() {
    Transaction& sqlca = session().sqlca;
    st_title->setText(QStringLiteral("考勤日报表维护"));
    f_resize(*this);

    is_rbb = systemSetting(sqlca, QStringLiteral("RS_KQBB"));
    if (is_rbb.isEmpty()) is_rbb = QStringLiteral("0");

    fillCodeList(ddlb_xm, QStringLiteral("SELECT DISTINCT kqbm, kqmc FROM kq_kqxm ORDER BY kqbm"));
    fillCodeList(ddlb_bm, QStringLiteral("SELECT DISTINCT bmbh, bmmc FROM rs_bmzl ORDER BY bmbh"));

    const QDate today = Clock::instance().now().date();
    sle_xm->clear();
    openPeriod(today.addDays(-1), today);

    openTree(m_kind.tree);
    dw_6->setDataObject(QString::fromLatin1(is_rbb == u"1" ? m_kind.listViewOfSetting1 : m_kind.listView));
    const bool inMinutes = profile().unit == kqdaily::Profile::Unit::Minutes;
    for (DataView* dw : {dw_6, dw_7}) dw->setDefinition(wholeMinutes(dw->definition(), inMinutes));
    // The sorts keep a staff member's days together whether an empty organisation code is null or not.
    dw_6->dataStore()->setNullSortsAsEmpty(true);
    // The form heads the judgement's unit: its design says minutes, which late and early minutes stay.
    if (profile().unit == kqdaily::Profile::Unit::Hours)
        for (const char* kind : {"jb", "qj", "gs", "kg", "xx", "cc", "tg"}) {
            const QString label = QString::fromLatin1(kind) + QStringLiteral("sj_t");
            dw_7->setText(label, dw_7->text(label).replace(QStringLiteral("(分)"), QStringLiteral("(时)")));
        }
    bindViews({dw_6, dw_7, dw_8, dw_11});
    dw_6->setReadOnly(true);
    dw_6->setVisible(true);
    dw_7->setVisible(false);
    // The fixed tables hold every year: there is no year's table to make.
    if (m_kind.tables == TableSet::Yearly) wf_db_check();
    wf_cb_enable();
    ii_action = 0;
}

bool w_kq_kqrb::wf_kq_pbhz(const QString& p_hzrq) {
    if (!m_kind.textImport) return false;
    const QDateTime now = Clock::instance().now();
    const kqdaily::ImportRun run{datetext::date(now.date()), datetext::time(now.time()), session().gs_pname};
    const kqdaily::DayImportOutcome out = kqdaily::importFixedDay(
        session().sqlca, p_hzrq, is_drivername, run,
        [&] {
            return messageBox(kTitle,
                              QStringLiteral(
                                  "%1 的考勤数据已经导入过, 重新导入将替换当天的日报表和文本导入的考勤卡记录 "
                                  "(考勤机下载的记录保留), 真要重新导入吗?")
                                  .arg(datetext::display(p_hzrq)),
                              Icon::Question, Buttons::YesNo, 2) == 1;
        },
        [this](const QList<kqdaily::DailyStore::HandChanged>& rows) {
            return messageBox(
                       kTitle,
                       handChangedText(rows, QStringLiteral("导入")) + QStringLiteral("\n真要重新导入吗?"),
                       Icon::Question, Buttons::YesNo, 2) == 1;
        });
    switch (out.kind) {
        case kqdaily::DayImportOutcome::Done:
            messageBox(kTitle, kqdaily::dayImportText(out));
            break;
        case kqdaily::DayImportOutcome::Cancelled:
            messageBox(kTitle, QStringLiteral("已经取消了本次文本导入!!!"));
            break;
        case kqdaily::DayImportOutcome::Failed:
            // A database that failed as a whole is told by its reason, before the list is read again.
            if (tellSaveFailure(session().sqlca, QStringLiteral("导入失败, 本日原有的考勤数据保持不变!!!")))
                break;
            [[fallthrough]];
        case kqdaily::DayImportOutcome::Refused:
            messageBox(kTitle, out.message, out.details, Icon::StopSign);
            break;
    }
    wf_dw_find();
    return bool(out);
}

kqdaily::ListFilter w_kq_kqrb::listFilter() const {
    kqdaily::ListFilter f;
    f.ksrq = is_ksrq;
    f.jsrq = is_jsrq;
    f.nameText = nameText();
    f.staff = is_where;
    nodeInto(f);
    return f;
}

void w_kq_kqrb::wf_dw_find() {
    kqdaily::ListFilter f = listFilter();
    f.kind = codeitem::parse(ddlb_xm->text().trimmed()).name;

    const kqdaily::ListQuery q =
        kqdaily::listQuery(session().sqlca, f, dw_6->dataStore()->columnNames(), m_kind.tables);
    // A list that could not be read is told, not shown as a period without daily rows.
    if (q.failed) tellReadFailure(session().sqlca, QStringLiteral("数据读取失败!!!"));
    readList({q.sql, q.binds, QString()}, [this] {
        // Each row goes back to the table of its own day's year.
        const int day = dw_6->definition()->columnIndex(QStringLiteral("kqrq"));
        dw_6->dataStore()->setRowUpdateTable([day, set = m_kind.tables](const Values& row) {
            return kqdaily::tableOfDay(row.value(day).toString(), set);
        });
    });
    dw_6->setFocus();
}

kqdaily::StaffFilter w_kq_kqrb::staffFilter() const {
    return kqdaily::staffFilter(listFilter(), session().sqlca.dialect());
}

kqdaily::StaffFilter w_kq_kqrb::summaryFilter() const {
    return m_kind.summaryOfFilteredStaff ? staffFilter() : kqdaily::StaffFilter();
}

bool w_kq_kqrb::wf_dw_drhz(const QString& p_ksrq, const QString& p_jsrq) {
    const std::optional<Period> period = periodOf(p_ksrq, p_jsrq, kqdaily::DailyStore::Outcome::Import);
    if (!period) return false;
    Transaction& sqlca = session().sqlca;
    kqdaily::DailyStore store(sqlca, m_kind.tables);
    store.setTableCheck([&sqlca, set = m_kind.tables](const QString& base, int year) {
        return yearly::ensure(sqlca, set, base, year);
    });
    store.setImportRule(*m_kind.importRule);
    store.setHandChangedQuestion([this](const QList<kqdaily::DailyStore::HandChanged>& rows) {
        return replacesHandChanged(rows, QStringLiteral("汇总"));
    });
    showProgress(store);
    const QDateTime now = Clock::instance().now();
    const kqdaily::ImportRun run{datetext::date(now.date()), datetext::time(now.time()), session().gs_pname};
    // A summary the filters narrow says whom it covers.
    kqdaily::StaffFilter scopeFilter = summaryFilter();
    scopeFilter.textAlone = m_kind.importRule->typedTextAlone;  // as the import reads it
    const std::optional<QString> scope = kqdaily::summaryScope(sqlca, scopeFilter);
    m_summaryWhom = !scope             ? QString()
                    : scope->isEmpty() ? QStringLiteral("窗口的查询条件所选的员工 (没有员工符合条件)")
                                       : QStringLiteral("%1 (窗口的查询条件所选的员工)").arg(*scope);
    // The import takes the typed text as its rule says; the judgement keeps its own rule.
    const kqdaily::DailyStore::Outcome out =
        store.summarise(*period, summaryFilter(), summaryFilter(), profile(), run, [this] {
            QString question = QStringLiteral("本期考勤报表已经汇总过，需要重新汇总吗?");
            if (!m_summaryWhom.isEmpty())
                question += QStringLiteral("\n\n本次只汇总 %1。").arg(m_summaryWhom);
            return messageBox(kTitle, question, Icon::Question, Buttons::YesNo, 1) == 1;
        });
    if (out.kind == kqdaily::DailyStore::Outcome::Cancelled) {
        messageBox(kTitle, QStringLiteral("已经取消了本次日报表的汇总!!!"));
        return false;
    }
    const QString source = m_kind.punchSource ? QString::fromUtf8(m_kind.punchSource) : QString();
    if (out.kind == kqdaily::DailyStore::Outcome::NoPunches) {
        messageBox(kTitle, QStringLiteral("没有找到本期刷卡记录,不能汇总日报表!!!") + source);
        return false;
    }
    if (!out) {
        failedRun(out);
        return false;
    }
    m_summaryNote.clear();
    // A period without a punch of the staff who have cards is said so, with where the punches come from.
    if (out.unpunched)
        m_summaryNote +=
            QStringLiteral("\n\n本期没有找到有考勤卡号的职员的任何刷卡记录, 他们的日报表都按没有刷卡判定。") +
            source;
    if (out.kept > 0)
        m_summaryNote +=
            QStringLiteral("\n\n日报表中手工修改过的 %1 行保持原样, 没有重新汇总。").arg(out.kept);
    // Days a text import made are summarised for the first time: said, as no question came before.
    if (!out.textImported.isEmpty()) {
        QStringList days;
        for (const QString& d : std::as_const(out.textImported)) days << datetext::display(d);
        m_summaryNote +=
            QStringLiteral(
                "\n\n本期 %1 的日报表原为 \"%2\" 的结果, 已按 %3 中的刷卡记录重新汇总 "
                "(文本导入的刷卡记录也在其中)。")
                .arg(days.mid(0, 10).join(QStringLiteral("、")) +
                         (days.size() > 10 ? QStringLiteral(" 等 %1 天").arg(days.size()) : QString()),
                     captionName(cb_t ? cb_t->text() : QStringLiteral("&T 文本导入")),
                     QStringLiteral("考勤卡记录(固定表)"));
    }
    // A day of the month before changed (the night the period's first morning closes): its month may have
    // been summarised already.
    const QString dayBefore = datetext::date(period->first().addDays(-1));
    if (!out.closedBefore.isEmpty() && dayBefore.left(6) != period->firstMonth())
        m_summaryNote += QStringLiteral(
                             "\n\n本次汇总还修改了上月 %1 的日报表 (%2 人): 上月的月报表如已汇总, 请在 "
                             "[考勤管理]-[%3] 中重新汇总 %4年%5月。")
                             .arg(datetext::display(dayBefore))
                             .arg(out.closedBefore.size())
                             .arg(m_kind.tables == TableSet::Fixed ? QStringLiteral("月报表维护(固定表)")
                                                                   : QStringLiteral("月报表维护"),
                                  dayBefore.left(4), dayBefore.mid(4, 2));
    // Staff a month's roster leaves out are judged by their own shift: said, with where rosters are made.
    if (m_kind.tellsUnscheduled) {
        QMap<QString, QStringList> byMonth;
        for (const auto& u : out.unscheduled)
            byMonth[u.month] << QStringLiteral("%1(%2)").arg(u.ygxm, u.ygbh);
        for (auto it = byMonth.cbegin(); it != byMonth.cend(); ++it) {
            const QStringList& names = it.value();
            m_summaryNote +=
                QStringLiteral(
                    "\n\n以下职员 %1年%2月 没有排班, 按职员资料中的班次判定 (排班在 [考勤管理]-[%3] "
                    "中设置):\n%4")
                    .arg(it.key().left(4), it.key().mid(4, 2), QStringLiteral("考勤排班"),
                         names.mid(0, 10).join(QStringLiteral("、")) +
                             (names.size() > 10 ? QStringLiteral(" 等 %1 人").arg(names.size()) : QString()));
        }
    }
    // Punches of days outside the employment are not kept: said with where the dates are set.
    if (!out.punchedOutside.isEmpty())
        m_summaryNote += QStringLiteral("\n\n") + kqdaily::punchedOutsideText(out.punchedOutside);
    return true;
}

QString w_kq_kqrb::handChangedText(const QList<kqdaily::DailyStore::HandChanged>& rows,
                                   const QString& run) const {
    const QString punches = m_kind.tables == TableSet::Fixed ? QStringLiteral("考勤卡记录(固定表)")
                                                             : QStringLiteral("考勤卡记录");
    // The window is named only where every row names the same one.
    const kqdaily::DailyWindow* changedIn = rows.isEmpty() ? nullptr : windowOfMark(rows.first().mark);
    for (const kqdaily::DailyStore::HandChanged& r : rows)
        if (r.mark != rows.first().mark) changedIn = nullptr;
    const QString where =
        changedIn ? QStringLiteral("在%1中").arg(QString::fromUtf8(changedIn->title)) : QString();
    return QStringLiteral(
               "日报表中有 %1 行%2修改过 (%3), 重新%6将按刷卡记录重新生成这些行, 修改的内容将不再"
               "保留; 在 [考勤管理]-[%4] 中用 \"%5\" 录入的刷卡记录每次汇总都会保留。")
        .arg(rows.size())
        .arg(where, handChangedNames(rows), punches, captionName(QStringLiteral("&K 补卡")), run);
}

kqdaily::DailyStore::HandAnswer w_kq_kqrb::replacesHandChanged(
    const QList<kqdaily::DailyStore::HandChanged>& rows, const QString& run) {
    using Answer = kqdaily::DailyStore::HandAnswer;
    const int answer = messageBox(
        kTitle,
        handChangedText(rows, run) +
            QStringLiteral("\n是: 这些行也重新%1; 否: 只%1其他行, 这些行保持原样; 取消: 本次不%1。").arg(run),
        Icon::Question, Buttons::YesNoCancel, 3);
    return answer == 1 ? Answer::Replace : answer == 2 ? Answer::Keep : Answer::Cancel;
}

void w_kq_kqrb::showProgress(kqdaily::DailyStore& store) {
    const auto progress = [this](long row, long count) {
        st_sl->setText(QStringLiteral("%1/%2").arg(row).arg(count));
    };
    store.setImportProgress(progress);
    store.setProgress(progress);
}

void w_kq_kqrb::failedRun(const kqdaily::DailyStore::Outcome& out) {
    if (out.rowChanged)
        messageBox(kTitle,
                   QStringLiteral("本期考勤数据已被其他工作站修改，原考勤数据保持不变，请重新汇总!!!"),
                   Icon::Exclamation);
    else
        // A failure of the database as a whole (connection lost, busy, ...) is named after the step.
        dbFailureBox(session().sqlca,
                     out.step == kqdaily::DailyStore::Outcome::Judgement
                         ? QStringLiteral("本期考勤数据判定失败，原考勤数据保持不变!!!")
                         : QStringLiteral("本期考勤数据汇总失败，原考勤数据保持不变!!!"),
                     QString(), Icon::Exclamation);
}

std::optional<Period> w_kq_kqrb::periodOf(const QString& p_ksrq, const QString& p_jsrq,
                                          kqdaily::DailyStore::Outcome::Step step) {
    std::optional<Period> period = Period::of(p_ksrq, p_jsrq);
    if (!period) {
        kqdaily::DailyStore::Outcome out;
        out.kind = kqdaily::DailyStore::Outcome::Failed;
        out.step = step;
        failedRun(out);
    }
    return period;
}

bool w_kq_kqrb::judge(const kqdaily::Profile& profile, const QString& p_ksrq, const QString& p_jsrq) {
    const std::optional<Period> period = periodOf(p_ksrq, p_jsrq, kqdaily::DailyStore::Outcome::Judgement);
    if (!period) return false;
    kqdaily::DailyStore store(session().sqlca, m_kind.tables);
    store.setHandChangedQuestion([this](const QList<kqdaily::DailyStore::HandChanged>& rows) {
        return replacesHandChanged(rows, QStringLiteral("判定"));
    });
    showProgress(store);
    const kqdaily::DailyStore::Outcome out = store.judge(profile, *period, summaryFilter());
    if (out) return true;
    // No to the question: the judgement says nothing more, as it says nothing of its own.
    if (out.kind == kqdaily::DailyStore::Outcome::Cancelled) return false;
    failedRun(out);
    return false;
}

const kqdaily::Profile& w_kq_kqrb::profile() const {
    return m_kind.profile ? *m_kind.profile : kqdaily::profileForSetting(is_rbb);
}

bool w_kq_kqrb::wf_dw_kqjg(const QString& p_ksrq, const QString& p_jsrq) {
    return judge(m_kind.profile ? *m_kind.profile : kqdaily::profiles::kqjg(), p_ksrq, p_jsrq);
}

bool w_kq_kqrb::wf_dw_kqjg_xk(const QString& p_ksrq, const QString& p_jsrq) {
    return judge(kqdaily::profiles::kqjgXk(), p_ksrq, p_jsrq);
}

// --- filters --------------------------------------------------------------------------------------

void w_kq_kqrb::ddlb_xm_selectionchanged() { wf_dw_find(); }

void w_kq_kqrb::ddlb_bm_selectionchanged() {
    clearNode();
    if (ii_action != 0) return;
    is_bmbh = codeitem::parse(ddlb_bm->text().trimmed()).code;
    wf_dw_find();  // the blank department too: the list of every department
}

// --- buttons --------------------------------------------------------------------------------------

void w_kq_kqrb::cb_prn_clicked() {
    if (askPeriod(true)) {
        const bool summarised = wf_dw_drhz(is_ksrq, is_jsrq);
        st_title->setText(QStringLiteral("考勤日报表维护"));
        // Only a period that was summarised is said to be.
        if (summarised) {
            const QString whom =
                m_summaryWhom.isEmpty()
                    ? QString()
                    : QStringLiteral("\n\n本次只汇总了 %1, 其他员工的日报表没有改动。").arg(m_summaryWhom);
            messageBox(kTitle, QStringLiteral("本期考勤数据已经汇总完毕!!!") + whom + m_summaryNote);
        }
    }
    if (m_kind.summaryEmptiesNameBox) sle_xm->clear();
    wf_dw_find();
}

void w_kq_kqrb::cb_t_clicked() {
    str_data& gs_find = session().gs_find;
    kqdialog::clearAnswer(gs_find);
    // A week is imported day after day: after an import the next day is offered, unless a day was typed
    // into the period's start since.
    gs_find.sname = is_drrq.isEmpty() || is_ksrq != m_ksrqAtImport ? is_ksrq : is_drrq;
    gs_find.svalue = is_drivername;
    openWindow(QStringLiteral("w_kq_wbdr"));
    if (gs_find.scode != u"1") return;
    is_drivername = gs_find.svalue;
    const QString day = gs_find.sname;
    if (wf_kq_pbhz(day)) {
        is_drrq = datetext::date(datetext::toDate(day).addDays(1));
        m_ksrqAtImport = is_ksrq;
    }
    dw_6->setFocus();
}

void w_kq_kqrb::cb_modi_clicked() {
    if (m_kind.editing == kqdaily::DailyWindow::Editing::InForm) {
        const QString before = is_rylsh;
        if (!loadForm()) return;
        m_rylshBeforeForm = before;
        // The punch times of the form's slots split into the fields they are typed in.
        for (int n = 1; n <= m_kind.formSlots; ++n) {
            const QString t = dw_7->getItemString(1, QStringLiteral("kqsj%1").arg(n));
            if (t.trimmed().isEmpty() || dw_7->rowCount() < 1) continue;
            dw_7->setItem(1, QStringLiteral("hh%1").arg(n), t.mid(0, 2));
            dw_7->setItem(1, QStringLiteral("mm%1").arg(n), t.mid(3, 2));
            dw_7->setItem(1, QStringLiteral("ss%1").arg(n), t.mid(6, 2));
        }
        m_formRead = rowValues(*dw_7->dataStore(), 1);
        dw_7->setReadOnly(false);
        beginEdit(2);
        return;
    }
    beginEdit(2);
    ddlb_bm->setEnabled(false);
    dw_6->setReadOnly(false);
}

void w_kq_kqrb::browse() {
    wf_cb_enable();
    ddlb_bm->setEnabled(true);
    ii_action = 0;
    dw_6->setReadOnly(true);
}

void w_kq_kqrb::cb_ok_clicked() {
    if (m_kind.editing == kqdaily::DailyWindow::Editing::InForm) return confirmForm();
    if (ii_action == 2) {
        if (dw_6->acceptText() != 1) return;
        DataStore& rows = *dw_6->dataStore();
        // A row whose punch time was typed is judged again as the row form judges it; nothing is saved
        // unjudged.
        for (long r = 1; r <= rows.rowCount(); ++r) {
            if (rows.getItemStatus(r, QString()) == ItemStatus::NotModified) continue;
            const kqdaily::ChangedSlots changed = changedSlots(dw_6, r, 6);
            if (std::none_of(changed.begin(), changed.end(), [](bool c) { return c; })) continue;
            if (!judgeAgain(dw_6, r, changed)) return;
        }
        // A row typed in is the operator's: the next summary asks before replacing it.
        if (dw_6->definition()->columnIndex(kHandMark) >= 0)
            for (long r = 1; r <= rows.rowCount(); ++r)
                if (rows.getItemStatus(r, QString()) != ItemStatus::NotModified)
                    rows.setItem(r, kHandMark, QString::fromLatin1(m_kind.handMark));
        // After a failure the rows stay as typed, still being changed: a second press saves them. Rows
        // another workstation changed meanwhile are read again instead.
        if (saveTelling(session().sqlca, {dw_6->dataStore()}) == FormSave::Failed) return;
        wf_dw_find();
    }
    browse();
}

void w_kq_kqrb::cb_cancel_clicked() {
    // A change given up in the form leaves the list as it was before 修改 narrowed it.
    if (m_kind.editing == kqdaily::DailyWindow::Editing::InForm && ii_action == 2)
        is_rylsh = m_rylshBeforeForm;
    // The list is read again on the row the clerk was on: the one modified, or the one before 增加.
    const long at = dw_6->getRow();
    const QString rylsh = at >= 1 ? dw_6->getItemString(at, QStringLiteral("rylsh")) : QString();
    const QString kqrq = at >= 1 ? dw_6->getItemString(at, QStringLiteral("kqrq")) : QString();
    wf_dw_find();
    if (m_kind.editing == kqdaily::DailyWindow::Editing::InForm)
        endEdit();
    else
        browse();
    makeCurrent(rylsh, kqrq);
}

void w_kq_kqrb::makeCurrent(const QString& rylsh, const QString& kqrq) {
    const long found =
        rylsh.isEmpty() || dw_6->rowCount() < 1
            ? 0
            : dw_6->find(
                  [&](const RowRef& r) {
                      return r.str(QStringLiteral("rylsh")) == rylsh && r.str(QStringLiteral("kqrq")) == kqrq;
                  },
                  1, dw_6->rowCount());
    if (found > 0) {
        dw_6->setRow(found);
        dw_6->scrollToRow(found);
    }
}

// --- the row form --------------------------------------------------------------------------------

bool w_kq_kqrb::loadForm() {
    const long row = dw_6->getRow();
    if (row < 1) return false;
    // The row is read from the table of its own day's year.
    const QString rylsh = dw_6->getItemString(row, QStringLiteral("rylsh"));
    const QString kqrq = dw_6->getItemString(row, QStringLiteral("kqrq"));
    const QString table = kqdaily::tableOfDay(kqrq, m_kind.tables);
    retrieveList(
        session().sqlca, *dw_7,
        {QStringLiteral("SELECT %1 FROM %2 WHERE rylsh = ? AND kqrq = ?").arg(columnList(*dw_7), table),
         {rylsh, kqrq},
         table});
    m_formRow = {rylsh, kqrq};
    if (m_kind.formNarrowsToStaff) is_rylsh = rylsh;
    dw_7->setFocus();
    showForm();
    return true;
}

void w_kq_kqrb::dw_6_doubleclicked() {
    if (m_kind.editing != kqdaily::DailyWindow::Editing::InForm || ii_action != 0) return;
    // Looked at only: the form cannot be saved from here, so it takes no typing either.
    if (loadForm()) dw_7->setReadOnly(true);
}

void w_kq_kqrb::dw_6_clicked(const QString& object) {
    if (!m_kind.headingOrders) return;
    for (const auto& [label, order] : *m_kind.headingOrders)
        if (object.trimmed() == QLatin1String(label)) {
            dw_6->setSort(QString::fromLatin1(order));
            dw_6->sort();
            return;
        }
}

bool w_kq_kqrb::formTimes(long row) {
    auto cell = [&](const char* name, int n) {
        return dw_7->getItemString(row, QString::fromLatin1(name) + QString::number(n));
    };
    for (int n = 1; n <= m_kind.formSlots; ++n) {
        const std::optional<QString> time = kqdaily::slotTime(cell("hh", n), cell("mm", n), cell("ss", n));
        if (!time) {
            messageBox(kTitle, QStringLiteral("%1\"%2:%3\"不是有效的时间，请重新输入!!!")
                                   .arg(QString::fromUtf8(kSlotNames[n - 1]), cell("hh", n).trimmed(),
                                        cell("mm", n).trimmed()));
            dw_7->setColumn(QStringLiteral("hh%1").arg(n));
            dw_7->setFocus();
            return false;
        }
        // A slot without an hour or a minute holds no punch.
        if (time->isEmpty())
            for (const char* f : {"hh", "mm", "ss"})
                dw_7->setItem(row, QString::fromLatin1(f) + QString::number(n), QString());
        else
            dw_7->setItem(row, QStringLiteral("hh%1").arg(n), time->left(2));
        dw_7->setItem(row, QStringLiteral("kqsj%1").arg(n), *time);
    }
    // The slots after the form's keep their punches (the pairs after work, the strays): the judgement
    // places them again, and a row confirmed unchanged loses none of them.
    return true;
}

bool w_kq_kqrb::dayRowExists(long row) {
    const QString rylsh = dw_7->getItemString(row, QStringLiteral("rylsh"));
    const QString kqrq = dw_7->getItemString(row, QStringLiteral("kqrq"));
    const auto rows =
        session().sqlca.selectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE rylsh = ? AND kqrq = ?")
                                        .arg(kqdaily::tableOfDay(kqrq, m_kind.tables)),
                                    {rylsh, kqrq});
    // A table that cannot be read leaves the question to the save.
    if (!rows || rows->toInt() == 0) return false;
    messageBox(kTitle, QStringLiteral("%1(%2) %3 的日报表已经存在, 不能再增加; 请在列表中选中这一行, 用 "
                                      "\"%4\" 更正!!!")
                           .arg(dw_7->getItemString(row, QStringLiteral("ygxm")).trimmed(),
                                dw_7->getItemString(row, QStringLiteral("ygbh")).trimmed(),
                                datetext::display(kqrq), captionName(cb_modi->text())));
    return true;
}

kqdaily::ChangedSlots w_kq_kqrb::changedSlots(DataView* dw, long row, int count) {
    kqdaily::ChangedSlots changed{};
    for (int n = 1; n <= count; ++n) {
        const QString time = QStringLiteral("kqsj%1").arg(n);
        const Value was = dw->dataStore()->getItem(row, time, Buffer::Primary, true);
        if (was.toString().trimmed() == dw->getItemString(row, time).trimmed()) continue;
        dw->setItem(row, QStringLiteral("kqjg%1").arg(n), QString());
        if (n <= int(changed.size())) changed[n - 1] = true;
    }
    return changed;
}

bool w_kq_kqrb::judgeAgain(DataView* dw, long row, const kqdaily::ChangedSlots& changed) {
    Transaction& sqlca = session().sqlca;
    const kqdaily::DayInput in = kqdaily::dayInputOf([&](const QString& c) { return dw->getItem(row, c); });
    const std::optional<kqdaily::DayOutput> out =
        kqdaily::judgeRow(sqlca, profile(), in, m_kind.tables, changed);
    if (!out) {
        dbFailureBox(sqlca, QStringLiteral("考勤数据判定失败，原考勤数据保持不变!!!"), QString(),
                     Icon::Exclamation);
        return false;
    }
    for (const auto& [column, value] : kqdaily::judgedCells(*out)) {
        if (m_kind.formKeepsShift && (column == u"bcbh" || column == u"skcs")) continue;
        dw->setItem(row, column, value);
    }
    if (m_kind.formTakesStaffRules && !out->scheduled) {
        // The staff member's own shift applies: so do the staff member's Saturday and Sunday rules.
        Values rules;
        if (sqlca.selectInto(QStringLiteral("SELECT zlxx, zrxx FROM rs_ygzl WHERE rylsh = ?"), {in.rylsh},
                             rules) == 0) {
            dw->setItem(row, QStringLiteral("zlxx"), rules[0]);
            dw->setItem(row, QStringLiteral("zrxx"), rules[1]);
        }
    }
    return true;
}

void w_kq_kqrb::confirmForm() {
    if (ii_action == 0) return;
    if (dw_7->acceptText() != 1) return;
    Transaction& sqlca = session().sqlca;
    const long row = dw_7->getRow() >= 1 ? dw_7->getRow() : (dw_7->rowCount() >= 1 ? 1 : 0);
    if (row >= 1 && !dw_7->getItemString(row, QStringLiteral("rylsh")).trimmed().isEmpty()) {
        if (ii_action == 1 && dayRowExists(row)) return;
        // A row added, or one the operator changed, is his: the next summary asks before replacing it.
        const bool byHand = ii_action == 1 || rowValues(*dw_7->dataStore(), row) != m_formRead;
        if (!formTimes(row)) return;
        // A slot whose time was changed is judged anew; the others keep what they were judged.
        const kqdaily::ChangedSlots changed = changedSlots(dw_7, row, m_kind.formSlots);
        stampForm(row, QStringLiteral("yyyy.MM.dd"), QStringLiteral("HH:mm:ss"));
        // The figures the clerk typed are his, as in the lists: the judgement leaves them as typed.
        const QList<std::pair<QString, Value>> typed = typedFigures(row);
        if (!judgeAgain(dw_7, row, changed)) return;
        for (const auto& [column, value] : typed) dw_7->setItem(row, column, value);
        if (byHand && dw_7->definition()->columnIndex(kHandMark) >= 0)
            dw_7->setItem(row, kHandMark, QString::fromLatin1(m_kind.handMark));
    }
    // A new row without a staff member is dropped; a stored one is never deleted that way.
    if (row >= 1 && !dropRowsWithoutCode(*dw_7, {QStringLiteral("rylsh")}, QStringLiteral("工号"))) return;
    // After a failure what was typed stays in the form, still being edited: a second press saves it. A
    // row another workstation changed meanwhile is read again with the list instead.
    const QString rylsh = row >= 1 ? dw_7->getItemString(row, QStringLiteral("rylsh")) : QString();
    const QString kqrq = row >= 1 ? dw_7->getItemString(row, QStringLiteral("kqrq")) : QString();
    if (saveTelling(sqlca, {dw_7->dataStore()}) == FormSave::Failed) {
        dw_7->showRefusedItem();
        return;
    }
    wf_dw_find();
    endEdit();
    // The clerk stays on the row he confirmed.
    makeCurrent(rylsh, kqrq);
}

QList<std::pair<QString, Value>> w_kq_kqrb::typedFigures(long row) const {
    static const QStringList counts{QStringLiteral("kg"), QStringLiteral("jb"), QStringLiteral("qj"),
                                    QStringLiteral("gs"), QStringLiteral("cc"), QStringLiteral("xx"),
                                    QStringLiteral("tg"), QStringLiteral("cd"), QStringLiteral("zt")};
    const DataStore& form = *dw_7->dataStore();
    const QStringList columns = form.columnNames();
    QList<std::pair<QString, Value>> typed;
    for (const QString& c : kFigureColumns + counts) {
        if (!columns.contains(c)) continue;
        const Value now = form.getItem(row, c);
        const Value was = form.getItem(row, c, Buffer::Primary, true);
        const bool same =
            now.isNull() == was.isNull() && (now.isNull() || now.toDecimal() == was.toDecimal());
        if (!same) typed.append({c, now});
    }
    return typed;
}

void w_kq_kqrb::cb_dele_clicked() { deleteCurrent(cb_dele); }

void w_kq_kqrb::cb_add_clicked() {
    const QString table = yearly::table(m_kind.tables, QStringLiteral("kq_rr"), is_jsrq);
    if (table.isEmpty()) return;
    dw_7->setSqlSelect(QStringLiteral("SELECT %1 FROM %2").arg(columnList(*dw_7), table));
    dw_7->setTransObject(&session().sqlca);
    const long row = newFormRow(cb_add);
    if (row < 1) return;
    dw_7->setItem(row, QStringLiteral("kqrq"), datetext::today());
    stampForm(row, QStringLiteral("yyyyMMdd"), QStringLiteral("hhmmss"));
    dw_7->setColumn(QStringLiteral("ygbh"));
    showForm();
    dw_7->setFocus();
    beginEdit(1);
}

// --- the list ------------------------------------------------------------------------------------

long w_kq_kqrb::dw_6_key(int vk) {
    if (m_kind.editing == kqdaily::DailyWindow::Editing::InForm) {
        if (vk != vk::Enter) return 0;
        dw_6_doubleclicked();
        return 1;
    }
    if (vk == vk::Left) {
        dw_6->postKey(vk::Tab, vk::ShiftFlag);
        return 1;
    }
    if (vk == vk::Right || vk == vk::Enter) {
        dw_6->postKey(vk::Tab);
        return 1;
    }
    return 0;
}

void w_kq_kqrb::checkHours(DataView* dw, long row, const QString& column, const Decimal& typed) {
    const auto qqsj = session().sqlca.selectValue(QStringLiteral("SELECT qqsj FROM kq_bcsj WHERE bcbh = ?"),
                                                  {dw->getItemString(row, QStringLiteral("bcbh"))});
    const Decimal full = kqdaily::fullDay(qqsj.value_or(Value()), profile());
    const Decimal value = typed > full ? full : typed;
    dw->setItem(row, column, value);
    // The count goes with the hours: an absence cleared by hand counts no more in the month.
    dw->setItem(row, kqdaily::countColumn(column), kqdaily::countOfHours(value));
    Values hours;
    for (const QString& c : m_kind.overtimeInList ? kHourColumns : kAbsenceColumns)
        hours << dw->getItem(row, c);
    const std::optional<Decimal> left = kqdaily::remainingHours(full, hours);
    if (!left) {
        dw->setItem(row, QStringLiteral("cqsj"), Value());
    } else if (left->isNegative()) {
        dw->setItem(row, QStringLiteral("cqsj"), Decimal(0));
        messageBox(kTitle, QStringLiteral("所入数据超出全勤时间，请检查!!!"));
    } else {
        dw->setItem(row, QStringLiteral("cqsj"), *left);
    }
}

void w_kq_kqrb::checkOvertime(DataView* dw, long row, const Decimal& typed) {
    dw->setItem(row, QStringLiteral("jbsj"), typed);
    dw->setItem(row, QStringLiteral("jb"), kqdaily::countOfHours(typed));
    // Where overtime is taken as typed, only its count goes with it.
    if (!m_kind.overtimeInList) return;
    if (typed.isZero()) {
        dw->setItem(row, QStringLiteral("jblx"), QString());
        return;
    }
    const kqdaily::OvertimeKind kind =
        kqdaily::overtimeKind(session().sqlca, dw->getItemString(row, QStringLiteral("kqrq")));
    dw->setItem(row, QStringLiteral("jblx"), kind.jblx);
    if (kind.noAttendance) dw->setItem(row, QStringLiteral("cqsj"), Decimal(0));
}

bool w_kq_kqrb::typedFigure(DataView* dw, long row, const QString& column, const QString& data) {
    const bool hours = kAbsenceColumns.contains(column);
    if (!hours && column != u"jbsj") return false;
    if (const std::optional<Decimal> typed = Decimal::parse(data.trimmed())) {
        if (hours)
            checkHours(dw, row, column, *typed);
        else
            checkOvertime(dw, row, *typed);
    }
    dw->setColumn(column);
    dw->setFocus();
    return true;
}

bool w_kq_kqrb::refusedNegative(DataView* dw, const QString& column, const QString& data) {
    if (!kFigureColumns.contains(column)) return false;
    const std::optional<Decimal> typed = Decimal::parse(data.trimmed());
    if (!typed || !typed->isNegative()) return false;
    messageBox(kTitle, QStringLiteral("%1不能为负数，请重新输入!!!").arg(dw->dataStore()->fieldName(column)));
    return true;
}

int w_kq_kqrb::dw_6_itemchanged(long row, const QString& column, const QString& data) {
    if (column.startsWith(u"kqsj")) return typedSlot(row, column, data);
    if (refusedNegative(dw_6, column, data)) {
        // The cell keeps what it held.
        dw_6->setColumn(column);
        dw_6->setFocus();
        return 2;
    }
    return typedFigure(dw_6, row, column, data) ? 2 : 0;
}

int w_kq_kqrb::typedSlot(long row, const QString& column, const QString& data) {
    const std::optional<QString> time = kqdaily::typedTime(data);
    if (!time) {
        // The typing stays in the cell for the operator to correct; the list cannot be confirmed meanwhile.
        messageBox(kTitle, QStringLiteral("%1\"%2\"不是有效的时间，请重新输入!!!")
                               .arg(dw_6->dataStore()->fieldName(column), data.trimmed()));
        return 1;
    }
    dw_6->setItem(row, column, *time);
    // The slot's fields of the row form follow its time.
    const QString n = column.mid(4);
    const QStringList parts = time->split(u':');
    for (int i = 0; i < 3; ++i)
        dw_6->setItem(row, QString::fromLatin1(i == 0 ? "hh" : i == 1 ? "mm" : "ss") + n, parts.value(i));
    dw_6->setColumn(column);
    dw_6->setFocus();
    return 2;
}

// --- the row form --------------------------------------------------------------------------------

int w_kq_kqrb::dw_7_itemchanged(long row, const QString& column, const QString& data) {
    // The field keeps the typing for the operator to correct; the form cannot be confirmed meanwhile.
    if (refusedNegative(dw_7, column, data)) return 1;
    // A figure typed sets its count and the attendance with it, as in the lists.
    if (typedFigure(dw_7, row, column, data)) return 2;
    Transaction& sqlca = session().sqlca;
    const QString typed = data.trimmed();
    auto write = [&](const QList<std::pair<const char*, QString>>& values) {
        for (const auto& [c, v] : values) dw_7->setItem(row, QString::fromLatin1(c), v);
    };
    if (column == u"ygbh") {
        if (!typed.isEmpty()) {
            const Values s = kqstaff::find(sqlca, typed, kqstaff::By::NumberOrName);
            auto at = [&](const char* c) {
                return s.isEmpty()
                           ? QString()
                           : s.value(kqstaff::formColumns().indexOf(QString::fromLatin1(c))).toString();
            };
            write({{"rylsh", at("rylsh")},
                   {"ygbh", at("ygbh")},
                   {"ygxm", at("ygxm")},
                   {"ygkh", at("ygkh")},
                   {"bzbh", at("bzbh")},
                   {"ksbh", at("ksbh")},
                   {"bmbh", at("bmbh")},
                   {"gsbh", at("gsbh")},
                   {"bcbh", at("bcbh")}});
            dw_7->setItem(
                row, QStringLiteral("skcs"),
                s.isEmpty() ? Value(0) : s.value(kqstaff::formColumns().indexOf(QStringLiteral("dkcs"))));
        }
    } else if (!kqdaily::writeUnitCells(*dw_7, sqlca, row, column, typed)) {
        return 0;
    }
    dw_7->setColumn(column);
    dw_7->setFocus();
    return 2;
}

long w_kq_kqrb::dw_7_key(int vk) {
    if (vk != vk::Escape || ii_action != 0) return 0;
    // Back to the row the form was read from; a row added by hand is found by its stamps.
    if (m_kind.editing == kqdaily::DailyWindow::Editing::InForm)
        backToList({{"rylsh", m_formRow.first}, {"kqrq", m_formRow.second}});
    else
        backToList({{"ygbh", is_ygbh}, {"czrq", is_czrq}, {"czsj", is_czsj}});
    return 1;
}

}  // namespace pelmo
