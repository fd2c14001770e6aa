/*
 * Checks how punches get from a clock's text file or from hand entry into the yearly kq_jl tables,
 * and how they are listed and deleted there. The plain tests cover parsing and validation without
 * a database, while the PunchCollectTest ones run on staff, shifts and a schedule stored before
 * each test. A file's text goes through readPunchFile, and its records then go through
 * importRecords, which tells in a StoreRun what was added, refused or matched to nobody. Several
 * tests and the concurrent workers share the text kFile, so their expected counts depend on its
 * eight lines. The last test is the workers' body and skips itself unless the concurrency test
 * starts it.
 */
#include "attendance/collect/punch_collect.h"
#include "attendance/attendance_fixture.h"
#include "attendance/punch/punch_store.h"
#include "base/schema/yearly_tables.h"
#include "runtime/core/gbk.h"
#include "support/dbfaults.h"
#include "support/workers.h"

using namespace pelmo;

namespace {

// Handed in as the moment of the import, so the stamps on stored rows can be compared exactly:
// hzrq and czrq become 20240506, hzsj 09:30:00.
const QDateTime kNow(QDate(2024, 5, 6), QTime(9, 30, 0));

TEST(PunchFile, ReadsTheCardAndTheDateTimeOfEachRecordAndSkipsBlankLines) {
    // Spaces around a field are trimmed, and both \r\n and \n end a line. The last record has no
    // line end and fills its last four fields, which changes nothing in what is read.
    const collect::FileRead read = collect::readPunchFile(
        "0101\t K0001 \t20240505083000\t01\t\t\t\t\r\n\n  \r\n0101\t\t20240505170000\t01\t\t\t\t\n"
        "0101\tK0002\t 20241231235959 \t01\ta\tb\tc\td");
    // Lines count from 1, which leaves 0 free to mean that no line is bad.
    ASSERT_EQ(read.badLine, 0) << read.reason.toStdString();
    ASSERT_EQ(read.records.size(), 3);
    EXPECT_EQ(read.records[0].line, 1);
    EXPECT_EQ(read.records[0].ygkh, "K0001");
    EXPECT_EQ(read.records[0].skrq, "20240505");
    EXPECT_EQ(read.records[0].sksj, "08:30:00");
    EXPECT_EQ(read.records[1].line, 4);
    // A record without a card is well formed; it is the import that later counts it as unknown.
    EXPECT_EQ(read.records[1].ygkh, "");
    EXPECT_EQ(read.records[2].skrq, "20241231");
    EXPECT_EQ(read.records[2].sksj, "23:59:59");
}

TEST(PunchFile, AMalformedLineIsNamedAndNoRecordIsKept) {
    // Each line breaks one rule: a date-time of fourteen digits that names a real day and time,
    // eight fields, or the width of the card number.
    const struct {
        const char* line;
        const char* why;
    } cases[] = {
        {"0101\tK0002\t202405050845\t01\t\t\t\t", "twelve digits: the seconds are missing"},
        {"0101\tK0002\t20240230084500\t01\t\t\t\t", "no such day"},
        {"0101\tK0002\t20240505250000\t01\t\t\t\t", "no such hour"},
        {"0101\tK0002\t2024-05-05 08:45\t01\t\t\t\t", "not digits"},
        {"0101\tK0002", "no date-time at all"},
        {"0101\tK0002\t20240505084500\t01", "four fields"},
        {"0101\tK0002\t20240505084500\t01\t1\t2\t3\t4\t5", "nine fields"},
        {"0101\tK000200000000000000002\t20240505084500\t01\t\t\t\t", "card number over its width"},
    };
    for (const auto& c : cases) {
        // The bad line stands between two good ones and after a blank one, so the expected number
        // is 3 and not 2.
        const QString text = QStringLiteral("0101\tK0001\t20240505083000\t01\t\t\t\t\n\n") +
                             QString::fromUtf8(c.line) +
                             QStringLiteral("\n0101\tK0001\t20240505170000\t01\t\t\t\t\n");
        const collect::FileRead read = collect::readPunchFile(text);
        EXPECT_EQ(read.badLine, 3) << c.why;
        EXPECT_FALSE(read.reason.isEmpty()) << c.why;
        // The good first line is dropped as well, so a caller cannot import the front half of a
        // damaged file.
        EXPECT_TRUE(read.records.isEmpty()) << c.why;
    }
}

TEST(PunchFile, BytesAreReadAsUtf8OrGbkAndALineOfNeitherIsNamed) {
    const QString line2 = QStringLiteral("美发部\t甲卡04\t20240505083500\t07\t\t\t\t\n");
    const QByteArray first = "0101\tK0001\t20240505083000\t07\t\t\t\t\n";
    // The first line is plain ASCII and has the same bytes in both encodings; only the Chinese
    // text of the second line tells them apart.
    for (const QByteArray& bytes : {first + line2.toUtf8(), first + gbk::encode(line2)}) {
        const collect::FileRead read = collect::readPunchBytes(bytes);
        ASSERT_EQ(read.badLine, 0) << read.reason.toStdString();
        ASSERT_EQ(read.records.size(), 2);
        EXPECT_EQ(read.records[1].ygkh, "甲卡04");
    }
    // A GBK file whose third line holds a byte GBK does not know: the file is refused there.
    const collect::FileRead read = collect::readPunchBytes(first + gbk::encode(line2) +
                                                           "0101\tK\xff"
                                                           "03\t20240505083000\t07\t\t\t\t\n");
    EXPECT_EQ(read.badLine, 3);
    EXPECT_TRUE(read.records.isEmpty());
}

TEST(HandEntry, TheAnswerNeedsTwoDatesOfOneMonthAndATime) {
    // The range may run backwards, as from the 10th to the 5th, as long as both dates lie in one
    // month. 2024050a and 2024050b agree in their first six characters and still fail, because a
    // date must be all digits.
    const struct {
        const char *from, *to, *time;
        bool valid;
    } cases[] = {
        {"20240501", "20240531", "08:00:00", true},  {"20240510", "20240505", "08:00:00", true},
        {"20240531", "20240601", "08:00:00", false}, {"", "20240531", "08:00:00", false},
        {"20240501", "20240531", "080000", false},   {"2024050a", "2024050b", "08:00:00", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(collect::handEntryValid(c.from, c.to, c.time), c.valid)
            << c.from << " " << c.to << " " << c.time;
}

TEST(CollectorCard, TheLetterPositionTriesAToFFromTheSecondCharacter) {
    // Positions count from 1 and 0 means no letter found. The letters are tried in order, so 1B2A
    // gives 4: A is looked for before B, although B stands further left. The first character is
    // passed over, so AB gives 2 for its B and a lone A gives 0. Small letters do not count.
    const struct {
        const char* text;
        int position;
    } cases[] = {{"0A1B", 2}, {"FA", 2}, {"1B2A", 4}, {"AB", 2}, {"12345", 0}, {"A", 0}, {"", 0}, {"9f", 0}};
    for (const auto& c : cases) EXPECT_EQ(collect::letterPosition(c.text), c.position) << c.text;
}

// The tests get five staff members: two with a card of their own, one who left, and two who share
// a card. Changing these rows shifts the counts expected of kFile.
class PunchCollectTest : public test::AttendanceDbTest {
protected:
    void SetUp() override {
        test::AttendanceDbTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        addStaff("000001", "0001", "张三", "K0001");
        addStaff("000002", "0002", "李四", "K0002");
        addStaff("000003", "0003", "王五", "K0003", "0");
        // Two staff in service carry one card: neither gets its punches.
        addStaff("000004", "0004", "赵六", "K0044");
        addStaff("000005", "0005", "钱七", "K0044");
        // The schedule names a shift by its third value here, and a punch takes over the number
        // and the last value. B2 in the schedule thus gives a punch bcbh 02 and dkcs 4.
        test::insertShift(sqlca, "01", "白班", "A1", 2);
        test::insertShift(sqlca, "02", "夜班", "B2", 4);
        // The schedule table of the year has to exist before the row below can go in. Its column
        // rq05 stands for the 5th, the day of the punches in kFile.
        ASSERT_TRUE(yearly::ensure(sqlca, "kq_pb", 2024));
        ASSERT_EQ(
            sqlca.execute("INSERT INTO kq_pb2024 (rylsh, kqyf, rq05) VALUES ('000002', '202405', 'B2')"), 0);
        // Without the commit a rollback inside a test would take the staff away too, and workers
        // on their own connections would not see them.
        ASSERT_EQ(sqlca.commit(), 0);
    }
    void addStaff(const char* rylsh, const char* ygbh, const char* name, const char* card,
                  const char* lgbz = "1") {
        test::StaffRow s;
        s.rylsh = rylsh;
        s.ygbh = ygbh;
        s.ygxm = name;
        s.ygkh = card;
        s.lgbz = lgbz;
        test::insertStaff(sqlca, s);
    }
    // Counts in the 2024 table alone; the condition goes into the statement as it stands, so pass
    // fixed text only.
    long long punches(const char* where = "1 = 1") {
        return count(QStringLiteral("SELECT COUNT(*) FROM kq_jl2024 WHERE ") + where);
    }
};

const char* const kFile =
    "0101\tK0001\t20240505083000\t07\tx\ty\tz\tw\n"
    "0101\tK0002\t20240505084500\t07\t\t\t\t\n"
    "0101\tK0003\t20240505090000\t07\t\t\t\t\n"  // left the salon
    "0101\t\t20240505090000\t07\t\t\t\t\n"       // no card
    "0101\tK9999\t20240505090000\t07\t\t\t\t\n"  // nobody's card
    "0101\tK0044\t20240505090000\t07\t\t\t\t\n"  // two people's card
    "0101\tK0001\t20240505083000\t07\t\t\t\t\n"  // the same punch again
    "0101\t K0001 \t20240505173000\t07\t\t\t\t\n";

TEST_F(PunchCollectTest, AFileStoresEachPunchOfStaffInServiceOnceAndASecondRunAddsNothing) {
    const collect::FileRead read = collect::readPunchFile(kFile);
    ASSERT_EQ(read.badLine, 0);
    QList<long> seen;
    // The progress call comes once for each record, stored or not, with the number of all records
    // as its second value.
    collect::StoreRun run = collect::importRecords(sqlca, read.records, kNow, "王五", [&](long n, long of) {
        EXPECT_EQ(of, 8);
        seen << n;
    });
    EXPECT_EQ(run.added, 3);
    EXPECT_EQ(run.refused, 0) << run.lastError.toStdString();
    EXPECT_EQ(run.unknown, 4);  // left, no card, nobody's, two people's
    EXPECT_EQ(collect::fileImportText(run), "共导入考勤记录: 3 条, 卡号未对应在职员工的记录 4 条未导入");
    EXPECT_EQ(seen, (QList<long>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(punches(), 3);
    // The schedule's shift of the day, else the staff member's own; the device number is not kept.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_jl2024 WHERE rylsh = '000001' AND bcbh = '01' AND dkcs = 2"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_jl2024 WHERE rylsh = '000002' AND bcbh = '02' AND dkcs = 4"), 1);
    EXPECT_EQ(punches("skjh = '' OR skjh IS NULL"), 3);
    // The three stamps come from kNow and czy from the operator's name passed to the import.
    EXPECT_EQ(punches("hzrq = '20240506' AND hzsj = '09:30:00' AND czrq = '20240506' AND czy = '王五'"), 3);

    // The same records again, this time without a progress callback, which is optional. Punches
    // already stored are not errors: they just add nothing.
    run = collect::importRecords(sqlca, read.records, kNow, "王五");
    EXPECT_EQ(run.added, 0);
    EXPECT_EQ(collect::fileImportText(run), "共导入考勤记录: 0 条, 卡号未对应在职员工的记录 4 条未导入");
    EXPECT_EQ(punches(), 3);
}

// A file is one change: when the database refuses one punch, none of the file's is kept.
TEST_F(PunchCollectTest, AFileWithAPunchTheDatabaseRefusesKeepsNoneOfIt) {
    // The table is made and given an earlier punch first, so the refusal has a table to act on and
    // the test can tell undoing this file from emptying the table.
    ASSERT_TRUE(yearly::ensure(sqlca, "kq_jl", 2024));
    ASSERT_EQ(
        sqlca.execute("INSERT INTO kq_jl2024 (rylsh, skrq, sksj) VALUES ('000001', '20240401', '08:00:00')"),
        0);
    ASSERT_EQ(sqlca.commit(), 0);
    // The refused punch is the second one of the file, so a valid punch of 000001 stands before it
    // and another after it.
    test::refuseRows(sqlca, "kq_jl2024", "rylsh", "000002");
    const collect::StoreRun run =
        collect::importRecords(sqlca, collect::readPunchFile(kFile).records, kNow, "王五");
    EXPECT_TRUE(run.failed);
    EXPECT_EQ(run.added, 0);
    // All three punches that would have been stored count as refused, not only the one the
    // database turned down.
    EXPECT_EQ(run.refused, 3);
    EXPECT_FALSE(run.lastError.isEmpty());
    EXPECT_EQ(punches(), 1);  // the punch that was there
    // The failed import has to end its own transaction, or the next work on this connection would
    // run inside it.
    EXPECT_FALSE(sqlca.inTransaction());
}

// A card as long as the staff record holds goes into every punch with the rest of the file, and by hand.
TEST_F(PunchCollectTest, ACardOfFourteenCharactersIsStoredFromTheFileAndByHand) {
    const QString card = QStringLiteral("C2024050600014");
    addStaff("000006", "0006", "孙八", "C2024050600014");
    const collect::FileRead read = collect::readPunchFile(
        "0101\tK0001\t20240505083000\t07\t\t\t\t\n"
        "0101\tK0002\t20240505084500\t07\t\t\t\t\n"
        "0101\tK9999\t20240505090000\t07\t\t\t\t\n"
        "0101\tC2024050600014\t20240505085900\t07\t\t\t\t\n"
        "0101\tK0001\t20240505173000\t07\t\t\t\t\n"
        "0101\tC2024050600014\t20240505180100\t07\t\t\t\t\n");
    ASSERT_EQ(read.badLine, 0) << read.reason.toStdString();
    ASSERT_EQ(read.records.at(3).line, 4);
    const collect::StoreRun run = collect::importRecords(sqlca, read.records, kNow, "王五");
    EXPECT_FALSE(run.failed) << run.lastError.toStdString();
    // Two punches each for K0001 and the long card and one for K0002 make 5; K9999 is the one
    // unknown.
    EXPECT_EQ(run.added, 5);
    EXPECT_EQ(run.unknown, 1);
    EXPECT_EQ(punches(), 5);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM kq_jl2024 WHERE rylsh = '000006' AND ygkh = '%1' AND "
                             "sksj IN ('08:59:00', '18:01:00')")
                  .arg(card)),
        2);

    // The same day as start and end gives one punch. Its skjh of 00 tells it from the two that
    // came from the file under the same card.
    collect::StoreRun hand;
    collect::enterByHand(sqlca, "000006", "20240506", "20240506", "12:00:00", kNow, "王五", hand);
    EXPECT_EQ(hand.added, 1) << hand.lastError.toStdString();
    EXPECT_EQ(hand.refused, 0);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM kq_jl2024 WHERE ygkh = '%1' AND skjh = '00'").arg(card)),
        1);
}

TEST_F(PunchCollectTest, AStaffLookUpThatFailsRefusesTheFileInsteadOfPassingCardsOverAsUnknown) {
    const collect::FileRead read = collect::readPunchFile(kFile);
    // Renaming the card column makes the staff look-up itself fail while the table stays. It is
    // committed so that the import's rollback does not bring the column back.
    ASSERT_EQ(sqlca.execute("ALTER TABLE rs_ygzl RENAME COLUMN ygkh TO ygkh_gone"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    collect::StoreRun run = collect::importRecords(sqlca, read.records, kNow, "王五");
    EXPECT_TRUE(run.failed);
    EXPECT_EQ(run.added, 0);
    EXPECT_EQ(run.unknown, 0) << "a card that could not be looked up is not unknown";
    EXPECT_EQ(run.failure.kind, FailureKind::Statement);
    EXPECT_FALSE(run.lastError.isEmpty());
    EXPECT_FALSE(sqlca.inTransaction());

    ASSERT_EQ(sqlca.execute("ALTER TABLE rs_ygzl RENAME COLUMN ygkh_gone TO ygkh"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    // The same records go in whole once the column is back, which also shows that the failed run
    // left nothing behind.
    run = collect::importRecords(sqlca, read.records, kNow, "王五");
    EXPECT_FALSE(run.failed);
    EXPECT_EQ(run.added, 3);
    EXPECT_EQ(punches(), 3);
}

TEST_F(PunchCollectTest, APunchOfAnotherYearGoesToThatYearsTable) {
    // The year of the punch, 2025, picks the table; kNow lies in 2024 and has no say in it.
    const collect::FileRead read = collect::readPunchFile("0101\tK0001\t20251231080000\t07\t\t\t\t\n");
    EXPECT_EQ(collect::importRecords(sqlca, read.records, kNow, "王五").added, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_jl2025 WHERE rylsh = '000001' AND skrq = '20251231'"), 1);
}

TEST_F(PunchCollectTest, HandEntryWritesEveryDayOfTheRangeOnceAndCountsWhatWasThere) {
    collect::StoreRun run;
    // April has 30 days. Handled counts the days gone through and added the rows written, so the
    // repeat below gives 30 and 0.
    collect::enterByHand(sqlca, "000002", "20240401", "20240430", "08:00:00", kNow, "王五", run);
    EXPECT_EQ(run.added, 30);
    EXPECT_EQ(run.handled, 30);
    // The own shift, never the schedule's; "00" marks a punch entered by hand.
    EXPECT_EQ(punches("rylsh = '000002' AND sksj = '08:00:00' AND skjh = '00' AND bcbh = '01' AND dkcs = 2"),
              30);
    collect::StoreRun again;
    collect::enterByHand(sqlca, "000002", "20240401", "20240430", "08:00:00", kNow, "王五", again);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.handled, 30);
    EXPECT_EQ(punches(), 30);
    // The 31st of April is no day; a reversed range has none.
    collect::StoreRun odd;
    // Both calls add to the same run. The first handles 30 April and stops at the day that does
    // not exist, the second handles nothing, so the total stays 1.
    collect::enterByHand(sqlca, "000001", "20240430", "20240431", "17:00:00", kNow, "王五", odd);
    collect::enterByHand(sqlca, "000001", "20240410", "20240405", "17:00:00", kNow, "王五", odd);
    EXPECT_EQ(odd.handled, 1);
    EXPECT_EQ(punches("rylsh = '000001'"), 1);
}

TEST_F(PunchCollectTest, TheListQueryBindsTheTypedTextAndReadsTheTableOfTheLastDay) {
    collect::StoreRun run;
    collect::enterByHand(sqlca, "000001", "20240501", "20240503", "08:00:00", kNow, "王五", run);
    collect::enterByHand(sqlca, "000002", "20240501", "20240503", "08:00:00", kNow, "王五", run);
    // Each staff member has punches on three days, but the default period covers two of them, so
    // an empty text finds 2 times 2 rows.
    const auto rows = [&](const QString& text, const QString& from = "20240501",
                          const QString& to = "20240502") {
        kqstaff::StaffFilter f;
        f.text = text;
        const kqstaff::Query q = collect::punchListQuery(sqlca, from, to, f);
        const QList<Values> found = sqlca.selectAll(q.sql, q.binds);
        EXPECT_EQ(sqlca.sqlcode, 0) << sqlca.sqlerrtext.toStdString();
        return found.size();
    };
    EXPECT_EQ(rows(""), 4);
    EXPECT_EQ(rows("001"), 2);   // end of the staff number
    EXPECT_EQ(rows("0001"), 2);  // end of the card number
    EXPECT_EQ(rows("李"), 2);    // part of the name
    // The text travels as a bound value and is only compared with names and numbers. It matches
    // nobody, and the six punches are still there afterwards.
    EXPECT_EQ(rows("'); DELETE FROM kq_jl2024; --"), 0);
    EXPECT_EQ(punches(), 6);
    EXPECT_EQ(rows("", "20240503", "20240501"), 0);
    // The last day names the yearly table; with no year to be read from it the query comes back
    // empty instead of naming a wrong table.
    EXPECT_TRUE(collect::punchListQuery(sqlca, "20240501", "abcd0502", {}).sql.isEmpty());

    kqstaff::StaffFilter byName;
    // A condition's value is bound too: the quotes and the OR are part of a name nobody has. The
    // plain name put in its place below finds his three punches.
    byName.where.terms << Condition::Term{false, "ygxm", Condition::Op::Equal,
                                          Value(QString("张三' OR '1'='1"))};
    kqstaff::Query q = collect::punchListQuery(sqlca, "20240501", "20240503", byName);
    EXPECT_EQ(sqlca.selectAll(q.sql, q.binds).size(), 0);
    byName.where.terms[0].value = QString("张三");
    q = collect::punchListQuery(sqlca, "20240501", "20240503", byName);
    EXPECT_EQ(sqlca.selectAll(q.sql, q.binds).size(), 3);
}

TEST_F(PunchCollectTest, AFailedDeletionKeepsThePunch) {
    collect::StoreRun run;
    collect::enterByHand(sqlca, "000001", "20240501", "20240502", "08:00:00", kNow, "王五", run);
    QString error;
    // Staff, day and time together name the punch, so the one of 2 May stays.
    EXPECT_TRUE(collect::removePunch(sqlca, "000001", "20240501", "08:00:00", &error));
    EXPECT_EQ(punches(), 1);
    EXPECT_FALSE(collect::removePunch(sqlca, "000001", "1999x502", "08:00:00", &error));
    EXPECT_FALSE(collect::removePunch(sqlca, "000001", "20190502", "08:00:00", &error));  // no such table
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(punches(), 1);
}

// Workstations importing one file at the same moment, while others swipe its punches one by one, store
// each punch once, and no import fails on a punch written meanwhile.
TEST_F(PunchCollectTest, AFileImportedWhileTheSamePunchesAreSwipedStoresEachOnce) {
    if (test::backend() != Backend::PostgreSQL) GTEST_SKIP() << "workstations share the PostgreSQL server";
    // The name must match the test below exactly, since the workers find their body by it.
    const test::WorkerRun run = test::runWorkers(db->params(), "PunchFileWorker.ImportOrSwipe", 6);
    EXPECT_EQ(run.failed, 0) << run.output.toStdString();
    // The count is the same whichever worker gets there first, and equal to that of a single
    // import.
    EXPECT_EQ(punches(), 3);
    EXPECT_EQ(punches("rylsh = '000001' AND skrq = '20240505' AND sksj = '08:30:00'"), 1);
}

// Uses no fixture, because it connects to the database that the starting test has already filled.
TEST(PunchFileWorker, ImportOrSwipe) {
    auto params = test::workerParams();
    if (!params) GTEST_SKIP() << "run by the concurrency tests only";
    Transaction tr(QStringLiteral("worker"));
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    const collect::FileRead read = collect::readPunchFile(kFile);
    // Connecting and parsing are done before the wait, so that the workers' writes begin as close
    // together as possible.
    test::waitForStart();
    // Workers with an even index import the whole file as one change; the odd ones write its
    // punches singly.
    if (test::workerIndex() % 2 == 0) {
        const collect::StoreRun run = collect::importRecords(tr, read.records, kNow, "王五");
        EXPECT_FALSE(run.failed) << run.lastError.toStdString();
        return;
    }
    // These are the three punches the file stores, in another order than the file's 08:30, 08:45,
    // 17:30, so the two kinds of writer meet at different points.
    for (const auto& [rylsh, sksj] :
         {std::pair{"000002", "08:45:00"}, {"000001", "17:30:00"}, {"000001", "08:30:00"}}) {
        punch::Punch p;
        p.rylsh = rylsh;
        p.skrq = "20240505";
        p.sksj = sksj;
        const punch::Outcome o = punch::write(tr, p).outcome;
        // Duplicate only means that another worker was first; any other outcome is a failure.
        EXPECT_TRUE(o == punch::Outcome::Written || o == punch::Outcome::Duplicate) << int(o);
    }
}

}  // namespace
