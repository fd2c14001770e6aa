/*
 * Runs batch pay adjustments, attendance rules, registrations and their removal against a seeded
 * database, then reads the tables back to see what each batch stored. The fixture gives every
 * staff record values derived from its own number, so a copied column can be traced to its owner.
 * Each test passes a member list to a batch call and compares the returned counts of changed and
 * skipped members with the rows on disk. Failure cases install a database refusal first and
 * compare table dumps from before and after. The concurrency test starts the worker test at the
 * end in several processes, which share the parent's database.
 */
#include "personnel/payroll/staff_batch.h"

#include "pay_fixture.h"
#include "runtime/app/session.h"
#include "support/workers.h"

using namespace pelmo;

namespace {

// These three values come back in the log, the inserted pay items and the registrations, so
// expected strings such as "20240506 09:30:00 王五" depend on them.
const venka::BatchStamp kStamp{QStringLiteral("20240506"), QStringLiteral("09:30:00"),
                               QStringLiteral("王五")};
// Start date and time, then end date and time. The removal test counts on all four bounds
// mattering: a range ending at 12:00 instead of 17:00 is a different registration.
const kqregister::Range kLeave{QStringLiteral("20240510"), QStringLiteral("08:00:00"),
                               QStringLiteral("20240511"), QStringLiteral("17:00:00")};

// Numbers the members 2, 4, 6 and so on rather than 1, 2, 3, so a progress callback that reported
// the list position instead of the member's own row would be noticed.
QList<venka::BatchMember> members(std::initializer_list<const char*> serials) {
    QList<venka::BatchMember> out;
    long row = 0;
    for (const char* s : serials) out << venka::BatchMember{++row * 2, QString::fromLatin1(s)};
    return out;
}

// Fills the adjustment by position, with the method fixed to 按月计算; that is why adjusted rows in
// the expectations end in this text while untouched ones do not.
venka::PayAdjustment adjustment(const char* gzbh, const char* gzmc, const char* amount, const char* tzrq) {
    return {QString::fromLatin1(gzbh), QString::fromUtf8(gzmc),
            Decimal::fromString(QString::fromLatin1(amount)), QStringLiteral("按月计算"),
            QString::fromLatin1(tzrq)};
}

class StaffBatchTest : public test::PayDbTest {
protected:
    void SetUp() override {
        test::PayDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before any statement runs.
        if (IsSkipped() || HasFatalFailure()) return;
        // Card number and remark are built from the staff number: 0005 gets "K0005" and "n0005".
        // An expected row therefore shows whether the batch copied the right person's data.
        exec("UPDATE rs_ygzl SET ygkh = 'K' || ygbh, xzzw = '03', bcbh = '01', klx = '1', bz = 'n' || ygbh");
        test::insertRow(sqlca, "kq_bcsj", {{"bcbh", "02"}, {"bcmc", "夜班"}});
        test::insertRow(sqlca, "kq_kqxm", {{"kqbm", "09"}, {"kqmc", "事假"}});
        test::insertRow(sqlca, "kq_kqxm", {{"kqbm", "10"}, {"kqmc", "病假"}});
    }

    /// The first row of a statement, as text.
    QStringList row(const QString& sql, const Values& args = {}) {
        // Numbers are normalized so that 4 reads "4" whatever scale the column returns. A
        // statement without rows gives an empty list, which fails the comparison instead of
        // reading out of range.
        QStringList out;
        for (const Value& v : sqlca.selectAll(sql, args).value(0))
            out << (v.isNumber() ? v.toDecimal().normalized().toString() : v.toString());
        return out;
    }
    // Has to run after each refusal case, or the leftover trigger would also hit later cases that
    // write the same table. SQLite has one trigger per operation; PostgreSQL has one trigger plus
    // a function, and the trigger goes first because the function cannot be dropped while a
    // trigger depends on it.
    void dropRefusal(const QString& table) {
        if (test::backend() == Backend::SQLite) {
            exec(QStringLiteral("DROP TRIGGER refuse_%1_INSERT").arg(table));
            exec(QStringLiteral("DROP TRIGGER refuse_%1_UPDATE").arg(table));
        } else {
            exec(QStringLiteral("DROP TRIGGER refuse_%1 ON %1").arg(table));
            exec(QStringLiteral("DROP FUNCTION refuse_%1()").arg(table));
        }
    }

    /// A staff member's pay item rows as "xh gzbh gzje jsfs", in serial order read as numbers.
    QStringList payItems(const QString& rylsh) {
        // Pairs sort by the number first and then by the text, so "10" follows "9". Trimming
        // removes the blanks left by a missing method and name, which is how a row can read "2
        // 0006 10.00".
        QList<std::pair<long long, QString>> rows;
        for (const Values& r : sqlca.selectAll(
                 QStringLiteral("SELECT xh, gzbh, gzje, jsfs, gzmc FROM rs_gzxm WHERE rylsh = ?"), {rylsh}))
            rows.append({r.value(0).toString().toLongLong(),
                         QStringList{r.value(0).toString(), r.value(1).toString(),
                                     r.value(2).isNull() ? QString() : r.value(2).toDecimal().toString(2),
                                     r.value(3).toString(), r.value(4).toString()}
                             .join(u' ')
                             .trimmed()});
        std::sort(rows.begin(), rows.end());
        QStringList out;
        for (const auto& [n, line] : rows) out << line;
        return out;
    }
    /// The log as "rylsh tzrq gzbh gzmc ygze xgze ...", by staff member, date and item.
    QStringList log() {
        // The sort order is part of the contract with the tests, which address log rows by index.
        // Numeric cells get two decimals, so an amount of 3000 reads "3000.00".
        QStringList out;
        for (const Values& r :
             sqlca.selectAll(QStringLiteral("SELECT rylsh, tzrq, gzbh, gzmc, ygze, xgze, jsfs, ygbh, ygxm, "
                                            "ygkh, xzzw, bzbh, ksbh, bmbh, gsbh, "
                                            "czrq, czsj, czy FROM rs_tzjl ORDER BY rylsh, tzrq, gzbh"))) {
            QStringList cells;
            for (const Value& v : r) cells << (v.isNumber() ? v.toDecimal().toString(2) : v.toString());
            out << cells.join(u' ');
        }
        return out;
    }
};

TEST_F(StaffBatchTest, AnAdjustmentReplacesTheAmountAddsAMissingItemAndLogsTheChange) {
    QList<long> shown;
    const venka::BatchResult r = venka::adjustPay(sqlca, members({"000001", "000002", "000005"}),
                                                  adjustment("0001", "基本工资", "3200", "20240501"), kStamp,
                                                  [&](long row) { shown << row; });
    EXPECT_FALSE(r.failed) << r.error.toStdString();
    EXPECT_EQ(r.changed, 3);
    EXPECT_EQ(r.skipped, 0);
    EXPECT_EQ(shown, (QList<long>{2, 4, 6}));
    // Replaced, not added to; the method set; the item's name kept as the row had it (none).
    EXPECT_EQ(payItems("000001"), (QStringList{"1 0001 3200.00 按月计算", "2 0006 10.00", "3 0106 20.00"}));
    // 000005 had no pay items, so the row is inserted with the first serial "01" and takes the
    // name from the adjustment.
    EXPECT_EQ(payItems("000005"), (QStringList{"01 0001 3200.00 按月计算 基本工资"}));
    EXPECT_EQ(str("SELECT czrq || czsj || czy FROM rs_gzxm WHERE rylsh = '000005'"), "2024050609:30:00王五");
    // %1 is the staff number, used again inside the card number, and %2 the name. For 0005 and 孙七
    // it starts "按月计算 0005 孙七 K0005".
    const QString tail =
        QStringLiteral("按月计算 %1 %2 K%1 03 01010101 010101 0101 01 20240506 09:30:00 王五");
    EXPECT_EQ(log(), (QStringList{"000001 20240501 0001 基本工资 3000.00 3200.00 " + tail.arg("0001", "张三"),
                                  "000002 20240501 0001 基本工资 2500.50 3200.00 " + tail.arg("0002", "李四"),
                                  "000005 20240501 0001 基本工资 0.00 3200.00 " + tail.arg("0005", "孙七")}));

    // A second item the same day gets its own log row; the same item again rewrites its two amounts.
    ASSERT_FALSE(
        venka::adjustPay(sqlca, members({"000001"}), adjustment("0006", "扣款", "15", "20240501"), kStamp)
            .failed);
    // The log holds one row per staff member, date and item, so this overwrites the first change.
    // The old amount becomes the 3200 now in force, not the initial 3000, and the total stays at
    // four: three from the first batch and one for item 0006.
    ASSERT_FALSE(venka::adjustPay(sqlca, members({"000001"}),
                                  adjustment("0001", "基本工资", "3500", "20240501"), kStamp)
                     .failed);
    const QStringList after = log();
    ASSERT_EQ(after.size(), 4);
    EXPECT_TRUE(after[0].startsWith("000001 20240501 0001 基本工资 3200.00 3500.00"))
        << after[0].toStdString();
    EXPECT_TRUE(after[1].startsWith("000001 20240501 0006 扣款 10.00 15.00")) << after[1].toStdString();
    EXPECT_EQ(payItems("000001"),
              (QStringList{"1 0001 3500.00 按月计算", "2 0006 15.00 按月计算", "3 0106 20.00"}));
}

// The missing member comes first in the list, which shows that a skip does not end the batch:
// 000003 after it is still adjusted and logged.
TEST_F(StaffBatchTest, AStaffMemberWhoseRecordIsGoneIsSkippedAndNothingIsWrittenForHim) {
    const venka::BatchResult r = venka::adjustPay(sqlca, members({"000009", "000003"}),
                                                  adjustment("0001", "基本工资", "1200", "20240501"), kStamp);
    EXPECT_EQ(r.changed, 1);
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(num("SELECT COUNT(*) FROM rs_gzxm WHERE rylsh = '000009'"), 0);
    EXPECT_EQ(num("SELECT COUNT(*) FROM rs_tzjl"), 1);

    // A batch in which everyone is skipped still counts as successful; callers have to look at the
    // changed count to see that nothing was written.
    const venka::BatchResult none = venka::adjustPay(
        sqlca, members({"000009"}), adjustment("0001", "基本工资", "1200", "20240501"), kStamp);
    EXPECT_FALSE(none.failed);
    EXPECT_EQ(none.changed, 0);
    EXPECT_EQ(none.skipped, 1);
}

// Serials read as numbers: the staff pages number "1", "2" ..., the adjustment "01", "02" ...; either way
// the tenth and the hundredth row are followed by a fresh serial.
TEST_F(StaffBatchTest, ANewPayItemTakesTheSerialAboveTheGreatestNumberAfterTenAndAHundredRows) {
    struct Case {
        int rows;
        bool padded;
        const char* next;
    };
    // The cases sit where text order and number order part. Among "1" to "10" the greatest text is
    // "9", which would hand out 10 a second time; among "01" to "100" it is "99", which would
    // repeat 100.
    const Case cases[] = {{9, false, "10"},  {10, false, "11"},   {10, true, "11"},
                          {99, true, "100"}, {100, false, "101"}, {100, true, "101"}};
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own staff member, 900001 onwards, so pay items of one case cannot
        // raise the serial of the next.
        const QString rylsh = QStringLiteral("9%1").arg(++n, 5, 10, QLatin1Char('0'));
        SCOPED_TRACE(rylsh.toStdString());
        staff(rylsh, rylsh.right(4), QStringLiteral("员工"), "0001", "1", "", "");
        QList<Values> rows;
        // The filler codes start with 08 and so never equal 0003. The adjustment below must
        // therefore insert a row instead of replacing an amount.
        for (int i = 1; i <= c.rows; ++i)
            rows << Values{
                rylsh, c.padded ? QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) : QString::number(i),
                QStringLiteral("08%1").arg(i, 2, 10, QLatin1Char('0')), Decimal(i)};
        ASSERT_EQ(sqlca.insertRows("rs_gzxm", {"rylsh", "xh", "gzbh", "gzje"}, rows), 0)
            << sqlca.sqlerrtext.toStdString();
        ASSERT_EQ(sqlca.commit(), 0);
        const venka::BatchResult r = venka::adjustPay(sqlca, members({rylsh.toLatin1().constData()}),
                                                      adjustment("0003", "加班费", "88", "20240501"), kStamp);
        ASSERT_FALSE(r.failed) << r.error.toStdString();
        EXPECT_EQ(str("SELECT xh FROM rs_gzxm WHERE rylsh = ? AND gzbh = '0003'", {rylsh}), c.next);
        EXPECT_EQ(num("SELECT COUNT(*) FROM rs_gzxm WHERE rylsh = ?", {rylsh}), c.rows + 1);
    }
    // Serials are padded to two digits, and an empty list starts at "01". In the last call "A1"
    // does not count as a number while " 3" does despite its blank, so the result is "04".
    EXPECT_EQ(venka::nextPayItemSerial({}), "01");
    EXPECT_EQ(venka::nextPayItemSerial({"09"}), "10");
    EXPECT_EQ(venka::nextPayItemSerial({"A1", " 3"}), "04");
}

TEST_F(StaffBatchTest, ARuleIsWrittenIntoTheTickedStaffRecordsAndNothingElse) {
    // Known stamp values make it visible that applying a rule leaves the record's date, time and
    // operator alone; the call takes no stamp.
    exec("UPDATE rs_ygzl SET czrq = '20240101', czsj = '08:00:00', czy = '甲'");
    const QStringList before = dump("rs_ygzl", "rylsh");
    kqrules::Rule rule{QStringLiteral("下班"), QStringLiteral("02"), 4, QStringLiteral("上班"),
                       QStringLiteral("换休")};
    const venka::BatchResult r = venka::applyRules(sqlca, members({"000002", "000009", "000005"}), rule);
    EXPECT_EQ(r.changed, 2);
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(row("SELECT kqbz, bcbh, dkcs, zlxx, zrxx, czrq, czy FROM rs_ygzl WHERE rylsh = '000005'"),
              (QStringList{"下班", "02", "4", "上班", "换休", "20240101", "甲"}));
    // Puts back just the five rule columns of the two changed members. If the table then equals
    // the earlier dump, the batch touched no other column and no other row.
    exec(
        "UPDATE rs_ygzl SET kqbz = NULL, bcbh = '01', dkcs = NULL, zlxx = NULL, zrxx = NULL WHERE rylsh IN "
        "('000002', '000005')");
    EXPECT_EQ(dump("rs_ygzl", "rylsh"), before);
}

TEST_F(StaffBatchTest, ARegistrationSkipsWhoHoldsThePeriodAndARemovalTakesThePeriodWhateverItsItem) {
    ASSERT_EQ(kqregister::registerItem(sqlca, "000002", "10", kLeave, "20240401", "10:00:00", "甲"),
              kqregister::Outcome::Registered);
    // Two members are skipped for different reasons: 000002 already holds this period under item
    // 10, and 000009 has no staff record. The count does not tell them apart.
    const venka::BatchResult r =
        venka::registerItems(sqlca, members({"000001", "000002", "000009", "000005"}), "09", kLeave, kStamp);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.changed, 2);
    EXPECT_EQ(r.skipped, 2);
    EXPECT_EQ(row("SELECT rylsh, ygbh, kqbm, gsbh, bmbh, ksbh, bzbh, bcbh, klx, ygxm, qsrq, qssj, zzrq, "
                  "zzsj, czrq, "
                  "czsj, czy, bz FROM kq_kqjl WHERE rylsh = '000005'"),
              (QStringList{"000005", "0005", "09", "01", "0101", "010101", "01010101", "01", "1", "孙七",
                           "20240510", "08:00:00", "20240511", "17:00:00", "20240506", "09:30:00", "王五",
                           "n0005"}));
    EXPECT_EQ(str("SELECT kqbm FROM kq_kqjl WHERE rylsh = '000002'"), "10");

    // Another range of the same staff member is not touched by a removal.
    ASSERT_EQ(
        kqregister::registerItem(sqlca, "000001", "09", {"20240510", "08:00:00", "20240511", "12:00:00"},
                                 "20240401", "10:00:00", "甲"),
        kqregister::Outcome::Registered);
    // 000001 loses the leave under item 09 and 000002 the one under item 10, since the item is not
    // part of the match. 000003 has no registration for the period and counts as skipped.
    const venka::BatchResult gone =
        venka::removeRegistrations(sqlca, members({"000001", "000002", "000003"}), kLeave);
    EXPECT_EQ(gone.changed, 2);
    EXPECT_EQ(gone.skipped, 1);
    EXPECT_EQ(dump("kq_kqjl", "rylsh, zzsj").size(), 2);  // 000001's other range and 000005's
}

// One refused write rolls the whole batch back: the staff handled before it keep nothing either.
TEST_F(StaffBatchTest, OneRefusedWriteRollsTheWholeBatchBack) {
    // Gives the registration table a row before the loop, so its dumps are not empty. The same row
    // is one of the two counted after the refused removal.
    ASSERT_EQ(kqregister::registerItem(sqlca, "000005", "10", kLeave, "20240401", "10:00:00", "甲"),
              kqregister::Outcome::Registered);
    // The refusal applies to rows of the table whose column holds the given value, which selects
    // the staff member at whom the batch breaks.
    struct Case {
        const char* name;
        const char* table;
        const char* column;
        const char* value;
        std::function<venka::BatchResult(Transaction&)> run;
    };
    const QList<venka::BatchMember> three = members({"000001", "000002", "000005"});
    // No case fails at the first member: the adjustments break at 000005, third in the list, the
    // other two at 0002, second. Earlier members have thus been handled already, and the rollback
    // has something to undo.
    const Case cases[] = {
        {"adjustment, log", "rs_tzjl", "ygbh", "0005",
         [&](Transaction& tr) {
             return venka::adjustPay(tr, three, adjustment("0001", "基本工资", "900", "20240501"), kStamp);
         }},
        {"adjustment, item", "rs_gzxm", "rylsh", "000005",
         [&](Transaction& tr) {
             return venka::adjustPay(tr, three, adjustment("0001", "基本工资", "900", "20240501"), kStamp);
         }},
        {"rule", "rs_ygzl", "ygbh", "0002",
         [&](Transaction& tr) {
             return venka::applyRules(
                 tr, three, {QStringLiteral("上班"), QStringLiteral("02"), 2, QString(), QString()});
         }},
        {"registration", "kq_kqjl", "ygbh", "0002",
         [&](Transaction& tr) {
             return venka::registerItems(tr, three, "09", {"20240601", "", "20240602", ""}, kStamp);
         }},
    };
    const QStringList tables{"rs_gzxm", "rs_tzjl", "rs_ygzl", "kq_kqjl"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four tables are dumped, not just the refused one, because an adjustment writes both
        // items and log. The dump has to precede the refusal and the run.
        QStringList before;
        for (const QString& t : tables) before << dump(t, "1, 2");
        test::refuseRows(sqlca, c.table, c.column, c.value);
        const venka::BatchResult r = c.run(sqlca);
        EXPECT_TRUE(r.failed);
        // A failed batch reports no changes even though members before the refused one had been
        // processed, in line with what remains stored.
        EXPECT_EQ(r.changed, 0);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_FALSE(sqlca.inTransaction());
        QStringList after;
        for (const QString& t : tables) after << dump(t, "1, 2");
        EXPECT_EQ(after, before);
        dropRefusal(QString::fromLatin1(c.table));
    }
    // The removal: the registrations of the period stay when one delete is refused.
    ASSERT_EQ(kqregister::registerItem(sqlca, "000001", "09", kLeave, "20240401", "10:00:00", "甲"),
              kqregister::Outcome::Registered);
    // The removal is tested apart from the loop, using a refusal at commit. It must be lifted
    // again before the count, which expects the rows of 000001 and 000005.
    test::refuseCommits(sqlca, "kq_kqjl");
    const venka::BatchResult r = venka::removeRegistrations(sqlca, three, kLeave);
    EXPECT_TRUE(r.failed);
    test::openCommits(sqlca);
    EXPECT_EQ(num("SELECT COUNT(*) FROM kq_kqjl"), 2);
}

// --- several workstations ----------------------------------------------------------------------------

// Eight workstations running the same adjustment and the same registration over the same staff at one
// moment store each pay item, log row and registration once.
TEST_F(StaffBatchTest, WorkstationsRunningTheSameBatchAtOnceStoreEachChangeOnce) {
    if (test::backend() != Backend::PostgreSQL) GTEST_SKIP() << "workstations share the PostgreSQL server";
    // The name must match the worker test below exactly, as it selects what the eight processes
    // run. They get this test's connection parameters and so work on the staff seeded here.
    const test::WorkerRun run = test::runWorkers(db->params(), "StaffBatchWorker.AdjustAndRegister", 8);
    EXPECT_EQ(run.failed, 0) << run.output.toStdString();
    for (const char* rylsh : {"000001", "000002", "000005"}) {
        SCOPED_TRACE(rylsh);
        EXPECT_EQ(num("SELECT COUNT(*) FROM rs_gzxm WHERE rylsh = ? AND gzbh = '0003'", {rylsh}), 1);
        // One log row remains because repeated adjustments with the same date and item rewrite it.
        // The amount stays 66 for the same reason that a repeated run replaces; adding up would
        // give 528.
        EXPECT_EQ(num("SELECT COUNT(*) FROM rs_tzjl WHERE rylsh = ?", {rylsh}), 1);
        EXPECT_EQ(num("SELECT COUNT(*) FROM kq_kqjl WHERE rylsh = ?", {rylsh}), 1);
        EXPECT_EQ(str("SELECT gzje FROM rs_gzxm WHERE rylsh = ? AND gzbh = '0003'", {rylsh}).toDouble(),
                  66.0);
    }
}

// In an ordinary run there are no worker parameters, so the test skips itself and does its work
// only when started as a worker process.
TEST(StaffBatchWorker, AdjustAndRegister) {
    auto params = test::workerParams();
    if (!params) GTEST_SKIP() << "run by the concurrency tests only";
    Transaction tr(QStringLiteral("worker"));
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    // Waiting comes after connecting, so differing connection times do not spread out the moment
    // at which the batches begin.
    test::waitForStart();
    // Each workstation lists the staff in its own order.
    QList<venka::BatchMember> list = members({"000001", "000002", "000005"});
    // Odd workers go from 000005 down to 000001 while the others go up. Two batches that locked
    // rows simply in list order could each hold what the other needs and deadlock, which would
    // show up as a failed result.
    if (test::workerIndex() % 2) std::reverse(list.begin(), list.end());
    const venka::BatchResult paid =
        venka::adjustPay(tr, list, adjustment("0003", "加班费", "66", "20240501"), kStamp);
    EXPECT_FALSE(paid.failed) << paid.error.toStdString();
    // Workers that find the period already registered should skip those members, so arriving late
    // must not be reported as a failure.
    const venka::BatchResult registered = venka::registerItems(tr, list, "09", kLeave, kStamp);
    EXPECT_FALSE(registered.failed) << registered.error.toStdString();
}

}  // namespace
