// A salon's April 2024 summarised from the menu items of each daily window, then by the monthly summary of
// its tables and shown by the monthly report: every monthly figure is the sum of the days it was made of.
#include "attendance/monthly/w_r_kq_ybb.h"
#include "attendance/salon_fixture.h"
#include "runtime/dataview/xlsx.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/report.h"
#include "runtime/ui/treeview.h"
#include "support/pdf_text.h"

#include <QDate>
#include <QDir>

using namespace pelmo;

namespace {

/// April 2024: 30 days, Monday the 1st, 22 days from Monday to Friday; Thursday the 4th is 清明节.
/// - 张三 (0001) on the day shift with lunch, 08:00-12:00 and 13:00-17:00, four swipes, a punch window of
///   120 minutes, punching 07:58, 12:01, 12:58 and 17:01 on every working day but these: Monday the 1st
///   in at 08:12; Tuesday the 2nd sick (病假) 08:00-10:00 and in at 09:58; Wednesday the 3rd a day's
///   personal leave (事假); the holiday worked whole; Friday the 5th absent; Monday the 8th 平日加班
///   18:00-20:00 registered; the unscheduled Saturday the 13th worked whole.
/// - 李四 (0002) on nights, 22:00-06:00, in at 21:57 and out at 06:01 the morning after, every night from
///   Monday to Friday but the holiday's and the 30th's: Wednesday's night ends on the holiday, Friday the
///   12th's on the Saturday the schedule gives the rest shift.
/// - 王五 (0003) on 09:00-18:00 with an hour's rest included, his staff record's swipe count empty, in at
///   08:57 and out at 18:02 on every working day but these: the holiday off; Wednesday the 10th a day's
///   事假; Thursday the 11th gone at 17:30; Friday the 12th one punch.
class RealMonthTest : public test::SalonTest {
protected:
    void SetUp() override {
        test::SalonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Printers::setFixed(Printers::Fixed{{}, {}});  // no printer: printing writes a PDF
        salon("K0002");
        exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('21', '平日加班')");
        exec("INSERT INTO kq_jjrq (rq, mc) VALUES ('0404', '清明节')");
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_pb", 2024));
        for (const char* t : {"kq_pb2024", "kq_kqpbb"})
            exec(
                QStringLiteral("INSERT INTO %1 (rylsh, kqyf, rq13) VALUES ('000002', '202404', 'R')").arg(t));
        leftOut = leftOutOf("2024年04月", "张三(0001)、王五(0003)");
        registration("000001", "10", "20240402", "08:00:00", "20240402", "10:00:00");
        registration("000001", "09", "20240403", "08:00:00", "20240403", "17:00:00");
        registration("000001", "21", "20240408", "18:00:00", "20240408", "20:00:00");
        registration("000003", "09", "20240410", "09:00:00", "20240410", "18:00:00");

        const QDate first(2024, 4, 1);
        for (int d = 0; d < 30; ++d) {
            const QDate date = first.addDays(d);
            const QString day = date.toString("yyyyMMdd");
            const bool weekday = date.dayOfWeek() <= 5;
            const bool holiday = day == "20240404";
            // 张三
            if (day == "20240401")
                punches("000001", day, {"08:12:00", "12:01:00", "12:58:00", "17:01:00"});
            else if (day == "20240402")
                punches("000001", day, {"09:58:00", "12:01:00", "12:58:00", "17:01:00"});
            else if (weekday && day != "20240403" && day != "20240405")
                punches("000001", day, {"07:58:00", "12:01:00", "12:58:00", "17:01:00"});
            else if (day == "20240413")
                punches("000001", day, {"07:58:00", "12:01:00", "12:58:00", "17:01:00"});
            // 李四: the night's start, and the close of the night before.
            const QDate before = date.addDays(-1);
            if (before.month() == 4 && before.dayOfWeek() <= 5 && before != QDate(2024, 4, 4))
                punches("000002", day, {"06:01:00"});
            if (weekday && !holiday && day != "20240430") punches("000002", day, {"21:57:00"});
            // 王五
            if (day == "20240411")
                punches("000003", day, {"08:58:00", "17:30:00"});
            else if (day == "20240412")
                punches("000003", day, {"09:02:00"});
            else if (weekday && !holiday && day != "20240410")
                punches("000003", day, {"08:57:00", "18:02:00"});
        }
    }

    void TearDown() override {
        Printers::setFixed(std::nullopt);
        test::SalonTest::TearDown();
    }

    /// The monthly figures checked, in the order of the expected texts.
    static constexpr const char* kMonth =
        "bycq, z5, z6, z0, cd, cdsj, zt, ztsj, jb, jbsj, tsjb, tsjbsj, jrjb, jrjbsj, bj, bjsj, sj, sjsj, kg, "
        "kgsj, hj, qt, wskcs";
    /// Those of the fixed tables, whose leave and absence hours stand in their count columns.
    static constexpr const char* kFixedMonth =
        "bycq, z5, z6, z0, cd, cdsj, zt, ztsj, jb, jbsj, tsjb, tsjbsj, jrjb, jrjbsj, bj, sj, kg, kgsj, hj, "
        "qt, wskcs";

    /// The month's days summarised from the daily window's menu item, then the month from the monthly
    /// window's.
    void summarise(const char* dailyItem, const char* dailyClass, const char* monthlyItem,
                   const char* monthlyClass) {
        ASSERT_TRUE(summarisePeriod(dailyItem, dailyClass, "2024.04.01", "2024.04.30"));
        closeWindow(dailyClass);
        ASSERT_TRUE(summariseMonth(monthlyItem, monthlyClass, "2024.04"));
    }

    /// A sum over a staff member's daily rows of April, on the tables read back; `where` narrows the rows.
    Decimal sum(const char* rylsh, const char* expr, const char* where = "1 = 1") {
        const QString table =
            tables == TableSet::Fixed ? QStringLiteral("kq_kqrbb") : QStringLiteral("kq_rr2024");
        const std::optional<Value> v = session->sqlca.selectValue(
            QStringLiteral("SELECT SUM(%1) FROM %2 WHERE rylsh = ? AND kqrq >= '20240401' AND kqrq <= "
                           "'20240430' AND %3")
                .arg(QString::fromUtf8(expr), table, QString::fromUtf8(where)),
            {rylsh});
        return v && !v->isNull() ? v->toDecimal() : Decimal(0);
    }
    Decimal month(const char* rylsh, const char* expr) {
        const QString table =
            tables == TableSet::Fixed ? QStringLiteral("kq_kqybb") : QStringLiteral("kq_yy2024");
        const std::optional<Value> v =
            session->sqlca.selectValue(QStringLiteral("SELECT %1 FROM %2 WHERE rylsh = ? AND kqny = '202404'")
                                           .arg(QString::fromUtf8(expr), table),
                                       {rylsh});
        return v && !v->isNull() ? v->toDecimal() : Decimal(0);
    }
    /// The month's working days of a staff member: the days whose row has a shift and is no day off.
    Decimal workingDays(const char* rylsh) {
        return sum(rylsh, "1",
                   "bcbh <> '' AND (xx IS NULL OR xx = 0) AND (jblx IS NULL OR jblx NOT IN ('节假日加班', "
                   "'周六日加班'))");
    }

    /// Every monthly figure of the yearly tables is the sum of its days, by the kinds the days name, and a
    /// count beside hours the number of days that booked them; leave and absence are no more than the
    /// working days.
    void expectYearlySums(const char* rylsh) {
        SCOPED_TRACE(rylsh);
        const char* const asRead[][2] = {{"bycq", "cqsj"}, {"cd", "cd"},     {"cdsj", "cdsj"},
                                         {"zt", "zt"},     {"ztsj", "ztsj"}, {"kgsj", "kgsj"},
                                         {"gssj", "gssj"}, {"tgsj", "tgsj"}, {"ccsj", "ccsj"}};
        for (const auto& [m, d] : asRead) EXPECT_EQ(month(rylsh, m), sum(rylsh, d)) << m;
        EXPECT_EQ(month(rylsh, "kg"), sum(rylsh, "1", "kg > 0")) << "the days whose rows count 旷工";
        EXPECT_EQ(month(rylsh, "jb + tsjb + jrjb"), sum(rylsh, "1", "jbsj > 0"));
        EXPECT_EQ(month(rylsh, "jbsj + tsjbsj + jrjbsj"), sum(rylsh, "jbsj"));
        EXPECT_EQ(month(rylsh, "bjsj + sjsj + cj + hh + ss"), sum(rylsh, "qjsj")) << "no leave lost";
        EXPECT_EQ(month(rylsh, "bj"), sum(rylsh, "1", "qjlx = '病假' AND qjsj <> 0"));
        EXPECT_EQ(month(rylsh, "sj"), sum(rylsh, "1", "qjlx = '事假' AND qjsj <> 0"));
        EXPECT_LE(month(rylsh, "hj + kgsj"), Decimal(8) * workingDays(rylsh));
        EXPECT_LE(month(rylsh, "bj + sj + kg"), workingDays(rylsh));
    }
    /// The hours of a column of minutes over a staff member's days of April, in half hours a day.
    Decimal halfHours(const char* rylsh, const char* column) {
        Decimal out;
        for (const Values& r : session->sqlca.selectAll(
                 QStringLiteral("SELECT %1 FROM kq_kqrbb WHERE rylsh = ? AND kqrq >= '20240401' AND kqrq <= "
                                "'20240430'")
                     .arg(QString::fromLatin1(column)),
                 {rylsh}))
            if (!r[0].isNull()) out += (r[0].toDecimal() / Decimal(30)).floor() / Decimal(2);
        return out;
    }
    /// The same on the fixed tables, whose days hold minutes made hours by half hours a day.
    void expectFixedSums(const char* rylsh) {
        SCOPED_TRACE(rylsh);
        const char* const hours[][2] = {{"bycq", "cqsj"},
                                        {"kgsj", "kgsj"},
                                        {"gs", "gssj"},
                                        {"tg", "tgsj"},
                                        {"cc", "ccsj"},
                                        {"jbsj + tsjbsj + jrjbsj", "jbsj"},
                                        {"bj + sj + cj + hh + ss", "qjsj"}};
        for (const auto& [m, d] : hours) EXPECT_EQ(month(rylsh, m), halfHours(rylsh, d)) << m;
        for (const char* c : {"cd", "cdsj", "zt", "ztsj"}) EXPECT_EQ(month(rylsh, c), sum(rylsh, c)) << c;
        // A count beside hours counts the days that booked them, a half hour at least.
        EXPECT_EQ(month(rylsh, "jb + tsjb + jrjb"), sum(rylsh, "1", "jbsj >= 30"));
        EXPECT_EQ(month(rylsh, "kg"), sum(rylsh, "1", "kg > 0")) << "the days whose rows count 旷工";
        EXPECT_LE(month(rylsh, "hj + kgsj"), Decimal(8) * workingDays(rylsh));
    }
    /// Every column of the month's rows, one line a staff member.
    std::string monthRows() {
        QStringList lines;
        const QString table =
            tables == TableSet::Fixed ? QStringLiteral("kq_kqybb") : QStringLiteral("kq_yy2024");
        for (const Values& r : session->sqlca.selectAll(
                 QStringLiteral("SELECT * FROM %1 WHERE kqny = '202404' ORDER BY rylsh").arg(table))) {
            QStringList cells;
            for (const Value& v : r)
                cells << (v.isNumber() ? v.toDecimal().normalized().toString() : v.toString());
            lines << cells.join(u'|');
        }
        return lines.join(u'\n').toStdString();
    }
    /// The month summarised again, Yes to the question about a month summarised before.
    void summariseMonthAgain(const char* item, const char* cls) {
        closeWindow(cls);
        ASSERT_TRUE(summariseMonth(item, cls, "2024.04", true));
        EXPECT_EQ(messages->texts().size(), 3);
        closeWindow(cls);
    }
    /// Rows of a daily window's list confirmed unchanged in its row form.
    void confirmUnchanged(const char* item, const char* cls,
                          std::initializer_list<std::pair<const char*, const char*>> days) {
        w_kq_kqrb* w = openFromMenu<w_kq_kqrb>(item, cls);
        ASSERT_TRUE(w);
        period(w, "2024.04.01", "2024.04.30");
        for (const auto& [rylsh, day] : days) {
            // The whole organisation listed again: a confirmed row form narrows the list to its staff member.
            if (tables == TableSet::Fixed) {
                w->wf_dw_find();
            } else {
                w->tv_bm->selectItem(w->tv_bm->findItem(TreeNavigation::Root));
                w->tv_bm_doubleclicked();
            }
            confirmRowUnchanged(w, rylsh, day);
        }
        closeWindow(cls);
    }
};

// Each window's month: the days as that window judges them, added up by its monthly summary.
struct MonthOfAWindow {
    const char* name;
    const char* dailyItem;
    const char* dailyClass;
    TableSet tables;
    const char* kqbb;               // the daily report setting RS_KQBB
    const char* zlkq;               // 周六上班休息 RS_ZLKQ: "1" works Saturdays, "0" rests them
    const char *zhang, *li, *wang;  // the monthly figures of 张三, 李四 and 王五
};

const MonthOfAWindow kMonths[] = {
    // 张三: 7.5 + 6 + 17 full days of 8 h; late once, 12 minutes; 平日加班 2 h on the 8th; the Saturday's
    // 8 h of 周六日加班, as the day says, though his shift is no rest shift; the holiday's 8 h of holiday
    // overtime and no attendance; 2 h of 病假 and a day of 事假; absent on the 5th, and in this
    // window the half hour the late start cost is hours short of the day, on a day whose count is 0.
    {"考勤日报表维护", "m_mf_k_7", "w_kq_kqrb", TableSet::Yearly, "0", "0",
     "149.5|149.5|0|0|1|12|0|0|1|2|1|8|1|8|1|2|1|8|1|8.5|10|0|22",
     // 李四: 20 nights of 8 h (the holiday's and the 30th's not worked); absent on the 30th.
     "160|160|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|8|0|0|22",
     // 王五: 18 full days, 7.5 on the 11th; a day of 事假; absent on the 12th, half an hour short on the
     // 11th in the hours alone: 1 day counted.
     "151.5|151.5|0|0|0|0|1|30|0|0|0|0|0|0|0|0|1|8|1|8.5|8|0|22"},
    // The setting "1" while the staff records (星期六 休息) and the installation rest Saturdays: they are
    // days off as under "0", the month the same.
    {"考勤日报表维护 (RS_KQBB 1)", "m_mf_k_7", "w_kq_kqrb", TableSet::Yearly, "1", "0",
     "149.5|149.5|0|0|1|12|0|0|1|2|1|8|1|8|1|2|1|8|1|8.5|10|0|22",
     "160|160|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|8|0|0|22",
     "151.5|151.5|0|0|0|0|1|30|0|0|0|0|0|0|0|0|1|8|1|8.5|8|0|22"},
    // The setting "1" where the installation and the staff records work Saturdays works them on a shift of
    // one period: the unscheduled Saturdays nobody worked are absent, 李四's four beside his 30th, 王五's
    // 6th, 13th, 20th and 27th beside his one-punch 12th, each the full day (the hour's rest his shift
    // includes is no absence), and half an hour short on the 11th, in the hours alone. The included hour
    // worked is no
    // overtime. 张三's four-swipe shift rests on Saturdays: his Saturday worked is overtime alone, as under
    // every other setting.
    {"考勤日报表维护 (RS_KQBB 1, RS_ZLKQ 1)", "m_mf_k_7", "w_kq_kqrb", TableSet::Yearly, "1", "1",
     "149.5|149.5|0|0|1|12|0|0|1|2|1|8|1|8|1|2|1|8|1|8.5|10|0|22",
     "160|160|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|4|32|0|0|22",
     "151.5|151.5|0|0|0|0|1|30|0|0|0|0|0|0|0|0|1|8|5|40.5|8|0|22"},
    {"日报表维护(二)", "m_mf_k_n", "w_kq_kqrb2", TableSet::Yearly, "0", "0",
     "149.5|149.5|0|0|1|12|0|0|1|2|1|8|1|8|1|2|1|8|1|8|10|0|22",
     "160|160|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|8|0|0|22",
     "151.5|151.5|0|0|0|0|1|30|0|0|0|0|0|0|0|0|1|8|1|8|8|0|22"},
    {"日报表维护(三)", "m_mf_k_o", "w_kq_kqrb3", TableSet::Yearly, "0", "0",
     "149.5|149.5|0|0|1|12|0|0|1|2|1|8|1|8|1|2|1|8|1|8|10|0|22",
     "160|160|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|8|0|0|22",
     "151.5|151.5|0|0|0|0|1|30|0|0|0|0|0|0|0|0|1|8|1|8|8|0|22"},
    // Minutes: lateness and early leave take nothing off the full day; overtime by the day's own kind, so
    // the Saturday's is 周六日加班; 病假 2 h and 事假 8 h in their count columns; an absent day counted once
    // beside its 8 h.
    {"日报表维护(固定表)", "m_mf_k_r", "w_kq_kqrb1", TableSet::Fixed, "0", "0",
     "150|150|0|0|1|12|0|0|1|2|1|8|1|8|2|8|1|8|10|0|22", "160|160|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|8|0|0|22",
     "152|152|0|0|0|0|1|30|0|0|0|0|0|0|0|8|1|8|8|0|22"},
};

void PrintTo(const MonthOfAWindow& m, std::ostream* os) { *os << m.name; }

class RealMonthOfEachWindow : public RealMonthTest, public ::testing::WithParamInterface<MonthOfAWindow> {
protected:
    /// The window's settings; where the installation works Saturdays, so do the staff records.
    void settingsOf(const MonthOfAWindow& m) {
        tables = m.tables;
        setting("RS_KQBB", m.kqbb);
        setting("RS_ZLKQ", m.zlkq);
        if (std::string(m.zlkq) == "1")
            for (const char* t : {"rs_ygzl", "kq_jl2024", "kq_kqkjl"})
                exec(QStringLiteral("UPDATE %1 SET zlxx = '上班'").arg(QString::fromLatin1(t)));
    }
};

TEST_P(RealMonthOfEachWindow, IsTheSumOfItsDaysAndStaysSoSummarisedOrConfirmedAgain) {
    const MonthOfAWindow& m = GetParam();
    settingsOf(m);
    const bool fixed = m.tables == TableSet::Fixed;
    const char* monthlyItem = fixed ? "m_mf_k_i" : "m_mf_k_8";
    const char* monthlyClass = fixed ? "w_kq_kqyb1" : "w_kq_kqyb";
    summarise(m.dailyItem, m.dailyClass, monthlyItem, monthlyClass);
    const char* figures = fixed ? kFixedMonth : kMonth;
    const char* table = fixed ? "kq_kqybb" : "kq_yy2024";
    EXPECT_EQ(monthly(table, "000001", figures, "202404"), m.zhang);
    EXPECT_EQ(monthly(table, "000002", figures, "202404"), m.li);
    EXPECT_EQ(monthly(table, "000003", figures, "202404"), m.wang);
    for (const char* rylsh : {"000001", "000002", "000003"})
        fixed ? expectFixedSums(rylsh) : expectYearlySums(rylsh);

    // Summarised again, and after days confirmed unchanged in a row form, the month is as it was.
    const std::string rows = monthRows();
    summariseMonthAgain(monthlyItem, monthlyClass);
    EXPECT_EQ(monthRows(), rows);
    // A day off worked whole is overtime alone, the holiday and the Saturday of 张三's four-swipe shift in
    // every window.
    EXPECT_EQ(daily("000001", "20240404", "cqsj, jb, kg, kgsj"), "0|1|0|0");
    EXPECT_EQ(daily("000001", "20240413", "cqsj, jb, kg, kgsj"), "0|1|0|0");
    if (std::string(m.dailyClass) != "w_kq_kqrb") {
        confirmUnchanged(m.dailyItem, m.dailyClass,
                         {{"000001", "20240401"},
                          {"000001", "20240402"},
                          {"000001", "20240404"},
                          {"000001", "20240413"},
                          {"000003", "20240412"}});
        summariseMonthAgain(monthlyItem, monthlyClass);
        EXPECT_EQ(monthRows(), rows);
    }
}

// 李四's night of the 30th, closed at 06:01 on the 1st of May, is a night worked in April's summary, not a
// day's absence until May is summarised; April's summary writes no row of May, and May's leaves April's
// night as it was.
TEST_P(RealMonthOfEachWindow, ItsLastNightIsClosedByTheMorningAfter) {
    const MonthOfAWindow& m = GetParam();
    settingsOf(m);
    const bool fixed = m.tables == TableSet::Fixed;
    punches("000002", "20240430", {"21:57:00"});
    punches("000002", "20240501", {"06:01:00"});
    summarise(m.dailyItem, m.dailyClass, fixed ? "m_mf_k_i" : "m_mf_k_8", fixed ? "w_kq_kqyb1" : "w_kq_kqyb");
    const std::string night = fixed ? "21:57:00|06:01:00|480|0|0" : "21:57:00|06:01:00|8|0|0";
    EXPECT_EQ(daily("000002", "20240430", "kqsj1, kqsj2, cqsj, kg, kgsj"), night);
    EXPECT_EQ(daily("000002", "20240501", "kqsj1"), "none");
    // 21 nights of 8 h, none absent (the Saturdays the setting "1" works where the installation and the
    // staff records work them, the 6th, 20th and 27th, aside).
    const bool saturdays = std::string(m.kqbb) == "1" && std::string(m.zlkq) == "1";
    EXPECT_EQ(monthly(fixed ? "kq_kqybb" : "kq_yy2024", "000002", "bycq, kg", "202404"),
              saturdays ? "168|3" : "168|0");

    // May has no roster: nobody is left out of one.
    leftOut.clear();
    ASSERT_TRUE(summarisePeriod(m.dailyItem, m.dailyClass, "2024.05.01", "2024.05.31"));
    EXPECT_EQ(daily("000002", "20240430", "kqsj1, kqsj2, cqsj, kg, kgsj"), night);
    EXPECT_EQ(daily("000002", "20240501", "kqsj1, kqsj2"), "|");
}

INSTANTIATE_TEST_SUITE_P(Windows, RealMonthOfEachWindow, ::testing::ValuesIn(kMonths), [](const auto& info) {
    return std::string(info.param.dailyClass).substr(2) + "_" + info.param.kqbb +
           (std::string(info.param.zlkq) == "1" ? "_SaturdaysWorked" : "");
});

}  // namespace

namespace {

/// The cells of the report's line that begins with `first`, blank cells dropped, joined by blanks.
std::string lineOf(DataView* dw, const QString& first) {
    for (ReportLine line : dw->document()->continuousLines()) {
        std::sort(line.cells.begin(), line.cells.end(),
                  [](const ReportCell& a, const ReportCell& b) { return a.x < b.x; });
        QStringList shown;
        for (const ReportCell& c : line.cells)
            if (!c.rule && !c.text.isEmpty()) shown << c.text;
        if (!shown.isEmpty() && shown.first() == first) return shown.join(u' ').toStdString();
    }
    return "(none)";
}

TEST_F(RealMonthTest, TheMonthlyReportShowsTheMonthsFiguresUnderItsHeadingsOnScreenInPrintAndInTheSheet) {
    summarise("m_mf_k_7", "w_kq_kqrb", "m_mf_k_8", "w_kq_kqyb");
    closeWindow("w_kq_kqyb");
    auto* w = openFromMenu<w_r_kq_ybb>("m_mf_k_d", "w_r_kq_ybb");
    ASSERT_TRUE(w);
    w->em_ny->setText("2024.04");
    w->em_ny_modified();
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    // Under 出勤时间 the days from Monday to Friday (149.5 h are 18 whole days of 8 h and a half day for
    // the rest), Saturday and Sunday hours; 迟到 and 早退 in counts and minutes; 旷工 a count and hours
    // (the half hour short in the hours, its day not counted); 请假 the 病假 and 事假 counted once each, 2 +
    // 8 h; 加班 周一至五 the month's ordinary overtime hours, 周六、日 the Saturday's 8 h.
    const std::pair<const char*, const char*> lines[] = {
        {"1", "1 0001 张三 18.5 0 0 1 12 0 0 1 8.5 2 10 2 8"},
        {"2", "2 0002 李四 20 0 0 0 0 0 0 1 8 0 0 0 0"},
        {"3", "3 0003 王五 18.5 0 0 0 0 1 30 1 8.5 1 8 0 0"},
        {"合    计", "合    计 57 0 0 1 12 1 30 3 25 3 18 2 8"},
    };
    for (const auto& [first, line] : lines) EXPECT_EQ(lineOf(w->dw_1, first), line);

    // The sheet and the print carry the same figures under the same headings.
    const QString dir = db->dir();
    files->answer(dir + "/month.xlsx");
    w->cb_s->triggerClicked();
    XlsxReader book;
    ASSERT_TRUE(book.open(dir + "/month.xlsx"));
    QStringList sheet;
    for (const QMap<int, QString>& row : book.cells("")) sheet << QStringList(row.values()).join(u' ');
    EXPECT_TRUE(sheet.contains(
        "序号 工号 姓名 周一、周五 周六 周日 次数 时间 次数 时间 次数 时数 次数 时数 周一至五 周六、日"))
        << sheet.join(u'\n').toStdString();
    files->answer(dir + "/month.pdf");
    w->cb_p->triggerClicked();
    const QString pdf = test::pdfText(dir + "/month.pdf").simplified();
    for (const auto& [first, line] : lines) {
        EXPECT_TRUE(sheet.contains(QString::fromUtf8(line))) << line;
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(line).simplified())) << line << "\n" << pdf.toStdString();
    }
}

}  // namespace

namespace {

/// The lines of what a grid shows, as its sheet gives them: the headings, then a line a row.
QStringList shown(DataView* dw, const QString& path) {
    EXPECT_EQ(dw->saveAs(path, DataStore::SaveAsType::Excel), 1);
    XlsxReader book;
    EXPECT_TRUE(book.open(path));
    QStringList out;
    for (const QMap<int, QString>& row : book.cells("")) out << QStringList(row.values()).join(u'|');
    return out;
}

// 月报表维护 lists the month under headings in the units its figures are in: 旷工's hours as hours.
TEST_F(RealMonthTest, TheMonthlyListHeadsEachFigureInItsUnit) {
    summarise("m_mf_k_7", "w_kq_kqrb", "m_mf_k_8", "w_kq_kqyb");
    auto* w = qobject_cast<w_kq_kqyb*>(registry->window("w_kq_kqyb"));
    ASSERT_TRUE(w);
    const QStringList lines = shown(w->dw_6, db->dir() + "/list.xlsx");
    ASSERT_GE(lines.size(), 3);
    // The headings' second line, and 张三's line: 18.5 days from Monday to Friday (149.5 h / 8, a half
    // day for the rest), 2 leaves of 10 h, late once for 12 minutes, absent on 1 day for 8.5 h (the 5th, and
    // the half hour short on the 1st in the hours alone), 2 h of ordinary overtime, the Saturday's 8 h, the
    // holiday's 8 h, no trip and no 年休 or 补休 hours.
    EXPECT_TRUE(lines.contains(
        "出勤天数|时数|时数|次数|时数|次数|时间(分)|次数|时间(分)|次数|时间(时)|次数|时间(时)|次数|"
        "时间(时)|次数|时间(时)|时数|年休|补休|合计"))
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(
        "202404|0001|张三|18.5|0|0|2|10|1|12|0|0|1|8.5|1|2|1|8|1|8|0|0|0|0|03|01010101|010101|美发部"))
        << lines.join(u'\n').toStdString();
}

}  // namespace
