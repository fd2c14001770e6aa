/*
 * Checks the monthly summary on the fixed tables, where daily rows in kq_kqrbb hold minutes and
 * the monthly rows in kq_kqybb mostly hold hours. The first tests call the pure rules directly:
 * hourValue turns minutes into hours, and classifyFixedDay turns one day into the figures it adds
 * to the month. The fixture tests then store staff and daily rows, run the whole summary and read
 * the monthly table back. Since this one table holds the rows of different months, replacing a
 * summary has to be limited by kqny.
 */
#include "attendance/daily/rules_db/store_fixture.h"
#include "attendance/monthly/rules/monthly_summary.h"

using namespace pelmo;
using kqmonthly::DayRow;
using kqmonthly::Month;
using kqmonthly::MonthlySummary;

namespace {

// Minutes are cut down to full half hours, never rounded up: 100 holds three half hours and gives
// 1.5, and 29.9 still gives 0.
TEST(FixedDayRule, MinutesBecomeHoursInHalfHourSteps) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"},    {"29", "0"},   {"30", "0.5"},  {"59", "0.5"}, {"60", "1"},   {"89", "1"},
        {"89.5", "1"}, {"90", "1.5"}, {"100", "1.5"}, {"480", "8"},  {"29.9", "0"}, {"150", "2.5"}};
    for (const auto& [minutes, hours] : cases)
        EXPECT_EQ(
            kqmonthly::hourValue(Decimal::fromString(QString::fromLatin1(minutes))).normalized().toString(),
            QString::fromLatin1(hours))
            << minutes;
}

/// The figures a day adds, "column=value" sorted by column, zeros left out.
QString added(const kqmonthly::DayFigures& f) {
    QStringList out;
    // Zero figures are dropped and the rest sorted, so a case neither lists untouched columns nor
    // depends on the order of the container.
    for (auto it = f.add.cbegin(); it != f.add.cend(); ++it)
        if (!it.value().isZero()) out << it.key() + u'=' + it.value().normalized().toString();
    out.sort();
    return out.join(u' ');
}

TEST(FixedDayRule, EachDayRowByItsKindTextsAndWeekday) {
    struct Case {
        const char* what;
        const char* kqrq;
        std::initializer_list<std::pair<const char*, Value>> figures;
        const char* qjlx;
        const char* xxlx;
        const char* jblx;
        // The text that added() returns for the day, so names must be in sorted order; an empty
        // text means the day adds nothing.
        const char* expected;
    } cases[] = {
        {"attendance on a Wednesday", "20240306", {{"cqsj", 480}}, "", "", "", "bycq=8 z5=8"},
        {"on a Saturday", "20240309", {{"cqsj", 480}}, "", "", "", "bycq=8 z6=8"},
        {"on a Sunday", "20240310", {{"cqsj", 480}}, "", "", "", "bycq=8 z0=8"},
        {"a date that is none counts as a weekday",
         "20240230",
         {{"cqsj", 90}},
         "",
         "",
         "",
         "bycq=1.5 z5=1.5"},
        {"29 minutes are no hours", "20240306", {{"cqsj", 29}}, "", "", "", ""},
        {"attendance counts whole minutes",
         "20240306",
         {{"cqsj", Decimal::fromString("89.9")}},
         "",
         "",
         "",
         "bycq=1 z5=1"},
        {"negative attendance adds nothing", "20240306", {{"cqsj", -60}}, "", "", "", ""},
        {"sick leave", "20240306", {{"qjsj", 45}}, "病假", "", "", "bj=0.5 qjcs=1"},
        {"personal leave", "20240306", {{"qjsj", 240}}, "事假", "", "", "qjcs=1 sj=4"},
        {"maternity, marriage, bereavement", "20240306", {{"qjsj", 60}}, "产假", "", "", "cj=1 qjcs=1"},
        {"marriage", "20240306", {{"qjsj", 60}}, "婚假", "", "", "hh=1 qjcs=1"},
        {"bereavement", "20240306", {{"qjsj", 60}}, "丧假", "", "", "qjcs=1 ss=1"},
        {"leave of no minutes", "20240306", {{"qjsj", 0}}, "病假", "", "", ""},
        {"leave of another kind", "20240306", {{"qjsj", 120}}, "调休", "", "", ""},
        {"injury, trips and stoppage always",
         "20240306",
         {{"gssj", 100}, {"ccsj", 100}, {"tgsj", 60}},
         "",
         "",
         "",
         "cc=1.5 gs=1.5 qjcs=1 tg=1"},
        {"rest", "20240306", {{"xxsj", 240}}, "", "休息", "", "qt=4"},
        {"annual leave", "20240306", {{"xxsj", 240}}, "", "年休", "", "nx=4"},
        {"compensatory leave", "20240306", {{"xxsj", 30}}, "", "补休", "", "bx=0.5"},
        {"absence", "20240306", {{"kg", 1}, {"kgsj", 480}}, "", "", "", "kg=1 kgsj=8"},
        {"absence of a half hour", "20240306", {{"kg", 1}, {"kgsj", 30}}, "", "", "", "kg=1 kgsj=0.5"},
        // The day counts as its row counts it; the hours keep what the window booked (was no day either).
        {"absence under a half hour books no hours but its day",
         "20240306",
         {{"kg", 1}, {"kgsj", 20}},
         "",
         "",
         "",
         "kg=1"},
        {"minutes short without a day of absence count none",
         "20240306",
         {{"kgsj", 30}},
         "",
         "",
         "",
         "kgsj=0.5"},
        {"leave under a half hour books no day", "20240306", {{"qjsj", 20}}, "事假", "", "", ""},
        {"holiday overtime", "20240306", {{"jb", 1}, {"jbsj", 120}}, "", "", "节假日加班", "tsjb=1 tsjbsj=2"},
        {"weekend overtime", "20240309", {{"jb", 1}, {"jbsj", 120}}, "", "", "周六日加班", "jrjb=1 jrjbsj=2"},
        {"other overtime", "20240306", {{"jb", 1}, {"jbsj", 120}}, "", "", "平日加班", "jb=1 jbsj=2"},
        {"a count without hours stays ordinary",
         "20240306",
         {{"jb", 1}, {"jbsj", 0}},
         "",
         "",
         "节假日加班",
         "jb=1"},
        {"a day's count of two books one day",
         "20240306",
         {{"jb", 2}, {"jbsj", 120}},
         "",
         "",
         "",
         "jb=1 jbsj=2"},
        {"late and early stay minutes",
         "20240306",
         {{"cd", 1}, {"cdsj", 15}, {"zt", 2}, {"ztsj", 40}},
         "",
         "",
         "",
         "cd=1 cdsj=15 zt=2 ztsj=40"},
        {"null figures add nothing",
         "20240306",
         {{"cqsj", Value()}, {"cdsj", Value()}, {"gssj", Value()}},
         "",
         "",
         "",
         ""},
    };
    for (const Case& c : cases) {
        // A fresh row for each case, so no figure carries over from the case before.
        DayRow d;
        d.rylsh = QStringLiteral("000001");
        d.kqrq = QString::fromLatin1(c.kqrq);
        d.qjlx = QString::fromUtf8(c.qjlx);
        d.xxlx = QString::fromUtf8(c.xxlx);
        d.jblx = QString::fromUtf8(c.jblx);
        for (const auto& [column, v] : c.figures) {
            const QString name = QString::fromLatin1(column);
            // Picks the member that belongs to the column name. The last branch takes whatever was
            // not matched before it, so a case using a further column needs its own branch here.
            Value* target = name == u"cqsj"   ? &d.cqsj
                            : name == u"qjsj" ? &d.qjsj
                            : name == u"gssj" ? &d.gssj
                            : name == u"ccsj" ? &d.ccsj
                            : name == u"tgsj" ? &d.tgsj
                            : name == u"xxsj" ? &d.xxsj
                            : name == u"kgsj" ? &d.kgsj
                            : name == u"kg"   ? &d.kg
                            : name == u"jb"   ? &d.jb
                            : name == u"jbsj" ? &d.jbsj
                            : name == u"cd"   ? &d.cd
                            : name == u"cdsj" ? &d.cdsj
                            : name == u"zt"   ? &d.zt
                                              : &d.ztsj;
            *target = v;
        }
        EXPECT_EQ(added(kqmonthly::classifyFixedDay(d)), QString::fromUtf8(c.expected)) << c.what;
    }
}

class FixedSummaryTest : public test::DailyStoreTest {
protected:
    // Only the given cells are inserted. The summary therefore also meets columns that the test
    // never filled.
    void day(const char* rylsh, const char* kqrq, test::Cells cells) {
        QList<std::pair<QString, Value>> row{{"rylsh", rylsh}, {"kqrq", kqrq}};
        for (const auto& [column, v] : cells)
            row << std::pair<QString, Value>{QString::fromLatin1(column), v};
        test::insertRow(sqlca, "kq_kqrbb", row);
    }
    // Resets asked before the run, so afterwards it tells whether this run put its question. The
    // month text must be valid, because the parse result is dereferenced unchecked.
    MonthlySummary::Outcome summarise(const char* month, bool again = true) {
        asked = false;
        return summary.run(*Month::parse(QString::fromLatin1(month)), stamps, [&] {
            asked = true;
            return again;
        });
    }
    // Gives the cells joined by a bar, with "null" for a null cell and "none" when the month has
    // no such row.
    QString columns(const char* rylsh, const char* kqny, const QString& names) {
        return joined(QStringLiteral("SELECT %1 FROM kq_kqybb WHERE rylsh = ? AND kqny = ?").arg(names),
                      {rylsh, kqny});
    }

    MonthlySummary summary{sqlca, TableSet::Fixed};
    // Date, time and operator; they end up in czrq, czsj and czy of the monthly rows.
    kqmonthly::RunStamps stamps{"20240305", "09:30:00", "王五"};
    bool asked = false;
};

// A leap February on the fixed tables: 21 weekdays; staff in service without rows, a staff member who has
// left but has rows, rows of other months left out, and the closing totals.
TEST_F(FixedSummaryTest, ALeapFebruaryIsSummarisedIntoTheFixedMonthlyTable) {
    staff("000001", "0001", "张三", {{"byjq", 5}});
    staff("000002", "0002", "李四");
    staff("000003", "0003", "王五", {{"lgbz", "0"}});
    // A Thursday: 480 minutes give 8 hours in z5 and 60 give one hour of bj, the blanks around the
    // leave kind being ignored.
    day("000001", "20240229",
        {{"cqsj", 480}, {"qjsj", 60}, {"qjlx", " 病假 "}, {"xxsj", 120}, {"xxlx", "休息"}});
    // A Saturday: 300 minutes give 5 hours in z6, and 90 minutes of overtime give 1.5 in jrjbsj.
    day("000001", "20240203", {{"cqsj", 300}, {"jb", 1}, {"jbsj", 90}, {"jblx", "周六日加班"}});
    day("000001", "20240301", {{"cqsj", 480}});  // another month
    day("000001", "20240131", {{"cqsj", 480}});
    // Name, organisation and attendance kind are given here because the monthly row of someone who
    // has left takes them from the daily row.
    day("000003", "20240205",
        {{"cqsj", 240},
         {"ygxm", "王五旧"},
         {"gsbh", "02"},
         {"kqfs", "上班"},
         {"xxsj", 60},
         {"xxlx", "年休"},
         {"gssj", 60}});

    const MonthlySummary::Outcome out = summarise("202402");
    ASSERT_TRUE(out) << out.error.toStdString();
    // The month had no rows yet, so there was nothing to ask about.
    EXPECT_FALSE(asked);
    EXPECT_EQ(summary.monthlyTable(*Month::parse(QStringLiteral("202402"))), "kq_kqybb");
    // Two staff members in service, one of them without daily rows, and the one who left but has a
    // daily row.
    EXPECT_EQ(value("SELECT COUNT(*) FROM kq_kqybb").toInt(), 3);
    // bycq is 8 + 5 = 13. The closing totals set hj to the leave hours, here the one hour of bj,
    // and qt to annual plus compensatory leave; the 120 minutes of rest on the 29th therefore
    // leave qt at 0.
    EXPECT_EQ(columns("000001", "202402", "bycq, z5, z6, bj, qt, hj, jrjb, jrjbsj, byjq, wskcs"),
              "13|8|5|1|0|1|1|1.5|5|21");
    EXPECT_EQ(columns("000001", "202402", "qsrq, zzrq, kqfs, czrq, czsj, czy, bz"),
              "20240201|20240229|上下班|20240305|09:30:00|王五|");
    // No daily rows still means a row with zeros, while byjq stays null because the staff master
    // has none.
    EXPECT_EQ(columns("000002", "202402", "bycq, hj, qt, byjq, wskcs, kqny"), "0|0|0|null|21|202402");
    // The leave-hour columns stay unwritten, in seeded rows and in rows the daily rows make alike; the
    // absence's hours are written.
    const QString leaveHours = "bjsj, sjsj, ccsj, gssj, tgsj, nxsj, bxsj, kgsj";
    for (const char* rylsh : {"000001", "000002", "000003"})
        EXPECT_EQ(columns(rylsh, "202402", leaveHours), "null|null|null|null|null|null|null|0") << rylsh;
    // Here qt is the hour of nx and hj the hour of gs; byjq is 0 and not null, as this row was not
    // seeded from the staff in service.
    EXPECT_EQ(columns("000003", "202402", "ygxm, gsbh, kqfs, byjq, bycq, nx, gs, qt, hj"),
              "王五旧|02|上班|0|4|1|1|1|1");
    // The fixed table set must not create a yearly monthly table as a side effect.
    EXPECT_FALSE(sqlca.tableExists(QStringLiteral("kq_yy2024")));
}

TEST_F(FixedSummaryTest, ASummarisedMonthIsReplacedOnlyWhenTheOperatorSaysSo) {
    staff("000001", "0001", "张三");
    day("000001", "20240304", {{"cqsj", 480}});
    // The first run meets an empty month; it creates the summary that the later runs find.
    ASSERT_TRUE(summarise("202403"));
    // A row added by hand carries its month.
    row("kq_kqybb", {{"rylsh", "000009"}, {"kqny", "202403"}, {"qsrq", "20240301"}, {"bycq", 7}});
    // Same staff number, neighbouring month: it shows whether the replacement is limited to the
    // month being summarised.
    row("kq_kqybb", {{"rylsh", "000009"}, {"kqny", "202402"}, {"qsrq", "20240201"}, {"bycq", 6}});

    EXPECT_EQ(summarise("202403", false).kind, MonthlySummary::Outcome::Declined);
    EXPECT_TRUE(asked);
    EXPECT_EQ(columns("000009", "202403", "bycq"), "7");

    ASSERT_TRUE(summarise("202403", true));
    // No staff or daily row stands behind 000009, so once the old month is deleted nothing brings
    // the row back.
    EXPECT_EQ(columns("000009", "202403", "bycq"), "none");
    EXPECT_EQ(columns("000001", "202403", "bycq"), "8") << "the month's figures are not added twice";
    EXPECT_EQ(columns("000009", "202402", "bycq"), "6") << "another month is not touched";
}

}  // namespace
