/*
 * Shows the sales items of cy_cpzl as a list, narrowed by venue, category tree and search text,
 * and edits one item at a time in a form that takes the list's place. Every change of filter goes
 * through wf_dw_find, which rebuilds the query from is_ctbm, is_lbbh and the search field. The
 * field ii_action steers the rest: 0 while browsing or viewing, 1 while adding, 2 while modifying.
 * The add and modify buttons enter an edit, and OK or Cancel leaves it through backToBrowsing. The
 * code in is_cpbm carries the current item between list and form.
 */
#include "frontdesk/catalog/w_mf_cpzl.h"
#include "base/codes/code_lists.h"
#include "base/settings/system_settings.h"

#include "base/functions/f_resize.h"
#include "base/lists/list_editor.h"
#include "base/settings/workstation.h"
#include "frontdesk/catalog/catalog_rules.h"
#include "frontdesk/catalog/catalog_upgrade.h"
#include "frontdesk/catalog/goods_import.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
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
#include "runtime/ui/treeview.h"

#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace pelmo {

namespace {

const QString kTitle = QStringLiteral("系统信息");

// Returns void, which lets cb_ok_clicked refuse a save in one statement with return info(...).
void info(const QString& text) { messageBox(kTitle, text, Icon::Information, Buttons::OK); }

// One category row as the tree reads it.
struct CategoryRow {
    // Stored trimmed, because its length decides the level of the tree on which the category
    // appears.
    QString lbbm;
    QString lbbh;
    // Kept as a Value so that a null name and an empty one can be tested together.
    Value lbmc;
};

}  // namespace

w_mf_cpzl::w_mf_cpzl(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    setWindowTitle(QStringLiteral("消费项目"));
    dw_4 = create<DataView>(QStringLiteral("dw_4"), QStringLiteral("d_xt_pywb"));
    dw_xl = create<DataView>(QStringLiteral("dw_xl"), QStringLiteral("d_cy_cplb_l"));
    dw_zl = create<DataView>(QStringLiteral("dw_zl"), QStringLiteral("d_cy_cplb_l"));
    dw_dl = create<DataView>(QStringLiteral("dw_dl"), QStringLiteral("d_cy_cplb_l"));
    tv_lb = create<TreeView>(QStringLiteral("tv_lb"));
    cb_prn = create<Button>(QStringLiteral("cb_prn"), QStringLiteral("&P 更新"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"), QString());
    st_title = create<StaticText>(QStringLiteral("st_title"), QString());
    ddlb_ct = create<DropDownListBox>(QStringLiteral("ddlb_ct"));
    st_2 = create<StaticText>(QStringLiteral("st_2"), QStringLiteral("消费地点:"));
    sle_mc = create<SingleLineEdit>(QStringLiteral("sle_mc"));
    st_1 = create<StaticText>(QStringLiteral("st_1"), QStringLiteral("编码、名称:"));
    createEditorButtons(*this, *this);
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    gb_1 = create<GroupBox>(QStringLiteral("gb_1"));
    dw_3 = create<DataView>(QStringLiteral("dw_3"), QStringLiteral("d_sp_spzl_l"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_mf_cpzl"));
    dw_2 = create<DataView>(QStringLiteral("dw_2"), QStringLiteral("d_mf_cpzl_w"));

    // The pictures are added in the order 1 to 5; wf_dw_init refers to them by number, one for the
    // root and 2 to 4 for the category levels.
    for (int n = 1; n <= 5; ++n) tv_lb->addPicture(TreeView::stockPicture(n));
    ddlb_ct->setSorted(true);
    st_title->setTextColor(Qt::red);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    buildLayout();

    connectEditorButtons(*this);
    cb_prn->onClicked([this] { cb_prn_clicked(); });
    // A click posts the tree's double-click, which makes the choice once the click is handled.
    tv_lb->onClicked([this](long) { post([this] { tv_lb_doubleclicked(); }); });
    tv_lb->onDoubleClicked([this](long) { tv_lb_doubleclicked(); });
    ddlb_ct->onSelectionChanged([this](int) { ddlb_ct_selectionchanged(); });
    sle_mc->onModified([this] { wf_dw_find(); });
    // Enter opens the item and answers 1, so the key goes no further; other keys answer 0 and stay
    // with the view.
    dw_1->onKey([this](int key, int) -> long {
        if (key != vk::Enter) return 0;
        dw_1_open_row();
        return 1;
    });
    dw_1->onDoubleClicked([this](long, const QString&) { dw_1_open_row(); });
    dw_1->onRowFocusChanged([this](long row) { dw_1_rowfocuschanged(row); });
    dw_2->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_2_itemchanged(row, column, data);
    });
    dw_2->onKey([this](int key, int) -> long { return dw_2_key(key); });
}

w_mf_cpzl::~w_mf_cpzl() = default;

void w_mf_cpzl::buildLayout() {
    // These views are never laid out and serve only as data holders: dw_dl feeds the tree, dw_3
    // the goods import, and dw_4 tells whether the spelling table is filled.
    for (DataView* hidden : {dw_4, dw_xl, dw_zl, dw_dl, dw_3}) hidden->hide();
    dw_2->hide();

    auto* title = new QHBoxLayout(gb_1);
    title->addWidget(st_title);
    st_title->setTextSize(16, true);
    auto* buttons = new QHBoxLayout(gb_2);
    for (Button* b : {cb_add, cb_modi, cb_dele, cb_prn, cb_ok, cb_cancel, cb_quit}) buttons->addWidget(b);

    auto* top = new QHBoxLayout;
    top->addWidget(gb_1);
    top->addWidget(gb_2, 1);

    auto* search = new QHBoxLayout;
    search->addWidget(st_2);
    search->addWidget(ddlb_ct, 1);
    search->addWidget(st_1);
    search->addWidget(sle_mc, 1);
    search->addWidget(st_sl);
    search->addStretch(1);

    auto* work = new QHBoxLayout;
    work->addWidget(tv_lb, 1);
    auto* place = new QVBoxLayout;
    // List and form share one place in the layout. Whoever shows one must hide the other, or both
    // would divide the space.
    place->addWidget(dw_1);
    place->addWidget(dw_2);
    work->addLayout(place, 4);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(search);
    all->addLayout(work, 1);
}

void w_mf_cpzl::open() {
    Transaction& sqlca = session().sqlca;
    st_title->setText(QStringLiteral("  消费项目  "));
    f_resize(*this);

    // The venue must be known before the list is first retrieved and before the venue box is
    // filled, as both use it.
    is_ctbm = workstationVenue(session());

    const auto levels = priceLevelNames(sqlca, session().gs_jglb);
    is_bzj = levels[0];
    is_hyj = levels[1];
    is_kkj = levels[2];
    is_gsj = levels[3];
    // Service-mode names: missing, null or empty all take the default.
    QString modes[3];
    const char* modeDefaults[] = {"轮牌", "单吊", "开发"};
    for (int i = 0; i < 3; ++i)
        modes[i] = listName(sqlca, QStringLiteral("提成类别"), QStringLiteral("0%1").arg(i + 1),
                            QString::fromUtf8(modeDefaults[i]));
    auto setting = [&](const char* key) { return systemSetting(sqlca, QString::fromLatin1(key)); };
    is_splb = setting("XT_SPLB");
    is_twlb = setting("XT_TWLB");

    fillVenueList(*ddlb_ct, sqlca, is_ctbm);

    const bool staff = is_twlb == u"1";
    // The layouts are switched before anything reads dw_1's definition, since the select list and
    // the drop-downs below are taken from the columns of the layout in force.
    if (staff) {
        dw_1->setDataObject(QStringLiteral("d_mf_cpzl_fwy"));
        dw_2->setDataObject(QStringLiteral("d_mf_cpzl_w_fwy"));
    }
    dw_1->setTransObject(&sqlca);
    QStringList columns;
    // Building the select list from the layout's own columns keeps the result in step with
    // whichever of the two layouts is loaded; wf_dw_find does the same.
    for (const ViewColumn& c : dw_1->definition()->columns) columns << Transaction::ident(c.name);
    dw_1->setSqlSelect(QStringLiteral("SELECT %1 FROM cy_cpzl WHERE ctbm = ? ORDER BY ctbm, cpbh")
                           .arg(columns.join(QStringLiteral(", "))));
    dw_1->retrieve({is_ctbm});
    // Each view needs its transaction before wf_dw_pywb retrieves dw_4 and wf_dw_init retrieves
    // dw_dl.
    for (DataView* dw : {dw_2, dw_3, dw_4, dw_dl, dw_zl, dw_xl}) {
        dw->setTransObject(&sqlca);
        dw->reset();
    }
    // The form's drop-downs are filled now: adding an item shows the form without retrieving it.
    for (const ViewColumn& c : dw_2->definition()->columns)
        if (DataStore* child = dw_2->getChild(c.name)) child->retrieve();

    wf_dw_pywb();
    wf_dw_init();

    // The price levels bear the same names in the list and the form of either layout.
    for (DataView* dw : {dw_1, dw_2}) {
        dw->setText(QStringLiteral("t_bzj"), is_bzj);
        dw->setText(QStringLiteral("t_hyj"), is_hyj);
        dw->setText(QStringLiteral("t_kkj"), is_kkj);
        dw->setText(QStringLiteral("t_gsj"), is_gsj);
    }
    if (!staff) {
        const char* objects[] = {"t_lp", "t_dd", "t_kf"};
        // The list repeats the three mode headings for three roles, so role 2 with the second mode
        // addresses t_dd2. The form has one set without a digit.
        for (int role = 1; role <= 3; ++role)
            for (int m = 0; m < 3; ++m)
                dw_1->setText(QString::fromLatin1(objects[m]) + QString::number(role), modes[m]);
        for (int m = 0; m < 3; ++m) dw_2->setText(QString::fromLatin1(objects[m]), modes[m]);
    }

    dw_1->setReadOnly(true);
    if (dw_1->rowCount() > 0) {
        dw_1->scrollToRow(1);
        dw_1->setFocus();
    } else {
        cb_add->setFocus();
    }
    wf_cb_enable();
    ii_action = 0;
}

// These are the buttons of browsing. wf_cb_disable sets the exact opposite, so at any time either
// the browsing buttons or OK and Cancel can be pressed.
void w_mf_cpzl::wf_cb_enable() {
    for (Button* b : {cb_add, cb_modi, cb_dele, cb_prn, cb_quit}) b->setEnabled(true);
    for (Button* b : {cb_ok, cb_cancel}) b->setEnabled(false);
}

// Disabling cb_quit also stops Esc from closing the window in the middle of an edit, because key()
// asks that button first.
void w_mf_cpzl::wf_cb_disable() {
    for (Button* b : {cb_add, cb_modi, cb_dele, cb_prn, cb_quit}) b->setEnabled(false);
    for (Button* b : {cb_ok, cb_cancel}) b->setEnabled(true);
}

void w_mf_cpzl::wf_dw_init() {
    // A failed read and an empty table both end here, with a single node that asks for categories
    // to be set up. Its empty data means "no category" to tv_lb_doubleclicked.
    if (dw_dl->retrieve() <= 0) {
        tv_lb->insertItemLast(0, QStringLiteral("请先设置项目类别"), Value(QString()), 1);
        ii_action = 0;
        return;
    }
    // The data 00 marks the root, which tv_lb_doubleclicked treats as no restriction. Nodes are
    // only appended and the old ones are not removed, so a second call would double the tree.
    const long root = tv_lb->insertItemLast(0, QStringLiteral("项目类别"), Value(QStringLiteral("00")), 1);

    // One reading of the categories serves the three levels.
    QList<CategoryRow> rows;
    for (long r = 1; r <= dw_dl->rowCount(); ++r)
        rows << CategoryRow{dw_dl->getItemString(r, QStringLiteral("lbbm")).trimmed(),
                            dw_dl->getItemString(r, QStringLiteral("lbbh")),
                            dw_dl->getItem(r, QStringLiteral("lbmc"))};
    // Sorting once by lbbh puts the siblings of every level in order, because level() picks its
    // rows without reordering them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CategoryRow& a, const CategoryRow& b) { return a.lbbh < b.lbbh; });
    // Picks the categories of one level below one parent; prefix 0 means that there is no parent
    // to match. A first-level row with lbbh 0112 takes as children the rows whose lbbm has four
    // characters and whose lbbh starts with 0112.
    auto level = [&](int length, int prefix, const QString& parent) {
        QList<CategoryRow> out;
        for (const CategoryRow& r : rows)
            if (r.lbbm.size() == length && (prefix == 0 || r.lbbh.trimmed().left(prefix) == parent)) out << r;
        return out;
    };
    for (const CategoryRow& first : level(2, 0, QString())) {
        // A category without a name is left out together with everything below it, since its
        // children are only looked for after this test.
        if (first.lbmc.isNullOrEmpty()) continue;
        const long h1 = tv_lb->insertItemLast(root, first.lbmc.toString(), Value(first.lbbh), 2);
        for (const CategoryRow& second : level(4, 4, first.lbbh)) {
            if (second.lbmc.isNullOrEmpty()) continue;
            const long h2 = tv_lb->insertItemLast(h1, second.lbmc.toString(), Value(second.lbbh), 3);
            for (const CategoryRow& third : level(6, 6, second.lbbh)) {
                if (third.lbmc.isNullOrEmpty()) continue;
                tv_lb->insertItemLast(h2, third.lbmc.toString(), Value(third.lbbh), 4);
            }
        }
    }
    ii_action = 0;
}

// Each condition adds its text and its values in the same step, so the question marks and the
// binds stay in the same order. Venue 01, category 0112 and search ab give the binds 01, 0112%,
// ab%, ab% and %ab%. An empty filter adds nothing, so with all three empty every item is listed.
void w_mf_cpzl::wf_dw_find() {
    const QString search = sle_mc->text().trimmed();
    QStringList where;
    Values binds;
    if (!is_ctbm.isEmpty()) {
        where << QStringLiteral("ctbm = ?");
        binds << is_ctbm;
    }
    if (!is_lbbh.isEmpty()) {
        where << QStringLiteral("lbbm LIKE ?");
        // The trailing wildcard makes a category bring in the items of its subcategories as well,
        // whose numbers begin with its own.
        binds << is_lbbh + u'%';
    }
    if (!search.isEmpty()) {
        // Latin letters match without regard to case and a backslash is a plain character, on every backend.
        const Dialect& d = session().sqlca.dialect();
        where << QStringLiteral("(%1 OR %2 OR %3)")
                     .arg(d.like(QStringLiteral("cpbh"), QStringLiteral("?")),
                          d.like(QStringLiteral("cpbm"), QStringLiteral("?")),
                          d.like(QStringLiteral("zwmc"), QStringLiteral("?")));
        // The two codes must begin with the search text, whereas the name may contain it anywhere.
        binds << search + u'%' << search + u'%' << u'%' + search + u'%';
    }
    QStringList columns;
    for (const ViewColumn& c : dw_1->definition()->columns) columns << Transaction::ident(c.name);
    QString sql = QStringLiteral("SELECT %1 FROM cy_cpzl").arg(columns.join(QStringLiteral(", ")));
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ctbm, cpbh");
    dw_1->setSqlSelect(sql);
    dw_1->setTransObject(&session().sqlca);
    // The statement has to be set before this call, as the number and meaning of its parameters
    // change with the filters.
    dw_1->retrieve(binds);
    st_sl->setText(QString::number(dw_1->rowCount()));
    dw_1->setFocus();
}

void w_mf_cpzl::wf_dw_pywb() {
    Transaction& sqlca = session().sqlca;
    // A failed code upgrade is rolled back whole and tried again at the next opening; the operator hears
    // of it once a run, not at every opening.
    const catalog::UpgradeReport upgrade = catalog::upgradeCatalogData(sqlca);
    const QString told = QStringLiteral("gb_cpzl_upgrade_failed");
    // The mark lives in the session, not in the window, so it outlasts this window and keeps a
    // later opening quiet.
    if (!upgrade.ok && !session().vars.contains(told)) {
        session().vars.insert(told, Value(1));
        const QString lead = QStringLiteral("消费项目编码升级失败，原资料保持不变!!!");
        if (upgrade.failure.ofDatabase())
            dbFailureBox(sqlca, upgrade.failure, lead, Icon::Exclamation);
        else
            dbFailureBox(sqlca, lead, upgrade.error, Icon::Exclamation);
    }
    // Only a result of exactly 0 rows leads to a load; a filled table is left alone, and so is one
    // whose read returned anything else.
    if (dw_4->retrieve() != 0) return;
    const QString folder = session().gs_workdir.isEmpty() ? QDir::currentPath() : session().gs_workdir;
    catalog::loadSpellingTable(sqlca, QDir(folder).filePath(QStringLiteral("pywb.txt")));
}

void w_mf_cpzl::tv_lb_doubleclicked() {
    is_lbbh.clear();
    // While an item is being added or modified, a click in the tree does not read the list again.
    if (ii_action != 0) return;
    const long current = tv_lb->currentItem();
    if (current > 0) {
        const QString data = tv_lb->data(current).toString();
        if (!data.isEmpty() && data != u"00") is_lbbh = data.trimmed();
    }
    wf_dw_find();
}

void w_mf_cpzl::ddlb_ct_selectionchanged() {
    const QString text = ddlb_ct->text().trimmed();
    // Takes the second and third characters of the entry, so one that begins with [01] gives 01.
    // With no entry chosen the venue is empty, and wf_dw_find then lists the items of all venues.
    is_ctbm = text.isEmpty() ? QString() : text.mid(1, 2);
    wf_dw_find();
}

// Opens the item for viewing: ii_action stays 0, so dw_2_itemchanged looks nothing up and Esc
// leads back to the list.
void w_mf_cpzl::dw_1_open_row() {
    const long row = dw_1->getRow();
    if (row < 1 || dw_1->rowCount() == 0) return;
    is_cpbm = dw_1->getItemString(row, QStringLiteral("cpbm"));
    dw_2->retrieve({is_cpbm});
    dw_2->setFocus();
    dw_1->hide();
    dw_2->show();
}

void w_mf_cpzl::dw_1_rowfocuschanged(long currentrow) {
    if (dw_1->rowCount() < 1) return;
    dw_1->highlightRow(currentrow);
}

// Replaces what was typed in the coded fields by the code that belongs to it. The handled columns
// answer 2, because the field has been set here and the raw input is not wanted; the others answer
// 0. Outside an edit the lookups are skipped.
int w_mf_cpzl::dw_2_itemchanged(long row, const QString& column, const QString& data) {
    Transaction& sqlca = session().sqlca;
    const QString c = column.trimmed();
    const bool editing = ii_action == 1 || ii_action == 2;
    if (c == u"cpbh") {
        if (editing && !data.isEmpty()) {
            const QString code = catalog::completeItemNumber(data);
            // While modifying, the item's own code is passed along so that its present number does
            // not count as taken. A new item has no stored row to leave out.
            const QString own = ii_action == 2 ? is_cpbm : QString();
            if (catalog::itemNumberTaken(sqlca, dw_2->getItemString(row, QStringLiteral("ctbm")), code,
                                         own)) {
                info(QStringLiteral("编码不能重复!!!"));
                dw_2->setItem(row, QStringLiteral("cpbh"), QString());
                dw_2->setColumn(QStringLiteral("cpbh"));
                dw_2->setFocus();
            } else {
                dw_2->setItem(row, QStringLiteral("cpbh"), code);
            }
        }
        return 2;
    }
    if (c == u"lbbm") {
        if (editing && !data.isEmpty()) {
            if (auto hit =
                    catalog::lookupCategory(sqlca, data, dw_2->getItemString(row, QStringLiteral("ctbm")))) {
                dw_2->setItem(row, QStringLiteral("lbbm"), hit->lbbh);
                dw_2->setItem(row, QStringLiteral("dyjh"), hit->dyj);
                const QString ctbm = dw_2->getItemString(row, QStringLiteral("ctbm"));
                const QString lbbm = dw_2->getItemString(row, QStringLiteral("lbbm"));
                // A new item is numbered again within the chosen category, which replaces a number
                // entered before. An item being modified keeps its number when its category
                // changes.
                if (ii_action == 1 && !ctbm.isEmpty() && !lbbm.isEmpty()) {
                    const QString cpbh = catalog::nextItemNumberInCategory(sqlca, ctbm, lbbm);
                    dw_2->setItem(row, QStringLiteral("cpbm"), catalog::itemCode(ctbm, cpbh));
                    dw_2->setItem(row, QStringLiteral("cpbh"), cpbh);
                }
            }
        }
        dw_2->setColumn(QStringLiteral("lbbm"));
        dw_2->setFocus();
        return 2;
    }
    if (c == u"dwbh" || c == u"bmbh" || c == u"ctbm") {
        if (editing && !data.isEmpty()) {
            std::optional<QString> code;
            if (c == u"dwbh")
                code = catalog::lookupUnit(sqlca, data);
            else if (c == u"bmbh")
                code =
                    catalog::lookupDepartment(sqlca, data, dw_2->getItemString(row, QStringLiteral("ctbm")));
            else
                code = catalog::lookupVenue(sqlca, data);
            // A code that is not found leaves the field as it was, with no message.
            if (code) dw_2->setItem(row, c, *code);
        }
        // Must follow the setItem above, because it reads the venue from the form and has to see
        // the new one.
        if (c == u"ctbm") restrictToVenue();
        dw_2->setColumn(c);
        dw_2->setFocus();
        return 2;
    }
    return 0;
}

// Runs whenever the venue field changes, so that a category or department of another venue is not
// offered.
void w_mf_cpzl::restrictToVenue() {
    // The category and department drop-downs list the rows of the form's venue only: a filter with the
    // venue as a value, which a later venue edit replaces.
    const QString venue =
        dw_2->getItemString(dw_2->getRow() > 0 ? dw_2->getRow() : 1, QStringLiteral("ctbm")).trimmed();
    for (const char* column : {"bmbh", "lbbm"}) {
        DataStore* child = dw_2->getChild(QString::fromLatin1(column));
        if (!child) continue;
        child->setTransObject(&session().sqlca);
        // The venue is captured by value, since the filter is still used after this function has
        // returned.
        child->setFilter(
            [venue](const RowRef& r) { return r.str(QStringLiteral("ctbm")).trimmed() == venue; });
        child->retrieve();
    }
}

int w_mf_cpzl::dw_2_key(int key) {
    // Enter moves on as Tab does: the view's own handling.
    if (key != vk::Escape || ii_action != 0) return 0;
    long row = 0;
    if (!is_cpbm.isEmpty())
        row = dw_1->find([this](const RowRef& r) { return r.str(QStringLiteral("cpbm")) == is_cpbm; }, 1,
                         dw_1->rowCount());
    // The item may have dropped out of the list, for instance through a filter; the first row then
    // takes the focus.
    if (row <= 0) row = 1;
    dw_1->setRow(row);
    dw_2->hide();
    dw_1->show();
    dw_1->setFocus();
    return 1;
}

// Expects a list with at least one row, which its callers check. If the code is not in the list,
// because the filters exclude it or it was never saved, the first row is selected instead.
void w_mf_cpzl::selectListRow(const QString& cpbm) {
    long row = 0;
    if (!cpbm.isEmpty())
        row = dw_1->find([&cpbm](const RowRef& r) { return r.str(QStringLiteral("cpbm")) == cpbm; }, 1,
                         dw_1->rowCount());
    if (row <= 0) row = 1;
    dw_1->scrollToRow(row);
    dw_1->highlightRow(row);
}

// The common end of OK and Cancel. It does not read the list, so both callers run wf_dw_find and
// select the row first.
void w_mf_cpzl::backToBrowsing() {
    dw_1->show();
    dw_2->hide();
    dw_3->hide();
    cb_add->setFocus();
    wf_cb_enable();
    ii_action = 0;
}

void w_mf_cpzl::cb_add_clicked() {
    const QString number = catalog::nextItemNumber(session().sqlca, is_ctbm);
    is_cpbm = catalog::itemCode(is_ctbm, number);
    // Clears whatever item was viewed or edited last, so that the form holds the new row alone.
    dw_2->reset();
    const long row = dw_2->insertRow(0);
    if (row < 1) {
        cb_add->setFocus();
        return;
    }
    dw_2->setItem(row, QStringLiteral("ctbm"), is_ctbm);
    dw_2->setItem(row, QStringLiteral("cpbm"), is_cpbm);
    dw_2->setItem(row, QStringLiteral("cpbh"), number);
    // Starting values for the number columns: 1 for zkl and xfe, 0 for the rest, so that none of
    // them begins as null.
    const struct {
        const char* column;
        int value;
    } starts[] = {{"cbdj", 0},  {"xsdj", 0}, {"xsdj1", 0}, {"xsdj2", 0},
                  {"xsdj3", 0}, {"zkl", 1},  {"fwf", 0},   {"xfe", 1}};
    for (const auto& s : starts) dw_2->setItem(row, QString::fromLatin1(s.column), Value(s.value));
    dw_2->setColumn(QStringLiteral("lbbm"));
    dw_2->setFocus();
    dw_1->hide();
    dw_2->show();
    wf_cb_disable();
    // Set last, when the form is filled and visible. Until then dw_2_itemchanged regards the form
    // as merely viewed.
    ii_action = 1;
}

void w_mf_cpzl::cb_modi_clicked() {
    if (dw_1->rowCount() == 0) return;
    is_cpbm = dw_1->getItemString(dw_1->getRow(), QStringLiteral("cpbm"));
    if (is_cpbm.trimmed().isEmpty()) {
        cb_modi->setFocus();
        return;
    }
    // The form reads the item from the database again instead of copying the list row, which holds
    // only the list's columns and may be out of date.
    dw_2->retrieve({is_cpbm});
    dw_2->setFocus();
    dw_1->hide();
    dw_2->show();
    wf_cb_disable();
    // From here cb_ok_clicked compares the code with the one retrieved, and dw_2_itemchanged no
    // longer renumbers the item on a change of category.
    ii_action = 2;
}

void w_mf_cpzl::cb_dele_clicked() {
    Transaction& sqlca = session().sqlca;
    const long row = dw_1->getRow();
    if (row < 1) return;
    // The 2 makes "No" the default button, so a hasty Enter deletes nothing.
    if (messageBox(kTitle, QStringLiteral("确实要删除当前记录吗？"), Icon::Question, Buttons::YesNo, 2) ==
        1) {
        // Counted before the delete, so that putBackAfterFailedDelete can tell this row from rows
        // deleted earlier.
        const long deletedBefore = dw_1->dataStore()->deletedCount();
        dw_1->deleteRow(row);
        if (!saveStep(sqlca, {dw_1->dataStore()})) {
            const QString failed = QStringLiteral("删除失败，原记录保持不变!!!");
            // Told with the item back in the list, before the list is read again, which meets the same
            // failure.
            putBackAfterFailedDelete(*dw_1, row, deletedBefore);
            const bool told = tellSaveFailure(sqlca, failed);
            // The item stays stored: list it again rather than leave it out of the list.
            wf_dw_find();
            // One failure gives one message: the database's reason, else the notice that the row
            // was changed elsewhere, else the general text.
            if (!told && !tellRowChanged(*dw_1->dataStore())) info(failed);
        }
    }
    // After a successful delete the same row number belongs to the item that moved up.
    dw_1->highlightRow(row);
    dw_1->setFocus();
}

void w_mf_cpzl::cb_ok_clicked() {
    Transaction& sqlca = session().sqlca;
    if (ii_action == 1 || ii_action == 2) {
        // The field still being typed in is not yet in the row; accepting it first makes the
        // checks below see what the operator sees.
        if (dw_2->acceptText() != 1) return info(QStringLiteral("数据保存失败，输入数据无效!!!"));
        const long r = dw_2->getRow() > 0 ? dw_2->getRow() : 1;
        const QString ctbm = dw_2->getItemString(r, QStringLiteral("ctbm")).trimmed();
        if (ctbm.isEmpty()) return info(QStringLiteral("没有选择消费场所，不能保存资料!!!"));
        if (dw_2->getItemString(r, QStringLiteral("lbbm")).trimmed().isEmpty())
            return info(QStringLiteral("没有选择消费类别，不能保存资料!!!"));
        const QString cpbh = dw_2->getItemString(r, QStringLiteral("cpbh")).trimmed();
        if (cpbh.isEmpty()) return info(QStringLiteral("没有输入消费编码，不能保存资料!!!"));
        // Built again from venue and number, as either may have been edited since the form was
        // opened. The list is searched for this new code after the save.
        is_cpbm = catalog::itemCode(ctbm, cpbh);
        // While modifying, the item's own stored row (by the key it was retrieved with) does not count.
        const QString own =
            ii_action == 2
                ? dw_2->dataStore()->getItem(r, QStringLiteral("cpbm"), Buffer::Primary, true).toString()
                : QString();
        // Checked before cpbm is set in the row, so a refused save leaves the stored key in the
        // form untouched.
        if (catalog::itemCodeTaken(sqlca, is_cpbm, own))
            return info(QStringLiteral("编码重复，不能保存资料!!!"));

        dw_2->setItem(r, QStringLiteral("cpbm"), is_cpbm);
        const QString name = dw_2->getItemString(r, QStringLiteral("zwmc")).trimmed();
        // Without a name the spelling codes are not touched; with one they always follow the name
        // as it is saved.
        if (!name.isEmpty()) {
            const catalog::SpellingCodes codes = catalog::spellingCodes(sqlca, name);
            dw_2->setItem(r, QStringLiteral("pyzf"), codes.pyzf);
            dw_2->setItem(r, QStringLiteral("wbzf"), codes.wbzf);
        }
        dw_2->setItem(r, QStringLiteral("czrq"), datetext::today());
        dw_2->setItem(r, QStringLiteral("czsj"), datetext::nowTime());
        dw_2->setItem(r, QStringLiteral("xfe"), Value(1));
        if (!saveStep(sqlca, {dw_2->dataStore()})) {
            // Another workstation changed the item meanwhile: it is read again, not written over.
            if (tellRowChanged(*dw_2->dataStore())) return cb_cancel_clicked();
            // The input stays in the form, still being edited, so that it can be corrected and saved.
            if (tellSaveFailure(sqlca)) return;
            dw_2->showRefusedItem();
            info(QStringLiteral("数据保存失败，输入数据无效!!!"));
            return;
        }
    }
    // The list is read after the save so that it shows the stored item in its sorted place; the
    // selection has to come after this, since row numbers may have moved.
    wf_dw_find();
    if (dw_1->rowCount() > 0 && !is_cpbm.isEmpty()) selectListRow(is_cpbm);
    backToBrowsing();
}

void w_mf_cpzl::key(int vk, int keyflags) {
    Q_UNUSED(keyflags);
    // Esc leaves the window as "&Q 退出" does, and only while that button may.
    if (vk == vk::Escape && cb_quit->isEnabled()) close();
}

// The input in the form is simply abandoned, as the next add resets the form and the next opening
// retrieves it anew. After a cancelled add is_cpbm holds a code that was not stored, so the first
// row is normally selected.
void w_mf_cpzl::cb_cancel_clicked() {
    wf_dw_find();
    if (dw_1->rowCount() > 0 && !is_cpbm.isEmpty()) selectListRow(is_cpbm);
    backToBrowsing();
}

void w_mf_cpzl::cb_prn_clicked() {
    Transaction& sqlca = session().sqlca;
    if (messageBox(kTitle, QStringLiteral("确实需要更新编码资料吗？"), Icon::Question, Buttons::YesNo, 2) !=
        1) {
        dw_1->setFocus();
        return;
    }
    QStringList failed;
    const QString lbbh = catalog::goodsCategoryNumber(sqlca, is_ctbm, is_splb);
    // Without a category for goods in this venue the import is left out, and only the spelling
    // codes are refreshed.
    if (!lbbh.isEmpty()) {
        dw_3->retrieve();
        QList<catalog::GoodsRow> goods;
        for (long r = 1; r <= dw_3->rowCount(); ++r)
            goods << catalog::GoodsRow{dw_3->getItem(r, QStringLiteral("spbm")),
                                       dw_3->getItem(r, QStringLiteral("jldw"))};
        failed = catalog::importGoods(sqlca, is_ctbm, lbbh, goods).failed;
    }
    QList<catalog::SpellingRow> listed;
    // Takes the rows now in the list, so the current filters decide which items are refreshed.
    // Items imported a moment ago are not among them, and they received their codes in the import.
    for (long r = 1; r <= dw_1->rowCount(); ++r)
        listed << catalog::SpellingRow{dw_1->getItem(r, QStringLiteral("cpbm")),
                                       dw_1->getItem(r, QStringLiteral("zwmc"))};
    const catalog::SpellingResult spelled = catalog::refreshSpelling(sqlca, listed);
    // Goods codes from the import and item codes from the spelling pass end up in one list and are
    // reported together.
    failed << spelled.failed;
    const QString notUpdated =
        QStringLiteral("以下资料更新失败，原记录保持不变:\n%1!!!").arg(failed.join(QStringLiteral("、")));
    // A database that failed as a whole is told by its reason, before the list is read again, and no
    // count of nothing updated follows it.
    const bool told = !failed.isEmpty() && tellSaveFailure(sqlca, notUpdated);
    wf_dw_find();
    // With 3 items updated and 1 failed, the count appears and then the failed codes, unless the
    // database's reason was already shown with them. If that reason was shown and nothing was
    // updated, no count follows.
    if (!told || spelled.updated > 0)
        info(QStringLiteral("共有%1条资料已经更新完毕!!!").arg(spelled.updated));
    if (!failed.isEmpty() && !told) info(notUpdated);
    dw_1->setFocus();
}

}  // namespace pelmo
