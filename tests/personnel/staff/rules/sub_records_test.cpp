/*
 * Covers the lists that hang on a staff record, with the family members in rs_jtcy as the example.
 * A list is retrieved and edited in a data store, prepareSave then drops rows without their main
 * column, numbers the rest from 1 and stamps them, and saveStep writes the result. The order
 * matters, since saveStep writes the store as prepareSave left it. Later tests compare the page
 * table with the view definitions and delete a staff record together with its lists.
 */
#include "personnel/staff/rules/sub_records.h"
#include "runtime/dataview/save.h"
#include "staff_fixture.h"

namespace pelmo::test {
namespace {

using namespace staffrec;

// The numbers in xh are text without leading zeros, which is what makes lists of ten and more rows
// interesting.
class SubRecordTest : public StaffRulesTest {
protected:
    /// Eleven family members of staff 000001 numbered "1" to "11", named 成员01 .. 成员11.
    void elevenMembers() {
        for (int i = 1; i <= 11; ++i)
            row("rs_jtcy", {{"rylsh", "000001"},
                            {"xh", QString::number(i)},
                            {"cyxm", QStringLiteral("成员%1").arg(i, 2, 10, QChar(u'0'))},
                            {"czrq", "20240101"}});
        // A row of another staff member with the same number 1, to show that renumbering stays
        // within one serial.
        row("rs_jtcy", {{"rylsh", "000002"}, {"xh", "1"}, {"cyxm", "别人"}});
    }
    // Sorted by name and not by number, so each person keeps a fixed place in the result while the
    // numbers change.
    QStringList stored(const char* rylsh) {
        QStringList out;
        for (const Values& r :
             sqlca.selectAll(QStringLiteral("SELECT xh, cyxm FROM rs_jtcy WHERE rylsh = ? ORDER BY cyxm"),
                             {QString::fromLatin1(rylsh)}))
            out << r[0].toString() + u'=' + r[1].toString();
        return out;
    }
};

// The rows are numbered in text order, so 成员10 moves from "10" to "2" while 成员02, still stored as
// "2", moves to "4". Written one row at a time, the first change would meet a number that is still
// in use.
TEST_F(SubRecordTest, RenumberingBeyondNineRowsNeverClashesWithAKeptNumber) {
    elevenMembers();
    auto ds = store("d_rs_jtqk");
    ASSERT_EQ(ds->retrieve({Value("000001")}), 11);
    // Text order: "1", "10", "11", "2", ... "9".
    EXPECT_EQ(ds->getItemString(2, "xh"), "10");
    EXPECT_EQ(ds->getItemString(4, "xh"), "2");

    prepareSave(*ds, QStringLiteral("cyxm"), QStringLiteral("10:20:30"), QStringLiteral("王五"));
    const SaveOutcome saved = saveStep(sqlca, {ds.get()});
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();

    // The rows stand numbered 1 to 11 in the order they stood: 成员10 is now "2".
    EXPECT_EQ(stored("000001"),
              (QStringList{"1=成员01", "4=成员02", "5=成员03", "6=成员04", "7=成员05", "8=成员06", "9=成员07",
                           "10=成员08", "11=成员09", "2=成员10", "3=成员11"}));
    // The time and the user are stamped on all eleven rows, while the entry date keeps its old
    // value.
    EXPECT_EQ(
        count("SELECT count(*) FROM rs_jtcy WHERE rylsh = '000001' AND czsj = '10:20:30' AND czy = '王五' "
              "AND czrq = '20240101'"),
        11);
    EXPECT_EQ(stored("000002"), (QStringList{"1=别人"}));
    // Saved again unchanged: the numbers hold.
    ASSERT_EQ(ds->retrieve({Value("000001")}), 11);
    // A second pass reads the rows in the text order of their new numbers, which differs from the
    // order just saved. The count shows that no row is lost on the way.
    prepareSave(*ds, QStringLiteral("cyxm"), QStringLiteral("10:20:31"), QStringLiteral("王五"));
    ASSERT_TRUE(saveStep(sqlca, {ds.get()}).ok);
    EXPECT_EQ(count("SELECT count(*) FROM rs_jtcy WHERE rylsh = '000001'"), 11);
}

TEST_F(SubRecordTest, RowsWithoutTheirMainColumnGoAndTheRestCloseUp) {
    row("rs_jtcy", {{"rylsh", "000001"}, {"xh", "1"}, {"cyxm", "甲"}});
    row("rs_jtcy", {{"rylsh", "000001"}, {"xh", "2"}, {"cyxm", "乙"}});
    row("rs_jtcy", {{"rylsh", "000001"}, {"xh", "3"}, {"cyxm", "丙"}});
    row("rs_jtcy", {{"rylsh", "000001"}, {"xh", "4"}, {"cyxm", "丁"}});
    auto ds = store("d_rs_jtqk");
    ASSERT_EQ(ds->retrieve({Value("000001")}), 4);
    // Blanks and null both count as an empty main column. The row is not just skipped: its stored
    // counterpart is deleted as well.
    ds->setItem(2, "cyxm", Value("   "));  // a stored row emptied: deleted
    ds->setItem(3, "cyxm", Value());
    // The new row is numbered 5 because the emptied rows are still in the store; the gaps close
    // only in prepareSave.
    const long added = appendStampedRow(*ds, QStringLiteral("000001"), QDateTime({2024, 5, 6}, {9, 30}),
                                        QStringLiteral("王五"));
    ASSERT_EQ(added, 5);
    EXPECT_EQ(ds->getItemString(5, "xh"), "5");
    EXPECT_EQ(ds->getItemString(5, "czrq"), "20240506");
    EXPECT_EQ(ds->getItemString(5, "czsj"), "09:30:00");
    ds->setItem(5, "cyxm", Value("戊"));
    // Appended and never filled, this row disappears without an error.
    appendStampedRow(*ds, QStringLiteral("000001"), QDateTime({2024, 5, 6}, {9, 30}), QStringLiteral("王五"));

    prepareSave(*ds, QStringLiteral("cyxm"), QStringLiteral("10:00:00"), QStringLiteral("王五"));
    // Six rows less the two emptied and the unused one leave three.
    EXPECT_EQ(ds->rowCount(), 3);
    ASSERT_TRUE(saveStep(sqlca, {ds.get()}).ok);
    EXPECT_EQ(column("SELECT cyxm FROM rs_jtcy WHERE rylsh = '000001' ORDER BY xh"),
              (QStringList{"甲", "丁", "戊"}));
    EXPECT_EQ(column("SELECT xh FROM rs_jtcy WHERE rylsh = '000001' ORDER BY xh"),
              (QStringList{"1", "2", "3"}));
}

// The first prepareSave has already renumbered the store when the write fails. The store must
// still know the stored numbers, or the second try could not find its rows.
TEST_F(SubRecordTest, FailedSaveKeepsRowsForASecondTry) {
    elevenMembers();
    auto ds = store("d_rs_jtqk");
    ASSERT_EQ(ds->retrieve({Value("000001")}), 11);
    const long added = appendStampedRow(*ds, QStringLiteral("000001"), QDateTime({2024, 5, 6}, {9, 30}),
                                        QStringLiteral("王五"));
    ds->setItem(added, "cyxm", Value("新"));
    // Another workstation took number 12 meanwhile: the save fails and changes nothing.
    row("rs_jtcy", {{"rylsh", "000001"}, {"xh", "12"}, {"cyxm", "外来"}});
    prepareSave(*ds, QStringLiteral("cyxm"), QStringLiteral("10:20:30"), QStringLiteral("王五"));
    EXPECT_FALSE(saveStep(sqlca, {ds.get()}).ok);
    // Eleven old rows and the foreign one carry no time stamp, so not even the rows before the
    // clash were changed.
    EXPECT_EQ(count("SELECT count(*) FROM rs_jtcy WHERE rylsh = '000001' AND czsj IS NULL"), 12);
    EXPECT_EQ(text("SELECT xh FROM rs_jtcy WHERE rylsh = '000001' AND cyxm = '成员10'"), "10");

    exec("DELETE FROM rs_jtcy WHERE cyxm = '外来'");
    ASSERT_EQ(sqlca.commit(), 0);
    // Prepared again from rows that already carry their new numbers. The order of the rows
    // decides, so the numbers come out the same: 成员10 is 2 and the new row 12.
    prepareSave(*ds, QStringLiteral("cyxm"), QStringLiteral("10:20:31"), QStringLiteral("王五"));
    const SaveOutcome again = saveStep(sqlca, {ds.get()});
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    EXPECT_EQ(text("SELECT xh FROM rs_jtcy WHERE rylsh = '000001' AND cyxm = '成员10'"), "2");
    EXPECT_EQ(text("SELECT xh FROM rs_jtcy WHERE rylsh = '000001' AND cyxm = '新'"), "12");
    EXPECT_EQ(count("SELECT count(*) FROM rs_jtcy WHERE rylsh = '000001'"), 12);
}

TEST_F(SubRecordTest, PageTableNamesEveryPage) {
    QStringList tables;
    // A misspelt view, column or table name in the page table would otherwise show only when that
    // page is opened.
    for (const SubRecordPage& p : subRecordPages()) {
        tables << p.table;
        auto ds = store(p.view.toLatin1().constData());
        ASSERT_TRUE(ds->definition()) << p.view.toStdString();
        for (const QString& c :
             {p.mainColumn, p.entryColumn, p.appendColumn, p.requiredColumn, p.focusColumn})
            EXPECT_GE(ds->definition()->columnIndex(c), 0) << p.view.toStdString() << " " << c.toStdString();
        EXPECT_EQ(ds->updateTable(), p.table);
        // There are no rows for this serial, so 0 is a good answer; a negative result means that
        // the view's statement failed.
        EXPECT_GE(ds->retrieve({Value("000001")}), 0) << ds->lastError().toStdString();
    }
    EXPECT_EQ(tables.size(), 8);
    for (const QString& t : subRecordTables()) EXPECT_TRUE(tables.contains(t)) << t.toStdString();
    // Pages are found by their own number and not by their position, so numbers may be missing: 2
    // gives a null pointer, which a caller has to test.
    EXPECT_EQ(subRecordPage(3)->grid, "dw_3");
    EXPECT_EQ(subRecordPage(10)->caption, ": 工资构成");
    EXPECT_EQ(subRecordPage(2), nullptr);
}

TEST_F(SubRecordTest, DeletingAStaffRecordTakesEverySubRecordAlong) {
    staff("000001", "0001", "张三");
    staff("000002", "0002", "李四");
    // Both staff members get a row in each table, so a delete that forgets a table shows up as
    // well as one that ignores the serial.
    for (const QString& t : subRecordTables()) {
        row(t, {{"rylsh", "000001"}, {"xh", "1"}});
        row(t, {{"rylsh", "000002"}, {"xh", "1"}});
    }
    QString err;
    ASSERT_TRUE(deleteStaffRows(sqlca, QStringLiteral("000001"), &err)) << err.toStdString();
    // The delete leaves the commit to its caller, so it can be part of a larger transaction.
    ASSERT_EQ(sqlca.commit(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM rs_ygzl"), 1);
    for (const QString& t : subRecordTables()) {
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE rylsh = '000001'").arg(t)), 0)
            << t.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE rylsh = '000002'").arg(t)), 1)
            << t.toStdString();
    }
    // Gone meanwhile: nothing is deleted and the caller is told.
    EXPECT_FALSE(deleteStaffRows(sqlca, QStringLiteral("000001"), &err));
    sqlca.rollback();
}

}  // namespace
}  // namespace pelmo::test
