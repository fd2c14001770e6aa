/*
 * Keeps a grid of pay formulas in step with the category picked above it, and checks and stores
 * what is keyed there. The picked entry is cut into is_gzbh and is_gzmc, which select the rows to
 * read and are written into new ones. ii_action, handed to editor at construction, holds the edit
 * state that the handlers test before they fill or look up rows. Typed changes wait in the grid
 * for OK, which checks them first; delete and refresh save at once, and copy works on the table by
 * SQL. Other dialogs answer through session().gs_find, set before openWindow and read right after
 * it.
 */
#include "personnel/payroll/w_gz_jsgs.h"

#include "base/functions/f_resize.h"
#include "personnel/payroll/pay_formula.h"
#include "runtime/app/session.h"
#include "runtime/app/windowregistry.h"
#include "runtime/core/clock.h"
#include "runtime/dataview/save.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/statictext.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace pelmo {

using venka::FormulaItem;
using venka::FormulaSql;

namespace {

const QString kTitle = QStringLiteral("系统信息");
const QString kItemGroup = QStringLiteral("工资项目");

// Any answer but the first button, Yes, counts as a refusal.
bool ask(const QString& question) {
    return messageBox(kTitle, question, Icon::Question, Buttons::YesNo, 2) == 1;
}

}  // namespace

w_gz_jsgs::w_gz_jsgs(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    setWindowTitle(QStringLiteral("计算公式"));
    cb_copy = create<Button>(QStringLiteral("cb_copy"), QStringLiteral("&S复制"));
    cb_prn = create<Button>(QStringLiteral("cb_prn"), QStringLiteral("&P刷新"));
    st_title = create<StaticText>(QStringLiteral("st_title"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("工资类别:"));
    cb_cancel = create<Button>(QStringLiteral("cb_cancel"), QStringLiteral("&C取消"));
    cb_quit = create<Button>(QStringLiteral("cb_quit"), QStringLiteral("&Q退出"));
    cb_ok = create<Button>(QStringLiteral("cb_ok"), QStringLiteral("&O确认"));
    cb_dele = create<Button>(QStringLiteral("cb_dele"), QStringLiteral("&D删除"));
    cb_modi = create<Button>(QStringLiteral("cb_modi"), QStringLiteral("&M修改"));
    cb_add = create<Button>(QStringLiteral("cb_add"), QStringLiteral("&A增加"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_gz_jsgs"));
    ddlb_lb = create<DropDownListBox>(QStringLiteral("ddlb_lb"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));

    st_title->setTextColor(Qt::red);
    st_title->setTextSize(16, true);
    auto* bar = new QHBoxLayout(gb_4);
    bar->addWidget(st_title);
    bar->addStretch(1);
    for (Button* b : {cb_add, cb_modi, cb_dele, cb_ok, cb_cancel, cb_prn, cb_copy, cb_quit})
        bar->addWidget(b);
    auto* list = new QVBoxLayout(gb_2);
    // Created without a parent: Qt gives it to the outer layout at addLayout, while the layouts
    // built on a widget belong to that widget from the start.
    auto* choice = new QHBoxLayout;
    choice->addWidget(st_1);
    choice->addWidget(ddlb_lb, 1);
    choice->addStretch(2);
    list->addLayout(choice);
    list->addWidget(dw_1, 1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(gb_4);
    all->addWidget(gb_2, 1);

    editor.attach(dw_1);
    editor.setButtons({cb_add, cb_modi, cb_dele, cb_prn, cb_copy, cb_quit}, {cb_ok, cb_cancel}, cb_add);
    editor.setCodeColumn(QStringLiteral("xmbh"));
    // A function rather than a value, so that each reading takes the category current at that
    // moment and not the one at construction.
    editor.setArguments([this] { return Values{is_gzbh}; });

    cb_add->onClicked([this] { cb_add_clicked(); });
    cb_modi->onClicked([this] { cb_modi_clicked(); });
    cb_dele->onClicked([this] { cb_dele_clicked(); });
    cb_ok->onClicked([this] { cb_ok_clicked(); });
    cb_cancel->onClicked([this] { cb_cancel_clicked(); });
    cb_prn->onClicked([this] { cb_prn_clicked(); });
    cb_copy->onClicked([this] { cb_copy_clicked(); });
    cb_quit->onClicked([this] { close(); });
    ddlb_lb->onSelectionChanged([this](int) { ddlb_lb_selectionchanged(); });
    // The result goes back to the grid: 1 when the key has been dealt with here, 0 to leave it to
    // the grid.
    dw_1->onKey([this](int vk, int) -> long { return dw_1_key(vk); });
    dw_1->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_1_itemchanged(row, column, data);
    });
    dw_1->onItemError([](long, const QString&, const QString&) -> long {
        messageBox(kTitle, QStringLiteral("输入的数据有误，请重新输入!!!"));
        return 1;
    });
    // The grid's getfocus: the focus reaches the grid or one of its cell editors.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The signal reports focus changes of the whole application, and now is null when no
        // widget takes the focus, hence both tests.
        if (now && (now == dw_1 || dw_1->isAncestorOf(now))) dw_1_getfocus();
    });
}

void w_gz_jsgs::dw_1_getfocus() {
    // While adding, the rows belong to a category: none is typed before one is chosen.
    if (ii_action != 1 || !is_gzbh.trimmed().isEmpty()) return;
    ddlb_lb->setFocus();
    // Said once an add, after the focus has settled: the message's own focus must not bring it back.
    if (m_categoryAsked) return;
    // Set before the timer runs, so that further focus changes in the meantime cannot queue a
    // second message. The focus itself is still sent back each time.
    m_categoryAsked = true;
    QTimer::singleShot(0, this, [this] {
        messageBox(kTitle, QStringLiteral("请先在 工资类别 中选择一个工资类别!!!"));
        ddlb_lb->setFocus();
    });
}

void w_gz_jsgs::open() {
    st_title->setText(QStringLiteral("计算公式"));
    f_resize(*this);
    Transaction& sqlca = session().sqlca;
    // The blank entry comes first and stands for no category; cb_add_clicked counts on it both in
    // its test for an empty list and in selecting entry 1.
    ddlb_lb->addItem(QString());
    const QList<Values> rows =
        sqlca.selectAll(QStringLiteral("SELECT DISTINCT jybh, jymc FROM xt_jyxh WHERE xhqz = '工资类别'"));
    for (const Values& r : rows) {
        // The code is cut or padded to exactly four characters because ddlb_lb_selectionchanged
        // takes the entry apart by position: "01" gives "[01  ] name", with the name from index 7
        // on.
        const QString code = r.value(0).toString().left(4).trimmed().leftJustified(4, u' ');
        ddlb_lb->addItem(QStringLiteral("[%1] %2").arg(code, r.value(1).toString()));
    }
    dw_1->setTransObject(&sqlca);
    // The grid starts empty; rows are read once a category is picked or an add begins.
    dw_1->reset();
    dw_1->setReadOnly(true);
    cb_add->setFocus();
    wf_cb_enable();
    is_ztbh = QStringLiteral("01");
    ii_action = 0;
}

void w_gz_jsgs::key(int vk, int) { ListEditor::windowKey(*this, vk, cb_quit); }

QList<std::pair<QString, QString>> w_gz_jsgs::payItems() {
    QList<std::pair<QString, QString>> out;
    for (const Values& r : session().sqlca.selectAll(
             QStringLiteral("SELECT DISTINCT jybh, jymc FROM xt_jyxh WHERE xhqz = ?"), {kItemGroup}))
        out.append({r.value(0).toString(), r.value(1).toString()});
    return out;
}

// One text is tried as code and as name, so the caller need not know which was typed. With several
// matches the first row the database returns is taken, and a match with a blank code counts as
// none.
std::optional<std::pair<QString, QString>> w_gz_jsgs::payItem(const QString& text) {
    const QList<Values> rows = session().sqlca.selectAll(
        QStringLiteral("SELECT jybh, jymc FROM xt_jyxh WHERE (jybh = ? OR jymc = ?) AND xhqz = ?"),
        {text, text, kItemGroup});
    if (rows.isEmpty() || rows[0].value(0).toString().trimmed().isEmpty()) return std::nullopt;
    return std::pair{rows[0].value(0).toString(), rows[0].value(1).toString()};
}

void w_gz_jsgs::stamp(long row) {
    // Read once for both columns: two readings around midnight could pair one day's date with the
    // next day's time.
    const QDateTime now = Clock::instance().now();
    dw_1->setItem(row, QStringLiteral("czrq"), now.date().toString(QStringLiteral("yyyyMMdd")));
    dw_1->setItem(row, QStringLiteral("czsj"), now.time().toString(QStringLiteral("HH:mm:ss")));
    dw_1->setItem(row, QStringLiteral("czy"), session().gs_pname);
}

void w_gz_jsgs::fillItemRow(long row, const QString& ztbh, const QString& gzbh, const QString& gzmc,
                            const QString& jybh, const QString& jymc) {
    dw_1->setItem(row, QStringLiteral("ztbh"), ztbh);
    dw_1->setItem(row, QStringLiteral("gzbh"), gzbh);
    dw_1->setItem(row, QStringLiteral("gzmc"), gzmc);
    dw_1->setItem(row, QStringLiteral("xmbh"), jybh);
    dw_1->setItem(row, QStringLiteral("xmmc"), jymc);
    dw_1->setItem(row, QStringLiteral("xmsx"), QStringLiteral("计算"));
    // The code is trimmed inside the brackets although xmbh keeps it as read: "0101  " becomes the
    // formula "[0101]".
    dw_1->setItem(row, QStringLiteral("jsgs"), u'[' + jybh.trimmed() + u']');
    dw_1->setItem(row, QStringLiteral("gzje"), Decimal(0));
    stamp(row);
}

// Shared by OK, delete and refresh; it writes whatever changes the grid holds at that moment, not
// just one row.
bool w_gz_jsgs::save() { return saveStep(session().sqlca, {dw_1->dataStore()}).ok; }

void w_gz_jsgs::showRow(long row) {
    if (row >= 1) {
        dw_1->scrollToRow(row);
        editor.highlight(row);
    } else {
        cb_dele->setFocus();
    }
}

void w_gz_jsgs::ddlb_lb_selectionchanged() {
    const QString text = ddlb_lb->text().trimmed();
    // Undoes the entry format made in open: from "[01  ] name", mid(1, 4) is "01  ", trimmed to
    // "01", and mid(7) is the name, held to 30 characters. The blank entry empties both.
    is_gzbh = text.isEmpty() ? QString() : text.mid(1, 4).trimmed();
    is_gzmc = text.isEmpty() ? QString() : text.mid(7).left(30).trimmed();
    long row = dw_1->retrieve({is_gzbh});
    // Only an add fills an empty category; browsing one leaves it empty. The new rows exist in the
    // grid alone until OK saves them, and row ends at the last one inserted.
    if (ii_action == ListEditor::Add && row < 1 && !is_gzbh.isEmpty()) {
        for (const auto& [jybh, jymc] : payItems()) {
            row = dw_1->insertRow(0);
            fillItemRow(row, is_ztbh, is_gzbh, is_gzmc, jybh, jymc);
        }
    }
    if (row >= 1) {
        dw_1->scrollToRow(row);
        // Row 0 clears the selection of every row, so that just one stays marked.
        dw_1->selectRow(0, false);
        dw_1->selectRow(row, true);
    }
    dw_1->setColumn(QStringLiteral("xmbh"));
    dw_1->setFocus();
}

void w_gz_jsgs::cb_add_clicked() {
    // An add needs a category to belong to, and the list holds one only beyond the blank entry.
    if (ddlb_lb->totalItems() <= 1) {  // the empty entry alone
        messageBox(kTitle, QStringLiteral("还没有工资类别, 请先在 基础资料→工资类别 中增加!!!"));
        cb_add->setFocus();
        return;
    }
    m_categoryAsked = false;
    // The category picked stays: the formulas are added to it (one row per pay item when it has none).
    if (ddlb_lb->selectedIndex() > 1 && !ddlb_lb->text().trimmed().isEmpty()) {
        // The edit state must be set first: the handler called next fills a category without rows
        // only when ii_action is Add.
        editor.beginEdit(ListEditor::Add);
        ddlb_lb_selectionchanged();
        return;
    }
    // Without a category the add starts from a cleared code and name. The rows follow when the
    // user picks an entry, through ddlb_lb_selectionchanged.
    is_gzbh.clear();
    is_gzmc.clear();
    ddlb_lb->selectItem(1);
    dw_1->retrieve({is_gzbh});
    editor.beginEdit(ListEditor::Add);
    ddlb_lb->setFocus();
}

void w_gz_jsgs::cb_modi_clicked() {
    // With no row there is nothing to modify, so the browse state is kept.
    if (dw_1->rowCount() < 1) {
        cb_modi->setFocus();
        return;
    }
    editor.modify(dw_1->getRow());
}

void w_gz_jsgs::cb_dele_clicked() {
    if (dw_1->rowCount() < 1) return;
    const long row = dw_1->getRow();
    // A row without an item code is not deleted, just highlighted again.
    if (dw_1->getItemString(row, QStringLiteral("xmbh")).trimmed().isEmpty()) {
        showRow(row);
        return;
    }
    // The save runs only if the row could be deleted; the combined result tells the editor whether
    // the removal went through.
    editor.removeCurrent(
        QStringLiteral("确实要删除当前记录吗？"), [this](long r) { return dw_1->deleteRow(r) && save(); },
        cb_dele);
}

void w_gz_jsgs::cb_ok_clicked() {
    // Moves the text still in the cell editor into the row first; otherwise the checks and the
    // save would miss the last entry. If the grid refuses it, nothing is saved.
    if (dw_1->acceptText() != 1) return;
    // A stored row goes by its delete button, never by an emptied item code.
    if (const long row = editor.dropNewRowsWithoutCode()) {
        messageBox(kTitle, QStringLiteral("工资项目不能为空!!!"));
        editor.highlight(row);
        dw_1->setColumn(QStringLiteral("xmbh"));
        return;
    }
    // Checked after the new rows without a code are gone and before the save, so a refused formula
    // leaves the edit open and the table untouched.
    if (!formulasAccepted()) return;
    editor.confirm([this] { return save(); });
}

bool w_gz_jsgs::formulasAccepted() {
    // A bracketed name is looked up among the category's rows in the order the computation reads them.
    struct Item {
        QString ztbh;
        FormulaItem item;
    };
    // Rows of the whole grid are gathered, unchanged ones too, since a changed formula may name
    // any of them. Rows without an item code are left out.
    QList<Item> items;
    for (long r = 1; r <= dw_1->rowCount(); ++r) {
        const QString xmbh = dw_1->getItemString(r, QStringLiteral("xmbh")).trimmed();
        if (!xmbh.isEmpty())
            items.append({dw_1->getItemString(r, QStringLiteral("ztbh")).trimmed(),
                          {xmbh, dw_1->getItemString(r, QStringLiteral("xmmc")).trimmed()}});
    }
    // Sorted by ztbh, then xmbh: rows (01, 0103), (01, 0101), (02, 0101) become (01, 0101), (01,
    // 0103), (02, 0101). The stable sort keeps rows with equal keys in grid order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.ztbh != b.ztbh ? a.ztbh < b.ztbh : a.item.xmbh < b.item.xmbh;
    });
    QList<FormulaItem> rows;
    for (const Item& i : items) rows << i.item;

    for (long r = 1; r <= dw_1->rowCount(); ++r) {
        // Formulas already stored and not touched in this edit are not checked, so an old one
        // cannot block the saving of another row.
        if (dw_1->getItemStatus(r, QString()) == ItemStatus::NotModified) continue;
        const QString xmbh = dw_1->getItemString(r, QStringLiteral("xmbh")).trimmed();
        const QString xmmc = dw_1->getItemString(r, QStringLiteral("xmmc")).trimmed();
        const QString jsgs = dw_1->getItemString(r, QStringLiteral("jsgs")).trimmed();
        // An empty formula, or one that isOwnItemFormula recognises, passes without needing a pay
        // column or a translation.
        if (jsgs.isEmpty() || venka::isOwnItemFormula(jsgs, xmbh, xmmc)) continue;
        QString why;
        // Tested before the formula itself: an item without a pay column is refused whatever its
        // formula says.
        if (venka::itemColumn(xmbh).isEmpty()) {
            why = QStringLiteral("工资项目 %1 没有对应的工资列").arg(xmbh);
        } else {
            // Translated for the connected database's dialect, so the check judges the same SQL
            // flavour the session works with. The SQL text is dropped; only ok and the reason
            // count here.
            const FormulaSql f = venka::translateFormula(jsgs, rows, session().sqlca.dialect());
            if (!f.ok) why = f.why;
        }
        if (why.isEmpty()) continue;
        messageBox(kTitle,
                   QStringLiteral("工资项目 %1 %2 的计算公式 \"%3\" 有误: %4!!!").arg(xmbh, xmmc, jsgs, why));
        editor.highlight(r);
        dw_1->setColumn(QStringLiteral("jsgs"));
        dw_1->setFocus();
        return false;
    }
    return true;
}

void w_gz_jsgs::cb_cancel_clicked() { editor.endEdit(); }

void w_gz_jsgs::cb_prn_clicked() {
    if (dw_1->rowCount() < 1) return;
    long row = dw_1->getRow();
    // Taken from the current row before any row is inserted; the added rows copy these three
    // values.
    const QString ztbh = dw_1->getItemString(row, QStringLiteral("ztbh"));
    const QString gzbh = dw_1->getItemString(row, QStringLiteral("gzbh"));
    const QString gzmc = dw_1->getItemString(row, QStringLiteral("gzmc"));
    if (!gzbh.trimmed().isEmpty() && ask(QStringLiteral("确实要刷新工资项目吗？"))) {
        for (const auto& [jybh, jymc] : payItems()) {
            long found = 0;
            // Compared as stored, both values untrimmed; the loop ends at the first row found, and
            // 0 means the category lacks the item.
            for (long r = 1; r <= dw_1->rowCount() && !found; ++r)
                if (dw_1->getItemString(r, QStringLiteral("gzbh")) == gzbh &&
                    dw_1->getItemString(r, QStringLiteral("xmbh")) == jybh)
                    found = r;
            if (found) {
                // An existing row gets just the item's current name; its formula and amount stay.
                // With rows for 0101 and 0102 and pay items 0101 to 0103, two names are renewed
                // and one row with formula "[0103]" is added.
                dw_1->setItem(found, QStringLiteral("xmmc"), jymc);
            } else {
                const long added = dw_1->insertRow(0);
                fillItemRow(added, ztbh, gzbh, gzmc, jybh, jymc);
            }
        }
        const QString failed = QStringLiteral("删除失败，原记录保持不变!!!");
        const bool saved = save();
        // Told before the list is read again, which meets the same failure.
        const bool told = !saved && tellSaveFailure(session().sqlca, failed);
        row = dw_1->retrieve({is_gzbh});
        // The general message appears only when tellSaveFailure has not already reported the
        // cause, so the user gets one message and not two.
        if (!saved && !told) messageBox(kTitle, failed);
    }
    showRow(row);
}

void w_gz_jsgs::cb_copy_clicked() {
    if (dw_1->rowCount() < 1) return;
    long row = dw_1->getRow();
    const QString source = dw_1->getItemString(row, QStringLiteral("gzbh"));
    if (!source.trimmed().isEmpty() && ask(QStringLiteral("确实要复制当前工资项目吗？"))) {
        str_data& find = session().gs_find;
        // Emptied first, so that an answer left by an earlier dialog cannot pass for a choice when
        // none is made or no window is opened.
        find.scode.clear();
        find.svalue.clear();
        // Tells the picker which category to leave out, so a category is not offered as its own
        // target.
        find.sname = source;
        if (session().windows) session().windows->openWindow(QStringLiteral("w_gz_lbxx"));
        const QString target = find.svalue.trimmed();
        // The picker sets "1" only on OK with a category chosen; after Cancel the table is not
        // touched.
        if (find.scode == u"1" && !target.isEmpty()) {
            Transaction& sqlca = session().sqlca;
            const QString name =
                sqlca
                    .selectValue(
                        QStringLiteral("SELECT jymc FROM xt_jyxh WHERE xhqz = '工资类别' AND jybh = ?"),
                        {target})
                    .value_or(Value())
                    .toString();
            // The target keeps its rows unless the delete and every copy are written.
            const SaveOutcome done = saveStep(sqlca, [&] {
                // Zero rows deleted is a success, as the target may have none yet. The delete must
                // precede the insert, which would otherwise have its own rows removed, and a
                // negative result from either fails the whole step.
                return sqlca.execute(QStringLiteral("DELETE FROM cw_gzxm WHERE gzbh = ?"), {target}) >= 0 &&
                       sqlca.execute(
                           QStringLiteral(
                               "INSERT INTO cw_gzxm (gzbh, ztbh, gzmc, rylb, gzlb, xmbh, xmmc, xmsx, "
                               "gzje, jsgs, czrq, czsj, czy, bz) SELECT %1, ztbh, %2, rylb, gzlb, "
                               "xmbh, xmmc, xmsx, gzje, jsgs, czrq, czsj, czy, bz FROM cw_gzxm "
                               "WHERE gzbh = ?")
                               .arg(sqlca.dialect().param({ColumnType::Varchar, 10}),
                                    sqlca.dialect().param({ColumnType::Varchar, 30})),
                           {target, name, find.sname}) >= 0;
            });
            row = dw_1->retrieve({target});
            messageBox(kTitle, done.ok ? QStringLiteral("工资项目已经复制成功!!!")
                                       : QStringLiteral("复制失败，原记录保持不变!!!"));
        }
    }
    // Reached after a refusal or a cancel too, where row is still the current one, so the
    // highlight and the focus return to the list.
    showRow(row);
}

long w_gz_jsgs::dw_1_key(int vk) {
    const long row = dw_1->getRow();
    const QString column = dw_1->getColumnName();
    if (vk == vk::Escape) {
        ddlb_lb->setFocus();
        return 1;
    }
    if (vk == vk::F1) {
        // The lookup works on the two item columns while adding or modifying; elsewhere F1 is
        // swallowed without effect.
        if ((column == u"xmbh" || column == u"xmmc") && (ii_action == 1 || ii_action == 2)) {
            if (row >= 1) {
                str_data& find = session().gs_find;
                find.scode.clear();
                find.sname.clear();
                find.dwname = QStringLiteral("d_gz_gzxm");
                if (session().windows) session().windows->openWindow(QStringLiteral("w_rs_find"));
                // An empty code means nothing was picked, and the row keeps its item.
                if (!find.scode.isEmpty()) {
                    const auto item = payItem(find.scode);
                    // Code and name are read again from the table and written together, so they
                    // cannot disagree; an unknown code empties both.
                    dw_1->setItem(row, QStringLiteral("xmbh"), item ? item->first : QString());
                    dw_1->setItem(row, QStringLiteral("xmmc"), item ? item->second : QString());
                }
            }
            dw_1->setColumn(column);
            dw_1->setFocus();
        }
        return 1;
    }
    if (vk != vk::Enter) return 0;
    if (column != u"jsgs") return 0;  // moves on as Tab
    // Enter in the formula column of the last row opens the next row: on row 3 of 3 in an add, row
    // 4 appears with the cursor on its item code. On an earlier row, or while modifying, the key
    // is taken and nothing moves.
    if (ii_action == ListEditor::Add && row >= 1 && row == dw_1->rowCount() &&
        !dw_1->getItem(row, QStringLiteral("xmbh")).isNull()) {
        // The formula just typed is stored in its row before the insert moves the cursor; a
        // refused entry stops here.
        if (dw_1->acceptText() != 1) return 1;
        const long added = dw_1->insertRow(0);
        if (added < 1) return 1;
        // The new row must carry its category from the start: the repeat check in dw_1_itemchanged
        // compares ztbh and gzbh as well as the item code.
        dw_1->setItem(added, QStringLiteral("ztbh"), is_ztbh);
        dw_1->setItem(added, QStringLiteral("gzbh"), is_gzbh);
        dw_1->setItem(added, QStringLiteral("gzmc"), is_gzmc);
        stamp(added);
        dw_1->scrollToRow(added);
        dw_1->setColumn(QStringLiteral("xmbh"));
        dw_1->setFocus();
    }
    return 1;
}

int w_gz_jsgs::dw_1_itemchanged(long row, const QString& column, const QString& data) {
    QString text = data.trimmed();
    // Other columns and emptied cells are left to the grid's normal handling.
    if (row < 1 || text.isEmpty() || (column != u"xmbh" && column != u"xmmc")) return 0;
    if (ii_action == 1 || ii_action == 2) {
        // Short codes are filled with zeros to four characters: "12" becomes "0012". The
        // comparison is by text, so a short name in Chinese characters, which sorts after "9999",
        // is left as typed.
        if (text.size() < 4 && text < QStringLiteral("9999")) text = text.rightJustified(4, u'0');
        bool repeated = false;
        // A code may occur once within the same ztbh and gzbh; it is compared after the zeros are
        // added, so "12" meets an existing "0012".
        if (column == u"xmbh")
            for (long r = 1; r <= dw_1->rowCount() && !repeated; ++r)
                repeated = dw_1->getItemString(r, QStringLiteral("ztbh")) == is_ztbh &&
                           dw_1->getItemString(r, QStringLiteral("gzbh")) == is_gzbh &&
                           dw_1->getItemString(r, QStringLiteral("xmbh")) == text;
        std::optional<std::pair<QString, QString>> item;
        if (repeated)
            messageBox(kTitle, QStringLiteral("工资项目不能重复!!!"));
        else
            item = payItem(text);
        // Whichever column was typed, both are set from the pay item found. A repeated or unknown
        // entry empties both, and OK then stops at or drops the row.
        dw_1->setItem(row, QStringLiteral("xmbh"), item ? item->first : QString());
        dw_1->setItem(row, QStringLiteral("xmmc"), item ? item->second : QString());
    }
    dw_1->setColumn(column);
    dw_1->setFocus();
    return 2;
}

}  // namespace pelmo
