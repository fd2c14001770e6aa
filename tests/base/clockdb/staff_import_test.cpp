/*
 * Tests two imports of staff from an outside database. The personnel import merges departments and
 * staff into the local tables by updating known people and numbering new ones; the central import
 * adds only records whose serial is missing here. Each fixture fills both sides, and its run()
 * opens a source connection and calls the importer. The tests then compare stored rows, the
 * result's counters and the message built from them. They also break tables on either side: a
 * failed personnel import must leave nothing behind, while the central one counts refused records
 * and goes on.
 */
#include "base/clockdb/staff_import.h"
#include "runtime/core/clock.h"
#include "support/clock_db_staff.h"
#include "support/testdb.h"

#include <gtest/gtest.h>

using namespace pelmo;

namespace {

class StaffImportTest : public test::StaffExchangeDbTest {
protected:
    void SetUp() override {
        StaffExchangeDbTest::SetUp();
        // The derived SetUps repeat this check, because returning here does not stop them.
        if (IsSkipped() || HasFatalFailure()) return;
        // Makes the import's stamps predictable: czrq 20240305 and czsj 09:30:00.
        Clock::instance().setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 30, 0)));
    }
    void TearDown() override {
        Clock::instance().clearFixed();
        StaffExchangeDbTest::TearDown();
    }
    void row(const char* table, test::Cells cells) { test::insertRow(sqlca, table, cells); }
    QList<Values> rows(const QString& sql, const Values& args = {}) { return sqlca.selectAll(sql, args); }
};

// --- from the personnel database's departments and staff ---------------------------------------------

class PersonnelImportTest : public StaffImportTest {
protected:
    void SetUp() override {
        StaffImportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        outside->createPersonnel();
        row("rs_gszl", {{"gsbh", "01"}, {"gsmc", "总店"}});
        row("rs_bmzl", {{"bmbh", "0101"}, {"bmmc", "旧美发部"}, {"gsbh", "01"}, {"lxr", "王经理"}});
        // 张三 is known already, with a clock link and a pay item under its serial; 李四 is not in the
        // source.
        row("rs_ygzl", {{"rylsh", "000007"},
                        {"ygbh", "0001"},
                        {"ygxm", "张三"},
                        {"bmbh", "0101"},
                        {"ksbh", "010101"},
                        {"gsbh", "01"},
                        {"lgbz", "0"},
                        {"kqyhh", 5},
                        {"xb", "1"}});
        // This is the highest serial present, so new staff are expected to start at 000010.
        row("rs_ygzl", {{"rylsh", "000009"}, {"ygbh", "0009"}, {"ygxm", "李四"}, {"bmbh", "0101"}});
        row("rs_gzxm",
            {{"rylsh", "000007"}, {"xh", "01"}, {"gzbh", "0001"}, {"gzje", Decimal::fromString("3000")}});

        // The department with the empty code must not be imported. It does not show up in the
        // skipped count either, which covers staff only.
        for (const auto& [code, name] : {std::pair{"0101", "美发部"}, {"0102", "美容部"}, {"", "无号部门"}})
            outside->exec("INSERT INTO p_bmbh (bmbh, bmmc) VALUES (?, ?)", {code, name});
        // The order of the rows matters, since the later of the two 0002 rows decides both
        // department and card. Its department 0103 is not among the source's departments, so a
        // staff row can carry a code that has no department row.
        const struct {
            const char *bmbh, *zgbh, *zgxm, *xb, *kh;
        } staff[] = {
            {"0101", "0001", "张三", "女", "K1"},        // known: updated under its serial
            {"0102", "0002", "王五", "男", "K2"},        // new
            {"0103", "0002", "王五", "男", "K3"},        // the same person again: the later department wins
            {"0102", "0003", "王五", nullptr, nullptr},  // same name, another number: another person
            {"0102", "", "无号", "男", "K9"},            // no staff number: skipped
        };
        // Null pointers are stored as NULL, not as empty text, so number 0003 has neither sex nor
        // card.
        for (const auto& s : staff)
            outside->exec(
                "INSERT INTO p_bmzg (bmbh, bmmc, zgbh, zgxm, xb, kh) VALUES (?, '', ?, ?, ?, ?)",
                {s.bmbh, s.zgbh, s.zgxm, s.xb ? Value(s.xb) : Value(), s.kh ? Value(s.kh) : Value()});
    }
    clockdb::PersonnelImport run() {
        Transaction personnel{"kq_sql"};
        // ASSERT macros cannot be used in a function that returns a value, so a failed connection
        // is recorded and the import still runs.
        EXPECT_TRUE(outside->connect(personnel));
        return clockdb::importPersonnel(sqlca, personnel, "管理员");
    }
    QList<Values> staffRows() {
        return rows(
            "SELECT rylsh, ygbh, ygxm, ygkh, bmbh, ksbh, bzbh, gsbh, xb, lgbz, czy FROM rs_ygzl ORDER BY "
            "rylsh");
    }
};

TEST_F(PersonnelImportTest, KeepsTheSerialsOfKnownStaffAndNumbersOnlyTheNewOnes) {
    const clockdb::PersonnelImport r = run();
    ASSERT_TRUE(r.ok);
    // 0101 takes the source's name but keeps its contact 王经理, which the source does not supply.
    // 0102 is new and is placed under the only company, 01.
    EXPECT_EQ(rows("SELECT bmbh, bmmc, gsbh, lxr, czrq, czsj, czy FROM rs_bmzl ORDER BY bmbh"),
              (QList<Values>{{"0101", "美发部", "01", "王经理", "20240305", "09:30:00", "管理员"},
                             {"0102", "美容部", "01", Value(), "20240305", "09:30:00", "管理员"}}));
    // 000007 gets card K1, sex 2 for 女, and lgbz turned from 0 to 1. 000009 is not in the source
    // and keeps even its empty operator. The new people are numbered 000010 and 000011 in source
    // order; a missing sex becomes 1, the same as 男.
    const QList<Values> expected{
        // Moved to no other department: its section stays.
        {"000007", "0001", "张三", "K1", "0101", "010101", Value(), "01", "2", "1", "管理员"},
        {"000009", "0009", "李四", Value(), "0101", Value(), Value(), Value(), Value(), Value(), Value()},
        {"000010", "0002", "王五", "K3", "0103", "", "", "01", "1", "1", "管理员"},
        {"000011", "0003", "王五", Value(), "0102", "", "", "01", "1", "1", "管理员"},
    };
    EXPECT_EQ(staffRows(), expected);
    // What hangs on the serial stays attached.
    EXPECT_EQ(rows("SELECT rylsh, gzje FROM rs_gzxm"),
              (QList<Values>{{"000007", Decimal::fromString("3000")}}));
    // The source has no clock link, so the update must leave this column alone.
    EXPECT_EQ(rows("SELECT kqyhh FROM rs_ygzl WHERE rylsh = '000007'"), (QList<Values>{{5}}));
    // The staff counters count people, not source rows: five rows give one update, two additions,
    // with 0002 counted once, and one skip.
    EXPECT_EQ(r.unitsAdded, 1);
    EXPECT_EQ(r.unitsUpdated, 1);
    EXPECT_EQ(r.staffAdded, 2);
    EXPECT_EQ(r.staffUpdated, 1);
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(clockdb::importMessage(r),
              "员工资料已经成功导入!!!\n部门: 新增1个, 更新1个\n员工: 新增2个, 更新1个, 跳过1个");

    // Again: the same serials, nothing added.
    const clockdb::PersonnelImport again = run();
    ASSERT_TRUE(again.ok);
    // The second run has to find 000010 and 000011 as known staff; otherwise the same people would
    // return as 000012 and 000013.
    EXPECT_EQ(staffRows(), expected);
    EXPECT_EQ(again.staffAdded, 0);
    EXPECT_EQ(again.unitsAdded, 0);
}

TEST_F(PersonnelImportTest, AFailureChangesNothingAndSaysSo) {
    // Both snapshots are taken before anything is broken, and each failure below is compared with
    // them.
    const QList<Values> before = staffRows();
    const QList<Values> units = rows("SELECT * FROM rs_bmzl ORDER BY bmbh");

    // A staff table the system cannot write: the departments written before it go back too.
    ASSERT_EQ(sqlca.execute("ALTER TABLE rs_ygzl RENAME COLUMN ygkh TO ygkh_away"), 0);
    // Committed so that the rename is not part of the import's transaction; its rollback would
    // otherwise restore the column too.
    ASSERT_EQ(sqlca.commit(), 0);
    clockdb::PersonnelImport r = run();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(clockdb::importMessage(r), "员工资料导入失败,系统中的资料没有改变!!!");
    EXPECT_EQ(rows("SELECT * FROM rs_bmzl ORDER BY bmbh"), units);
    // The column comes back so that staffRows() can select it again and the next failure is due to
    // the source alone.
    ASSERT_EQ(sqlca.execute("ALTER TABLE rs_ygzl RENAME COLUMN ygkh_away TO ygkh"), 0);
    ASSERT_EQ(sqlca.commit(), 0);

    // A source that cannot be read.
    outside->exec("DROP TABLE p_bmzg");
    r = run();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(staffRows(), before);
    // The source's departments can still be read at this point, but they must not be stored
    // without the staff.
    EXPECT_EQ(rows("SELECT * FROM rs_bmzl ORDER BY bmbh"), units);

    // No company to put the departments in.
    ASSERT_EQ(sqlca.execute("DELETE FROM rs_gszl"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    r = run();
    // The source's staff table is still gone from the step before, so this also shows that a
    // missing company is what gets reported when both problems exist.
    EXPECT_TRUE(r.noCompany);
    EXPECT_EQ(clockdb::importMessage(r), "没有公司资料,员工资料未能导入!!!");
    EXPECT_EQ(staffRows(), before);
}

// --- from the central staff records --------------------------------------------------------------------

class CentralImportTest : public StaffImportTest {
protected:
    void SetUp() override {
        StaffImportTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        outside->createCentralStaff();
        // The name differs from the central one for the same serial, so an overwrite would be
        // noticed.
        row("rs_ygzl", {{"rylsh", "000001"}, {"ygxm", "本地张三"}});
        // The counts are written as text so that 2.7 reaches the source as an exact decimal.
        const struct {
            const char *rylsh, *gsbh, *ygxm, *czrq;
            const char* dkcs;
        } central[] = {
            {"000001", "01", "张三", "20240110", "4"},      // present here: left as it is
            {"000002", "02", "李四", "20240110", "2.7"},    // counts are whole numbers
            {"000003", "01", "王五", "20240101", nullptr},  // older than the date
            {"000004", "01", "赵六", nullptr, "1"},         // no operation date
        };
        // The source table has the same name as the local one, but this goes to the outside
        // database.
        for (const auto& c : central)
            outside->exec(
                "INSERT INTO rs_ygzl (rylsh, gsbh, ygxm, czrq, dkcs, czy, bz, nl) VALUES (?, ?, ?, ?, ?, "
                "'总部', '备注', NULL)",
                {c.rylsh, c.gsbh, c.ygxm, c.czrq ? Value(c.czrq) : Value(),
                 c.dkcs ? Value(Decimal::fromString(c.dkcs)) : Value()});
    }
    // Progress texts are collected only if the caller passes a list.
    clockdb::CentralImport run(const QString& since, QStringList* progress = nullptr) {
        Transaction central{"db_sql"};
        EXPECT_TRUE(outside->connect(central));
        return clockdb::importCentralStaff(sqlca, central, since, [&](const QString& p) {
            if (progress) progress->append(p);
        });
    }
};

TEST_F(CentralImportTest, AddsOnlyTheRecordsMissingHereAsTheyAreThere) {
    QStringList progress;
    clockdb::CentralImport r = run("20240110", &progress);
    // Two of the four records qualify: 000003 is older and 000004 has no date. Both that remain
    // are dated exactly 20240110, so the limit itself is included, and a record already present
    // still counts as a step.
    EXPECT_EQ(progress, (QStringList{"1/2", "2/2"}));
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.present, 1);
    // The 2.7 is cut to 2, not rounded to 3. Operator, date and remark stay those of the source,
    // and a NULL nl stays NULL.
    EXPECT_EQ(rows("SELECT rylsh, ygxm, dkcs, nl, czrq, czy, bz FROM rs_ygzl ORDER BY rylsh"),
              (QList<Values>{{"000001", "本地张三", Value(), Value(), Value(), Value(), Value()},
                             {"000002", "李四", 2, Value(), "20240110", "总部", "备注"}}));
    EXPECT_EQ(clockdb::importMessage(r), "最新员工资料已经导入系统!!!\n新增1个, 已有1个");

    // Eight zeros: every record, none twice.
    r = run("00000000");
    // Without a date limit 000003 and 000004 come in too, the latter despite its missing date,
    // while the two serials already here count as present.
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(r.present, 2);
    EXPECT_EQ(rows("SELECT rylsh FROM rs_ygzl ORDER BY rylsh"),
              (QList<Values>{{"000001"}, {"000002"}, {"000003"}, {"000004"}}));
}

TEST_F(CentralImportTest, ARefusedRecordOrAnUnreadableSourceIsSaid) {
    // A staff table the insert cannot write: every missing record is refused, one by one.
    ASSERT_EQ(sqlca.execute("ALTER TABLE rs_ygzl RENAME COLUMN bz TO bz_away"), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    clockdb::CentralImport r = run("");
    EXPECT_EQ(r.added, 0);
    // An empty date sets no limit either, so all four records are tried: one is present and three
    // are refused. The first refusal does not end the run.
    EXPECT_EQ(r.failed, 3);
    EXPECT_EQ(clockdb::importMessage(r), "最新员工资料未能全部导入系统!!!\n新增0个, 已有1个, 失败3个");
    EXPECT_EQ(rows("SELECT rylsh FROM rs_ygzl"), (QList<Values>{{"000001"}}));

    // Drops the source's table; the local one of the same name stays.
    outside->exec("DROP TABLE rs_ygzl");
    r = run("");
    // An unreadable source has its own flag and message, so it cannot be mistaken for a run that
    // found nothing new.
    EXPECT_TRUE(r.readFailed);
    EXPECT_EQ(clockdb::importMessage(r), "未能读取最新员工资料,导入失败!!!");
}

}  // namespace
