/*
 * Drives the monthly attendance window: it lists the rows of a month, has them built anew from the
 * daily rows, and lets one row be added, edited or deleted through a form. The period in `is_ksrq`
 * and `is_jsrq` ties these parts together, since the list query, the month to summarise and the
 * table and key of a new row are taken from it. Loading a row into the form replaces that period
 * with the row's own. `ii_action` is 0 while nothing is being edited; viewing a row needs it at 0
 * and saving needs it to be something else. Month changes, summaries, saves and cancels all end by
 * reading the list again through `wf_dw_find()`.
 */
#include "attendance/monthly/w_kq_kqyb.h"

#include "attendance/daily/form_units.h"
#include "attendance/monthly/monthly_list.h"
#include "attendance/punch/staff_lookup.h"
#include "base/dialogs/date_entry.h"
#include "base/functions/f_resize.h"
#include "base/lists/list_editor.h"
#include "base/schema/yearly_tables.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/dataview/save.h"
#include "runtime/dataview/viewdef.h"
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
const QString kHeading = QStringLiteral("月考勤报表维护");

}  // namespace

w_kq_kqyb::w_kq_kqyb(Session& session, TableSet tables, QWidget* parent)
    : ListWindow(session, kHeading + tableset::titleMark(tables), parent), m_tables(tables) {
    tv_bm = create<TreeView>(QStringLiteral("tv_bm"));
    std::tie(dw_1, dw_2, dw_3, dw_4, dw_5, dw_0) = makeTreeSources();
    em_ny = create<EditMask>(QStringLiteral("em_ny"), QStringLiteral("yyyy.mm"));
    st_5 = create<StaticText>(QStringLiteral("st_5"), QStringLiteral("年月:"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("记录数:"));
    ddlb_px = create<DropDownListBox>(QStringLiteral("ddlb_px"));
    st_px = create<StaticText>(QStringLiteral("st_px"), QStringLiteral("排序:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    st_xm = create<StaticText>(QStringLiteral("st_xm"), QStringLiteral("姓名:"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 查询"));
    st_title = create<StaticText>(QStringLiteral("st_title"));
    cb_prn = create<Button>(QStringLiteral("cb_prn"), QStringLiteral("&P 汇总"));
    createEditorButtons(*this, *this);
    dw_8 = create<DataView>(QStringLiteral("dw_8"), QStringLiteral("d_kq_kqrb_rq"));
    dw_9 = create<DataView>(QStringLiteral("dw_9"), QStringLiteral("d_kq_kqyb_ny"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    dw_6 = create<DataView>(QStringLiteral("dw_6"), QStringLiteral("d_kq_kqyb"));
    dw_7 = create<DataView>(QStringLiteral("dw_7"), QStringLiteral("d_kq_kqyb_w"));

    if (m_tables == TableSet::Fixed) {
        // `wf_dw_find()` later takes its column names from this view, so exchanging the definition
        // here also settles which columns the list's SELECT reads.
        dw_6->setDefinition(
            kqmonthly::listViewOf(ViewRegistry::instance().find(dw_6->dataObject()), m_tables));
        // The fixed tables' form holds hours in every leave figure, as their summary books them.
        dw_7->setText(QStringLiteral("t_xj"), QStringLiteral("本月休假(小时)"));
    }
    st_sl->setTextColor(Qt::red);
    st_title->setTextColor(Qt::red);
    // `dw_7` lies in the same area as the list and stays hidden until `loadRow()` or
    // `cb_add_clicked()` calls `showForm()`.
    for (QWidget* hidden : {dw_8, dw_9, dw_7}) hidden->setVisible(false);
    buildLayout();

    setList(dw_6, st_sl);
    // The fixed tables' window has no tree, and its query dialog's cancel drops the condition.
    const bool yearlySet = m_tables == TableSet::Yearly;
    if (yearlySet)
        setTree(tv_bm, {dw_1, dw_2, dw_3, dw_4, dw_5});
    else
        tv_bm->setVisible(false);
    setNameBox(sle_xm);
    setQueryButton(cb_f, dw_0, yearlySet);
    setSortList(ddlb_px, kqmonthly::orderChoices(), kqmonthly::orderOfChoice);
    setForm(dw_7);
    // The list's delete and row highlight are those of every list; its buttons are this window's own.
    setButtons({cb_add, cb_modi, cb_dele, cb_prn, cb_quit}, {cb_ok, cb_cancel}, cb_add,
               QStringLiteral("rylsh"));
    // Rows count from 1, so a focus change that lands on no row, as in an empty list, highlights
    // nothing.
    dw_6->onRowFocusChanged([this](long row) {
        if (row >= 1) dw_6->highlightRow(row);
    });
    dw_6->onKey([this](int vk, int) -> long { return dw_6_key(vk); });
    dw_6->onClicked([this](long, const QString& object) { dw_6_clicked(object); });
    dw_6->onDoubleClicked([this](long, const QString&) { dw_6_doubleclicked(); });
    dw_7->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_7_itemchanged(row, column, data);
    });
    dw_7->onKey([this](int vk, int) -> long { return dw_7_key(vk); });
    em_ny->onModified([this] { em_ny_modified(); });
    cb_prn->onClicked([this] { cb_prn_clicked(); });
    connectEditorButtons(*this);
}

w_kq_kqyb::~w_kq_kqyb() = default;

void w_kq_kqyb::buildLayout() {
    auto* heading = new QHBoxLayout(gb_2);
    heading->addWidget(st_title);
    auto* controls = new QGridLayout(gb_4);
    // Two rows of buttons beside the filters, so that the window fits the frame's work area at 1366x768.
    int place = 0;
    // Four buttons to a row: `cb_ok` at place 3 goes to row 0, column 3, and `cb_cancel` at place
    // 4 starts row 1 at column 0.
    for (Button* b : {cb_add, cb_modi, cb_dele, cb_ok, cb_cancel, cb_prn, cb_f, cb_quit}) {
        controls->addWidget(b, place / 4, place % 4);
        ++place;
    }
    ddlb_px->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ddlb_px->setMinimumContentsLength(6);
    auto* filters = new QHBoxLayout;
    filters->addWidget(st_5);
    filters->addWidget(em_ny);
    filters->addWidget(st_xm);
    filters->addWidget(sle_xm, 1);
    filters->addWidget(st_px);
    filters->addWidget(ddlb_px);
    filters->addWidget(st_1);
    filters->addWidget(st_sl);
    auto* top = new QHBoxLayout;
    top->addWidget(gb_2);
    top->addWidget(gb_4, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(filters);
    all->addLayout(besideTree(tv_bm, {dw_6, dw_7}, 4), 1);
    tabChain(
        {em_ny, sle_xm, ddlb_px, dw_6, cb_add, cb_modi, cb_dele, cb_ok, cb_cancel, cb_prn, cb_f, cb_quit});
}

void w_kq_kqyb::open() {
    st_title->setText(kHeading);
    f_resize(*this);

    const QDate today = Clock::instance().now().date();
    // Has to come before `is_ksrq` is put together from `is_ny`. The first period ends today and
    // not at the month's end: opened on 15 March 2024 it runs from 20240301 to 20240315. Only
    // `setMonth()` widens it to the whole month.
    openMonth(em_ny, today);
    is_jsrq = datetext::date(today);
    is_ksrq = is_ny + QStringLiteral("01");
    sle_xm->clear();

    bindViews({dw_6, dw_7, dw_8, dw_9});
    dw_6->setReadOnly(true);
    if (m_tables == TableSet::Yearly) {
        openTree(false);
        wf_dw_init();
        wf_db_check();
    }
    wf_cb_enable();
    ii_action = 0;
}

// Puts the period, the name text, the staff condition and the tree's part into one filter and
// leaves the SQL to `listQuery()`, which returns its values separately as binds. The column names
// are those of the view, so the result matches the cells it is read into.
void w_kq_kqyb::wf_dw_find() {
    kqmonthly::ListFilter f;
    f.ksrq = is_ksrq;
    f.jsrq = is_jsrq;
    f.nameText = nameText();
    f.staff = is_where;
    nodeInto(f);
    const kqmonthly::ListQuery q =
        kqmonthly::listQuery(f, session().sqlca.dialect(), dw_6->dataStore()->columnNames(), m_tables);
    // A year whose monthly table was never made has no rows to list.
    readList({q.sql, q.binds, q.table});
    dw_6->setFocus();
}

// Summarises the month that `is_ksrq` lies in, so a caller choosing another month must call
// `setMonth()` first. It shows no result message itself; `cb_prn_clicked()` picks one from the
// outcome.
kqmonthly::MonthlySummary::Outcome w_kq_kqyb::wf_dw_dyhz() {
    Transaction& sqlca = session().sqlca;
    kqmonthly::MonthlySummary summary(sqlca, m_tables);
    summary.setTableCheck([&sqlca, this](const QString& base, int year) {
        return yearly::ensure(sqlca, m_tables, base, year);
    });
    summary.setProgress([this](const QString& kqrq, long row, long count) {
        // The name box doubles as the progress display: row 40 of 900, dated 20240315, shows as
        // "15日 40/900".
        sle_xm->setText(kqrq.mid(6, 2) + QStringLiteral("日 %1/%2").arg(row).arg(count));
    });
    const QDateTime now = Clock::instance().now();
    const kqmonthly::RunStamps stamps{datetext::date(now.date()), datetext::time(now.time()),
                                      session().gs_pname};
    kqmonthly::MonthlySummary::Outcome out;
    if (const auto month = kqmonthly::Month::parse(is_ksrq.left(6))) {
        // Asked only when the month already has rows. Only answer 1, the first button, rebuilds
        // them; anything else ends as `Declined` with the rows kept.
        out = summary.run(*month, stamps, [this] {
            return messageBox(kTitle, QStringLiteral("本月数据已经汇总过, 真要重新汇总吗?"), Icon::Question,
                              Buttons::YesNo, 2) == 1;
        });
    } else {
        // A fresh `Outcome` says `Done`, so without this line an unreadable month would be
        // reported as summarised.
        out.kind = kqmonthly::MonthlySummary::Outcome::Failed;
    }
    // The progress text must not stay behind, or the next list query would take it for a name to
    // filter by.
    sle_xm->clear();
    return out;
}

// Sets the key, both ends of the period and the edit together, so that they cannot name different
// months. February 2024 gives 202402, 20240201, 20240229 and "2024.02".
void w_kq_kqyb::setMonth(const kqmonthly::Month& month) {
    is_ny = month.key();
    is_ksrq = month.firstDay();
    is_jsrq = month.lastDay();
    // The month edit names the month listed.
    em_ny->setText(is_ny.left(4) + u'.' + is_ny.mid(4, 2));
}

// --- filters --------------------------------------------------------------------------------------

void w_kq_kqyb::em_ny_modified() {
    // `shown` goes in as the current month and comes back as the one entered. When `takeMonth()`
    // returns false, neither the period nor the list changes.
    QString shown = is_ksrq.left(6);
    if (!dateentry::takeMonth(*em_ny, QStringLiteral("年月"), shown)) return;
    if (const auto month = kqmonthly::Month::parse(shown)) setMonth(*month);
    wf_dw_find();
}

void w_kq_kqyb::dw_6_clicked(const QString& object) {
    // Only headings that stand for an order give a text here; a click elsewhere leaves the sorting
    // alone. The rows already listed are sorted in place, without another query.
    const QString order = kqmonthly::orderOfHeading(object.trimmed());
    if (order.isEmpty()) return;
    dw_6->setSort(order);
    dw_6->sort();
}

// --- the summary ----------------------------------------------------------------------------------

void w_kq_kqyb::cb_prn_clicked() {
    if (messageBox(kTitle, QStringLiteral("确实要汇总考勤月报表吗？"), Icon::Question, Buttons::YesNo, 2) ==
        1) {
        str_data& gs_find = session().gs_find;
        // `gs_find` belongs to the session and outlives this dialog, so a "1" left from earlier
        // use could pass for a confirmation.
        gs_find.scode.clear();
        // The dialog opens on the window's month.
        gs_find.svalue = is_ksrq.left(4) + u'.' + is_ksrq.mid(4, 2);
        openWindow(QStringLiteral("w_gz_gzny"));
        // Both a confirmation of "1" and a readable month are needed; otherwise no summary runs
        // and the period stays as it was.
        const std::optional<kqmonthly::Month> month =
            gs_find.scode == u"1" ? kqmonthly::Month::parse(gs_find.svalue) : std::nullopt;
        if (month) {
            // Must precede `wf_dw_dyhz()`, which reads the month from `is_ksrq`. The chosen month
            // stays selected whatever the outcome, so the list below shows it even after a refusal
            // or failure.
            setMonth(*month);
            sle_xm->clear();
            using Outcome = kqmonthly::MonthlySummary::Outcome;
            const Outcome out = wf_dw_dyhz();
            // A month that could not be summarised, or that the operator kept, is not said to be.
            switch (out.kind) {
                case Outcome::Declined:
                    break;
                case Outcome::NoDailyTable:
                    messageBox(kTitle, QStringLiteral("本期没有考勤日报表数据，月报表没有汇总!!!"),
                               Icon::Exclamation);
                    break;
                case Outcome::Failed:
                    messageBox(kTitle, QStringLiteral("本期考勤月报表汇总失败，原考勤数据保持不变!!!"),
                               Icon::Exclamation);
                    break;
                case Outcome::Done:
                    messageBox(kTitle, QStringLiteral("本期考勤月报表已经汇总完毕!!!"));
                    break;
            }
        }
    }
    // Reached on every path, also when the first question is answered no, so the list is read
    // again without a name filter.
    sle_xm->clear();
    wf_dw_find();
}

// --- the row form ---------------------------------------------------------------------------------

QString w_kq_kqyb::monthlyTable(const QString& yyyymmdd) const {
    // Takes a full date, which is why a caller holding only a month key appends "01". For 20240331
    // the yearly set gives kq_yy2024 and the fixed set kq_kqybb. Callers treat an empty result as
    // no table.
    return yearly::table(m_tables, QStringLiteral("kq_yy"), yyyymmdd);
}

// Points the form at the table of the current period without reading any rows. `condition` follows
// the table name directly, so it must be empty or begin with a space. The table goes by `is_jsrq`
// while a new row's `kqny` goes by `is_ksrq`, so both must lie in the same year.
bool w_kq_kqyb::aimForm(const QString& condition) {
    const QString table = monthlyTable(is_jsrq);
    if (table.isEmpty()) return false;
    dw_7->setTransObject(&session().sqlca);
    return dw_7->setSqlSelect(QStringLiteral("SELECT %1 FROM %2%3").arg(columnList(*dw_7), table, condition));
}

// Brings the list's current row into the form; false means there was no current row and nothing
// changed. The period fields take the row's own dates, which `cb_ok_clicked()` later writes back
// into it. If its table cannot be selected from, the form is shown empty and the result is still
// true.
bool w_kq_kqyb::loadRow() {
    const long row = dw_6->getRow();
    if (row < 1 || row > dw_6->rowCount()) return false;
    is_rylsh = dw_6->getItemString(row, QStringLiteral("rylsh"));
    is_ksrq = dw_6->getItemString(row, QStringLiteral("qsrq"));
    is_jsrq = dw_6->getItemString(row, QStringLiteral("zzrq"));
    // The row is read again by its key from the table it was listed from.
    const QString kqny = dw_6->getItemString(row, QStringLiteral("kqny"));
    const QString listed = monthlyTable(kqny + QStringLiteral("01"));
    dw_7->setTransObject(&session().sqlca);
    if (listed.isEmpty() ||
        !dw_7->setSqlSelect(
            QStringLiteral("SELECT %1 FROM %2 WHERE rylsh = ? AND kqny = ?").arg(columnList(*dw_7), listed)))
        dw_7->reset();
    else
        dw_7->retrieve({is_rylsh, kqny});
    showForm();
    return true;
}

void w_kq_kqyb::dw_6_doubleclicked() {
    // Loading a row during an edit would overwrite the form's contents and the period that the
    // save relies on.
    if (ii_action != 0) return;
    // Looked at only: the form cannot be saved from here, so it takes no typing either.
    if (loadRow()) dw_7->setReadOnly(true);
}

long w_kq_kqyb::dw_6_key(int vk) {
    if (vk != vk::Enter) return 0;
    dw_6_doubleclicked();
    return 1;
}

void w_kq_kqyb::cb_modi_clicked() {
    if (!loadRow()) return;
    // Lifts the read-only state that an earlier look at a row by double click or Enter leaves on
    // the form.
    dw_7->setReadOnly(false);
    dw_7->setRow(1);
    dw_7->setFocus();
    beginEdit(2);
}

void w_kq_kqyb::cb_add_clicked() {
    // The form needs its table before it can take a row. `beginEdit()` comes last, so either early
    // return leaves the window outside editing.
    if (!aimForm(QString())) {
        cb_add->setFocus();
        return;
    }
    const long row = newFormRow(cb_add);
    if (row < 1) return;
    // A new row counts in its period's month, and starts from zero figures like a summarised one.
    dw_7->setItem(row, QStringLiteral("kqny"), is_ksrq.left(6));
    dw_7->setItem(row, QStringLiteral("qsrq"), is_ksrq);
    dw_7->setItem(row, QStringLiteral("zzrq"), is_jsrq);
    // The form need not show every figure the monthly table has; a column missing from its
    // definition is skipped.
    for (const QString& c : kqmonthly::figureColumns())
        if (dw_7->definition()->columnIndex(c) >= 0) dw_7->setItem(row, c, Decimal(0));
    stampForm(row, QStringLiteral("yyyyMMdd"), QStringLiteral("hhmmss"));
    dw_7->setReadOnly(false);
    dw_7->setColumn(QStringLiteral("ygbh"));
    showForm();
    dw_7->setFocus();
    beginEdit(1);
}

void w_kq_kqyb::cb_ok_clicked() {
    if (ii_action == 0) return;
    // Takes over the cell still being typed in, which would otherwise miss the save. A refused
    // value stops here with the edit still open.
    if (dw_7->acceptText() != 1) return;
    // The current row, else the first, else 0 for an empty form, which skips the stamping and the
    // staff check.
    const long row = dw_7->getRow() >= 1 ? dw_7->getRow() : (dw_7->rowCount() >= 1 ? 1 : 0);
    if (row >= 1) {
        dw_7->setItem(row, QStringLiteral("qsrq"), is_ksrq);
        dw_7->setItem(row, QStringLiteral("zzrq"), is_jsrq);
        stampForm(row, QStringLiteral("yyyy.MM.dd"), QStringLiteral("HH:mm:ss"));
        // A new row without a staff member is dropped; a stored one is never deleted that way.
        if (!dropRowsWithoutCode(*dw_7, {QStringLiteral("rylsh")}, QStringLiteral("工号"))) return;
    }
    // After a failure what was typed stays in the form, still being edited: a second press saves it. A
    // row another workstation changed meanwhile is read again with the list instead.
    const FormSave saved = saveTelling(session().sqlca, {dw_7->dataStore()});
    if (saved == FormSave::Failed) {
        dw_7->showRefusedItem();
        return;
    }
    wf_dw_find();
    endEdit();
}

void w_kq_kqyb::cb_cancel_clicked() {
    // Typed values reach the database only through `cb_ok_clicked()`, so reading the list again is
    // enough to discard them.
    wf_dw_find();
    endEdit();
}

void w_kq_kqyb::cb_dele_clicked() {
    deleteCurrent(cb_dele);
    showCount();
}

long w_kq_kqyb::dw_7_key(int vk) {
    if (vk == vk::Enter) {
        // Enter moves on through the cells as Tab does; the 1 reports the key as dealt with.
        dw_7->postKey(vk::Tab);
        return 1;
    }
    if (vk != vk::Escape) return 0;
    // During an edit Escape is swallowed, so that it cannot drop what was typed; `cb_ok` and
    // `cb_cancel` are the ways out. Otherwise it returns to the list, handing over the viewed
    // row's staff key and period to find it by.
    if (ii_action != 0) return 1;
    backToList({{"rylsh", is_rylsh}, {"qsrq", is_ksrq}, {"zzrq", is_jsrq}});
    return 1;
}

// Fills the cells that depend on the one just changed. Columns that are neither the staff number
// nor handled by `writeUnitCells()` return 0 and keep the typed value; for the others the code
// sets the cells itself and returns 2 with the focus back on the column.
int w_kq_kqyb::dw_7_itemchanged(long row, const QString& column, const QString& data) {
    Transaction& sqlca = session().sqlca;
    const QString typed = data.trimmed();
    if (column == u"ygbh") {
        // An emptied staff number keeps the number it had.
        if (!typed.isEmpty()) {
            const Values s = kqstaff::find(sqlca, typed, kqstaff::By::NumberOrName);
            for (const char* c : {"rylsh", "ygbh", "ygxm", "bzbh", "ksbh", "bmbh", "gsbh", "bcbh"}) {
                const QString name = QString::fromLatin1(c);
                // When nobody is found all eight cells are blanked, `rylsh` included, so a new row
                // left that way counts as one without a staff member when saved. Values are picked
                // by their place in `formColumns()`, not by the order of the names here.
                const Value v =
                    s.isEmpty() ? Value(QString()) : s.value(kqstaff::formColumns().indexOf(name));
                dw_7->setItem(row, name, name == u"ygbh" && v.isNull() ? Value(QString()) : v);
            }
        }
    } else if (!kqdaily::writeUnitCells(*dw_7, sqlca, row, column, typed)) {
        return 0;
    }
    dw_7->setColumn(column);
    dw_7->setFocus();
    return 2;
}

}  // namespace pelmo
