/*
 * Checks the daily attendance report from SQL to workbook: row selection and order, hour totals,
 * titles, page plans, padding by department and export into a template. The database tests fill a
 * ReportFilter, let reportQuery turn it into SQL and binds, load the rows into a DataStore under a
 * named view and compare them with the seeded records. FixedReportTest repeats this on kq_kqrbb
 * instead of the yearly kq_rr tables. The export and layout tests build their rows in memory, so
 * they need the view definitions loaded but no database. Rows and sheet cells are numbered from 1,
 * and many expected figures depend on the same seed, so a change there reaches several tests.
 */
#include "attendance/daily/rules/daily_report.h"
#include "attendance/daily/rules_db/report_fixture.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/dataview/xlsx.h"
#include "support/filesystems.h"

#include <QDir>
#include <QFile>

using namespace pelmo;
using kqdaily::ReportFilter;
using kqdaily::ReportKind;

namespace {

// Database fixture for the yearly tables. Tests change the filter that period() returns and pass
// it to read(), which hides the base class function of the same name and calls it once the SQL is
// built.
class DailyReportTest : public test::ReportDbTest {
protected:
    // The default period crosses New Year, so a test that names no dates draws on both yearly
    // tables. Dates are eight-digit yyyymmdd text, which sorts as text in date order.
    static ReportFilter period(const char* ksrq = "20231225", const char* jsrq = "20240105") {
        ReportFilter f;
        f.ksrq = QString::fromLatin1(ksrq);
        f.jsrq = QString::fromLatin1(jsrq);
        return f;
    }
    /// The report's rows read into its layout.
    std::unique_ptr<DataStore> read(const ReportFilter& f, ReportKind kind, const char* view) {
        const kqdaily::ReportQuery q = kqdaily::reportQuery(sqlca, f, kind);
        // The last argument holds the view's retrieval arguments and has to match the kind: three
        // values for Detail, one derived from both ends of the period for Data, none for the
        // others. The view name is passed separately, so the caller must pair it with the right
        // kind.
        return ReportDbTest::read(q.sql, q.binds, view,
                                  kind == ReportKind::Detail ? Values{40, 0, 0}
                                  : kind == ReportKind::Data ? Values{kqdaily::monthsArgument(f.ksrq, f.jsrq)}
                                                             : Values{});
    }
    // Gives one entry per row in report order, such as 1001@0102: mid(4) drops the year from
    // 20240102. Rows of the same month and day in different years would look alike, so use it on
    // periods where that cannot happen.
    static QStringList staffDays(const DataStore& ds) {
        QStringList out;
        for (long r = 1; r <= ds.rowCount(); ++r)
            out << ds.getItemString(r, "ygbh") + u'@' + ds.getItemString(r, "kqrq").mid(4);
        return out;
    }
};

TEST_F(DailyReportTest, APeriodOverNewYearReadsEachDayFromItsOwnYear) {
    auto ds = read(period(), ReportKind::Data, "r_kq_kqrb1");
    // The total agrees with the department counts tested further down: 50 + 42 + 1 = 93. The
    // period opens on the 25th but the first row is of the 27th, since a day without records
    // yields no row.
    ASSERT_EQ(ds->rowCount(), 93);
    EXPECT_EQ(ds->getItemString(1, "kqrq"), "20231227");
    EXPECT_EQ(ds->getItemString(93, "kqrq"), "20240105");
    const QStringList days = column(*ds, "kqrq");
    EXPECT_EQ(days.count("20231231"), 11);  // five of 美发部, six of 美容部
    EXPECT_EQ(days.count("20240102"), 12);
    EXPECT_TRUE(std::is_sorted(days.begin(), days.end()));
    // Within a day: organisation, then staff number.
    QStringList day;
    for (long r = 1; r <= ds->rowCount(); ++r)
        if (ds->getItemString(r, "kqrq") == u"20231230") day << ds->getItemString(r, "ygbh");
    // 1012 stands before 1003 because the unit below the department is compared before the staff
    // number; 1003 belongs to unit 010102. Sorting by number alone would move 1012 behind 1004.
    EXPECT_EQ(day, (QStringList{"1001", "1002", "1012", "1003", "1004", "2001", "2002", "2003", "2004",
                                "2005", "2006"}));
    EXPECT_EQ(ds->getItemString(ds->find("kqrq = '20231230' and ygbh = '2001'", {}, 1, 93), "bmmc"),
              "美容部");
    // A period of two months shows each day with its month, on the sheet and in the export's cells.
    EXPECT_EQ(ds->getItemString(1, "c_rq"), "12.27");
    EXPECT_EQ(ds->getItemString(93, "c_rq"), "01.05");
    EXPECT_EQ(kqdaily::exportCells(RowRef(*ds, 93))->value(4), "01.05");
    // The last row is the same 5 January as above, yet it reads 05 and not 01.05, because the form
    // depends on the months the whole period touches and not on the row's own date.
    const auto january = read(period("20240101", "20240105"), ReportKind::Data, "r_kq_kqrb1");
    EXPECT_EQ(january->getItemString(january->rowCount(), "c_rq"), "05");
    EXPECT_EQ(kqdaily::exportCells(RowRef(*january, january->rowCount()))->value(4), "05");

    // Bounds are inclusive; the end's year alone, or a year without its table, reads what exists.
    EXPECT_EQ(read(period("20240105", "20240105"), ReportKind::Data, "r_kq_kqrb1")->rowCount(), 11);
    // There is no table for 2022, so the rows come from the 2023 table alone: the five of 27
    // December, the inclusive end.
    EXPECT_EQ(read(period("20221201", "20231227"), ReportKind::Data, "r_kq_kqrb1")->rowCount(), 5);
    // With no table for either year there is nothing to select from, and the query comes back with
    // empty SQL. That is the sign for a caller that the period has no data.
    EXPECT_TRUE(kqdaily::reportQuery(sqlca, period("20210101", "20221231"), ReportKind::Data).sql.isEmpty());
}

// The cases fit a match on the end of a number or card and anywhere in a name: 1012 and K2012 both
// end in 12, while 1001 merely begins with 100 and is not found.
TEST_F(DailyReportTest, TheStaffTextAloneNarrowsWhileTheItemStillApplies) {
    ReportFilter f = period();
    // Were the node or the condition still applied, no case could return anyone but 2001. The
    // expected staff of other departments prove that both are dropped once nameText is filled.
    f.staff.bmbh = "0102";  // a node and a condition do not count beside a typed text
    f.staff.conditionSql = "rs_ygzl.ygbh = ?";
    f.staff.conditionBinds = {"2001"};
    const struct {
        const char* text;
        const char* item;
        QStringList staff;
    } cases[] = {
        {"12", "", {"1003", "1012"}},  // 1012 by its number, 1003 by its card K2012
        {"十二", "", {"1004"}},        // a name holds it
        {"100", "", {}},               // a number beginning with it is not found
        {"'", "", {"3001"}},           // a quote is text like any other
        {"1001", "迟到", {"1001"}},
        {"1002", "迟到", {}},  // 迟到 in the seventh slot only
    };
    for (const auto& c : cases) {
        f.staff.nameText = QString::fromUtf8(c.text);
        f.item = QString::fromUtf8(c.item);
        // A staff member has a row for each day, so the numbers repeat; removing duplicates and
        // sorting leaves a set that does not depend on the report's row order.
        QStringList staff = column(*read(f, ReportKind::Data, "r_kq_kqrb1"), "ygbh");
        staff.removeDuplicates();
        staff.sort();
        EXPECT_EQ(staff, c.staff) << c.text << " " << c.item;
    }
}

TEST_F(DailyReportTest, TheConditionTheNodeAndTheItemApplyTogether) {
    ReportFilter f = period("20240102", "20240102");
    f.item = QStringLiteral("迟到");
    EXPECT_EQ(staffDays(*read(f, ReportKind::Data, "r_kq_kqrb1")), (QStringList{"1001@0102", "2002@0102"}));
    // Without a node the item finds two people on that day; the department then removes 2002, who
    // belongs to 0102.
    f.staff.bmbh = "0101";
    EXPECT_EQ(staffDays(*read(f, ReportKind::Data, "r_kq_kqrb1")), QStringList{"1001@0102"});

    ReportFilter g = period("20240101", "20240102");
    g.staff.ksbh = "010102";
    // The condition is a piece of SQL with a placeholder, and its values travel separately in
    // conditionBinds. The two must agree in number and order, also with the binds the query adds
    // for itself.
    g.staff.conditionSql = "rs_ygzl.ygxm = ?";
    g.staff.conditionBinds = {"赵六"};
    EXPECT_EQ(staffDays(*read(g, ReportKind::Data, "r_kq_kqrb1")), (QStringList{"1003@0101", "1003@0102"}));
    // Nobody of this name is in unit 010102, so the result is empty. Node and condition both have
    // to hold; joined by OR, the rows of 1003 would still appear.
    g.staff.conditionBinds = {"张三"};
    EXPECT_TRUE(staffDays(*read(g, ReportKind::Data, "r_kq_kqrb1")).isEmpty());
}

TEST_F(DailyReportTest, ADepartmentCodeWithoutItsDepartmentIsLeftOutOfTheSheets) {
    // This serial is the single row of 3001, and 0199 has no department record. The detail sheet
    // needs that record for a row to appear, so 93 rows become 92, and find answers 0 for a row it
    // cannot locate.
    exec("UPDATE kq_rr2024 SET bmbh = '0199' WHERE rylsh = '000021'");
    auto ds = read(period(), ReportKind::Detail, "r_kq_rbb1");
    EXPECT_EQ(ds->rowCount(), 92);
    EXPECT_EQ(ds->find("ygbh = '3001'", {}, 1, ds->rowCount()), 0);
    // The hours sheet reads the daily rows alone.
    EXPECT_GT(read(period(), ReportKind::Hours, "r_kq_rbb3")->find("ygbh = '3001'", {}, 1, 20), 0);
}

TEST_F(DailyReportTest, TheWeeklySheetGoesByStaffThenDay) {
    auto ds = read(period("20240104", "20240105"), ReportKind::Weekly, "r_kq_rbb2");
    const QStringList rows = staffDays(*ds);
    // Eleven staff over two days make 22 rows. Both days of one person stand together, unlike the
    // data sheet, which goes by day first.
    ASSERT_EQ(rows.size(), 22);
    EXPECT_EQ(rows.mid(0, 4), (QStringList{"1001@0104", "1001@0105", "1002@0104", "1002@0105"}));
    // Compares the serial column with a sorted copy of itself, so a failure prints both lists. The
    // serials are zero-padded text such as 000021, so text order equals numeric order.
    EXPECT_EQ(column(*ds, "rylsh"), [&] {
        QStringList sorted = column(*ds, "rylsh");
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }());
}

TEST_F(DailyReportTest, TheHoursSheetSumsEachStaffMemberOverBothYears) {
    ReportFilter f = period();
    f.staff.bmbh = "0101";
    auto ds = read(f, ReportKind::Hours, "r_kq_rbb3");
    ASSERT_EQ(column(*ds, "ygbh"), (QStringList{"1001", "1002", "1012", "1003", "1004"})) << "by serial";
    // Looks the person up by number among the five rows, so the figures do not depend on row
    // order, and formats to one decimal: a total of 80 reads 80.0.
    const auto figure = [&](const char* ygbh, const char* c) {
        return ds->getItemDecimal(ds->find(QStringLiteral("ygbh = '%1'").arg(ygbh), {}, 1, 5), c).toString(1);
    };
    EXPECT_EQ(figure("1001", "cqsj"), "80.0");
    EXPECT_EQ(figure("1001", "cdsj"), "10.0");
    EXPECT_EQ(figure("1012", "jbsj"), "2.0");
    EXPECT_EQ(figure("1003", "cqsj"), "72.0");
    EXPECT_EQ(figure("1003", "jbsj"), "3.0");
    EXPECT_EQ(figure("1004", "cqsj"), "76.0");
    EXPECT_EQ(figure("1004", "qjsj"), "4.0");

    // The hour range on attendance plus overtime, both bounds inclusive.
    const struct {
        const char *low, *high;
        QStringList kept;
    } ranges[] = {
        {"", "", {"1001", "1002", "1012", "1003", "1004"}},
        {"80", "", {"1001", "1002", "1012"}},
        {"", "76", {"1003", "1004"}},
        {"76", "80", {"1001", "1002", "1004"}},
        {"81", "80", {}},
    };
    // The range is tested on the sum of both figures. 1003 has 72 + 3 = 75 and 1004 has 76, so an
    // upper bound of 76 keeps both and a lower bound of 76 drops 1003. An empty bound leaves that
    // side open, and a low bound above the high one admits nobody.
    for (const auto& r : ranges) {
        const auto range = kqdaily::HourRange::of(QString::fromLatin1(r.low), QString::fromLatin1(r.high));
        QStringList kept;
        for (long row = 1; row <= ds->rowCount(); ++row)
            if (range.admits(ds->getItem(row, "cqsj"), ds->getItem(row, "jbsj")))
                kept << ds->getItemString(row, "ygbh");
        EXPECT_EQ(kept, r.kept) << r.low << "-" << r.high;
    }
    // A missing figure is not taken as 0: 0 + 8 would reach the bound of 8, yet the row is
    // refused. With no bounds at all, a row without figures is still admitted.
    EXPECT_FALSE(kqdaily::HourRange::of("8", "").admits(Value(), Value(8)));
    EXPECT_TRUE(kqdaily::HourRange::of("", "").admits(Value(), Value()));
}

// Over two months the day shows its month.
TEST_F(DailyReportTest, TheDataSheetShowsEachKindInItsColumn) {
    auto ds = read(period("20231230", "20240104"), ReportKind::Data, "r_kq_kqrb1");
    const auto at = [&](const char* ygbh, const char* day) {
        return ds->find(QStringLiteral("ygbh = '%1' and kqrq = '%2'").arg(ygbh, day), {}, 1, ds->rowCount());
    };
    // Numbers are normalized before printing, so 8 and 8.0 give the same text whatever scale the
    // database returns.
    const auto shown = [&](long row, std::initializer_list<const char*> columns) {
        QStringList out;
        for (const char* c : columns) {
            const Value v = ds->getItem(row, c);
            out << (v.isNumber() ? v.toDecimal().normalized().toString() : v.toString());
        }
        return out.join(u' ');
    };
    // The order here is the order of the figures in the expected texts below. In this view jrjb
    // carries the weekend overtime and xxjb the holiday overtime: the 2 hours of 1012 come sixth,
    // the 3 hours of 1003 fifth.
    const std::initializer_list<const char*> hours = {"c_rq", "c_cq", "c_cdzt", "c_pj",
                                                      "xxjb", "jrjb", "c_bj"};
    EXPECT_EQ(shown(at("1012", "20231230"), hours), "12.30 8 0 0 0 2 0") << "weekend overtime under 休加";
    EXPECT_EQ(shown(at("1003", "20240101"), hours), "01.01 0 0 0 3 0 0") << "holiday overtime under 节加";
    EXPECT_EQ(shown(at("1001", "20240102"), hours), "01.02 8 10 0 0 0 0");
    // A split day: 4 hours attended and 4 under c_bj, which match the 4.0 hours of leave the hours
    // sheet totals for 1004.
    EXPECT_EQ(shown(at("1004", "20240104"), hours), "01.04 4 0 0 0 0 4");
    EXPECT_EQ(ds->getItemString(at("1002", "20240103"), "c_t1"), "08:00");
}

// Whether start equals end decides the form. The data sheet puts its dates into kqmc and leaves rq
// empty; the other kinds carry a heading in kqmc and the dates in rq. Dates arrive here with dots,
// unlike the plain digits of ReportFilter.
TEST_F(DailyReportTest, TitlesFollowThePeriod) {
    const struct {
        ReportKind kind;
        const char *start, *end, *kqmc, *rq;
    } cases[] = {
        {ReportKind::Data, "2008.11.01", "2008.11.05", "2008年11月01日 至 2008年11月05日考勤结果", ""},
        {ReportKind::Data, "2008.11.05", "2008.11.05", "2008年11月05日考勤结果", ""},
        {ReportKind::Weekly, "2008.11.01", "2008.11.05", "职工考勤明细表", "2008.11.01---2008.11.05"},
        {ReportKind::Detail, "2008.11.05", "2008.11.05", "11月05日考勤明细表", "2008年11月05日"},
        {ReportKind::Hours, "2008.11.01", "2008.11.05", "职工工时统计表", "2008.11.01---2008.11.05"},
        {ReportKind::Hours, "2008.11.05", "2008.11.05", "11月05日工时统计表", "2008年11月05日"},
    };
    for (const auto& c : cases) {
        const auto t = kqdaily::reportTitles(c.kind, c.start, c.end);
        EXPECT_EQ(t.kqmc, QString::fromUtf8(c.kqmc)) << c.start;
        EXPECT_EQ(t.rq, QString::fromUtf8(c.rq)) << c.start;
    }
    // An empty name falls back to the detail sheet, so a kind is chosen even when nothing was
    // selected.
    EXPECT_EQ(kqdaily::reportKindOf(""), ReportKind::Detail);
    EXPECT_EQ(kqdaily::reportKindOf("日报表"), ReportKind::Detail);
    EXPECT_EQ(kqdaily::reportKindOf("工时表"), ReportKind::Hours);
}

TEST_F(DailyReportTest, DepartmentsArePagedOneAfterAnotherOverBothYears) {
    QString error;
    const auto counts = kqdaily::departmentCounts(sqlca, "20231225", "20240105", &error);
    ASSERT_TRUE(counts) << error.toStdString();
    ASSERT_EQ(*counts, (QList<std::pair<QString, long>>{{"0101", 50}, {"0102", 42}, {"0103", 1}}));

    // Pages are rounded up per department and numbered on through the departments: 50 rows at 42 a
    // page take pages 1 and 2, 42 rows take page 3, and the single row takes page 4.
    const kqdaily::PagePlan a4 = kqdaily::planPages(*counts, 42);
    QList<std::pair<long, long>> pages;
    for (const auto& s : a4.sheets) pages.append({s.firstPage, s.pages});
    EXPECT_EQ(pages, (QList<std::pair<long, long>>{{1, 2}, {3, 1}, {4, 1}}));
    EXPECT_EQ(a4.total, 4);
    // The range 2 to 3: the second page of 美发部 and the page of 美容部.
    const auto within = [&](long from, long to) {
        // pagesWithin turns a range of overall page numbers into page numbers within one
        // department, and gives nothing where they do not overlap. For 2 to 3, department 0102
        // starts on overall page 3, so its answer is its own page 1.
        QStringList out;
        for (const auto& s : a4.sheets)
            if (const auto p = kqdaily::PagePlan::pagesWithin(s, from, to))
                out << QStringLiteral("%1:%2-%3").arg(s.bmbh).arg(p->first).arg(p->second);
        return out;
    };
    EXPECT_EQ(within(2, 3), (QStringList{"0101:2-2", "0102:1-1"}));
    EXPECT_EQ(within(1, 999999), (QStringList{"0101:1-2", "0102:1-1", "0103:1-1"}));
    EXPECT_EQ(within(4, 4), QStringList{"0103:1-1"});

    const kqdaily::PagePlan half = kqdaily::planPages(*counts, 20);
    // At 20 rows a page, 50 rows need 3 pages and 42 rows need 3, so the departments start on
    // pages 1, 4 and 7 and the last one brings the total to 7.
    EXPECT_EQ(half.sheets[1].firstPage, 4);
    EXPECT_EQ(half.sheets[2].firstPage, 7);
    EXPECT_EQ(half.total, 7);
    // The five rows with an empty code and the department with no rows add nothing, which leaves
    // 42 rows on exactly one page.
    EXPECT_EQ(kqdaily::planPages({{"0101", 42}, {"", 5}, {"0102", 0}}, 42).total, 1);
    EXPECT_EQ(kqdaily::planPages({{"0101", 3}}, 0).total, 3) << "a page holds one row at least";

    // Rows without a department code take no pages; the end's year alone, or none, counts nothing missing.
    exec("UPDATE kq_rr2023 SET bmbh = '' WHERE rylsh = '000001'");
    // The update touches the 2023 table alone and takes five rows from the first department: 50 -
    // 5 = 45. The rows of the same person in 2024 keep their code and are still counted.
    EXPECT_EQ(kqdaily::departmentCounts(sqlca, "20231225", "20240105", &error)->first().second, 45);
    // A period without tables gives an empty list, not a failure; a failure would be a missing
    // result with the reason in error.
    EXPECT_TRUE(kqdaily::departmentCounts(sqlca, "20200101", "20201231", &error)->isEmpty());
}

// The same weeks on the fixed daily table, which holds every year.
class FixedReportTest : public DailyReportTest {
protected:
    void SetUp() override {
        // Calls the store's own SetUp directly and so passes over any in between, because the
        // tests expect that no yearly table exists. A skip or fatal failure there returns only
        // from that call, so it has to be checked before going on.
        test::DailyStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A function-local static, so the view folder is loaded once per process, however many
        // tests use the fixture.
        static const bool views = ViewRegistry::instance().loadFolder(PELMO_SOURCE_DIR "/views/tardo") > 0;
        ASSERT_TRUE(views);
        fixed.period();
    }
    test::ReportSeed fixed{sqlca, {}, TableSet::Fixed};
};

TEST_F(FixedReportTest, EveryKindReadsThePeriodFromTheFixedTableAcrossNewYear) {
    ReportFilter f = period();
    f.tables = TableSet::Fixed;
    EXPECT_EQ(kqdaily::reportQuery(sqlca, f, ReportKind::Data).tables, QStringList{"kq_kqrbb"});
    EXPECT_FALSE(sqlca.tableExists("kq_rr2024")) << "no yearly table is read or made";
    auto sheet = read(f, ReportKind::Data, "r_kq_kqrb");
    ASSERT_EQ(sheet->rowCount(), 93);
    // The data sheet lists by organisation and staff number.
    EXPECT_EQ(sheet->getItemString(1, "ygbh"), "1001");
    EXPECT_EQ(sheet->getItemString(93, "ygxm"), "欧'文");

    auto days = read(f, ReportKind::Detail, "r_kq_rbb1");
    const QStringList dates = column(*days, "kqrq");
    EXPECT_EQ(dates.first(), "20231227");
    EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));

    f.item = QStringLiteral("迟到");
    f.staff.bmbh = QStringLiteral("0102");
    // Item and department together leave one row of the 93, so both filters work on this table as
    // on the yearly ones.
    EXPECT_EQ(column(*read(f, ReportKind::Weekly, "r_kq_rbb2"), "ygxm"), QStringList{"美容2"});

    QString error;
    // The table set is the last argument and has a default; left out, the call would count in the
    // yearly tables, as the earlier test does.
    EXPECT_EQ(kqdaily::departmentCounts(sqlca, "20231225", "20240105", &error, TableSet::Fixed),
              (QList<std::pair<QString, long>>{{"0101", 50}, {"0102", 42}, {"0103", 1}}));
    EXPECT_EQ(kqdaily::departmentCounts(sqlca, "20240102", "20240102", &error, TableSet::Fixed),
              (QList<std::pair<QString, long>>{{"0101", 5}, {"0102", 6}, {"0103", 1}}));
}

TEST_F(FixedReportTest, TheDataSheetShowsMinutesAsHoursInHalfHourSteps) {
    // The figures must be in minutes before the two updates below, which write minutes for two
    // people on one day; the third row is left alone and shows that a full day still reads 8.
    fixed.fixedInMinutes();
    exec(
        "UPDATE kq_kqrbb SET cqsj = 29, qjsj = 90, qjlx = '事假', jbsj = 30, jblx = '平日加班', "
        "xxsj = 150, xxlx = '年休', cdsj = 20, ztsj = 40 WHERE rylsh = '000001' AND kqrq = '20240102'");
    exec(
        "UPDATE kq_kqrbb SET cqsj = 59, jbsj = 60, jblx = '周六日加班' "
        "WHERE rylsh = '000002' AND kqrq = '20240102'");
    ReportFilter f = period("20240102", "20240102");
    f.tables = TableSet::Fixed;
    auto ds = read(f, ReportKind::Data, "r_kq_kqrb");
    ASSERT_EQ(ds->rowCount(), 12);
    const auto cells = [&](long r) {
        QStringList out;
        for (const char* c : {"c_cq", "c_cdzt", "c_pj", "c_xj", "c_jj", "c_sj", "c_nj", "c_bx", "c_t1"})
            out << ds->getItemString(r, QString::fromLatin1(c));
        return out;
    };
    // 出勤, 迟到早退, 平加, 休加, 节加, 事假, 年假, 补休, 第一次
    EXPECT_EQ(cells(1), (QStringList{"", "1", "0.5", "", "", "1.5", "2.5", "", "08:00"}))
        << "29 minutes show nothing";
    // 59 minutes stay at 0.5 because nothing is rounded up, and exactly 60 reach 1. The kind of
    // overtime moves the hour from the weekday column to the weekend one.
    EXPECT_EQ(cells(2), (QStringList{"0.5", "", "", "1", "", "", "", "", "08:00"}));
    EXPECT_EQ(cells(3), (QStringList{"8", "", "", "", "", "", "", "", "08:00"}));
}

TEST(DailyReportRules, PaperAndPageRangeOfThePrinterDialog) {
    EXPECT_EQ(kqdaily::rowsPerPage("A4", 42, 20, 40), 42);
    EXPECT_EQ(kqdaily::rowsPerPage("半刀", 42, 20, 40), 20);
    EXPECT_EQ(kqdaily::rowsPerPage("全刀", 42, 20, 40), 40);
    // A paper name that is empty gets the A4 figure.
    EXPECT_EQ(kqdaily::rowsPerPage("", 42, 20, 40), 42);
    EXPECT_EQ(kqdaily::pageRange("", ""), (std::pair<long, long>{1, 999999}));
    // A start of 0 and text that is no number fall back to the open ends 1 and 999999; blanks
    // around a number are ignored.
    EXPECT_EQ(kqdaily::pageRange("0", "x"), (std::pair<long, long>{1, 999999}));
    EXPECT_EQ(kqdaily::pageRange(" 2", "3 "), (std::pair<long, long>{2, 3}));
}

// The detail sheet laid out by department: each run of a department fills whole pages.
TEST(DailyReportRules, EachDepartmentRunStartsOnAPageOfItsOwn) {
    static const bool views = ViewRegistry::instance().loadFolder(PELMO_SOURCE_DIR "/views/tardo") > 0;
    ASSERT_TRUE(views);
    // Rows by their department's letter ("-" none); in the layout a filler row is the lower-case letter
    // ("_" none).
    const struct {
        const char* rows;
        long lines;
        const char* laidOut;
    } cases[] = {
        {"AAAAABBBBBBC", 4, "AAAAAaaaBBBBBBbbC"},
        {"AAAABB", 4, "AAAABB"},  // a page full exactly takes no filler
        {"AABA", 2, "AABbA"},     // a sheet by day has a run per department and day
        {"AAA", 4, "AAA"},        // the last run is not padded
        {"AAAAAB", 0, "AAAAAB"},  // no rows a page, no filler
        {"A-B", 2, "A-B"},        // a row without a department stays with the run before it
        {"-AB", 2, "-_AaB"},      // ... or forms its own at the top
    };
    // In the first case the five A rows get 3 fillers to reach 8, the six B rows get 2 to reach 8,
    // and C, being last, gets none: 12 rows become 17 and the function returns 5.
    for (const auto& c : cases) {
        DataStore ds(QStringLiteral("r_kq_rbb1"));
        for (const char* p = c.rows; *p; ++p) {
            const long r = ds.insertRow(0);
            // Row 1 differs from the rest in gsbh, so the check below can tell that a filler takes
            // the value of the sheet's first row and not of its neighbour.
            ds.setItem(r, "gsbh", r == 1 ? "01" : "02");
            ds.setItem(r, "bmbh", *p == '-' ? QString() : QString(QChar(*p)));
            ds.setItem(r, "rylsh", QStringLiteral("%1").arg(r, 6, 10, QChar(u'0')));
            ds.setItem(r, "kqrq", "20240102");
            // A value set beforehand shows that the layout overwrites bz in real rows, with the
            // count or with empty text.
            ds.setItem(r, "bz", "x");
        }
        // The counts are passed in, not taken from the rows, so A shows 50 however many A rows
        // there are. B has no entry, C has 0 and the empty code is no department, so their rows
        // get an empty remark.
        const long fillers = kqdaily::layoutByDepartment(ds, c.lines, {{"A", 50}, {"", 7}, {"C", 0}});
        QString laidOut;
        for (long r = 1; r <= ds.rowCount(); ++r) {
            const QString code = ds.getItemString(r, "bmbh");
            // Each real row was given a date above, so a missing date identifies a filler.
            const bool filler = ds.getItem(r, "kqrq").isNull();
            laidOut += code.isEmpty() ? QString(filler ? u'_' : u'-') : filler ? code.toLower() : code;
            if (filler) {
                EXPECT_EQ(ds.getItemString(r, "gsbh"), "01") << c.rows << " row " << r;
                EXPECT_EQ(ds.getItemString(r, "rylsh"), "999999");
                EXPECT_TRUE(ds.getItem(r, "ygxm").isNull());
            } else {
                EXPECT_EQ(ds.getItemString(r, "bz"), code == u"A" ? "记录数:50" : "")
                    << c.rows << " row " << r;
            }
        }
        EXPECT_EQ(laidOut, QString::fromLatin1(c.laidOut)) << c.rows;
        EXPECT_EQ(fillers, ds.rowCount() - long(qstrlen(c.rows))) << c.rows;
    }
}

/// A data sheet row with the figures given.
class ExportRows : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool views = ViewRegistry::instance().loadFolder(PELMO_SOURCE_DIR "/views/tardo") > 0;
        ASSERT_TRUE(views);
        ds.setDataObject("r_kq_kqrb1");
    }
    // Appends a row, sets the named columns and returns its number. Columns not named keep what a
    // new row starts with, which the null cases below rely on.
    long row(test::Cells cells) {
        const long r = ds.insertRow(0);
        for (const auto& [c, v] : cells) ds.setItem(r, QString::fromLatin1(c), v);
        return r;
    }
    // Keeps three cases apart that would look alike on a sheet: null prints as ~, zero as 0, and
    // empty text as nothing between the bars. A record that exportCells refuses prints as skipped.
    QString cells(long r) {
        const auto c = kqdaily::exportCells(RowRef(ds, r));
        if (!c) return QStringLiteral("skipped");
        QStringList out;
        for (const Value& v : *c)
            out << (v.isNull()     ? QStringLiteral("~")
                    : v.isNumber() ? v.toDecimal().normalized().toString()
                                   : v.toString());
        return out.join(u'|');
    }
    DataStore ds;
};

TEST_F(ExportRows, EachRowFillsThirtyOneCells) {
    const test::Cells staff = {{"bmbh", "0101"}, {"bmmc", "美发部"},   {"ygbh", "1001"},
                               {"ygxm", "张三"}, {"kqrq", "20081105"}, {"bcbh", "01"}};
    const auto with = [&](test::Cells more) {
        const long r = row(staff);
        for (const auto& [c, v] : more) ds.setItem(r, QString::fromLatin1(c), v);
        return cells(r);
    };
    const struct {
        test::Cells figures;
        const char* expected;
    } cases[] = {
        // bmbh bmmc ygbh ygxm day cq bx cdzt kg | pj jj xj | sj bj nj hj cj gs sang tg bc | ten punches
        {{{"cqsj", 8}, {"cdsj", "1.5"}, {"ztsj", "0.5"}, {"kgsj", 0}, {"gssj", 0}, {"tgsj", "1.5"}},
         "0101|美发部|1001|张三|05|8|0|2|0|0|0|0|0|0|0|0|0|0|0|1.5|01||||||||||"},
        {{{"cdsj", "1.5"}, {"xxlx", "补休"}, {"xxsj", 4}, {"jbsj", "2.5"}, {"jblx", "周六日加班"}},
         "0101|美发部|1001|张三|05|~|4|~|~|0|0|2.5|0|0|0|0|0|~|0|~|01||||||||||"},
        {{{"jbsj", "2.5"}, {"jblx", "节假日加班"}, {"qjlx", "丧假"}, {"qjsj", 8}, {"gssj", 0}},
         "0101|美发部|1001|张三|05|~|0|~|~|0|2.5|0|0|0|0|0|0|0|8|~|01||||||||||"},
        {{{"jbsj", "2.5"}, {"jblx", Value()}, {"xxlx", "年休"}, {"xxsj", 8}, {"qjlx", "事假"}, {"qjsj", 2}},
         "0101|美发部|1001|张三|05|~|0|~|~|2.5|0|0|2|0|8|0|0|~|0|~|01||||||||||"},
        {{{"qjlx", "病假"}, {"qjsj", 4}, {"kqsj1", "08:01:30"}, {"kqsj3", ""}, {"kqsj10", "23:59:59"}},
         "0101|美发部|1001|张三|05|~|0|~|~|0|0|0|0|4|0|0|0|~|0|~|01|08:01|||||||||23:59"},
        {{{"qjlx", "事假"}, {"qjsj", -1}, {"jbsj", 0}, {"jblx", "平日加班"}},
         "0101|美发部|1001|张三|05|~|0|~|~|0|0|0|0|0|0|0|0|~|0|~|01||||||||||"},
    };
    // Lateness and early leaving add up, 1.5 + 0.5 = 2, but with one of them null the cell is
    // null. Hours sorted by type give 0 in the columns of other types, overtime without a type
    // counts as weekday overtime, negative leave gives 0, and punches are cut to the minute, so
    // 23:59:59 reads 23:59.
    for (const auto& c : cases) EXPECT_EQ(with(c.figures), QString::fromUtf8(c.expected));
    // The staff number decides: a record with a name but no number is not exported.
    const long none = row({{"ygbh", ""}, {"ygxm", "无号"}});
    EXPECT_EQ(cells(none), "skipped");
}

TEST_F(ExportRows, MoreThanEightHoursOnADayThatIsNoRestDayStopsTheExport) {
    const struct {
        test::Cells figures;
        bool over;
    } cases[] = {
        {{{"cqsj", 8}}, false},
        {{{"cqsj", 4}, {"qjsj", 4}, {"xxlx", "年休"}}, false},
        {{{"cqsj", "4.5"}, {"qjsj", 4}}, true},
        {{{"cqsj", "8.5"}, {"xxlx", "休息"}}, false},
        {{{"cqsj", "8.5"}, {"xxlx", "补休"}}, true},
        {{{"cqsj", Value()}, {"kgsj", 8}, {"tgsj", "0.5"}}, true},
        {{{"gssj", 3}, {"xxsj", 3}, {"kgsj", 3}}, true},
        // A trip outside the periods nobody punched: its hour attended beside the day's 8 of 旷工.
        {{{"cqsj", 1}, {"kgsj", 8}, {"ccsj", 1}}, false},
        {{{"cqsj", 2}, {"kgsj", 8}, {"ccsj", 1}}, true},
        {{{"cqsj", 8}, {"qjsj", 2}, {"ccsj", -2}}, true},
    };
    // Attendance, leave, rest and absence hours are added with null as 0, so 8 + 0.5 is over.
    // Positive ccsj hours are taken off: 1 + 8 - 1 = 8 passes and 2 + 8 - 1 = 9 does not, while a
    // negative ccsj does not lower the sum. Of the rest types shown, 休息 lifts the limit and 补休
    // does not.
    for (const auto& c : cases) EXPECT_EQ(kqdaily::overEightHours(RowRef(ds, row(c.figures))), c.over);
    EXPECT_EQ(kqdaily::reportTitles(ReportKind::Data, "2008.11.05", "2008.11.05").kqmc,
              "2008年11月05日考勤结果");
    EXPECT_EQ(kqdaily::reportTitles(ReportKind::Data, "2008.11.01", "2008.11.05").kqmc,
              "2008年11月01日 至 2008年11月05日考勤结果");
    EXPECT_EQ(kqdaily::exportName("2008.11.05"), "20081105");
}

// Adds a temporary directory to the in-memory rows; it is removed together with the fixture, so
// workbooks do not carry over from one test to the next.
class TemplateExport : public ExportRows {
protected:
    QString path(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    /// A template as the installation writes it: sheet "sheet1", a heading row and a footnote.
    void makeTemplate(const QString& file) {
        QList<Values> rows(4);
        rows[0] = {"总店"};
        rows[1] = {"考勤结果"};
        rows[2] = {"部门"};
        rows[3] = {"", "", "员工编号"};
        // Rows 5 to 7 are left blank for data, row 8 holds old text, and row 9 has a note in
        // column 32, just right of the 31 exported cells. The tests use the last two to detect
        // writing too far down or too far right.
        rows << Values{} << Values{} << Values{} << Values{"旧", "旧", "旧"}
             << Values{"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                       "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "备注"};
        QString error;
        ASSERT_TRUE(XlsxWriter::write(file, "sheet1", rows, 4, {}, &error)) << error.toStdString();
    }
    QTemporaryDir dir;
};

TEST_F(TemplateExport, FillsTheTitleAndOneRowPerRecordAndKeepsTheOtherCells) {
    const QString tpl = path("kqdat.xlsx");
    makeTemplate(tpl);
    row({{"bmbh", "0101"},
         {"bmmc", "美发部"},
         {"ygbh", "1001"},
         {"ygxm", "张三"},
         {"kqrq", "20081105"},
         {"cqsj", 8},
         {"kqsj1", "08:00:00"}});
    row({{"ygbh", Value()}, {"ygxm", "无号"}});
    row({{"bmbh", "0101"}, {"ygbh", "1002"}, {"ygxm", "李四"}, {"kqrq", "20081105"}, {"cqsj", "7.5"}});

    const QString out = path("20081105.xlsx");
    QList<long> remaining;
    QString error;
    ASSERT_TRUE(kqdaily::exportToTemplate(tpl, out, "2008年11月05日考勤结果", ds, &error, [&](long left) {
        remaining << left;
    })) << error.toStdString();
    // Progress is reported after a written record with the number still left: 3 - 1 = 2, then 3 -
    // 3 = 0. The skipped second record makes no call, so 1 never appears.
    EXPECT_EQ(remaining, (QList<long>{2, 0}));
    XlsxReader book;
    ASSERT_TRUE(book.open(out)) << book.error().toStdString();
    EXPECT_EQ(book.cell("sheet1", 1, 1), "总店");
    EXPECT_EQ(book.cell("sheet1", 2, 1), "2008年11月05日考勤结果");
    EXPECT_EQ(book.cell("sheet1", 4, 3), "员工编号");
    // Data starts below the four heading rows, so record n goes to row 4 + n. A skipped record
    // still uses up its row, which is why the third one is on row 7 and not 6.
    EXPECT_EQ(book.cell("sheet1", 5, 3), "1001");
    EXPECT_EQ(book.cell("sheet1", 5, 5), "05");
    EXPECT_EQ(book.cell("sheet1", 5, 6).toDouble(), 8);
    // Column 22 is the first of the ten punches, after the 21 cells for the person, the hours and
    // the shift.
    EXPECT_EQ(book.cell("sheet1", 5, 22), "08:00");
    EXPECT_TRUE(book.cells("sheet1").value(6).isEmpty()) << "the skipped record's row stays as it was";
    EXPECT_EQ(book.cell("sheet1", 7, 4), "李四");
    EXPECT_EQ(book.cell("sheet1", 7, 6).toDouble(), 7.5);
    EXPECT_EQ(book.cell("sheet1", 8, 1), "旧") << "rows below the data keep their cells";
    EXPECT_EQ(book.cell("sheet1", 9, 32), "备注") << "columns right of 31 keep theirs";
    EXPECT_EQ(book.cell("sheet1", 7, 22), "") << "a slot without a punch is written empty";

    // Into the same workbook again, shorter: the cells written are replaced, the others stay.
    ds.reset();
    row({{"bmbh", "0102"}, {"ygbh", "2001"}, {"ygxm", "美容1"}, {"kqrq", "20081106"}, {"cqsj", 6}});
    // The target exists this time and serves as the base instead of the template: row 7 still
    // shows 李四 from the first export. A shorter export therefore leaves earlier records below its
    // own.
    ASSERT_TRUE(kqdaily::exportToTemplate(tpl, out, "2008年11月06日考勤结果", ds, &error));
    ASSERT_TRUE(book.open(out));
    EXPECT_EQ(book.cell("sheet1", 2, 1), "2008年11月06日考勤结果");
    EXPECT_EQ(book.cell("sheet1", 5, 4), "美容1");
    EXPECT_EQ(book.cell("sheet1", 7, 4), "李四");
    EXPECT_EQ(book.cell("sheet1", 8, 1), "旧");
}

TEST_F(TemplateExport, AFailureLeavesTheChosenFileAsItWas) {
    row({{"ygbh", "1001"}, {"ygxm", "张三"}, {"kqrq", "20081105"}});
    QString error;
    // Not a workbook: refused, the file untouched.
    const QString text = path("notes.xlsx");
    {
        // The inner block closes the file at its end, so the text is on disk before the export
        // opens it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a workbook");
    }
    EXPECT_FALSE(kqdaily::exportToTemplate(path("kqdat.xlsx"), text, "t", ds, &error));
    EXPECT_FALSE(error.isEmpty());
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "not a workbook");
    // No template.
    error.clear();
    // The template has not been made yet at this point, and the test relies on that. Nothing may
    // be left under the target name either, not even an empty file.
    EXPECT_FALSE(kqdaily::exportToTemplate(path("kqdat.xlsx"), path("new.xlsx"), "t", ds, &error));
    EXPECT_FALSE(QFile::exists(path("new.xlsx")));
    // A workbook without the sheet.
    const QString other = path("other.xlsx");
    // A readable workbook whose single sheet has another name: the export must fail and must not
    // add the sheet it looks for.
    ASSERT_TRUE(XlsxWriter::write(other, "汇总", {{"x"}}, 0));
    EXPECT_FALSE(kqdaily::exportToTemplate(path("kqdat.xlsx"), other, "t", ds, &error));
    XlsxReader book;
    ASSERT_TRUE(book.open(other));
    EXPECT_EQ(book.sheetNames(), QStringList{"汇总"});
    // The new workbook does not fit on the disk of the chosen one: said with the reason, the chosen one
    // stays as it was.
    makeTemplate(path("kqdat.xlsx"));
    // The target on the full disk starts as a valid workbook, so the export gets past reading and
    // fails at writing, the step under test.
    pelmo::test::FullDisk disk({{"out.xlsx", pelmo::test::fileContent(path("kqdat.xlsx"))}}, {});
    // Without a file system of its own the target could not be read first, and the failure would
    // come from the wrong step. The skip ends the test here, after the checks above have already
    // run.
    if (!disk.ownFileSystem())
        GTEST_SKIP() << "a workbook on /dev/full cannot be read first: " << disk.why().toStdString();
    error.clear();
    EXPECT_FALSE(kqdaily::exportToTemplate(path("kqdat.xlsx"), disk.filePath("out.xlsx"), "t", ds, &error));
    // The message must name the chosen target and carry the system's reason, not the path of some
    // intermediate file.
    EXPECT_EQ(error, "文件 " + disk.filePath("out.xlsx") + " 无法写入：No space left on device!!!");
    disk.expectUntouched();
}

}  // namespace
