/*
 * Ties an organisation tree to three editable unit grids and a read-only staff list, so that one
 * double-click decides which grid is edited and which codes its new rows get. The choice is kept
 * in ii_level, is_table and the code fields; activeGrid and activeEditor turn it back into a grid
 * and its ListEditor for the buttons. The three editors are given the same ii_action and buttons,
 * and a nonzero ii_action blocks a new choice in the tree. A successful save rebuilds the tree
 * from the grids' stores.
 */
#include "personnel/org/w_rs_bmks.h"

#include "base/functions/f_resize.h"
#include "base/org/org_grid.h"
#include "base/org/org_tree.h"
#include "personnel/org/editor_frame.h"
#include "personnel/org/org_rules.h"
#include "runtime/app/session.h"
#include "runtime/dataview/save.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {
// Indexed by the chosen level minus one: a company (1) leads to d_rs_bmmc, a section (3) to
// d_rs_bzmc.
const char* const kViews[] = {"d_rs_bmmc", "d_rs_ksmc", "d_rs_bzmc"};
}

w_rs_bmks::w_rs_bmks(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    tv_bm = create<TreeView>(QStringLiteral("tv_bm"));
    st_title = create<StaticText>(QStringLiteral("st_title"));
    createEditorButtons(*this, *this);
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    dw_5 = create<DataView>(QStringLiteral("dw_5"), QStringLiteral("d_rs_zyzl_l"));
    dw_2 = create<DataView>(QStringLiteral("dw_2"), QStringLiteral("d_rs_bmmc"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_rs_gsmc"));
    dw_4 = create<DataView>(QStringLiteral("dw_4"), QStringLiteral("d_rs_bzmc"));
    dw_3 = create<DataView>(QStringLiteral("dw_3"), QStringLiteral("d_rs_ksmc"));
    setWindowTitle(QStringLiteral("设置部门资料"));

    auto* body = new QWidget(this);
    auto* split = new QHBoxLayout(body);
    split->setContentsMargins(0, 0, 0, 0);
    split->addWidget(tv_bm, 1);
    auto* right = new QVBoxLayout;
    for (DataView* grid : {dw_1, dw_2, dw_3, dw_4}) right->addWidget(grid, 3);
    right->addWidget(dw_5, 2);
    split->addLayout(right, 3);
    layOutEditor(*this, gb_2, st_title, gb_4, {cb_add, cb_modi, cb_dele, cb_ok, cb_cancel, cb_quit}, {body});
    dw_3->setVisible(false);
    dw_4->setVisible(false);

    // Index i ties a grid to its editor and its unit level: dw_3 has i = 1 and so level Department
    // + 1, the sections. The handlers copy grid and level, which are gone when they run.
    DataView* grids[] = {dw_2, dw_3, dw_4};
    for (int i = 0; i < 3; ++i) {
        DataView* grid = grids[i];
        const int level = org::Department + i;
        m_editors[i] = std::make_unique<ListEditor>(ii_action);
        ListEditor& e = *m_editors[i];
        e.attach(grid);
        e.setButtons({cb_add, cb_modi, cb_dele, cb_quit}, {cb_ok, cb_cancel}, cb_add);
        e.setCodeColumn(org::codeColumn(level));
        e.onNewRow([this, grid](long row, bool) {
            fillParents(*grid, row);
            return true;
        });
        // A row begun by Enter gets its parent codes here, plus a stamp made with the operator's
        // name; without the codes the filter on the chosen unit would not match it.
        grid->onKey([this, grid, level](int vk, int) -> long {
            return org::enterInUnitGrid(*grid, org::enterChain(level), vk, [this, grid](long row) {
                fillParents(*grid, row);
                org::stampNewRow(*grid, row, this->session().gs_pname);
            });
        });
        grid->onItemChanged(
            [this, grid, level](long row, const QString& column, const QString& data) -> long {
                return org::applyItemCheck(*grid, row,
                                           org::checkUnitItem(this->session().sqlca, level, column, data));
            });
    }
    // Every list keeps its current row as its only highlighted row.
    for (DataView* grid : {dw_1, dw_2, dw_3, dw_4, dw_5}) {
        grid->onRowFocusChanged([grid](long row) {
            if (grid->rowCount() >= 1) grid->highlightRow(row);
        });
    }
    org::connectTree(*this, *tv_bm, [this] { tv_bm_doubleclicked(); });
    connectEditorButtons(*this);
}

w_rs_bmks::~w_rs_bmks() = default;

void w_rs_bmks::open() {
    st_title->setText(QStringLiteral("设置部门资料"));
    f_resize(*this);
    // The grids are read before wf_dw_init, which builds the tree out of their stores.
    for (DataView* grid : {dw_1, dw_2, dw_3, dw_4, dw_5}) {
        grid->setTransObject(&session().sqlca);
        grid->retrieve();
        grid->setReadOnly(grid == dw_1 || grid == dw_5);
    }
    wf_dw_init();
    wf_cb_enable();
    ii_action = 0;
}

void w_rs_bmks::wf_dw_init() {
    org::wf_dw_init(*tv_bm,
                    {dw_1->dataStore(), dw_2->dataStore(), dw_3->dataStore(), dw_4->dataStore(), nullptr});
    wf_cb_enable();
    ii_action = 0;
}

// The first editor can stand for the others, since the constructor gave them the same buttons.
void w_rs_bmks::wf_cb_enable() { m_editors[0]->enableBrowse(); }

void w_rs_bmks::wf_cb_disable() { m_editors[0]->enableEdit(); }

// ii_level is the level of the chosen unit, not of the rows edited: 2, a department, gives dw_3
// with its sections. Level 0, after a team or no valid choice, gives nullptr, on which the button
// handlers change nothing.
DataView* w_rs_bmks::activeGrid() const {
    if (ii_level < 1 || ii_level > 3 || is_table != QLatin1String(kViews[ii_level - 1])) return nullptr;
    DataView* const grids[] = {dw_2, dw_3, dw_4};
    return grids[ii_level - 1];
}

ListEditor* w_rs_bmks::activeEditor() const { return activeGrid() ? m_editors[ii_level - 1].get() : nullptr; }

// A department row needs the company code, a section row the department code too, and a team row
// also the section code. The values come from the last tree choice, so they fit the active grid.
void w_rs_bmks::fillParents(DataView& grid, long row) const {
    grid.setItem(row, QStringLiteral("gsbh"), is_gsbh);
    if (&grid != dw_2) grid.setItem(row, QStringLiteral("bmbh"), is_bmbh);
    if (&grid == dw_4) grid.setItem(row, QStringLiteral("ksbh"), is_ksbh);
}

void w_rs_bmks::tv_bm_doubleclicked() {
    // A choice during an edit would swap the grid and the parent codes under the unsaved rows.
    if (ii_action != 0) return;
    is_gsbh.clear();
    is_bmbh.clear();
    is_ksbh.clear();
    is_bzbh.clear();
    is_table.clear();
    ii_level = 0;
    const org::UnitChoice c = org::currentUnit(*tv_bm);
    if (c.level < org::Company || c.level > org::Team) return;
    const QString column = org::codeColumn(c.level);
    const QString code = c.code;
    // The filter keeps its own copies of the column and code, as it may run after this method has
    // returned.
    dw_5->setFilter([column, code](const RowRef& r) { return r.str(column) == code; });
    dw_5->filter();
    // A team has no units below it: the staff list is narrowed, and with ii_level still 0 no grid
    // can be edited.
    if (c.level == org::Team) return;

    // The chosen unit's children: new rows take the unit's own code and the codes above it.
    DataView* const grids[] = {dw_2, dw_3, dw_4};
    DataView* grid = grids[c.level - 1];
    grid->retrieve();
    is_gsbh = c.gsbh;
    if (c.level >= org::Department) is_bmbh = c.bmbh;
    if (c.level >= org::Section) is_ksbh = c.ksbh;
    grid->setFilter([column, code](const RowRef& r) { return r.str(column) == code; });
    grid->filter();
    for (DataView* g : {dw_1, dw_2, dw_3, dw_4}) g->setVisible(g == grid);
    is_table = QLatin1String(kViews[c.level - 1]);
    ii_level = c.level;
}

void w_rs_bmks::cb_add_clicked() {
    // Units are added under a company, a department or a section chosen in the tree; without a company
    // the tree holds its placeholder alone.
    const bool company = dw_1->rowCount() > 0;
    ListEditor* e = company ? activeEditor() : nullptr;
    if (e) {
        e->add();
        return;
    }
    messageBox(QStringLiteral("系统信息"),
               company
                   ? QStringLiteral("请先在左边的组织结构中双击要增加下级单位的公司、部门或科室!!!")
                   : QStringLiteral("请先设置公司资料!!!公司资料在[考勤管理]-[基础资料]-[公司资料]中设置。"));
    tv_bm->setFocus();
}

void w_rs_bmks::cb_modi_clicked() {
    ListEditor* e = activeEditor();
    if (!e) return;
    DataView* grid = activeGrid();
    // The row number is taken before the rows are read again, since the retrieve may move the
    // current row.
    const long row = grid->getRow();
    grid->retrieve();
    if (row < 1 || !e->modify(row)) cb_modi->setFocus();
}

void w_rs_bmks::cb_ok_clicked() {
    ListEditor* e = activeEditor();
    if (!e) return;
    DataView* grid = activeGrid();
    // The cell still being typed is committed first, so that the check for missing codes and the
    // save see it. The code column is that of the rows, one level below the choice: with a company
    // chosen, ii_level 1 gives level 2, the department code.
    if (grid->acceptText() != 1) return;
    if (!dropRowsWithoutCode(*grid, {org::codeColumn(ii_level + 1)})) return;
    if (e->confirm([this, grid] { return saveStep(session().sqlca, {grid->dataStore()}).ok; })) wf_dw_init();
}

void w_rs_bmks::cb_cancel_clicked() {
    if (ListEditor* e = activeEditor()) e->endEdit();
}

void w_rs_bmks::cb_dele_clicked() {
    ListEditor* e = activeEditor();
    if (!e) return;
    DataView* grid = activeGrid();
    const int unitLevel = ii_level + 1;
    const QString codeColumn = org::codeColumn(unitLevel);
    const bool withStaff = org::isPrivilegedDepartment(session().sqlca, session().gs_pbmbh);
    bool staffGone = false;
    e->removeCurrent(
        QStringLiteral("确实要删除当前记录吗？"),
        [&](long row) {
            // The code is read before deleteRow, as the staff deletion in the same save step still
            // needs it.
            const QString code = grid->getItemString(row, codeColumn);
            grid->deleteRow(row);
            // The unit and, for the privileged department, its staff with their records go together.
            Transaction& tr = session().sqlca;
            const auto staff = [&] {
                if (!withStaff) return true;
                const org::Outcome o = org::deleteUnitStaff(tr, unitLevel, code);
                staffGone = o.ok && o.rows > 0;
                return o.ok;
            };
            return saveStep(tr, {grid->dataStore()}, staff).ok;
        },
        cb_dele);
    if (grid->rowCount() >= 1) grid->setColumn(codeColumn);
    if (staffGone) dw_5->retrieve();
    wf_dw_init();
}

}  // namespace pelmo
