/*
 * Lets the cashier add, change and remove the lines of one open bill and saves them together with
 * the repriced header. open() copies the request out of the shared gs_find record, loads the
 * product list, the lines and the hidden header, and for the modes "PRN" and "NEW" goes on to save
 * or close by itself. Changes to quantities, prices and rates land in the buffer of dw_2 and are
 * followed by wf_xsje, which recalculates dw_2 and dw_3; wf_negative_bill then judges the bill
 * from dw_3. cb_f8_clicked reprices once more before it writes both buffers in one save step, and
 * m_saved lets closequery pass without a question.
 */
#include "frontdesk/cashier/w_mf_lbxf.h"

#include "base/codes/code_lists.h"

#include "base/functions/f_resize.h"
#include "base/settings/system_settings.h"
#include "frontdesk/cashier/dialog_keys.h"
#include "frontdesk/cashier/item_entry.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/core/codeitem.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/save.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

using pricing::Num;

namespace {

const QString kTitle = QStringLiteral("系统信息");
const QString kPrint = QStringLiteral("PRN");
const QString kNew = QStringLiteral("NEW");

}  // namespace

w_mf_lbxf::w_mf_lbxf(Session& session, QWidget* parent) : Window(session, WindowKind::Response, parent) {
    setWindowTitle(QStringLiteral("消费项目录入"));
    setOwnTitleBar(true);
    st_3 = create<StaticText>(QStringLiteral("st_3"), QStringLiteral("客人性别:"));
    ddlb_xb = create<DropDownListBox>(QStringLiteral("ddlb_xb"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("单号:"));
    sle_dh = create<SingleLineEdit>(QStringLiteral("sle_dh"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("编码:"));
    sle_bm = create<SingleLineEdit>(QStringLiteral("sle_bm"));
    st_12 = create<StaticText>(QStringLiteral("st_12"), QStringLiteral("项目类别:"));
    ddlb_lb = create<DropDownListBox>(QStringLiteral("ddlb_lb"));
    cb_esc = create<Button>(QStringLiteral("cb_esc"), QStringLiteral("取消_Esc"));
    cb_f8 = create<Button>(QStringLiteral("cb_f8"), QStringLiteral("保存_F8"));
    gb_1 = create<GroupBox>(QStringLiteral("gb_1"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_mf_cpzl_s"));
    dw_2 = create<DataView>(QStringLiteral("dw_2"), QStringLiteral("d_mf_cpxf_x"));
    dw_3 = create<DataView>(QStringLiteral("dw_3"), QStringLiteral("d_cy_ctxf"));
    st_4 = create<StaticText>(QStringLiteral("st_4"),
                              QStringLiteral("操作提示：左边窗口的项目双击可加入，右边窗口的项目双击可删除"));
    ddlb_xb->setAllowEdit(true);
    ddlb_xb->addItem(QStringLiteral("男"));
    ddlb_xb->addItem(QStringLiteral("女"));
    sle_dh->setLimit(40);
    st_4->setTextColor(QColor(0, 0, 255));
    buildLayout();

    cb_f8->onClicked([this] { cb_f8_clicked(); });
    cb_esc->onClicked([this] { cb_esc_clicked(); });
    sle_bm->onModified([this] { sle_bm_modified(); });
    // A code taken with Enter keeps the field for the next code; Enter on an unchanged field moves on.
    sle_bm->onKey([this](int key, int) -> long {
        // Returning 0 leaves the key to its normal handling, 1 claims it. The modified flag is
        // dropped before the entry is processed, so the same text does not count as new input
        // again.
        if (key != vk::Enter || !sle_bm->isModified()) return 0;
        sle_bm->setModified(false);
        sle_bm_modified();
        return 1;
    });
    ddlb_lb->onSelectionChanged([this](int) { ddlb_lb_selectionchanged(); });
    dw_1->onDoubleClicked([this](long, const QString&) { dw_1_doubleclicked(); });
    dw_2->onDoubleClicked([this](long, const QString&) { dw_2_doubleclicked(); });
    dw_2->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_2_itemchanged(row, column, data);
    });
    // Both visible grids share the row highlight and the F8/Esc handling. The pointer is captured
    // by value because the loop variable is gone by the time the handlers run.
    for (DataView* dw : {dw_1, dw_2}) {
        dw->onRowFocusChanged([dw](long row) { dw->highlightRow(row); });
        dw->onKey([this](int key, int) -> long { return gridKey(key); });
    }
}

w_mf_lbxf::~w_mf_lbxf() = default;

void w_mf_lbxf::buildLayout() {
    // The header grid is never shown here; it holds the totals that pricing writes,
    // wf_negative_bill reads and the save stores.
    dw_3->hide();
    auto* top = new QHBoxLayout;
    top->addWidget(st_3);
    top->addWidget(ddlb_xb);
    top->addWidget(st_2);
    top->addWidget(sle_dh);
    top->addWidget(st_1);
    top->addWidget(sle_bm, 1);
    top->addWidget(st_12);
    top->addWidget(ddlb_lb, 1);
    auto* grids = new QHBoxLayout(gb_1);
    grids->addWidget(dw_1, 2);
    grids->addWidget(dw_2, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(st_4, 1);
    bottom->addWidget(cb_f8);
    bottom->addWidget(cb_esc);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(gb_1, 1);
    all->addLayout(bottom);
    setMinimumSize(1280, 660);
}

void w_mf_lbxf::open() {
    f_resize(*this);
    Session& s = session();
    Transaction& sqlca = s.sqlca;

    // The four names are taken by position and become the price headings t_bzj, t_hyj, t_kkj and
    // t_gsj of the product list further down.
    const auto levels = priceLevelNames(sqlca, s.gs_jglb);
    is_bzj = levels[0];
    is_hyj = levels[1];
    is_kkj = levels[2];
    is_gsj = levels[3];

    settings = pricing::readSettings(sqlca);
    is_xsjg = systemSetting(sqlca, QStringLiteral("XT_XSJG"), QStringLiteral("0"));
    is_xsqx = systemSetting(sqlca, QStringLiteral("XT_XSQX"));
    is_twlb = systemSetting(sqlca, QStringLiteral("XT_TWLB"));

    // The blank first entry stands for no category filter; wf_dw_find reads the category back out
    // of the chosen text through codeitem::parse.
    ddlb_lb->addItem(QString());
    for (const Values& r :
         sqlca.selectAll(QStringLiteral("SELECT DISTINCT lbbh, lbmc FROM cy_cplb ORDER BY lbbh")))
        ddlb_lb->addItem(codeitem::format(r.value(0).toString(), r.value(1).toString()));

    // The request is copied into members because gs_find is shared: dw_2_doubleclicked clears
    // scode and sname in it before asking for authorisation, and the bill number and venue are
    // still needed afterwards. dwname is not copied, so the save reads the mode from the shared
    // record and also answers there.
    const str_data& req = s.gs_find;
    is_ctbm = req.scode;
    is_xfdh = req.sname;
    is_th = req.sfilter;
    is_hyh = req.wtitle;
    is_cpbm = req.svalue;
    ddlb_xb->setText(req.stable);

    // At least one row of the card with jffs '0' sets is_cs to "1", which makes wf_dw_find ask for
    // the restricted product list. A query that yields no value leaves the list unrestricted.
    const auto unused = sqlca.selectValue(
        QStringLiteral("SELECT COUNT(*) FROM cy_hykjl WHERE kh = ? AND jffs = '0'"), {is_hyh});
    is_cs = unused && unused->toInt() > 0 ? QStringLiteral("1") : QString();

    // Staff data is filled in when XT_TWLB is "1" and the position is found in cy_fwyk; otherwise
    // the three fields stay empty in the context that new lines are filled from. The staff layout
    // is set before dw_2 gets its transaction, its rows and its protected columns, so those steps
    // meet the final layout.
    is_fwyh.clear();
    is_fwyxm.clear();
    is_fwybh.clear();
    if (is_twlb == u"1") {
        Values out;
        if (sqlca.selectInto(QStringLiteral("SELECT fwkh, fwyxm FROM cy_fwyk WHERE ctbm = ? AND fwyh = ?"),
                             {is_ctbm, is_th}, out) == 0) {
            is_fwyh = out.value(0).toString();
            is_fwyxm = out.value(1).toString();
            is_fwybh = is_th;  // the position is the staff member's number
        }
        dw_2->setDataObject(QStringLiteral("d_mf_cpxf_fwy"));
    }
    ddlb_lb->selectItem(0);

    for (DataView* dw : {dw_1, dw_2, dw_3}) dw->setTransObject(&sqlca);
    dw_1->reset();
    dw_2->retrieve({is_xfdh});
    dw_3->retrieve({is_xfdh});
    dw_1->setText(QStringLiteral("t_bzj"), is_bzj);
    dw_1->setText(QStringLiteral("t_hyj"), is_hyj);
    dw_1->setText(QStringLiteral("t_kkj"), is_kkj);
    dw_1->setText(QStringLiteral("t_gsj"), is_gsj);
    dw_1->setReadOnly(true);
    // The item of a line is fixed once added; its unit price only where prices may be changed.
    dw_2->setProtected(QStringLiteral("cpbh"), true);
    dw_2->setProtected(QStringLiteral("cpbm"), true);
    dw_2->setProtected(QStringLiteral("xsdj"), is_xsjg != u"1");

    // wf_dw_find puts the focus on the product list, so the code field must be focused after it
    // for the cashier to start typing codes at once.
    wf_dw_find();
    sle_bm->setFocus();

    // These two modes run without the cashier entering anything. In "NEW" the item code goes
    // through the same path as a typed one, and the row count that follows includes lines the bill
    // already had, so a bill with earlier lines is saved even if the code was not found.
    if (req.dwname == kPrint) {
        cb_f8_clicked();
    } else if (req.dwname == kNew) {
        sle_bm->setText(is_cpbm);
        sle_bm_modified();
        if (dw_2->rowCount() > 0)
            cb_f8_clicked();
        else
            cb_esc_clicked();
    }
}

void w_mf_lbxf::key(int vk, int keyflags) {
    if (!dialogWindowKey(
            *this, vk, [this] { cb_f8_clicked(); }, [this] { cb_esc_clicked(); }))
        Window::key(vk, keyflags);
}

long w_mf_lbxf::gridKey(int vk) {
    // Enter moves on as Tab in the grid itself.
    return saveCancelKey(
               vk, [this] { cb_f8_clicked(); }, [this] { cb_esc_clicked(); })
               ? 1
               : 0;
}

// Recalculates the lines and header in their buffers and writes neither grid to the database
// itself. The position, order number and sex are passed along because the last two are typed
// outside the grids. The current row is put back if it still exists: after the last of three rows
// is deleted, a remembered 3 would lie beyond the two left. Focus ends on dw_2, so callers that
// want it elsewhere set it afterwards.
void w_mf_lbxf::wf_xsje() {
    const long current = dw_2->getRow();
    pricing::Options options;
    options.dialog = pricing::DialogHeader{is_th, sle_dh->text(), ddlb_xb->text()};
    pricing::priceBill(session().sqlca, *dw_2->dataStore(), dw_3->dataStore(), {is_hyh, is_xfdh, is_ctbm},
                       settings, options);
    if (current > 0 && current <= dw_2->rowCount()) dw_2->setRow(current);
    dw_2->setFocus();
}

// Builds a fresh query from the category, the code field and the card restriction, then retrieves
// with the arguments that belong to that very statement; the two must be replaced together.
void w_mf_lbxf::wf_dw_find() {
    const QString category = codeitem::parse(ddlb_lb->text().trimmed()).code;
    const auto q =
        itementry::productQuery(session().sqlca.dialect(), category, sle_bm->text(), is_cs == u"1", is_hyh);
    dw_1->setSqlSelect(q.sql);
    dw_1->retrieve(q.args);
    // The whole catalogue empty says where its items are set; a narrowed list that finds none says nothing.
    const bool whole = category.isEmpty() && sle_bm->text().trimmed().isEmpty() && is_cs != u"1";
    dw_1->setEmptyText(whole ? QStringLiteral("消费项目还没有设定，请在[项目管理]-[名称价格]中设定")
                             : QString());
    dw_1->setFocus();
}

void w_mf_lbxf::ddlb_lb_selectionchanged() { wf_dw_find(); }

itementry::LineContext w_mf_lbxf::lineContext(const QDateTime& now) const {
    return {
        is_xfdh, is_th, is_fwyh, is_fwyxm, is_fwybh, datetext::date(now.date()), datetext::time(now.time())};
}

// insertRow(0) appends and returns the new row number, below 1 if it failed. The line must be
// filled before wf_xsje, which prices what stands in the buffer.
void w_mf_lbxf::addLine(const itementry::CatalogueItem& item) {
    const QDateTime now = Clock::instance().now();
    const long row = dw_2->insertRow(0);
    if (row < 1) return;
    itementry::fillNewLine(*dw_2->dataStore(), row, item, lineContext(now));
    dw_2->scrollToRow(row);
    dw_2->highlightRow(row);
    wf_xsje();
}

// The item is read again from the database by its cpbm, so the new line does not rest on the
// figures in the list; if it can't be read, nothing is added.
void w_mf_lbxf::dw_1_doubleclicked() {
    const long row = dw_1->getRow();
    if (row >= 1) {
        if (const auto item =
                itementry::readItem(session().sqlca, dw_1->getItem(row, QStringLiteral("cpbm"))))
            addLine(*item);
    }
    dw_1->setFocus();
}

// The entry is tried as a quantity entry first and as an item code second. A quantity entry that
// matches no line (row 0) is dropped silently, while an unknown code is reported. On every path
// the field ends empty and focused for the next code, which also undoes the focus change made by
// wf_xsje.
void w_mf_lbxf::sle_bm_modified() {
    const QString typed = sle_bm->text().trimmed();
    if (const auto entry = itementry::parseQuantityEntry(typed)) {
        if (const long row = itementry::quantityEntryLine(*dw_2->dataStore(), *entry))
            wf_change_line(row, QStringLiteral("xssl"), pricing::Num(entry->quantity));
    } else if (!typed.isEmpty()) {
        if (const auto item = itementry::lookupCode(session().sqlca, typed, is_ctbm)) {
            const QDateTime now = Clock::instance().now();
            const long row = dw_2->insertRow(0);
            if (row >= 1) {
                itementry::fillNewLine(*dw_2->dataStore(), row, *item, lineContext(now));
                wf_xsje();
            }
        } else {
            messageBox(kTitle, QStringLiteral("没有编码为 %1 的消费项目!!!").arg(typed), Icon::Exclamation);
        }
    }
    sle_bm->setText(QString());
    sle_bm->setFocus();
}

void w_mf_lbxf::dw_2_doubleclicked() {
    const long row = dw_2->getRow();
    if (row >= 1) {
        Session& s = session();
        // A line with dybz "1" needs an answer from w_cy_sqmm before it may be cancelled. scode is
        // emptied beforehand, so a value left from an earlier dialog can't pass for that answer.
        const bool printed = dw_2->getItemString(row, QStringLiteral("dybz")) == u"1";
        bool go = true;
        if (printed) {
            s.gs_find.scode.clear();
            s.gs_find.sname.clear();
            openWindow(QStringLiteral("w_cy_sqmm"));
            go = !s.gs_find.scode.isEmpty();
        }
        if (go && messageBox(kTitle, QStringLiteral("确实要删除当前消费记录吗？"), Icon::Question,
                             Buttons::YesNo, 2) == 1) {
            // A printed line stays on the bill, marked 取消 in chr, while an unprinted one is
            // removed from the grid. Both change what the bill comes to, hence the repricing.
            if (printed) {
                dw_2->setItem(row, QStringLiteral("chr"), QStringLiteral("取消"));
                dw_2->setItem(row, QStringLiteral("dybz"), QStringLiteral("0"));
            } else {
                dw_2->deleteRow(row);
            }
            wf_xsje();
        }
    }
    dw_1->setFocus();
}

// Returns 2 where the method has dealt with the entry itself, including a declined negative value
// that leaves the line as it was, and 0 where the typed text is left to the grid.
long w_mf_lbxf::dw_2_itemchanged(long row, const QString& column, const QString& data) {
    DataStore& lines = *dw_2->dataStore();
    const QString entry = data.trimmed();
    if (column == u"xssl") {
        // An empty quantity counts as 0. With two lines on the bill, typing 0 deletes the row; on
        // the last remaining line it goes through wf_change_line and the line stays with quantity
        // 0.
        const Num qty = entry.isEmpty() ? Num(0) : Num(Decimal::fromString(entry));
        if (qty.isNullOrZero() && lines.rowCount() > 1) {
            lines.deleteRow(row);
            wf_xsje();
            return 2;
        }
        wf_change_line(row, column, qty);
        return 2;
    }
    if (column == u"xsdj") {
        wf_change_line(row, column, Num(Decimal::fromString(entry)));
        return 2;
    }
    if (column == u"zkl") {
        itementry::setLineRate(lines, row, Num(Decimal::fromString(entry)));
        wf_xsje();
        return 2;
    }
    // Each staff role pairs a name column with a number column. setLineStaff resolves what was
    // typed against the venue; clearing the name has to clear the number here.
    for (const itementry::StaffColumns& role : itementry::kLineStaff) {
        if (column != QLatin1String(role.name)) continue;
        if (entry.isEmpty()) {
            // No one serves the line in that role any more: no number stays behind the empty name.
            lines.setItem(row, QString::fromLatin1(role.number), QString());
            return 0;
        }
        itementry::setLineStaff(session().sqlca, lines, row, role, is_ctbm, entry);
        return 2;
    }
    if (column == u"fwyh" || column == u"hsbm") {
        if (entry.isEmpty()) return 0;
        // An entry that modeCode does not recognise is stored as empty rather than as typed.
        lines.setItem(row, column, itementry::modeCode(session().sqlca, entry).value_or(QString()));
        return 2;
    }
    return 0;
}

void w_mf_lbxf::wf_change_line(long row, const QString& column, const pricing::Num& value) {
    DataStore& lines = *dw_2->dataStore();
    const bool quantity = column == u"xssl";
    // A return is a real case, so a negative quantity or price is asked about, never taken silently.
    if (value < pricing::Num(0) && messageBox(kTitle,
                                              quantity ? QStringLiteral("数量为负数（退货），确实要录入吗？")
                                                       : QStringLiteral("单价为负数，确实要录入吗？"),
                                              Icon::Question, Buttons::YesNo, 2) != 1)
        return;
    // The old figures are kept before the change, since the bill can be judged only after
    // repricing. Take a bill of 30 without other charges, where one line is 1 at 10: quantity -3
    // turns that line into -30 and the bill into -10, so the line goes back to 1. The second
    // wf_xsje is needed because the header still carries the -10.
    const itementry::LineFigures before = itementry::lineFigures(lines, row);
    if (quantity)
        itementry::setLineQuantity(lines, row, value);
    else
        itementry::setLinePrice(lines, row, value);
    wf_xsje();
    if (!wf_negative_bill()) return;
    itementry::restoreLineFigures(lines, row, before);
    wf_xsje();
    messageBox(kTitle,
               quantity ? QStringLiteral("本单消费金额不能小于零，数量没有改变!!!")
                        : QStringLiteral("本单消费金额不能小于零，单价没有改变!!!"),
               Icon::Exclamation);
}

// A total of exactly zero is allowed. Without a header row there is nothing to judge and the
// answer is false.
bool w_mf_lbxf::wf_negative_bill() const {
    return dw_3->rowCount() >= 1 && (dw_3->getItemDecimal(1, QStringLiteral("xfje")).isNegative() ||
                                     dw_3->getItemDecimal(1, QStringLiteral("ysje")).isNegative());
}

// Returns 0 to let the window close and 1 to keep it open. m_saved is also set when an unattended
// run closes without having saved, so the question can't hold up such a run.
int w_mf_lbxf::closequery() {
    if (m_saved) return 0;
    const DataStore& lines = *dw_2->dataStore();
    if (lines.modifiedCount() == 0 && lines.deletedCount() == 0) return 0;
    return messageBox(kTitle, QStringLiteral("确实要放弃本次录入的消费项目吗？"), Icon::Question,
                      Buttons::YesNo, 2) == 1
               ? 0
               : 1;
}

void w_mf_lbxf::cb_f8_clicked() {
    Session& s = session();
    // acceptText takes over the cell still being edited; without it the last typed value would
    // miss both the removal of empty lines and the repricing.
    dw_2->acceptText();
    itementry::removeEmptyLines(*dw_2->dataStore(), settings.jsdw);
    wf_xsje();
    dw_2->acceptText();
    dw_3->acceptText();
    // Worked out before the save, because a successful "PRN" run overwrites dwname with "YES" and
    // the mode could no longer be told from it.
    const bool unattended = s.gs_find.dwname == kPrint || s.gs_find.dwname == kNew;
    if (wf_negative_bill()) {
        // Whatever the lines came to, no bill is kept below nothing.
        messageBox(kTitle, QStringLiteral("本单消费金额小于零，不能保存!!!"), Icon::Exclamation);
        if (!unattended) return;
        m_saved = true;
        close();
        return;
    }
    // Lines and header go into the same step so that the stored total can't drift from the stored
    // lines.
    const SaveOutcome saved = saveStep(s.sqlca, {dw_2->dataStore(), dw_3->dataStore()});
    if (!saved) {
        if (saved.rowChanged) {
            // Lines another workstation changed meanwhile are not written over: the bill is read again
            // for the cashier to check.
            messageBox(kTitle, DataStore::rowChangedMessage(), Icon::Exclamation);
            dw_2->retrieve({is_xfdh});
            dw_3->retrieve({is_xfdh});
        } else {
            dbFailureBox(s.sqlca, QStringLiteral("数据保存失败，原记录保持不变!!!"), QString());
        }
        // The cashier's lines stay for another try; an unattended save closes unanswered.
        if (!unattended) return;
    } else if (s.gs_find.dwname == kPrint) {
        // This is the answer cb_f6_clicked of the cashier sheet waits for before it prints; after
        // a failed save dwname still reads "PRN".
        s.gs_find.dwname = QStringLiteral("YES");
    }
    m_saved = true;
    close();
}

// Closing goes through closequery, so changed lines still bring up the question there.
void w_mf_lbxf::cb_esc_clicked() { close(); }

}  // namespace pelmo
