#include "attendance/attendance_fixture.h"
#include "attendance/clock/clock_commands.h"
#include "attendance/clock/download.h"
#include "attendance/collect/w_kq_sjhz.h"
#include "attendance/punch/w_kq_kqrq.h"
#include "base/clockdb/connection.h"
#include "base/schema/yearly_tables.h"
#include "runtime/core/inifile.h"
#include "runtime/db/routes.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/statictext.h"
#include "support/clock_db_punches.h"
#include "support/dbfaults.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace pelmo;

namespace {

/// A TCP port on 127.0.0.1 that accepts connections while the object lives (the clock server's answer to
/// the reachability check), or, when `listen` is false, a port nobody listens on.
class LocalPort {
public:
    explicit LocalPort(bool listen = true) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        if (listen) {
            ::listen(m_fd, 8);
        } else {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~LocalPort() {
        if (m_fd >= 0) ::close(m_fd);
    }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

private:
    int m_fd = -1;
    int m_port = 0;
};

/// The attendance program and an outside clock database on the same backend, reached through the
/// engine's ODBC driver as the program reaches it.
class ClockDownloadTest : public test::AttendanceWindowTest {
protected:
    void SetUp() override {
        AttendanceWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        outside = std::make_unique<test::FreshDatabase>();
        if (outside->skipped()) GTEST_SKIP() << outside->reason().toStdString();
        ASSERT_TRUE(outside->available()) << outside->reason().toStdString();
        ASSERT_EQ(direct.connect(outside->params()), 0) << direct.sqlerrtext.toStdString();
        ASSERT_TRUE(test::connectBy(test::Route::Odbc, *outside, clock));
        staff("000001", "K1", 7);
        staff("000002", "K2", 8);
    }
    void TearDown() override {
        clock.disconnect();
        direct.disconnect();
        outside.reset();
        AttendanceWindowTest::TearDown();
    }
    void staff(const QString& rylsh, const QString& card, const Value& kqyhh) {
        test::StaffRow s;
        s.rylsh = rylsh;
        s.ygbh = rylsh.right(4);
        s.ygxm = QStringLiteral("员工") + rylsh.right(1);
        s.ygkh = card;
        test::insertStaff(session->sqlca, s);
        exec(QStringLiteral("UPDATE rs_ygzl SET kqyhh = ? WHERE rylsh = ?"), {kqyhh, rylsh});
    }
    /// A download of the period into the yearly tables, or into the fixed ones by their own rules.
    clockdb::DownloadRun run(const QString& from, const QString& to, TableSet tables) {
        clockdb::DownloadRun r{session->sqlca, clock, from, to, session->gs_pname, progress()};
        if (tables == TableSet::Fixed) {
            r.tables = TableSet::Fixed;
            r.rules = clockdb::DownloadRules::fixedTables();
        }
        return r;
    }
    clockdb::DownloadResult first(const QString& from, const QString& to,
                                  TableSet tables = TableSet::Yearly) {
        return clockdb::downloadFirstKind(run(from, to, tables));
    }
    clockdb::DownloadResult second(const QString& from, const QString& to,
                                   TableSet tables = TableSet::Yearly) {
        return clockdb::downloadSecondKind(run(from, to, tables));
    }
    std::function<void(const QString&)> progress() {
        shown.clear();
        return [this](const QString& t) { shown << t; };
    }
    /// The punches of a year as "rylsh skrq sksj", in that order.
    QStringList punches(int year) {
        QStringList out;
        const QString table = yearly::table(QStringLiteral("kq_jl"), year);
        if (!session->sqlca.tableExists(table)) return out;
        for (const Values& r : session->sqlca.selectAll(
                 QStringLiteral("SELECT rylsh, skrq, sksj FROM %1 ORDER BY rylsh, skrq, sksj").arg(table)))
            out << QStringLiteral("%1 %2 %3").arg(r[0].toString(), r[1].toString(), r[2].toString());
        return out;
    }
    /// The fixed punch table as "rylsh skrq sksj bcbh dkcs", in that order.
    QStringList fixedPunches() {
        QStringList out;
        for (const Values& r : session->sqlca.selectAll(
                 "SELECT rylsh, skrq, sksj, bcbh, dkcs FROM kq_kqkjl ORDER BY rylsh, skrq, sksj"))
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString())
                       .arg(r[4].toInt());
        return out;
    }
    /// The configuration file of the session.
    IniFile ini() { return IniFile(session->configPath()); }
    /// The outside database's ODBC connection string, without the database it names.
    QString odbcWithoutDatabase() {
        QString c = test::odbcParams(*outside).dbParm;
        c.remove(QRegularExpression(QStringLiteral("(^|;)Database=[^;]*")));
        return c;
    }
    /// The database name the second kind's settings give (the file of SQLite, the name on PostgreSQL).
    QString outsideDatabase() { return outside->params().database; }

    std::unique_ptr<test::FreshDatabase> outside;
    Transaction direct{QStringLiteral("direct")};  // builds the outside tables
    Transaction clock{QStringLiteral("kq_sql")};
    QStringList shown;
};

TEST_F(ClockDownloadTest, FirstKindStoresTheLinkedUsersPunchesOnceAndNothingOfOthers) {
    test::createCheckinout(direct);
    // A staff member whose counter column holds user 9, and one whose serial is "9": neither is user 9.
    staff("000003", "K3", Value());
    exec("UPDATE rs_ygzl SET ljcs = 9, xccs = 9, ksye = 9 WHERE rylsh = '000003'");
    staff("9", "K9", Value());
    const QList<std::pair<Value, QString>> rows{
        {7, "2024-03-01 00:00:00"},                                    // first second of the period
        {7, "2024-03-01 08:01:02"},       {7, "2024-03-01 08:01:02"},  // the same second twice: one punch
        {8, "2024-03-02 23:59:59"},                                    // last second of the period
        {9, "2024-03-01 09:00:00"},                                    // no staff member linked
        {0, "2024-03-01 09:00:00"},       {-3, "2024-03-01 09:00:00"},
        {Value(), "2024-03-01 09:00:00"}, {7, "2024-02-29 23:59:59"},  // before the period
        {8, "2024-03-03 00:00:00"},                                    // after it
    };
    for (const auto& [user, moment] : rows) test::addCheckinout(direct, user, moment);

    clockdb::DownloadResult r = first("20240301", "20240302");
    ASSERT_TRUE(r.read) << r.error.toStdString();
    const QStringList expected{"000001 20240301 00:00:00", "000001 20240301 08:01:02",
                               "000002 20240302 23:59:59"};
    EXPECT_EQ(punches(2024), expected);
    EXPECT_EQ(r.rows.size(), 5);  // the rows with a user number of at least 1
    EXPECT_EQ(r.written, 3);
    EXPECT_EQ(r.present, 1);
    EXPECT_EQ(r.unknown, 1);
    EXPECT_EQ(shown, (QStringList{"1/5", "2/5", "3/5", "4/5", "5/5"}));
    EXPECT_EQ(clockdb::completionText(r), "考勤数据已经下载完毕: 新增 3 条, 已有 1 条, 未对应员工 1 条!!!");

    // The stored punch carries the staff member's record, the operator and the run's moment.
    Values row;
    ASSERT_EQ(
        session->sqlca.selectInto("SELECT ygxm, ygkh, bcbh, dkcs, skjh, hzkh, hzrq, hzsj, czy FROM kq_jl2024 "
                                  "WHERE rylsh = '000002'",
                                  {}, row),
        0);
    QStringList texts;
    for (const Value& v : row) texts << v.toString();
    texts[3] = QString::number(row[3].toInt());
    EXPECT_EQ(texts, (QStringList{"员工2", "K2", "01", "2", "", "", "20240506", "09:30:00", "王五"}));

    // Again: nothing new.
    r = first("20240301", "20240302");
    EXPECT_EQ(punches(2024), expected);
    EXPECT_EQ(r.written, 0);
    EXPECT_EQ(r.present, 4);
}

TEST_F(ClockDownloadTest, AStaffLookUpThatFailsRefusesTheDownloadInsteadOfCountingTheUsersAsUnknown) {
    test::createCheckinout(direct);
    for (const char* moment : {"2024-03-01 08:00:00", "2024-03-01 17:00:00"})
        test::addCheckinout(direct, 7, moment);
    test::addCheckinout(direct, 8, "2024-03-01 08:05:00");
    exec("ALTER TABLE rs_ygzl RENAME COLUMN kqyhh TO kqyhh_gone");

    clockdb::DownloadResult r = first("20240301", "20240301");
    ASSERT_TRUE(r.read) << r.error.toStdString();
    EXPECT_FALSE(r.storeError.isEmpty());
    EXPECT_EQ(r.failure.kind, FailureKind::Statement);
    EXPECT_EQ(r.unknown, 0);
    EXPECT_EQ(r.written, 0);
    EXPECT_TRUE(clockdb::completionText(r).startsWith("考勤数据保存失败("));
    EXPECT_TRUE(punches(2024).isEmpty());

    exec("ALTER TABLE rs_ygzl RENAME COLUMN kqyhh_gone TO kqyhh");
    r = first("20240301", "20240301");
    EXPECT_TRUE(r.storeError.isEmpty()) << r.storeError.toStdString();
    EXPECT_EQ(r.written, 3);
    EXPECT_EQ(punches(2024).size(), 3);
}

TEST_F(ClockDownloadTest, FirstKindPeriodOverNewYearWritesEachPunchIntoItsYearsTable) {
    test::createCheckinout(direct);
    test::addCheckinout(direct, 7, "2023-12-31 22:00:00");
    test::addCheckinout(direct, 8, "2024-01-01 06:00:00");
    // The night shift stands in the December schedule of the first year for the 31st.
    test::insertShift(session->sqlca, "02", "夜班", "B2", 4);
    ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_pb", 2023));
    exec("INSERT INTO kq_pb2023 (rylsh, kqyf, rq31) VALUES ('000001', '202312', 'B2')");
    const clockdb::DownloadResult r = first("20231230", "20240102");
    EXPECT_EQ(r.written, 2);
    EXPECT_EQ(punches(2023), QStringList{"000001 20231231 22:00:00"});
    EXPECT_EQ(punches(2024), QStringList{"000002 20240101 06:00:00"});
    EXPECT_EQ(session->sqlca.selectValue("SELECT bcbh FROM kq_jl2023").value_or(Value()).toString(), "02");
    EXPECT_EQ(session->sqlca.selectValue("SELECT dkcs FROM kq_jl2023").value_or(Value()).toInt(), 4);
    // No schedule for the staff member in January: the staff member's own shift.
    EXPECT_EQ(session->sqlca.selectValue("SELECT bcbh FROM kq_jl2024").value_or(Value()).toString(), "01");
    // A first day after the last reads nothing.
    EXPECT_EQ(first("20240102", "20231230").rows.size(), 0);
}

TEST_F(ClockDownloadTest, SecondKindTakesEntitledStaffsRowsOnceAndMarksWhatItTook) {
    test::createTimeRecords(direct);
    staff("000003", "K3", Value());
    exec("UPDATE rs_ygzl SET lgbz = '2', lgsj = '20240302' WHERE rylsh = '000003'");  // left on the 2nd
    staff("000004", "", Value());                                                     // no card
    staff("000005", "K5", Value());
    exec("UPDATE rs_ygzl SET lgbz = '0', lgsj = '20991231' WHERE rylsh = '000005'");  // departed
    staff("000006", "KX", Value());
    staff("000007", "KX", Value());  // a card two staff members carry names neither
    test::addTimeRecord(direct, 1, 1, "2024-03-01 08:00:00");
    test::addTimeRecord(direct, 2, 1, "2024-03-01 08:00:00");        // same second: one punch, both marked
    test::addTimeRecord(direct, 3, 0, "2024-03-01 09:00:00", "K2");  // by card
    test::addTimeRecord(direct, 4, Value(), "2024-03-01 09:00:00");  // names nobody: waits
    test::addTimeRecord(direct, 5, 3, "2024-03-02 18:00:00");        // on the leave date: taken
    test::addTimeRecord(direct, 6, 3, "2024-03-03 08:00:00");        // after it: waits
    test::addTimeRecord(direct, 7, 4, "2024-03-01 08:00:00");        // no card: waits
    test::addTimeRecord(direct, 8, 5, "2024-03-01 08:00:00");        // departed: waits
    test::addTimeRecord(direct, 9, 42, "2024-03-01 08:00:00");       // no staff 000042: waits
    test::addTimeRecord(direct, 10, Value(), "2024-03-01 08:00:00", "KX");    // shared card: waits
    test::addTimeRecord(direct, 11, 2, "2024-03-01 12:00:00", QString(), 6);  // taken before: never read
    test::addTimeRecord(direct, 12, 2, "2024-03-04 00:00:00");                // after the period

    clockdb::DownloadResult r = second("20240301", "20240303");
    ASSERT_TRUE(r.read) << r.error.toStdString();
    const QStringList expected{"000001 20240301 08:00:00", "000002 20240301 09:00:00",
                               "000003 20240302 18:00:00"};
    EXPECT_EQ(punches(2024), expected);
    EXPECT_EQ(test::takenRecords(direct), (QList<long long>{1, 2, 3, 5, 11}));
    EXPECT_EQ(r.written, 3);
    EXPECT_EQ(r.present, 1);
    EXPECT_EQ(r.notEntitled, 3);
    EXPECT_EQ(r.unknown, 3);
    EXPECT_EQ(shown.size(), 8);  // every row that names a staff serial
    EXPECT_EQ(shown.last(), "8/8");

    // Again: only the waiting rows are read, and none of them is taken.
    r = second("20240301", "20240303");
    EXPECT_EQ(punches(2024), expected);
    EXPECT_EQ(r.written + r.present, 0);
    EXPECT_EQ(test::takenRecords(direct), (QList<long long>{1, 2, 3, 5, 11}));

    // A punch stored already (by hand, say) is only marked.
    test::addTimeRecord(direct, 13, 1, "2024-03-01 08:00:00");
    r = second("20240301", "20240301");
    EXPECT_EQ(r.present, 1);
    EXPECT_TRUE(test::takenRecords(direct).contains(13));
}

// The fixed tables' collection window, first kind: the shift the fixed schedule kq_kqpbb names for the
// day, else none, and always the staff member's swipes per day; no yearly table is made, and a second run
// stores nothing again.
TEST_F(ClockDownloadTest, FixedTablesFirstKindTakesTheSchedulesShiftElseNoneAndTheStaffMembersSwipes) {
    test::createCheckinout(direct);
    exec("UPDATE rs_ygzl SET dkcs = 3 WHERE rylsh = '000002'");
    test::insertShift(session->sqlca, "02", "夜班", "B2", 4);
    exec("INSERT INTO kq_kqpbb (rylsh, kqyf, rq31) VALUES ('000001', '202312', 'B2')");
    exec("INSERT INTO kq_kqpbb (rylsh, kqyf, rq02) VALUES ('000002', '202401', 'ZZ')");  // no such shift
    const struct {
        int user;
        const char* moment;
        const char* row;  // rylsh skrq sksj bcbh dkcs
    } cases[] = {
        {7, "2023-12-31 22:00:00", "000001 20231231 22:00:00 02 2"},  // scheduled: its shift, own swipes
        {7, "2024-01-01 06:00:00", "000001 20240101 06:00:00  2"},    // no schedule row for January
        {8, "2024-01-01 06:00:00", "000002 20240101 06:00:00  3"},    // no schedule row
        {8, "2024-01-02 06:00:00", "000002 20240102 06:00:00  3"},    // a code no shift bears
    };
    QStringList expected;
    for (const auto& c : cases) {
        test::addCheckinout(direct, c.user, c.moment);
        expected << c.row;
    }
    auto fixedRun = [&] { return first("20231231", "20240102", TableSet::Fixed); };
    clockdb::DownloadResult r = fixedRun();
    EXPECT_EQ(clockdb::completionText(r), "考勤数据已经下载完毕: 新增 4 条, 已有 0 条!!!");
    EXPECT_EQ(fixedPunches(), expected);
    EXPECT_FALSE(session->sqlca.tableExists("kq_jl2023"));
    EXPECT_FALSE(session->sqlca.tableExists("kq_jl2024"));

    r = fixedRun();
    EXPECT_EQ(r.written, 0);
    EXPECT_EQ(r.present, 4);
    EXPECT_EQ(fixedPunches(), expected);
}

// The fixed tables' collection window, first kind: a clock user is the staff member whose ljcs holds its
// number (as the window's upload and the central staff import write it), else xccs, jccs, ljje, xfje,
// ksye in turn, and last kqyhh where only it links; a column where several hold the number names none of
// them. A user linked to nobody is counted, also when there is none, and stored under nobody's serial.
TEST_F(ClockDownloadTest, FixedTablesFirstKindFindsTheStaffMemberByTheColumnsThatHoldTheClockNumber) {
    test::createCheckinout(direct);
    const struct {
        const char* rylsh;
        const char* set;    // the staff record's columns
        int user;           // a punch of this user
        const char* owner;  // whose punch it is; empty: nobody's
    } cases[] = {
        {"000011", "ljcs = 21", 21, "000011"},
        {"000012", "xccs = 22", 22, "000012"},
        {"000013", "jccs = 23", 23, "000013"},
        {"000014", "ljje = 24", 24, "000014"},
        {"000015", "xfje = 25", 25, "000015"},
        {"000016", "ksye = 26", 26, "000016"},
        {"000017", "ljcs = 30", 30, "000017"},  // ljcs before the others
        {"000018", "xccs = 30", 0, ""},
        {"000019", "ljcs = 31", 31, "000021"},  // two hold 31 in ljcs: the next column decides
        {"000020", "ljcs = 31", 0, ""},
        {"000021", "jccs = 31", 0, ""},
        {"000022", "xccs = 8", 8, "000022"},                // kqyhh only where no other column links
        {"000023", "ljcs = 40, lgbz = '0'", 40, "000023"},  // has left: his punch is his all the same
        {"99", "", 99, ""},                                 // a serial that is the number links nobody
    };
    QStringList expected;
    for (const auto& c : cases) {
        staff(c.rylsh, "", Value());
        if (*c.set) exec(QStringLiteral("UPDATE rs_ygzl SET %1 WHERE rylsh = ?").arg(c.set), {c.rylsh});
        if (c.user > 0) test::addCheckinout(direct, c.user, "2024-03-01 08:00:00");
        if (*c.owner) expected << QStringLiteral("%1 20240301 08:00:00").arg(c.owner);
    }
    test::addCheckinout(direct, 7, "2024-03-01 08:00:00");  // 000001, by kqyhh alone
    expected << "000001 20240301 08:00:00";
    expected.sort();
    const clockdb::DownloadRules rules = clockdb::DownloadRules::fixedTables();
    clockdb::DownloadResult r = first("20240301", "20240301", TableSet::Fixed);
    QStringList stored;
    for (const QString& p : fixedPunches()) stored << p.section(u' ', 0, 2);
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(r.unknown, 1);
    EXPECT_EQ(clockdb::completionText(r, rules),
              "考勤数据已经下载完毕: 新增 11 条, 已有 0 条, 未对应员工 1 条!!!");
    // The punches of the user linked to nobody wait in the clock database; the count says none when all
    // are linked.
    exec("UPDATE rs_ygzl SET ljcs = 99 WHERE rylsh = '000018'");
    r = first("20240301", "20240301", TableSet::Fixed);
    EXPECT_EQ(clockdb::completionText(r, rules),
              "考勤数据已经下载完毕: 新增 1 条, 已有 11 条, 未对应员工 0 条!!!");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqkjl WHERE rylsh = '000018'"), 1);
}

// The fixed tables' collection window, second kind: every row of the period is read and none is marked,
// so rows the other collection window took still arrive; the punch goes to whichever staff member the
// serial names, card or not, in service or not, with the staff member's own shift and swipes; a second
// run stores nothing again.
TEST_F(ClockDownloadTest, FixedTablesSecondKindReadsEveryRowOfThePeriodAndLeavesThemAsTheyWere) {
    test::createTimeRecords(direct);
    staff("000003", "K3", Value());
    exec("UPDATE rs_ygzl SET lgbz = '0', lgsj = '20240101' WHERE rylsh = '000003'");  // left before
    staff("000004", "", Value());                                                     // no card
    exec("UPDATE rs_ygzl SET dkcs = 3 WHERE rylsh = '000004'");
    test::insertShift(session->sqlca, "02", "夜班", "B2", 4);
    exec("INSERT INTO kq_kqpbb (rylsh, kqyf, rq01) VALUES ('000001', '202403', 'B2')");
    test::addTimeRecord(direct, 1, 1, "2024-03-01 08:00:00", QString(), 6);  // taken by the other window
    test::addTimeRecord(direct, 2, 1, "2024-03-01 08:00:00");                // the same second
    test::addTimeRecord(direct, 3, 3, "2024-03-02 08:00:00");
    test::addTimeRecord(direct, 4, 4, "2024-03-02 23:59:59");
    test::addTimeRecord(direct, 5, 0, "2024-03-01 09:00:00", "K2");  // no staff number: names nobody
    test::addTimeRecord(direct, 6, 42, "2024-03-01 09:00:00");       // no staff 000042
    test::addTimeRecord(direct, 7, 2, "2024-03-03 00:00:00");        // after the period
    const QList<Values> source = direct.selectAll("SELECT id, reader_no FROM TimeRecords ORDER BY id");

    auto fixedRun = [&] { return second("20240301", "20240302", TableSet::Fixed); };
    clockdb::DownloadResult r = fixedRun();
    ASSERT_TRUE(r.read) << r.error.toStdString();
    const QStringList expected{"000001 20240301 08:00:00 01 2", "000003 20240302 08:00:00 01 2",
                               "000004 20240302 23:59:59 01 3"};
    EXPECT_EQ(fixedPunches(), expected);
    EXPECT_EQ(r.written, 3);
    EXPECT_EQ(r.present, 1);
    EXPECT_EQ(r.unknown, 2);
    EXPECT_EQ(r.notEntitled, 0);
    EXPECT_EQ(shown.last(), "5/5");
    EXPECT_EQ(direct.selectAll("SELECT id, reader_no FROM TimeRecords ORDER BY id"), source);

    r = fixedRun();
    EXPECT_EQ(r.written, 0);
    EXPECT_EQ(r.present, 4);
    EXPECT_EQ(fixedPunches(), expected);
    EXPECT_EQ(direct.selectAll("SELECT id, reader_no FROM TimeRecords ORDER BY id"), source);
    EXPECT_FALSE(session->sqlca.tableExists("kq_jl2024"));
}

// An empty 打卡次数 is no count: each kind of download into either table set stores the punch's count
// empty where the staff record or the scheduled shift leaves it empty, and a count it has as it is.
TEST_F(ClockDownloadTest, AnEmptySwipesCountIsStoredEmptyByEveryKindIntoEitherTableSet) {
    test::createCheckinout(direct);
    test::createTimeRecords(direct);
    exec("UPDATE rs_ygzl SET dkcs = NULL WHERE rylsh = '000001'");
    test::insertShift(session->sqlca, "02", "夜班", "B2", Value());
    ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_pb", 2024));
    for (const char* table : {"kq_pb2024", "kq_kqpbb"})
        exec(QStringLiteral("INSERT INTO %1 (rylsh, kqyf, rq02) VALUES ('000002', '202403', 'B2')")
                 .arg(table));
    for (const char* moment : {"2024-03-01 08:00:00", "2024-03-02 08:00:00"}) {
        test::addCheckinout(direct, 7, moment);
        test::addCheckinout(direct, 8, moment);
    }
    test::addTimeRecord(direct, 1, 1, "2024-03-01 09:00:00");
    test::addTimeRecord(direct, 2, 2, "2024-03-02 09:00:00");
    // "rylsh skrq sksj bcbh dkcs" of a punch table, an empty count as "-".
    auto stored = [&](const QString& table) {
        QStringList out;
        for (const Values& r : session->sqlca.selectAll(
                 QStringLiteral("SELECT rylsh, skrq, sksj, bcbh, dkcs FROM %1 ORDER BY rylsh, skrq, sksj")
                     .arg(table)))
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(),
                            r[4].isNull() ? QStringLiteral("-") : QString::number(r[4].toInt()));
        return out;
    };
    ASSERT_EQ(first("20240301", "20240302").written, 4);
    ASSERT_EQ(second("20240301", "20240302").written, 2);
    // The staff record's empty count, the scheduled shift's empty count on the 2nd, 李四's own 2 else.
    EXPECT_EQ(stored("kq_jl2024"),
              (QStringList{"000001 20240301 08:00:00 01 -", "000001 20240301 09:00:00 01 -",
                           "000001 20240302 08:00:00 01 -", "000002 20240301 08:00:00 01 2",
                           "000002 20240302 08:00:00 02 -", "000002 20240302 09:00:00 02 -"}));
    ASSERT_EQ(first("20240301", "20240302", TableSet::Fixed).written, 4);
    ASSERT_EQ(second("20240301", "20240302", TableSet::Fixed).written, 2);
    // The fixed tables' first kind takes the staff record's count whatever the schedule, the second kind
    // the staff record's shift and count.
    EXPECT_EQ(stored("kq_kqkjl"),
              (QStringList{"000001 20240301 08:00:00  -", "000001 20240301 09:00:00 01 -",
                           "000001 20240302 08:00:00  -", "000002 20240301 08:00:00  2",
                           "000002 20240302 08:00:00 02 2", "000002 20240302 09:00:00 01 2"}));
}

// The fixed tables' collection window: "&D 下载考勤记录" takes the period, connects to the first kind by
// the section [LOCDB] (never [KQJDB]), downloads into kq_kqkjl and lists what it stored.
TEST_F(ClockDownloadTest, TheFixedCollectionWindowDownloadsIntoTheFixedPunchTableAndListsIt) {
    test::createCheckinout(direct);
    test::addCheckinout(direct, 7, "2024-03-01 08:00:00");
    test::addCheckinout(direct, 8, "2024-03-02 09:00:00");
    clock.disconnect();
    ini().setProfileString("LOCDB", "DBParm",
                           QStringLiteral("ConnectString='%1'").arg(test::odbcParams(*outside).dbParm));
    ini().setProfileString("KQJDB", "DBParm", "ConnectString='DRIVER={pelmo no such driver}'");
    auto* w = openFromMenu<w_kq_sjhz>("m_mf_k_p", "w_kq_sjhz1");
    ASSERT_TRUE(w);
    setting("RS_KQJ", "zk");  // read by the button
    const auto period = [](Window& dlg) {
        auto& d = static_cast<w_kq_kqrq&>(dlg);
        d.em_ks->setText("2024.03.01");
        d.em_js->setText("2024.03.02");
        d.cb_1->triggerClicked();
    };
    whenOpened("w_kq_kqrq", period);
    w->cb_d->triggerClicked();
    EXPECT_EQ(messages->texts(),
              QStringList{"考勤数据已经下载完毕: 新增 2 条, 已有 0 条, 未对应员工 0 条!!!"});
    EXPECT_EQ(w->is_kqj, "ZK");
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqkjl"), 2);
    EXPECT_EQ(w->dw_7->rowCount(), 2);
    EXPECT_EQ(w->st_sl->text(), "2");
    EXPECT_FALSE(session->sqlca.tableExists("kq_jl2024"));

    // Without [LOCDB] the first kind's own defaults apply: the data source kqj, which is not there.
    messages->clear();
    QFile::remove(session->configPath());
    ini().setProfileString("KQJDB", "DBParm",
                           QStringLiteral("ConnectString='%1'").arg(test::odbcParams(*outside).dbParm));
    whenOpened("w_kq_kqrq", period);
    w->cb_d->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"未能连接到考勤机数据，下载失败!!!"});
}

// A download is one change: when the database refuses one punch none is stored, no source row is taken,
// and the completion says so.
TEST_F(ClockDownloadTest, ADownloadTheDatabaseRefusesStoresNothingAndTakesNothing) {
    test::createCheckinout(direct);
    test::createTimeRecords(direct);
    test::addCheckinout(direct, 7, "2024-03-01 08:00:00");
    test::addCheckinout(direct, 8, "2024-03-01 09:00:00");
    test::addTimeRecord(direct, 1, 1, "2024-03-01 08:00:00");
    test::addTimeRecord(direct, 2, 2, "2024-03-01 09:00:00");
    ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_jl", 2024));
    test::refuseRows(session->sqlca, "kq_jl2024", "rylsh", "000002");
    for (const clockdb::DownloadResult& r : {first("20240301", "20240301"), second("20240301", "20240301")}) {
        EXPECT_TRUE(r.read);
        EXPECT_EQ(r.written, 0);
        EXPECT_EQ(r.failed, 2);
        EXPECT_TRUE(clockdb::completionText(r).startsWith("考勤数据保存失败("))
            << clockdb::completionText(r).toStdString();
    }
    EXPECT_TRUE(punches(2024).isEmpty());
    EXPECT_TRUE(test::takenRecords(direct).isEmpty());
    EXPECT_FALSE(session->sqlca.inTransaction());
}

TEST_F(ClockDownloadTest, AClockDatabaseWithoutItsTableSaysTheDownloadFailed) {
    const clockdb::DownloadResult r = first("20240301", "20240302");
    EXPECT_FALSE(r.read);
    EXPECT_EQ(clockdb::completionText(r), "未能读取考勤机数据，下载失败!!!");
    EXPECT_FALSE(second("20240301", "20240302").read);
}

// --- the download command: connection from the configuration, message with what happened ----------

TEST_F(ClockDownloadTest, TheCommandConnectsEachKindFromTheConfigurationAndReportsTheCounts) {
    test::createCheckinout(direct);
    test::createTimeRecords(direct);
    test::addCheckinout(direct, 7, "2024-03-01 08:00:00");
    test::addCheckinout(direct, 9, "2024-03-01 08:00:00");
    test::addTimeRecord(direct, 1, 2, "2024-03-01 09:00:00");
    clock.disconnect();

    // First kind: the connection string written as the configuration writes it.
    IniFile cfg = ini();
    cfg.setProfileString("KQJDB", "DBParm",
                         QStringLiteral("ConnectString='%1'").arg(test::odbcParams(*outside).dbParm));
    int refreshed = 0;
    clockdb::ClockAction a;
    a.kq_sql = &clock;
    a.session = session.get();
    a.clockType = "ZK";
    a.refresh = [&] { ++refreshed; };
    EXPECT_TRUE(clockdb::downloadPunches(a, "20240301", "20240301"));
    EXPECT_EQ(messages->texts(),
              QStringList{"考勤数据已经下载完毕: 新增 1 条, 已有 0 条, 未对应员工 1 条!!!"});
    EXPECT_FALSE(clock.isConnected());
    EXPECT_EQ(refreshed, 1);

    // Second kind: server and database from the window's settings, the driver from the configuration.
    messages->clear();
    const LocalPort server;
    cfg.setProfileString("XKDB", "DBParm", odbcWithoutDatabase());
    a.clockType = "XK";
    a.serverAddress = server.address();
    a.database = outsideDatabase();
    EXPECT_TRUE(clockdb::downloadPunches(a, "20240301", "20240301"));
    EXPECT_EQ(messages->texts(), QStringList{"考勤数据已经下载完毕: 新增 1 条, 已有 0 条!!!"});
    EXPECT_EQ(test::takenRecords(direct), QList<long long>{1});
    EXPECT_EQ(punches(2024), (QStringList{"000001 20240301 08:00:00", "000002 20240301 09:00:00"}));
}

TEST_F(ClockDownloadTest, AConnectionThatFailsIsReportedAndNothingIsRead) {
    test::createCheckinout(direct);
    test::addCheckinout(direct, 7, "2024-03-01 08:00:00");
    clock.disconnect();
    IniFile cfg = ini();
    cfg.setProfileString("KQJDB", "DBParm", "ConnectString='DRIVER={no such driver};PWD=secret-pw'");
    clockdb::ClockAction a;
    a.kq_sql = &clock;
    a.session = session.get();
    a.clockType = "ZK";
    EXPECT_FALSE(clockdb::downloadPunches(a, "20240301", "20240301"));
    EXPECT_EQ(messages->texts(), QStringList{"未能连接到考勤机数据，下载失败!!!"});
    EXPECT_FALSE(clock.sqlerrtext.contains("secret-pw"));

    // A second kind's server that does not answer: nothing is tried.
    messages->clear();
    const LocalPort silent(false);
    a.clockType = "XK";
    a.serverAddress = silent.address();
    a.database = outsideDatabase();
    EXPECT_FALSE(clockdb::downloadPunches(a, "20240301", "20240301"));
    EXPECT_EQ(messages->texts(), QStringList{"考勤机服务器没有响应，下载失败!!!"});

    // A type the command does not know does nothing.
    messages->clear();
    a.clockType = "ZK ";
    EXPECT_FALSE(clockdb::downloadPunches(a, "20240301", "20240301"));
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_TRUE(punches(2024).isEmpty());
}

// --- the connection values -------------------------------------------------------------------------

TEST(ClockConnection, SectionsGiveTheirDefaultsAndConnectionStrings) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("SETUP.CFG");
    ConnectParams p;
    // The first kind's two sections have the same defaults, and each is read alone.
    for (const QString& section : {clockdb::kKqjdb, clockdb::kLocdb}) {
        p = clockdb::firstKindParams(path, section);
        EXPECT_EQ(p.dbms, "ODBC");
        EXPECT_EQ(p.database, "kqj");
        EXPECT_EQ(p.userId, "Admin");
        EXPECT_EQ(p.dbParm, "DSN=kqj;PWD=");
        EXPECT_TRUE(p.logId.isEmpty() && p.logPass.isEmpty() && p.dbPass.isEmpty() && p.serverName.isEmpty());
    }
    {
        IniFile ini(path);
        ini.setProfileString("LOCDB", "DataBase", "att");
        ini.setProfileString("LOCDB", "DBParm", "ConnectString='DSN=loc;PWD='");
        ini.setProfileString("KQJDB", "UserId", "other");
    }
    p = clockdb::firstKindParams(path, clockdb::kLocdb);
    EXPECT_EQ(p.database, "att");
    EXPECT_EQ(p.userId, "Admin");
    EXPECT_EQ(p.dbParm, "DSN=loc;PWD=");
    QFile::remove(path);

    p = clockdb::personnelParams(path, clockdb::PersonnelSection::Locdb);
    EXPECT_EQ(p.dbms, "ODBC");
    EXPECT_EQ(p.database, "kq");
    EXPECT_EQ(p.dbParm, "DSN=zs;PWD=");
    p = clockdb::personnelParams(path, clockdb::PersonnelSection::Netdb);
    EXPECT_EQ(p.dbms, "ODBC");  // "MSS ..." through its ODBC driver
    EXPECT_EQ(p.database, "rsdat");
    EXPECT_EQ(p.logId, "sa");

    p = clockdb::secondKindParams(path, "10.0.0.5,1433", "kqdata");
    EXPECT_EQ(p.dbms, "ODBC");
    EXPECT_TRUE(p.dbParm.endsWith("Server=10.0.0.5,1433;Database=kqdata;")) << p.dbParm.toStdString();
    // A password in the configuration goes into the connection values, never into the string shown.
    IniFile ini(path);
    ini.setProfileString("XKDB", "LogId", "clock");
    ini.setProfileString("XKDB", "LogPass", "pw;1");
    ini.setProfileString("XKDB", "DBParm", "DRIVER={X};Server=main;Database=fixed");
    p = clockdb::secondKindParams(path, "10.0.0.5", "kqdata");
    EXPECT_EQ(p.dbParm, "DRIVER={X};Server=main;Database=fixed;");
    EXPECT_EQ(p.logId, "clock");
    EXPECT_EQ(p.logPass, "pw;1");
    // A server or database name that would add keys to the connection string is not used.
    for (const auto& [server, database] : QList<std::pair<QString, QString>>{
             {"10.0.0.5;Driver={Y}", "kqdata"}, {"10.0.0.5", "kq}data"}, {"10.0.0.5", "kq;UID=x"}})
        EXPECT_TRUE(clockdb::secondKindParams(path, server, database).dbParm.isEmpty())
            << server.toStdString();
}

TEST(ClockConnection, AServerIsReachableOnlyWhenItAcceptsAConnection) {
    const LocalPort open;
    const LocalPort closed(false);
    EXPECT_TRUE(clockdb::reachable(open.address()));
    EXPECT_TRUE(clockdb::reachable(QString(open.address()).replace(u':', u',')));
    EXPECT_FALSE(clockdb::reachable(closed.address()));
    EXPECT_FALSE(clockdb::reachable(""));
    EXPECT_FALSE(clockdb::reachable("no-such-host.invalid:1433", 300));
}

}  // namespace
