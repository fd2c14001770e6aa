/*
 * Maintains many small code lists in one grid, kept together in the table rs_dmb and told apart by
 * the columns lb and xm. The list box sets ii_index, counted from 1; wf_load, fillNewRow and the
 * editor's arguments use it to find the class and name in isa_dmlb and isa_dmmc, which wf_setup
 * has to fill before anything is loaded. The list box is disabled while rows are added or changed,
 * so that the chosen list cannot move away from the rows in the grid.
 */
#include "personnel/org/w_rs_jbbm.h"

#include "base/functions/f_resize.h"
#include "personnel/org/editor_frame.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/dataview/save.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/picturelistbox.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"

#include <QHBoxLayout>

namespace pelmo {

namespace {

// These names are data: each is shown in the list box and bound as the xm value, so rows saved
// under another spelling are not found. A position here, counted from 1, is the list's ii_index:
// 民族 is 2.
const char* const kLists[] = {"性别",     "民族",     "政治面貌", "文化程度", "婚姻状况",   "人员类别",
                              "职业类别", "技术职称", "评审方式", "岗位工种", "职务名称",   "合同类型",
                              "在职标志", "离职原因", "工资级别", "户口性质", "户口所在地", "学位",
                              "专业",     "外语语种", "外语水平", "家庭情况", "培训方式",   "培训结果",
                              "本人关系", "单位性质", "经济类型", "行业性质"};

const QString kCode = QStringLiteral("bm");

}  // namespace

w_rs_jbbm::w_rs_jbbm(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    st_title = create<StaticText>(QStringLiteral("st_title"));
    plb_1 = create<PictureListBox>(QStringLiteral("plb_1"));
    createEditorButtons(*this, *this);
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    gb_21 = create<GroupBox>(QStringLiteral("gb_21"));
    gb_1 = create<GroupBox>(QStringLiteral("gb_1"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    dw_bmlb = create<DataView>(QStringLiteral("dw_bmlb"), QStringLiteral("d_rs_jbbm"));
    setWindowTitle(QStringLiteral("基本代码"));

    plb_1->addPicture(TreeView::stockPicture(4));
    auto* listBox = new QHBoxLayout(gb_1);
    listBox->addWidget(plb_1);
    auto* gridBox = new QHBoxLayout(gb_2);
    gridBox->addWidget(dw_bmlb);
    auto* body = new QWidget(this);
    auto* lists = new QHBoxLayout(body);
    lists->setContentsMargins(0, 0, 0, 0);
    lists->addWidget(gb_1, 1);
    lists->addWidget(gb_2, 3);
    layOutEditor(*this, gb_21, st_title, gb_4, {cb_add, cb_modi, cb_dele, cb_ok, cb_cancel, cb_quit}, {body});
    setTabOrder(plb_1, dw_bmlb);
    setTabOrder(dw_bmlb, cb_add);

    m_editor.attach(dw_bmlb);
    // The list box goes with the browse buttons: another list only while nothing is being edited.
    m_editor.setButtons({cb_add, cb_modi, cb_dele, cb_quit}, {cb_ok, cb_cancel}, nullptr);
    m_editor.setCodeColumn(QStringLiteral("lb"), kCode);
    m_editor.setArguments([this] {
        // The position is read when the editor asks, not when it is set up, and is clamped to the
        // lists: 0 gives the first one, a number past the end the last.
        const int i = qBound(1, ii_index, static_cast<int>(isa_dmmc.size())) - 1;
        return i < isa_dmmc.size() ? Values{isa_dmlb.at(i), isa_dmmc.at(i)} : Values{};
    });
    m_editor.onNewRow([this](long row, bool) {
        fillNewRow(row);
        return true;
    });

    plb_1->onSelectionChanged([this](int index) { plb_1_selectionchanged(index); });
    plb_1->onLoseFocus([this] { plb_1_losefocus(); });
    // Enter in the list box runs the same step as leaving it.
    plb_1->onKey([this](int vk, int) -> long {
        if (vk != vk::Enter) return 0;
        plb_1_losefocus();
        return 1;
    });
    connectEditorButtons(*this);
    dw_bmlb->onKey([this](int vk, int) -> long { return dw_bmlb_key(vk); });
    dw_bmlb->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_bmlb_itemchanged(row, column, data);
    });
}

void w_rs_jbbm::open() {
    st_title->setText(QStringLiteral("基本代码"));
    f_resize(*this);
    dw_bmlb->setTransObject(&session().sqlca);
    dw_bmlb->reset();
    dw_bmlb->setReadOnly(true);
    wf_setup();
    plb_1->selectItem(1);
    wf_cb_enable();
    ii_action = 0;
}

void w_rs_jbbm::wf_cb_enable() {
    m_editor.enableBrowse();
    plb_1->setEnabled(true);
}

void w_rs_jbbm::wf_cb_disable() {
    m_editor.enableEdit();
    plb_1->setEnabled(false);
}

// The two arrays and the list box grow together, so item n of the box belongs to index n - 1 of
// both arrays. Clearing them first keeps a second call from doubling the lists.
void w_rs_jbbm::wf_setup() {
    isa_dmlb.clear();
    isa_dmmc.clear();
    plb_1->resetItems();
    for (const char* name : kLists) {
        isa_dmlb << QStringLiteral("人事");
        isa_dmmc << QString::fromUtf8(name);
        plb_1->addItem(isa_dmmc.last(), 1);
    }
    ii_index = 1;
    wf_load(ii_index);
}

void w_rs_jbbm::wf_load(int index) {
    // The list's class and name are bound: the statement itself never changes with the list.
    dw_bmlb->setSqlSelect(
        QStringLiteral("SELECT lb, xm, bm, mc, czrq, czsj, czy, bz FROM rs_dmb WHERE lb = ? AND xm = ?"));
    dw_bmlb->setTransObject(&session().sqlca);
    // value() returns an empty string for an index out of range, so a bad position binds empty
    // names instead of failing.
    dw_bmlb->retrieve({isa_dmlb.value(index - 1), isa_dmmc.value(index - 1)});
}

void w_rs_jbbm::plb_1_selectionchanged(int index) {
    ii_index = index;
    if (plb_1->text(index).trimmed().isEmpty()) return;
    wf_load(ii_index);
    if (dw_bmlb->rowCount() >= 1) dw_bmlb->highlightRow(1);
    dw_bmlb->setReadOnly(true);
    wf_cb_enable();
    ii_action = 0;
}

void w_rs_jbbm::plb_1_losefocus() {
    if (dw_bmlb->rowCount() < 1) {
        cb_add->setFocus();
        return;
    }
    m_editor.highlight(1);
}

// lb and xm tie the row to the chosen list; cb_ok_clicked drops rows that lack either of them or
// the code. bm and mc are left for the user to type.
void w_rs_jbbm::fillNewRow(long row) {
    const int i = ii_index - 1;
    dw_bmlb->setItem(row, QStringLiteral("lb"), isa_dmlb.value(i));
    dw_bmlb->setItem(row, QStringLiteral("xm"), isa_dmmc.value(i));
    dw_bmlb->setItem(row, QStringLiteral("czrq"), datetext::today());
    dw_bmlb->setItem(row, QStringLiteral("czsj"), datetext::nowTime());
    dw_bmlb->setItem(row, QStringLiteral("czy"), session().gs_pname);
    dw_bmlb->setItem(row, QStringLiteral("bz"), QStringLiteral("1"));
}

void w_rs_jbbm::focusList() {
    plb_1->selectItem(ii_index);
    plb_1->setFocus();
}

void w_rs_jbbm::cb_add_clicked() {
    // The list box is locked after add has succeeded; if it fails, the user goes back to a list
    // box that still works.
    if (!m_editor.add()) {
        focusList();
        return;
    }
    plb_1->setEnabled(false);
}

void w_rs_jbbm::cb_modi_clicked() {
    if (dw_bmlb->rowCount() < 1) return;
    const long row = dw_bmlb->getRow();
    if (dw_bmlb->getItemString(row, QStringLiteral("lb")).trimmed().isEmpty()) {
        focusList();
        return;
    }
    dw_bmlb->retrieve({isa_dmlb.value(ii_index - 1), isa_dmmc.value(ii_index - 1)});
    m_editor.modify(row);
    plb_1->setEnabled(false);
}

void w_rs_jbbm::cb_dele_clicked() {
    if (dw_bmlb->rowCount() < 1) return;
    m_editor.removeCurrent(
        QStringLiteral("确实要删除当前记录吗？"),
        [this](long row) {
            dw_bmlb->deleteRow(row);
            return saveStep(session().sqlca, {dw_bmlb->dataStore()}).ok;
        },
        nullptr);
    if (dw_bmlb->rowCount() < 1) focusList();
}

void w_rs_jbbm::cb_ok_clicked() {
    // Commit the typed cell, drop rows without a code, then save: a step that fails returns with
    // the list box still disabled, so the edit goes on with the same list.
    if (dw_bmlb->acceptText() != 1) return;
    if (!dropRowsWithoutCode(*dw_bmlb, {QStringLiteral("lb"), QStringLiteral("xm"), kCode})) return;
    if (!m_editor.confirm([this] { return saveStep(session().sqlca, {dw_bmlb->dataStore()}).ok; })) return;
    plb_1->setEnabled(true);
    if (dw_bmlb->rowCount() < 1) focusList();
}

void w_rs_jbbm::cb_cancel_clicked() {
    m_editor.endEdit();
    plb_1->setEnabled(true);
    if (dw_bmlb->rowCount() < 1) focusList();
}

long w_rs_jbbm::dw_bmlb_key(int vk) {
    // While ii_action is neither 1 nor 2, Enter is swallowed and other keys pass with 0.
    if (vk != vk::Enter || (ii_action != 1 && ii_action != 2)) return vk == vk::Enter ? 1 : 0;
    const QString column = dw_bmlb->getColumnName();
    if (column == kCode || column == u"mc") {
        if (dw_bmlb->acceptText() != 1) return 1;
        // A refused code brings the cursor back to the code: it stays there.
        if (dw_bmlb->rowCount() >= 1 && dw_bmlb->getColumnName() == column)
            dw_bmlb->setColumn(column == kCode ? QStringLiteral("mc") : QStringLiteral("bz"));
        dw_bmlb->setFocus();
        return 1;
    }
    if (column == u"bz") {
        if (dw_bmlb->acceptText() != 1) return 1;
        const long row = dw_bmlb->getRow();
        // Another row starts only from the last one and only once its code is filled, so repeated
        // Enter cannot pile up rows without a code. On row 3 of 3 with a code, Enter in bz adds
        // row 4.
        if (row >= 1 && row == dw_bmlb->rowCount() && !dw_bmlb->getItem(row, kCode).isNull()) {
            const long n = dw_bmlb->insertRow(0);
            if (n >= 1) {
                dw_bmlb->scrollToRow(n);
                fillNewRow(n);
                dw_bmlb->highlightRow(n);
                dw_bmlb->setColumn(kCode);
                dw_bmlb->setFocus();
            }
        }
        return 1;
    }
    return 0;
}

long w_rs_jbbm::dw_bmlb_itemchanged(long row, const QString& column, const QString& data) {
    const QString code = data.trimmed();
    if (row < 1 || column.trimmed() != kCode || code.isEmpty()) return 0;
    // A repeated code is refused before anything is written. Otherwise the trimmed code is stored
    // by setItem and 2 keeps the raw text from replacing it: 05 typed with a leading space is
    // stored as 05.
    if (m_editor.refuseRepeat(row, kCode, code)) return 2;
    dw_bmlb->setItem(row, kCode, code);
    dw_bmlb->setColumn(QStringLiteral("mc"));
    return 2;
}

}  // namespace pelmo
