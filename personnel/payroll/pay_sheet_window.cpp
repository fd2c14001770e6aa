/*
 * Drives the pay-sheet window: it lists one month's rows from the table chosen at construction and
 * starts computing, generating, editing and deleting them. The month in is_ny steers the listing;
 * showMonth and the month box change it, and wf_dw_find then rebuilds headings, query and list.
 * Computing and generating run in computePay and generatePay, while the window asks for the month,
 * confirms and words the result. wf_dw_jsgz leaves its outcome in m_lastRun and m_lastReport,
 * which the message builders read afterwards, so it has to run before them. createShared comes
 * first, then layOut and openShared, which use the controls it makes.
 */
#include "personnel/payroll/pay_sheet_window.h"

#include "base/dialogs/date_entry.h"
#include "base/functions/f_resize.h"
#include "base/lists/list_editor.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/dataview/save.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace pelmo {

using namespace venka;

namespace {

const QString kTitle = QStringLiteral("系统信息");

// Only answer 1 counts as yes; any other result of the box is a no, so callers stop unless the
// operator agreed.
bool yes(const QString& question) {
    return messageBox(kTitle, question, Icon::Question, Buttons::YesNo, 2) == 1;
}

// "2024年05月" of a month "202405".
QString monthText(const QString& ny) {
    return ny.left(4) + QStringLiteral("年") + ny.mid(4, 2) + QStringLiteral("月");
}

}  // namespace

PaySheetWindow::PaySheetWindow(Session& session, PayTable table, QWidget* parent)
    : ListWindow(session, QStringLiteral("计算工资"), parent), m_table(table) {}

PaySheetWindow::~PaySheetWindow() = default;

void PaySheetWindow::createShared(DataView* sheet, DataView* staff) {
    m_sheet = sheet;
    m_staff = staff;
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    st_xm = create<StaticText>(QStringLiteral("st_xm"), QStringLiteral("姓名:"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 查询"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("记录数:"));
    em_ny = create<EditMask>(QStringLiteral("em_ny"), QStringLiteral("yyyy.mm"));
    st_5 = create<StaticText>(QStringLiteral("st_5"), QStringLiteral("年月:"));
    st_title = create<StaticText>(QStringLiteral("st_title"));
    cb_cal = create<Button>(QStringLiteral("cb_cal"), QStringLiteral("&S 计算"));
    createEditorButtons(*this, *this);
    // Has to follow createEditorButtons, which supplies cb_add; the shared add button here starts
    // the generation of a month.
    cb_add->setText(QStringLiteral("&A 工资"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));

    st_title->setTextColor(Qt::red);
    st_sl->setTextColor(Qt::red);
    st_sl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    st_sl->setFrameShape(QFrame::Box);
    st_sl->setMinimumWidth(60);
    // The staff view is not for reading on screen: it is handed to the query button below and
    // bound together with the sheet in openShared.
    staff->setVisible(false);

    setList(sheet, st_sl);
    setNameBox(sle_xm);
    setQueryButton(cb_f, staff);
    setButtons({cb_add, cb_modi, cb_dele, cb_cal, cb_quit}, {cb_ok, cb_cancel}, nullptr,
               QStringLiteral("ygbh"));
    sheet->onItemError([](long, const QString&, const QString&) -> long {
        messageBox(kTitle, QStringLiteral("输入的数据有误，请重新输入!!!"));
        return 1;
    });

    em_ny->onModified([this] { em_ny_modified(); });
    cb_cal->onClicked([this] { cb_cal_clicked(); });
    connectEditorButtons(*this);
}

void PaySheetWindow::layOut(QLayout* body) {
    auto* buttons = new QHBoxLayout(gb_4);
    for (Button* b : {cb_add, cb_modi, cb_f, cb_dele, cb_cal, cb_ok, cb_cancel, cb_quit})
        buttons->addWidget(b);
    auto* top = new QHBoxLayout;
    top->addWidget(st_title);
    top->addStretch(1);
    top->addWidget(gb_4);
    auto* filters = new QHBoxLayout(gb_2);
    filters->addWidget(st_5);
    filters->addWidget(em_ny);
    filters->addWidget(st_xm);
    filters->addWidget(sle_xm, 1);
    filters->addStretch(1);
    filters->addWidget(st_1);
    filters->addWidget(st_sl);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(gb_2);
    all->addLayout(body, 1);
    // Tab goes from the month to the grid and only then to the name box, although the name box
    // sits beside the month in the filter row.
    setTabOrder(em_ny, m_sheet);
    setTabOrder(m_sheet, sle_xm);
}

void PaySheetWindow::openShared() {
    st_title->setText(QStringLiteral("计算工资"));
    f_resize(*this);
    openMonth(em_ny, Clock::instance().now().date());
    bindViews({m_sheet, m_staff});
    // The headings name the pay items as they are when the window comes to the front again: items set
    // in 工资项目 meanwhile show without closing the window.
    if (auto* sheet = qobject_cast<QMdiSubWindow*>(host()))
        connect(sheet, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates was, Qt::WindowStates now) {
                    // Only the change from inactive to active counts. Without the test of the
                    // former state, any other state change of a window already in front, such as
                    // maximizing it, would read the pay items again.
                    if (now.testFlag(Qt::WindowActive) && !was.testFlag(Qt::WindowActive)) wf_dw_setup();
                });
}

// Reads the list anew from the current month and filters. The table name is derived on each call
// because a yearly table changes with the month; an empty name is treated like a missing table and
// shows an empty list without asking the database.
void PaySheetWindow::wf_dw_find() {
    Transaction& sqlca = session().sqlca;
    wf_dw_setup();
    const QString table = payTableName(m_table, is_ny);
    if (table.isEmpty() || !sqlca.tableExists(table)) {
        // A year whose pay sheets were never made has none to show; a catalogue that cannot be read is told.
        if (!table.isEmpty() && sqlca.sqlcode == -1)
            readFailed(sqlca.sqlerrtext);
        else
            readList({});
    } else {
        // Name, staff condition and node are all handed over even when a name is typed;
        // payListQuery decides that the name then stands alone.
        PayListFilter f;
        f.ny = is_ny;
        f.nameText = nameText();
        f.staff = is_where;
        nodeInto(f);
        const PayListQuery q = payListQuery(table, f, sqlca.dialect());
        readList({q.sql, q.binds, QString()});
    }
    m_sheet->setFocus();
}

void PaySheetWindow::wf_dw_setup() {
    // Item codes 0001..0030 name the shown pay columns; at most 30 rows count, as the grid has 30 of them.
    // A pay column no item names stays out of sight: the sheet shows no column without a heading.
    QList<std::pair<QString, QString>> named;
    int applied = 0;
    for (const Values& r : session().sqlca.selectAll(
             QStringLiteral("SELECT DISTINCT jybh, jymc FROM xt_jyxh WHERE xhqz = '工资项目'"))) {
        // Counts the rows read, not the names accepted: a row whose code is unusable takes one of
        // the thirty places too.
        if (applied++ >= 30) break;
        // Characters 3 and 4 of the code give the column: "0007" yields "07", so 7 and g07. "0031"
        // gives 31 and is passed over, as is "001", whose remainder "1" is one character short;
        // text that is no number converts to 0 and fails the range test.
        const int k = r.value(0).toString().mid(2, 2).toInt();
        if (k >= 1 && k <= 30 && r.value(0).toString().mid(2, 2).size() == 2)
            named.append(
                {QStringLiteral("g%1").arg(k, 2, 10, QLatin1Char('0')), r.value(1).toString().trimmed()});
    }
    // Collects the complement of the named columns, so when no usable item was read all thirty
    // amount columns are hidden.
    QStringList unnamed;
    for (int k = 1; k <= 30; ++k) {
        const QString column = QStringLiteral("g%1").arg(k, 2, 10, QLatin1Char('0'));
        if (std::none_of(named.cbegin(), named.cend(), [&](const auto& n) { return n.first == column; }))
            unnamed << column;
    }
    // Hiding comes before the headings are fitted, because fitHeading finds a column by its
    // position among the shown ones.
    m_sheet->setHiddenColumns(unnamed);
    // If one code comes with two different names, both pass through here: the later one stays as
    // the heading, and the width suits the wider of the two.
    for (const auto& [column, name] : std::as_const(named)) {
        m_sheet->setText(column + QStringLiteral("_t"), name);
        fitHeading(column, name);
    }
}

void PaySheetWindow::fitHeading(const QString& column, const QString& heading) {
    // An item named longer than its column's nine characters ("个人所得税代扣") widens the column, so the
    // clerk reads the whole name; a shorter one keeps the width the list was laid out with.
    auto* grid = m_sheet->findChild<QTableView*>();
    const int c = int(m_sheet->shownColumns().indexOf(column));
    // Without a grid, or for a column that is not shown, there is no header section to widen.
    if (!grid || c < 0) return;
    QHeaderView* header = grid->horizontalHeader();
    // Text width plus the style's margin on both sides and 4 pixels to spare. A heading 120 wide
    // with a margin of 4 needs 132: a section of 100 grows to 132, one of 150 is left alone.
    const int needed = header->fontMetrics().horizontalAdvance(heading) +
                       2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
    if (header->sectionSize(c) < needed) header->resizeSection(c, needed);
}

// Computes one month and keeps result and report for the message functions. Both are reset first,
// so an early return for a bad month cannot show the notes of the run before.
void PaySheetWindow::wf_dw_jsgz(const QString& p_ny) {
    m_lastReport = PayRunReport();
    m_lastRun = PayRunResult::BadMonth;
    const std::optional<PayMonth> month = PayMonth::of(p_ny);
    if (!month) return;
    // One clock reading serves both stamps, so date and time cannot fall on different sides of
    // midnight.
    const QDateTime now = Clock::instance().now();
    const PayRunStamp stamp{datetext::date(now.date()), now.time().toString(QStringLiteral("hh:mm:ss")),
                            session().gs_pname};
    Transaction& sqlca = session().sqlca;
    // Asked only of a month that has a sheet: one computed before is computed again; one "&A 工资" made
    // and nobody computed holds what it carried from the month before.
    const auto again = [&] {
        return yes(
            payComputed(sqlca, m_table, *month)
                ? monthText(p_ny) +
                      QStringLiteral(" 的工资已经计算过, 需要重新计算工资吗？\n\n该月的工资表将重新产生: "
                                     "在职及本月、上月离职的职员各一行, 填入固定工资项目和考勤项目, "
                                     "再按各工资类别的计算公式计算。")
                : QStringLiteral("本月工资表还没有计算过, 其中的工资类别和金额是从上月结转的; 计算将按"
                                 "职员资料和计算公式重新产生本月工资表, 替换这些结转的金额, 真要计算吗?"));
    };
    m_lastRun = computePay(sqlca, m_table, *month, stamp, again, &m_lastReport);
    // A failure is told here, while the transaction still holds the database's error; the message
    // builders therefore add nothing for Failed.
    if (m_lastRun == PayRunResult::Failed)
        dbFailureBox(session().sqlca, QStringLiteral("工资表计算失败，原记录保持不变!!!"), QString(),
                     Icon::Exclamation);
    // The yearly table is not read here: the run may just have created it, and both button
    // handlers call wf_dw_find afterwards, which checks for the table and builds the query afresh.
    if (m_table == PayTable::Permanent) {
        readAgain();
        m_sheet->setFocus();
    }
}

// Repeats the last query with the binds it had and highlights the last row; with no rows, or a
// negative result, nothing is highlighted.
long PaySheetWindow::readAgain() {
    const long n = m_sheet->retrieve(listBinds());
    if (n >= 1) editor().highlight(n);
    return n;
}

// Asks for the month, offering the month `ny` the window shows; "" when the dialog was cancelled.
static QString askMonth(Window& w, const QString& ny) {
    // The session's find record carries question and answer. scode is cleared first, so a "1" left
    // by an earlier dialog is not taken for a confirmation of this one.
    str_data& find = w.session().gs_find;
    find.scode.clear();
    // "202405" is offered as "2024.05"; a month that is not six characters long is offered as an
    // empty text.
    find.svalue = ny.size() == 6 ? ny.left(4) + u'.' + ny.mid(4, 2) : QString();
    w.openWindow(QStringLiteral("w_gz_gzny"));
    // The answer is read right after the call, so the dialog has to be closed by the time
    // openWindow returns. The month handed back is not checked here; both callers put it through
    // PayMonth::of.
    if (find.scode != u"1" || find.svalue.trimmed().isEmpty()) return QString();
    return monthOfAnswer(find.svalue.trimmed());
}

// Puts the attendance source on the line below the text and the notes after a blank line;
// whichever part is empty leaves no gap.
QString PaySheetWindow::withNotes(const QString& text) const {
    const QString source = attendanceNote(m_lastReport);
    const QString first = source.isEmpty() ? text : text + u'\n' + source;
    const QString notes = reportNotes(m_lastReport);
    return notes.isEmpty() ? first : first + QStringLiteral("\n\n") + notes;
}

// Why a computation of the month made nothing.
static QString noStaffText(const QString& ny) {
    return monthText(ny) +
           QStringLiteral(
               " 的工资表没有计算: 没有在职或本月、上月离职的职员, 工资表保持不变 (职员在 职员资料 "
               "中设置)!!!");
}

// An empty text means no message box: a declined run was the operator's own choice, a failure was
// already told by wf_dw_jsgz, and cb_cal_clicked turns a bad month away before computing.
QString PaySheetWindow::computationText(const QString& ny) const {
    switch (m_lastRun) {
        case PayRunResult::Done:
            return withNotes(monthText(ny) + QStringLiteral(" 的工资表已经计算完毕!!!"));
        case PayRunResult::NoStaff:
            return noStaffText(ny);
        case PayRunResult::Declined:
        case PayRunResult::BadMonth:
        case PayRunResult::Failed:
            break;
    }
    return QString();
}

// Joins two outcomes, the generation in `out` and the computation in m_lastRun. With 120 staff and
// 3 inserted the month was generated; with 120 and 0 everyone had a row already; with 0 staff
// there was nobody to generate for.
QString PaySheetWindow::generationText(const QString& ny, const GenerateOutcome& out) const {
    const QString month = monthText(ny);
    // What the generation made, or why it made nothing (never as done); then what the computation did.
    const QString made =
        out.inserted > 0 ? month + QStringLiteral(" 的工资表已经产生完毕!!!")
        : out.staff == 0 ? month + QStringLiteral(" 的工资表没有产生: 没有职员资料 (在 职员资料 中录入)!!!")
                         : month + QStringLiteral(" 的工资表中每个职员都已有一行, 没有需要产生的工资!!!");
    switch (m_lastRun) {
        case PayRunResult::Done:
            return withNotes(out.inserted > 0
                                 ? made
                                 : made + u'\n' + month + QStringLiteral(" 的工资表已经重新计算完毕!!!"));
        case PayRunResult::Declined:
            // Without new rows there are no carried-over amounts to warn about, so the first
            // sentence is enough.
            if (out.inserted == 0) return made;
            return made + QStringLiteral(
                              "\n没有重新计算: 新产生的 %1 行只有上月结转的工资类别和金额 (需要时用 \"%2\" "
                              "计算)")
                              .arg(out.inserted)
                              .arg(captionName(cb_cal->text()));
        // With no staff records at all, the first sentence already gives the reason, and the
        // second would only repeat it.
        case PayRunResult::NoStaff:
            return out.staff > 0 ? made + QStringLiteral("\n\n") + noStaffText(ny) : made;
        case PayRunResult::BadMonth:
        case PayRunResult::Failed:
            break;
    }
    return made;
}

void PaySheetWindow::cb_cal_clicked() {
    // The month is asked first: whether to compute it again is a question only for a month computed
    // before, which the computation asks.
    const QString month = askMonth(*this, is_ny);
    if (month.isEmpty()) return;
    if (!PayMonth::of(month)) {
        messageBox(kTitle, QStringLiteral("年月输入有误，请重新输入!!!"));
        return;
    }
    showMonth(month);
    wf_dw_jsgz(is_ny);
    // The list is read before the message appears, so the operator sees the new sheet behind it.
    wf_dw_find();
    if (const QString told = computationText(month); !told.isEmpty())
        messageBox(kTitle, told, m_lastRun == PayRunResult::Done ? Icon::Information : Icon::Exclamation);
}

void PaySheetWindow::cb_add_clicked() {
    if (!yes(QStringLiteral(
            "需要产生工资表吗？\n\n所选月份还没有工资的职员各产生一行, 工资类别和金额取自上月的工资表, "
            "然后计算工资。")))
        return;
    is_gzbh.clear();
    is_gzmc.clear();
    is_ztbh = QStringLiteral("01");
    const QString month = askMonth(*this, is_ny);
    if (month.isEmpty()) return;
    const std::optional<PayMonth> m = PayMonth::of(month);
    if (!m) {
        messageBox(kTitle, QStringLiteral("年月输入有误，请重新输入!!!"));
        return;
    }
    showMonth(month);
    Transaction& sqlca = session().sqlca;
    const long long there = payRowCount(sqlca, m_table, *m);
    // A negative count means the rows could not be read. It has to be caught before the next test,
    // which would otherwise pass it on to the generation like an empty month.
    if (there < 0) {
        dbFailureBox(sqlca, QStringLiteral("工资表保存失败，原记录保持不变!!!"), QString(),
                     Icon::Exclamation);
        return;
    }
    if (there > 0 && !yes(monthText(month) + QStringLiteral(" 的工资表已经存在, 需要重新产生吗？"))) return;
    // Borrows the record count label as a progress display, for example "12/120".
    const GenerateOutcome out = generatePay(sqlca, m_table, *m, [this](int row, int count) {
        st_sl->setText(QStringLiteral("%1/%2").arg(row).arg(count));
    });
    if (out.saved) {
        // Rows just generated make the month non-empty, so computePay asks for confirmation even
        // in a month that was empty before; declining keeps the generated rows.
        wf_dw_jsgz(month);
        // The warning icon is for a run that changed nothing: no row inserted and no computation
        // finished.
        const bool nothing = out.inserted == 0 && m_lastRun != PayRunResult::Done;
        messageBox(kTitle, generationText(month, out), nothing ? Icon::Exclamation : Icon::Information);
    } else {
        dbFailureBox(sqlca, QStringLiteral("工资表保存失败，原记录保持不变!!!"), QString(),
                     Icon::Exclamation);
    }
    // The list shows the chosen month; the count keeps the progress of the run.
    const QString progress = st_sl->text();
    // Reading the list writes its row count into the same label, hence the text is saved before
    // and put back after.
    wf_dw_find();
    st_sl->setText(progress);
}

void PaySheetWindow::cb_modi_clicked() {
    if (m_sheet->rowCount() < 1) {
        cb_modi->setFocus();
        return;
    }
    editor().modify();
}

void PaySheetWindow::cb_ok_clicked() {
    // The rows are walked from the last to the first because a deletion moves later rows up: after
    // deleting row 3 of 5, the old row 4 is row 3, and an ascending loop would step over it.
    editor().confirm([this] {
        // A row whose name was emptied goes: it is deleted from the table with the other changes.
        for (long r = m_sheet->rowCount(); r >= 1; --r)
            if (m_sheet->getItemString(r, QStringLiteral("ygxm")).trimmed().isEmpty()) m_sheet->deleteRow(r);
        // The deletions above are still only in the sheet; this save writes them with the edits,
        // and its success is what confirm gets back.
        return saveStep(session().sqlca, {m_sheet->dataStore()}).ok;
    });
    if (ii_action == 0 && m_sheet->rowCount() < 1) em_ny->setFocus();
}

void PaySheetWindow::cb_cancel_clicked() {
    editor().endEdit();
    if (m_sheet->rowCount() < 1) em_ny->setFocus();
}

void PaySheetWindow::cb_dele_clicked() { deleteCurrent(cb_dele); }

// Expects a month that PayMonth::of has accepted, as both callers ensure; it changes only the
// month and its box, and the list follows with the next wf_dw_find.
void PaySheetWindow::showMonth(const QString& ny) {
    is_ny = ny;
    // The month box names the month listed.
    em_ny->setText(ny.left(4) + u'.' + ny.mid(4, 2));
}

void PaySheetWindow::em_ny_modified() {
    // takeMonth is given is_ny to fill; the list is read again only when it reports success.
    if (dateentry::takeMonth(*em_ny, QStringLiteral("年月"), is_ny)) wf_dw_find();
}

}  // namespace pelmo
