#include "attendance/daily/w_kq_kqrb.h"

#include "attendance/daily/daily_edits.h"
#include "attendance/daily/daily_list.h"
#include "attendance/daily/form_units.h"
#include "attendance/punch/staff_lookup.h"
#include "attendance/staff/ticked_staff.h"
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
const std::pair<const char*, const char*> kOrders[] = {
    {"工号", "ygbh A, rylsh A, kqrq A"},
    {"姓名", "ygxm A, rylsh A, kqrq A"},
    {"班次", "bcbh A, kqrq A, gsbh A, bmbh A, ksbh A, bzbh A, ygbh A, rylsh A"},
    {"考勤日期", "kqrq A, gsbh A, bmbh A, ksbh A, bzbh A, ygbh A, rylsh A"},
    {"部门编号", "gsbh A, bmbh A, ksbh A, bzbh A, kqrq A, ygbh A, rylsh A"}};

}  // namespace

w_kq_kqrb::w_kq_kqrb(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    setWindowTitle(QStringLiteral("考勤日报表维护"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    ddlb_xm = create<DropDownListBox>(QStringLiteral("ddlb_xm"));
    st_bm = create<StaticText>(QStringLiteral("st_bm"), QStringLiteral("部门:"));
    ddlb_px = create<DropDownListBox>(QStringLiteral("ddlb_px"));
    st_px = create<StaticText>(QStringLiteral("st_px"), QStringLiteral("排序:"));
    std::tie(dw_1, dw_2, dw_3, dw_4, dw_5, dw_0) = kqstaff::createSourceGrids(*this);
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
    cb_cancel = create<Button>(QStringLiteral("cb_cancel"), QStringLiteral("&C 取消"));
    cb_quit = create<Button>(QStringLiteral("cb_quit"), QStringLiteral("&Q 退出"));
    cb_ok = create<Button>(QStringLiteral("cb_ok"), QStringLiteral("&O 确认"));
    cb_dele = create<Button>(QStringLiteral("cb_dele"), QStringLiteral("&D 删除"));
    cb_modi = create<Button>(QStringLiteral("cb_modi"), QStringLiteral("&M 修改"));
    dw_8 = create<DataView>(QStringLiteral("dw_8"), QStringLiteral("d_kq_kqrb_rq"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    st_title = create<StaticText>(QStringLiteral("st_title"));
    cb_add = create<Button>(QStringLiteral("cb_add"), QStringLiteral("&A 增加"));
    dw_6 = create<DataView>(QStringLiteral("dw_6"), QStringLiteral("d_kq_kqrb_zs"));
    tv_bm = create<TreeView>(QStringLiteral("tv_bm"));
    dw_7 = create<DataView>(QStringLiteral("dw_7"), QStringLiteral("d_kq_kqrb_w"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));

    st_sl->setTextColor(Qt::red);
    st_title->setTextColor(Qt::red);
    for (const char* item : {"工号", "姓名", "班次", "考勤日期", "部门编号"})
        ddlb_px->addItem(QString::fromUtf8(item));
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{dw_8, dw_11, cb_dele, cb_add, st_title, tv_bm, dw_7})
        hidden->setVisible(false);
    org::setPictures(*tv_bm);
    buildLayout();

    // The list's delete and row highlight are those of every list; its buttons are this window's own.
    editor = std::make_unique<ListEditor>(ii_action);
    editor->attach(dw_6);
    editor->setButtons({cb_modi, cb_prn, cb_quit}, {cb_ok, cb_cancel}, nullptr);
    editor->setCodeColumn(QStringLiteral("rylsh"));
    editor->setArguments([this] { return m_listBinds; });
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
    org::connectTree(*this, *tv_bm, [this] { tv_bm_doubleclicked(); });

    ddlb_xm->onSelectionChanged([this](int) { ddlb_xm_selectionchanged(); });
    ddlb_bm->onSelectionChanged([this](int) { ddlb_bm_selectionchanged(); });
    ddlb_px->onSelectionChanged([this](int) { ddlb_px_selectionchanged(); });
    sle_xm->onModified([this] { sle_xm_modified(); });
    em_ksrq->onModified([this] { em_ksrq_modified(); });
    em_jsrq->onModified([this] { em_jsrq_modified(); });
    cb_f->onClicked([this] { cb_f_clicked(); });
    cb_prn->onClicked([this] { cb_prn_clicked(); });
    cb_modi->onClicked([this] { cb_modi_clicked(); });
    cb_ok->onClicked([this] { cb_ok_clicked(); });
    cb_cancel->onClicked([this] { cb_cancel_clicked(); });
    cb_dele->onClicked([this] { cb_dele_clicked(); });
    cb_add->onClicked([this] { cb_add_clicked(); });
    cb_quit->onClicked([this] { close(); });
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
    auto* lists = new QHBoxLayout;
    lists->addWidget(tv_bm, 1);
    lists->addWidget(dw_6, 5);
    lists->addWidget(dw_7, 5);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(filters);
    all->addLayout(lists, 1);
    for (auto [a, b] : std::initializer_list<std::pair<QWidget*, QWidget*>>{{em_ksrq, em_jsrq},
                                                                            {em_jsrq, dw_6},
                                                                            {dw_6, sle_xm},
                                                                            {sle_xm, ddlb_px},
                                                                            {ddlb_px, ddlb_bm},
                                                                            {ddlb_bm, ddlb_xm},
                                                                            {ddlb_xm, cb_modi},
                                                                            {cb_modi, cb_prn},
                                                                            {cb_prn, cb_f},
                                                                            {cb_f, cb_ok},
                                                                            {cb_ok, cb_cancel},
                                                                            {cb_cancel, cb_quit}})
        setTabOrder(a, b);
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
    is_ksrq = datetext::date(today.addDays(-1));
    is_jsrq = datetext::date(today);
    sle_xm->clear();
    em_ksrq->setDate(today.addDays(-1));
    em_jsrq->setDate(today);

    for (DataView* source : {dw_1, dw_2, dw_3, dw_4, dw_5}) {
        source->setTransObject(&sqlca);
        source->retrieve();
    }
    dw_6->setDataObject(is_rbb == u"1" ? QStringLiteral("d_kq_kqrb5") : QStringLiteral("d_kq_kqrb_zs"));
    for (DataView* view : {dw_6, dw_7, dw_8, dw_11}) {
        view->setTransObject(&sqlca);
        view->reset();
    }
    dw_6->setReadOnly(true);
    dw_6->setVisible(true);
    dw_7->setVisible(false);
    wf_db_check();
    wf_cb_enable();
    ii_action = 0;
}

void w_kq_kqrb::wf_cb_enable() {
    editor->enableBrowse();
    cb_add->setEnabled(false);
    cb_dele->setEnabled(false);
}

void w_kq_kqrb::wf_cb_disable() {
    editor->enableEdit();
    cb_add->setEnabled(false);
    cb_dele->setEnabled(false);
}

void w_kq_kqrb::wf_db_check() { yearly::checkThisYear(session().sqlca); }

void w_kq_kqrb::wf_dw_init() {
    org::wf_dw_init(*tv_bm, {dw_1->dataStore(), dw_2->dataStore(), dw_3->dataStore(), dw_4->dataStore(),
                             dw_5->dataStore()});
    ii_action = 0;
}

void w_kq_kqrb::wf_kq_pbhz(const QString&) {}

kqdaily::ListFilter w_kq_kqrb::listFilter() const {
    kqdaily::ListFilter f;
    f.ksrq = is_ksrq;
    f.jsrq = is_jsrq;
    f.nameText = sle_xm->text().trimmed();
    f.staff = is_where;
    f.rylsh = is_rylsh;
    f.gsbh = is_gsbh;
    f.bmbh = is_bmbh;
    f.ksbh = is_ksbh;
    f.bzbh = is_bzbh;
    return f;
}

void w_kq_kqrb::wf_dw_find() {
    kqdaily::ListFilter f = listFilter();
    f.kind = codeitem::parse(ddlb_xm->text().trimmed()).name;

    const kqdaily::ListQuery q = kqdaily::listQuery(session().sqlca, f, dw_6->dataStore()->columnNames());
    m_listBinds = q.binds;
    if (q.sql.isEmpty() || !dw_6->setSqlSelect(q.sql)) {
        dw_6->reset();
    } else {
        // Each row goes back to the table of its own day's year.
        const int day = dw_6->definition()->columnIndex(QStringLiteral("kqrq"));
        dw_6->dataStore()->setRowUpdateTable(
            [day](const Values& row) { return kqdaily::tableOfDay(row.value(day).toString()); });
        dw_6->retrieve(q.binds);
    }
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
    else if (out.step == kqdaily::DailyStore::Outcome::Judgement)
        messageBox(kTitle, QStringLiteral("本期考勤数据判定失败，原考勤数据保持不变!!!"), Icon::Exclamation);
    else
        messageBox(kTitle, QStringLiteral("本期考勤数据汇总失败，原考勤数据保持不变!!!"), Icon::Exclamation);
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
    is_rylsh.clear();
    is_gsbh.clear();
    is_bmbh.clear();
    is_ksbh.clear();
    is_bzbh.clear();
    if (ii_action != 0) return;
    is_bmbh = codeitem::parse(ddlb_bm->text().trimmed()).code;
    if (!is_bmbh.isEmpty()) wf_dw_find();
}

void w_kq_kqrb::ddlb_px_selectionchanged() {
    const QString choice = ddlb_px->text().trimmed();
    for (const auto& [item, keys] : kOrders) {
        if (choice != QString::fromUtf8(item)) continue;
        dw_6->setSort(QString::fromLatin1(keys));
        dw_6->sort();
        return;
    }
}

void w_kq_kqrb::sle_xm_modified() {
    if (!sle_xm->text().trimmed().isEmpty()) wf_dw_find();
}

void w_kq_kqrb::em_ksrq_modified() {
    const QString text = em_ksrq->text().trimmed();
    if (!text.isEmpty()) is_ksrq = kqdaily::dateOfEdit(text);
}

void w_kq_kqrb::em_jsrq_modified() {
    const QString text = em_jsrq->text().trimmed();
    if (!text.isEmpty()) is_jsrq = kqdaily::dateOfEdit(text);
}

void w_kq_kqrb::cb_f_clicked() {
    // A cancelled dialog keeps the condition in force.
    if (const auto chosen = w_query::ask(*this, dw_0->dataObject())) is_where = *chosen;
    wf_dw_find();
}

void w_kq_kqrb::tv_bm_doubleclicked() {
    org::UnitFilter node;
    const bool chosen = org::chooseUnit(*tv_bm, ii_action, node);
    is_rylsh = node.rylsh;
    is_gsbh = node.gsbh;
    is_bmbh = node.bmbh;
    is_ksbh = node.ksbh;
    is_bzbh = node.bzbh;
    if (chosen) wf_dw_find();
}

// --- buttons --------------------------------------------------------------------------------------

void w_kq_kqrb::cb_prn_clicked() {
    str_data& gs_find = session().gs_find;
    gs_find.scode.clear();
    gs_find.sname.clear();
    gs_find.svalue.clear();
    openWindow(QStringLiteral("w_kq_kqrq"));
    if (gs_find.scode == u"1" && !gs_find.sname.isEmpty() && !gs_find.svalue.isEmpty()) {
        is_ksrq = kqdaily::dateOfEdit(gs_find.sname);
        is_jsrq = kqdaily::dateOfEdit(gs_find.svalue);
        em_ksrq->setText(gs_find.sname);
        em_jsrq->setText(gs_find.svalue);
        const bool summarised = wf_dw_drhz(is_ksrq, is_jsrq);
        st_title->setText(QStringLiteral("考勤日报表维护"));
        // Only a period that was summarised is said to be.
        if (summarised) messageBox(kTitle, QStringLiteral("本期考勤数据已经汇总完毕!!!"));
    }
    wf_dw_find();
    dw_1->setFocus();
}

void w_kq_kqrb::cb_modi_clicked() {
    wf_cb_disable();
    ddlb_bm->setEnabled(false);
    ii_action = 2;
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

void w_kq_kqrb::cb_dele_clicked() {
    editor->removeCurrent(
        QStringLiteral("确实要删除当前记录吗？"),
        [this](long row) {
            return dw_6->deleteRow(row) && saveStep(session().sqlca, {dw_6->dataStore()}).ok;
        },
        cb_dele);
}

void w_kq_kqrb::cb_add_clicked() {
    const QString table = yearly::table(QStringLiteral("kq_rr"), is_jsrq);
    if (table.isEmpty()) return;
    QStringList columns;
    for (const QString& c : dw_7->dataStore()->columnNames()) columns << Transaction::ident(c);
    dw_7->setSqlSelect(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table));
    dw_7->setTransObject(&session().sqlca);
    dw_7->reset();
    const long row = dw_7->insertRow(0);
    if (row < 1) {
        cb_add->setFocus();
        return;
    }
    const QDateTime now = Clock::instance().now();
    dw_7->setRow(row);
    dw_7->setItem(row, QStringLiteral("kqrq"), datetext::date(now.date()));
    dw_7->setItem(row, QStringLiteral("czrq"), datetext::date(now.date()));
    dw_7->setItem(row, QStringLiteral("czsj"), now.time().toString(QStringLiteral("hhmmss")));
    dw_7->setItem(row, QStringLiteral("czy"), session().gs_pname);
    dw_7->setColumn(QStringLiteral("ygbh"));
    dw_6->setVisible(false);
    dw_7->setVisible(true);
    dw_7->setFocus();
    wf_cb_disable();
    ii_action = 1;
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
    dw_6->setItem(row, column, typed > full ? full : typed);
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
    } else {
        const kqdaily::CellWrites cells = kqdaily::unitCells(sqlca, column, typed);
        if (cells.isEmpty()) return 0;
        for (const auto& [c, v] : cells) dw_7->setItem(row, c, v);
    }
    dw_7->setColumn(column);
    dw_7->setFocus();
    return 2;
}

long w_kq_kqrb::dw_7_key(int vk) {
    if (vk != vk::Escape || ii_action != 0) return 0;
    if (!is_ygbh.isEmpty()) {
        const long found = dw_6->find(
            [this](const RowRef& r) {
                return r.str(QStringLiteral("ygbh")) == is_ygbh && r.str(QStringLiteral("czrq")) == is_czrq &&
                       r.str(QStringLiteral("czsj")) == is_czsj;
            },
            1, dw_6->rowCount());
        if (dw_6->rowCount() >= 1) dw_6->setRow(found > 0 ? found : 1);
    }
    dw_7->setVisible(false);
    dw_6->setVisible(true);
    dw_6->setFocus();
    return 1;
}

}  // namespace pelmo
