// The monthly windows as a clerk meets them after the daily summaries: the month the summary's dialog
// opens on and the month listed after it, and the absence of 月报表维护(固定表) under its headings.
#include "attendance/attendance_fixture.h"
#include "attendance/monthly/w_kq_kqyb.h"
#include "attendance/monthly/w_r_kq_ybb.h"
#include "base/schema/yearly_tables.h"
#include "personnel/payroll/w_gz_gzny.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dataview_display.h"
#include "runtime/ui/editmask.h"

using namespace pelmo;

namespace {

const QString kSummarise = QStringLiteral("确实要汇总考勤月报表吗？");
const QString kAgain = QStringLiteral("本月数据已经汇总过, 真要重新汇总吗?");
const QString kDone = QStringLiteral("本期考勤月报表已经汇总完毕!!!");

/// The two monthly windows as their menu items open them, with the daily table each sums up.
struct MonthlyItem {
    const char* item;
    const char* cls;
    TableSet tables;
};
const MonthlyItem kMonthlyWindows[] = {{"m_mf_k_8", "w_kq_kqyb", TableSet::Yearly},
                                       {"m_mf_k_i", "w_kq_kqyb1", TableSet::Fixed}};

class ClerkMonthsTest : public test::AttendanceWindowTest {
protected:
    void SetUp() override {
        test::AttendanceWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        test::insertShift(session->sqlca, "01", "白班", "A", 2, 480);
        for (const auto& [rylsh, ygbh, name] :
             {std::tuple{"000001", "0001", "张三"}, {"000002", "0002", "李四"}}) {
            test::StaffRow s = test::staffRow(rylsh, ygbh, name);
            test::insertStaff(session->sqlca, s);
        }
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_rr", 2024));
    }
    void daily(TableSet tables, const char* rylsh, const char* kqrq, test::Cells cells) {
        QList<std::pair<QString, Value>> row{{"rylsh", rylsh}, {"kqrq", kqrq}};
        for (const auto& [column, v] : cells)
            row << std::pair<QString, Value>{QString::fromLatin1(column), v};
        test::insertRow(session->sqlca,
                        tableset::table(tables, QStringLiteral("kq_rr"), QString::fromLatin1(kqrq)), row);
    }
    w_kq_kqyb* open(const MonthlyItem& m) { return openFromMenu<w_kq_kqyb>(m.item, m.cls); }
    /// "&P 汇总" answered Yes; the year-month dialog tells the month it opened on and answers `chosen`
    /// ("" keeps the month it shows).
    QString summarise(w_kq_kqyb* w, const QString& chosen, int again = 0) {
        messages->answer(1, kSummarise);
        if (again) messages->answer(again, kAgain);
        auto shown = std::make_shared<QString>();
        whenOpened("w_gz_gzny", [chosen, shown](Window& d) {
            auto& dialog = static_cast<w_gz_gzny&>(d);
            *shown = dialog.em_ny->text();
            if (!chosen.isEmpty()) dialog.em_ny->setText(chosen);
            dialog.cb_1->triggerClicked();
        });
        w->cb_prn->triggerClicked();
        return *shown;
    }
    static QStringList listed(const w_kq_kqyb* w, const char* column) {
        QStringList out;
        for (long r = 1; r <= w->dw_6->rowCount(); ++r)
            out << w->dw_6->getItemString(r, QString::fromLatin1(column));
        return out;
    }
};

TEST_F(ClerkMonthsTest, TheSummaryAsksOnTheWindowsMonthAndThenListsTheMonthSummarised) {
    for (const MonthlyItem& m : kMonthlyWindows) {
        SCOPED_TRACE(m.cls);
        daily(m.tables, "000001", "20240315", {{"cqsj", 8}});
        daily(m.tables, "000002", "20240215", {{"cqsj", 8}});
        w_kq_kqyb* w = open(m);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->em_ny->text(), "2024.05");
        w->em_ny->setText("2024.03");
        w->em_ny_modified();

        // The dialog opens on March, the month the window shows; the list is March's after the summary.
        messages->clear();
        EXPECT_EQ(summarise(w, QString()), "2024.03");
        EXPECT_EQ(messages->texts(), (QStringList{kSummarise, kDone}));
        EXPECT_EQ(w->em_ny->text(), "2024.03");
        EXPECT_EQ(listed(w, "kqny"), (QStringList{"202403", "202403"}));

        // Another month chosen in the dialog: the window shows that month and its rows.
        messages->clear();
        EXPECT_EQ(summarise(w, "2024.02"), "2024.03");
        EXPECT_EQ(messages->texts(), (QStringList{kSummarise, kDone}));
        EXPECT_EQ(w->em_ny->text(), "2024.02");
        EXPECT_EQ(w->is_ksrq, "20240201");
        EXPECT_EQ(w->is_jsrq, "20240229");
        EXPECT_EQ(listed(w, "kqny"), (QStringList{"202402", "202402"}));

        // February kept as it was (No to the second summary) still shows February.
        messages->clear();
        EXPECT_EQ(summarise(w, QString(), 2), "2024.02");
        EXPECT_EQ(messages->texts(), (QStringList{kSummarise, kAgain}));
        EXPECT_EQ(w->em_ny->text(), "2024.02");
        EXPECT_EQ(listed(w, "kqny"), (QStringList{"202402", "202402"}));
        ASSERT_EQ(registry->closeWindow(m.cls), 1);
    }
}

TEST_F(ClerkMonthsTest, TheFixedMonthCountsAbsentDaysUnderTheCountAndTheirHoursUnderTheTime) {
    // Two absent days of the fixed daily table, in minutes, and one absence of half an hour.
    daily(TableSet::Fixed, "000001", "20241007", {{"kg", 1}, {"kgsj", 480}, {"kglx", "旷工"}});
    daily(TableSet::Fixed, "000001", "20241008", {{"kg", 1}, {"kgsj", 480}, {"kglx", "旷工"}});
    daily(TableSet::Fixed, "000002", "20241009", {{"cqsj", 450}, {"kg", 1}, {"kgsj", 30}});
    w_kq_kqyb* w = open(kMonthlyWindows[1]);
    ASSERT_TRUE(w);
    summarise(w, "2024.10");
    EXPECT_EQ(messages->texts(), (QStringList{kSummarise, kDone}));
    ASSERT_EQ(listed(w, "ygxm"), (QStringList{"张三", "李四"}));
    EXPECT_EQ(w->dw_6->text("kg_t"), "次数");
    EXPECT_EQ(w->dw_6->text("kgsj_t"), "时间(时)");
    EXPECT_EQ(w->dw_6->getItemDecimal(1, "kg"), Decimal(2));
    EXPECT_EQ(w->dw_6->getItemDecimal(1, "kgsj"), Decimal(16));
    EXPECT_EQ(w->dw_6->getItemDecimal(2, "kg"), Decimal(1));
    EXPECT_EQ(w->dw_6->getItemDecimal(2, "kgsj"), Decimal::fromString("0.5"));
    EXPECT_EQ(committedValue("SELECT kgsj FROM kq_kqybb WHERE rylsh = '000001'").toDecimal(), Decimal(16));
}

// A count beside hours is the number of days that booked them, 旷工's the days whose rows count it, in
// 月报表维护, 月报表维护(固定表) and the monthly report: 张三 short of the day by 5 h on a day counted absent
// and by 1.5 h late and early on a day counted 0, overtime on two days counted 0 and 1, 事假 on three
// separate days; 李四 产假 on three separate days.
TEST_F(ClerkMonthsTest, ACountBesideHoursIsTheNumberOfDaysThatBookedThem) {
    for (const MonthlyItem& m : kMonthlyWindows) {
        SCOPED_TRACE(m.cls);
        const bool fixed = m.tables == TableSet::Fixed;
        // The daily tables' unit: hours on the yearly tables, minutes on the fixed one.
        const auto t = [fixed](double hours) {
            return Decimal::fromString(QString::number(fixed ? hours * 60 : hours));
        };
        daily(m.tables, "000001", "20241007", {{"cqsj", t(3)}, {"kg", 1}, {"kgsj", t(5)}, {"kglx", "旷工"}});
        daily(m.tables, "000001", "20241008",
              {{"cqsj", t(6.5)}, {"kg", 0}, {"kgsj", t(1.5)}, {"kglx", "旷工"}});
        for (const char* day : {"20241009", "20241011", "20241015"})
            daily(m.tables, "000001", day, {{"qjsj", t(8)}, {"qjlx", "事假"}});
        daily(m.tables, "000001", "20241016", {{"cqsj", t(8)}, {"jb", 0}, {"jbsj", t(2)}});
        daily(m.tables, "000001", "20241017", {{"cqsj", t(8)}, {"jb", 1}, {"jbsj", t(1)}});
        for (const char* day : {"20241021", "20241023", "20241025"})
            daily(m.tables, "000002", day, {{"qjsj", t(8)}, {"qjlx", "产假"}});
        w_kq_kqyb* w = open(m);
        ASSERT_TRUE(w);
        messages->clear();
        summarise(w, "2024.10");
        EXPECT_EQ(messages->texts(), (QStringList{kSummarise, kDone}));
        ASSERT_EQ(listed(w, "ygxm"), (QStringList{"张三", "李四"}));
        const auto shown = [&](long row, const char* column) {
            return w->dw_6->display()->text(row, QString::fromLatin1(column)).trimmed();
        };
        EXPECT_EQ(shown(1, "kg"), "1") << "旷工 次数 beside 6.5 h";
        EXPECT_EQ(shown(1, "kgsj"), "6.5");
        EXPECT_EQ(shown(1, "jb"), "2") << "平日加班 次数 beside 3 h";
        EXPECT_EQ(shown(1, "c_qjcs"), "3") << "本月请假 次数: three days of 事假";
        EXPECT_EQ(shown(2, "c_qjcs"), "3") << "本月请假 次数: three days of 产假";
        ASSERT_EQ(registry->closeWindow(m.cls), 1);
        if (fixed) continue;

        // The monthly report of the yearly tables counts them alike.
        auto* report = openFromMenu<w_r_kq_ybb>("m_mf_k_d", "w_r_kq_ybb");
        ASSERT_TRUE(report);
        report->em_ny->setText("2024.10");
        report->em_ny_modified();
        ASSERT_EQ(report->dw_1->rowCount(), 2);
        for (long r = 1; r <= 2; ++r) {
            const bool zhang = report->dw_1->getItemString(r, "rylsh") == u"000001";
            EXPECT_EQ(report->dw_1->getItemDecimal(r, "c_qjcs"), Decimal(3)) << r;
            EXPECT_EQ(report->dw_1->getItemDecimal(r, "kg"), Decimal(zhang ? 1 : 0)) << r;
        }
        ASSERT_EQ(registry->closeWindow("w_r_kq_ybb"), 1);
    }
}

TEST_F(ClerkMonthsTest, AnInstalledDatabaseGetsTheDaysOfLeaveFromTheInitialisation) {
    expectInitialisationAdds({"kq_yy2024", "kq_kqybb"}, "kqny", "qjcs");
}

}  // namespace
