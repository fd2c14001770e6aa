/*
 * Drives the staff list window through its buttons, lists and grid against a test database, then
 * compares the grid, the messages shown and the stored rows. A common setup stores four staff
 * members in two venues; a test opens the window from the menu, acts on it and reads back what was
 * kept. Saving writes both cy_fwyk and its mirror rs_ygzl, so the save tests look at the two
 * tables together. Grid rows count from 1 and open in badge order, so row 1 is 0002, row 2 is 0003
 * and row 3 is 0001.
 */
#include "frontdesk/catalog/w_mf_fwyxm.h"

#include "support/catalog_db.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview_display.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/statictext.h"
#include "support/catalog_window.h"

using namespace pelmo;

namespace {

// Badges run against the staff numbers (0001 has 003, 0002 has 001, 0003 has 002), so sorting by
// one can't pass for sorting by the other. Number 0001 exists in both venues, which makes a staff
// number unique only together with ctbm; queries on it therefore name the venue too.
class StaffWindow : public test::CatalogWindowTest {
protected:
    void SetUp() override {
        test::CatalogWindowTest::SetUp();
        // A fatal failure or a skip in the base setup only returns from that function, so it has
        // to be asked for here before the inserts use the database.
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO cy_ctmc (ctbm, ctmc) VALUES ('02', '二店')");
        // The role codes go in as 02, 01, 03, so a list that merely kept insertion order would
        // fail the check for code order.
        exec(
            "INSERT INTO xt_dmb (xm, bm, mc) VALUES ('职位名称', '02', '技师'), ('职位名称', '01', '助理'), "
            "('职位名称', '03', '发型师')");
        staff("01", "0001", "张一", "003", "助理");
        staff("01", "0002", "张二", "001", "大工");
        staff("01", "0003", "张三", "002", "技师");
        staff("02", "0001", "李一", "001", "发型师");
    }
    void staff(const QString& ctbm, const QString& fwyh, const QString& name, const QString& fwkh,
               const QString& rylb) {
        exec("INSERT INTO cy_fwyk (ctbm, fwyh, fwyxm, fwkh, rylb, bz) VALUES (?, ?, ?, ?, ?, '在职')",
             {ctbm, fwyh, name, fwkh, rylb});
    }
    w_mf_fwyxm* openStaff() { return openFromMenu<w_mf_fwyxm>("m_mf_f_1", "w_mf_fwyxm"); }
    static QStringList numbers(const w_mf_fwyxm* w) {
        QStringList out;
        for (long r = 1; r <= w->dw_1->rowCount(); ++r)
            out << w->dw_1->getItemString(r, QStringLiteral("fwyh"));
        return out;
    }
    // The idle state as a whole: no action pending, the four starting buttons enabled, save and
    // cancel disabled, grid read-only. Tests use it after a save, a cancel or a refusal to show
    // that no part of the edit state is left behind.
    static bool browsing(const w_mf_fwyxm* w) {
        return w->ii_action == 0 && w->cb_add->isEnabled() && w->cb_modi->isEnabled() &&
               w->cb_dele->isEnabled() && w->cb_quit->isEnabled() && !w->cb_ok->isEnabled() &&
               !w->cb_cancel->isEnabled() && w->dw_1->isReadOnly();
    }
};

TEST_F(StaffWindow, OpensOnTheVenueWithTheCaptionsOfTheReportSet) {
    const struct {
        const char* value;
        const char* xm;
        const char* cp;
    } cases[] = {{nullptr, "项目提成(%)", "产品提成(%)"},
                 {"第一套表", "项目提成(%)", "产品提成(%)"},
                 {"第二套表", "熟客提成(%)", "生客提成(%)"}};
    // The window is opened and closed anew for each value, so the captions are checked as set on
    // opening. The null case leaves the setting absent and expects the same captions as the first
    // report set.
    for (const auto& c : cases) {
        clearSetting("XT_BBGS");
        if (c.value) setting("XT_BBGS", QString::fromUtf8(c.value));
        w_mf_fwyxm* w = openStaff();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->dw_1->text("t_xm"), c.xm);
        EXPECT_EQ(w->dw_1->text("t_cp"), c.cp);
        closeWindow("w_mf_fwyxm");
    }
    w_mf_fwyxm* w = openStaff();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->st_title->text(), "  员工资料  ");
    EXPECT_EQ(w->ddlb_ct->text(), "[01] 美发店");
    // Three roles were stored and four entries are expected: one entry stands ahead of the roles,
    // which is why the role with code 01 is at position 2.
    EXPECT_EQ(w->ddlb_ry->totalItems(), 4);
    EXPECT_EQ(w->ddlb_ry->text(2), "助理");                        // in code order
    EXPECT_EQ(numbers(w), (QStringList{"0002", "0003", "0001"}));  // by badge number
    EXPECT_TRUE(browsing(w));
}

TEST_F(StaffWindow, RoleFilterSortAndVenue) {
    w_mf_fwyxm* w = openStaff();
    ASSERT_TRUE(w);
    w->ddlb_ry->setText("助理");
    w->ddlb_ry_selectionchanged();
    EXPECT_EQ(numbers(w), (QStringList{"0002", "0001"}));  // "大工" counts as an assistant
    w->ddlb_px->setText("序号");
    w->ddlb_px_selectionchanged();
    // Sorting keeps the role filter: the same two members remain, now by staff number instead of
    // by badges 001 and 003.
    EXPECT_EQ(numbers(w), (QStringList{"0001", "0002"}));
    w->ddlb_ct->setText("[02] 二店");
    w->ddlb_ct_selectionchanged();
    // The only member of venue 02 has another role, so the assistant filter carried over from
    // venue 01 leaves nothing. Clearing the role then brings that member back.
    EXPECT_EQ(numbers(w), QStringList{});  // the role filter stays
    w->ddlb_ry->setText("");
    w->ddlb_ry_selectionchanged();
    EXPECT_EQ(numbers(w), QStringList{"0001"});
}

TEST_F(StaffWindow, AddPadsNumbersRefusesRepeatsAndMirrorsIntoTheStaffMaster) {
    setting("XT_LSBH", "7777");
    // Staff 0001 of this venue, mirrored before links were kept, and a personnel employee numbered 0001.
    exec(
        "INSERT INTO rs_ygzl (rylsh, gsbh, bmbh, ksbh, bzbh, ygbh, ygxm, ygkh, lgbz, bcbh, jbdwsj) VALUES "
        "('000123', '77', '7701', '770101', '77010101', '0001', '旧名', '999', '4', '03', '20200101'), "
        "('000050', '77', '7750', '775001', '77500101', '0001', '人事员工', '555', '1', '01', '')");
    exec("UPDATE cy_fwyk SET czrq = '2024.02.01' WHERE fwyh = '0002'");  // as an earlier edit stored it
    // The organisation holds the head office's company 77 with the venue's department, section and team.
    exec("INSERT INTO rs_gszl (gsbh, gsmc) VALUES ('77', '总部')");
    exec("INSERT INTO rs_bmzl (bmbh, gsbh, bmmc) VALUES ('7701', '77', '美发店')");
    exec("INSERT INTO rs_kszl (ksbh, bmbh, gsbh) VALUES ('770101', '7701', '77')");
    exec("INSERT INTO rs_bzzl (bzbh, ksbh, bmbh, gsbh) VALUES ('77010101', '770101', '7701', '77')");
    w_mf_fwyxm* w = openStaff();
    ASSERT_TRUE(w);
    w->cb_add->triggerClicked();
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_FALSE(w->dw_1->isReadOnly());
    const long n = w->dw_1->rowCount();
    EXPECT_EQ(n, 4);
    EXPECT_EQ(w->dw_1->getItemString(n, "ctbm"), "01");

    // The typed 3 is padded to 0003 before the comparison, which is how it meets the stored
    // number. A refused number leaves the cell empty.
    type(w->dw_1, n, "fwyh", "3");  // held by another row
    EXPECT_EQ(messages->texts(), QStringList{"编码不能重复!!!"});
    EXPECT_EQ(w->dw_1->getItemString(n, "fwyh"), "");
    messages->clear();
    type(w->dw_1, n, "fwyh", " 7 ");
    EXPECT_EQ(w->dw_1->getItemString(n, "fwyh"), "0007");
    // A repeated badge is only warned about: 2 becomes 002, which 0003 already has, and the value
    // stays. A repeated staff number, by contrast, is refused.
    type(w->dw_1, n, "fwkh", "2");
    EXPECT_EQ(messages->texts(), QStringList{"员工卡号重复,请注意!!!"});
    EXPECT_EQ(w->dw_1->getItemString(n, "fwkh"), "002");
    type(w->dw_1, n, "fwyxm", "王七");
    type(w->dw_1, n, "czrq", "2024.03.01");  // the entry date: shown with dots, kept as eight digits
    EXPECT_EQ(w->dw_1->getItemString(n, "czrq"), "20240301");
    EXPECT_EQ(w->dw_1->display()->text(n, "czrq"), "2024.03.01");

    // Enter in the last column of a filled last row appends a row; the empty row goes at the save.
    w->dw_1->setColumn("bz");
    // Key 13 is Enter. The appended row 5 already carries the venue, and the cursor returns to the
    // number column, ready for the next member.
    EXPECT_EQ(w->dw_1_key(13), 1);
    EXPECT_EQ(w->dw_1->rowCount(), 5);
    EXPECT_EQ(w->dw_1->getItemString(5, "ctbm"), "01");
    EXPECT_EQ(w->dw_1->getColumnName(), "fwyh");

    // Modify a stored row in the same edit: its number is in the staff master already.
    w->dw_1->setItem(3, "fwyxm", "张一改");  // row 3 holds 0001 (by badge number)
    ASSERT_EQ(w->dw_1->getItemString(3, "fwyh"), "0001");
    messages->clear();
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    EXPECT_TRUE(browsing(w));
    // Three stored members plus 0007 make four; row 5, holding nothing but its preset values, must
    // not be stored.
    EXPECT_EQ(committedValue("SELECT count(*) FROM cy_fwyk WHERE ctbm = '01'").toInt(), 4);
    // The value is the venue code followed by the staff number: 01 and 0007 give 010007.
    EXPECT_EQ(text("SELECT fwybm FROM cy_fwyk WHERE ctbm = '01' AND fwyh = '0007'"), "010007");
    EXPECT_EQ(text("SELECT bz FROM cy_fwyk WHERE ctbm = '01' AND fwyh = '0007'"), "在职");
    EXPECT_EQ(text("SELECT czrq FROM cy_fwyk WHERE ctbm = '01' AND fwyh = '0007'"), "20240301");
    // The test never edits the date of 0002, yet the dotted 2024.02.01 must come out of the save
    // as eight digits.
    EXPECT_EQ(text("SELECT czrq FROM cy_fwyk WHERE ctbm = '01' AND fwyh = '0002'"), "20240201");

    // Serials follow the greatest, in the grid's order: 0002, 0003, then 0007.
    EXPECT_EQ(text("SELECT rylsh FROM rs_ygzl WHERE ygbh = '0002'"), "000124");
    EXPECT_EQ(text("SELECT rylsh FROM rs_ygzl WHERE ygbh = '0007'"), "000126");
    EXPECT_EQ(text("SELECT gsbh FROM rs_ygzl WHERE ygbh = '0007'"), "77");
    EXPECT_EQ(text("SELECT bzbh FROM rs_ygzl WHERE ygbh = '0007'"), "77010101");
    // A newly made master row takes the badge as its card number; an existing one keeps its own,
    // as checked for 000123 below.
    EXPECT_EQ(text("SELECT ygkh FROM rs_ygzl WHERE ygbh = '0007'"), "002");
    EXPECT_EQ(text("SELECT czy FROM rs_ygzl WHERE ygbh = '0007'"), "王五");
    // This is not the entry date typed in the grid, 20240301: czrq in the master row holds a
    // different date from czrq in cy_fwyk.
    EXPECT_EQ(text("SELECT czrq FROM rs_ygzl WHERE ygbh = '0007'"), "20240506");
    EXPECT_EQ(text("SELECT ygxm FROM rs_ygzl WHERE rylsh = '000123'"), "张一改");
    // Its card, not the badge the front desk gave (003), is the clock's and stays.
    EXPECT_EQ(text("SELECT ygkh FROM rs_ygzl WHERE rylsh = '000123'"), "999");
    // What the staff window does not hold stays as personnel and attendance keep it.
    EXPECT_EQ(text("SELECT lgbz FROM rs_ygzl WHERE rylsh = '000123'"), "4");
    EXPECT_EQ(text("SELECT bcbh FROM rs_ygzl WHERE rylsh = '000123'"), "03");
    EXPECT_EQ(text("SELECT jbdwsj FROM rs_ygzl WHERE rylsh = '000123'"), "20200101");
    EXPECT_EQ(text("SELECT ygxm FROM rs_ygzl WHERE rylsh = '000050'"), "人事员工");
    // Two rows were there before and three are new, for 0002, 0003 and 0007.
    EXPECT_EQ(committedValue("SELECT count(*) FROM rs_ygzl").toInt(), 5);  // every shown row is mirrored
    // Each staff member now names its own master row.
    EXPECT_EQ(text("SELECT rylsh FROM cy_fwyk WHERE ctbm = '01' AND fwyh = '0001'"), "000123");
    EXPECT_EQ(text("SELECT rylsh FROM cy_fwyk WHERE ctbm = '01' AND fwyh = '0007'"), "000126");
    const long last = w->dw_1->rowCount();
    EXPECT_EQ(w->dw_1->getRow(), last);
    EXPECT_TRUE(w->dw_1->isSelected(last));
}

TEST_F(StaffWindow, RepeatCheckSeesRowsHiddenByTheRoleFilter) {
    w_mf_fwyxm* w = openStaff();
    ASSERT_TRUE(w);
    w->ddlb_ry->setText("技师");
    w->ddlb_ry_selectionchanged();
    ASSERT_EQ(numbers(w), QStringList{"0003"});
    w->cb_modi->triggerClicked();
    type(w->dw_1, 1, "fwyh", "1");  // 0001 is an assistant, hidden
    EXPECT_EQ(messages->texts(), QStringList{"编码不能重复!!!"});
    EXPECT_EQ(w->dw_1->getItemString(1, "fwyh"), "");
    messages->clear();
    // The check has to leave out the row being edited. Its cell is empty after the refusal while
    // the database still holds 0003 for it, so a plain search of the stored numbers would refuse
    // the member's own number.
    type(w->dw_1, 1, "fwyh", "3");  // its own number
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(w->dw_1->getItemString(1, "fwyh"), "0003");
}

TEST_F(StaffWindow, AFailedSaveStoresNothingAndKeepsTheGrid) {
    // The refusal sits on the mirror table, so the staff row itself is acceptable and only the
    // second table fails. Both counts must still be zero, which requires the two writes to share
    // one transaction.
    test::refuseRows(session->sqlca, "rs_ygzl", "ygxm", "坏");
    w_mf_fwyxm* w = openStaff();
    ASSERT_TRUE(w);
    w->cb_add->triggerClicked();
    const long n = w->dw_1->rowCount();
    type(w->dw_1, n, "fwyh", "8");
    type(w->dw_1, n, "fwyxm", "坏");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"数据保存失败，输入数据无效!!!"});
    EXPECT_EQ(committedValue("SELECT count(*) FROM cy_fwyk WHERE fwyh = '0008'").toInt(), 0);
    EXPECT_EQ(committedValue("SELECT count(*) FROM rs_ygzl").toInt(), 0);
    // The window stays in add mode with the typed row in place, so correcting the name and
    // pressing save again is enough. The mirror then holds four rows: the three stored members and
    // the new one.
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_EQ(w->dw_1->getItemString(n, "fwyxm"), "坏");
    type(w->dw_1, n, "fwyxm", "好");
    messages->clear();
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(committedValue("SELECT count(*) FROM cy_fwyk WHERE fwyh = '0008'").toInt(), 1);
    EXPECT_EQ(committedValue("SELECT count(*) FROM rs_ygzl").toInt(), 4);
}

TEST_F(StaffWindow, AFailedCommitIsToldAndASecondPressSaves) {
    w_mf_fwyxm* w = openStaff();
    ASSERT_TRUE(w);
    // Here the failure comes at the commit instead of at a row. The failed attempt must leave the
    // new row still pending in the grid, or the second press would find nothing to insert.
    test::refuseCommits(session->sqlca, "cy_fwyk");
    w->cb_add->triggerClicked();
    const long n = w->dw_1->rowCount();
    type(w->dw_1, n, "fwyh", "8");
    type(w->dw_1, n, "fwyxm", "新人");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"数据保存失败，输入数据无效!!!"});
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_EQ(w->dw_1->getItemString(n, "fwyxm"), "新人");
    EXPECT_EQ(committedValue("SELECT count(*) FROM cy_fwyk WHERE fwyh = '0008'").toInt(), 0);
    EXPECT_EQ(committedValue("SELECT count(*) FROM rs_ygzl").toInt(), 0);
    test::openCommits(session->sqlca);
    messages->clear();
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(committedValue("SELECT count(*) FROM cy_fwyk WHERE fwyh = '0008'").toInt(), 1);
    EXPECT_EQ(committedValue("SELECT count(*) FROM rs_ygzl WHERE ygxm = '新人'").toInt(), 1);
    EXPECT_TRUE(browsing(w));
}

// As on screen: after "编码不能重复!!!" the typing goes into the new row, where the cursor is shown, and the
// stored staff member whose number was repeated stays as it was.
TEST_F(StaffWindow, AfterARefusedNumberTypingGoesWhereTheCursorIs) {
    w_mf_fwyxm* w = openStaff();
    ASSERT_TRUE(w);
    // Real key presses go to the window with the focus, so it is activated first, and again after
    // the message box has closed.
    test::activate(w);
    w->cb_add->triggerClicked();
    test::processEvents();
    const long n = w->dw_1->rowCount();
    {
        test::OnScreenMessages boxes;
        test::typeText("1");
        test::pressKey(vk::Tab);
        test::processEvents();
        EXPECT_EQ(boxes.texts, QStringList{"编码不能重复!!!"});
    }
    test::activate(w);
    test::processEvents();
    // The refusal must not move the current row to the member already holding 0001; otherwise the
    // name typed next would overwrite that member's name.
    EXPECT_EQ(w->dw_1->getRow(), n);
    test::typeText("8");
    test::pressKey(vk::Tab);
    test::typeText("新人");
    test::pressKey(vk::Tab);
    test::processEvents();
    w->cb_ok->triggerClicked();
    EXPECT_EQ(text("SELECT fwyxm FROM cy_fwyk WHERE ctbm = '01' AND fwyh = '0001'"), "张一");
    EXPECT_EQ(text("SELECT fwyxm FROM cy_fwyk WHERE ctbm = '01' AND fwyh = '0008'"), "新人");
}

TEST_F(StaffWindow, ARowAnotherWorkstationChangedIsReadAgainNotWrittenOver) {
    w_mf_fwyxm* w = openStaff();
    ASSERT_TRUE(w);
    w->cb_modi->triggerClicked();
    ASSERT_EQ(w->dw_1->getItemString(3, "fwyh"), "0001");  // by badge number
    type(w->dw_1, 3, "fwyxm", "张一改");
    // A second connection changes and commits the row after the window has read it. The window's
    // save then meets a row that differs from what it loaded.
    Transaction other(QStringLiteral("other"));
    ASSERT_EQ(other.connect(db->params()), 0);
    ASSERT_EQ(other.execute("UPDATE cy_fwyk SET fwyxm = '张一新' WHERE ctbm = '01' AND fwyh = '0001'"), 0);
    ASSERT_EQ(other.commit(), 0);

    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{DataStore::rowChangedMessage()});
    EXPECT_EQ(text("SELECT fwyxm FROM cy_fwyk WHERE ctbm = '01' AND fwyh = '0001'"), "张一新");
    EXPECT_EQ(count("SELECT count(*) FROM rs_ygzl"), 0) << "nothing of the refused save is kept";
    // Unlike a failed save, this refusal ends the edit: the typed name is dropped and the grid is
    // read again.
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(w->dw_1->getItemString(3, "fwyxm"), "张一新") << "the window shows what is stored now";

    // A delete of a row changed meanwhile is refused the same way.
    ASSERT_EQ(other.execute("UPDATE cy_fwyk SET fwyxm = '张一再' WHERE ctbm = '01' AND fwyh = '0001'"), 0);
    ASSERT_EQ(other.commit(), 0);
    messages->clear();
    w->dw_1->setRow(3);
    // Answer 1 confirms the deletion and answer 2 declines it. The refusal follows the question,
    // hence the look at the last message only.
    messages->answer(1, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(messages->texts().last(), DataStore::rowChangedMessage());
    EXPECT_EQ(count("SELECT count(*) FROM cy_fwyk WHERE ctbm = '01' AND fwyh = '0001'"), 1);
    EXPECT_EQ(numbers(w).size(), 3);
}

TEST_F(StaffWindow, CommissionsAndNamesAreCheckedByTheirColumns) {
    w_mf_fwyxm* w = openStaff();
    ASSERT_TRUE(w);
    w->cb_modi->triggerClicked();
    struct Case {
        const char* column;
        const char* typed;
        const char* message;  // "" when taken
        const char* stored;
    } cases[] = {
        {"tcje", "150", "项目提成(%)必须在0到100之间!!!", ""},
        {"tcje", "-1", "项目提成(%)必须在0到100之间!!!", ""},
        {"tcje", "12.5", "", "12.50"},
        {"lpcs", "12.5", "产品提成(%)必须是整数!!!", ""},  // whole percent: not rounded to 13
        {"lpcs", "13", "", "13"},
        {"fwyxm", "", "姓名不能为空!!!", "张二"},
        {"fwyxm", "一二三四五六七八九十一二三四五六七八九十一", "姓名最多20个字符!!!", "张二"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        messages->clear();
        type(w->dw_1, 1, c.column, c.typed);
        EXPECT_EQ(messages->texts(), *c.message ? QStringList{c.message} : QStringList());
        if (*c.stored) {
            EXPECT_EQ(w->dw_1->getItemString(1, c.column), c.stored);
        }
        w->dw_1->setText(QString::fromUtf8(c.stored));  // what stays typed is put right again
        w->dw_1->acceptText();
    }
    messages->clear();
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(text("SELECT tcje FROM cy_fwyk WHERE ctbm = '01' AND fwyh = '0002'").toDouble(), 12.5);
    EXPECT_EQ(text("SELECT lpcs FROM cy_fwyk WHERE ctbm = '01' AND fwyh = '0002'").toDouble(), 13);

    // A new member without a name: the save is refused at the name, nothing is stored.
    w->cb_add->triggerClicked();
    const long n = w->dw_1->rowCount();
    type(w->dw_1, n, "fwyh", "9");
    messages->clear();
    w->cb_ok->triggerClicked();
    // Two messages in this order: the name column's own refusal, then the general failure of the
    // save. The cursor ends on the name, where the correction is due.
    EXPECT_EQ(messages->texts(), (QStringList{"姓名不能为空!!!", "数据保存失败，输入数据无效!!!"}));
    EXPECT_EQ(count("SELECT count(*) FROM cy_fwyk WHERE fwyh = '0009'"), 0);
    EXPECT_EQ(w->dw_1->getColumnName(), "fwyxm");
}

TEST_F(StaffWindow, DeleteCancelAndAddWithoutVenue) {
    exec("INSERT INTO rs_ygzl (rylsh, ygbh, ygxm) VALUES ('000001', '0003', '张三')");
    w_mf_fwyxm* w = openStaff();
    ASSERT_TRUE(w);
    // Deleting acts on the current row, so the row is set first. Declining leaves the list and the
    // selection as they were.
    w->dw_1->setRow(2);
    messages->answer(2, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(numbers(w).size(), 3);
    EXPECT_TRUE(w->dw_1->isSelected(2));
    messages->answer(1, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();  // row 2 holds 0003
    EXPECT_EQ(numbers(w), (QStringList{"0002", "0001"}));
    EXPECT_EQ(w->dw_1->getRow(), 2);  // the last row of the reloaded list
    EXPECT_TRUE(w->dw_1->isSelected(2));
    EXPECT_EQ(committedValue("SELECT count(*) FROM rs_ygzl WHERE ygbh = '0003'").toInt(),
              1);  // never touched
    EXPECT_TRUE(browsing(w));

    w->cb_add->triggerClicked();
    w->dw_1_key(13);
    w->cb_cancel->triggerClicked();
    EXPECT_EQ(numbers(w).size(), 2);
    EXPECT_TRUE(browsing(w));

    // The first entry of the venue list stands for no venue: the grid is empty and adding is
    // refused without leaving the idle state.
    w->ddlb_ct->selectItem(1);
    w->ddlb_ct_selectionchanged();
    EXPECT_EQ(numbers(w).size(), 0);
    w->cb_add->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "请先选择消费地点!!!");
    EXPECT_TRUE(browsing(w));
}

}  // namespace
