// The staff's days posted from the settled bills into the daily performance table, on both backends.
#include "frontdesk/stats/daily_posting.h"
#include "frontdesk/stats/stats_seed.h"

using namespace pelmo;
using namespace pelmo::stats;
using pelmo::test::StatsDbTest;

namespace {

Decimal d(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }
QString u(const char* text) { return QString::fromUtf8(text); }

TEST(PostedLineRules, AGroupAddsItsCountAmountKindAndCommission) {
    const Role s = Role::Stylist, t = Role::Technician, a = Role::Assistant;
    const struct {
        Role role;
        const char *zwmc, *lbmc, *mode;
        std::vector<const char*> columns;  // the columns the group adds to beside zds, zcz and gzje
    } cases[] = {
        {s, "洗剪吹", "服务", "01", {"lpe", "jsl", "jje"}},
        {s, "吹风", "服务", "02", {"dds", "dde", "csl", "cje"}},
        {s, "烫发", "服务", "单吊", {"dds", "dde", "dsl", "dje"}},
        {s, "电发", "服务", "", {"lpe", "dsl", "dje"}},
        {s, "焗油", "服务", "03", {"lpe", "jusl", "juje"}},
        {s, "烫染", "服务", "01", {"lpe", "dsl", "dje"}},
        {s, "染发", "服务", "01", {"lpe", "rsl", "rje"}},
        {s, "拉直", "服务", "01", {"lpe", "tsl", "tje"}},
        {s, "护理", "服务", "01", {"lpe"}},
        {s, "洗发水", "产品", "02", {"cpsl", "scp"}},
        {s, "剪刀", "商品", "01", {"cpsl", "scp"}},
        {t, "烫染", "服务", "02", {"dds", "dde", "dsl", "dje"}},
        {t, "焗油", "服务", "01", {"lpe", "jusl", "juje"}},
        {t, "发膜", "产品", "01", {"cpsl", "scp"}},
        {a, "洗头", "服务", "02", {"dds", "dde", "xtdd", "xtje"}},
        {a, "洗剪吹", "服务", "01", {"lpe", "xtlp", "xtje"}},
        {a, "洗面", "服务", "01", {"lpe", "xmlp", "xmje"}},
        {a, "面膜", "服务", "单吊", {"dds", "dde", "mmdd", "mmje"}},
        {a, "加钟", "服务", "01", {"lpe", "jzlp", "jzje"}},
        {a, "洗头A", "套餐", "01", {"lpe", "tclp", "tcje"}},
        {a, "烫发", "服务", "01", {"lpe", "jgsl", "jgje"}},
        {a, "焗油", "服务", "02", {"dds", "dde", "jgsl", "jgje"}},
        {a, "剪发", "服务", "01", {"lpe", "qtje"}},
        {a, "洗发水", "产品", "01", {"cpsl", "scp"}},
    };
    for (const auto& c : cases) {
        BillLine line;
        line.zwmc = u(c.zwmc);
        line.lbmc = u(c.lbmc);
        line.mode = u(c.mode);
        line.xssl = 3;
        line.zkje = Decimal(90);
        line.lines = 2;
        const DayCells cells = postedLine(c.role, line, d("9.5"));
        QStringList got;
        for (const auto& [column, value] : cells.cells)
            if (column != u"zds" && column != u"zcz" && column != u"gzje") got << column;
        QStringList want;
        for (const char* column : c.columns) want << QString::fromLatin1(column);
        EXPECT_EQ(got, want) << c.zwmc;
        EXPECT_EQ(cells.of(QStringLiteral("zds")), Decimal(2)) << "lines, not the quantity";
        EXPECT_EQ(cells.of(QStringLiteral("zcz")), Decimal(90));
        EXPECT_EQ(cells.of(QStringLiteral("gzje")), d("9.5"));
        for (const auto& [column, value] : cells.cells) {
            if (column == u"zds" || column == u"zcz" || column == u"gzje") continue;
            const bool count = column.endsWith(u"sl") || column.endsWith(u"dd") || column.endsWith(u"lp") ||
                               column == u"dds";
            EXPECT_EQ(value, count ? Decimal(2) : Decimal(90)) << c.zwmc << " " << column.toStdString();
        }
    }
}

// The posted rows' commission rates: the staff member's own rates in percent, by the report set.
TEST(PostedRates, TheOwnRatesInPercentByTheReportSet) {
    const struct {
        Value tcje, lpcs;
        bool secondSet;
        const char* want;  // requested / rotation, "-" for none
    } cases[] = {
        {30, 5, false, "30/30"}, {3, 5, false, "30/30"},          {d("0.3"), Value(), false, "30/30"},
        {30, 5, true, "30/50"},  {Value(), 40, true, "-/40"},     {0, 0, false, "-/-"},
        {150, 20, false, "-/-"}, {Value(), Value(), true, "-/-"},
    };
    for (const auto& c : cases) {
        const auto [requested, rotation] = rateColumns(c.tcje, c.lpcs, c.secondSet);
        auto shown = [](const std::optional<Decimal>& r) {
            return r ? r->normalized().toString() : QStringLiteral("-");
        };
        EXPECT_EQ(shown(requested) + u'/' + shown(rotation), QString::fromLatin1(c.want))
            << c.tcje.toString().toStdString() << " " << c.lpcs.toString().toStdString() << " "
            << c.secondSet;
    }
}

class Posting : public StatsDbTest {
protected:
    void SetUp() override {
        StatsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        seed.staff("01", "0003", "8003", "王美", "发型师", 30);
        seed.staff("01", "0005", "8005", "赵红", "发型师");
        seed.staff("02", "0003", "8009", "钱七", "发型师");
        seed.category("0101", "服务");
        seed.category("0102", "产品");
        seed.item("C01", "剪发", "0101", "", Value());
        seed.item("C02", "烫发", "0101", "按收入提百分比", 10, 15);
        seed.item("C03", "洗发水", "0102", "", Value(), Value(), Value(), "02");
        seed.bill("B1", "01", "20240506");
        seed.bill("B2", "01", "20240506");
        seed.bill("B3", "01", "20240507", "8", true);
        seed.bill("B4", "01", "20240508", "0");  // open
        seed.bill("B5", "02", "20240506");
        const Role s = Role::Stylist;
        seed.billLine(s, "B1", "001", "C01", "剪发", "0101", "20240506", 1, 38, {"王美", "0003", "01"});
        seed.billLine(s, "B1", "002", "C02", "烫发", "0101", "20240506", 1, 200, {"王美", "0003", "02"});
        seed.billLine(s, "B2", "001", "C03", "洗发水", "0102", "20240506", 2, 90, {"王美", "0003", "01"});
        seed.billLine(s, "B3", "001", "C02", "烫发", "0101", "20240507", 1, 100, {"王美", "0003", "01"},
                      true);
        seed.billLine(s, "B4", "001", "C02", "烫发", "0101", "20240508", 1, 100, {"王美", "0003", "01"});
        seed.billLine(s, "B5", "001", "C02", "烫发", "0101", "20240506", 1, 500, {"钱七", "0003", "01"});
        seed.recharge("R1", "01", "20240507", "0003", "王美", 300, "开卡");
        seed.recharge("R2", "01", "20240507", "0003", "王美", 100);
    }
    PostingOutcome post(bool secondSet = false) {
        PostingRun run;
        run.month = QStringLiteral("202405");
        run.goodsCategory = QStringLiteral("02");
        run.secondSet = secondSet;
        run.operatorName = u("王五");
        run.date = QStringLiteral("20240510");
        run.time = QStringLiteral("10:00:00");
        return postStaffDays(sqlca, run);
    }
    /// The table's rows of a role as "rq bm mc col=value ...", the listed columns only, in key order.
    QStringList rows(const char* lb, const QStringList& columns) {
        QStringList out;
        for (const Values& r : sqlca.selectAll(
                 QStringLiteral(
                     "SELECT rq, bm, mc, %1 FROM cy_yjtj WHERE lb = ? ORDER BY rq, bm, mc COLLATE gbk")
                     .arg(columns.join(u',')),
                 {u(lb)})) {
            QStringList cells{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()};
            for (qsizetype i = 0; i < columns.size(); ++i)
                if (!r.value(i + 3).isNull() && !r.value(i + 3).toDecimal().isZero())
                    cells << columns[i] + u'=' + r.value(i + 3).toDecimal().normalized().toString();
            out << cells.join(u' ');
        }
        return out;
    }
    const QStringList figures{"zds", "zcz", "dds", "dde",  "lpe",  "scp",  "cpsl", "jsl",
                              "jje", "dsl", "dje", "sksl", "skje", "czsl", "czje", "gzje"};
};

TEST_F(Posting, EachStylistsDaysFromTheSettledBillsOfTheMonth) {
    seed.performance("20240506", "技师", "0006", "周强", {{"zcz", 70}});
    const PostingOutcome out = post();
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.staff, 2);
    EXPECT_EQ(out.rows, 3);
    // 王美 on the 6th: the cut, the perm (requested, 15 % of 200) and a line of two bottles of shampoo
    // (no commission: she has no goods rate); on the 7th the archived perm (10 %) and her cards. 钱七, of
    // venue 02, on the same staff number apart.
    EXPECT_EQ(
        rows("发型师", figures),
        QStringList({u("20240506 0003 钱七 zds=1 zcz=500 lpe=500 dsl=1 dje=500 gzje=50"),
                     u("20240506 0003 王美 zds=3 zcz=328 dds=1 dde=200 lpe=38 scp=90 cpsl=1 jsl=1 jje=38 "
                       "dsl=1 dje=200 gzje=30"),
                     u("20240507 0003 王美 zds=1 zcz=100 lpe=100 dsl=1 dje=100 sksl=1 skje=300 czsl=1 "
                       "czje=100 gzje=10")}));
    EXPECT_EQ(one("SELECT count(*) FROM cy_yjtj WHERE lb = '发型师' AND bz = ? AND czy = ? AND "
                  "czrq = '20240510'",
                  {postedNote(), u("王五")})
                  .toInt(),
              3);
    EXPECT_EQ(rows("技师", {"zcz"}), QStringList({u("20240506 0006 周强 zcz=70")})) << "other roles stay";

    // Posted again after a bill more: the month's posted days are replaced, not added to.
    exec("UPDATE cy_ctxf SET jzbz = '8' WHERE cydh = 'B4'");
    const PostingOutcome again = post();
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    EXPECT_EQ(again.rows, 4);
    EXPECT_EQ(rows("发型师", {"zcz"}).join(u'|'),
              u("20240506 0003 钱七 zcz=500|20240506 0003 王美 zcz=328|20240507 0003 王美 zcz=100|"
                "20240508 0003 王美 zcz=100"));
}

// A technician and an assistant are posted beside the stylists, each in his role with its commission;
// a staff member on a line in two roles has a row in each, and his card business on his own role's
// rows only.
TEST_F(Posting, EachRolesDaysAndTheCardsOnOneRoleOnly) {
    seed.staff("01", "0006", "8006", "周强", "技师", 20);
    seed.staff("01", "0004", "8004", "李丽", "助理");
    seed.bill("B6", "01", "20240509");
    exec("UPDATE cy_ctxf SET zh = '男' WHERE cydh = 'B6'");
    pelmo::test::insertRow(sqlca, "cy_cpxf",
                           {{"cydh", "B6"},
                            {"xh", "001"},
                            {"cpbm", "C02"},
                            {"zwmc", "烫发"},
                            {"lbbm", "0101"},
                            {"rq", "20240509"},
                            {"xssl", 1},
                            {"zkje", 100},
                            {"chrq", "周强"},
                            {"chsj", "01"},
                            {"chbh", "0006"},
                            {"hsmc", "周强"},
                            {"hsbm", "01"},
                            {"hsbh", "0006"},
                            {"fwyxm", "李丽"},
                            {"fwyh", "02"},
                            {"fwybh", "0004"}});
    seed.recharge("R3", "01", "20240509", "0006", "周强", 200, "开卡");
    const PostingOutcome out = post();
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.staff, 5) << "王美 and 钱七, 周强 twice, 李丽";
    const QStringList columns{"zds",  "zcz",  "dds",  "dde",  "lpe",  "nan",  "dsl", "dje",
                              "jgsl", "jgje", "sksl", "skje", "dtdj", "ltdj", "gzje"};
    EXPECT_EQ(rows("技师", columns),
              QStringList({u("20240509 0006 周强 zds=1 zcz=100 lpe=100 nan=1 dsl=1 dje=100 sksl=1 skje=200 "
                             "dtdj=20 ltdj=20 gzje=10")}));
    EXPECT_EQ(
        rows("助理", columns),
        QStringList({u("20240509 0004 李丽 zds=1 zcz=100 dds=1 dde=100 nan=1 jgsl=1 jgje=100 gzje=15")}));
    EXPECT_EQ(rows("发型师", columns).filter(u("周强")),
              QStringList({u("20240509 0006 周强 zds=1 zcz=100 lpe=100 nan=1 dsl=1 dje=100 dtdj=20 ltdj=20 "
                             "gzje=10")}));
}

// The report set in force chooses the commission and the rates: a requested bottle of shampoo, an item
// paid by the staff member's own rate, earns nothing under the first set (her goods rate is none) and her
// regular customers' 30 % under the second, which shows her new customers' rate apart (none).
TEST_F(Posting, TheReportSetInForceChoosesThePayAndTheRates) {
    seed.billLine(Role::Stylist, "B2", "002", "C03", "洗发水", "0102", "20240506", 1, 50,
                  {"王美", "0003", "02"});
    const QStringList columns{"scp", "dtdj", "ltdj", "gzje"};
    const struct {
        bool secondSet;
        const char* row;
    } cases[] = {{false, "20240506 0003 王美 scp=140 dtdj=30 ltdj=30 gzje=30"},
                 {true, "20240506 0003 王美 scp=140 dtdj=30 gzje=45"}};
    for (const auto& c : cases) {
        const PostingOutcome out = post(c.secondSet);
        ASSERT_TRUE(out.ok) << out.error.toStdString();
        EXPECT_EQ(rows("发型师", columns).filter(u("20240506 0003 王美")), QStringList{u(c.row)})
            << c.secondSet;
    }
}

// A stylist whose days the month's table holds from elsewhere keeps those rows alone.
TEST_F(Posting, AStylistListedFromElsewhereIsLeftAsHeIs) {
    seed.performance("20240501", "发型师", "0003", "王美", {{"zcz", 999}});
    const PostingOutcome out = post();
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(rows("发型师", {"zcz"}),
              QStringList({u("20240501 0003 王美 zcz=999"), u("20240506 0003 钱七 zcz=500")}));
}

}  // namespace
