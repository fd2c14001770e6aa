/*
 * Searches the staff by a unit picked in the tree, a condition from the query dialog or typed
 * text, and shows, prints or exports the result. The three inputs end in wf_dw_find(), which
 * builds one WHERE clause and runs it on dw_6, the list on screen, and on dw_7, the hidden report
 * that is printed. The chosen unit and the condition stay in members and are combined at the next
 * search, while typed text overrides both. dw_8 takes the list's place to show one person, and
 * Escape leads back.
 */
#include "personnel/org/w_rs_bb_zyzl.h"

#include "base/functions/f_printing.h"
#include "base/functions/f_resize.h"
#include "base/lists/list_count.h"
#include "base/query/w_query.h"
#include "personnel/org/report_actions.h"
#include "runtime/app/session.h"
#include "runtime/app/windowregistry.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {

/// The view's columns in order: the SELECT list a statement set at run time returns.
QString selectList(const DataView& dw) {
    // A select set at run time has to match the view's own definition, so the list is built from
    // it and not written out; dw_6 and dw_7 may differ in columns.
    QStringList names;
    for (const ViewColumn& c : dw.definition()->columns) names << Transaction::ident(c.name);
    return names.join(QStringLiteral(", "));
}

}  // namespace

w_rs_bb_zyzl::w_rs_bb_zyzl(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    cb_g = create<Button>(QStringLiteral("cb_g"), QStringLiteral("&G 选择"));
    st_sl = create<StaticText>(QStringLiteral("st_sl"));
    tv_bm = create<TreeView>(QStringLiteral("tv_bm"));
    cb_f = create<Button>(QStringLiteral("cb_f"), QStringLiteral("&F 查询"));
    st_4 = create<StaticText>(QStringLiteral("st_4"), QStringLiteral("工号、姓名:"));
    sle_xm = create<SingleLineEdit>(QStringLiteral("sle_xm"));
    cb_save = create<Button>(QStringLiteral("cb_save"), QStringLiteral("&S 导 出"));
    cb_print = create<Button>(QStringLiteral("cb_print"), QStringLiteral("&P 打 印"));
    cb_quit = create<Button>(QStringLiteral("cb_quit"), QStringLiteral("&Q 退 出"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    dw_7 = create<DataView>(QStringLiteral("dw_7"), QStringLiteral("r_rs_bb_zyzl"));
    dw_6 = create<DataView>(QStringLiteral("dw_6"), QStringLiteral("d_rs_zyzl_l"));
    dw_8 = create<DataView>(QStringLiteral("dw_8"), QStringLiteral("d_rs_zyzl"));
    setWindowTitle(QStringLiteral("职员资料一览表"));
    st_sl->setTextColor(Qt::red);
    // dw_7 is filled and printed without being shown; dw_8 appears when a person is opened.
    dw_7->setVisible(false);
    dw_8->setVisible(false);

    auto* search = new QHBoxLayout(gb_2);
    search->addWidget(st_4);
    search->addWidget(sle_xm, 1);
    search->addWidget(st_sl);
    auto* buttons = new QHBoxLayout(gb_4);
    for (Button* b : {cb_f, cb_g, cb_print, cb_save, cb_quit}) buttons->addWidget(b);
    auto* top = new QHBoxLayout;
    top->addWidget(gb_2, 1);
    top->addWidget(gb_4);
    auto* body = new QHBoxLayout;
    body->addWidget(tv_bm, 1);
    auto* shown = new QVBoxLayout;
    // The three views share one place. Hidden widgets take no room in a Qt layout, so switching
    // visibility swaps the list and the detail view.
    for (DataView* dw : {dw_6, dw_8, dw_7}) shown->addWidget(dw, 1);
    body->addLayout(shown, 3);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(body, 1);

    org::connectTree(*this, *tv_bm, [this] { tv_bm_doubleclicked(); });
    sle_xm->onModified([this] { wf_dw_find(); });
    cb_f->onClicked([this] { cb_f_clicked(); });
    cb_g->onClicked([this] { cb_g_clicked(); });
    cb_save->onClicked([this] { cb_save_clicked(); });
    cb_print->onClicked([this] { cb_print_clicked(); });
    cb_quit->onClicked([this] { close(); });
    dw_6->onClicked([this](long row, const QString& object) { dw_6_clicked(row, object); });
    dw_6->onDoubleClicked([this](long, const QString&) { dw_6_doubleclicked(); });
    dw_6->onRowFocusChanged([this](long row) {
        // A focus change can arrive while the list is empty; there is no row to highlight then.
        if (dw_6->rowCount() >= 1) dw_6->highlightRow(row);
    });
    dw_8->onKey([this](int vk, int) -> long { return dw_8_key(vk); });
}

void w_rs_bb_zyzl::open() {
    f_resize(*this);
    Transaction& sqlca = session().sqlca;
    // Read first, because wf_dw_init() at the end builds the tree from these stores.
    m_sources.retrieve(sqlca);
    for (DataView* dw : {dw_6, dw_7, dw_8}) {
        dw->setTransObject(&sqlca);
        // The views start empty: no staff are read until the first search.
        dw->reset();
    }
    dw_6->setReadOnly(true);
    dw_8->setReadOnly(true);
    // The column choice is an outside dialog: without it the button says the module is missing.
    const bool columnChoice =
        session().windows && session().windows->isRegistered(QStringLiteral("bw_col_print_choice"));
    // Also disabled when the session has no window registry at all.
    cb_g->setEnabled(columnChoice);
    if (!columnChoice) cb_g->setToolTip(QStringLiteral("该功能模块没有安装!"));
    wf_dw_init();
}

void w_rs_bb_zyzl::wf_dw_init() {
    org::wf_dw_init(*tv_bm, m_sources.stores());
    // Back to the state in which tv_bm_doubleclicked() accepts a choice.
    ii_action = 0;
}

// Brings what is derived from the stores up to date after they were read again: the count beside
// the search field follows dw_6, and the tree follows the unit and staff sources.
void w_rs_bb_zyzl::rowsReadAgain(const QList<DataStore*>& stores) {
    if (stores.contains(dw_6->dataStore())) st_sl->setText(countText(*dw_6));
    for (DataStore* ds : {&m_sources.companies(), &m_sources.departments(), &m_sources.sections(),
                          &m_sources.teams(), &m_sources.staff()}) {
        if (stores.contains(ds)) {
            org::wf_dw_init(*tv_bm, m_sources.stores());
            // One rebuild covers all the sources, so the first match is enough even when several
            // were read again.
            return;
        }
    }
}

void w_rs_bb_zyzl::tv_bm_doubleclicked() {
    if (ii_action != 0) return;
    const org::UnitChoice c = org::currentUnit(*tv_bm);
    // Nodes outside the range from company to staff start no search and leave the previous choice
    // in place.
    if (c.level < org::Company || c.level > org::Staff) return;
    const org::UnitFilter f = org::UnitFilter::of(c);
    // All five codes are replaced together, so no code of an earlier choice stays in the filter.
    is_gsbh = f.gsbh;
    is_bmbh = f.bmbh;
    is_ksbh = f.ksbh;
    is_bzbh = f.bzbh;
    is_rylsh = f.rylsh;
    if (c.level == org::Department) is_bmmc = c.label;
    if (c.level == org::Section) is_ksmc = c.label;
    if (c.level == org::Team) is_bzmc = c.label;
    wf_dw_find();
}

// Each condition is added to `where` together with its values in `binds`. The placeholders are
// matched by position, so a new condition must append to both in the same order.
void w_rs_bb_zyzl::wf_dw_find() {
    QStringList where;
    Values binds;
    const QString text = sle_xm->text().trimmed();
    if (!text.isEmpty()) {
        // A search by text covers every staff member, whatever else is chosen.
        where << textSearch(session().sqlca.dialect(), text,
                            {QStringLiteral("ygbh"), QStringLiteral("ygkh"), QStringLiteral("sfzh")},
                            {QStringLiteral("ldsch"), QStringLiteral("ygxm")}, binds);
    } else {
        // Unless the query condition itself names `lgbz`, the list is limited to rows where it is
        // "1". A condition on that column replaces the default, which lets the operator reach the
        // other rows.
        if (!is_where.mentions(QStringLiteral("lgbz"))) {
            where << QStringLiteral("lgbz = ?");
            binds << Value(QStringLiteral("1"));
        }
        if (!is_where.isEmpty()) where << is_where.toSql(binds, session().sqlca.dialect());
        org::UnitFilter{is_gsbh, is_bmbh, is_ksbh, is_bzbh, is_rylsh}.where(where, binds);
    }
    const QString tail =
        (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))) +
        QStringLiteral(" ORDER BY gsbh, bmbh, ksbh, bzbh, rylsh");
    // Both views get the same conditions, order and values, so the printed report holds the rows
    // of the list, while each selects its own columns.
    for (DataView* dw : {dw_6, dw_7}) {
        dw->setSqlSelect(QStringLiteral("SELECT ") + selectList(*dw) + QStringLiteral(" FROM rs_ygzl") +
                         tail);
        dw->setTransObject(&session().sqlca);
        dw->retrieve(binds);
    }
    dw_7->setText(QStringLiteral("t_gsmc"), session().gs_dwmc);
    // Code "0102" with its name gives "[0102] name", trimmed at both ends.
    const auto unit = [](const QString& code, const QString& name) {
        return u'[' + code + QStringLiteral("] ") + name.trimmed();
    };
    if (!is_bmbh.isEmpty()) dw_7->setText(QStringLiteral("t_bm"), unit(is_bmbh, is_bmmc));
    if (!is_ksbh.isEmpty()) dw_7->setText(QStringLiteral("t_ks"), unit(is_ksbh, is_ksmc));
    if (!is_bzbh.isEmpty()) dw_7->setText(QStringLiteral("t_bz"), unit(is_bzbh, is_bzmc));
    st_sl->setText(countText(*dw_6));
    // A search made while a person is shown returns to the list. Hiding dw_8 first avoids both
    // views sharing the space for a moment.
    dw_8->setVisible(false);
    dw_6->setVisible(true);
    dw_6->setFocus();
}

void w_rs_bb_zyzl::cb_f_clicked() {
    const auto answer = w_query::ask(*this, QStringLiteral("d_rs_zyzl_l"));
    // Leaving the dialog without an answer clears the earlier condition, and the search still
    // runs. While the text field is filled, the condition is stored but has no effect.
    is_where = answer ? *answer : Condition();
    wf_dw_find();
}

void w_rs_bb_zyzl::cb_g_clicked() {
    if (dw_6->rowCount() < 1) return;
    // Hands over the name of the list's view definition, not its rows.
    openWindow(QStringLiteral("bw_col_print_choice"), Value(dw_6->dataObject()));
}

void w_rs_bb_zyzl::cb_save_clicked() {
    // exportList() does not check for rows itself, so an empty list is stopped here, without a
    // message.
    if (dw_6->rowCount() < 1) return;
    // Exports dw_6, so the file follows the order the operator has sorted on screen.
    report::exportList(*dw_6, session().sqlca, QStringLiteral("职员基本资料"));
}

void w_rs_bb_zyzl::cb_print_clicked() {
    // Prints dw_7, which keeps the order of the search: sorting dw_6 by a heading does not change
    // the printout.
    if (report::printWithQuestion(*dw_7, QStringLiteral("需要打印员工资料吗？"), {}) >= 0) dw_6->setFocus();
}

void w_rs_bb_zyzl::dw_6_clicked(long row, const QString& object) {
    if (row > 0) {
        // Deferred through post() because opening the person hides dw_6, the very grid still
        // handling this click.
        post([this] { dw_6_doubleclicked(); });
        return;
    }
    // Headings are recognised by the ending "_t": "ygxm_t" stands for the column "ygxm". Clicks on
    // other objects outside the rows do nothing.
    if (!object.toLower().endsWith(QStringLiteral("_t"))) return;
    const QString column = object.left(object.size() - 2);
    // With ib_flag set, "ygxm_t" sorts by "ygxm A". The flag is shared by all columns, so the next
    // heading clicked sorts descending, even a different one. A refused sort leaves the flag as it
    // was.
    if (!dw_6->setSort(column + (ib_flag ? QStringLiteral(" A") : QStringLiteral(" D")))) return;
    ib_flag = !ib_flag;
    dw_6->sort();
}

void w_rs_bb_zyzl::dw_6_doubleclicked() {
    const long row = dw_6->getRow();
    if (row < 1) return;
    // Kept so that dw_8_key() can find the same person again when the list returns.
    m_shown = dw_6->getItemString(row, QStringLiteral("rylsh"));
    dw_8->retrieve({m_shown});
    dw_8->setFocus();
    dw_6->setVisible(false);
    dw_8->setVisible(true);
}

long w_rs_bb_zyzl::dw_8_key(int vk) {
    if (vk != vk::Escape) return 0;  // Enter moves on as Tab
    if (!m_shown.isEmpty()) {
        const QString serial = m_shown;
        // Searches by serial and not by row number, since the list may have been sorted or read
        // again meanwhile. If the person is no longer in it, the first row becomes current.
        const long found = dw_6->find(
            [&](const RowRef& r) { return r.str(QStringLiteral("rylsh")) == serial; }, 1, dw_6->rowCount());
        dw_6->setRow(found > 0 ? found : 1);
    }
    dw_6->setFocus();
    dw_8->setVisible(false);
    dw_6->setVisible(true);
    return 1;
}

}  // namespace pelmo
