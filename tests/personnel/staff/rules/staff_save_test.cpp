/*
 * Runs whole saves of a staff record with its pay items through saveStaffRecord and reads the
 * tables back. A test fills the form and pay stores with prepareAdd or prepareModify, adds pay
 * items, and then calls save, which needs the form and the offered numbers those helpers leave in
 * the fixture. What follows from the record is checked with it: the numbers, the card, the
 * dormitory lists and the yearly tables, all of which must change together or not at all. The last
 * two tests form a pair: one is the body of a worker process, the other starts several of them
 * against the same database.
 */
#include "personnel/staff/rules/staff_rules.h"
#include "personnel/staff/rules/staff_save.h"
#include "personnel/staff/rules/sub_records.h"
#include "staff_fixture.h"
#include "support/workers.h"

namespace pelmo::test {
namespace {

using namespace staffrec;
using Outcome = StaffSaveResult::Outcome;

// A fixed moment, so that the stamps 20240506 and 09:30:15 can be compared literally and the month
// that counts as current is May 2024.
const QDateTime kNow({2024, 5, 6}, {9, 30, 15});

// Holds the two stores and the offered numbers between preparing and saving. A test that retries
// after a refused save relies on this: it calls save again on the same stores without preparing
// anew.
class StaffSaveTest : public StaffRulesTest {
protected:
    void SetUp() override {
        StaffRulesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        form = store("d_rs_zyzl");
        pay = store("d_rs_gzxm");
    }
    /// A new record in the form as the add prepares it, with the numbers offered now.
    void prepareAdd(const char* ygxm, Cells more = {}) {
        // Kept in the fixture because the save is also told which number was offered. That lets it
        // tell an untouched offer, which it may replace, from a number the user typed, which it
        // may only accept or refuse.
        offered = offerNumbers(sqlca);
        form->reset();
        pay->reset();
        ASSERT_EQ(form->insertRow(0), 1);
        form->setItem(1, "rylsh", offered.rylsh);
        form->setItem(1, "ygbh", offered.ygbh);
        form->setItem(1, "ygxm", Value(QString::fromUtf8(ygxm)));
        form->setItem(1, "lgbz", Value("1"));
        // These cells come last and so override the defaults above, for example a typed ygbh in
        // place of the offered one.
        for (const auto& [column, value] : more) form->setItem(1, QString::fromLatin1(column), value);
    }
    void prepareModify(const char* rylsh) {
        ASSERT_EQ(form->retrieve({Value(rylsh)}), 1);
        // The row count is not checked, since a staff member may have no pay items.
        pay->retrieve({Value(rylsh)});
    }
    void payItem(const char* gzmc, Cells more = {}) {
        // The new row takes its serial from the form, so the form must have been prepared before
        // this is called.
        const long r = appendStampedRow(*pay, form->getItemString(1, "rylsh"), kNow, QStringLiteral("王五"));
        pay->setItem(r, "gzmc", Value(QString::fromUtf8(gzmc)));
        for (const auto& [column, value] : more) pay->setItem(r, QString::fromLatin1(column), value);
    }
    StaffSaveResult save(bool adding, bool privileged = false) {
        StaffSaveRequest req;
        req.adding = adding;
        // A modify has no offered number and passes an empty one.
        req.offeredNumber = adding ? offered.ygbh : QString();
        req.now = kNow;
        req.czy = QStringLiteral("王五");
        req.privileged = privileged;
        const StaffSaveResult r = saveStaffRecord(sqlca, *form, *pay, req);
        // Holds for every outcome, refusals and failures included: the save ends its own
        // transaction, so no lock outlives it and a later statement starts afresh.
        EXPECT_FALSE(sqlca.inTransaction());
        return r;
    }

    std::unique_ptr<DataStore> form;
    std::unique_ptr<DataStore> pay;
    OfferedNumbers offered;
};

// On an empty table the numbers start at 1. The second pay item has no name, so it is dropped and
// the remaining two are stored as 1 and 2 instead of 1 and 3.
TEST_F(StaffSaveTest, FirstRecordGetsTheFirstNumbersWithItsPayItems) {
    prepareAdd("张三", {{"ygkh", "K01"}});
    EXPECT_EQ(offered.rylsh, "000001");
    EXPECT_EQ(offered.ygbh, "0001");
    payItem("基本工资", {{"gzbh", "0001"}, {"gzje", 0}, {"jsfs", "按固定数值"}});
    payItem("");
    payItem("奖金", {{"gzbh", "0002"}});
    const StaffSaveResult r = save(true);
    ASSERT_EQ(r.outcome, Outcome::Saved) << r.error.toStdString();
    EXPECT_EQ(r.rylsh, "000001");
    EXPECT_EQ(text("SELECT ygbh FROM rs_ygzl WHERE rylsh = '000001'"), "0001");
    EXPECT_EQ(text("SELECT jbdwsj FROM rs_ygzl WHERE rylsh = '000001'"),
              "20240506");  // in service with a card
    EXPECT_EQ(text("SELECT czrq || ' ' || czsj || ' ' || czy FROM rs_ygzl"), "20240506 09:30:15 王五");
    EXPECT_EQ(column("SELECT xh || gzmc FROM rs_gzxm WHERE rylsh = '000001' ORDER BY xh"),
              (QStringList{"1基本工资", "2奖金"}));
    // A successful save also clears the change marks in both stores, so that they agree with the
    // database.
    EXPECT_EQ(form->getItemStatus(1, QString()), ItemStatus::NotModified);
    EXPECT_EQ(pay->modifiedCount(), 0);
}

// The greatest number counts whoever holds it: 000041 and 0099 belong to someone out of service
// and still lead to 000042 and 0100.
TEST_F(StaffSaveTest, NumbersFollowTheGreatestStored) {
    staff("000041", "0099", "甲", {{"lgbz", "0"}});
    staff("000007", "0012", "乙");
    prepareAdd("丙");
    EXPECT_EQ(offered.rylsh, "000042");
    EXPECT_EQ(offered.ygbh, "0100");
    // Another workstation saves a record meanwhile: the save numbers again under the lock.
    staff("000042", "0100", "丁");
    const StaffSaveResult r = save(true);
    ASSERT_EQ(r.outcome, Outcome::Saved) << r.error.toStdString();
    EXPECT_EQ(r.rylsh, "000043");
    EXPECT_EQ(text("SELECT ygbh FROM rs_ygzl WHERE rylsh = '000043'"), "0101");
    // The numbers finally stored are written back to the form, so it shows 000043 and 0101 and no
    // longer the offer that was overtaken.
    EXPECT_EQ(form->getItemString(1, "rylsh"), "000043");
    EXPECT_EQ(form->getItemString(1, "ygbh"), "0101");
}

// A typed number is treated differently from an offered one: it is not replaced when somebody in
// service holds it, but refused with NumberTaken, and nothing is written.
TEST_F(StaffSaveTest, RepeatRulesOfAddAndModify) {
    staff("000001", "0012", "甲");
    staff("000002", "0013", "乙");
    staff("000003", "A13", "丙", {{"lgbz", "0"}});

    prepareAdd("丁", {{"ygbh", "0012"}});
    EXPECT_EQ(save(true).outcome, Outcome::NumberTaken);
    EXPECT_EQ(count("SELECT count(*) FROM rs_ygzl"), 3);
    EXPECT_EQ(form->getItemString(1, "ygbh"), "0012");  // the form keeps what was typed
    // The number of a staff member who has left may be given again.
    form->setItem(1, "ygbh", Value("a13"));
    ASSERT_EQ(save(true).outcome, Outcome::Saved);

    // A modify keeps its own number; another's in-service number is refused.
    prepareModify("000001");
    // The staff number is left as it is, and the record's own row does not count as a repeat of
    // it.
    form->setItem(1, "ygxm", Value("甲改"));
    ASSERT_EQ(save(false).outcome, Outcome::Saved);
    EXPECT_EQ(text("SELECT ygxm FROM rs_ygzl WHERE rylsh = '000001'"), "甲改");
    prepareModify("000001");
    form->setItem(1, "ygbh", Value("0013"));
    EXPECT_EQ(save(false).outcome, Outcome::NumberTaken);
    EXPECT_EQ(text("SELECT ygbh FROM rs_ygzl WHERE rylsh = '000001'"), "0012");
}

// A name of blanks counts as missing and stops the save before anything is stored. An empty form
// is reported as NoRow instead.
TEST_F(StaffSaveTest, NameIsRequired) {
    prepareAdd("   ");
    EXPECT_EQ(save(true).outcome, Outcome::NameMissing);
    EXPECT_EQ(count("SELECT count(*) FROM rs_ygzl"), 0);
    form->reset();
    EXPECT_EQ(save(false).outcome, Outcome::NoRow);
}

TEST_F(StaffSaveTest, CardOfStaffWhoLeftIsWrappedOnceAndTheYearlyTablesGetItPlain) {
    QString err;
    ASSERT_TRUE(YearlyTables::ensure(sqlca, schema, QStringLiteral("kq_rr"), 2024, &err))
        << err.toStdString();
    staff("000001", "0001", "甲", {{"ygkh", "123"}});
    row("kq_rr2024", {{"rylsh", "000001"}, {"kqrq", "20240510"}, {"ygkh", "123"}});
    row("kq_rr2024", {{"rylsh", "000001"}, {"kqrq", "20240410"}, {"ygkh", "123"}});
    // The second round reads back a record whose card is already [123] and whose leaving date is
    // set, so it would show a doubled bracket. The name changes each time, which gives every save
    // something to write and lets the final 甲1 prove that the second one reached the yearly table.
    for (int i = 0; i < 2; ++i) {
        prepareModify("000001");
        form->setItem(1, "lgbz", Value("4"));
        form->setItem(1, "ygxm", Value(QStringLiteral("甲%1").arg(i)));
        ASSERT_EQ(save(false).outcome, Outcome::Saved);
        EXPECT_EQ(text("SELECT ygkh FROM rs_ygzl WHERE rylsh = '000001'"), "[123]");
        EXPECT_EQ(text("SELECT lgsj FROM rs_ygzl WHERE rylsh = '000001'"), "20240506");
    }
    // The yearly row holds the card without brackets although the staff record holds [123]. The
    // row of 10 May lies in the month of kNow and is updated; that of 10 April is not.
    EXPECT_EQ(text("SELECT ygkh || ygxm FROM kq_rr2024 WHERE kqrq = '20240510'"), "123甲1");
    EXPECT_EQ(text("SELECT ygxm FROM kq_rr2024 WHERE kqrq = '20240410'"), "");  // an earlier month stays
}

// The staff table and a punch table as an earlier version made them, with a card of 20 characters: once
// the schema is installed again, a staff member with a 20-character card leaves, the record keeps the
// wrapped card whole, this month's punch gets the card plain, and the punch table holds a wrapped card too.
TEST_F(StaffSaveTest, ADepartureWithATwentyCharacterCardSavesAfterAnUpgrade) {
    QString err;
    ASSERT_TRUE(YearlyTables::ensure(sqlca, schema, QStringLiteral("kq_jl"), 2024, &err))
        << err.toStdString();
    // Both tables were just made at their present width, so they are dropped and built again from
    // narrowed definitions.
    ASSERT_EQ(sqlca.execute(QStringLiteral("DROP TABLE rs_ygzl")), 0);
    ASSERT_EQ(sqlca.execute(QStringLiteral("DROP TABLE kq_jl2024")), 0);
    for (const auto& [table, def] :
         {std::pair{QStringLiteral("rs_ygzl"), *schema.table("rs_ygzl")},
          std::pair{QStringLiteral("kq_jl2024"), *schema.yearlyTemplate("kq_jl")}}) {
        // Works on a copy, because the ensure further down needs the schema's own definitions with
        // the full width.
        TableDef old = def;
        for (TableColumn& c : old.columns)
            if (c.name == u"ygkh") c.type.length = 20;
        for (const QString& sql : Schema::createStatements(old, sqlca.dialect(), table))
            ASSERT_EQ(sqlca.execute(sql), 0) << sql.toStdString() << ": " << sqlca.sqlerrtext.toStdString();
    }
    ASSERT_EQ(sqlca.commit(), 0);
    // One letter and 19 digits make 20 characters, exactly the old width; with its brackets the
    // card needs 22.
    const QString card = QStringLiteral("K1234567890123456789");
    staff("000001", "0001", "甲", {{"ygkh", card}});
    row("kq_jl2024", {{"rylsh", "000001"}, {"skrq", "20240506"}, {"sksj", "09:00:00"}, {"ygkh", card}});
    // Shows that the old width is really in force. Without this the test would also pass on tables
    // that had never been narrow.
    ASSERT_EQ(sqlca.execute(QStringLiteral("UPDATE rs_ygzl SET ygkh = ? WHERE rylsh = '000001'"),
                            {u'[' + card + u']'}),
              -1)
        << "narrow before";
    // Ends the transaction of the refused update. The rows above were committed as they were
    // inserted and stay.
    sqlca.rollback();

    ASSERT_TRUE(schema.ensure(sqlca, nullptr, &err)) << err.toStdString();
    prepareModify("000001");
    form->setItem(1, "lgbz", Value("4"));
    const StaffSaveResult saved = save(false);
    ASSERT_EQ(saved.outcome, Outcome::Saved) << saved.error.toStdString();
    EXPECT_EQ(text("SELECT ygkh FROM rs_ygzl WHERE rylsh = '000001'"), u'[' + card + u']');
    EXPECT_EQ(text("SELECT lgsj FROM rs_ygzl WHERE rylsh = '000001'"), "20240506");
    EXPECT_EQ(text("SELECT ygkh FROM kq_jl2024 WHERE rylsh = '000001'"), card);
    // The save itself writes only the plain card here, so the width of the punch table is tested
    // with a separate row of 22 characters.
    row("kq_jl2024",
        {{"rylsh", "000001"}, {"skrq", "20240507"}, {"sksj", "09:00:00"}, {"ygkh", u'[' + card + u']'}});
    EXPECT_EQ(text("SELECT ygkh FROM kq_jl2024 WHERE skrq = '20240507'"), u'[' + card + u']');
}

// Each dormitory row keeps its occupants twice: as entries [bed:name] in cwxm and as a count in
// ssrs. Both must follow every move, so the tests compare them as one text.
class StaffBedSaveTest : public StaffSaveTest {
protected:
    void SetUp() override {
        StaffSaveTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        row("rs_ygss", {{"ssbh", "S01"}, {"ssrs", 2}, {"cwxm", "[1:甲][3:乙]"}});
        row("rs_ygss", {{"ssbh", "S02"}, {"ssrs", 0}, {"cwxm", ""}});
        staff("000001", "0001", "甲", {{"ssbh", "S01"}, {"cwbh", "1"}});
    }
    // Gives list and count joined by a slash, such as [3:乙]/1. An empty dormitory gives "/0" and
    // an unknown one an empty text, so the two cannot be confused.
    QString beds(const char* ssbh) {
        const QList<Values> r = sqlca.selectAll(
            QStringLiteral("SELECT cwxm, ssrs FROM rs_ygss WHERE ssbh = ?"), {QString::fromLatin1(ssbh)});
        return r.isEmpty() ? QString() : r[0][0].toString() + u'/' + QString::number(r[0][1].toInt());
    }
};

TEST_F(StaffBedSaveTest, MovingBedsChangesBothListsWithTheSave) {
    // The old bed is not set in the form; the save has to find S01 and bed 1 from the stored
    // record. It takes [1:甲] out there, leaving a count of 1, and enters [2:甲] in S02.
    prepareModify("000001");
    form->setItem(1, "ssbh", Value("S02"));
    form->setItem(1, "cwbh", Value("2"));
    ASSERT_EQ(save(false).outcome, Outcome::Saved);
    EXPECT_EQ(beds("S01"), "[3:乙]/1");
    EXPECT_EQ(beds("S02"), "[2:甲]/1");
    // Saved again unchanged: the entry stays and so does the count.
    prepareModify("000001");
    ASSERT_EQ(save(false).outcome, Outcome::Saved);
    EXPECT_EQ(beds("S02"), "[2:甲]/1");
    // A new staff member in a bed.
    prepareAdd("丙", {{"ssbh", "S02"}, {"cwbh", "3"}});
    ASSERT_EQ(save(true).outcome, Outcome::Saved);
    EXPECT_EQ(beds("S02"), "[2:甲][3:丙]/2");
}

TEST_F(StaffBedSaveTest, FailedSaveLeavesBedsRecordAndYearlyTablesAsTheyWere) {
    QString err;
    ASSERT_TRUE(YearlyTables::ensure(sqlca, schema, QStringLiteral("kq_rr"), 2024, &err))
        << err.toStdString();
    row("kq_rr2024", {{"rylsh", "000001"}, {"kqrq", "20240510"}, {"ygxm", "甲"}});
    row("rs_gzxm", {{"rylsh", "000001"}, {"xh", "1"}, {"gzmc", "基本工资"}});
    prepareModify("000001");
    form->setItem(1, "ygxm", Value("甲改"));
    form->setItem(1, "ssbh", Value("S02"));
    form->setItem(1, "cwbh", Value("2"));
    // One pay item is stored already, so this one is numbered 2 in the store before the foreign
    // row takes that number in the table.
    payItem("奖金");
    // Another workstation numbered a pay item 2 meanwhile: the pay items clash and the save fails.
    row("rs_gzxm", {{"rylsh", "000001"}, {"xh", "2"}, {"gzmc", "外来"}});
    const StaffSaveResult r = save(false);
    // The clash in the pay items must undo the other changes too, so the beds, the record and the
    // yearly table are each compared with their old contents.
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_EQ(beds("S01"), "[1:甲][3:乙]/2");
    EXPECT_EQ(beds("S02"), "/0");
    EXPECT_EQ(text("SELECT ygxm FROM rs_ygzl WHERE rylsh = '000001'"), "甲");
    EXPECT_EQ(text("SELECT ygxm FROM kq_rr2024"), "甲");
    EXPECT_EQ(form->getItemString(1, "ygxm"), "甲改");  // still in the form, for a second confirm

    exec("DELETE FROM rs_gzxm WHERE gzmc = '外来'");
    ASSERT_EQ(sqlca.commit(), 0);
    // The same stores are saved again without being filled anew. This works only if the failed
    // save left their values and change marks in place.
    ASSERT_EQ(save(false).outcome, Outcome::Saved);
    EXPECT_EQ(beds("S02"), "[2:甲改]/1");
    EXPECT_EQ(text("SELECT ygxm FROM kq_rr2024"), "甲改");
    EXPECT_EQ(column("SELECT gzmc FROM rs_gzxm ORDER BY xh"), (QStringList{"基本工资", "奖金"}));
}

// One workstation adding staff records: offered numbers kept, each saved on its own.
TEST(StaffSaveWorker, AddsRecords) {
    const auto params = workerParams();
    // In an ordinary test run there are no worker parameters and the test is skipped.
    if (!params) GTEST_SKIP() << "runs only as a worker process of StaffSaveTest";
    Transaction tr;
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    ViewRegistry::instance().loadFolder(PELMO_SOURCE_DIR "/views/venka");
    DataStore form(QStringLiteral("d_rs_zyzl")), pay(QStringLiteral("d_rs_gzxm"));
    form.setTransObject(&tr);
    pay.setTransObject(&tr);
    // Connecting and loading the views come first, so that after the start the workers do nothing
    // but add records and their saves overlap.
    waitForStart();
    int failed = 0, taken = 0;
    for (int i = 0; i < 11; ++i) {
        // The last one types a number every worker types: one of them gets it.
        const OfferedNumbers o = offerNumbers(tr);
        form.reset();
        pay.reset();
        form.insertRow(0);
        form.setItem(1, "rylsh", o.rylsh);
        // The offered number is still passed to the save below, so 7777 differs from it and counts
        // as typed: it is not replaced when another worker was faster.
        form.setItem(1, "ygbh", i == 10 ? QStringLiteral("7777") : o.ygbh);
        form.setItem(1, "ygxm", QStringLiteral("工%1-%2").arg(workerIndex()).arg(i));
        form.setItem(1, "lgbz", QStringLiteral("1"));
        // The pay item is entered under the offered serial, which the save may replace; it then
        // has to carry the new serial too.
        appendStampedRow(pay, o.rylsh, kNow, QStringLiteral("w"));
        pay.setItem(1, "gzmc", QStringLiteral("基本工资"));
        const StaffSaveResult r =
            saveStaffRecord(tr, form, pay, {true, o.ygbh, kNow, QStringLiteral("w"), false});
        // Only the typed number may be refused. A NumberTaken on one of the first ten records
        // falls into the next branch and counts as a failure.
        if (r.outcome == Outcome::NumberTaken && i == 10) {
            ++taken;
        } else if (r.outcome != Outcome::Saved) {
            ++failed;
            std::printf("worker %d, record %d: %s\n", workerIndex(), i, qPrintable(r.error));
        }
    }
    EXPECT_EQ(failed, 0);
    std::printf("taken %d\n", taken);
}

TEST_F(StaffSaveTest, WorkstationsAddingAtOnceNeverShareANumber) {
    constexpr int kWorkers = 4;
    const WorkerRun run = runWorkers(db->params(), "StaffSaveWorker.AddsRecords", kWorkers, 240000);
    EXPECT_EQ(run.passed, kWorkers) << run.output.toStdString();
    // Four workers store ten records each under offered numbers, and just one of them gets 7777: 4
    // * 10 + 1 = 41. The distinct counts below then show that no serial and no staff number was
    // given twice.
    EXPECT_EQ(count("SELECT count(*) FROM rs_ygzl"), kWorkers * 10 + 1);
    EXPECT_EQ(count("SELECT count(DISTINCT rylsh) FROM rs_ygzl"), kWorkers * 10 + 1);
    EXPECT_EQ(count("SELECT count(DISTINCT ygbh) FROM rs_ygzl"), kWorkers * 10 + 1);
    EXPECT_EQ(count("SELECT count(*) FROM rs_ygzl WHERE ygbh = '7777'"), 1);
    // The greatest serial equals the number of records, 000041, so the serials have no gaps: the
    // refused saves used none up.
    EXPECT_EQ(text("SELECT max(rylsh) FROM rs_ygzl"),
              QStringLiteral("%1").arg(kWorkers * 10 + 1, 6, 10, QChar(u'0')));
    // Each record's pay item went with it, under its own serial.
    EXPECT_EQ(count("SELECT count(*) FROM rs_gzxm g JOIN rs_ygzl s ON s.rylsh = g.rylsh"), kWorkers * 10 + 1);
}

}  // namespace
}  // namespace pelmo::test
