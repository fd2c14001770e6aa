/*
 * Builds report queries with the kqreports functions, runs them against a seeded test database and
 * compares the rows, computed columns and sort orders that come back. A query travels as SQL text
 * plus bind values, and the fixture hands both to a DataStore for a named view, which the tests
 * then read by row number. Row numbers start at 1, and find gives 0 when nothing matches. The
 * shift test needs no query: it fills a DataStore by hand and calls the match function on its
 * rows.
 */
#include "attendance/daily/rules_db/report_fixture.h"
#include "attendance/monthly/rules/attendance_reports.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/viewdef.h"

using namespace pelmo;

namespace {

class AttendanceReportsTest : public test::ReportDbTest {
protected:
    // Hides the base class's read so that a test can pass a whole Query. The call inside must stay
    // qualified, because the unqualified name finds only this two-argument form.
    std::unique_ptr<DataStore> read(const kqreports::Query& q, const char* view) {
        return ReportDbTest::read(q.sql, q.binds, view);
    }
    // The view must fit the columns the query selects, so the same dayGrid flag that shapes the
    // query also picks the view.
    std::unique_ptr<DataStore> monthly(const kqreports::MonthlyFilter& f) {
        return read(kqreports::monthlyQuery(sqlca, f), f.dayGrid ? "r_kq_ybb2" : "r_kq_ybb");
    }
};

TEST_F(AttendanceReportsTest, TheMonthlyListByOrganisationAndItsFilters) {
    // Seeded out of order on purpose: the expected list is neither the seeding order nor plain
    // ygbh order (1012 stands before 1003), so it can only come from the query's own sort.
    seed.monthly("000005");
    seed.monthly("000001");
    seed.monthly("000003");
    seed.monthly("000004");
    seed.monthly("000011");
    kqreports::MonthlyFilter f;
    f.ny = "202401";
    EXPECT_EQ(column(*monthly(f), "ygbh"), (QStringList{"1001", "1012", "1003", "1004", "2001"}));
    EXPECT_EQ(kqreports::monthTitle(f.ny), "2024年01月份");

    f.staff.bmbh = "0101";
    f.staff.conditionSql = "rs_ygzl.ygbh <> ?";
    f.staff.conditionBinds = {"1004"};
    EXPECT_EQ(column(*monthly(f), "ygbh"), (QStringList{"1001", "1012", "1003"}));
    f.staff.nameText = "12";  // the text alone: the department and the condition do not apply
    EXPECT_EQ(column(*monthly(f), "ygbh"), (QStringList{"1012", "1003"}));
    // The department filter is still 0101, whose list above did not hold 2001; finding 2001 here
    // shows again that the text replaces the other filters.
    f.staff.nameText = "美容";
    EXPECT_EQ(column(*monthly(f), "ygbh"), QStringList{"2001"});

    f.ny = "202402";
    // The staff filter is reset so that the empty result below is due to the month alone.
    f.staff = {};
    EXPECT_EQ(monthly(f)->rowCount(), 0);
    f.ny = "202201";  // a year without its tables reads nothing
    EXPECT_TRUE(kqreports::monthlyQuery(sqlca, f).sql.isEmpty());
}

TEST_F(AttendanceReportsTest, TheListWorksDaysAndLeaveOutOfTheMonthlyFigures) {
    // Each full eight hours of z5 is a day and any remainder is half a day: 41 = 5 * 8 + 1 gives
    // 5.5, and so does 47.5; z6 adds nothing. In the leave count bj, sj, gs, nx and bx add their
    // own value, while cj, hh and ss hold hours and add 1 when above zero: 1 + 1 + 0 + 1 = 3 for
    // the second case, with 24 + 8 = 32 hours.
    const struct {
        const char* rylsh;
        test::Cells figures;
        const char *days, *leaveCount, *leaveHours;
    } cases[] = {
        {"000001", {{"z5", 40}, {"z6", 4}}, "5", "0", "0"},
        {"000002", {{"z5", 41}, {"bj", 1}, {"cj", 24}, {"hh", 0}, {"ss", 8}}, "5.5", "3", "32"},
        {"000003", {{"z5", "47.5"}, {"sj", 2}, {"sjsj", 6}, {"nx", 1}, {"nxsj", 8}}, "5.5", "3", "14"},
        {"000004", {{"z5", 7}, {"gs", 1}, {"gssj", 4}, {"bx", 1}, {"bxsj", 4}}, "0.5", "2", "8"},
        {"000005", {{"z5", 60}}, "7.5", "0", "0"},
        {"000011", {{"z5", 64}}, "8", "0", "0"},
        {"000012", {{"z5", 0}}, "0", "0", "0"},
    };
    for (const auto& c : cases) {
        // The leave figures the case leaves out are 0.
        QList<std::pair<const char*, Value>> cells(c.figures.begin(), c.figures.end());
        // Names are compared as text with qstrcmp, since two equal literals need not share one
        // address. Only missing names are added, so a figure given by the case is never
        // overwritten.
        for (const char* k :
             {"bj", "sj", "gs", "nx", "bx", "cj", "hh", "ss", "bjsj", "sjsj", "gssj", "nxsj", "bxsj"})
            if (std::none_of(cells.begin(), cells.end(),
                             [&](const auto& p) { return qstrcmp(p.first, k) == 0; }))
                cells.append({k, 0});
        seed.monthly(c.rylsh, cells);
    }
    kqreports::MonthlyFilter f;
    f.ny = "202401";
    auto ds = monthly(f);
    ASSERT_EQ(ds->rowCount(), 7);
    for (const auto& c : cases) {
        // The rows come back in the report's order, not in the order of the cases, so each one is
        // looked up by its key.
        const long r = ds->find(QStringLiteral("rylsh = '%1'").arg(c.rylsh), {}, 1, 7);
        // Normalizing drops trailing zeros, so the text comparison does not depend on the scale
        // the expression yields.
        EXPECT_EQ(ds->getItemDecimal(r, "c_ts").normalized().toString(), c.days) << c.rylsh;
        EXPECT_EQ(ds->getItemDecimal(r, "c_qjcs").normalized().toString(), c.leaveCount) << c.rylsh;
        EXPECT_EQ(ds->getItemDecimal(r, "c_qjsj").normalized().toString(), c.leaveHours) << c.rylsh;
    }
}

TEST_F(AttendanceReportsTest, TheDayGridJoinsTheMonthsDaysOfEachStaffMember) {
    seed.monthly("000001", {{"jbsj", 5}});
    seed.monthly("000004");
    seed.monthly("000011");
    exec("DELETE FROM kq_rr2024 WHERE rylsh = '000011'");  // a monthly row without days
    kqreports::MonthlyFilter f;
    f.ny = "202401";
    f.dayGrid = true;
    auto ds = monthly(f);
    // Two staff members with five days each make ten rows; 000011 has a monthly row but no days
    // left, and disappears from the grid.
    EXPECT_EQ(column(*ds, "ygbh"),
              (QStringList{"1001", "1001", "1001", "1001", "1001", "1003", "1003", "1003", "1003", "1003"}))
        << "December's days are not joined";
    EXPECT_EQ(column(*ds, "kqrq").mid(0, 5),
              (QStringList{"20240101", "20240102", "20240103", "20240104", "20240105"}));
    EXPECT_EQ(ds->getItemString(1, "prjbsj"), "5.0") << "the month's overtime apart from the day's";
    // Index 5 is the sixth row, the first day of 1003; its 3 is a daily figure, while prjbsj above
    // carries the month's value of 5.
    EXPECT_EQ(column(*ds, "jbsj").mid(5, 1), QStringList{"3"});
    EXPECT_EQ(column(*ds, "kqxq").mid(0, 5), (QStringList{"1", "2", "3", "4", "5"}));
    // The two sizes pin the column lists, so adding or removing a report column has to be matched
    // here.
    EXPECT_EQ(kqreports::dayGridColumns().size(), 68);
    EXPECT_EQ(kqreports::monthlyListColumns().size(), 63);
    EXPECT_EQ(kqreports::monthlyOrderOf("部门"), "gsbh A, bmbh A, ksbh A, bzbh A, ygbh A");
    // An item without a mapping gives an empty order instead of an error.
    EXPECT_EQ(kqreports::monthlyOrderOf("其他"), "");
}

TEST_F(AttendanceReportsTest, TheStaffListShowsStaffInServiceByTextOrCondition) {
    // Gives 000002 the values that the text cases below look for: an identity number ending in
    // 1234 and a certificate containing 12 and L123.
    exec("UPDATE rs_ygzl SET sfzh = '330101199001011234', ldsch = 'L12345' WHERE rylsh = '000002'");
    exec("UPDATE rs_ygzl SET lgbz = '0' WHERE rylsh = '000005'");
    const Dialect& d = sqlca.dialect();
    kqdaily::StaffFilter f;
    auto ds = read(kqreports::staffListQuery(d, f), "r_kq_ygzl");
    EXPECT_EQ(ds->rowCount(), 11) << "in service only";
    EXPECT_EQ(ds->find("ygbh = '1004'", {}, 1, 11), 0);
    const struct {
        const char* text;
        QStringList staff;
    } cases[] = {
        {"12", {"1002", "1012", "1003"}},  // certificate L12345; number; card K2012
        {"1234", {"1002"}},                // identity number ends with it
        {"L123", {"1002"}},                // employment certificate holds it
        {"十二", {}},                      // 钱十二 is out of service
        {"美容", {"2001", "2002", "2003", "2004", "2005", "2006"}},
    };
    for (const auto& c : cases) {
        f.nameText = QString::fromUtf8(c.text);
        EXPECT_EQ(column(*read(kqreports::staffListQuery(d, f), "r_kq_ygzl"), "ygbh"), c.staff) << c.text;
    }
    // The text is cleared first so that the condition alone selects the staff.
    f.nameText.clear();
    f.conditionSql = "rs_ygzl.bmbh = ?";
    f.conditionBinds = {"0103"};
    EXPECT_EQ(column(*read(kqreports::staffListQuery(d, f), "r_kq_ygzl"), "ygbh"), QStringList{"3001"});

    // Every sort item orders by columns the list carries.
    ds = read(kqreports::staffListQuery(d, {}), "r_kq_ygzl");
    for (const char* item : {"工号", "姓名", "性别", "身份证", "就业证", "出生日期", "合同始期", "合同终期",
                             "常住户口", "文化程度", "人员类别", "合同类型", "所在部门"}) {
        const QString order = kqreports::staffOrderOf(QString::fromUtf8(item));
        ASSERT_FALSE(order.isEmpty()) << item;
        EXPECT_TRUE(ds->setSort(order)) << item;
        EXPECT_EQ(ds->sort(), 1) << item;
    }
}

TEST_F(AttendanceReportsTest, TheStatisticsCountEachTeamsHeadOnceADay) {
    // A team code without its team row is not read.
    exec("UPDATE kq_rr2024 SET bzbh = '09090909' WHERE rylsh = '000021'");
    kqreports::StatisticsFilter f;
    // The range crosses the year end, so the rows have to come from the daily tables of two years.
    f.ksrq = "20231231";
    f.jsrq = "20240102";
    auto ds = read(kqreports::statisticsQuery(sqlca, f), "r_kq_bmtjb");
    ASSERT_EQ(ds->rowCount(), 33) << "three days of eleven staff over New Year";
    EXPECT_EQ(ds->getItemString(1, "kqrq"), "20231231");
    // The head count of a team on its first row of the day, the team's rows in staff order.
    QStringList firsts;
    // Rows without a head count are skipped. The key joins the last two digits of the date and of
    // the team code, so 20231231 and a code ending in 01 give 31/01; teams of different
    // departments can share a key.
    for (long r = 1; r <= ds->rowCount(); ++r)
        if (!ds->getItem(r, "tdrs").isNull())
            firsts << ds->getItemString(r, "kqrq").mid(6) + u'/' + ds->getItemString(r, "bzbh").mid(6) +
                          u'=' + ds->getItemDecimal(r, "tdrs").toString();
    // The heads add up to 3 + 2 + 4 + 6 = 15 while a day has eleven rows, so tdrs is not simply
    // the number of rows listed.
    EXPECT_EQ(firsts.mid(0, 4), (QStringList{"31/01=3", "31/02=2", "31/01=4", "31/01=6"}));
    // Four teams on three days.
    EXPECT_EQ(firsts.size(), 12);
    // The counts of a row: once however many slots match; absent without punch times.
    const auto at = [&](const char* rylsh, const char* day) {
        return ds->find(QStringLiteral("rylsh = '%1' and kqrq = '%2'").arg(rylsh, day), {}, 1,
                        ds->rowCount());
    };
    EXPECT_EQ(ds->getItemDecimal(at("000012", "20240102"), "c_cd").toString(), "1");
    EXPECT_EQ(ds->getItemDecimal(at("000011", "20240102"), "c_qq").toString(), "1");
    EXPECT_EQ(ds->getItemDecimal(at("000011", "20240101"), "c_qq").toString(), "0");
    EXPECT_EQ(ds->getItemDecimal(at("000003", "20231231"), "c_jb").toString(), "0");

    // Six staff members match this text in the staff list test, and three days of them make 18
    // rows.
    f.staff.nameText = "美容";
    EXPECT_EQ(read(kqreports::statisticsQuery(sqlca, f), "r_kq_bmtjb")->rowCount(), 18);
    f.staff.nameText.clear();
    f.staff.conditionSql = "rs_ygzl.ygbh = ?";
    f.staff.conditionBinds = {"1001"};
    EXPECT_EQ(read(kqreports::statisticsQuery(sqlca, f), "r_kq_bmtjb")->rowCount(), 3);
    // A sort keeps the lines grouped; an item the statistics cannot sort by sorts nothing.
    EXPECT_EQ(kqreports::statisticsOrderOf("姓名"), "kqrq A, gsbh A, bmbh A, ksbh A, bzbh A, ygxm A");
    // The item's own order is appended to the fixed grouping columns as it stands, which is why
    // bmbh appears twice.
    EXPECT_EQ(kqreports::statisticsOrderOf("所在部门"),
              "kqrq A, gsbh A, bmbh A, ksbh A, bzbh A, bmbh A, ygbh A");
    EXPECT_EQ(kqreports::statisticsOrderOf("性别"), "");
    // A range that ends before it starts yields no rows and still reads normally.
    f.ksrq = "20240103";
    f.jsrq = "20240102";
    EXPECT_EQ(read(kqreports::statisticsQuery(sqlca, f), "r_kq_bmtjb")->rowCount(), 0);
}

TEST_F(AttendanceReportsTest, AShiftIsFoundByItsCodeOrAPartOfItsName) {
    DataStore ds("r_kq_bcsj");
    const auto shift = [&](const char* bcbh, const char* bcmc) {
        // The row numbers are kept and used after later inserts, so the rows must be appended and
        // not put in front.
        const long r = ds.insertRow(0);
        ds.setItem(r, "bcbh", bcbh);
        ds.setItem(r, "bcmc", bcmc);
        return r;
    };
    const long day = shift("01", "白班");
    const long night = shift("02", "夜班01");
    const long quote = shift("03", "O'班");
    const auto found = [&](const QString& text) {
        QStringList out;
        for (long r : {day, night, quote})
            if (kqreports::shiftMatches(RowRef(ds, r), text)) out << ds.getItemString(r, "bcbh");
        return out;
    };
    // 01 matches the first shift by its code and the second by a part of its name.
    EXPECT_EQ(found("01"), (QStringList{"01", "02"}));
    // The code has to match as a whole: 1 is only a part of 01, so the first shift stays out.
    EXPECT_EQ(found("1"), QStringList{"02"});
    EXPECT_EQ(found("班"), (QStringList{"01", "02", "03"}));
    // A quote and a percent sign are plain characters here; neither breaks the match nor works as
    // a wildcard.
    EXPECT_EQ(found("'"), QStringList{"03"});
    EXPECT_EQ(found("%"), QStringList{});
}

}  // namespace
