// The monthly day-table frame on both backends: staff parse and lookup, the month's lines of current and
// archived bills, recharges, the running total, and the three roles' reports from seeded months.
#include "frontdesk/stats/month_report.h"
#include "runtime/dataview/datastore.h"
#include "frontdesk/stats/stats_seed.h"

using namespace pelmo;
using namespace pelmo::stats;
using pelmo::test::StatsDbTest;
using pelmo::test::StatsSeed;

namespace {

const char* kPercent = "按收入提百分比";
const char* kPerUnit = "按数量";

Decimal d(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }
QString u(const char* text) { return QString::fromUtf8(text); }

class MonthReportTest : public StatsDbTest {
protected:
    Decimal cell(const DataStore& ds, long row, const char* column) {
        return ds.getItemDecimal(row, QString::fromLatin1(column));
    }
    Decimal sum(const DataStore& ds, const char* column) {
        Decimal total;
        for (long r = 1; r <= ds.rowCount(); ++r) total += cell(ds, r, column);
        return total;
    }
    MonthOutcome run(DataStore& ds, Role role, const StaffMember& s, const char* month = "202403",
                     const char* goods = "02") {
        MonthReport r;
        r.role = role;
        r.month = QString::fromLatin1(month);
        r.staff = s;
        r.goodsCategory = QString::fromLatin1(goods);
        r.company = u("丽发沙龙");
        return fillMonthReport(sqlca, ds, r);
    }
    // The settled amount of a staff number's lines of March in both tables, by SQL alone.
    Decimal settledAmount(const char* numberColumn, const char* number) {
        Decimal total;
        for (const char* prefix : {"", "o_"}) {
            const auto v = sqlca.selectValue(
                QStringLiteral(
                    "SELECT sum(l.zkje) FROM %1cy_cpxf l JOIN %1cy_ctxf h ON h.cydh = l.cydh WHERE "
                    "h.jzrq >= '202403' AND h.jzrq < '202404' AND h.jzbz IN ('7', '8') AND "
                    "h.ctbm = '01' AND l.%2 = ?")
                    .arg(QLatin1String(prefix), QLatin1String(numberColumn)),
                {QString::fromLatin1(number)});
            EXPECT_TRUE(v.has_value()) << sqlca.sqlerrtext.toStdString();
            if (v && !v->isNull()) total += v->toDecimal();
        }
        return total;
    }
};

}  // namespace

TEST(StaffChoiceParse, BadgeAndNameFromTheChooser) {
    const struct {
        const char* text;
        const char* badge;
        const char* name;
    } cases[] = {
        {"[0007] 张三", "0007", "张三"},
        {"  [0007]  张三 ", "0007", "张三"},
        {"张三", "", "张三"},
        {"[]张三", "", "[]张三"},
        {"]张三", "", "]张三"},
        {"[A] 李", "A", "李"},
        {"", "", ""},
        // 20 bytes after the "]": the blank and nine and a half characters, never half a character.
        {"[1] 一二三四五六七八九十", "1", "一二三四五六七八九"},
        {"[1]abcdefghijklmnopqrstuvwxyz", "1", "abcdefghijklmnopqrst"},
    };
    for (const auto& c : cases) {
        const StaffChoice s = parseStaffChoice(u(c.text));
        EXPECT_EQ(s.badge, u(c.badge)) << c.text;
        EXPECT_EQ(s.name, u(c.name)) << c.text;
    }
}

TEST(MonthText, KeysAndNextMonth) {
    EXPECT_EQ(dateKey(QStringLiteral("2024.03.15")), QStringLiteral("20240315"));
    EXPECT_EQ(nextMonth(QStringLiteral("202412")), QStringLiteral("202501"));
    EXPECT_EQ(nextMonth(QStringLiteral("202402")), QStringLiteral("202403"));
    EXPECT_EQ(nextMonth(QStringLiteral("2024")), QString());
    EXPECT_FALSE(isMonth(QStringLiteral("202413")));
    EXPECT_FALSE(isMonth(QStringLiteral("2024.0")));
    DayTable t(QStringLiteral("202402"));
    EXPECT_EQ(t.dayOf(QStringLiteral("20240229")), 29);
    EXPECT_EQ(t.dayOf(QStringLiteral("20240231")), 31);  // the table has 31 rows whatever the month
    EXPECT_EQ(t.dayOf(QStringLiteral("20240301")), 0);
    EXPECT_EQ(t.dayOf(QStringLiteral("202402")), 0);
    EXPECT_EQ(t.dayOf(QString()), 0);
}

TEST_F(MonthReportTest, StaffAreFoundWithinTheirVenue) {
    seed.staff("01", "0003", "8003", "王美", "发型师", 20, 10);
    seed.staff("02", "0003", "8003", "王美", "发型师", 50, 50);  // another person in another venue
    seed.staff("01", "0004", "8004", "李丽", "助理");
    seed.staff("01", "0005", "8005", "李丽", "助理");  // same name, other number

    StaffMember s = seed.member("01", "8003", "王美");
    EXPECT_EQ(s.venue, QStringLiteral("01"));
    EXPECT_EQ(s.number, QStringLiteral("0003"));
    EXPECT_EQ(s.ownRates().service, d("0.20"));
    EXPECT_TRUE(s.nameIsOwn);
    // The badge may be the staff number as well.
    EXPECT_EQ(seed.member("01", "0003", "王美").number, QStringLiteral("0003"));
    // Two of one name in a venue: each by its badge, and the name is no one's own.
    s = seed.member("01", "8005", "李丽");
    EXPECT_EQ(s.number, QStringLiteral("0005"));
    EXPECT_FALSE(s.nameIsOwn);
    // A name the venue does not have: no number, the name is counted as its own.
    s = seed.member("01", "", "赵六");
    EXPECT_TRUE(s.number.isEmpty());
    EXPECT_TRUE(s.nameIsOwn);
    // Without a venue: taken only when one venue has the staff member.
    bool failed = false;
    EXPECT_FALSE(findStaff(sqlca, QString(), {u("8003"), u("王美")}, &failed).has_value());
    EXPECT_FALSE(failed);
    const auto one = findStaff(sqlca, QString(), {u("8004"), u("李丽")}, &failed);
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->venue, QStringLiteral("01"));
    EXPECT_EQ(one->number, QStringLiteral("0004"));
}

// One seeded month across current and archived bills: 31 day rows, every settled line of the stylist
// counted once, the running total of the last day equal to the month's commission, the amounts equal
// to the SQL sum of the same lines.
TEST_F(MonthReportTest, StylistMonthAcrossCurrentAndArchivedBills) {
    seed.staff("01", "0003", "8003", "王美", "发型师", 20, 10);
    seed.staff("02", "0003", "8003", "王美", "发型师");
    seed.category("0101", "服务");
    seed.category("0102", "产品");
    seed.item("01C1", "剪发", "0101", kPercent, 30);
    seed.item("01C2", "烫发", "0101", kPerUnit, 5, 3);
    seed.item("01C3", "洗发水", "0102", kPercent, 10, Value(), Value(), "02");
    const StatsSeed::Served wang{"王美", "0003", "01"};
    const StatsSeed::Served wangRequested{"王美", "0003", "单吊"};
    const StatsSeed::Served wangNoNumber{"王美", nullptr, "01"};

    seed.bill("B1", "01", "20240305");  // 23.1 + 13.0
    seed.billLine(Role::Stylist, "B1", "001", "01C1", "剪发", "0101", "20240305", 1, d("77.00"), wang);
    seed.billLine(Role::Stylist, "B1", "002", "01C2", "烫发", "0101", "20240305", 2, d("200"), wangRequested);
    seed.bill("B2", "01", "20240310", "7", true);  // archived, goods at the own goods rate: 5.0
    seed.billLine(Role::Stylist, "B2", "001", "01C3", "洗发水", "0102", "20240310", 1, d("50"), wang, true);
    seed.bill("B3", "01", "20240301");  // a line of February settled in March: on the 1st, 30.0
    seed.billLine(Role::Stylist, "B3", "001", "01C1", "剪发", "0101", "20240229", 1, d("100"), wang);
    seed.bill("B4", "01", "20240401");  // settled in April: not this month
    seed.billLine(Role::Stylist, "B4", "001", "01C1", "剪发", "0101", "20240331", 1, d("1000"), wang);
    seed.bill("B5", "01", "20240320", "0");  // open
    seed.billLine(Role::Stylist, "B5", "001", "01C1", "剪发", "0101", "20240320", 1, d("1000"), wang);
    seed.bill("B6", "02", "20240320");  // the same number in another venue is another person
    seed.billLine(Role::Stylist, "B6", "001", "01C1", "剪发", "0101", "20240320", 1, d("1000"), wang);
    seed.bill("B7", "01", "20240305", "8", true);  // the same group as on B1, archived: counted as well
    seed.billLine(Role::Stylist, "B7", "001", "01C1", "剪发", "0101", "20240305", 1, d("77.00"), wang, true);
    seed.bill("B8", "01", "20240312");  // no number on the line, the name is hers alone: 12.0
    seed.billLine(Role::Stylist, "B8", "001", "01C1", "剪发", "0101", "20240312", 1, d("40"), wangNoNumber);
    seed.bill("B9", "01", "20240312");  // an amount that is null adds nothing and blanks nothing
    seed.billLine(Role::Stylist, "B9", "001", "01C1", "剪发", "0101", "20240312", 1, Value(), wang);
    seed.recharge("R1", "01", "20240305", "0003", "王美", 500);
    seed.recharge("R2", "01", "20240305", "0003", "王美", 300, "开卡");
    seed.recharge("R3", "02", "20240305", "0003", "王美", 900);
    seed.recharge("R4", "01", "20240401", "0003", "王美", 900);

    DataStore ds(QStringLiteral("r_mf_fxsyjb"));
    const MonthOutcome out = run(ds, Role::Stylist, seed.member("01", "8003", "王美"));
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    ASSERT_EQ(ds.rowCount(), 31);
    for (long r = 1; r <= 31; ++r)
        EXPECT_EQ(ds.getItemString(r, QStringLiteral("rq")),
                  QStringLiteral("202403%1").arg(r, 2, 10, QLatin1Char('0')));

    EXPECT_EQ(cell(ds, 1, "yjje"), d("30.0"));
    EXPECT_EQ(cell(ds, 1, "xjcje1"), d("100"));
    EXPECT_EQ(cell(ds, 5, "yjje"), d("59.2"));
    EXPECT_EQ(cell(ds, 5, "xjcje1"), d("154"));
    EXPECT_EQ(cell(ds, 5, "trlje2"), d("200"));
    EXPECT_EQ(cell(ds, 5, "trl2"), d("1"));
    EXPECT_EQ(cell(ds, 5, "zds"), d("3"));
    EXPECT_EQ(cell(ds, 5, "kk"), d("2"));
    EXPECT_EQ(cell(ds, 5, "kkje"), d("800"));
    EXPECT_EQ(cell(ds, 10, "wmje"), d("50"));
    EXPECT_EQ(cell(ds, 10, "yjje"), d("5.0"));
    EXPECT_EQ(cell(ds, 12, "yjje"), d("12.0"));
    EXPECT_EQ(cell(ds, 12, "zje"), d("40"));
    EXPECT_EQ(cell(ds, 12, "xjc1"), d("2"));
    EXPECT_EQ(cell(ds, 20, "zje"), Decimal());

    // Running total: cumulative, and the last day's equals the month's commission.
    Decimal running;
    for (long r = 1; r <= 31; ++r) {
        running += cell(ds, r, "yjje");
        EXPECT_EQ(cell(ds, r, "ljje"), running) << r;
    }
    EXPECT_EQ(cell(ds, 31, "ljje"), d("106.2"));
    EXPECT_EQ(sum(ds, "yjje"), d("106.2"));
    EXPECT_EQ(sum(ds, "zje"), settledAmount("hsbh", "0003") + d("40"));
    EXPECT_EQ(sum(ds, "zje"), d("544"));

    EXPECT_EQ(ds.text(QStringLiteral("t_gsmc")), u("丽发沙龙"));
    EXPECT_EQ(ds.text(QStringLiteral("t_ghxm")), u("8003 王美"));
    EXPECT_EQ(ds.text(QStringLiteral("t_yf")), u("2024年03月"));
}

TEST_F(MonthReportTest, TwoStaffOfOneNameAreNeverMerged) {
    seed.staff("01", "0004", "8004", "李丽", "助理");
    seed.staff("01", "0005", "8005", "李丽", "助理");
    seed.category("0101", "服务");
    seed.item("01C1", "洗头", "0101", kPerUnit, 10);
    seed.bill("B1", "01", "20240305");
    seed.billLine(Role::Assistant, "B1", "001", "01C1", "洗头", "0101", "20240305", 1, 30,
                  {"李丽", "0004", "01"});
    seed.billLine(Role::Assistant, "B1", "002", "01C1", "洗头", "0101", "20240305", 2, 60,
                  {"李丽", "0005", "01"});
    // Which of the two served this line cannot be told: it counts for neither.
    seed.billLine(Role::Assistant, "B1", "003", "01C1", "洗头", "0101", "20240305", 4, 120,
                  {"李丽", nullptr, "01"});

    DataStore first(QStringLiteral("r_mf_zlyjb")), second(QStringLiteral("r_mf_zlyjb"));
    ASSERT_TRUE(run(first, Role::Assistant, seed.member("01", "8004", "李丽")).ok);
    ASSERT_TRUE(run(second, Role::Assistant, seed.member("01", "8005", "李丽")).ok);
    EXPECT_EQ(cell(first, 5, "xt"), d("1"));
    EXPECT_EQ(cell(first, 31, "ljje"), d("10.0"));
    EXPECT_EQ(cell(second, 5, "xt"), d("2"));
    EXPECT_EQ(cell(second, 31, "ljje"), d("20.0"));
}

TEST_F(MonthReportTest, AssistantMonthByClassWithRechargesAndShortMonth) {
    seed.staff("01", "0004", "8004", "李丽", "助理", 3, Value());  // own service rate 0.30
    seed.category("0101", "服务");
    seed.category("0103", "A套餐");
    seed.category("0102", "产品");
    seed.item("01A1", "B1套餐", "0103", kPerUnit, 20, 5);
    seed.item("01H1", "护发水", "0101", kPercent, 10);
    seed.item("01G1", "发蜡", "0102", kPercent, 10);
    seed.item("01S1", "按摩", "0101", kPercent, 10, Value(), Value(), "02");
    const StatsSeed::Served li{"李丽", "0004", "02"};
    seed.bill("B1", "01", "20240229");  // February has 29 days; rows 30 and 31 stay zero
    seed.billLine(Role::Assistant, "B1", "001", "01A1", "B1套餐", "0103", "20240229", 2, 100,
                  li);  // ta, 45.0
    seed.billLine(Role::Assistant, "B1", "002", "01H1", "护发水", "0101", "20240229", 1, 80,
                  {"李丽", "0004", "01"});  // fs 8.0
    seed.billLine(Role::Assistant, "B1", "003", "01G1", "发蜡", "0102", "20240229", 1, 60,
                  {"李丽", "0004", "01"});  // wm 6.0
    seed.billLine(Role::Assistant, "B1", "004", "01S1", "按摩", "0101", "20240229", 1, 50,
                  {"李丽", "0004", "01"}, false, u("熟客"));  // own rate 0.30 of 50: 15.0
    seed.recharge("R1", "01", "20240229", "", "李丽", 200);   // no number: by her name, hers alone

    DataStore ds(QStringLiteral("r_mf_zlyjb"));
    ASSERT_TRUE(run(ds, Role::Assistant, seed.member("01", "8004", "李丽"), "202402").ok);
    ASSERT_EQ(ds.rowCount(), 31);
    EXPECT_EQ(ds.getItemString(31, QStringLiteral("rq")), QStringLiteral("20240231"));
    EXPECT_EQ(cell(ds, 29, "ta"), d("2"));
    EXPECT_EQ(cell(ds, 29, "taje"), d("100"));
    EXPECT_EQ(cell(ds, 29, "sk"), d("1"));
    EXPECT_EQ(cell(ds, 29, "skje"), d("100"));
    EXPECT_EQ(cell(ds, 29, "fs"), d("1"));
    EXPECT_EQ(cell(ds, 29, "wmje"), d("60"));
    EXPECT_EQ(cell(ds, 29, "xt"), d("1"));
    EXPECT_EQ(cell(ds, 29, "zds"), d("5"));
    EXPECT_EQ(cell(ds, 29, "zje"), d("290"));
    EXPECT_EQ(cell(ds, 29, "yjje"), d("74.0"));
    EXPECT_EQ(cell(ds, 29, "kkje"), d("200"));
    EXPECT_EQ(cell(ds, 30, "ljje"), d("74.0"));
    EXPECT_EQ(cell(ds, 31, "zje"), Decimal());
}

TEST_F(MonthReportTest, TechnicianMonthWithTheRequestedAndModeThreeRules) {
    seed.staff("01", "0006", "8006", "周强", "技师", 100, 10);  // service rate 0 (100 is out of band)
    seed.category("0101", "服务");
    seed.item("01P1", "烫发", "0101", kPerUnit, 8, Value(), 5);
    seed.item("01P2", "焗油", "0101", kPercent, Value(), 30);
    seed.item("01P3", "水疗", "0101", kPerUnit, 8, Value(), 0, "02");
    seed.bill("B1", "01", "20240315", "8", true);
    seed.billLine(Role::Technician, "B1", "001", "01P1", "烫发", "0101", "20240315", 2, 300,
                  {"周强", "0006", "03"},
                  true);  // tr, 21.0
    seed.billLine(Role::Technician, "B1", "002", "01P2", "焗油", "0101", "20240315", 1, 88,
                  {"周强", "0006", "02"},
                  true);  // dq, requested, 26.4
    seed.billLine(Role::Technician, "B1", "003", "01P3", "水疗", "0101", "20240315", 2, 60,
                  {"周强", "0006", "03"}, true, u("30"));  // sl, line rate 30 %: 18.0 (own rate 0 leaves it)
    DataStore ds(QStringLiteral("r_mf_zgyjb"));
    ASSERT_TRUE(run(ds, Role::Technician, seed.member("01", "8006", "周强")).ok);
    EXPECT_EQ(cell(ds, 15, "tr"), d("2"));
    EXPECT_EQ(cell(ds, 15, "trje"), d("300"));
    EXPECT_EQ(cell(ds, 15, "dq"), d("1"));
    EXPECT_EQ(cell(ds, 15, "sl"), d("2"));
    EXPECT_EQ(cell(ds, 15, "sk"), d("1"));
    EXPECT_EQ(cell(ds, 15, "skje"), d("88"));
    EXPECT_EQ(cell(ds, 15, "yjje"), d("65.4"));
    EXPECT_EQ(cell(ds, 31, "ljje"), d("65.4"));
}

TEST_F(MonthReportTest, AMonthWithoutLinesHas31ZeroRows) {
    seed.staff("01", "0003", "8003", "王美", "发型师");
    DataStore ds(QStringLiteral("r_mf_fxsyjb"));
    ASSERT_TRUE(run(ds, Role::Stylist, seed.member("01", "8003", "王美")).ok);
    ASSERT_EQ(ds.rowCount(), 31);
    for (long r = 1; r <= 31; ++r) EXPECT_EQ(cell(ds, r, "ljje"), Decimal());
}
