/*
 * Checks the monthly summary on the yearly tables, where the daily rows of kq_rr plus the year
 * become one row per staff member and month in kq_yy plus the year. Here the daily figures are
 * hours already. Tests set up staff, shifts, holidays and schedules, insert daily rows, run the
 * summary and compare the stored figures as text. Beyond the sums they cover the question before a
 * rebuild, the year boundary, a refused write and four simultaneous runs. The last test is the
 * body those parallel workers execute, and it skips itself in a normal run.
 */
#include "attendance/daily/rules_db/store_fixture.h"
#include "attendance/monthly/rules/monthly_summary.h"
#include "support/dbfaults.h"
#include "support/workers.h"

using namespace pelmo;
using kqmonthly::Month;
using kqmonthly::MonthlySummary;

namespace {

class MonthlySummaryTest : public test::DailyStoreTest {
protected:
    // Prepares the two shifts the tests rely on: 01 is the day shift and 09 the rest shift, whose
    // name affects how weekend overtime without a given kind is classified.
    void SetUp() override {
        test::DailyStoreTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The summary asks for its yearly tables through this callback, which passes the request
        // to the fixture's yearly helper.
        summary.setTableCheck([this](const QString& base, int year) { return yearly(base, year); });
        shift("01", "白班", "A", 8, 2, {"0800", "1700"});
        shift("09", "休息班", "R", 0, 0, {});
    }

    /// A daily row of a staff member with the staff master's identity columns, figures 0 unless told.
    void day(const char* rylsh, const char* kqrq, test::Cells cells = {}) {
        const QString table = kqdaily::tableOfDay(QString::fromLatin1(kqrq));
        // Stores the row in the table of its own year, so 20241231 goes to kq_rr2024. A failed
        // ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(yearly(QStringLiteral("kq_rr"), table.right(4).toInt()));
        QList<std::pair<QString, Value>> row{{"kqrq", kqrq}};
        // Figures start at 0 so that a null occurs only where a test passes an empty Value.
        for (const char* c : {"cqsj", "cd", "cdsj", "zt", "ztsj", "jb", "jbsj", "qjsj", "gs", "gssj", "kg",
                              "kgsj", "xxsj", "tg", "tgsj", "cc", "ccsj"})
            row << std::pair<QString, Value>{QString::fromLatin1(c), 0};
        for (const auto& [column, v] : cells) {
            const QString name = QString::fromLatin1(column);
            auto it = std::find_if(row.begin(), row.end(), [&](const auto& c) { return c.first == name; });
            // A given figure replaces its zero instead of being appended, as a column may appear
            // only once in the insert.
            if (it != row.end())
                it->second = v;
            else
                row << std::pair<QString, Value>{name, v};
        }
        // Identity columns the test does not give come from the staff master.
        Values staffRow;
        // The column order must match the identity list below position by position; the master's
        // kqbz supplies the daily row's kqfs. A result of 0 means the staff row was found, so
        // staff() has to come before day().
        ASSERT_EQ(sqlca.selectInto(QStringLiteral("SELECT gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygxm, ygkh, "
                                                  "xzzw, kqbz, zlxx, zrxx FROM rs_ygzl WHERE rylsh = ?"),
                                   {rylsh}, staffRow),
                  0)
            << rylsh;
        const char* identity[] = {"gsbh", "bmbh", "ksbh", "bzbh", "bcbh", "ygbh",
                                  "ygxm", "ygkh", "xzzw", "kqfs", "zlxx", "zrxx"};
        row << std::pair<QString, Value>{QStringLiteral("rylsh"), rylsh};
        // The bound 12 is the length of the identity list and of the select above; change the
        // three together.
        for (int i = 0; i < 12; ++i) {
            const QString name = QString::fromLatin1(identity[i]);
            // Values the test gave win over the staff master, which lets a daily row differ from
            // it.
            if (std::none_of(row.begin(), row.end(), [&](const auto& c) { return c.first == name; }))
                row << std::pair<QString, Value>{name, staffRow[i]};
        }
        test::insertRow(sqlca, table, row);
    }

    // Runs one month, answering the question with the given value. The text has to be a valid
    // month, since the parse result is dereferenced unchecked.
    MonthlySummary::Outcome summarise(const char* month, bool again = true) {
        asked = false;
        return summary.run(*Month::parse(QString::fromLatin1(month)), stamps, [&] {
            asked = true;
            return again;
        });
    }

    /// The non-zero figures of a staff member's monthly row, "column=value" in table order; "none" when
    /// there is no row, "null" for a null figure.
    QString figures(const char* rylsh, const char* kqny) {
        Values r;
        const QString table = QStringLiteral("kq_yy") + QString::fromLatin1(kqny).left(4);
        // A non-zero result means no row was read, which is reported as "none" and so differs from
        // a row whose figures are all zero, which gives an empty text.
        if (sqlca.selectInto(QStringLiteral("SELECT %1 FROM %2 WHERE rylsh = ? AND kqny = ?")
                                 .arg(kqmonthly::figureColumns().join(u", "), table),
                             {rylsh, kqny}, r) != 0)
            return QStringLiteral("none");
        QStringList out;
        for (int i = 0; i < r.size(); ++i) {
            // Null is tested first, so it stays in the text as "null" and is not taken for a zero.
            if (!r[i].isNull() && r[i].toDecimal().isZero()) continue;
            out << kqmonthly::figureColumns()[i] + u'=' +
                       (r[i].isNull() ? QStringLiteral("null") : r[i].toDecimal().normalized().toString());
        }
        return out.join(u' ');
    }
    // Reads named columns as stored, zeros included, from the table of the month's year; needed
    // for columns that figures() does not cover.
    QString columns(const char* rylsh, const char* kqny, const QString& names) {
        const QString table = QStringLiteral("kq_yy") + QString::fromLatin1(kqny).left(4);
        return joined(QStringLiteral("SELECT %1 FROM %2 WHERE rylsh = ? AND kqny = ?").arg(names, table),
                      {rylsh, kqny});
    }

    MonthlySummary summary{sqlca};
    kqmonthly::RunStamps stamps{"20240305", "09:30:00", "王五"};
};

// A month is read as yyyy.MM or yyyyMM; other separators, a short year, a one-digit month and
// months outside 01 to 12 are refused. Weekdays are Monday to Friday: January 2025 starts on a
// Wednesday, so four weeks give 20 and the last three days make 23.
TEST(MonthRule, PeriodAndWeekdaysOfAMonth) {
    struct Case {
        const char* text;
        const char* key;
        const char* first;
        const char* last;
        int weekdays;
    } cases[] = {
        {"2024.02", "202402", "20240201", "20240229", 21},  // leap February
        {"2023.02", "202302", "20230201", "20230228", 20},
        {"2012.12", "201212", "20121201", "20121231", 21},  // December, January next
        {"2024.12", "202412", "20241201", "20241231", 22},
        {"2025.01", "202501", "20250101", "20250131", 23},
        {"202404", "202404", "20240401", "20240430", 22},
    };
    for (const Case& c : cases) {
        const std::optional<Month> m = Month::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(m) << c.text;
        EXPECT_EQ(m->key(), c.key);
        EXPECT_EQ(m->firstDay(), c.first);
        EXPECT_EQ(m->lastDay(), c.last);
        EXPECT_EQ(m->weekdays(), c.weekdays) << c.text;
    }
    for (const char* bad : {"", "2024.13", "2024.00", "24.02", "2024-02", "2024.2", "abcd.ef"})
        EXPECT_FALSE(Month::parse(QString::fromLatin1(bad))) << bad;
}

// A month of daily rows of four staff members: every leave and rest kind, late and early, absence, work
// injury, stoppage, trips, ordinary, holiday and rest-day overtime, and rows that add nothing.
TEST_F(MonthlySummaryTest, AMonthOfDailyRowsGivesTheGoldenMonthlyRows) {
    // No shift is given, so this staff member is on day shift 01.
    staff("000001", "0001", "张三", {{"byjq", 5}});
    staff("000002", "0002", "李四", {{"bcbh", "09"}});
    staff("000003", "0003", "王五", {{"lgbz", "0"}});
    staff("000004", "0004", "赵六");
    staff("000005", "0005", "钱七", {{"lgbz", "0"}});
    // Holidays are keyed by month and day without a year.
    row("kq_jjrq", {{"rq", "0210"}, {"mc", "春节"}});
    row("kq_jjrq", {{"rq", "0214"}, {"mc", ""}});  // a holiday without a name is none
    ASSERT_TRUE(yearly("kq_pb", 2024));
    // The rqNN columns hold the shift code scheduled for that day: A on the 17th leads to shift
    // 01, while Z belongs to no shift.
    row("kq_pb2024", {{"rylsh", "000002"}, {"kqyf", "202402"}, {"rq17", "A"}, {"rq18", "Z"}});
    // Puts 000003 on the day shift on the 3rd, although the daily row carries rest shift 09.
    row("kq_pb2024", {{"rylsh", "000003"}, {"kqyf", "202402"}, {"rq03", "A"}});

    // 张三: every day of February, eight hours on a weekday unless told.
    const QDate first(2024, 2, 1);
    for (int d = 0; d < 29; ++d) {
        const QDate date = first.addDays(d);
        // Kept in a variable so that the pointer from constData() stays valid during the calls
        // below.
        const QByteArray kqrq = date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        const int n = date.day();
        const bool weekday = date.dayOfWeek() <= 5;
        switch (n) {
            case 5:
                // A split day: four hours go to bycq and four to bjsj, and bj counts one day.
                day("000001", kqrq.constData(), {{"cqsj", 4}, {"qjsj", 4}, {"qjlx", "病假"}});
                break;
            case 6:
                // The blanks around the kind must not keep it from being recognised.
                day("000001", kqrq.constData(), {{"qjsj", 8}, {"qjlx", " 事假 "}});
                break;
            case 7:
                day("000001", kqrq.constData(), {{"qjsj", 8}, {"qjlx", "产假"}});
                break;
            case 8:
                day("000001", kqrq.constData(), {{"qjsj", 8}, {"qjlx", "婚假"}});
                break;
            case 9:
                day("000001", kqrq.constData(), {{"qjsj", 8}, {"qjlx", "丧假"}});
                break;
            case 10:
                // Without a given kind the holiday table decides, before the weekday does: the
                // overtime goes to tsjb, while the attendance still counts as Saturday in z6.
                day("000001", kqrq.constData(), {{"cqsj", 8}, {"jb", 1}, {"jbsj", 8}});
                break;  // holiday Saturday
            case 11:
                // On a day shift a Sunday's overtime without a kind is ordinary overtime, so it
                // goes to jb; the attendance goes to z0.
                day("000001", kqrq.constData(), {{"cqsj", 4}, {"jb", 1}, {"jbsj", 3}});
                break;  // Sunday on a day shift
            case 12:
                // A leave kind outside the known ones adds neither hours nor a day of leave.
                day("000001", kqrq.constData(), {{"qjsj", 8}, {"qjlx", "其它"}});
                break;
            case 13:
                day("000001", kqrq.constData(), {{"xxsj", 8}, {"xxlx", "年休"}});
                break;
            case 14:
                day("000001", kqrq.constData(), {{"cqsj", 4}, {"xxsj", 4}, {"xxlx", "补休"}});
                break;
            case 15:
                // Rest hours do not show in the final qt, which the closing totals make from
                // annual and compensatory leave.
                day("000001", kqrq.constData(), {{"xxsj", 8}, {"xxlx", "休息"}});
                break;
            case 16:
                day("000001", kqrq.constData(),
                    {{"cqsj", 8}, {"cd", 1}, {"cdsj", 15}, {"zt", 1}, {"ztsj", 10}});
                break;
            case 19:
                day("000001", kqrq.constData(), {{"kg", 1}, {"kgsj", 8}});
                break;
            case 20:
                day("000001", kqrq.constData(), {{"gs", 1}, {"gssj", 8}});
                break;
            case 21:
                day("000001", kqrq.constData(), {{"tg", 1}, {"tgsj", 8}});
                break;
            case 22:
                day("000001", kqrq.constData(), {{"cc", 1}, {"ccsj", 8}});
                break;
            case 23:
                day("000001", kqrq.constData(), {{"cqsj", 8}, {"jb", 1}, {"jbsj", 2}});
                break;
            case 26:
                // The leave has no hours and books nothing, but the overtime count without hours
                // is kept: it raises jb to 3 and leaves jbsj at 5.
                day("000001", kqrq.constData(), {{"cqsj", 8}, {"qjsj", 0}, {"qjlx", "病假"}, {"jb", 1}});
                break;
            case 27:
                // Negative attendance is ignored rather than subtracted.
                day("000001", kqrq.constData(), {{"cqsj", -1}});
                break;
            case 28:
                // Null figures must not turn the sums into null; the early leaving of the same row
                // still counts.
                day("000001", kqrq.constData(), {{"cqsj", Value()}, {"cd", Value()}, {"zt", 1}, {"ztsj", 5}});
                break;
            default:
                // The remaining weekdays, the 1st, 2nd and 29th, bring 24 hours; weekend rows
                // bring zeros.
                day("000001", kqrq.constData(), {{"cqsj", weekday ? 8 : 0}});
        }
    }
    // The days just before and just after February share the yearly table with it and test both
    // ends of the period.
    day("000001", "20240131", {{"cqsj", 8}});  // outside the month
    day("000001", "20240301", {{"cqsj", 8}});

    // 李四 on the rest shift: a rest Saturday, a scheduled Saturday, a Sunday whose schedule code is no
    // shift's, a Monday, and a day whose holiday has no name.
    day("000002", "20240203", {{"cqsj", 4}, {"jb", 1}, {"jbsj", 4}});
    // The schedule puts this Saturday on the day shift, so its overtime is ordinary.
    day("000002", "20240217", {{"cqsj", 3}, {"jb", 1}, {"jbsj", 3}});
    // As Z names no shift, the rest shift stays in force and the Sunday's overtime goes to jrjb.
    day("000002", "20240218", {{"cqsj", 2}, {"jb", 1}, {"jbsj", 2}});
    day("000002", "20240219", {{"jb", 1}, {"jbsj", 2}});
    day("000002", "20240214", {{"jb", 1}, {"jbsj", 1}});

    // 王五 has left but has daily rows; the first one is a scheduled Saturday on the rest shift.
    day("000003", "20240203",
        {{"bcbh", "09"}, {"gsbh", "02"}, {"ygxm", "王五旧"}, {"cqsj", 2}, {"jb", 1}, {"jbsj", 2}});
    // The gsbh differs from that of the 3rd, which shows below that the earliest row supplies the
    // identity data.
    day("000003", "20240205", {{"cqsj", 8}, {"gsbh", "03"}});

    // A row of another month stays as it is.
    ASSERT_TRUE(yearly("kq_yy", 2024));
    row("kq_yy2024", {{"rylsh", "000001"}, {"kqny", "202401"}, {"bycq", 99}, {"wskcs", 23}});

    QList<long> rowsSeen;
    QString lastDay;
    long total = 0;
    // Called once per daily row with its date, its number and the total.
    summary.setProgress([&](const QString& kqrq, long row, long count) {
        rowsSeen << row;
        lastDay = kqrq;
        total = count;
    });
    const MonthlySummary::Outcome out = summarise("202402");
    ASSERT_TRUE(out) << out.kind << " " << out.error.toStdString();
    EXPECT_FALSE(asked) << "no rows yet: no question";
    // Three staff members in service plus 000003; 000005 has left and has no daily rows, so it
    // gets no monthly row.
    EXPECT_EQ(out.rows, 4);
    // The rows of 31 January and 1 March are not counted.
    EXPECT_EQ(out.days, 29 + 5 + 2);
    EXPECT_EQ(total, 36);
    EXPECT_EQ(rowsSeen.size(), 36);
    // The rows of 000003 end on the 5th, so finishing on the 29th shows that the days are not read
    // staff member by staff member in rylsh order.
    EXPECT_EQ(lastDay, "20240229");

    // bycq is 56 + 8 + 4 = 68 over weekdays, Saturday and Sunday. hj sums the leave hours, 4 of
    // bjsj, 8 of sjsj and 8 each of cj, hh, ss and gssj, which makes 44. qt is 8 of nxsj plus 4 of
    // bxsj. Unlike bj and sj, which count days here, cj, hh and ss hold hours.
    EXPECT_EQ(figures("000001", "202402"),
              "byjq=5 bycq=68 cd=1 cdsj=15 zt=2 ztsj=15 jb=3 jbsj=5 tsjb=1 tsjbsj=8 bj=1 bjsj=4 sj=1 sjsj=8 "
              "cc=1 ccsj=8 kg=1 kgsj=8 hh=8 ss=8 gs=1 gssj=8 cj=8 tg=1 tgsj=8 nx=1 nxsj=8 bx=1 bxsj=4 "
              "qt=12 hj=44 z5=56 z6=8 z0=4 wskcs=21");
    // The counts beside hours are the days that booked them, a day without hours keeping its own count (the
    // 26th's overtime); the days of leave are the 5th to the 9th and the 20th's injury, not the 12th's leave
    // of no kind.
    EXPECT_EQ(columns("000001", "202402", "qjcs"), "6");
    // The 14th, 17th and 19th give jb 3 with 1 + 3 + 2 = 6 hours; the 3rd and 18th give jrjb 2
    // with 4 + 2 = 6.
    EXPECT_EQ(figures("000002", "202402"), "byjq=null bycq=9 jb=3 jbsj=6 jrjb=2 jrjbsj=6 z6=7 z0=2 wskcs=21");
    // byjq is missing from the text because it is 0 here, not null as for the seeded staff without
    // a value.
    EXPECT_EQ(figures("000003", "202402"), "bycq=10 jb=1 jbsj=2 z5=8 z6=2 wskcs=21");
    EXPECT_EQ(figures("000004", "202402"), "byjq=null wskcs=21");
    EXPECT_EQ(figures("000005", "202402"), "none");

    EXPECT_EQ(columns("000001", "202402",
                      "ygbh, ygxm, ygkh, gsbh, bcbh, kqfs, zlxx, qsrq, zzrq, czrq, czsj, czy, bz"),
              "0001|张三|K0001|01|01|上下班|休息|20240201|20240229|20240305|09:30:00|王五|");
    // The row of a staff member who has left: the first daily row's data, the scheduled shift.
    EXPECT_EQ(columns("000003", "202402", "ygxm, gsbh, bcbh, kqny"), "王五旧|02|01|202402");
    // A null z5 shows that January's row was not recalculated either.
    EXPECT_EQ(columns("000001", "202401", "bycq, wskcs, z5"), "99|23|null");
}

// The overtime kind a daily row was given books its overtime in that kind's columns; a row without one
// is classified by the holiday table, the schedule and a rest shift's name.
TEST_F(MonthlySummaryTest, EachOvertimeKindOfTheDaysGoesToItsOwnColumns) {
    // The expected texts list count and hours for ordinary, rest-day and holiday overtime, in the
    // column order selected below.
    const char* const kWeekday = "1|4|0|0|0|0";
    const char* const kWeekend = "0|0|1|4|0|0";
    const char* const kHoliday = "0|0|0|0|1|4";
    // Cases without a kind come in pairs worth comparing: on the same Saturday, 9 March, the day
    // shift books ordinary overtime and the rest shift books jrjb. A given kind outranks the
    // table, so the 8th marked as weekday overtime stays in jb.
    struct Case {
        const char* name;
        const char* kqrq;
        const char* bcbh;
        const char* jblx;
        const char* booked;  // jb, jbsj, jrjb, jrjbsj, tsjb, tsjbsj
    } cases[] = {
        // 2024-03-02 is a Saturday, the 4th a Monday; the 8th is in the holiday table.
        {"a Saturday off on a day shift", "20240302", "01", "周六日加班", kWeekend},
        {"a Sunday off on a day shift", "20240303", "01", "周六日加班", kWeekend},
        {"a holiday the table does not hold", "20240304", "01", "节假日加班", kHoliday},
        {"a weekday's overtime", "20240305", "01", "平日加班", kWeekday},
        {"a holiday of the table worked on as a weekday", "20240308", "01", "平日加班", kWeekday},
        {"no kind on a Saturday of the day shift", "20240309", "01", "", kWeekday},
        {"no kind on a Saturday of the rest shift", "20240309", "09", "", kWeekend},
        {"no kind on a holiday of the table", "20240308", "01", "", kHoliday},
        {"a word of no kind on a holiday", "20240308", "01", "加班", kHoliday},
        {"a kind written with blanks", "20240302", "01", " 周六日加班 ", kWeekend},
    };
    row("kq_jjrq", {{"rq", "0308"}, {"mc", "妇女节"}});
    int n = 0;
    for (const Case& c : cases) {
        // The running number padded to six digits gives each case its own staff member, and
        // skipping two characters gives the four-digit ygbh: 000001 and 0001.
        const QByteArray rylsh = QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0')).toLatin1();
        staff(rylsh.constData(), rylsh.constData() + 2, "员工", {{"bcbh", c.bcbh}});
        day(rylsh.constData(), c.kqrq, {{"cqsj", 4}, {"jb", 1}, {"jbsj", 4}, {"jblx", c.jblx}});
    }
    ASSERT_TRUE(summarise("202403"));
    // The counter restarts so that this loop forms the same numbers as the first.
    n = 0;
    for (const Case& c : cases) {
        const QByteArray rylsh = QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0')).toLatin1();
        EXPECT_EQ(columns(rylsh.constData(), "202403", "jb, jbsj, jrjb, jrjbsj, tsjb, tsjbsj"), c.booked)
            << c.name;
    }
}

TEST_F(MonthlySummaryTest, ASummarisedMonthIsBuiltAgainOnlyWhenTheOperatorSaysSo) {
    staff("000001", "0001", "张三");
    day("000001", "20240304", {{"cqsj", 8}});
    ASSERT_TRUE(summarise("202403"));
    EXPECT_FALSE(asked);
    ASSERT_TRUE(yearly("kq_yy", 2024));
    row("kq_yy2024", {{"rylsh", "000001"}, {"kqny", "202402"}, {"bycq", 7}});
    // Marks the stored row: the summary leaves bz empty, so the mark survives only if the row is
    // not rebuilt.
    exec("UPDATE kq_yy2024 SET bz = 'kept' WHERE kqny = '202403'");
    // Committed before the next run, so a rollback in there could not remove the mark.
    ASSERT_EQ(sqlca.commit(), 0);
    // A later daily row makes a rebuild visible in the sum, 8 + 6 = 14.
    day("000001", "20240305", {{"cqsj", 6}});

    MonthlySummary::Outcome out = summarise("202403", false);
    EXPECT_TRUE(asked);
    EXPECT_EQ(out.kind, MonthlySummary::Outcome::Declined);
    EXPECT_EQ(columns("000001", "202403", "bycq, bz"), "8|kept");

    out = summarise("202403", true);
    ASSERT_TRUE(out) << out.error.toStdString();
    EXPECT_TRUE(asked);
    // The new sum and the empty bz show a new row, not an update of the old one.
    EXPECT_EQ(columns("000001", "202403", "bycq, bz"), "14|");
    EXPECT_EQ(columns("000001", "202402", "bycq, z5"), "7|null") << "another month is not touched";
    EXPECT_EQ(value("SELECT COUNT(*) FROM kq_yy2024 WHERE kqny = '202403'").toInt(), 1);
}

TEST_F(MonthlySummaryTest, DecemberAndJanuaryReadAndWriteTheTablesOfTheirOwnYear) {
    staff("000001", "0001", "张三");
    day("000001", "20241231", {{"cqsj", 8}});  // a Tuesday
    day("000001", "20250101", {{"cqsj", 7}});  // a Wednesday
    // Lies in the same yearly table as December but outside its period, so its 5 hours must not
    // appear in bycq.
    day("000001", "20241130", {{"cqsj", 5}});
    ASSERT_TRUE(summarise("202412"));
    ASSERT_TRUE(summarise("202501"));
    EXPECT_EQ(figures("000001", "202412"), "byjq=null bycq=8 z5=8 wskcs=22");
    EXPECT_EQ(columns("000001", "202412", "qsrq, zzrq"), "20241201|20241231");
    EXPECT_EQ(figures("000001", "202501"), "byjq=null bycq=7 z5=7 wskcs=23");
    EXPECT_EQ(columns("000001", "202501", "qsrq, zzrq"), "20250101|20250131");
    // One row in each yearly table: December stayed in 2024 and January went to 2025.
    EXPECT_EQ(value("SELECT COUNT(*) FROM kq_yy2024").toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM kq_yy2025").toInt(), 1);
}

TEST_F(MonthlySummaryTest, AYearWithoutDailyRowsWritesNothing) {
    staff("000001", "0001", "张三");
    // No daily row was inserted for 2031, so the run ends before it creates a monthly table.
    const MonthlySummary::Outcome out = summarise("203107");
    EXPECT_EQ(out.kind, MonthlySummary::Outcome::NoDailyTable);
    EXPECT_FALSE(sqlca.tableExists(QStringLiteral("kq_yy2031")));
}

TEST_F(MonthlySummaryTest, AFailedWriteKeepsTheEarlierSummaryWhole) {
    staff("000001", "0001", "张三");
    staff("000002", "0002", "李四");
    day("000001", "20240304", {{"cqsj", 8}});
    day("000002", "20240304", {{"cqsj", 8}});
    ASSERT_TRUE(summarise("202403"));
    // With this day a successful rebuild would give 000001 a bycq of 16, so the 8 below proves
    // that the old row is still there.
    day("000001", "20240305", {{"cqsj", 8}});
    // Makes the monthly table refuse rows of 000002, so the run fails although the row of 000001
    // is acceptable.
    test::refuseRows(sqlca, QStringLiteral("kq_yy2024"), QStringLiteral("rylsh"), QStringLiteral("000002"));
    const MonthlySummary::Outcome out = summarise("202403");
    EXPECT_EQ(out.kind, MonthlySummary::Outcome::Failed);
    EXPECT_FALSE(out.error.isEmpty());
    EXPECT_EQ(figures("000001", "202403"), "byjq=null bycq=8 z5=8 wskcs=21");
    EXPECT_EQ(figures("000002", "202403"), "byjq=null bycq=8 z5=8 wskcs=21");
    // The failed run has to close its transaction itself, or the next work on this connection
    // would join it.
    EXPECT_FALSE(sqlca.inTransaction());
}

// Four workstations summarising the same month at one moment leave one row per staff member, each day
// added once, whichever of them wrote last.
TEST_F(MonthlySummaryTest, FourWorkstationsSummarisingOneMonthAtOnceAddEachDayOnce) {
    if (test::backend() != Backend::PostgreSQL) GTEST_SKIP() << "workstations share the PostgreSQL server";
    // On the rest shift, weekend overtime goes to jrjb, so both groups of columns are filled.
    for (const char* id : {"000001", "000002", "000003"}) staff(id, id + 2, "员工", {{"bcbh", "09"}});
    for (int d = 1; d <= 31; ++d) {
        const QByteArray kqrq = QStringLiteral("202403%1").arg(d, 2, 10, QLatin1Char('0')).toLatin1();
        for (const char* id : {"000001", "000002", "000003"})
            day(id, kqrq.constData(), {{"cqsj", 8}, {"jb", 1}, {"jbsj", 1}});
    }
    // The table is made beforehand, because the workers set no table check and should compete over
    // the rows, not over creating the table.
    ASSERT_TRUE(yearly("kq_yy", 2024));
    // The text names the worker test at the end of this file; rename both together.
    const test::WorkerRun run = test::runWorkers(db->params(), "MonthlySummaryWorker.SummariseMarch", 4);
    EXPECT_EQ(run.failed, 0) << run.output.toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM kq_yy2024 WHERE kqny = '202403'").toInt(), 3);
    for (const char* id : {"000001", "000002", "000003"})
        EXPECT_EQ(figures(id, "202403"),
                  "byjq=null bycq=248 jb=21 jbsj=21 jrjb=10 jrjbsj=10 z5=168 z6=40 z0=40 wskcs=21")
            << id;
}

// Runs one summary of March on its own connection. Without worker parameters it skips, so a plain
// run of the test program does not touch a database here.
TEST(MonthlySummaryWorker, SummariseMarch) {
    auto params = test::workerParams();
    if (!params) GTEST_SKIP() << "run by the concurrency tests only";
    Transaction tr(QStringLiteral("worker"));
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    // Waits only after connecting, so the time taken to connect does not spread the starts apart.
    test::waitForStart();
    MonthlySummary summary(tr);
    const MonthlySummary::Outcome out =
        summary.run(*Month::parse(QStringLiteral("202403")),
                    {QStringLiteral("20240401"), QStringLiteral("08:00:00"), QStringLiteral("worker")},
                    [] { return true; });
    EXPECT_TRUE(out) << out.error.toStdString();
}

}  // namespace
