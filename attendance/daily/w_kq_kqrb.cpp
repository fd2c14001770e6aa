#include "attendance/daily/w_kq_kqrb.h"

#include "attendance/daily/daily_edits.h"
#include "attendance/daily/daily_list.h"
#include "attendance/daily/form_units.h"
#include "attendance/punch/staff_lookup.h"
#include "base/ticked_staff.h"
#include "base/f_resize.h"
#include "base/list_editor.h"
#include "base/org_tree.h"
#include "base/org_units.h"
#include "base/system_settings.h"
#include "base/w_query.h"
#include "base/yearly_tables.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/core/codeitem.h"
#include "runtime/dataview/save.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {

const QString kTitle = QStringLiteral("系统信息");

// The hours of a day besides attendance, as the attendance hours are worked out from them.
const QStringList kHourColumns{QStringLiteral("kgsj"), QStringLiteral("jbsj"), QStringLiteral("qjsj"),
                               QStringLiteral("gssj"), QStringLiteral("ccsj"), QStringLiteral("xxsj"),
                               QStringLiteral("tgsj")};

// The sort list's items and the order each gives the list.
const SortOrders kOrders{{"工号", "ygbh A, rylsh A, kqrq A"},
                         {"姓名", "ygxm A, rylsh A, kqrq A"},
                         {"班次", "bcbh A, kqrq A, gsbh A, bmbh A, ksbh A, bzbh A, ygbh A, rylsh A"},
                         {"考勤日期", "kqrq A, gsbh A, bmbh A, ksbh A, bzbh A, ygbh A, rylsh A"},
                         {"部门编号", "gsbh A, bmbh A, ksbh A, bzbh A, kqrq A, ygbh A, rylsh A"}};

}  // namespace

w_kq_kqrb::w_kq_kqrb(Session& session, QWidget* parent)
    : ListWindow(session, QStringLiteral("考勤日报表维护"), parent) {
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
    st_xm = create<StaticText>(QStringLiteral("st_xm"), QStringLiteral("工号、姓名:"));
    em_jsrq = create<EditMask>(QStringLiteral("em_jsrq"), QStringLiteral("yyyy.mm.dd"));
    em_ksrq = create<EditMask>(QStringLiteral("em_ksrq"), QStringLiteral("yyyy.mm.dd"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("日期:"));
    cb_prn = create<Button>(QStringLiteral("cb_prn"), QStringLiteral("&P 汇总"));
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
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{dw_8, dw_11, cb_dele, cb_add, st_title, tv_bm, dw_7})
        hidden->setVisible(false);
    // Adding and deleting are not offered here.
    for (Button* off : {cb_add, cb_dele}) off->setEnabled(false);
    buildLayout();

    setList(dw_6);
    setTree(tv_bm, {dw_1, dw_2, dw_3, dw_4, dw_5});
    setNameBox(sle_xm);
    setQueryButton(cb_f, dw_0, true);
    setPeriod(em_ksrq, em_jsrq);
    setSortList(ddlb_px, kOrders);
    setForm(dw_7);
    // The list's delete and row highlight are those of every list; its buttons are this window's own.
    setButtons({cb_modi, cb_prn, cb_quit}, {cb_ok, cb_cancel}, nullptr, QStringLiteral("rylsh"));
    dw_6->onRowFocusChanged([this](long row) {
        if (row >= 1) dw_6->highlightRow(row);
    });
    dw_6->onKey([this](int vk, int) -> long { return dw_6_key(vk); });
    // Text that is no number in an hours column: the cell keeps its value, without a word.
    dw_6->onItemError([](long, const QString& column, const QString&) -> long {
        return column == u"jbsj" || kHourColumns.contains(column) ? 3 : 0;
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
    for (Button* b : {cb_f, cb_modi, cb_prn, cb_ok, cb_cancel, cb_quit, cb_add, cb_dele}) {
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
    tabChain({em_ksrq, em_jsrq, dw_6, sle_xm, ddlb_px, ddlb_bm, ddlb_xm, cb_modi, cb_prn, cb_f, cb_ok,
              cb_cancel, cb_quit});
}

void w_kq_kqrb::fillCodeList(DropDownListBox* list, const QString& sql) {
    list->reset();
    list->addItem(QString());
    for (const Values& r : session().sqlca.selectAll(sql))
        list->addItem(codeitem::format(r.value(0).toString(), r.value(1).toString()));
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

    openTree(false);  // the tree is not shown here
    dw_6->setDataObject(is_rbb == u"1" ? QStringLiteral("d_kq_kqrb5") : QStringLiteral("d_kq_kqrb_zs"));
    bindViews({dw_6, dw_7, dw_8, dw_11});
    dw_6->setReadOnly(true);
    dw_6->setVisible(true);
    dw_7->setVisible(false);
    wf_db_check();
    wf_cb_enable();
    ii_action = 0;
}

void w_kq_kqrb::wf_kq_pbhz(const QString&) {}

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

    const kqdaily::ListQuery q = kqdaily::listQuery(session().sqlca, f, dw_6->dataStore()->columnNames());
    readList({q.sql, q.binds, QString()}, [this] {
        // Each row goes back to the table of its own day's year.
        const int day = dw_6->definition()->columnIndex(QStringLiteral("kqrq"));
        dw_6->dataStore()->setRowUpdateTable(
            [day](const Values& row) { return kqdaily::tableOfDay(row.value(day).toString()); });
    });
    dw_1->setFocus();
}

kqdaily::StaffFilter w_kq_kqrb::staffFilter() const {
    return kqdaily::staffFilter(listFilter(), session().sqlca.dialect());
}

bool w_kq_kqrb::wf_dw_drhz(const QString& p_ksrq, const QString& p_jsrq) {
    Transaction& sqlca = session().sqlca;
    kqdaily::DailyStore store(sqlca);
    store.setTableCheck(
        [&sqlca](const QString& base, int year) { return yearly::ensure(sqlca, base, year); });
    showProgress(store);
    const QDateTime now = Clock::instance().now();
    const kqdaily::ImportRun run{datetext::date(now.date()), datetext::time(now.time()), session().gs_pname};
    // The import takes the typed text together with the node; the judgement keeps its own rule.
    kqdaily::StaffFilter imported = staffFilter();
    imported.textAlone = false;
    const kqdaily::DailyStore::Outcome out = store.summarise(
        p_ksrq, p_jsrq, imported, staffFilter(), kqdaily::profileForSetting(is_rbb), run, [this] {
            return messageBox(kTitle, QStringLiteral("本期考勤报表已经汇总过，需要重新汇总吗?"),
                              Icon::Question, Buttons::YesNo, 1) == 1;
        });
    if (out.kind == kqdaily::DailyStore::Outcome::Cancelled) {
        messageBox(kTitle, QStringLiteral("已经取消了本次日报表的汇总!!!"));
        return false;
    }
    if (!out) {
        failedRun(out);
        return false;
    }
    return true;
}

void w_kq_kqrb::showProgress(kqdaily::DailyStore& store) {
    store.setProgress(
        [this](long row, long count) { st_sl->setText(QStringLiteral("%1/%2").arg(row).arg(count)); });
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

bool w_kq_kqrb::judge(const kqdaily::Profile& profile, const QString& p_ksrq, const QString& p_jsrq) {
    kqdaily::DailyStore store(session().sqlca);
    showProgress(store);
    const kqdaily::DailyStore::Outcome out = store.judge(profile, p_ksrq, p_jsrq, staffFilter());
    if (out) return true;
    failedRun(out);
    return false;
}

bool w_kq_kqrb::wf_dw_kqjg(const QString& p_ksrq, const QString& p_jsrq) {
    return judge(kqdaily::profiles::kqjg(), p_ksrq, p_jsrq);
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
    if (!is_bmbh.isEmpty()) wf_dw_find();
}

// --- buttons --------------------------------------------------------------------------------------

void w_kq_kqrb::cb_prn_clicked() {
    if (askPeriod()) {
        const bool summarised = wf_dw_drhz(is_ksrq, is_jsrq);
        st_title->setText(QStringLiteral("考勤日报表维护"));
        // Only a period that was summarised is said to be.
        if (summarised) messageBox(kTitle, QStringLiteral("本期考勤数据已经汇总完毕!!!"));
    }
    wf_dw_find();
    dw_1->setFocus();
}

void w_kq_kqrb::cb_modi_clicked() {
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
    if (ii_action == 2) {
        if (dw_6->acceptText() != 1) return;
        // After a failure the rows stay as typed, still being changed: a second press saves them. Rows
        // another workstation changed meanwhile are read again instead.
        if (saveTelling(session().sqlca, {dw_6->dataStore()}) == FormSave::Failed) return;
        wf_dw_find();
    }
    browse();
}

void w_kq_kqrb::cb_cancel_clicked() {
    wf_dw_find();
    browse();
}

void w_kq_kqrb::cb_dele_clicked() { deleteCurrent(cb_dele); }

void w_kq_kqrb::cb_add_clicked() {
    const QString table = yearly::table(QStringLiteral("kq_rr"), is_jsrq);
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

void w_kq_kqrb::checkHours(long row, const QString& column, const Decimal& typed) {
    const auto qqsj = session().sqlca.selectValue(QStringLiteral("SELECT qqsj FROM kq_bcsj WHERE bcbh = ?"),
                                                  {dw_6->getItemString(row, QStringLiteral("bcbh"))});
    const Decimal full = kqdaily::fullHours(qqsj.value_or(Value()));
    const Decimal value = typed > full ? full : typed;
    dw_6->setItem(row, column, value);
    // The count goes with the hours: an absence cleared by hand counts no more in the month.
    dw_6->setItem(row, kqdaily::countColumn(column), kqdaily::countOfHours(value));
    Values hours;
    for (const QString& c : kHourColumns) hours << dw_6->getItem(row, c);
    const std::optional<Decimal> left = kqdaily::remainingHours(full, hours);
    if (!left) {
        dw_6->setItem(row, QStringLiteral("cqsj"), Value());
    } else if (left->isNegative()) {
        dw_6->setItem(row, QStringLiteral("cqsj"), Decimal(0));
        messageBox(kTitle, QStringLiteral("所入数据超出全勤时间，请检查!!!"));
    } else {
        dw_6->setItem(row, QStringLiteral("cqsj"), *left);
    }
}

void w_kq_kqrb::checkOvertime(long row, const Decimal& typed) {
    dw_6->setItem(row, QStringLiteral("jbsj"), typed);
    dw_6->setItem(row, QStringLiteral("jb"), kqdaily::countOfHours(typed));
    if (typed.isNegative() || typed.isZero()) {
        dw_6->setItem(row, QStringLiteral("jblx"), QString());
        return;
    }
    const kqdaily::OvertimeKind kind =
        kqdaily::overtimeKind(session().sqlca, dw_6->getItemString(row, QStringLiteral("kqrq")));
    dw_6->setItem(row, QStringLiteral("jblx"), kind.jblx);
    if (kind.noAttendance) dw_6->setItem(row, QStringLiteral("cqsj"), Decimal(0));
}

int w_kq_kqrb::dw_6_itemchanged(long row, const QString& column, const QString& data) {
    const bool hours = column != u"jbsj" && kHourColumns.contains(column);
    if (!hours && column != u"jbsj") return 0;
    if (const std::optional<Decimal> typed = Decimal::parse(data.trimmed())) {
        if (hours)
            checkHours(row, column, *typed);
        else
            checkOvertime(row, *typed);
    }
    dw_6->setColumn(column);
    dw_6->setFocus();
    return 2;
}

// --- the row form --------------------------------------------------------------------------------

int w_kq_kqrb::dw_7_itemchanged(long row, const QString& column, const QString& data) {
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
    backToList({{"ygbh", is_ygbh}, {"czrq", is_czrq}, {"czsj", is_czsj}});
    return 1;
}

}  // namespace pelmo
