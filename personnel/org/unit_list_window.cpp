/*
 * Runs one editing grid for three unit levels, with info() and org::codeColumn() supplying what
 * differs. The constructor builds the controls and hands the grid and buttons to m_editor, which
 * carries the add, modify, delete and confirm steps; this class gives it the callbacks that save
 * through the session's transaction. ii_action is 0 while browsing, and the code repair runs in
 * that state alone. The repair writes directly to the database, so the list is read again
 * afterwards.
 */
#include "personnel/org/unit_list_window.h"

#include "base/functions/f_resize.h"
#include "base/org/org_grid.h"
#include "personnel/org/editor_frame.h"
#include "personnel/org/org_rules.h"
#include "runtime/app/session.h"
#include "runtime/dataview/save.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/statictext.h"

namespace pelmo {

namespace {

const QString kTitle = QStringLiteral("系统信息");

/// What differs between the three levels.
struct LevelInfo {
    const char* view;
    const char* title;
    const char* repairQuestion;
    const char* repairDone;
};

// Any level other than Department and Section gets the team texts. The titles and messages are
// Chinese and must be read with fromUtf8(); the view names are plain ASCII, so fromLatin1() does
// for them.
const LevelInfo& info(int level) {
    static const LevelInfo kDepartment{"d_rs_bmmc", "部门资料", "确实需要刷新部门资料编码？",
                                       "部门资料已经刷新完毕!!!"};
    static const LevelInfo kSection{"d_rs_ksmc", "科室资料", "确实需要刷新科室资料编码？",
                                    "科室资料已经刷新完毕!!!"};
    static const LevelInfo kTeam{"d_rs_bzmc", "班组资料", "确实需要刷新班组资料编码？",
                                 "班组资料已经刷新完毕!!!"};
    return level == org::Department ? kDepartment : level == org::Section ? kSection : kTeam;
}

}  // namespace

UnitListWindow::UnitListWindow(Session& session, int level, QWidget* parent)
    : Window(session, WindowKind::Sheet, parent), m_level(level) {
    st_title = create<StaticText>(QStringLiteral("st_title"));
    cb_prn = create<Button>(QStringLiteral("cb_prn"), QStringLiteral("&P 刷新"));
    // Has to come before the layout and m_editor.setButtons(), which take cb_add and the other
    // buttons of the EditorButtons base.
    createEditorButtons(*this, *this);
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QString::fromLatin1(info(level).view));
    gb_4 = create<GroupBox>(QStringLiteral("gb_4"));
    gb_2 = create<GroupBox>(QStringLiteral("gb_2"));
    // Taken from info() and not from title(): a virtual call in a constructor does not reach a
    // derived window's override. open() can call title() for the red heading.
    setWindowTitle(QString::fromUtf8(info(level).title));
    layOutEditor(*this, gb_2, st_title, gb_4, {cb_add, cb_modi, cb_dele, cb_prn, cb_ok, cb_cancel, cb_quit},
                 {dw_1});
    setTabOrder(dw_1, cb_add);

    m_editor.attach(dw_1);
    m_editor.setButtons({cb_add, cb_modi, cb_dele, cb_prn, cb_quit}, {cb_ok, cb_cancel}, cb_add);
    m_editor.setCodeColumn(org::codeColumn(level));

    connectEditorButtons(*this);
    cb_prn->onClicked([this] { cb_prn_clicked(); });
    dw_1->onKey([this](int vk, int) -> long { return dw_1_key(vk); });
    dw_1->onItemChanged([this](long row, const QString& column, const QString& data) -> long {
        return dw_1_itemchanged(row, column, data);
    });
}

QString UnitListWindow::title() const { return QString::fromUtf8(info(m_level).title); }

void UnitListWindow::open() {
    st_title->setText(title());
    f_resize(*this);
    // The grid needs its transaction before retrieve() can read.
    dw_1->setTransObject(&session().sqlca);
    const long n = dw_1->retrieve();
    dw_1->setReadOnly(true);
    // Without a row to stand on, the focus goes to the add button.
    if (n < 1) {
        cb_add->setFocus();
    } else {
        dw_1->scrollToRow(1);
        dw_1->setFocus();
    }
    wf_cb_enable();
    ii_action = 0;
}

void UnitListWindow::cb_add_clicked() { m_editor.add(); }

void UnitListWindow::cb_modi_clicked() {
    if (dw_1->rowCount() < 1) return;
    // Remembered before the list is read again, since retrieve() may move the current row.
    const long row = dw_1->getRow();
    // A row with a blank code, such as one just appended, has no stored unit to modify, so editing
    // does not start.
    if (dw_1->getItemString(row, org::codeColumn(m_level)).trimmed().isEmpty()) {
        cb_modi->setFocus();
        return;
    }
    // Rows Enter appended while browsing go: the list is read again, the same row number is opened.
    dw_1->retrieve();
    m_editor.modify(row);
}

void UnitListWindow::cb_dele_clicked() {
    // The callback removes the row from the grid's buffer and saves at once, so the deletion
    // reaches the database in the same step. Its result tells the editor whether the save
    // succeeded.
    m_editor.removeCurrent(
        QStringLiteral("确实要删除当前记录吗？"),
        [this](long row) {
            dw_1->deleteRow(row);
            return saveStep(session().sqlca, {dw_1->dataStore()}).ok;
        },
        cb_dele);
}

void UnitListWindow::cb_ok_clicked() {
    // Brings the text still in the edit field into the buffer first; without this the save would
    // miss the last value typed. If the value is refused, editing goes on.
    if (dw_1->acceptText() != 1) return;
    // Must precede the save, so that rows without a unit code are not written. A false result
    // stops the confirmation.
    if (!dropRowsWithoutCode(*dw_1, {org::codeColumn(m_level)})) return;
    m_editor.confirm([this] { return saveStep(session().sqlca, {dw_1->dataStore()}).ok; });
}

void UnitListWindow::cb_cancel_clicked() { m_editor.endEdit(); }

void UnitListWindow::cb_prn_clicked() {
    // Ignored during an edit: the repair commits or rolls back on the same transaction, and
    // reading the list again would discard unsaved changes.
    if (ii_action != 0) return;
    if (messageBox(kTitle, QString::fromUtf8(info(m_level).repairQuestion), Icon::Question, Buttons::YesNo,
                   2) != 1)
        return;
    Transaction& sqlca = session().sqlca;
    // The window's own level is the one filled: on the section window, a department "0102" lacking
    // "010201" gains that section. Departments are not created but moved to the fixed company.
    const org::Outcome done = m_level == org::Department ? org::repairDepartments(sqlca)
                              : m_level == org::Section  ? org::repairSections(sqlca)
                                                         : org::repairTeams(sqlca);
    const QString failed = QStringLiteral("刷新失败，原记录保持不变!!!");
    // Told before the list is read again, which meets the same failure of the database.
    const bool told = !done.ok && tellSaveFailure(sqlca, failed);
    dw_1->retrieve();
    // Skipped when tellSaveFailure() has already spoken, so a failed repair gives one message, not
    // two.
    if (!told) messageBox(kTitle, done.ok ? QString::fromUtf8(info(m_level).repairDone) : failed);
    dw_1->setFocus();
}

long UnitListWindow::dw_1_key(int vk) {
    // The append test of these grids is on the department code, as the department grid's own.
    static const QString kTest = QStringLiteral("bmbh");
    // The callback stamps an appended row with the name of the session's operator.
    return org::enterInUnitGrid(*dw_1, org::enterChain(m_level, kTest), vk,
                                [this](long row) { org::stampNewRow(*dw_1, row, session().gs_pname); });
}

long UnitListWindow::dw_1_itemchanged(long row, const QString& column, const QString& data) {
    // The check consults the database and applyItemCheck() carries its result into the row; the
    // value returned is the grid's answer to the change.
    return org::applyItemCheck(*dw_1, row, org::checkUnitItem(session().sqlca, m_level, column, data));
}

}  // namespace pelmo
