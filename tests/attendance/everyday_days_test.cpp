// Ordinary days as a salon's staff work them, summarised in each daily window opened from its menu item
// and corrected in its row form: a second swipe on arrival or on leaving, an errand's swipe, staying late,
// never punching, lunch punches forgotten or doubled, holidays and days off worked, registrations and
// nights; every figure read back from the tables the window works on.
#include "five_windows.h"
#include "runtime/core/gbk.h"

#include <QDir>

using namespace pelmo;

namespace {

using Window = test::DailyWindow;
constexpr const Window (&kWindows)[test::kFiveWindowCount] = test::kFiveWindows;
constexpr int kWindowCount = test::kFiveWindowCount;
std::string nameOf(const Window& w) { return test::windowName(w); }

/// The figures a day is checked by: attendance, late and early counts and minutes, overtime and its kind,
/// absence, leave and rest.
constexpr const char* kFigures = "cqsj, cd, cdsj, zt, ztsj, jbsj, jblx, kg, kgsj, qjsj, xxsj";
/// The cells of kFigures that hold hours in the yearly windows and minutes in the fixed one.
constexpr int kHourCells[] = {0, 5, 8, 9, 10};

/// Figures written in hours, as the window books them: the fixed window's in minutes, each hour figure
/// times 60 (counts and late and early minutes stay). Figures written after a '=' are in the window's own
/// unit already.
std::string inUnitOf(const Window& w, const char* hours) {
    if (hours[0] == '=') return hours + 1;
    if (w.tables == TableSet::Yearly) return hours;
    QStringList cells = QString::fromUtf8(hours).split(u'|');
    for (int i : kHourCells)
        if (i < cells.size() && !cells[i].isEmpty())
            cells[i] = (Decimal::fromString(cells[i]) * Decimal(60)).normalized().toString();
    return cells.join(u'|').toStdString();
}

/// The full day of 8 hours worked, nothing absent, late, early or overtime.
constexpr const char* kFullDay = "8|0|0|0|0|0||0|0|0|0";
/// 2 hours past the end of 09:00-18:00 booked as weekday overtime after a full day.
constexpr const char* kFullDayAndTwoHours = "8|0|0|0|0|2|平日加班|0|0|0|0";
/// Both periods of the day charged absent, each with one punch only.
constexpr const char* kBothPeriodsAbsent = "0|0|0|0|0|0||1|8|0|0";

/// One staff member's Wednesday 6 March 2024 on shift 03 (09:00-18:00, two swipes, an hour of rest
/// included, a punch window of 60) or 01 (08:00-12:00 / 13:00-17:00, four swipes, a window of 120), both
/// with 5 minutes' grace at either end and a full day of 480 minutes.
struct Day {
    const char* rylsh;
    const char* name;
    const char* bcbh;
    int dkcs;
    bool noPunching;  // 不刷卡
    std::vector<const char*> punches;
    /// The times of the periods' slots (1 and 2, or 1 to 4) joined with "|": each period's on-duty punch
    /// the first near its start, its off-duty punch the last from its opening to the next one's; the others
    /// are strays, in no period's slot.
    const char* periodSlots;
    /// kFigures in hours, in the order of kWindows.
    std::array<const char*, kWindowCount> figures;
};

const std::vector<Day>& wednesday() {
    static const std::vector<Day> days{
        {"000011",
         "甲一",
         "03",
         2,
         false,
         {"08:20:00", "08:50:00", "18:00:00"},
         "08:20:00|18:00:00",
         {kFullDay, kFullDay, kFullDay, kFullDay, kFullDay}},
        {"000012", "乙二", "01", 4, true, {}, "|||", {kFullDay, kFullDay, kFullDay, kFullDay, kFullDay}},
        {"000013",
         "丙三",
         "01",
         4,
         false,
         {"07:58:00", "12:01:00", "12:40:00", "12:58:00", "17:02:00"},
         "07:58:00|12:01:00|12:58:00|17:02:00",
         {kFullDay, kFullDay, kFullDay, kFullDay, kFullDay}},
        // Overtime after work by each window's rule: the standing window's setting "0" books what is worked
        // beyond the full day, (三) the time from the end to the last off-duty punch of a day fully
        // attended; the setting "1" counts to the scheduled end, (二) and the fixed window book overtime
        // from a later pair only.
        {"000014",
         "丁四",
         "03",
         2,
         false,
         {"08:57:00", "20:00:00"},
         "08:57:00|20:00:00",
         {kFullDayAndTwoHours, kFullDay, kFullDayAndTwoHours, kFullDay, kFullDay}},
        {"000015",
         "戊五",
         "03",
         2,
         false,
         {"08:58:00", "17:40:00", "18:10:00"},
         "08:58:00|18:10:00",
         {kFullDay, kFullDay, kFullDay, kFullDay, kFullDay}},
        {"000016",
         "己六",
         "03",
         2,
         false,
         {"08:58:00", "14:00:00", "18:02:00"},
         "08:58:00|18:02:00",
         {kFullDay, kFullDay, kFullDay, kFullDay, kFullDay}},
        // Lunch punches forgotten: the morning opened and the afternoon closed, neither period closed or
        // opened, each charged absent by every window's rule for a pair with one punch.
        {"000017",
         "庚七",
         "01",
         4,
         false,
         {"07:58:00", "17:02:00"},
         "07:58:00|||17:02:00",
         {kBothPeriodsAbsent, kBothPeriodsAbsent, kBothPeriodsAbsent, kBothPeriodsAbsent,
          kBothPeriodsAbsent}},
    };
    return days;
}

/// The salon's shifts and items, and its staff; the days' punches in the yearly and the fixed punch table.
class EverydayDaysTest : public test::FiveWindowsTest {
protected:
    void SetUp() override {
        test::FiveWindowsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        salon("K0002");
        exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('14', '年休'), ('19', '出差'), ('23', '出差补休')");
        exec("INSERT INTO kq_jjrq (rq, mc) VALUES ('0308', '妇女节')");
    }

    void staffOf(const Day& d) {
        member(d.rylsh, QString::fromLatin1(d.rylsh).right(4).toLatin1().constData(), d.name,
               cardOf(d.rylsh).toLatin1().constData(), d.bcbh, d.dkcs);
        if (d.noPunching) exec("UPDATE rs_ygzl SET kqbz = '不刷卡' WHERE rylsh = ?", {d.rylsh});
    }
    static QString cardOf(const char* rylsh) {
        return QStringLiteral("K") + QString::fromLatin1(rylsh).right(4);
    }
    void punched(const char* rylsh, const char* day, const std::vector<const char*>& times) {
        for (const char* t : times) punches(rylsh, QString::fromLatin1(day), {t});
    }
    /// 张三's day punched whole on his shift of four swipes: the windows that refuse a period without
    /// punches summarise one whose staff under test never punch.
    void colleagueWorks(const char* day) {
        punched("000001", day, {"07:58:00", "12:01:00", "12:58:00", "17:02:00"});
    }

    /// The figures of a staff member's day.
    std::string figures(const char* rylsh, const char* day) { return daily(rylsh, day, kFigures); }
    /// The times of the row's ten slots.
    QStringList slotTimes(const char* rylsh, const char* day) {
        const std::string all =
            daily(rylsh, day, "kqsj1, kqsj2, kqsj3, kqsj4, kqsj5, kqsj6, kqsj7, kqsj8, kqsj9, kqsj10");
        return all == "none" ? QStringList() : QString::fromStdString(all).split(u'|');
    }
    /// Each punch of the day in at most one slot of its row, and one in none still in the punch table of the
    /// window's tables.
    void expectEveryPunchKept(const Window& w, const char* rylsh, const char* day,
                              const std::vector<const char*>& times) {
        const QStringList held = slotTimes(rylsh, day);
        const QString table =
            w.tables == TableSet::Fixed ? QStringLiteral("kq_kqkjl") : QStringLiteral("kq_jl2024");
        for (const char* t : times) {
            const qsizetype count = held.count(QString::fromLatin1(t));
            EXPECT_LE(count, 1) << nameOf(w) << " " << rylsh << ": " << t << " in two slots";
            if (count > 0) continue;
            EXPECT_EQ(session->sqlca
                          .selectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE rylsh = ? AND skrq = ? "
                                                      "AND sksj = ?")
                                           .arg(table),
                                       {rylsh, day, t})
                          .value_or(Value(0))
                          .toInt(),
                      1)
                << nameOf(w) << " " << rylsh << ": " << t << " neither in the row nor in "
                << table.toStdString();
        }
    }
    /// The row's on-duty time of slot 1 typed again a minute earlier in the row form and confirmed; false
    /// when the slot holds no time.
    bool retypeFirstSlot(w_kq_kqrb* w, const char* rylsh, const char* day) {
        const long row = rowOf(w, rylsh, day);
        EXPECT_GT(row, 0) << rylsh;
        if (row <= 0) return false;
        const QString time = QString::fromStdString(daily(rylsh, day, "kqsj1"));
        if (time.size() < 5) return false;
        w->dw_6->setRow(row);
        w->cb_modi_clicked();
        const int minute = time.mid(3, 2).toInt();
        typeIn(w->dw_7, 1, "mm1", QStringLiteral("%1").arg(minute == 0 ? 0 : minute - 1, 2, 10, QChar(u'0')));
        w->cb_ok_clicked();
        EXPECT_EQ(w->ii_action, 0) << rylsh;
        return true;
    }

    /// Each staff member's day summarised in every daily window opened from its menu item: its periods'
    /// slots, its figures in the window's unit and every punch kept; in the row form of a window that has
    /// one, the same figures once the row is confirmed unchanged, and once its on-duty time is typed a
    /// minute earlier.
    void expectEveryWindowBooks(const std::vector<Day>& days) {
        for (const Day& d : days) {
            staffOf(d);
            punched(d.rylsh, "20240306", d.punches);
        }
        for (int i = 0; i < kWindowCount; ++i) {
            const Window& w = kWindows[i];
            SCOPED_TRACE(nameOf(w));
            w_kq_kqrb* window = summariseIn(w, "2024.03.06", "2024.03.06");
            ASSERT_TRUE(window);
            for (const Day& d : days) {
                const char* periodColumns = d.dkcs == 4 ? "kqsj1, kqsj2, kqsj3, kqsj4" : "kqsj1, kqsj2";
                EXPECT_EQ(daily(d.rylsh, "20240306", periodColumns), d.periodSlots) << d.name;
                EXPECT_EQ(figures(d.rylsh, "20240306"), inUnitOf(w, d.figures[i])) << d.name;
                expectEveryPunchKept(w, d.rylsh, "20240306", d.punches);
            }
            if (w.form) {
                for (const Day& d : days) {
                    listPeriod(window, w, "2024.03.06", "2024.03.06");
                    confirmRowUnchanged(window, d.rylsh, "20240306");
                    EXPECT_EQ(figures(d.rylsh, "20240306"), inUnitOf(w, d.figures[i]))
                        << d.name << ": confirmed";
                    listPeriod(window, w, "2024.03.06", "2024.03.06");
                    if (retypeFirstSlot(window, d.rylsh, "20240306")) {
                        EXPECT_EQ(figures(d.rylsh, "20240306"), inUnitOf(w, d.figures[i]))
                            << d.name << ": retyped";
                    }
                }
            }
            closeWindow(w.cls);
        }
    }
};

// Seven staff members' Wednesday in every daily window: each period's on-duty punch the first near its
// start and its off-duty punch the last up to the next period's opening, a second swipe or an errand's
// swipe a stray in no period's slot and never lost; the figures the sound ones in each window's unit, and
// the same once the row is confirmed unchanged, and once its on-duty time is typed a minute earlier, in the
// row form of a window that has one.
TEST_F(EverydayDaysTest, AnOrdinaryWednesdayIsJudgedByItsPunchesPlacedOnceInEveryWindow) {
    expectEveryWindowBooks(wednesday());
}

// Work after work on the same Wednesday, in every window's summary and row form: from the first punch in
// the end's window on the punches pair in order, the first closing the day, a complete pair after it
// overtime of its length, a last punch without a partner a second leaving swipe; the time out between them
// is never worked. Where the periods run longer than the full day, the half hour they run over is no
// overtime: only what is worked past the end is, by each window's rule for staying past it.
TEST_F(EverydayDaysTest, WorkAfterWorkIsOvertimeOfItsLengthAndTheTimeOutNoneOfIt) {
    shift("05", "长午班", "L", {"0800", "1200", "1400", "1830"}, 4, 60, 5, 480);
    // The full day and 2 or 2.5 hours past it; "0" and (三) 3 hours for a stay past the end beside an hour's
    // pair, which the others book alone; 1.5 hours after a half hour out, and 2 past the end of periods
    // longer than the full day by "0"'s and (三)'s rule.
    constexpr const char* kTwoAndAHalf = "8|0|0|0|0|2.5|平日加班|0|0|0|0";
    constexpr const char* kThree = "8|0|0|0|0|3|平日加班|0|0|0|0";
    constexpr const char* kOne = "8|0|0|0|0|1|平日加班|0|0|0|0";
    constexpr const char* kOneAndAHalf = "8|0|0|0|0|1.5|平日加班|0|0|0|0";
    const std::vector<Day> days{
        // Back an hour after the end for two hours (were 3 hours in "0" and (三), nothing in the others).
        {"000111",
         "甲二",
         "03",
         2,
         false,
         {"09:00:00", "18:00:00", "19:00:00", "21:00:00"},
         "09:00:00|18:00:00",
         {kFullDayAndTwoHours, kFullDayAndTwoHours, kFullDayAndTwoHours, kFullDayAndTwoHours,
          kFullDayAndTwoHours}},
        {"000112",
         "乙三",
         "01",
         4,
         false,
         {"08:00:00", "12:00:00", "13:00:00", "17:00:00", "18:30:00", "21:00:00"},
         "08:00:00|12:00:00|13:00:00|17:00:00",
         {kTwoAndAHalf, kTwoAndAHalf, kTwoAndAHalf, kTwoAndAHalf, kTwoAndAHalf}},
        // Closed at 17:20: "0" counts its 20 minutes past the end beside the pair of 18:00-20:10.
        {"000113",
         "丙四",
         "01",
         4,
         false,
         {"07:50:00", "12:00:00", "12:50:00", "17:20:00", "18:00:00", "20:10:00"},
         "07:50:00|12:00:00|12:50:00|17:20:00",
         {kTwoAndAHalf, kFullDayAndTwoHours, kFullDayAndTwoHours, kFullDayAndTwoHours,
          "=480|0|0|0|0|130|平日加班|0|0|0|0"}},
        // Stayed to 20:05, out a quarter of an hour, back for an hour: (三) books the larger of the stay and
        // the pair, "1", (二) and the fixed window the pair alone.
        {"000114",
         "丁五",
         "03",
         2,
         false,
         {"09:00:00", "20:05:00", "20:20:00", "21:20:00"},
         "09:00:00|20:05:00",
         {kThree, kOne, kFullDayAndTwoHours, kOne, kOne}},
        {"000115",
         "戊六",
         "05",
         4,
         false,
         {"07:50:00", "12:00:00", "14:00:00", "18:30:00", "19:00:00", "20:35:00"},
         "07:50:00|12:00:00|14:00:00|18:30:00",
         {kOneAndAHalf, kOneAndAHalf, kOneAndAHalf, kOneAndAHalf, "=480|0|0|0|0|95|平日加班|0|0|0|0"}},
        {"000116",
         "己七",
         "05",
         4,
         false,
         {"07:50:00", "12:00:00", "14:00:00", "20:35:00"},
         "07:50:00|12:00:00|14:00:00|20:35:00",
         {kFullDayAndTwoHours, kFullDay, kFullDayAndTwoHours, kFullDay, kFullDay}},
        // Twice on leaving, 17:58 and 18:01 one swipe: 18:30 closes the day, none of it early, its half hour
        // past the end by "0"'s and (三)'s rule.
        {"000117",
         "庚八",
         "03",
         2,
         false,
         {"08:56:00", "17:58:00", "18:01:00", "18:30:00"},
         "08:56:00|18:30:00",
         {"8|0|0|0|0|0.5|平日加班|0|0|0|0", kFullDay, "8|0|0|0|0|0.5|平日加班|0|0|0|0", kFullDay, kFullDay}},
    };
    expectEveryWindowBooks(days);
}

// Left early beyond the punch window on the Wednesday, in every window's summary and row form: the hour of
// rest shift 03 includes comes off the pair worked over noon, else off the afternoon missed, so every window
// books the same minutes worked and absent (was the rest attended in (二), (三) and the fixed window).
TEST_F(EverydayDaysTest, TheRestComesOffTheStretchThatHoldsItInEveryWindow) {
    const std::vector<Day> days{
        {"000121",
         "甲三",
         "03",
         2,
         false,
         {"09:00:00", "16:00:00"},
         "09:00:00|16:00:00",
         {"6|0|0|0|0|0||1|2|0|0", "6|0|0|0|0|0||1|2|0|0", "6|0|0|0|0|0||1|2|0|0", "6|0|0|0|0|0||1|2|0|0",
          "6|0|0|0|0|0||1|2|0|0"}},
        {"000122",
         "乙四",
         "03",
         2,
         false,
         {"08:58:00", "14:10:00"},
         "08:58:00|14:10:00",
         {"4|0|0|0|0|0||1|4|0|0", "4|0|0|0|0|0||1|4|0|0", "4|0|0|0|0|0||1|4|0|0", "4|0|0|0|0|0||1|4|0|0",
          "=250|0|0|0|0|0||1|230|0|0"}},
        {"000123",
         "丙五",
         "03",
         2,
         false,
         {"08:59:00", "12:00:00"},
         "08:59:00|12:00:00",
         {"3|0|0|0|0|0||1|5|0|0", "3|0|0|0|0|0||1|5|0|0", "3|0|0|0|0|0||1|5|0|0", "3|0|0|0|0|0||1|5|0|0",
          "3|0|0|0|0|0||1|5|0|0"}},
    };
    expectEveryWindowBooks(days);
}

// Days the windows booked apart, summarised in every window and confirmed unchanged in the row form of a
// window that has one: the same presence books the same minutes worked and absent. A late arrival beyond the
// punch window on shift 03 (09:00-18:00, an hour of rest); a 倒班 of 08:00-20:00 with 4 hours of overtime
// included left at noon, 4 hours short of its regular day of 8 in every window; a 倒班 Sunday of 08:00-17:00
// worked to 13:00; 11:50-18:00 on the last day of a 旷工 over several days on 08:00-18:00 with an hour of
// rest and one of overtime included; 07:00-15:00 of 07:00-15:30 under 旷工 07:00-11:00; an evening to 00:00
// closed 19 minutes early with a pair after it.
TEST_F(EverydayDaysTest, DaysTheWindowsBookedApartBookTheSameMinutesInEveryWindow) {
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('08', '旷工')");
    shift("41", "倒班", "E", {"0800", "2000"}, 2, 60, 5, 12);
    shift("42", "倒班", "F", {"0800", "1700"}, 2, 60, 5, 480, 60);
    shift("43", "长白班", "G", {"0800", "1800"}, 2, 30, 10, 480, 60);
    shift("44", "早班", "H", {"0700", "1530"}, 2, 120, 10, 480, 30);
    shift("45", "晚班", "J", {"1600", "0000"}, 2, 120, 10, 480);
    exec("UPDATE kq_bcsj SET jbsj = 240 WHERE bcbh = '41'");
    exec("UPDATE kq_bcsj SET jbsj = 60, zxsj = 0 WHERE bcbh = '43'");
    exec("UPDATE kq_bcsj SET zxsj = 10 WHERE bcbh = '44'");
    exec("UPDATE kq_bcsj SET zxsj = 0 WHERE bcbh = '45'");
    member("000131", "0131", "甲四", "K0131", "03", 2);
    member("000132", "0132", "乙五", "K0132", "41", 2);
    member("000133", "0133", "丙六", "K0133", "42", 2);
    member("000134", "0134", "丁七", "K0134", "43", 2);
    member("000135", "0135", "戊八", "K0135", "44", 2);
    member("000136", "0136", "己九", "K0136", "45", 2);
    punched("000131", "20240306", {"10:30:00", "18:00:00"});
    punched("000132", "20240306", {"08:00:00", "12:00:00"});
    punched("000133", "20240303", {"07:58:00", "13:00:00"});
    punched("000134", "20240306", {"11:50:00", "18:00:00"});
    registration("000134", "08", "20240305", "08:00:00", "20240306", "12:00:00");
    punched("000135", "20240306", {"06:15:00", "15:00:00"});
    registration("000135", "08", "20240306", "07:00:00", "20240306", "11:00:00");
    punched("000136", "20240306", {"15:54:00", "23:41:00"});
    punched("000136", "20240307", {"00:27:00", "01:20:00"});
    struct Booked {
        const char* rylsh;
        const char* day;
        std::array<const char*, kWindowCount> figures;  // cqsj, cd, cdsj, zt, ztsj, jbsj, jblx, kg, kgsj
    };
    const Booked booked[] = {
        {"000131",
         "20240306",
         {"6.5|0|0|0|0|0||1|1.5", "6.5|0|0|0|0|0||1|1.5", "6.5|0|0|0|0|0||1|1.5", "6.5|0|0|0|0|0||1|1.5",
          "390|0|0|0|0|0||1|90"}},
        {"000132",
         "20240306",
         {"4|0|0|0|0|0||1|4", "4|0|0|0|0|0||1|4", "4|0|0|0|0|0||1|4", "4|0|0|0|0|0||1|4",
          "240|0|0|0|0|0||1|240"}},
        {"000133",
         "20240303",
         {"4|0|0|0|0|0||1|4", "4|0|0|0|0|0||1|4", "4|0|0|0|0|0||1|4", "4|0|0|0|0|0||1|4",
          "240|0|0|0|0|0||1|240"}},
        {"000134",
         "20240306",
         {"5|0|0|0|0|0||1|3", "5|0|0|0|0|0||1|3", "5|0|0|0|0|0||1|3", "5|0|0|0|0|0||1|3",
          "310|0|0|0|0|0||1|170"}},
        {"000135",
         "20240306",
         {"3.5|0|0|1|30|0||1|4.5", "3.5|0|0|1|30|0||1|4.5", "3.5|0|0|1|30|0||1|4", "3.5|0|0|1|30|0||1|4",
          "240|0|0|1|30|0||1|240"}},
        {"000136",
         "20240306",
         {"7.5|0|0|1|19|1|平日加班|0|0.5", "7.5|0|0|1|19|1|平日加班|0|0.5", "7.5|0|0|1|19|1|平日加班|0|0",
          "7.5|0|0|1|19|1|平日加班|0|0", "480|0|0|1|19|53|平日加班|0|0"}},
    };
    constexpr const char* kBooked = "cqsj, cd, cdsj, zt, ztsj, jbsj, jblx, kg, kgsj";
    for (int i = 0; i < kWindowCount; ++i) {
        const Window& w = kWindows[i];
        SCOPED_TRACE(nameOf(w));
        w_kq_kqrb* window = summariseIn(w, "2024.03.03", "2024.03.06");
        ASSERT_TRUE(window);
        for (const Booked& b : booked) EXPECT_EQ(daily(b.rylsh, b.day, kBooked), b.figures[i]) << b.rylsh;
        if (w.form) {
            for (const Booked& b : booked) {
                listPeriod(window, w, "2024.03.03", "2024.03.06");
                confirmRowUnchanged(window, b.rylsh, b.day);
                EXPECT_EQ(daily(b.rylsh, b.day, kBooked), b.figures[i]) << b.rylsh << ": confirmed";
            }
        }
        closeWindow(w.cls);
    }
}

// Every minute of the day's periods booked once, alike in every window's summary and row form: the hour of
// rest shift 03 includes at noon is rest whether a pair runs over it or not, a leave or a sick leave over it
// covers the rest of the day less that hour, a minute within the grace counts from the start, 外出 stands for
// work, and a 倒班 of 08:00-20:00 whose full time of 12 hours holds 240 minutes of included overtime is due
// its regular day of 8 hours alone, the included overtime worked its 平日加班.
TEST_F(EverydayDaysTest, EveryMinuteOfTheDayIsBookedOnceAlikeInEveryWindow) {
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('20', '外出')");
    shift("51", "早班", "C", {"0800", "1700"}, 2, 60, 5, 480, 60);
    shift("54", "倒班", "D", {"0800", "2000"}, 2, 60, 5, 12);
    shift("55", "两段班", "E", {"0800", "1200", "1300", "1700"}, 4, 120, 5, 480);
    shift("56", "长两段班", "F", {"0830", "1200", "1300", "1730"}, 4, 120, 5, 480);
    exec("UPDATE kq_bcsj SET jbsj = 240 WHERE bcbh = '54'");
    exec("UPDATE kq_bcsj SET jbsj = 30 WHERE bcbh = '55'");
    registration("000141", "09", "20240306", "11:00:00", "20240306", "18:00:00");
    registration("000142", "10", "20240306", "11:00:00", "20240306", "14:00:00");
    registration("000156", "20", "20240306", "15:00:00", "20240306", "17:00:00");
    colleagueWorks("20240306");
    // cqsj, cd, cdsj, zt, ztsj, jbsj, jblx, kg, kgsj, qjsj, xxsj: minutes missed are absent with their count
    // in every window, "0" and "1" too.
    constexpr const char* kAbsentFour = "4|0|0|0|0|0||1|4|0|0";
    auto alike = [](const char* figures) {
        return std::array<const char*, kWindowCount>{figures, figures, figures, figures, figures};
    };
    const std::vector<Day> days{
        {"000141",
         "甲五",
         "03",
         2,
         false,
         {"09:00:00", "11:00:00"},
         "09:00:00|11:00:00",
         alike("2|0|0|0|0|0||0|0|6|0")},
        {"000142",
         "乙六",
         "03",
         2,
         false,
         {"09:00:00", "11:00:00", "14:00:00", "18:00:00"},
         "09:00:00|18:00:00",
         alike("6|0|0|0|0|0||0|0|2|0")},
        {"000143",
         "丙七",
         "03",
         2,
         false,
         {"09:00:00", "12:30:00"},
         "09:00:00|12:30:00",
         alike("3|0|0|0|0|0||1|5|0|0")},
        {"000144", "丁八", "51", 2, false, {"08:00:00", "12:59:00"}, "08:00:00|12:59:00", alike(kAbsentFour)},
        {"000145",
         "戊九",
         "03",
         2,
         false,
         {"09:04:00", "15:00:00"},
         "09:04:00|15:00:00",
         alike("5|0|0|0|0|0||1|3|0|0")},
        {"000146",
         "己十",
         "54",
         2,
         false,
         {"08:00:00", "20:00:00"},
         "08:00:00|20:00:00",
         alike("8|0|0|0|0|4|平日加班|0|0|0|0")},
        {"000147", "庚一", "54", 2, false, {"08:00:00", "16:00:00"}, "08:00:00|16:00:00", alike(kFullDay)},
        {"000148",
         "辛二",
         "54",
         2,
         false,
         {"08:00:00", "18:00:00"},
         "08:00:00|18:00:00",
         alike("8|0|0|0|0|2|平日加班|0|0|0|0")},
        {"000149", "壬三", "54", 2, false, {"08:00:00", "12:00:00"}, "08:00:00|12:00:00", alike(kAbsentFour)},
        {"000150", "癸四", "54", 2, false, {"08:00:00"}, "08:00:00|", alike("0|0|0|0|0|0||1|8|0|0")},
        {"000151",
         "子五",
         "55",
         4,
         false,
         {"08:00:00", "12:00:00"},
         "08:00:00|12:00:00||",
         alike(kAbsentFour)},
        {"000152", "丑六", "56", 4, false, {}, "|||", alike("0|0|0|0|0|0||1|8|0|0")},
        {"000156", "卯十", "51", 2, false, {"08:00:00", "15:00:00"}, "08:00:00|15:00:00", alike(kFullDay)},
    };
    expectEveryWindowBooks(days);
}

// An evening of 16:00-01:00 and a night of 22:00-07:00 (a full day of 480 minutes, an hour of rest
// included, which lies at the middle of the period) left early, and a night of 22:00-06:00 closed at 03:00
// under 外出 registered for the day from 03:00 to 06:00: in every window's summary and row form the rest
// comes off where it lies, the early half hour within the punch window is early, the two hours beyond it
// absent, and the errand after midnight covers the night's last hours as punches of that morning close it.
TEST_F(EverydayDaysTest, AnEveningsAndANightsMinutesAreBookedAlikeInEveryWindow) {
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('20', '外出')");
    shift("52", "晚班", "G", {"1600", "0100"}, 2, 60, 5, 480, 60);
    shift("53", "夜班", "H", {"2200", "0700"}, 2, 60, 5, 480, 60);
    member("000153", "0153", "寅七", "K0153", "52", 2);
    member("000154", "0154", "卯八", "K0154", "53", 2);
    member("000155", "0155", "辰九", "K0155", "02", 2);
    punched("000153", "20240306", {"16:00:00"});
    punched("000153", "20240307", {"00:30:00"});
    punched("000154", "20240306", {"22:00:00"});
    punched("000154", "20240307", {"05:00:00"});
    punched("000155", "20240306", {"22:00:00"});
    punched("000155", "20240307", {"03:00:00"});
    registration("000155", "20", "20240306", "03:00:00", "20240306", "06:00:00");
    colleagueWorks("20240306");
    struct Booked {
        const char* rylsh;
        std::array<const char*, kWindowCount> figures;  // kFigures
    };
    const Booked booked[] = {
        {"000153",
         {"7.5|0|0|1|30|0||0|0.5|0|0", "7.5|0|0|1|30|0||0|0.5|0|0", "7.5|0|0|1|30|0||0|0|0|0",
          "7.5|0|0|1|30|0||0|0|0|0", "=480|0|0|1|30|0||0|0|0|0"}},
        {"000154",
         {"6|0|0|0|0|0||1|2|0|0", "6|0|0|0|0|0||1|2|0|0", "6|0|0|0|0|0||1|2|0|0", "6|0|0|0|0|0||1|2|0|0",
          "6|0|0|0|0|0||1|2|0|0"}},
        {"000155", {kFullDay, kFullDay, kFullDay, kFullDay, kFullDay}},
    };
    for (int i = 0; i < kWindowCount; ++i) {
        const Window& w = kWindows[i];
        SCOPED_TRACE(nameOf(w));
        w_kq_kqrb* window = summariseIn(w, "2024.03.06", "2024.03.06");
        ASSERT_TRUE(window);
        for (const Booked& b : booked)
            EXPECT_EQ(figures(b.rylsh, "20240306"), inUnitOf(w, b.figures[i])) << b.rylsh;
        if (w.form) {
            for (const Booked& b : booked) {
                listPeriod(window, w, "2024.03.06", "2024.03.06");
                confirmRowUnchanged(window, b.rylsh, "20240306");
                EXPECT_EQ(figures(b.rylsh, "20240306"), inUnitOf(w, b.figures[i]))
                    << b.rylsh << ": confirmed";
            }
        }
        closeWindow(w.cls);
    }
}

// The word beside a punch says what its minutes say, in every window's summary and row form: 10:30 on
// 09:00-18:00, an hour and a half late beyond the punch window of 60, and 12:00 on 08:00-17:00, five hours
// before its end, read 旷工, the minutes they left being the day's absence; 09:04 within the grace of five
// minutes reads 正常上班, and 09:20 within the window 迟到.
TEST_F(EverydayDaysTest, APunchBeyondThePunchWindowReadsTheWordOfTheMinutesItMissed) {
    shift("51", "早班", "C", {"0800", "1700"}, 2, 60, 5, 480, 60);
    member("000161", "0161", "巳一", "K0161", "03", 2);
    member("000162", "0162", "午二", "K0162", "51", 2);
    member("000163", "0163", "未三", "K0163", "03", 2);
    member("000164", "0164", "申四", "K0164", "03", 2);
    punched("000161", "20240306", {"10:30:00", "18:00:00"});
    punched("000162", "20240306", {"08:00:00", "12:00:00"});
    punched("000163", "20240306", {"09:04:00", "18:00:00"});
    punched("000164", "20240306", {"09:20:00", "18:00:00"});
    const std::pair<const char*, const char*> words[] = {{"000161", "旷工|正常下班|0|0"},
                                                         {"000162", "正常上班|旷工|0|0"},
                                                         {"000163", "正常上班|正常下班|0|0"},
                                                         {"000164", "迟到|正常下班|1|0"}};
    for (const Window& w : kWindows) {
        SCOPED_TRACE(nameOf(w));
        w_kq_kqrb* window = summariseIn(w, "2024.03.06", "2024.03.06");
        ASSERT_TRUE(window);
        for (const auto& [rylsh, said] : words) {
            EXPECT_EQ(daily(rylsh, "20240306", "kqjg1, kqjg2, cd, zt"), said) << rylsh;
            if (!w.form) continue;
            listPeriod(window, w, "2024.03.06", "2024.03.06");
            confirmRowUnchanged(window, rylsh, "20240306");
            EXPECT_EQ(daily(rylsh, "20240306", "kqjg1, kqjg2, cd, zt"), said) << rylsh << ": confirmed";
        }
        closeWindow(w.cls);
    }
}

// 事假 registered for the day from 08:00 to 17:00 on the shift of four swipes, never punched: 日报表维护(二)
// and (固定表) write its start into slot 1 and its end into slot 4, each once, the slots between reading the
// item without a time (were 08:00 17:00 08:00 17:00); the same once the row is confirmed unchanged in the
// row form, the times no punches.
TEST_F(EverydayDaysTest, ALeaveOfTheWholeDayFillsEachOfItsTimesIntoOneSlot) {
    member("000171", "0171", "酉一", "K0171", "01", 4);
    registration("000171", "09", "20240306", "08:00:00", "20240306", "17:00:00");
    colleagueWorks("20240306");
    constexpr const char* kSlots = "kqsj1, kqjg1, kqsj2, kqjg2, kqsj3, kqjg3, kqsj4, kqjg4, cqsj, qjsj, kgsj";
    for (const Window& w : {kWindows[3], kWindows[4]}) {
        SCOPED_TRACE(nameOf(w));
        w_kq_kqrb* window = summariseIn(w, "2024.03.06", "2024.03.06");
        ASSERT_TRUE(window);
        const std::string leave = w.tables == TableSet::Fixed
                                      ? "08:00:00|事假||事假||事假|17:00:00|事假|0|480|0"
                                      : "08:00:00|事假||事假||事假|17:00:00|事假|0|8|0";
        EXPECT_EQ(daily("000171", "20240306", kSlots), leave);
        listPeriod(window, w, "2024.03.06", "2024.03.06");
        confirmRowUnchanged(window, "000171", "20240306");
        EXPECT_EQ(daily("000171", "20240306", kSlots), leave) << "confirmed";
        closeWindow(w.cls);
    }
}

// The same Wednesday read from a punch file by the fixed window's text import: the punches placed as the
// summary places them, none late or early where the day is not; each row confirmed unchanged in the row form
// is then the day's sound figures.
TEST_F(EverydayDaysTest, TheFixedWindowsTextImportPlacesTheWednesdayAsItsSummary) {
    QStringList lines;
    for (const Day& d : wednesday()) {
        staffOf(d);
        for (const char* t : d.punches)
            lines << QStringLiteral("%1    20240306 %2 正门").arg(cardOf(d.rylsh), t);
    }
    const QString folder = QDir(db->dir()).filePath("打卡");
    QDir().mkpath(folder);
    ASSERT_TRUE(
        writeTextFile(QDir(folder).filePath("202403.TXT"), lines.join("\r\n") + "\r\n", TextEncoding::Gbk));
    const Window& fixed = kWindows[kWindowCount - 1];
    tables = fixed.tables;
    w_kq_kqrb* w = openFromMenu<w_kq_kqrb>(fixed.item, fixed.cls);
    ASSERT_TRUE(w);
    const QStringList said = textImport(w, "2024.03.06", folder);
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.last().startsWith("本日考勤数据已经导入完毕!!!")) << said.join(u'\n').toStdString();
    for (const Day& d : wednesday()) {
        const char* periodColumns = d.dkcs == 4 ? "kqsj1, kqsj2, kqsj3, kqsj4" : "kqsj1, kqsj2";
        EXPECT_EQ(daily(d.rylsh, "20240306", periodColumns), d.periodSlots) << d.name;
        expectEveryPunchKept(fixed, d.rylsh, "20240306", d.punches);
        EXPECT_EQ(daily(d.rylsh, "20240306", "cd, cdsj, zt, ztsj"), "0|0|0|0") << d.name;
    }
    for (const Day& d : wednesday()) {
        listPeriod(w, fixed, "2024.03.06", "2024.03.06");
        confirmRowUnchanged(w, d.rylsh, "20240306");
        EXPECT_EQ(figures(d.rylsh, "20240306"), inUnitOf(fixed, d.figures[kWindowCount - 1])) << d.name;
    }
}

// A holiday worked 07:00-12:30 and 13:00-17:00 on the shift of four swipes: every minute worked is its
// overtime, 9.5 hours by each window's rounding, none of it attendance; and 08:58-12:00 / 13:59-19:01, 8
// hours and 4 minutes, is 8 hours (484 minutes), the afternoon never capped at half the day.
TEST_F(EverydayDaysTest, AHolidayWorkedIsAllItsOvertimeWhateverTheShiftsPeriods) {
    member("000021", "0021", "辛八", "K0021", "01", 4);
    member("000022", "0022", "壬九", "K0022", "01", 4);
    punched("000021", "20240308", {"07:00:00", "12:30:00", "13:00:00", "17:00:00"});
    punched("000022", "20240308", {"08:58:00", "12:00:00", "13:59:00", "19:01:00"});
    for (const Window& w : kWindows) {
        SCOPED_TRACE(nameOf(w));
        ASSERT_TRUE(summariseIn(w, "2024.03.08", "2024.03.08"));
        EXPECT_EQ(figures("000021", "20240308"), inUnitOf(w, "0|0|0|0|0|9.5|节假日加班|0|0|0|0"));
        const std::string split = figures("000022", "20240308");
        if (w.tables == TableSet::Fixed)
            EXPECT_EQ(split, "0|0|0|0|0|484|节假日加班|0|0|0|0");
        else
            EXPECT_EQ(split, "0|0|0|0|0|8|节假日加班|0|0|0|0");
        closeWindow(w.cls);
    }
}

// A day's registrations: one whose item code names no item, which starts last, beside a day's 事假: the 事假
// is booked all the same, the day nobody's absence.
TEST_F(EverydayDaysTest, ARegistrationOfAnItemWithoutANameStopsNoOtherOfTheDay) {
    member("000031", "0031", "癸十", "K0031", "03", 2);
    registration("000031", "09", "20240306", "09:00:00", "20240306", "18:00:00");
    registration("000031", "77", "20240306", "10:00:00", "20240306", "11:00:00");
    colleagueWorks("20240306");
    for (const Window& w : kWindows) {
        SCOPED_TRACE(nameOf(w));
        ASSERT_TRUE(summariseIn(w, "2024.03.06", "2024.03.06"));
        EXPECT_EQ(daily("000031", "20240306", "cqsj, kg, kgsj, qjsj, qjlx"),
                  w.tables == TableSet::Fixed ? "0|0|0|480|事假" : "0|0|0|8|事假");
        closeWindow(w.cls);
    }
}

// A 不刷卡 staff member on 08:00-12:00 / 13:30-17:30 (a full day of 500 minutes) on the last day of a 事假
// from the day before 09:00 to this day's 12:00: the leave covers the morning alone, 4 hours of it beside
// the afternoon attended, in each window's full day; the same once the row is confirmed unchanged in the row
// form of a window that has one.
TEST_F(EverydayDaysTest, ALeaveOverSeveralDaysBooksOfItsLastDayTheMorningItCovers) {
    shift("06", "午休班", "W", {"0800", "1200", "1330", "1730"}, 2, 60, 5, 500);
    member("000032", "0032", "甲十一", "K0032", "06", 2);
    exec("UPDATE rs_ygzl SET kqbz = '不刷卡' WHERE rylsh = ?", {"000032"});
    registration("000032", "09", "20240305", "09:00:00", "20240306", "12:00:00");
    colleagueWorks("20240306");
    const char* const expected[] = {"4.3|4|0", "4.3|4|0", "4|4|0", "4|4|0", "260|240|0"};
    for (int i = 0; i < kWindowCount; ++i) {
        const Window& w = kWindows[i];
        SCOPED_TRACE(nameOf(w));
        w_kq_kqrb* window = summariseIn(w, "2024.03.06", "2024.03.06");
        ASSERT_TRUE(window);
        EXPECT_EQ(daily("000032", "20240306", "cqsj, qjsj, kgsj"), expected[i]);
        if (w.form) {
            listPeriod(window, w, "2024.03.06", "2024.03.06");
            confirmRowUnchanged(window, "000032", "20240306");
            EXPECT_EQ(daily("000032", "20240306", "cqsj, qjsj, kgsj"), expected[i]) << "confirmed";
        }
        closeWindow(w.cls);
    }
}

// A 旷工 the clerk registers is booked. 09:00-19:00 (480 minutes with an hour of rest and one of overtime
// included, a window of 60) punched 08:15, 08:50 and 18:50 under 旷工 09:00-10:00 of the day: the hour is
// 旷工 beside the day worked, ten minutes early. 08:00-17:00 (480 minutes with an hour of overtime
// included, a window of 30, no grace late) punched 00:00, 09:00 and 16:15 under 旷工 over several days to
// this day's 17:00: 00:00 is the day's own midnight morning, 09:00-16:15 worked and what the full day
// leaves beside it the registered 旷工, under "1" too: the included hour of a shift that is no 倒班 lies
// inside its full day, all of which is due. The same once the row is confirmed unchanged in the row form of a
// window that has one.
TEST_F(EverydayDaysTest, ARegisteredAbsenceIsBookedAndMidnightOnADayShiftIsItsMorning) {
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('08', '旷工')");
    shift("07", "长白班", "C", {"0900", "1900"}, 2, 60, 5, 480, 60);
    shift("08", "加班白班", "D", {"0800", "1700"}, 2, 30, 5, 480);
    exec("UPDATE kq_bcsj SET jbsj = 60 WHERE bcbh IN ('07', '08')");
    exec("UPDATE kq_bcsj SET zxsj = 0 WHERE bcbh = '08'");
    member("000033", "0033", "乙十二", "K0033", "07", 2);
    member("000034", "0034", "丙十三", "K0034", "08", 2);
    registration("000033", "08", "20240306", "09:00:00", "20240306", "10:00:00");
    registration("000034", "08", "20240302", "16:00:00", "20240306", "17:00:00");
    punched("000033", "20240306", {"08:15:00", "08:50:00", "18:50:00"});
    punched("000034", "20240306", {"00:00:00", "09:00:00", "16:15:00"});
    // The early leave's half hour beside the 旷工 is a minute of the day: among the hours short under "0" and
    // "1" (was 7 attended beside the hour).
    const char* const registered[] = {"6.5|1|1.5|旷工|1|10", "6.5|1|1.5|旷工|1|10", "6.5|1|1|旷工|1|10",
                                      "6.5|1|1|旷工|1|10", "420|1|60|旷工|1|10"};
    const char* const midnight[] = {"7|1|1|旷工", "7|1|1|旷工", "7|1|1|旷工", "7|1|1|旷工", "435|1|45|旷工"};
    for (int i = 0; i < kWindowCount; ++i) {
        const Window& w = kWindows[i];
        SCOPED_TRACE(nameOf(w));
        w_kq_kqrb* window = summariseIn(w, "2024.03.06", "2024.03.06");
        ASSERT_TRUE(window);
        EXPECT_EQ(daily("000033", "20240306", "cqsj, kg, kgsj, kglx, zt, ztsj"), registered[i]);
        EXPECT_EQ(daily("000034", "20240306", "cqsj, kg, kgsj, kglx"), midnight[i]);
        EXPECT_EQ(daily("000034", "20240306", "kqsj1, kqsj2"), "09:00:00|16:15:00");
        if (w.form) {
            for (const char* rylsh : {"000033", "000034"}) {
                listPeriod(window, w, "2024.03.06", "2024.03.06");
                confirmRowUnchanged(window, rylsh, "20240306");
            }
            EXPECT_EQ(daily("000033", "20240306", "cqsj, kg, kgsj, kglx, zt, ztsj"), registered[i])
                << "confirmed";
            EXPECT_EQ(daily("000034", "20240306", "cqsj, kg, kgsj, kglx"), midnight[i]) << "confirmed";
        }
        closeWindow(w.cls);
    }
}

// 08:00-12:00 / 14:00-18:30 punched 08:00, 12:00 and 14:00: the morning worked whole is 4 hours attended
// in 考勤日报表维护 under either setting, and the absence is at most the afternoon it missed, 4.5 hours.
TEST_F(EverydayDaysTest, AnAfternoonLeftOpenTakesNoMinuteOffTheMorningWorked) {
    shift("05", "长午班", "L", {"0800", "1200", "1400", "1830"}, 4, 60, 5, 480);
    member("000041", "0041", "子一", "K0041", "05", 4);
    punched("000041", "20240306", {"08:00:00", "12:00:00", "14:00:00"});
    for (const Window& w : {kWindows[0], kWindows[1]}) {
        SCOPED_TRACE(nameOf(w));
        ASSERT_TRUE(summariseIn(w, "2024.03.06", "2024.03.06"));
        EXPECT_EQ(daily("000041", "20240306", "cqsj"), "4");
        const Decimal absent =
            Decimal::fromString(QString::fromStdString(daily("000041", "20240306", "kgsj")));
        EXPECT_TRUE(absent > Decimal(0) && absent <= Decimal::fromString("4.5"))
            << absent.toString().toStdString();
        closeWindow(w.cls);
    }
}

// A row whose import found 08:35 on 08:30 on time (正常上班) and counted its 5 minutes late, judged again by
// (三) and by 考勤日报表维护 under either setting on a shift that allows no minute late: still 5 minutes late
// once, the punch's minutes being those the row counted, not more of them. The same of 08:05 on 08:00 on the
// shift of four swipes.
TEST_F(EverydayDaysTest, LateMinutesTheImportCountedAreCountedOnceByTheJudgement) {
    shift("06", "早班", "M", {"0830", "1730"}, 2, 60, 5, 480);
    exec("UPDATE kq_bcsj SET zxsj = 0 WHERE bcbh IN ('06', '01')");
    member("000051", "0051", "丑二", "K0051", "06", 2);
    member("000052", "0052", "寅三", "K0052", "01", 4);
    const struct {
        const char* rylsh;
        const char* bcbh;
        int skcs;
        std::vector<const char*> cells;  // time, verdict of slots 1..
    } rows[] = {
        {"000051", "06", 2, {"08:35:00", "正常上班", "17:30:00", "正常下班"}},
        {"000052",
         "01",
         4,
         {"08:05:00", "正常上班", "12:00:00", "正常下班", "13:00:00", "正常上班", "17:00:00", "正常下班"}},
    };
    for (const Window& w : {kWindows[0], kWindows[1], kWindows[2]}) {
        SCOPED_TRACE(nameOf(w));
        ASSERT_TRUE(summariseIn(w, "2024.03.06", "2024.03.06"));
        auto* window = qobject_cast<w_kq_kqrb*>(registry->window(QString::fromLatin1(w.cls)));
        ASSERT_TRUE(window);
        for (const auto& r : rows) {
            QStringList set{QStringLiteral("bcbh = ?"),        QStringLiteral("skcs = ?"),
                            QStringLiteral("kqfs = '上下班'"), QStringLiteral("cd = 1"),
                            QStringLiteral("cdsj = 5"),        QStringLiteral("zt = 0"),
                            QStringLiteral("ztsj = 0")};
            Values values{r.bcbh, r.skcs};
            for (std::size_t s = 0; s < r.cells.size(); s += 2) {
                set << QStringLiteral("kqsj%1 = ?").arg(s / 2 + 1)
                    << QStringLiteral("kqjg%1 = ?").arg(s / 2 + 1);
                values << r.cells[s] << r.cells[s + 1];
            }
            values << r.rylsh;
            exec(QStringLiteral("UPDATE kq_rr2024 SET %1 WHERE rylsh = ? AND kqrq = '20240306'")
                     .arg(set.join(u", ")),
                 values);
        }
        messages->clear();
        // The standing window judges by its setting: "1" by the judgement of its own name, else by the other.
        const bool standingZero = w.cls == std::string("w_kq_kqrb") && w.setting == std::string("0");
        EXPECT_TRUE(standingZero ? window->wf_dw_kqjg_xk("20240306", "20240306")
                                 : window->wf_dw_kqjg("20240306", "20240306"));
        for (const auto& r : rows) EXPECT_EQ(daily(r.rylsh, "20240306", "cd, cdsj"), "1|5") << r.rylsh;
        closeWindow(w.cls);
    }
}

// A leave or rest item on a day off of a staff member of two swipes: (二) for 事假 09:00-11:30 on an
// unscheduled Saturday of 09:00-18:00, never punching; the fixed window for 出差补休 from Thursday to
// Monday across the holiday and the weekend. Slots 3 and 4, which a row of two swipes has none to fill,
// stay empty as on the same day off without the item, in the summary and once the row is confirmed in the
// row form.
TEST_F(EverydayDaysTest, AnItemOnADayOffLeavesTheSlotsATwoSwipeRowHasNotEmpty) {
    member("000061", "0061", "卯四", "K0061", "03", 2);
    exec("UPDATE rs_ygzl SET kqbz = '不刷卡' WHERE rylsh = '000061'");
    registration("000061", "09", "20240309", "09:00:00", "20240309", "11:30:00");
    member("000062", "0062", "辰五", "K0062", "03", 2);
    registration("000062", "23", "20240307", "09:00:00", "20240311", "18:00:00");
    member("000063", "0063", "巳六", "K0063", "03", 2);  // the same days off without an item
    colleagueWorks("20240307");
    const char* const kLater = "kqsj3, kqjg3, kqsj4, kqjg4";
    for (const Window& w : {kWindows[3], kWindows[4]}) {
        SCOPED_TRACE(nameOf(w));
        w_kq_kqrb* window = summariseIn(w, "2024.03.07", "2024.03.11");
        ASSERT_TRUE(window);
        for (const char* day : {"20240308", "20240309", "20240310"}) {
            EXPECT_EQ(daily("000063", day, kLater), "|||") << day << ": without an item";
            for (const char* rylsh : {"000061", "000062"})
                EXPECT_EQ(daily(rylsh, day, kLater), "|||") << rylsh << " " << day;
        }
        for (const auto& [rylsh, day] : {std::pair{"000061", "20240309"}, std::pair{"000062", "20240308"}}) {
            listPeriod(window, w, "2024.03.07", "2024.03.11");
            confirmRowUnchanged(window, rylsh, day);
            EXPECT_EQ(daily(rylsh, day, kLater), "|||") << rylsh << " " << day << ": confirmed";
        }
        closeWindow(w.cls);
    }
}

// A night of 倒班夜 22:00-06:00 with an hour of overtime included, punched 21:58 and left at 05:20 on a plain
// Wednesday, with a punch window of 120 or of 60: its last hour is the included overtime, on top of its
// regular day of 7 hours, so 05:20 is no early leave and the 20 minutes it worked of that hour are its
// weekday overtime (half an hour by the hour windows' rounding), never both.
TEST_F(EverydayDaysTest, ANightLeftInsideItsIncludedOvertimeIsNoEarlyLeaveButThatOvertime) {
    shift("07", "倒班夜", "Y", {"2200", "0600"}, 2, 120, 5, 480);
    exec("UPDATE kq_bcsj SET jbsj = 60 WHERE bcbh = '07'");
    for (int window : {120, 60}) {
        SCOPED_TRACE(window);
        exec("UPDATE kq_bcsj SET zdsj = ? WHERE bcbh = '07'", {window});
        const char* rylsh = window == 120 ? "000071" : "000072";
        member(rylsh, window == 120 ? "0071" : "0072", window == 120 ? "午七" : "未八",
               window == 120 ? "K0071" : "K0072", "07", 2);
        punched(rylsh, "20240306", {"21:58:00"});
        punched(rylsh, "20240307", {"05:20:00"});
        for (const Window& w : kWindows) {
            SCOPED_TRACE(nameOf(w));
            ASSERT_TRUE(summariseIn(w, "2024.03.06", "2024.03.07"));
            EXPECT_EQ(daily(rylsh, "20240306", "zt, ztsj, jb, jbsj, cqsj"),
                      w.tables == TableSet::Fixed ? "0|0|1|20|420" : "0|0|1|0.5|7");
            closeWindow(w.cls);
        }
    }
}

// Under either setting of 考勤日报表维护, as in the other windows, a Saturday the staff record rests (星期六
// 休息, 周六上班休息 0) is a day off for a shift of one period: never punched it is nobody's absence, a 事假
// registered on it books no leave, and 年休 from Friday to Monday books Friday and Monday alone.
TEST_F(EverydayDaysTest, ASaturdayTheStaffRecordRestsIsADayOffUnderEitherSetting) {
    setting("RS_ZLKQ", "0");
    member("000081", "0081", "申九", "K0081", "03", 2);
    member("000082", "0082", "酉十", "K0082", "03", 2);
    member("000083", "0083", "戌一", "K0083", "03", 2);
    registration("000082", "09", "20240309", "09:00:00", "20240309", "11:30:00");
    registration("000083", "14", "20240308", "09:00:00", "20240311", "18:00:00");
    colleagueWorks("20240311");
    for (const Window& w : kWindows) {
        SCOPED_TRACE(nameOf(w));
        ASSERT_TRUE(summariseIn(w, "2024.03.08", "2024.03.11"));
        for (const char* rylsh : {"000081", "000082", "000083"}) {
            EXPECT_EQ(daily(rylsh, "20240309", "cqsj, kg, kgsj, qj, qjsj, qjlx"), "0|0|0|0|0|") << rylsh;
            EXPECT_NE(daily(rylsh, "20240309", "xxlx"), "年休") << rylsh;
        }
        // The holiday on the 8th is a day off too: 年休 books the Monday alone.
        const char* rest = w.tables == TableSet::Fixed ? "480|年休" : "8|年休";
        EXPECT_EQ(daily("000083", "20240311", "xxsj, xxlx"), rest);
        for (const char* day : {"20240308", "20240309", "20240310"})
            EXPECT_NE(daily("000083", day, "xxlx"), "年休") << day;
        closeWindow(w.cls);
    }
}

// 10:00-14:00 worked on a Saturday off of 09:00-18:00 with an hour's rest included: worked over that rest,
// it takes the rest off as a working day does, 3 hours of weekend overtime in every window (180 minutes in
// the fixed one), nothing late, early or attended, both punches in the row.
TEST_F(EverydayDaysTest, HoursWorkedOnASaturdayOffOverTheRestItsShiftIncludesAreItsOvertimeLessThatRest) {
    member("000091", "0091", "亥二", "K0091", "03", 2);
    punched("000091", "20240309", {"10:00:00", "14:00:00"});
    for (const Window& w : kWindows) {
        SCOPED_TRACE(nameOf(w));
        ASSERT_TRUE(summariseIn(w, "2024.03.09", "2024.03.09"));
        EXPECT_EQ(figures("000091", "20240309"), inUnitOf(w, "0|0|0|0|0|3|周六日加班|0|0|0|0"));
        const QStringList times = slotTimes("000091", "20240309");
        EXPECT_TRUE(times.contains("10:00:00") && times.contains("14:00:00"))
            << times.join(u' ').toStdString();
        closeWindow(w.cls);
    }
}

// The rest days a roster gives (the shift named 休息, as 考勤排班 writes it on the Saturday and Sunday the
// staff record rests, and on a Wednesday) book their rest as a fixed shift's day off does, the Sunday of a
// staff member on 09:00-18:00: in 考勤日报表维护 a day's rest of 8 hours, and in every window the same
// figures for both.
TEST_F(EverydayDaysTest, ARostersRestDayRestsAsAFixedShiftsDayOff) {
    member("000101", "0101", "甲三", "K0101", "03", 2);
    member("000102", "0102", "乙四", "K0102", "03", 2);
    member("000103", "0103", "丙五", "K0103", "03", 2);
    exec("UPDATE rs_ygzl SET zrxx = '休息' WHERE rylsh IN ('000101', '000102', '000103')");
    // The rest shift as a clerk may type it: a name and a full day, without times or swipes.
    exec("INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs) VALUES ('11', '休息', 'X', 480, 0)");
    ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_pb", 2024));
    for (const char* t : {"kq_pb2024", "kq_kqpbb"}) {
        exec(QStringLiteral("INSERT INTO %1 (rylsh, kqyf, rq04, rq05, rq06, rq07, rq08, rq09, rq10) VALUES "
                            "('000101', '202403', 'B', 'B', 'R', 'B', 'B', 'R', 'R')")
                 .arg(t));
        exec(QStringLiteral("INSERT INTO %1 (rylsh, kqyf, rq04, rq05, rq06, rq07, rq08, rq09, rq10) VALUES "
                            "('000103', '202403', 'B', 'B', 'X', 'B', 'B', 'X', 'X')")
                 .arg(t));
    }
    colleagueWorks("20240306");
    const char* const kRest = "cqsj, kg, kgsj, xx, xxsj, xxlx";
    for (const Window& w : kWindows) {
        SCOPED_TRACE(nameOf(w));
        ASSERT_TRUE(summariseIn(w, "2024.03.04", "2024.03.10"));
        const std::string sunday = daily("000102", "20240310", kRest);
        for (const char* rostered : {"000101", "000103"})
            for (const char* day : {"20240306", "20240309", "20240310"})
                EXPECT_EQ(daily(rostered, day, kRest), sunday) << rostered << " " << day;
        if (w.cls == std::string("w_kq_kqrb") && w.setting == std::string("0")) {
            EXPECT_EQ(sunday, "0|0|0|1|8|休息");
        }
        closeWindow(w.cls);
    }
}

}  // namespace
