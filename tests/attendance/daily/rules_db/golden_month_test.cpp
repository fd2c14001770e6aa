#include "runtime/core/clock.h"
#include "store_fixture.h"

#include <QFile>
#include <QTextStream>

using namespace pelmo;
using kqdaily::DailyStore;

namespace {

/// March 2024 of five staff members, summarised (punch import and judgement) under each daily report
/// setting: a day shift with a late, an early, a repeated and a missing punch, a holiday, a worked
/// Saturday, a day of leave and a trip; a night shift whose mornings close the night before; a shift of
/// four swipes with an evening worked past its end and a missing pair; a schedule of working and rest
/// days; a staff member who does not punch.
class GoldenMonth : public test::DailyStoreTest {
protected:
    void SetUp() override {
        test::DailyStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        shift("01", "白班", "A", 8, 2, {"0800", "1700"}, 0, 60);
        shift("06", "两段班", "F", 8, 4, {"0800", "1200", "1300", "1700"});
        shift("07", "夜班", "G", 8, 2, {"2200", "0600"});
        exec("UPDATE kq_bcsj SET ztsj = 10 WHERE bcbh = '07'");
        shift("09", "休息", "R", 8, 2, {"0800", "1700"});
        row("kq_jjrq", {{"rq", "0308"}, {"mc", "妇女节"}});
        row("kq_kqxm", {{"kqbm", "09"}, {"kqmc", "事假"}});
        row("kq_kqxm", {{"kqbm", "19"}, {"kqmc", "出差"}});
        staff("000001", "0001", "张三");
        staff("000002", "0002", "李四", {{"bcbh", "07"}});
        staff("000003", "0003", "王五", {{"bcbh", "06"}, {"dkcs", 4}});
        staff("000004", "0004", "赵六");
        staff("000005", "0005", "钱七", {{"kqbz", "不刷卡"}});

        const QDate first(2024, 3, 1);
        for (QDate d = first; d.month() == 3; d = d.addDays(1)) {
            const QByteArray day = datetext::date(d).toLatin1();
            const bool weekday = d.dayOfWeek() <= 5;
            if (weekday && d.day() != 8 && d.day() != 20 && (d.day() < 25 || d.day() > 27)) {
                if (d.day() == 5)
                    punches("000001", day, {"08:12:00", "17:00:00"});
                else if (d.day() == 6)
                    punches("000001", day, {"07:58:00", "16:40:00"});
                else if (d.day() == 7)
                    punches("000001", day, {"07:56:00", "08:03:00", "17:02:00"});
                else if (d.day() == 12)
                    punches("000001", day, {"07:59:00"});
                else
                    punches("000001", day, {"07:55:00", "17:05:00"});
            }
            if (weekday && d.day() != 14)
                punches("000003", day, {"07:58:00", "12:01:00", "12:58:00", "17:02:00"});
        }
        punches("000001", "20240308", {"08:00:00", "12:00:00"});
        punches("000001", "20240309", {"09:00:00", "15:00:00"});
        punches("000003", "20240313", {"18:00:00", "20:30:00"});
        punches("000003", "20240314", {"07:58:00", "12:01:00"});
        row("kq_kqjl", {{"rylsh", "000001"},
                        {"kqbm", "09"},
                        {"qsrq", "20240320"},
                        {"qssj", "08:00:00"},
                        {"zzrq", "20240320"},
                        {"zzsj", "17:00:00"}});
        row("kq_kqjl", {{"rylsh", "000001"},
                        {"kqbm", "19"},
                        {"qsrq", "20240325"},
                        {"qssj", "09:00:00"},
                        {"zzrq", "20240327"},
                        {"zzsj", "18:00:00"}});

        // The nights of the second week, one late and one left early.
        for (int night : {4, 5, 6, 7, 11, 12, 13, 14, 18, 19}) {
            const QByteArray evening =
                QStringLiteral("202403%1").arg(night, 2, 10, QLatin1Char('0')).toLatin1();
            const QByteArray morning =
                QStringLiteral("202403%1").arg(night + 1, 2, 10, QLatin1Char('0')).toLatin1();
            punch("000002", evening, night == 18 ? "22:10:00" : "21:55:00");
            punch("000002", morning, night == 19 ? "05:45:00" : "06:02:00");
        }

        // 赵六's schedule: weekdays the day shift, weekends rest; but Saturday the 2nd worked and Monday
        // the 4th off.
        ASSERT_TRUE(yearly("kq_pb", 2024));
        QList<std::pair<QString, Value>> cells{{"rylsh", "000004"}, {"kqyf", "202403"}};
        for (QDate d = first; d.month() == 3; d = d.addDays(1)) {
            const bool work = d.day() == 2 || (d.dayOfWeek() <= 5 && d.day() != 4);
            cells << std::pair<QString, Value>{QStringLiteral("rq%1").arg(d.day(), 2, 10, QLatin1Char('0')),
                                               work ? "A" : "R"};
            if (work) punches("000004", datetext::date(d).toLatin1(), {"08:00:00", "17:00:00"});
        }
        test::insertRow(sqlca, "kq_pb2024", cells);
    }

    /// The month's rows, one line each.
    QString month() {
        QStringList columns{"rylsh", "kqrq", "bcbh", "skcs"};
        for (int n = 1; n <= 6; ++n)
            columns << QStringLiteral("kqsj%1").arg(n) << QStringLiteral("kqjg%1").arg(n);
        columns << "cd"
                << "cdsj"
                << "zt"
                << "ztsj"
                << "cqsj";
        for (const char* g : {"jb", "qj", "kg", "gs", "xx", "tg", "cc"})
            columns << QString::fromLatin1(g) << QString::fromLatin1(g) + "sj"
                    << QString::fromLatin1(g) + "lx";
        QStringList lines{columns.join(u'\t')};
        for (const Values& r : sqlca.selectAll(
                 QStringLiteral("SELECT %1 FROM kq_rr2024 ORDER BY rylsh, kqrq").arg(columns.join(u", ")))) {
            QStringList cells;
            for (const Value& v : r)
                cells << (v.isNull()     ? QStringLiteral("-")
                          : v.isNumber() ? v.toDecimal().normalized().toString()
                                         : v.toString());
            lines << cells.join(u'\t');
        }
        return lines.join(u'\n') + u'\n';
    }

    void summarise(const kqdaily::Profile& profile) {
        const DailyStore::Outcome imported = import("20240301", "20240331");
        ASSERT_TRUE(imported) << imported.error.toStdString();
        const DailyStore::Outcome judged = store.judge(profile, test::days("20240301", "20240331"), {});
        ASSERT_TRUE(judged) << judged.error.toStdString();
    }

    /// The month as the fixture file holds it. PELMO_GOLDEN_WRITE set to a folder writes the month there
    /// instead, to be read and checked before it replaces the fixture.
    void expectFixture(const char* name) {
        const QString got = month();
        if (const QString dir = qEnvironmentVariable("PELMO_GOLDEN_WRITE"); !dir.isEmpty()) {
            QFile out(dir + u'/' + QString::fromLatin1(name));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(got.toUtf8());
            return;
        }
        QFile in(QStringLiteral(PELMO_FIXTURES "/attendance/") + QString::fromLatin1(name));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << in.fileName().toStdString();
        const QStringList expected = QString::fromUtf8(in.readAll()).split(u'\n');
        const QStringList lines = got.split(u'\n');
        ASSERT_EQ(lines.size(), expected.size());
        for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    }
};

TEST_F(GoldenMonth, UnderTheDailyReportSetting1) {
    summarise(kqdaily::profiles::kqjg());
    expectFixture("golden_month_kqjg.txt");
}

TEST_F(GoldenMonth, UnderEveryOtherSetting) {
    summarise(kqdaily::profiles::kqjgXk());
    expectFixture("golden_month_kqjg_xk.txt");
}

// The summary of a whole period judges its new rows before it writes them: every column of every row is
// what the import and a judgement of the rows read back give.
TEST_F(GoldenMonth, SummarisedInOneRunEveryRowIsWhatImportAndJudgementGive) {
    const QString all = QStringLiteral("SELECT %1 FROM kq_rr2024 ORDER BY rylsh, kqrq")
                            .arg(kqdaily::dailyColumns().join(QStringLiteral(", ")));
    for (const auto& [profile, fixture] : {std::pair{kqdaily::profiles::kqjg(), "golden_month_kqjg.txt"},
                                           {kqdaily::profiles::kqjgXk(), "golden_month_kqjg_xk.txt"}}) {
        SCOPED_TRACE(fixture);
        summarise(profile);
        const QList<Values> twoRuns = sqlca.selectAll(all);
        QList<long> judged;
        store.setProgress([&](long row, long) { judged << row; });
        const DailyStore::Outcome once =
            store.summarise(test::days("20240301", "20240331"), {}, {}, profile, run, [] { return true; });
        store.setProgress({});
        ASSERT_TRUE(once) << once.error.toStdString();
        EXPECT_EQ(once.judged, judged.size());
        EXPECT_EQ(sqlca.selectAll(all), twoRuns);
        expectFixture(fixture);
    }
}

TEST_F(GoldenMonth, SummarisedAgainTheMonthIsTheSame) {
    summarise(kqdaily::profiles::kqjgXk());
    const QString once = month();
    summarise(kqdaily::profiles::kqjgXk());
    EXPECT_TRUE(asked);
    EXPECT_EQ(month(), once);
}

}  // namespace
