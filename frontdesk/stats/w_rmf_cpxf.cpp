/*
 * Shows the consumption detail of a period, filtered by venue, category, cashier and member card,
 * and prints it. open() loads the venue, its day start and the filter lists, and presets the
 * period from the first of the month. Choosing a shift rewrites the date and time edits, and
 * wf_dw_find reads the period from those edits when it builds the query. The venue code and the
 * headings' venue and shift names come from members that the filter handlers keep up to date. Each
 * query also stores the period text that printing uses later.
 */
#include "frontdesk/stats/w_rmf_cpxf.h"

#include "base/codes/code_lists.h"
#include "base/functions/f_printing.h"
#include "base/functions/f_resize.h"
#include "base/settings/workstation.h"
#include "frontdesk/stats/consumption_detail.h"
#include "frontdesk/stats/month_report.h"
#include "frontdesk/stats/report_window.h"
#include "frontdesk/stats/shifts.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/core/codeitem.h"
#include "runtime/core/gbk.h"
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

#include <QDate>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {

const QString kTitle = QStringLiteral("系统信息");
const QString kReport = QStringLiteral("消费明细表");

}  // namespace

w_rmf_cpxf::w_rmf_cpxf(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    setWindowTitle(kReport);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);

    sle_hm = create<SingleLineEdit>(QStringLiteral("sle_hm"));
    st_kh1 = create<StaticText>(QStringLiteral("st_kh1"), QStringLiteral("会员卡:"));
    ddlb_xflb = create<DropDownListBox>(QStringLiteral("ddlb_xflb"));
    st_kh = create<StaticText>(QStringLiteral("st_kh"), QStringLiteral("类别:"));
    ddlb_ct = create<DropDownListBox>(QStringLiteral("ddlb_ct"));
    st_21 = create<StaticText>(QStringLiteral("st_21"), QStringLiteral("地点:"));
    cb_esc = create<Button>(QStringLiteral("cb_esc"), QStringLiteral("退出_Esc"));
    cb_f6 = create<Button>(QStringLiteral("cb_f6"), QStringLiteral("打印_F6"));
    ddlb_bl = create<DropDownListBox>(QStringLiteral("ddlb_bl"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("比例:"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("时间:"));
    em_rq = create<EditMask>(QStringLiteral("em_rq"), QStringLiteral("yyyy.mm.dd"));
    em_rq1 = create<EditMask>(QStringLiteral("em_rq1"), QStringLiteral("yyyy.mm.dd"));
    ddlb_sky = create<DropDownListBox>(QStringLiteral("ddlb_sky"));
    ddlb_bc = create<DropDownListBox>(QStringLiteral("ddlb_bc"));
    st_4 = create<StaticText>(QStringLiteral("st_4"), QStringLiteral("收款员:"));
    st_5 = create<StaticText>(QStringLiteral("st_5"), QStringLiteral("班别:"));
    em_sj = create<EditMask>(QStringLiteral("em_sj"), QStringLiteral("hh:mm:ss"));
    em_sj1 = create<EditMask>(QStringLiteral("em_sj1"), QStringLiteral("hh:mm:ss"));
    st_11 = create<StaticText>(QStringLiteral("st_11"), QStringLiteral("---"));
    cb_f1 = create<Button>(QStringLiteral("cb_f1"), QStringLiteral("查询_F1"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    gb_1 = create<GroupBox>(QStringLiteral("gb_1"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"));
    dw_1->setDataObject(QStringLiteral("r_mf_cpxf"));
    dw_1->setReadOnly(true);
    // Keys pressed in the view go through the same handler as the window's, with the view as their
    // source so that Enter can move within it. Returning 1 reports the key as handled.
    dw_1->onKey([this](int vk, int) -> long { return handleKey(vk, dw_1) ? 1 : 0; });

    // Filled before the selection handler is attached below, so presetting 100% cannot run the
    // zoom handler while the window is still being built.
    stats::fillZoomList(*ddlb_bl);
    st_sl->setFrameShape(QFrame::Box);
    st_sl->setTextColor(Qt::red);
    for (StaticText* label : {st_kh1, st_kh, st_21, st_2, st_1, st_4, st_5, st_11})
        label->setTextColor(QColor(0, 0, 128));
    buildLayout();

    ddlb_ct->onSelectionChanged([this](int) { ddlb_ct_selectionchanged(); });
    ddlb_bc->onSelectionChanged([this](int) { ddlb_bc_modified(); });
    em_rq->onModified([this] { em_rq_modified(); });
    em_rq1->onModified([this] { em_rq1_modified(); });
    ddlb_bl->onSelectionChanged([this](int) { ddlb_bl_selectionchanged(); });
    cb_f1->onClicked([this] { cb_f1_clicked(); });
    cb_f6->onClicked([this] { cb_f6_clicked(); });
    cb_esc->onClicked([this] { cb_esc_clicked(); });
}

w_rmf_cpxf::~w_rmf_cpxf() = default;

void w_rmf_cpxf::buildLayout() {
    const QFontMetrics fm(font());
    // Sized for a whole-day entry plus 40 pixels for the frame and arrow, so that the times at its
    // end stay readable.
    ddlb_bc->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("[00] 全日 06:00--06:00")) + 40);
    // The widgets are matched to the fields of TopRow by position. Swapping two of the same type,
    // such as em_rq and em_rq1, still compiles but puts them in the wrong place.
    QHBoxLayout* top =
        stats::topRow({gb_2, st_1, em_rq, em_sj, st_11, em_rq1, em_sj1, st_sl, gb_1, cb_f1, cb_f6, cb_esc});

    auto* filters = new QGridLayout;
    filters->addWidget(st_21, 0, 0);
    filters->addWidget(ddlb_ct, 0, 1);
    filters->addWidget(st_5, 0, 2);
    filters->addWidget(ddlb_bc, 0, 3);
    filters->addWidget(st_4, 0, 4);
    filters->addWidget(ddlb_sky, 0, 5);
    filters->addWidget(st_kh, 1, 0);
    filters->addWidget(ddlb_xflb, 1, 1);
    filters->addWidget(st_kh1, 1, 2);
    filters->addWidget(sle_hm, 1, 3);
    filters->addWidget(st_2, 1, 4);
    filters->addWidget(ddlb_bl, 1, 5);
    for (int c : {1, 3, 5}) filters->setColumnStretch(c, 1);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(filters);
    all->addWidget(dw_1, 1);

    // Tab runs through the period first, then the filters, the buttons and finally the view. Each
    // pass links one neighbouring pair, so a new widget needs only its place in this array.
    QWidget* order[] = {em_rq,     em_sj,  em_rq1,  em_sj1, ddlb_ct, ddlb_bc, ddlb_sky,
                        ddlb_xflb, sle_hm, ddlb_bl, cb_f1,  cb_f6,   cb_esc,  dw_1};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// --- Opening ------------------------------------------------------------------------------------------

void w_rmf_cpxf::open() {
    Session& s = session();
    Transaction& sqlca = s.sqlca;
    f_resize(*this);

    // The order matters from here on: the venue code selects the shift that gives is_bcsj, and
    // is_bcsj is needed for the preset times, the shift list and the whole-day entry.
    is_ctbm = workstationVenue(s);
    // A venue whose name is null gets the default name, while a venue without a row leaves is_ctmc
    // as it was.
    if (auto name = sqlca.selectValue(QStringLiteral("SELECT ctmc FROM cy_ctmc WHERE ctbm = ?"), {is_ctbm}))
        is_ctmc = name->isNull() ? QStringLiteral("中餐厅") : name->toString();
    is_rjsj = stats::dayStart(sqlca);
    is_bcmc.clear();
    is_bcsj = stats::businessDayStart(sqlca, is_ctbm, is_rjsj);
    // Both ends carry the same time of day; with tomorrow as the end date, the period runs up to
    // the start of the next business day.
    is_kssj = is_jssj = is_bcsj;

    const QDate today = Clock::instance().now().date();
    // The "01" in the format is copied as it stands, which gives the first of the month: opened on
    // 20261215, the period runs from 20261201 to 20261216.
    is_ksrq = today.toString(QStringLiteral("yyyyMM01"));
    is_jsrq = datetext::date(today.addDays(1));
    em_rq->setText(stats::editDate(is_ksrq));
    em_rq1->setText(stats::editDate(is_jsrq));
    em_sj->setText(is_kssj);
    em_sj1->setText(is_jssj);

    fillVenueList(*ddlb_ct, sqlca, is_ctbm);
    // The empty first entry lets the operator go back to no particular cashier.
    ddlb_sky->addItem(QString());
    for (const Values& r :
         sqlca.selectAll(QStringLiteral("SELECT yhbh, yhxm FROM xt_yhzl ORDER BY yhbh COLLATE gbk")))
        ddlb_sky->addItem(codeitem::format(r.value(0).toString(), r.value(1).toString().trimmed()));
    // Categories by the number their items and bill lines keep.
    ddlb_xflb->addItem(QString());
    // Grouping lists each pair of number and name once. A number kept under two names appears
    // twice, and both entries query alike because only the number is passed on.
    for (const Values& r : sqlca.selectAll(
             QStringLiteral("SELECT lbbh, lbmc FROM cy_cplb WHERE lbbh IS NOT NULL GROUP BY lbbh, lbmc ORDER "
                            "BY lbbh COLLATE gbk, lbmc COLLATE gbk")))
        ddlb_xflb->addItem(codeitem::format(r.value(0).toString(), r.value(1).toString().trimmed()));
    // Comes after is_ctbm and is_bcsj are set, since the list is built from both.
    fillShifts();
    ddlb_sky->setText(QString());
    ddlb_bc->setText(wholeDayEntry());

    dw_1->setTransObject(&sqlca);
    dw_1->setText(QStringLiteral("t_gsmc"), s.gs_gsmc);
    dw_1->setText(QStringLiteral("t_xfmc"), is_ctmc.trimmed() + kReport);
    dw_1->setText(QStringLiteral("t_bcmc"), QString());
    dw_1->setFocus();
}

QString w_rmf_cpxf::wholeDayEntry() const { return stats::wholeDayEntry(is_bcsj); }

void w_rmf_cpxf::fillShifts() { stats::fillShiftList(*ddlb_bc, session().sqlca, is_ctbm, is_bcsj); }

// --- Keys ---------------------------------------------------------------------------------------------

void w_rmf_cpxf::key(int vk, int) { handleKey(vk, this); }

bool w_rmf_cpxf::handleKey(int vk, QWidget* from) {
    // F1 and F6 run the same functions as the buttons, so key and click cannot drift apart.
    return stats::reportKey(
        *this, vk, from, *cb_esc, [this] { cb_f1_clicked(); }, [this] { cb_f6_clicked(); });
}

void w_rmf_cpxf::cb_esc_clicked() { close(); }

// --- Filters ------------------------------------------------------------------------------------------

void w_rmf_cpxf::ddlb_ct_selectionchanged() {
    const QString text = ddlb_ct->text().trimmed();
    const codeitem::Parts venue = codeitem::parse(text);
    // An empty choice clears both code and name; wf_dw_find then passes an empty venue and the
    // heading shows the report name alone.
    is_ctbm = text.isEmpty() ? QString() : venue.code;
    is_ctmc = text.isEmpty() ? QString() : gbk::left(venue.name, 40);
    // Shifts belong to a venue, so the list is rebuilt and the shown shift returns to the whole
    // day, as the old code may not exist at the new venue.
    fillShifts();
    ddlb_sky->setText(QString());
    ddlb_bc->setText(wholeDayEntry());
}

void w_rmf_cpxf::ddlb_bc_modified() {
    const QString chosen = ddlb_bc->text().trimmed();
    // With nothing chosen, the previous shift code stays in force.
    if (!chosen.isEmpty()) is_bcbh = codeitem::parse(chosen).code;
    // Only the start date is taken from the edits. The end date is worked out anew below, so
    // choosing a shift narrows a longer period to the start date's day or shift.
    is_ksrq = stats::dateKey(em_rq->text());
    if (is_bcbh == u"00") {
        // With a start date of 2026.12.05 and a day start of 06:00:00, the period becomes
        // 2026.12.05 06:00:00 to 2026.12.06 06:00:00. A start date that cannot be parsed is used
        // for the end as well.
        is_kssj = is_jssj = is_bcsj;
        is_bcmc = QStringLiteral("[ 全日 ]");
        const QDate start = QDate::fromString(is_ksrq, QStringLiteral("yyyyMMdd"));
        is_jsrq = start.isValid() ? datetext::date(start.addDays(1)) : is_ksrq;
    } else {
        // A code the venue does not have yields empty texts, so both times fall back to the
        // business-day start.
        const Values shift = stats::shiftOf(session().sqlca, is_ctbm, is_bcbh);
        is_kssj = stats::shiftTime(shift.value(1).toString(), is_bcsj);
        is_jssj = stats::shiftTime(shift.value(2).toString(), is_bcsj);
        is_bcmc = QStringLiteral("[ ") + shift.value(0).toString().trimmed() + QStringLiteral(" ]");
        is_jsrq = is_ksrq;
    }
    // The edits must be rewritten, because wf_dw_find reads the period from them and not from the
    // members set above.
    em_rq->setText(stats::editDate(is_ksrq));
    em_rq1->setText(stats::editDate(is_jsrq));
    em_sj->setText(is_kssj);
    em_sj1->setText(is_jssj);
}

void w_rmf_cpxf::em_rq_modified() {
    const QString text = em_rq->text().trimmed();
    // An emptied edit leaves the last date in the member.
    if (!text.isEmpty()) is_ksrq = stats::dateKey(text);
}

void w_rmf_cpxf::em_rq1_modified() {
    const QString text = em_rq1->text().trimmed();
    if (!text.isEmpty()) is_jsrq = stats::dateKey(text);
    // The end date completes the period, so the focus moves on to the query button.
    cb_f1->setFocus();
}

void w_rmf_cpxf::ddlb_bl_selectionchanged() {
    // The first three characters hold the number: " 50%" gives 50 and "100%" gives 100. Entries of
    // another width would be cut wrongly.
    dw_1->setZoom(ddlb_bl->text().left(3).trimmed().toInt());
    dw_1->setFocus();
}

// --- Query and printing -------------------------------------------------------------------------------

void w_rmf_cpxf::wf_dw_find() {
    Session& s = session();
    stats::ConsumptionFilter f;
    // Date key and time are joined without a separator, as in "2026120106:00:00". Both parts have
    // a fixed width, so such texts sort in time order.
    f.from = stats::dateKey(em_rq->text()) + em_sj->text().trimmed();
    f.to = stats::dateKey(em_rq1->text()) + em_sj1->text().trimmed();
    f.card = sle_hm->text().trimmed();
    // Only the code in brackets goes into the filter; the name is there for the operator.
    f.category = codeitem::parse(ddlb_xflb->text()).code;
    f.venue = is_ctbm;
    const stats::CashierChoice cashier = stats::parseCashier(ddlb_sky->text());
    f.cashier = cashier.code;
    // The dialect goes in because the statement depends on the database in use; the values travel
    // separately in q.args, so sql and args must come from the same call.
    const stats::ConsumptionQuery q = stats::consumptionDetailQuery(s.sqlca.dialect(), f);
    dw_1->setSqlSelect(q.sql);
    dw_1->setTransObject(&s.sqlca);
    // The view tells a failure of the database itself.
    if (dw_1->retrieve(q.args) < 0 && !dbFailed(s.sqlca))
        messageBox(kTitle, QStringLiteral("查询数据失败!!!"), Icon::Information, Buttons::OK);
    // Named by the business days it covers: a period ending at the day's start ends the day before.
    const auto [first, last] = stats::businessDays(stats::dateKey(em_rq->text()), em_sj->text(),
                                                   stats::dateKey(em_rq1->text()), em_sj1->text(), is_bcsj);
    // A period from 20261201 06:00:00 to 20261228 06:00:00 with that day start is named 20261201
    // to 20261227. It is stored because cb_f6_clicked needs it after this function has returned.
    m_period = f_period(first, last);
    dw_1->setText(QStringLiteral("t_gsmc"), s.gs_gsmc);
    dw_1->setText(QStringLiteral("t_xfmc"), is_ctmc.isEmpty() ? kReport : is_ctmc.trimmed() + kReport);
    // is_bcmc stays empty until a shift has been chosen, so the heading names a shift only after
    // that.
    dw_1->setText(QStringLiteral("t_bcmc"),
                  cashier.name.isEmpty() ? is_bcmc : is_bcmc + QStringLiteral(" 收款员: ") + cashier.name);
    // This heading repeats the edits with their times, so its end date can be one day later than
    // that of m_period.
    dw_1->setText(QStringLiteral("t_rq"), em_rq->text().trimmed() + u' ' + em_sj->text().trimmed() +
                                              QStringLiteral("---") + em_rq1->text().trimmed() + u' ' +
                                              em_sj1->text().trimmed());
    st_sl->setText(QString::number(dw_1->rowCount()));
    dw_1->setFocus();
}

void w_rmf_cpxf::cb_f1_clicked() {
    wf_dw_find();
    dw_1->setFocus();
}

void w_rmf_cpxf::cb_f6_clicked() {
    // Rows reach the view through wf_dw_find, which also sets m_period, so passing this test means
    // there is a period to print.
    if (!hasRowsTo(*dw_1, QStringLiteral("打印"))) return;
    // Only the answer 1 goes on to print; closing the question or answering otherwise ends here.
    if (messageBox(kTitle, QStringLiteral("确实要打印查询结果吗？"), Icon::Question, Buttons::YesNo, 2) != 1)
        return;
    // The period is that of the last query. Dates changed since then do not alter it, so the
    // printed period still matches the rows in the view.
    if (f_printing({QString(), m_period}, *dw_1) < 0)
        messageBox(QStringLiteral("系统提示"), f_print_error(), Icon::Information, Buttons::OK);
}

}  // namespace pelmo
