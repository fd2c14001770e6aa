// The second report set's months and the analyses on both backends, from a seeded month of current and
// archived bills: 31 rows, the classes, recharges of each kind, the commissions and running totals.
#include "frontdesk/stats/analyses.h"
#include "frontdesk/stats/stats_seed.h"
#include "runtime/dataview/datastore.h"

using namespace pelmo;
using namespace pelmo::stats;
using pelmo::test::StatsDbTest;

namespace {

// Method text stored with an item. Under it a price counts as a percentage of the line's amount:
// C02 at 10 turns 200 into 20.
const char* kPercent = "按收入提百分比";
// Under this method the price is paid per piece sold, whatever the amount: C01 at 5 earns 5 on a
// line whose amount is null.
const char* kPerUnit = "按数量";

// Takes plain ASCII numerals only, since the bytes are read as Latin-1; Chinese text has to go
// through u(), which reads UTF-8.
Decimal d(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }
QString u(const char* text) { return QString::fromUtf8(text); }

// Fixture with a month of bills that carry no lines yet. Each test adds its own lines and
// recharges, so the expected figures can be traced from the test body plus the staff, prices and
// settlement dates seeded here. The codes B1 to B7 and C01 to C06 are shared by the tests, and
// changing a price or date here changes the golden tables of several of them.
class SecondSetMonth : public StatsDbTest {
protected:
    void SetUp() override {
        StatsDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before anything is seeded.
        if (IsSkipped() || HasFatalFailure()) return;
        // The arguments are venue, staff number, card number, name, position and then the member's
        // own service and goods percentages. Lines usually record the staff number (0004) while
        // the report is asked for by card number (8004).
        seed.staff("01", "0004", "8004", "李丽", "助理", 20, 25);
        seed.staff("01", "0006", "8006", "周强", "技师");
        seed.staff("01", "0003", "8003", "王美", "发型师", 30, 10);
        seed.category("0101", "服务");
        seed.category("0102", "产品");
        seed.category("0103", "套餐");
        seed.category("0104", "护发类");
        // The two numbers after the method are the normal price and the price for a requested
        // service. C02 earns 10 % on rotation and 20 % on request; without a second price, as for
        // C01, the first one applies to both.
        seed.item("C01", "洗头", "0101", kPerUnit, 5);
        seed.item("C02", "烫发", "0101", kPercent, 10, 20);
        seed.item("C03", "A餐", "0103", kPerUnit, 8);
        // The final "02" is the basis: the staff member's own rate takes part. For the assistant
        // with goods rate 25, 80 of this item earn 20 in the month report instead of the 8 that
        // the item's 10 % would give.
        seed.item("C04", "洗发水", "0102", kPercent, 10, Value(), Value(), "02");
        // The second price is below the first, so it is added on request rather than replacing it:
        // a requested cut earns 15 + 5 = 20, one on rotation 15.
        seed.item("C05", "剪发", "0101", kPerUnit, 15, 5);
        // With no method and no price, lines of this item still count in numbers and amounts but
        // earn nothing.
        seed.item("C06", "焗油", "0104", "", Value());
        // The date is the settlement date, which decides the day a line falls on. B1 and B3 share
        // 1 March, so their lines must add up in one row.
        seed.bill("B1", "01", "20240301");
        // The last argument puts the bill in the archived tables; its lines must then be seeded as
        // archived too.
        seed.bill("B2", "01", "20240315", "7", true);
        seed.bill("B3", "01", "20240301");
        seed.bill("B4", "01", "20240401");
        seed.bill("B5", "01", "20240320");
        seed.bill("B6", "01", "20240310", "0");
        seed.bill("B7", "02", "20240310");
    }
    // The store works on the fixture's connection through sqlca. The caller has to hold the
    // returned pointer for as long as it uses the reference taken from it.
    std::unique_ptr<DataStore> store(const char* view) {
        auto ds = std::make_unique<DataStore>(QString::fromLatin1(view));
        ds->setTransObject(&sqlca);
        return ds;
    }
    // Gives a plain Decimal, so where a test must tell an empty cell from a 0 it reads getItem and
    // asks isNull instead.
    static Decimal cell(const DataStore& ds, long row, const char* column) {
        return ds.getItemDecimal(row, QString::fromLatin1(column));
    }
    static Decimal sum(const DataStore& ds, const char* column) {
        Decimal total;
        for (long r = 1; r <= ds.rowCount(); ++r) total += cell(ds, r, column);
        return total;
    }
    // Every row of `ds` equals `golden` (day -> column -> value) and 0 elsewhere for the listed columns.
    static void expectGolden(const DataStore& ds, const QHash<int, QHash<QString, const char*>>& golden,
                             const QStringList& columns) {
        // Rows are addressed by day below, so a wrong row count stops the comparison. The
        // assertion leaves only this helper; the calling test goes on.
        ASSERT_EQ(ds.rowCount(), 31);
        for (int day = 1; day <= 31; ++day)
            for (const QString& c : columns) {
                // A day or column left out of the table is expected to be 0, which is how stray
                // bookings on other days are caught. The reverse does not hold: a value in the
                // table whose column is missing from `columns` is not compared, as with the ljje
                // entries, which expectRunningTotal covers by its own sum.
                const char* want = golden.value(day).value(c, "0");
                EXPECT_EQ(ds.getItemDecimal(day, c), d(want)) << "day " << day << " " << c.toStdString();
            }
    }
    // The running total is cumulative and ends on the month's commission.
    static void expectRunningTotal(const DataStore& ds) {
        // The total is rebuilt from the yjje cells, so a day without commission must repeat the
        // figure of the day before: with 50 on day 1 and 36 on day 15, rows 2 to 14 hold 50 and
        // row 15 holds 86.
        Decimal total;
        for (long r = 1; r <= ds.rowCount(); ++r) {
            total += cell(ds, r, "yjje");
            EXPECT_EQ(cell(ds, r, "ljje"), total) << "row " << r;
        }
    }
    // Fills `ds` with March 2024 for one member of venue 01. The month and venue are fixed here,
    // so tests for another month build their MonthReport themselves.
    MonthOutcome secondSet(DataStore& ds, Role role, const char* badge, const char* name) {
        MonthReport r;
        r.role = role;
        r.secondSet = true;
        r.month = QStringLiteral("202403");
        r.staff = seed.member("01", badge, name);
        // Lines of category 0102 count as goods under this code, those of 0101 do not. It decides
        // which of the member's own rates applies for basis 02.
        r.goodsCategory = QStringLiteral("02");
        r.company = u("丽发沙龙");
        return fillMonthReport(sqlca, ds, r);
    }
    void classes() {
        // The third text is the class's percentage. Class 06 has none and class 10 a text that is
        // no number, so the analyses that load these rows also meet unusable rates.
        const std::tuple<const char*, const char*, const char*> rows[] = {
            {"01", "洗吹", "1"}, {"02", "洗剪吹", "5"}, {"03", "烫发", "2"},  {"04", "染发", "10"},
            {"05", "拉直", "3"}, {"06", "护发", ""},    {"07", "其它", "20"}, {"08", "开卡", "10"},
            {"09", "充值", "2"}, {"10", "产品", "abc"}};
        // The class code selects the rate, not the name: the stylist analysis pays new 烫染拉
        // customers 5 %, which is the rate of row 02, named 洗剪吹 here.
        for (const auto& [bm, mc, jb] : rows)
            seed.row("xt_dmb", {{"xm", "统计类别"}, {"bm", bm}, {"mc", mc}, {"jb", jb}});
    }
};

const QStringList kKindColumns{"xt", "xtje", "fs",  "fsje", "tf", "tfje", "rf",   "rfje", "hf",   "hfje",
                               "ta", "taje", "tb",  "tbje", "tc", "tcje", "wm",   "wmje", "qt",   "qtje",
                               "sk", "skje", "zds", "zje",  "kk", "kkje", "yjje", "ljje", "ttje", "nc"};

}  // namespace

// One assistant's month. The seeded lines that must not count all lie on days or under codes where
// they would change a checked cell.
TEST_F(SecondSetMonth, AssistantByItemKindAcrossCurrentAndArchivedBills) {
    using pelmo::test::StatsSeed;
    const StatsSeed::Served lili{"李丽", "0004", "01"};
    // Mode 02 marks a requested service: it takes the item's second price and is counted in sk and
    // skje as well as in its kind.
    const StatsSeed::Served liliRequested{"李丽", "0004", "02"};
    const Role a = Role::Assistant;
    seed.billLine(a, "B1", "001", "C01", "洗头", "0101", "20240301", 1, 30, lili);
    // Requested, so the second price applies: 200 at 20 % is 40. With the two washes at 5 each,
    // day 1 earns 50.
    seed.billLine(a, "B1", "002", "C02", "烫发", "0101", "20240301", 1, 200, liliRequested);
    seed.billLine(a, "B3", "001", "C01", "洗头", "0101", "20240229", 1, 30,
                  lili);  // counts on its settlement
    // Per unit the quantity counts, not the amount: 2 pieces at 8 earn 16. The goods line below
    // adds 80 at her own 25 %, so day 15 comes to 36.
    seed.billLine(a, "B2", "001", "C03", "A餐", "0103", "20240315", 2, 100, lili, true);
    seed.billLine(a, "B2", "002", "C04", "洗发水", "0102", "20240315", 1, 80, lili, true);
    // A null amount does not drop the line: day 20 expects a count of 1, amount 0 and the 5 per
    // piece.
    seed.billLine(a, "B5", "001", "C01", "洗头", "0101", "20240320", 1, Value(), lili);  // null amount
    seed.billLine(a, "B4", "001", "C01", "洗头", "0101", "20240331", 1, 30, lili);       // settled in April
    seed.billLine(a, "B6", "001", "C01", "洗头", "0101", "20240310", 1, 30, lili);       // open bill
    seed.billLine(a, "B7", "001", "C01", "洗头", "0101", "20240310", 1, 30, lili);       // other venue
    // Both kinds of recharge go into kk and kkje here, 2 and 300 on day 5. They earn nothing in
    // this report, so the running total stays at 50.
    seed.recharge("R1", "01", "20240305", "0004", "李丽", 100, "开卡");
    seed.recharge("R2", "01", "20240305", "0004", "李丽", 200);
    // Another member's recharge; day 6 must stay at 0 in kk and kkje.
    seed.recharge("R3", "01", "20240306", "0006", "周强", 500);

    const auto owned = store("r_mf_zlyjb1");
    DataStore& ds = *owned;
    const MonthOutcome out = secondSet(ds, a, "8004", "李丽");
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    expectGolden(ds,
                 {{1,
                   {{"xt", "2"},
                    {"xtje", "60"},
                    {"tf", "1"},
                    {"tfje", "200"},
                    {"sk", "1"},
                    {"skje", "200"},
                    {"zds", "3"},
                    {"zje", "260"},
                    {"yjje", "50"},
                    {"ljje", "50"}}},
                  {5, {{"kk", "2"}, {"kkje", "300"}, {"ljje", "50"}}},
                  {15,
                   {{"ta", "2"},
                    {"taje", "100"},
                    {"wm", "1"},
                    {"wmje", "80"},
                    {"zds", "3"},
                    {"zje", "180"},
                    {"yjje", "36"},
                    {"ljje", "86"}}},
                  {20, {{"xt", "1"}, {"zds", "1"}, {"yjje", "5"}, {"ljje", "91"}}}},
                 {"xt", "xtje", "fs", "tf", "tfje", "ta", "taje", "wm", "wmje", "qt", "sk", "skje", "zds",
                  "zje", "kk", "kkje", "yjje"});
    // Days without any booking carry the total forward instead of showing 0.
    for (int day : {2, 3, 4}) EXPECT_EQ(cell(ds, day, "ljje"), d("50"));
    EXPECT_EQ(cell(ds, 31, "ljje"), d("91"));
    expectRunningTotal(ds);
    // This report writes the full date into rq, whereas the customer count writes only the two
    // digits of the day.
    EXPECT_EQ(ds.getItemString(1, QStringLiteral("rq")), QStringLiteral("20240301"));
    EXPECT_EQ(ds.getItemString(31, QStringLiteral("rq")), QStringLiteral("20240331"));
    // The heading shows the card number, although the lines were found by the staff number 0004.
    EXPECT_EQ(ds.text(QStringLiteral("t_ghxm")), u("8004 李丽"));
    EXPECT_EQ(ds.text(QStringLiteral("t_yf")), u("2024年03月"));
}

TEST_F(SecondSetMonth, TechnicianReadsItsOwnColumnsAndFebruaryHasThirtyOneRows) {
    const Role t = Role::Technician;
    seed.bill("F1", "01", "20240229");
    // The mode 单吊 is treated as a request: the line is counted in sk and takes the 20 % price.
    seed.billLine(t, "F1", "001", "C02", "染烫", "0101", "20240229", 1, 300, {"周强", "0006", "单吊"});
    // Same person, bill and item, but written to the assistant's columns. A technician's report
    // must not pick it up, or zje would become 600.
    seed.billLine(Role::Assistant, "F1", "002", "C02", "烫发", "0101", "20240229", 1, 300,
                  {"周强", "0006", "02"});
    const auto owned = store("r_mf_zgyjb1");
    DataStore& ds = *owned;
    MonthReport r;
    r.role = t;
    r.secondSet = true;
    r.month = QStringLiteral("202402");
    r.staff = seed.member("01", "8006", "周强");
    r.goodsCategory = QStringLiteral("02");
    const MonthOutcome out = fillMonthReport(sqlca, ds, r);
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    ASSERT_EQ(ds.rowCount(), 31);
    // Row dates are the month followed by the row number, not calendar dates. February 2024 ends
    // on the 29th, yet rows 30 and 31 exist and carry the total on.
    EXPECT_EQ(ds.getItemString(30, QStringLiteral("rq")), QStringLiteral("20240230"));
    // 染烫 is a perm (烫 is tested before 染); requested at 20 %: 60.0.
    EXPECT_EQ(cell(ds, 29, "tf"), d("1"));
    EXPECT_EQ(cell(ds, 29, "rf"), Decimal());
    EXPECT_EQ(cell(ds, 29, "sk"), d("1"));
    EXPECT_EQ(cell(ds, 29, "yjje"), d("60"));
    EXPECT_EQ(sum(ds, "zje"), d("300"));  // the assistant's line of the same bill is not his
    for (int day : {30, 31}) EXPECT_EQ(cell(ds, day, "ljje"), d("60"));
}

// The stylist's columns are split by mode: the ending 1 takes rotation, the ending 2 requested
// customers.
TEST_F(SecondSetMonth, StylistByNewAndRegularCustomers) {
    const Role s = Role::Stylist;
    const pelmo::test::StatsSeed::Served wang{"王美", "0003", "02"};
    const pelmo::test::StatsSeed::Served wangRotation{"王美", "0003", "01"};
    seed.bill("B8", "01", "20240303");
    // The same bill number now stands in the current and in the archived table, so that the line
    // below can exist in both.
    seed.bill("B8", "01", "20240303", "8", true);
    seed.billLine(s, "B8", "001", "C05", "剪发", "0101", "20240303", 1, 50, wang);
    // The two copies are added together, not merged: xjc2 is 2 and xjcje2 is 100 on day 3. Both
    // earn 15 + 5, which with 20 for the perm makes 60.
    seed.billLine(s, "B8", "001", "C05", "剪发", "0101", "20240303", 1, 50, wang,
                  true);  // kept in both tables
    seed.billLine(s, "B8", "002", "C02", "烫发", "0101", "20240303", 1, 200, wangRotation);
    // Item C06 has no commission method, so the 60 appear in hl1, hlje1, zds and zje but not in
    // yjje.
    seed.billLine(s, "B8", "003", "C06", "焗油", "0104", "20240303", 1, 60, wangRotation, false, Value(),
                  "1");
    seed.recharge("R4", "01", "20240310", "0003", "王美", 100, "开卡");
    seed.recharge("R5", "01", "20240310", "0003", "王美", 50);

    const auto owned = store("r_mf_fxsyjb1");
    DataStore& ds = *owned;
    MonthReport r;
    r.role = s;
    r.secondSet = true;
    r.month = QStringLiteral("202403");
    r.staff = seed.member("01", "8003", "王美");
    r.goodsCategory = QStringLiteral("02");
    const MonthOutcome out = fillMonthReport(sqlca, ds, r);
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    expectGolden(ds,
                 {{3,
                   {{"xjc2", "2"},
                    {"xjcje2", "100"},
                    {"trl1", "1"},
                    {"trlje1", "200"},
                    {"hl1", "1"},
                    {"hlje1", "60"},
                    {"zds", "4"},
                    {"zje", "360"},
                    {"yjje", "60"},
                    {"ljje", "60"}}},
                  {10, {{"kk", "2"}, {"kkje", "150"}, {"ljje", "60"}}}},
                 {"xjc1", "xjcje1", "xjc2", "xjcje2", "trl1", "trlje1", "trl2", "hl1",  "hlje1", "hl2", "nc",
                  "ncje", "wm",     "qt",   "zds",    "zje",  "kk",     "kkje", "yjje", "sk",    "ttje"});
    // The day's count is the sum of the class counts on every row.
    for (long row = 1; row <= 31; ++row) {
        Decimal classes;
        for (const char* c : {"wm", "xjc1", "xjc2", "trl1", "trl2", "hl1", "hl2", "qt"})
            classes += cell(ds, row, c);
        EXPECT_EQ(cell(ds, row, "zds"), classes) << row;
    }
    expectRunningTotal(ds);
}

TEST(StylistAnalysisRules, ClassesAndTheClassCommission) {
    // Quantity and line count are both 3, so these cases do not show which of the two a count is
    // taken from.
    auto line = [](const char* zwmc, const char* lbmc, const char* mode) {
        BillLine l;
        l.zwmc = QString::fromUtf8(zwmc);
        l.lbmc = QString::fromUtf8(lbmc);
        l.mode = QString::fromUtf8(mode);
        l.xssl = 3;
        l.zkje = Decimal(90);
        l.lines = 3;
        return l;
    };
    // The category is looked at before the item's name: 洗发 under 商品 is goods (wm) and 剪发 under 套餐
    // is a package (tc). Modes 02 and 单吊 give the ending 2, modes 01 and 03 the ending 1. The last
    // case has no class in this analysis.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"洗发", "商品", "02", "wm"},   {"剪发", "套餐", "01", "tc1"},  {"剪发", "套餐", "单吊", "tc2"},
        {"洗染", "服务", "03", "xjc1"}, {"拉直", "服务", "02", "trl2"}, {"护发", "服务", "02", ""},
    };
    for (const auto& [zwmc, lbmc, mode, cls] : cases) {
        const DayCells counts = analysisCounts(line(zwmc, lbmc, mode));
        const DayCells amounts = analysisAmounts(line(zwmc, lbmc, mode));
        const QString c = QString::fromLatin1(cls);
        EXPECT_EQ(counts.of(QStringLiteral("zds")), d("3"));
        EXPECT_EQ(amounts.of(QStringLiteral("zje")), d("90"));
        if (c.isEmpty()) {
            // A line without a class is still part of the day's totals, so zds and zje may exceed
            // the sum of the classes, unlike in the month report.
            EXPECT_EQ(counts.cells.size(), 1) << zwmc;  // only the day's count
            continue;
        }
        EXPECT_EQ(counts.of(c), d("3")) << zwmc;
        // amountColumn puts "je" before a trailing digit and otherwise at the end: xjc1 gives
        // xjcje1, wm gives wmje.
        EXPECT_EQ(amounts.of(amountColumn(c)), d("90")) << zwmc;
    }

    // 20 % for class 01 and 6 % for 07, two places: 300.00 and 45.50 earn 60.00 and 2.73 of the day's
    // performance; the amounts stay beside their counts.
    QHash<QString, StatClass> classes{{QStringLiteral("01"), {QString(), d("0.20")}},
                                      {QStringLiteral("07"), {QString(), d("0.06")}},
                                      {QStringLiteral("08"), {QString(), d("0.10")}},
                                      {QStringLiteral("09"), {QString(), d("0.02")}}};
    DayTable table(QStringLiteral("202403"));
    table.add(1, QStringLiteral("xjcje1"), d("300"));
    table.add(1, QStringLiteral("wmje"), d("45.50"));
    table.add(1, QStringLiteral("trlje2"), d("99"));  // class 05 has no rate
    // Cards use class 08 and recharges class 09: 500 at 10 % and 500 at 2 % are 50 + 10 = 60.00
    // for day 2.
    table.add(2, QStringLiteral("kkje"), d("500"));
    table.add(2, QStringLiteral("czje"), d("500"));
    // Turns the amounts already in the table into yjje per day and then ljje across the days, so
    // all amounts have to be added before this call.
    classCommission(table, classes, 2);
    EXPECT_EQ(table.value(1, QStringLiteral("xjcje1")), d("300"));
    EXPECT_EQ(table.value(1, QStringLiteral("wmje")), d("45.50"));
    // A class missing from the map earns nothing and leaves its amount in place; it does not make
    // the day fail.
    EXPECT_EQ(table.value(1, QStringLiteral("trlje2")), d("99"));
    EXPECT_EQ(table.value(1, QStringLiteral("yjje")), d("62.73"));
    EXPECT_EQ(table.value(2, QStringLiteral("kkje")), d("500"));
    EXPECT_EQ(table.value(2, QStringLiteral("czje")), d("500"));
    EXPECT_EQ(table.value(2, QStringLiteral("yjje")), d("60.00"));
    EXPECT_EQ(table.value(2, QStringLiteral("ljje")), d("122.73"));
    // The total runs to row 31 although nothing was added after day 2.
    EXPECT_EQ(table.value(31, QStringLiteral("ljje")), d("122.73"));
    // No decimal places: whole numbers.
    DayTable whole(QStringLiteral("202403"));
    whole.add(1, QStringLiteral("wmje"), d("45.50"));
    classCommission(whole, classes, 0);
    EXPECT_EQ(whole.value(1, QStringLiteral("wmje")), d("45.50"));
    // 45.50 at 6 % is 2.73, which is rounded to 3 and not cut to 2.
    EXPECT_EQ(whole.value(1, QStringLiteral("yjje")), d("3"));
}

TEST_F(SecondSetMonth, StylistAnalysisWeighsTheClassesOfTheMonth) {
    // The rates come from the database in this test, so the classes have to be seeded before the
    // analysis runs.
    classes();
    const Role s = Role::Stylist;
    seed.bill("B8", "01", "20240303");
    seed.bill("B8", "01", "20240303", "8", true);
    seed.billLine(s, "B8", "001", "C05", "剪发", "0101", "20240303", 1, 50, {"王美", "0003", "02"});
    seed.billLine(s, "B8", "001", "C05", "剪发", "0101", "20240303", 1, 50, {"王美", "0003", "02"}, true);
    seed.billLine(s, "B8", "002", "C02", "烫发", "0101", "20240303", 1, 200, {"王美", "0003", "01"});
    // The analysis has no class for this line. It raises zds to 4 and zje to 360, while the
    // classes add up to 3 and 300, and it earns nothing.
    seed.billLine(s, "B8", "003", "C06", "焗油", "0104", "20240303", 1, 60, {"王美", "0003", "01"}, false,
                  Value(), "1");
    // Cards and recharges are separate columns here, unlike in the month report: 100 at 10 % and
    // 50 at 2 % earn 10 + 1 = 11 on day 10.
    seed.recharge("R4", "01", "20240310", "0003", "王美", 100, "开卡");
    seed.recharge("R5", "01", "20240310", "0003", "王美", 50);
    // Day 11 must therefore stay at 0 in both kk and cz, and the month ends on 20 + 11 = 31.
    seed.recharge("R6", "01", "20240311", "0003", "王美", 70, "补卡");  // neither kind

    const auto owned = store("r_mf_fxsfxb");
    DataStore& ds = *owned;
    StylistAnalysis run;
    run.month = QStringLiteral("202403");
    run.staff = seed.member("01", "8003", "王美");
    run.company = u("丽发沙龙");
    run.places = 2;
    const MonthOutcome out = fillStylistAnalysis(sqlca, ds, run);
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    // Each count beside its amount; the day's performance 洗剪吹 regular at 10 %, 烫染拉 new at 5 %, cards
    // at 10 % and recharges at 2 %.
    expectGolden(
        ds,
        {{3,
          {{"xjc2", "2"},
           {"xjcje2", "100"},
           {"trl1", "1"},
           {"trlje1", "200"},
           {"zds", "4"},
           {"zje", "360"},
           {"yjje", "20"},
           {"ljje", "20"}}},
         {10, {{"kk", "1"}, {"kkje", "100"}, {"cz", "1"}, {"czje", "50"}, {"yjje", "11"}, {"ljje", "31"}}}},
        {"xjc1", "xjcje1", "xjc2", "xjcje2", "trl1", "trlje1", "trl2", "tc1", "tc2",  "nc",
         "ncje", "wm",     "wmje", "zds",    "zje",  "kk",     "kkje", "cz",  "czje", "yjje"});
    EXPECT_EQ(cell(ds, 31, "ljje"), d("31"));
    expectRunningTotal(ds);
    EXPECT_EQ(ds.text(QStringLiteral("t_ghxm")), u("8003 王美"));
}

TEST(StaffAnalysisRules, SettleAndOwnRates) {
    QHash<QString, StatClass> classes{{QStringLiteral("04"), {QString(), d("0.10")}},
                                      {QStringLiteral("05"), {QString(), d("0.03")}},
                                      {QStringLiteral("07"), {QString(), d("0.20")}}};
    // Base pay 800, class 04 of 1000 at 10 %, an advance of 300: 100.00, 0, -300, balance 600.
    StaffAnalysisRow row;
    row.basePay = 800;
    // raw and value share an index: index 0 belongs to class 02 and column f02, index 2 to class
    // 04 and f04, index 7 to f09. Index 7 is the advance, which is taken off whole and without a
    // rate.
    row.raw[2] = d("1000");
    row.raw[7] = d("300");
    settle(row, Decimal(), Decimal(), classes, 2);
    EXPECT_EQ(row.value[2], d("100.00"));
    // This place comes out as 0 although nothing was collected for it, unlike index 0 below, which
    // stays empty.
    EXPECT_EQ(row.value[6], Decimal());
    EXPECT_EQ(row.value[7], d("-300"));
    // 800 + 100 + 0 - 300 = 600: the balance is the base pay plus the settled values, with the
    // advance already negative.
    EXPECT_EQ(row.balance, d("600"));
    EXPECT_FALSE(row.value[0].has_value());  // nothing collected stays empty
    // Own rates replace the class rate of 05 and 07 when above 0; a collected 0 stays 0.
    StaffAnalysisRow own;
    own.raw[3] = d("100");
    own.raw[5] = d("100");
    // A Decimal of 0 is a collected value, which is not the same as leaving the place unset.
    own.raw[1] = Decimal();
    // The first rate replaces that of class 07 (index 5), the second that of class 05 (index 3).
    // Swapping them would give 30.00 and 12.00 the other way round.
    settle(own, d("0.30"), d("0.12"), classes, 2);
    EXPECT_EQ(own.value[3], d("12.00"));
    EXPECT_EQ(own.value[5], d("30.00"));
    EXPECT_EQ(own.value[1], Decimal());
    EXPECT_TRUE(own.value[1].has_value());
    // No base pay was set, so it adds nothing: 12.00 + 30.00 + 0 = 42.00.
    EXPECT_EQ(own.balance, d("42.00"));

    // The percentage is divided by 100 and rounded to two places, so 0.4 becomes 0.00 and then no
    // longer counts as a rate of its own. There is no upper limit (150 gives 1.50), while zero,
    // negative and null values give 0.
    const std::pair<const char*, const char*> rates[] = {{"0.4", "0.00"}, {"12.34", "0.12"}, {"30", "0.30"},
                                                         {"0", "0"},      {"-5", "0"},       {"150", "1.50"}};
    for (const auto& [in, out] : rates) EXPECT_EQ(percentRate(Value(d(in))), d(out)) << in;
    EXPECT_EQ(percentRate(Value()), Decimal());
}

TEST_F(SecondSetMonth, StaffAnalysisOfAVenueAndPeriod) {
    classes();
    ASSERT_EQ(
        sqlca.execute(QStringLiteral("UPDATE cy_fwyk SET jgbh = '800', tcje = 0.4, lpcs = 12.34 WHERE fwyh = "
                                     "'0006'")),
        0);
    // jstj gives each item the class under which a technician's lines are collected; 09 is the
    // advance, so 300 of C06 are deducted.
    for (const auto& [cpbm, jstj] :
         {std::pair("C02", "04"), std::pair("C04", "05"), std::pair("C06", "09"), std::pair("C01", "02")})
        ASSERT_EQ(sqlca.execute(QStringLiteral("UPDATE cy_cpzl SET jstj = ? WHERE cpbm = ?"),
                                {QString::fromLatin1(jstj), QString::fromLatin1(cpbm)}),
                  0);
    // Lies exactly on the start of the period and counts: 200 + 1000 of cards at class 02's 5 %
    // give the 60.00 in f02.
    seed.row("cy_czjl", {{"czdh", "R1"},
                         {"ctbm", "01"},
                         {"czrq", "20240301"},
                         {"czsj", "06:00:00"},
                         {"czlb", "充值"},
                         {"czxx", "开卡"},
                         {"skyh", "0006"},
                         {"skyxm", "周强"},
                         {"bcje", 200}});
    seed.row("cy_czjl", {{"czdh", "R2"},
                         {"ctbm", "01"},
                         {"czrq", "20240305"},
                         {"czsj", "10:00:00"},
                         {"czlb", "充值"},
                         {"czxx", "开卡"},
                         {"skyh", "0006"},
                         {"skyxm", "周强"},
                         {"bcje", 1000}});
    seed.row("cy_czjl", {{"czdh", "R3"},
                         {"ctbm", "01"},
                         {"czrq", "20240305"},
                         {"czsj", "11:00:00"},
                         {"czlb", "充值"},
                         {"czxx", "充值"},
                         {"skyh", "0006"},
                         {"skyxm", "周强"},
                         {"bcje", 500}});
    // Lies exactly on the end of the period and does not count, so adjoining periods do not book a
    // recharge twice.
    seed.row("cy_czjl", {{"czdh", "R4"},
                         {"ctbm", "01"},
                         {"czrq", "20240401"},
                         {"czsj", "06:00:00"},
                         {"czlb", "充值"},
                         {"czxx", "开卡"},
                         {"skyh", "0006"},
                         {"skyxm", "周强"},
                         {"bcje", 999}});
    seed.row("cy_czjl", {{"czdh", "R5"},
                         {"ctbm", "01"},
                         {"czrq", "20240305"},
                         {"czsj", "12:00:00"},
                         {"czlb", "充值"},
                         {"czxx", "充值"},
                         {"skyh", "0004"},
                         {"skyxm", "李丽"},
                         {"bcje", 100}});
    // The period is compared by date and time together. Noon puts the bills of 1 March after the
    // 06:00 start.
    ASSERT_EQ(sqlca.execute(QStringLiteral("UPDATE cy_ctxf SET jzsj = '12:00:00'")), 0);
    ASSERT_EQ(sqlca.execute(QStringLiteral("UPDATE o_cy_ctxf SET jzsj = '12:00:00'")), 0);
    // Writes one line that names the same person in the fwyh and the jsbh columns. It must still
    // be counted once: 1000 of C02 give 100.00 in f04, not 200.00.
    auto technician = [&](const char* cydh, const char* xh, const char* cpbm, int amount,
                          bool archived = false) {
        seed.row(archived ? "o_cy_cpxf" : "cy_cpxf", {{"cydh", cydh},
                                                      {"xh", xh},
                                                      {"cpbm", cpbm},
                                                      {"rq", "20240301"},
                                                      {"zkje", amount},
                                                      // As the item dialog writes a staff position's line:
                                                      // the card number as code, the staff number beside it.
                                                      {"fwyh", "8006"},
                                                      {"fwyxm", "周强"},
                                                      {"fwybh", "0006"},
                                                      {"jsbh", "8006"},
                                                      {"jsxm", "周强"}});
    };
    technician("B1", "001", "C02", 1000);
    technician("B2", "001", "C04", 100, true);
    technician("B5", "001", "C06", 300);
    // Class 02 is filled from card sales, so f02 of row 8006 must stay empty.
    technician("B5", "002", "C01", 400);   // class 02 from lines adds nothing
    technician("B7", "001", "C02", 5000);  // another venue
    technician("B6", "001", "C02", 5000);  // open bill
    ASSERT_EQ(sqlca.commit(), 0);

    const auto owned = store("r_mf_yjhzb");
    DataStore& ds = *owned;
    StaffAnalysis run;
    run.venue = QStringLiteral("01");
    // Date and time are joined without a separator, yyyymmdd followed by hh:mm:ss.
    run.from = QStringLiteral("2024030106:00:00");
    run.to = QStringLiteral("2024040106:00:00");
    run.places = 2;
    run.company = u("丽发沙龙");
    run.periodText = u("2024.03.01 06:00:00---2024.04.01 06:00:00");
    const AnalysisOutcome out = fillStaffAnalysis(sqlca, ds, run);
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    // Rows as recorded: recharges under the staff number, lines under the card number.
    ASSERT_EQ(ds.rowCount(), 3);
    EXPECT_EQ(ds.getItemString(1, QStringLiteral("bh")) + ds.getItemString(1, QStringLiteral("xm")),
              u("0004李丽"));
    // 100 at class 03's 2 %. No base pay was set for her, so the balance in f10 is the same 2.00.
    EXPECT_EQ(ds.getItemDecimal(1, QStringLiteral("f03")), d("2.00"));  // no own rate for class 03
    EXPECT_EQ(ds.getItemDecimal(1, QStringLiteral("f10")), d("2.00"));
    const struct {
        long row;
        const char* bh;
        std::vector<std::pair<const char*, const char*>> cells;  // "" for an empty cell
    } rows[] = {
        {2, "0006", {{"f01", "800"}, {"f02", "60.00"}, {"f03", "10.00"}, {"f04", ""}, {"f10", "870.00"}}},
        {3,
         "8006",
         {{"f01", "800"},
          {"f02", ""},
          {"f04", "100.00"},
          {"f05", "12.00"},
          {"f06", ""},
          {"f07", ""},
          {"f08", "0"},
          {"f09", "-300"},
          {"f10", "612.00"}}}};
    for (const auto& r : rows) {
        EXPECT_EQ(ds.getItemString(r.row, QStringLiteral("bh")), QString::fromLatin1(r.bh));
        EXPECT_EQ(ds.getItemString(r.row, QStringLiteral("xm")), u("周强"));
        for (const auto& [column, value] : r.cells) {
            const Value got = ds.getItem(r.row, QString::fromLatin1(column));
            // An empty text demands a null cell, which a comparison with 0 could not tell apart.
            if (*value)
                EXPECT_EQ(got.toDecimal(), d(value)) << r.bh << " " << column;
            else
                EXPECT_TRUE(got.isNull()) << r.bh << " " << column;
        }
    }
    EXPECT_EQ(ds.text(QStringLiteral("t_rq")), run.periodText);

    // One staff member: his lines by the card number, his recharges by the staff number.
    run.staffCode = QStringLiteral("8006");
    run.rechargeCode = QStringLiteral("0006");
    ASSERT_TRUE(fillStaffAnalysis(sqlca, ds, run).ok);
    // Refilling the same store replaces the earlier rows, and the row of 0004 is gone.
    ASSERT_EQ(ds.rowCount(), 2);
    EXPECT_EQ(ds.getItemString(1, QStringLiteral("bh")) + ds.getItemString(2, QStringLiteral("bh")),
              QStringLiteral("00068006"));
}

// A stylist with lines of the period stands in a row of his own, under the staff number his lines record
// (as his recharges do), with their classes' commission; a line whose technician is the stylist himself
// counts once, in his technician row; a chosen stylist's lines are found by his staff number.
TEST_F(SecondSetMonth, StaffAnalysisListsEveryStylistWithLines) {
    classes();
    for (const auto& [cpbm, jstj] : {std::pair("C02", "04"), std::pair("C05", "07")})
        ASSERT_EQ(sqlca.execute(QStringLiteral("UPDATE cy_cpzl SET jstj = ? WHERE cpbm = ?"),
                                {QString::fromLatin1(jstj), QString::fromLatin1(cpbm)}),
                  0);
    ASSERT_EQ(
        sqlca.execute(QStringLiteral("UPDATE cy_fwyk SET jgbh = '500', tcje = NULL WHERE fwyh = '0003'")), 0);
    ASSERT_EQ(sqlca.execute(QStringLiteral("UPDATE cy_ctxf SET jzsj = '12:00:00'")), 0);
    ASSERT_EQ(sqlca.commit(), 0);
    const Role s = Role::Stylist;
    seed.billLine(s, "B1", "001", "C02", "烫发", "0101", "20240301", 1, 200, {"王美", "0003", "01"});
    seed.billLine(s, "B1", "002", "C05", "剪发", "0101", "20240301", 1, 50, {"王美", "0003", "02"});
    // Would add 90 to f04 if the venue were not respected.
    seed.billLine(s, "B7", "001", "C02", "烫发", "0101", "20240310", 1, 900,
                  {"王美", "0003", "01"});  // venue 02
    // Served on the stylist's own position: the card number as the technician's code.
    seed.row("cy_cpxf", {{"cydh", "B5"},
                         {"xh", "001"},
                         {"cpbm", "C02"},
                         {"rq", "20240320"},
                         {"zkje", 300},
                         {"hsmc", "王美"},
                         {"hsbh", "0003"},
                         {"jsbh", "8003"},
                         {"jsxm", "王美"}});

    const auto owned = store("r_mf_yjhzb");
    DataStore& ds = *owned;
    StaffAnalysis run;
    run.venue = QStringLiteral("01");
    run.from = QStringLiteral("2024030106:00:00");
    run.to = QStringLiteral("2024040106:00:00");
    run.places = 2;
    const AnalysisOutcome out = fillStaffAnalysis(sqlca, ds, run);
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    // 护理 (class 04 at 10 %) 200.00 and 其他 (class 07 at 20 %) 50.00; his own position's 300.00 apart,
    // each row with his base pay as the analysis gives every row it finds him in.
    const auto expectHisRows = [&] {
        ASSERT_EQ(ds.rowCount(), 2);
        const struct {
            // The equal balances are a coincidence of the figures: 500 + 20 + 10 and 500 + 30.
            const char *bh, *f04, *f07, *f10;
        } rows[] = {{"0003", "20.00", "10.00", "530.00"}, {"8003", "30.00", "", "530.00"}};
        for (long r = 1; r <= 2; ++r) {
            const auto& want = rows[r - 1];
            EXPECT_EQ(ds.getItemString(r, QStringLiteral("bh")) + ds.getItemString(r, QStringLiteral("xm")),
                      QString::fromLatin1(want.bh) + u("王美"));
            EXPECT_EQ(cell(ds, r, "f01"), d("500")) << want.bh;
            EXPECT_EQ(cell(ds, r, "f04"), d(want.f04)) << want.bh;
            if (*want.f07) {
                EXPECT_EQ(cell(ds, r, "f07"), d(want.f07)) << want.bh;
            } else {
                EXPECT_TRUE(ds.getItem(r, QStringLiteral("f07")).isNull()) << want.bh;
            }
            EXPECT_EQ(cell(ds, r, "f10"), d(want.f10)) << want.bh;
        }
    };
    expectHisRows();

    // His rows must be the same as in the run for everybody: the lines recorded under 0003 are
    // found through rechargeCode, the one under 8003 through staffCode.
    run.staffCode = QStringLiteral("8003");
    run.rechargeCode = QStringLiteral("0003");
    ASSERT_TRUE(fillStaffAnalysis(sqlca, ds, run).ok);
    expectHisRows();
    run.staffCode = QStringLiteral("8006");
    run.rechargeCode = QStringLiteral("0006");
    // A member without any lines is no error: the fill succeeds and leaves the store empty.
    ASSERT_TRUE(fillStaffAnalysis(sqlca, ds, run).ok);
    EXPECT_EQ(ds.rowCount(), 0) << "another staff member";
}

TEST(CustomerCountRules, CommissionStagesAndRates) {
    // A rate may be written as a percentage or a fraction. 25 becomes 0.25, 0.3 stays, and a very
    // small value is raised by one factor of ten, 0.005 to 0.05. Anything that is zero, negative,
    // null or too large gives 1, which leaves the commission unscaled.
    const std::pair<const char*, const char*> service[] = {{"25", "0.25"}, {"250", "1"}, {"0.005", "0.05"},
                                                           {"0", "1"},     {"-3", "1"},  {"0.3", "0.30"}};
    for (const auto& [in, out] : service) EXPECT_EQ(countServiceRate(Value(d(in))), d(out)) << in;
    EXPECT_EQ(countServiceRate(Value()), d("1"));
    const std::pair<const char*, const char*> lines[] = {
        {"30", "0.30"}, {"0.03", "0.30"}, {"150", "1"}, {"0", "1"}, {"-5", "1"}};
    for (const auto& [in, out] : lines)
        EXPECT_EQ(countLineRate(Value(QString::fromLatin1(in))), d(out)) << in;
    // No number gives no rate at all rather than 1; countCommission then leaves the commission as
    // it is.
    EXPECT_FALSE(countLineRate(Value(u("熟客"))).has_value());

    auto line = [](const char* mode, const char* qty, const char* amount, const Value& dyjh = Value(),
                   const char* lbbm = "0101") {
        BillLine l;
        l.mode = QString::fromUtf8(mode);
        l.xssl = d(qty);
        l.zkje = d(amount);
        l.dyjh = dyjh;
        l.lbbm = QString::fromLatin1(lbbm);
        return l;
    };
    auto scheme = [](const char* method, const char* lp, const char* dd, const char* basis = "01") {
        return Scheme{true, u(method), Value(d(lp)), Value(d(dd)), Value(), QString::fromLatin1(basis)};
    };
    const QString goods = QStringLiteral("02");
    const Decimal one(1);
    // Requested with a second price below the first: it is added once for the line, not per piece,
    // so 2 x 8 + 5 = 21.
    EXPECT_EQ(countCommission(line("02", "2", "0"), scheme(kPerUnit, "8", "5"), one, Decimal(), goods),
              d("21.0"));
    // A second price above the first replaces it: 2 x 10 = 20.
    EXPECT_EQ(countCommission(line("02", "2", "0"), scheme(kPerUnit, "8", "10"), one, Decimal(), goods),
              d("20.0"));
    // The same rule with percentages: 30 replaces 0, and 150 at 30 % is 45.
    EXPECT_EQ(countCommission(line("02", "1", "150"), scheme(kPercent, "0", "30"), one, Decimal(), goods),
              d("45.0"));
    // Mode 03 is not a request, so the second price is ignored: 2 x 8 = 16.
    EXPECT_EQ(countCommission(line("03", "2", "0"), scheme(kPerUnit, "8", "5"), one, Decimal(), goods),
              d("16.0"));
    // Without a method the prices have no meaning and the commission is 0.
    EXPECT_EQ(countCommission(line("01", "2", "0"), scheme("", "8", "5"), one, Decimal(), goods), Decimal());
    // The line rate scales the commission; 150 and texts that are no number leave it.
    for (const char* rate : {"30", "3", "0.3", "0.03"})
        EXPECT_EQ(countCommission(line("01", "2", "0", Value(u(rate))), scheme(kPerUnit, "20", "0"), one,
                                  Decimal(), goods),
                  d("12.0"))
            << rate;
    for (const char* rate : {"150", "0", "-5", "熟客"})
        EXPECT_EQ(countCommission(line("01", "2", "0", Value(u(rate))), scheme(kPerUnit, "20", "0"), one,
                                  Decimal(), goods),
                  d("40.0"))
            << rate;
    // The own rates scale it for basis 02: the service rate, or the goods rate on a goods line.
    const Scheme byStaff = scheme(kPerUnit, "20", "0", "02");
    // 40 x 0.25. For a basis other than 02 this rate would not be applied.
    EXPECT_EQ(countCommission(line("01", "2", "0"), byStaff, d("0.25"), Decimal(), goods), d("10.0"));
    EXPECT_EQ(countCommission(line("01", "2", "0", Value(), "0102"), byStaff, one, d("0.1"), goods),
              d("4.0"));
    // A goods rate of 10 is no fraction and is passed over in favour of the service rate, which is
    // 1 here. In the month test below the service rate is 0.30 and turns 8.0 into 2.4.
    EXPECT_EQ(countCommission(line("01", "2", "0", Value(), "0102"), byStaff, one, d("10"), goods),
              d("40.0"));
}

TEST(CustomerCountRules, KindsOfAGroup) {
    BillLine l;
    l.xssl = Decimal(2);
    l.zkje = Decimal(100);
    l.mode = u("单吊");
    // The name can overrule the code (07 with 洗剪吹 is xjc) and the code decides when the name is
    // empty. 染烫 counts as rf here, while the technician's month puts it under tf. The size follows
    // the name: 染, 烫 or 拉 gives ds, everything else xs, even code 03 with an empty name.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"02", "剪吹", "xjc", "xs"}, {"07", "洗剪吹", "xjc", "xs"}, {"01", "", "xc", "xs"},
        {"09", "洗吹", "xc", "xs"},  {"03", "", "tf", "xs"},        {"08", "染烫", "rf", "ds"},
        {"05", "拉直", "lz", "ds"},  {"11", "护理", "hf", "xs"},    {"07", "其它", "jg", "xs"},
    };
    for (const auto& [code, name, kind, size] : cases) {
        const DayCells c = countLine(l, QString::fromLatin1(code), u(name), d("7.5"));
        EXPECT_EQ(c.of(QString::fromLatin1(kind)), d("2")) << code << name;
        EXPECT_EQ(c.of(QString::fromLatin1(kind) + QStringLiteral("je")), d("100")) << code << name;
        EXPECT_EQ(c.of(QString::fromLatin1(size)), d("2")) << code << name;
        // The mode 单吊 counts as requested here too.
        EXPECT_EQ(c.of(QStringLiteral("dd")), d("2"));
        EXPECT_EQ(c.of(QStringLiteral("yjje")), d("7.5"));
    }
    // Goods: neither a kind nor requested nor rotation, but the totals and the commission.
    const DayCells goods = countLine(l, QStringLiteral("10"), u("护发产品"), d("3"));
    EXPECT_EQ(goods.of(QStringLiteral("cp")), d("2"));
    EXPECT_EQ(
        goods.of(QStringLiteral("hf")) + goods.of(QStringLiteral("dd")) + goods.of(QStringLiteral("lp")),
        Decimal());
    EXPECT_EQ(goods.of(QStringLiteral("zje")), d("100"));
    EXPECT_EQ(goods.of(QStringLiteral("yjje")), d("3"));
    // Only the mode changes: 03 is counted as rotation.
    l.mode = u("03");
    EXPECT_EQ(countLine(l, QStringLiteral("02"), QString(), Decimal()).of(QStringLiteral("lp")), d("2"));
}

// The run is given no venue and no staff member, so both venues and all stylists add up in one
// table.
TEST_F(SecondSetMonth, CustomerCountOfEveryBillOfTheMonth) {
    classes();
    // The customer count takes its class from fxtj, not from jstj, which the staff analysis uses.
    for (const auto& [cpbm, fxtj] : {std::pair("C05", "02"), std::pair("C02", "03"), std::pair("C04", "10")})
        ASSERT_EQ(sqlca.execute(QStringLiteral("UPDATE cy_cpzl SET fxtj = ? WHERE cpbm = ?"),
                                {QString::fromLatin1(fxtj), QString::fromLatin1(cpbm)}),
                  0);
    // zh decides between nan and nv. B3 has a bill date in February but is counted on 1 March, its
    // settlement day.
    ASSERT_EQ(sqlca.execute(QStringLiteral("UPDATE cy_ctxf SET zh = '男', rq = jzrq WHERE cydh = 'B1'")), 0);
    ASSERT_EQ(
        sqlca.execute(QStringLiteral("UPDATE cy_ctxf SET zh = '女', rq = '20240229' WHERE cydh = 'B3'")), 0);
    const Role s = Role::Stylist;
    seed.billLine(s, "B1", "001", "C05", "剪发", "0101", "20240301", 1, 50, {"王美", "0003", "02"});
    seed.billLine(s, "B1", "002", "C02", "烫发", "0101", "20240301", 1, 200, {"王美", "0003", "01"});
    seed.billLine(s, "B3", "001", "C04", "洗发水", "0102", "20240229", 1, 80, {"王美", "0003", "01"});
    // A stylist without a staff number, and so without rates of her own, still counts: 2 cuts on
    // rotation at 15 earn 30 on day 10.
    seed.billLine(s, "B7", "001", "C05", "剪发", "0101", "20240310", 2, 100, {"钱七", nullptr, "01"});
    // The line is dated 31 March but its bill is settled in April, so day 31 must stay at 0.
    seed.billLine(s, "B4", "001", "C05", "剪发", "0101", "20240331", 1, 50, {"王美", "0003", "02"});
    seed.recharge("R1", "01", "20240305", "0004", "李丽", 100, "开卡");
    // From the other venue and a staff number not seeded above, yet part of the 2 recharges and
    // 300 on day 5.
    seed.recharge("R2", "02", "20240305", "0009", "钱七", 200);

    const auto owned = store("r_mf_ksyjb");
    DataStore& ds = *owned;
    CustomerCount run;
    run.month = QStringLiteral("202403");
    run.goodsCategory = QStringLiteral("02");
    run.company = u("丽发沙龙");
    const MonthOutcome out = fillCustomerCount(sqlca, ds, run);
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    // Day 1: a cut requested (15 + 5 = 20.0), a perm on rotation at 10 % (20.0), goods at 10 % scaled by
    // the stylist's service rate 0.30 (8.0 -> 2.4; her goods rate 10 is no fraction).
    expectGolden(
        ds,
        {{1,
          {{"xjc", "1"},
           {"xjcje", "50"},
           {"tf", "1"},
           {"tfje", "200"},
           {"dd", "1"},
           {"ddje", "50"},
           {"lp", "1"},
           {"lpje", "200"},
           {"ds", "1"},
           {"dsje", "200"},
           {"xs", "1"},
           {"xsje", "50"},
           {"cp", "1"},
           {"cpje", "80"},
           {"zds", "3"},
           {"zje", "330"},
           {"yjje", "42.4"},
           {"nan", "1"},
           {"nv", "1"}}},
         {5, {{"kk", "2"}, {"kkje", "300"}}},
         {15, {{"nv", "1"}}},
         {20, {{"nv", "1"}}},
         {10,
          {{"xjc", "2"},
           {"xjcje", "100"},
           {"lp", "2"},
           {"lpje", "100"},
           {"xs", "2"},
           {"xsje", "100"},
           {"zds", "2"},
           {"zje", "100"},
           {"yjje", "30"},
           {"nv", "1"}}}},
        {"xc", "xjc",  "xjcje", "tf",   "tfje", "rf",   "lz",  "hf",  "jg",   "dd",  "ddje", "lp", "lpje",
         "ds", "dsje", "xs",    "xsje", "cp",   "cpje", "zds", "zje", "yjje", "nan", "nv",   "kk", "kkje"});
    EXPECT_EQ(ds.getItemString(1, QStringLiteral("rq")), QStringLiteral("01"));
    EXPECT_EQ(ds.getItemString(31, QStringLiteral("rq")), QStringLiteral("31"));
    // The column headings are taken from the class table, here class 02.
    EXPECT_EQ(ds.text(QStringLiteral("t_02")), u("洗剪吹"));
    EXPECT_EQ(ds.text(QStringLiteral("t_yf")), u("2024年03月"));
    // The day's count is the sum of its kinds and goods.
    for (long row = 1; row <= 31; ++row) {
        Decimal kinds;
        for (const char* c : {"xc", "xjc", "tf", "rf", "lz", "hf", "jg", "cp"}) kinds += cell(ds, row, c);
        EXPECT_EQ(cell(ds, row, "zds"), kinds) << row;
        // Each service line is either requested or on rotation and goods are neither, so the three
        // together must again give the day's count.
        EXPECT_EQ(cell(ds, row, "dd") + cell(ds, row, "lp") + cell(ds, row, "cp"), kinds) << row;
    }
}
