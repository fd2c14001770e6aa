// A salon's November 2026 as its clerk keeps it: the staff, shifts, holidays, a roster and the month's
// registrations entered, the punches of the clock and one typed in, a registration removed in 考勤登记;
// then the month summarised from the menu items of each daily window, of the monthly window of its tables
// and of 计算工资. Every figure is worked out by hand from the day's punches and items: days off stay days
// off (nobody absent, late or on leave on them; all worked time there is overtime), each overtime kind has
// its own columns, hours stand under hours headings, and the month is the sum of its days.
#include "base/staff/registrations.h"
#include "attendance/register/w_kq_kqjl.h"
#include "runtime/core/clock.h"
#include "runtime/ui/dataview_display.h"
#include "runtime/ui/radiobutton.h"
#include "salon_fixture.h"

#include <QDate>
#include <QRegularExpression>

using namespace pelmo;

namespace {

/// November 2026: Sunday the 1st; 店庆 on Thursday the 12th and 员工日 on Friday the 13th; 21 days from
/// Monday to Friday, 19 working days among them. Every staff record rests Saturdays and Sundays (星期六
/// 休息, 星期日 休息) and the installation rests Saturdays (RS_ZLKQ "0"). Unless a line says otherwise a
/// staff member punches every working day on time, leaving a few minutes after the end.
/// - 甲一 (0001) on 白班 09:00-18:00 with an hour's rest included, in at 08:55 and out at 18:03: on
///   Saturday the 7th worked 10:00-14:00; 年休 from Tuesday the 10th to Monday the 16th, across both
///   holidays and the weekend; on Wednesday the 18th punched in at 08:54 only, the 18:02 he left at typed
///   in by the clerk.
/// - 乙二 (0002) on 白班, in at 08:57 and out at 18:01: in at 09:20 on Tuesday the 3rd; 病假 registered on
///   Thursday the 19th and removed (he came to work); 事假 registered on Saturday the 21st, his day off; a
///   day's 出差 on Wednesday the 25th, nobody punching; absent on Monday the 30th.
/// - 丙三 (0003) on 两段班 09:00-12:00 / 14:00-19:00 (four swipes), punching 08:56, 12:01, 13:57 and
///   19:02: the holiday the 12th worked 08:58-12:00 / 13:59-19:01 (8 hours 4 minutes); a day's 事假 on
///   Tuesday the 17th; 平日加班 19:00-21:00 registered on Monday the 23rd, out at 21:03.
/// - 丁四 (0004) on 三段班 08:00-11:00 / 13:00-16:00 / 18:00-20:00 (six swipes), punching 07:58, 11:01,
///   12:58, 16:01, 17:58 and 20:01: the middle period not punched on Wednesday the 4th; a day's 补休 on
///   Friday the 27th.
/// - 戊五 (0005) on 夜班 22:00-06:00, in at 21:56 on every working day and out at 06:03 the morning after
///   (the 6th's and the 27th's nights end on Saturdays, the 11th's on the holiday, the 30th's on 1
///   December).
/// - 己六 (0006), 白班 in his staff record, on the roster 考勤排班 wrote into the year's schedule alone (none
///   in the fixed schedule): 早班 07:00-15:00 but on Sundays and Wednesdays and on the 13th, which are
///   休息; in at 06:57 and out at 15:02 every 早班 day, the Saturdays too, but the holiday the 12th, worked
///   07:00-15:00, and Tuesday the 24th, not worked at all.
class NovemberMonthTest : public test::SalonTest {
protected:
    static constexpr const char* kRoster = "REEREEEREEREREREEREEEREEREEERE";  // the 1st to the 30th

    void SetUp() override {
        test::SalonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The clerk's morning after the month.
        Clock::instance().setFixed(QDateTime(QDate(2026, 12, 2), QTime(9, 30, 0)));
        setting("RS_ZLKQ", "0");
        exec("INSERT INTO rs_gszl (gsbh, gsmc) VALUES ('01', '总店')");
        exec("INSERT INTO rs_bmzl (gsbh, bmbh, bmmc) VALUES ('01', '0101', '美发部')");
        exec(
            "INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('09', '事假'), ('10', '病假'), ('13', '补休'), "
            "('14', '年休'), ('19', '出差'), ('21', '平日加班')");
        exec("INSERT INTO kq_jjrq (rq, mc) VALUES ('1112', '店庆'), ('1113', '员工日')");
        shift("01", "两段班", "A", {"0900", "1200", "1400", "1900"}, 4, 60, 5, 480);
        shift("02", "夜班", "N", {"2200", "0600"}, 2, 60, 5, 480);
        shift("03", "白班", "B", {"0900", "1800"}, 2, 60, 5, 480, 60);
        exec(
            "INSERT INTO kq_bcsj (bcbh, bcmc, bcdm, qqsj, dkcs, zdsj, zxsj, ztsj, tsb1, txb1, tsb2, txb2, "
            "tsb3, txb3) VALUES ('04', '三段班', 'S', 480, 6, 60, 5, 5, '0800', '1100', '1300', '1600', "
            "'1800', '2000')");
        shift("05", "早班", "E", {"0700", "1500"}, 2, 60, 5, 480);
        shift("09", "休息", "R", {"0800", "1700"}, 2, 60, 5, 480);
        member("000001", "0001", "甲一", "K0001", "03", 2);
        member("000002", "0002", "乙二", "K0002", "03", 2);
        member("000003", "0003", "丙三", "K0003", "01", 4);
        member("000004", "0004", "丁四", "K0004", "04", 6);
        member("000005", "0005", "戊五", "K0005", "02", 2);
        member("000006", "0006", "己六", "K0006", "03", 2);
        exec("UPDATE rs_ygzl SET zlxx = '休息', zrxx = '休息', gzjb = '0001'");
        roster();
        leftOut = leftOutOf("2026年11月", "甲一(0001)、乙二(0002)、丙三(0003)、丁四(0004)、戊五(0005)");

        registerItem("000001", "14", "20261110", "09:00:00", "20261116", "18:00:00");
        registerItem("000002", "10", "20261119", "09:00:00", "20261119", "18:00:00");
        registerItem("000002", "09", "20261121", "09:00:00", "20261121", "18:00:00");
        registerItem("000002", "19", "20261125", "09:00:00", "20261125", "18:00:00");
        registerItem("000003", "09", "20261117", "09:00:00", "20261117", "19:00:00");
        registerItem("000003", "21", "20261123", "19:00:00", "20261123", "21:00:00");
        registerItem("000004", "13", "20261127", "08:00:00", "20261127", "20:00:00");
        removeSickLeave();
        if (HasFatalFailure()) return;

        for (QDate date(2026, 11, 1); date.month() == 11; date = date.addDays(1)) {
            const QString day = date.toString("yyyyMMdd");
            const int d = date.day();
            const bool working = date.dayOfWeek() <= 5 && d != 12 && d != 13;
            // 甲一
            if (d == 7)
                punches("000001", day, {"10:00:00", "14:00:00"});
            else if (d == 18)
                punches("000001", day, {"08:54:00", "18:02:00"});
            else if (working && d != 10 && d != 11 && d != 16)
                punches("000001", day, {"08:55:00", "18:03:00"});
            // 乙二
            if (d == 3)
                punches("000002", day, {"09:20:00", "18:01:00"});
            else if (working && d != 25 && d != 30)
                punches("000002", day, {"08:57:00", "18:01:00"});
            // 丙三
            if (d == 12)
                punches("000003", day, {"08:58:00", "12:00:00", "13:59:00", "19:01:00"});
            else if (d == 23)
                punches("000003", day, {"08:56:00", "12:01:00", "13:57:00", "21:03:00"});
            else if (working && d != 17)
                punches("000003", day, {"08:56:00", "12:01:00", "13:57:00", "19:02:00"});
            // 丁四
            if (d == 4)
                punches("000004", day, {"07:58:00", "11:01:00", "17:58:00", "20:01:00"});
            else if (working && d != 27)
                punches("000004", day,
                        {"07:58:00", "11:01:00", "12:58:00", "16:01:00", "17:58:00", "20:01:00"});
            // 戊五: the night's start, and the close of the night before.
            if (working) punches("000005", day, {"21:56:00"});
            const QDate before = date.addDays(-1);
            if (before.month() == 11 && before.dayOfWeek() <= 5 && before.day() != 12 && before.day() != 13)
                punches("000005", day, {"06:03:00"});
            // 己六
            if (kRoster[d - 1] == 'E' && d != 24)
                punches("000006", day,
                        d == 12 ? std::initializer_list<const char*>{"07:00:00", "15:00:00"}
                                : std::initializer_list<const char*>{"06:57:00", "15:02:00"});
        }
        punches("000005", "20261201", {"06:03:00"});
        // The clock's punches carry the shift of the day: 己六's the roster's 早班. The 18:02 of the 18th
        // was typed in (the device number of a hand entry).
        for (const char* t : {"kq_jl2026", "kq_kqkjl"}) {
            exec(QStringLiteral("UPDATE %1 SET bcbh = '05' WHERE rylsh = '000006'").arg(t));
            exec(QStringLiteral("UPDATE %1 SET skjh = '00' WHERE rylsh = '000001' AND skrq = '20261118' AND "
                                "sksj = '18:02:00'")
                     .arg(t));
        }
        payroll();
    }

    /// 己六's month as 考勤排班 writes it into the year's schedule: his staff record's columns, the month and
    /// a cell a day.
    void roster() {
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_pb", 2026));
        QStringList columns{"rylsh", "ygbh", "ygxm", "bcbh", "xzzw", "kqfs", "zlxx",
                            "zrxx",  "ygkh", "bzbh", "ksbh", "bmbh", "gsbh", "kqyf"};
        Values values{"000006", "0006",  "己六",     "03",     "03",   "上下班", "休息",
                      "休息",   "K0006", "01010101", "010101", "0101", "01",     "202611"};
        for (int d = 1; d <= 31; ++d) {
            columns << QStringLiteral("rq%1").arg(d, 2, 10, QChar(u'0'));
            values << (d <= 30 ? QString(QChar(QLatin1Char(kRoster[d - 1]))) : QString());
        }
        columns << QStringList{"czrq", "czsj", "czy"};
        values << Values{"20261030", "17:00:00", "王五"};
        exec(QStringLiteral("INSERT INTO kq_pb2026 (%1) VALUES (%2)")
                 .arg(columns.join(u", "), QStringList(columns.size(), QStringLiteral("?")).join(u", ")),
             values);
    }
    /// An item registered as 考勤登记 registers it.
    void registerItem(const char* rylsh, const char* kqbm, const char* from, const char* start,
                      const char* to, const char* end) {
        ASSERT_EQ(kqregister::registerItem(session->sqlca, rylsh, kqbm, {from, start, to, end}, "20261030",
                                           "17:00:00", "王五"),
                  kqregister::Outcome::Registered);
    }
    /// 乙二's 病假 of the 19th deleted by a double-click on its row of 考勤登记's list of November.
    void removeSickLeave() {
        auto* w = openFromMenu<w_kq_kqjl>("m_mf_k_2", "w_kq_kqjl");
        ASSERT_TRUE(w);
        w->em_ksrq->setText("2026.11.01");
        w->em_ksrq_modified();
        w->em_jsrq->setText("2026.11.30");
        w->em_jsrq_modified();
        w->rb_2->setChecked(true);
        w->rb_2->triggerClicked();
        long row = 0;
        for (long r = 1; r <= w->dw_7->rowCount(); ++r)
            if (w->dw_7->getItemString(r, "rylsh") == "000002" && w->dw_7->getItemString(r, "kqbm") == "10")
                row = r;
        ASSERT_GT(row, 0);
        messages->clear();
        messages->answer(1, "确实要删除乙二(0002)的病假登记(2026.11.19 09:00:00 至 2026.11.19 18:00:00)吗？");
        w->dw_7->setRow(row);
        w->dw_7_doubleclicked();
        EXPECT_EQ(messages->texts().value(1), "当前登记项目已经删除!!!");
        EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqjl WHERE kqbm = '10'"), 0);
        closeWindow("w_kq_kqjl");
    }

    /// Pay category 0001 for everybody with 基本工资 3000.00; the attendance items 出勤时数 (bycq), 平日加班
    /// (jbsj), 周六日加班 (jrjbsj), 节假日加班 (tsjbsj), 旷工时数 (kgsj), 请假时数 (hj), 年休时数 (nxsj) and
    /// 出差时数 (ccsj) as g02..g09; 加班费 = 平日加班 x 20 + 周六日加班 x 30 + 节假日加班 x 40, 扣款 =
    /// 旷工时数 x 25 + 请假时数 x 15 and 应发 = 基本工资 + 加班费 + 出差时数 x 15 - 扣款 as g10..g12.
    void payroll() {
        exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES ('工资类别', '0001', '美发师')");
        const char* const items[][3] = {{"0001", "基本工资", ""},
                                        {"0002", "出勤时数", "bycq"},
                                        {"0003", "平日加班", "jbsj"},
                                        {"0004", "周六日加班", "jrjbsj"},
                                        {"0005", "节假日加班", "tsjbsj"},
                                        {"0006", "旷工时数", "kgsj"},
                                        {"0007", "请假时数", "hj"},
                                        {"0008", "年休时数", "nxsj"},
                                        {"0009", "出差时数", "ccsj"},
                                        {"0010", "加班费", ""},
                                        {"0011", "扣款", ""},
                                        {"0012", "应发", ""}};
        for (const auto& [jybh, jymc, source] : items)
            exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc, jylsh) VALUES ('工资项目', ?, ?, ?)",
                 {jybh, jymc, source});
        for (const char* rylsh : {"000001", "000002", "000003", "000004", "000005", "000006"})
            exec("INSERT INTO rs_gzxm (rylsh, xh, gzbh, gzje) VALUES (?, '1', '0001', 3000)", {rylsh});
        const char* const formulas[][3] = {{"0010", "加班费", "[0003]*20+[0004]*30+[0005]*40"},
                                           {"0011", "扣款", "[0006]*25+[0007]*15"},
                                           {"0012", "应发", "[0001]+[0010]+[0009]*15-[0011]"}};
        for (const auto& [xmbh, xmmc, jsgs] : formulas)
            exec(
                "INSERT INTO cw_gzxm (gzbh, ztbh, xmbh, xmmc, xmsx, jsgs) VALUES ('0001', '01', ?, ?, "
                "'计算', ?)",
                {xmbh, xmmc, jsgs});
    }

    /// 计算工资 of November from its menu item, which says where it took the attendance items from.
    void runPay(const QString& source) {
        EXPECT_EQ(payFromMenu("2026.11"),
                  QStringList{QStringLiteral("2026年11月 的工资表已经计算完毕!!!\n") + source});
    }
    /// What the pay sheet holds for a staff member: g02 to g12.
    std::string pay(const char* rylsh) {
        Values r;
        if (session->sqlca.selectInto("SELECT g02, g03, g04, g05, g06, g07, g08, g09, g10, g11, g12 FROM "
                                      "cw_gz2026 WHERE ny = '202611' AND rylsh = ?",
                                      {rylsh}, r) != 0)
            return "none";
        return test::figuresOf(r).toStdString();
    }

    /// Each punch of the month (and the morning after it) in one slot of one row: of its own day, or of the
    /// day before where it closes that day's night. Within the periods' slots and within the strays after
    /// them the times run in order, so a time earlier than the one before it is the next morning's. No
    /// slot holds a time that is no punch but on a day an item is registered over (whose times a row may
    /// show).
    void expectEveryPunchPlacedOnce() {
        const QString punchTable =
            tables == TableSet::Fixed ? QStringLiteral("kq_kqkjl") : QStringLiteral("kq_jl2026");
        QStringList slotColumns;
        for (int i = 1; i <= 10; ++i) slotColumns << QStringLiteral("kqsj%1").arg(i);
        QHash<QString, int> held;  // rylsh|day|time -> how many slots hold it
        QHash<QString, QString> rowOf;
        for (const Values& r : session->sqlca.selectAll(
                 QStringLiteral("SELECT rylsh, kqrq, skcs, %1 FROM %2 WHERE kqrq >= '20261101' AND kqrq <= "
                                "'20261130'")
                     .arg(slotColumns.join(u", "), kqdaily::tableOfDay("20261101", tables)))) {
            const QString rylsh = r[0].toString(), kqrq = r[1].toString();
            const int periodSlots = r[2].isNull() ? 2 : int(r[2].toInt());
            QString previous;
            int nextDay = 0;
            for (int slot = 1; slot <= 10; ++slot) {
                if (slot == periodSlots + 1) {
                    previous.clear();
                    nextDay = 0;
                }
                const QString time = r[2 + slot].toString();
                if (time.isEmpty()) continue;
                if (!previous.isEmpty() && time < previous) nextDay = 1;
                previous = time;
                const QString day = QDate::fromString(kqrq, QStringLiteral("yyyyMMdd"))
                                        .addDays(nextDay)
                                        .toString(QStringLiteral("yyyyMMdd"));
                const QString key = rylsh + u'|' + day + u'|' + time;
                ++held[key];
                rowOf.insert(key, kqrq);
            }
        }
        const QList<Values> punched =
            session->sqlca.selectAll(QStringLiteral("SELECT rylsh, skrq, sksj FROM %1").arg(punchTable));
        ASSERT_EQ(punched.size(), 326);  // the month's punches, the 1st of December's close among them
        for (const Values& p : punched) {
            const QString key = p[0].toString() + u'|' + p[1].toString() + u'|' + p[2].toString();
            EXPECT_EQ(held.take(key), 1) << key.toStdString();
        }
        QSet<QString> registered;  // rylsh|day
        for (const Values& r :
             session->sqlca.selectAll(QStringLiteral("SELECT rylsh, qsrq, zzrq FROM kq_kqjl")))
            for (QDate d = QDate::fromString(r[1].toString(), QStringLiteral("yyyyMMdd"));
                 d <= QDate::fromString(r[2].toString(), QStringLiteral("yyyyMMdd")); d = d.addDays(1))
                registered.insert(r[0].toString() + u'|' + d.toString(QStringLiteral("yyyyMMdd")));
        for (auto it = held.cbegin(); it != held.cend(); ++it)
            EXPECT_TRUE(registered.contains(it.key().section(u'|', 0, 0) + u'|' + rowOf.value(it.key())))
                << it.key().toStdString() << ": no punch";
    }
    /// Nobody attended, late, early, on leave or absent on a day off: the weekends of the staff without a
    /// roster, the holidays, and 己六's rest days.
    void expectDaysOffStayDaysOff() {
        for (QDate date(2026, 11, 1); date.month() == 11; date = date.addDays(1)) {
            const QString day = date.toString(QStringLiteral("yyyyMMdd"));
            const bool holiday = date.day() == 12 || date.day() == 13;
            for (const char* rylsh : {"000001", "000002", "000003", "000004", "000005", "000006"}) {
                const bool rostered = QByteArray(rylsh) == "000006";
                const bool off =
                    holiday || (rostered ? kRoster[date.day() - 1] == 'R' : date.dayOfWeek() >= 6);
                if (!off) continue;
                EXPECT_EQ(daily(rylsh, day.toLatin1().constData(), "cqsj, cd, zt, qj, kg, kgsj"),
                          "0|0|0|0|0|0")
                    << rylsh << " " << day.toStdString();
            }
        }
    }

    /// The month's figures added up from the staff member's daily rows by the kind each day names, in
    /// hours: on the fixed tables each day's minutes made hours by half hours, a day of absence counted
    /// once, and the hours of leave, rest and trips in their count columns.
    QHash<QString, Decimal> daysAddedUp(const char* rylsh) {
        const bool fixed = tables == TableSet::Fixed;
        QHash<QString, Decimal> s;
        auto hours = [fixed](const Value& v) {
            const Decimal d = v.isNull() ? Decimal(0) : v.toDecimal();
            return fixed ? (d / Decimal(30)).floor() / Decimal(2) : d;
        };
        auto number = [](const Value& v) { return v.isNull() ? Decimal(0) : v.toDecimal(); };
        const QString table = kqdaily::tableOfDay("20261101", tables);
        for (const Values& r : session->sqlca.selectAll(
                 QStringLiteral(
                     "SELECT kqrq, cqsj, cd, cdsj, zt, ztsj, jb, jbsj, jblx, qjsj, qjlx, kg, kgsj, "
                     "xxsj, xxlx, cc, ccsj FROM %1 WHERE rylsh = ? AND kqrq >= '20261101' AND "
                     "kqrq <= '20261130'")
                     .arg(table),
                 {rylsh})) {
            const int weekday = QDate::fromString(r[0].toString(), "yyyyMMdd").dayOfWeek();
            const Decimal cq = hours(r[1]);
            if (cq > Decimal(0)) {
                s["bycq"] += cq;
                s[weekday == 7 ? "z0" : weekday == 6 ? "z6" : "z5"] += cq;
            }
            for (const auto& [column, i] : {std::pair{"cd", 2}, {"cdsj", 3}, {"zt", 4}, {"ztsj", 5}})
                s[column] += number(r[i]);
            const QString kind = r[8].toString().trimmed();
            const QString count = kind == "节假日加班" ? "tsjb" : kind == "周六日加班" ? "jrjb" : "jb";
            // A count beside hours is the number of days that booked them.
            if (hours(r[7]) > Decimal(0)) s[count] += 1;
            s[count + "sj"] += hours(r[7]);
            // Leave and rest by their kind: a day and its hours, or on the fixed tables the hours alone.
            auto book = [&](const QString& column, const Value& time) {
                if (number(time).isZero()) return;
                if (fixed) {
                    s[column] += hours(time);
                } else {
                    s[column] += 1;
                    s[column + "sj"] += number(time);
                }
            };
            const QString leave = r[10].toString().trimmed(), rest = r[14].toString().trimmed();
            if (leave == "病假") book("bj", r[9]);
            if (leave == "事假") book("sj", r[9]);
            if (rest == "年休") book("nx", r[13]);
            if (rest == "补休") book("bx", r[13]);
            // 旷工's count: the days whose rows count it.
            if (number(r[11]) > Decimal(0)) s["kg"] += 1;
            s["kgsj"] += hours(r[12]);
            if (fixed) {
                s["cc"] += hours(r[16]);
            } else {
                if (number(r[16]) > Decimal(0)) s["cc"] += 1;
                s["ccsj"] += number(r[16]);
            }
        }
        return s;
    }
};

/// A daily window as its menu item opens it under the daily report setting, and the monthly window of its
/// tables.
struct NovemberWindow {
    const char* name;
    const char* item;
    const char* cls;
    TableSet tables;
    const char* kqbb;
};
const NovemberWindow kWindows[] = {
    {"考勤日报表维护", "m_mf_k_7", "w_kq_kqrb", TableSet::Yearly, "0"},
    {"考勤日报表维护 (RS_KQBB 1)", "m_mf_k_7", "w_kq_kqrb", TableSet::Yearly, "1"},
    {"日报表维护(二)", "m_mf_k_n", "w_kq_kqrb2", TableSet::Yearly, "0"},
    {"日报表维护(三)", "m_mf_k_o", "w_kq_kqrb3", TableSet::Yearly, "0"},
    {"日报表维护(固定表)", "m_mf_k_r", "w_kq_kqrb1", TableSet::Fixed, "0"},
};
constexpr int kWindowCount = int(std::size(kWindows));
constexpr int kFixedWindow = kWindowCount - 1;

/// A day's figures: attendance, late and early counts and minutes, overtime, leave, absence and trip.
constexpr const char* kFigures =
    "cqsj, cd, cdsj, zt, ztsj, jb, jbsj, jblx, qj, qjsj, qjlx, kg, kgsj, cc, ccsj";
/// A day of the full 8 hours worked, and a day with nothing booked of kFigures.
constexpr const char* kWorked = "{8}|0|0|0|0|0|0||0|0||0|0|0|0";
constexpr const char* kNothing = "0|0|0|0|0|0|0||0|0||0|0|0|0";

/// Figures with hours written "{h}": h in the yearly windows, h x 60 minutes in the fixed one.
std::string inUnit(const char* figures, TableSet tables) {
    QString out = QString::fromUtf8(figures);
    static const QRegularExpression hours(QStringLiteral("\\{([0-9.]+)\\}"));
    for (QRegularExpressionMatch m = hours.match(out); m.hasMatch(); m = hours.match(out)) {
        const Decimal h = Decimal::fromString(m.captured(1));
        out.replace(m.capturedStart(), m.capturedLength(),
                    (tables == TableSet::Fixed ? h * Decimal(60) : h).normalized().toString());
    }
    return out.toStdString();
}

struct NovemberDay {
    const char* rylsh;
    const char* kqrq;
    const char* figures;                                // kFigures, hours as "{h}"
    std::vector<std::pair<int, const char*>> own = {};  // a window's own figures (by its index)
};

const NovemberDay kDays[] = {
    {"000001", "20261102", kWorked},
    // The Saturday off worked 10:00-14:00: its 3 hours of 周六日加班 in every window, the hour's rest the
    // shift includes taken off the span over it, nothing late, attended or absent.
    {"000001", "20261107", "0|0|0|0|0|1|{3}|周六日加班|0|0||0|0|0|0"},
    // 年休 books its working days: nothing of kFigures (its rest checked below).
    {"000001", "20261110", kNothing},
    {"000001", "20261116", kNothing},
    // The punch typed in closes the day as the clock's would: the full day.
    {"000001", "20261118", kWorked},
    // A Saturday off nobody worked: nobody's absence under either setting.
    {"000001", "20261121", kNothing},
    // 20 minutes late on 09:00-18:00: the started half hour off the day's hours, but for the fixed window
    // which takes nothing off for it; 考勤日报表维护 books the half hour as hours short, without a count.
    {"000002",
     "20261103",
     "7.5|1|20|0|0|0|0||0|0||0|0|0|0",
     {{0, "7.5|1|20|0|0|0|0||0|0||0|0.5|0|0"},
      {1, "7.5|1|20|0|0|0|0||0|0||0|0.5|0|0"},
      {kFixedWindow, "480|1|20|0|0|0|0||0|0||0|0|0|0"}}},
    // The 病假 removed: a day worked like any other.
    {"000002", "20261119", kWorked},
    // 事假 on the Saturday off books no leave.
    {"000002", "20261121", kNothing},
    // A day's trip nobody punched: 8 hours of 出差; 考勤日报表维护 counts them as attended too.
    {"000002",
     "20261125",
     "0|0|0|0|0|0|0||0|0||0|0|1|{8}",
     {{0, "8|0|0|0|0|0|0||0|0||0|0|1|8"}, {1, "8|0|0|0|0|0|0||0|0||0|0|1|8"}}},
    {"000002", "20261130", "0|0|0|0|0|0|0||0|0||1|{8}|0|0"},
    {"000003", "20261102", kWorked},
    // The holiday worked 08:58-12:00 / 13:59-19:01: all 484 minutes its overtime, uncapped: 8 hours by the
    // hour windows' rounding.
    {"000003",
     "20261112",
     "0|0|0|0|0|1|8|节假日加班|0|0||0|0|0|0",
     {{kFixedWindow, "0|0|0|0|0|1|484|节假日加班|0|0||0|0|0|0"}}},
    {"000003", "20261117", "0|0|0|0|0|0|0||1|{8}|事假|0|0|0|0"},
    // The full day and the 2 hours of 平日加班 registered after it, worked until 21:03.
    {"000003", "20261123", "{8}|0|0|0|0|1|{2}|平日加班|0|0||0|0|0|0"},
    {"000004", "20261102", kWorked},
    // The middle period not punched: 5 hours worked, its 3 hours absent.
    {"000004", "20261104", "{5}|0|0|0|0|0|0||0|0||1|{3}|0|0"},
    {"000004", "20261127", kNothing},
    // Nights closed the morning after, on a Saturday off and on 1 December too.
    {"000005", "20261102", kWorked},
    {"000005", "20261106", kWorked},
    {"000005", "20261111", kWorked},
    {"000005", "20261130", kWorked},
    // The roster's 早班, on a Saturday too, judged by every window against 07:00-15:00.
    {"000006", "20261102", kWorked},
    {"000006", "20261107", kWorked},
    {"000006", "20261112", "0|0|0|0|0|1|{8}|节假日加班|0|0||0|0|0|0"},
    {"000006", "20261124", "0|0|0|0|0|0|0||0|0||1|{8}|0|0"},
    {"000006", "20261104", kNothing},
};

/// The monthly figures of the yearly tables.
constexpr const char* kMonth =
    "bycq, z5, z6, z0, cd, cdsj, zt, ztsj, jb, jbsj, jrjb, jrjbsj, tsjb, tsjbsj, bj, bjsj, sj, sjsj, kg, "
    "kgsj, nx, nxsj, bx, bxsj, cc, ccsj, hj, qt, wskcs";
/// Those of the fixed table, which holds the hours of leave, rest and trips in their count columns.
constexpr const char* kFixedMonth =
    "bycq, z5, z6, z0, cd, cdsj, zt, ztsj, jb, jbsj, jrjb, jrjbsj, tsjb, tsjbsj, bj, sj, kg, kgsj, nx, bx, "
    "cc, hj, qt, wskcs";
/// The columns of the month compared with its days added up.
const char* const kSummed[] = {"bycq", "z5", "z6",   "z0",   "cd",     "cdsj", "zt",
                               "ztsj", "jb", "jbsj", "jrjb", "jrjbsj", "tsjb", "tsjbsj",
                               "bj",   "sj", "kg",   "kgsj", "nx",     "bx",   "cc"};
const char* const kSummedHours[] = {"bjsj", "sjsj", "nxsj", "bxsj", "ccsj"};

const char* const kStaff[] = {"000001", "000002", "000003", "000004", "000005", "000006"};

/// The month of each staff member (kMonth, or kFixedMonth in the fixed window) and what 计算工资 makes of
/// it (g02..g12), by window.
/// - 甲一: 16 days of 8 h from Monday to Friday; the Saturday's 3 h of 周六日加班; 3 days of 年休, 24 h
///   (the holidays and the weekend inside it are days off). Pay: 3 x 30 = 90 of 加班费, 3090.
/// - 乙二: 16 days of 8 h and 7.5 h on the 3rd (the fixed window: 17 full days); late once for 20
///   minutes; absent on the 30th, 8 h (考勤日报表维护: 8.5 h with the half hour short, still 1 day); the
///   trip's 8 h, attended too in 考勤日报表维护 (143.5 h). Pay: 8 x 25 = 200 (212.5) of 扣款, 8 x 15 = 120
///   for the trip: 2920 (2907.5).
/// - 丙三: 18 days of 8 h; 2 h of 平日加班 on the 23rd and the holiday's 8 h of 节假日加班; a day's 事假, 8
///   h. Pay: 2 x 20 + 8 x 40 = 360 of 加班费, 8 x 15 = 120 of 扣款: 3240.
/// - 丁四: 17 days of 8 h and 5 h on the 4th, absent 3 h; a day's 补休, 8 h. Pay: 75 of 扣款, 2925.
/// - 戊五: 19 nights of 8 h. Pay: 3000.
/// - 己六: 14 days of 早班 from Monday to Friday and 4 Saturdays, 144 h; the holiday's 8 h of 节假日加班;
///   absent on the 24th, 8 h. Pay: 320 of 加班费, 200 of 扣款: 3120.
struct NovemberMonth {
    std::array<const char*, 6> month, pay;
};
constexpr const char* kJia = "128|128|0|0|0|0|0|0|0|0|1|3|0|0|0|0|0|0|0|0|3|24|0|0|0|0|0|24|21";
constexpr const char* kBingYearly = "144|144|0|0|0|0|0|0|1|2|0|0|1|8|0|0|1|8|0|0|0|0|0|0|0|0|8|0|21";
constexpr const char* kDingYearly = "141|141|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|3|0|0|1|8|0|0|0|8|21";
constexpr const char* kWuYearly = "152|152|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|21";
constexpr const char* kJiYearly = "144|112|32|0|0|0|0|0|0|0|0|0|1|8|0|0|0|0|1|8|0|0|0|0|0|0|0|0|21";
constexpr std::array<const char*, 6> kPay = {
    "128|0|3|0|0|0|24|0|90|0|3090", "135.5|0|0|0|8|0|0|8|0|200|2920", "144|2|0|8|0|8|0|0|360|120|3240",
    "141|0|0|0|3|0|0|0|0|75|2925",  "152|0|0|0|0|0|0|0|0|0|3000",     "144|0|0|8|8|0|0|0|320|200|3120"};
constexpr std::array<const char*, 6> kPayWithHoursShort = {
    kPay[0], "143.5|0|0|0|8.5|0|0|8|0|212.5|2907.5", kPay[2], kPay[3], kPay[4], kPay[5]};
constexpr std::array<const char*, 6> kPayFixed = {
    kPay[0], "136|0|0|0|8|0|0|8|0|200|2920", kPay[2], kPay[3], kPay[4], kPay[5]};

const NovemberMonth kMonths[] = {
    {{kJia, "143.5|143.5|0|0|1|20|0|0|0|0|0|0|0|0|0|0|0|0|1|8.5|0|0|0|0|1|8|0|0|21", kBingYearly, kDingYearly,
      kWuYearly, kJiYearly},
     kPayWithHoursShort},
    {{kJia, "143.5|143.5|0|0|1|20|0|0|0|0|0|0|0|0|0|0|0|0|1|8.5|0|0|0|0|1|8|0|0|21", kBingYearly, kDingYearly,
      kWuYearly, kJiYearly},
     kPayWithHoursShort},
    {{kJia, "135.5|135.5|0|0|1|20|0|0|0|0|0|0|0|0|0|0|0|0|1|8|0|0|0|0|1|8|0|0|21", kBingYearly, kDingYearly,
      kWuYearly, kJiYearly},
     kPay},
    {{kJia, "135.5|135.5|0|0|1|20|0|0|0|0|0|0|0|0|0|0|0|0|1|8|0|0|0|0|1|8|0|0|21", kBingYearly, kDingYearly,
      kWuYearly, kJiYearly},
     kPay},
    // In hours by half hours a day: 乙二's late day is the full 8 h.
    {{"128|128|0|0|0|0|0|0|0|0|1|3|0|0|0|0|0|0|24|0|0|0|24|21",
      "136|136|0|0|1|20|0|0|0|0|0|0|0|0|0|0|1|8|0|0|8|0|0|21",
      "144|144|0|0|0|0|0|0|1|2|0|0|1|8|0|8|0|0|0|0|0|8|0|21",
      "141|141|0|0|0|0|0|0|0|0|0|0|0|0|0|0|1|3|0|8|0|0|8|21",
      "152|152|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|21",
      "144|112|32|0|0|0|0|0|0|0|0|0|1|8|0|0|1|8|0|0|0|0|0|21"},
     kPayFixed},
};

/// A caption of the monthly list over one of its shown columns: "group/heading", or the heading alone.
QString captionOver(const DataView* list, const QString& column) {
    const QString heading = list->text(list->headingObject(column));
    for (const GridGroup& g : list->definition()->layout.grid.groups)
        if (g.columns.contains(column)) return g.caption + u'/' + heading;
    return heading;
}

class NovemberMonthOfEachWindow : public NovemberMonthTest, public ::testing::WithParamInterface<int> {};

// The month through a daily window's summary, the monthly summary of its tables and 计算工资: each day as
// the sound figures say, the monthly list showing each kind under its own heading in hours, the month the
// sum of its days, and the pay the month's.
TEST_P(NovemberMonthOfEachWindow, RunsFromThePunchesToThePay) {
    const NovemberWindow& w = kWindows[GetParam()];
    const NovemberMonth& m = kMonths[GetParam()];
    SCOPED_TRACE(w.name);
    const bool fixed = w.tables == TableSet::Fixed;
    tables = w.tables;
    setting("RS_KQBB", w.kqbb);
    ASSERT_TRUE(summarisePeriod(w.item, w.cls, "2026.11.01", "2026.11.30"));
    closeWindow(w.cls);

    // The days.
    for (const NovemberDay& d : kDays) {
        const char* figures = d.figures;
        for (const auto& [window, own] : d.own)
            if (window == GetParam()) figures = own;
        EXPECT_EQ(daily(d.rylsh, d.kqrq, kFigures), inUnit(figures, w.tables)) << d.rylsh << " " << d.kqrq;
    }
    const char* const kRest = "xx, xxsj, xxlx";
    for (const char* day : {"20261110", "20261111", "20261116"})
        EXPECT_EQ(daily("000001", day, kRest), inUnit("1|{8}|年休", w.tables)) << day;
    for (const char* day : {"20261112", "20261113", "20261114", "20261115"}) {
        EXPECT_NE(daily("000001", day, "xxlx"), "年休") << day << ": a day off inside the 年休";
        EXPECT_EQ(daily("000001", day, "qj, kg"), "0|0") << day;
    }
    EXPECT_EQ(daily("000004", "20261127", kRest), inUnit("1|{8}|补休", w.tables));
    // A day off worked is its overtime alone: no rest beside it, and no punch of it late or early.
    for (const auto& [rylsh, day] :
         {std::pair{"000001", "20261107"}, {"000003", "20261112"}, {"000006", "20261112"}}) {
        EXPECT_EQ(daily(rylsh, day, "xx, xxsj"), "0|0") << rylsh << " " << day;
        const QString verdicts = QString::fromStdString(daily(rylsh, day, "kqjg1, kqjg2, kqjg3, kqjg4"));
        EXPECT_FALSE(verdicts.contains("迟到") || verdicts.contains("早退"))
            << rylsh << " " << day << ": " << verdicts.toStdString();
    }
    // The roster's rest days rest as a fixed shift's days off do.
    const char* const kDayOff = "cqsj, kg, kgsj, xx, xxsj, xxlx";
    const std::string sunday = daily("000002", "20261108", kDayOff);
    for (const char* day : {"20261101", "20261104", "20261129"})
        EXPECT_EQ(daily("000006", day, kDayOff), sunday) << "己六 " << day;
    if (GetParam() == 0) {
        EXPECT_EQ(sunday, "0|0|0|1|8|休息");
    }
    // The punches of the days above in their periods' slots.
    const struct {
        const char *rylsh, *kqrq, *columns, *held;
    } placed[] = {{"000001", "20261107", "kqsj1, kqsj2", "10:00:00|14:00:00"},
                  {"000001", "20261118", "kqsj1, kqsj2", "08:54:00|18:02:00"},
                  {"000003", "20261112", "kqsj1, kqsj2, kqsj3, kqsj4", "08:58:00|12:00:00|13:59:00|19:01:00"},
                  {"000004", "20261104", "kqsj1, kqsj2, kqsj3, kqsj4, kqsj5, kqsj6",
                   "07:58:00|11:01:00|||17:58:00|20:01:00"},
                  {"000005", "20261106", "kqsj1, kqsj2", "21:56:00|06:03:00"},
                  {"000005", "20261130", "kqsj1, kqsj2", "21:56:00|06:03:00"},
                  {"000006", "20261107", "kqsj1, kqsj2", "06:57:00|15:02:00"}};
    for (const auto& s : placed)
        EXPECT_EQ(daily(s.rylsh, s.kqrq, s.columns), s.held) << s.rylsh << " " << s.kqrq;
    EXPECT_EQ(daily("000005", "20261201", "kqsj1"), "none");
    expectEveryPunchPlacedOnce();
    expectDaysOffStayDaysOff();

    // The month.
    const char* monthlyItem = fixed ? "m_mf_k_i" : "m_mf_k_8";
    const char* monthlyClass = fixed ? "w_kq_kqyb1" : "w_kq_kqyb";
    w_kq_kqyb* monthlyWindow = summariseMonth(monthlyItem, monthlyClass, "2026.11");
    ASSERT_TRUE(monthlyWindow);
    const char* table = fixed ? "kq_kqybb" : "kq_yy2026";
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(monthly(table, kStaff[i], fixed ? kFixedMonth : kMonth, "202611"), m.month[i]) << kStaff[i];
    for (const char* rylsh : kStaff) {
        const QHash<QString, Decimal> days = daysAddedUp(rylsh);
        for (const char* c : kSummed)
            EXPECT_EQ(monthly(table, rylsh, c, "202611"), days.value(c).normalized().toString().toStdString())
                << rylsh << " " << c;
        if (fixed) continue;
        for (const char* c : kSummedHours)
            EXPECT_EQ(monthly(table, rylsh, c, "202611"), days.value(c).normalized().toString().toStdString())
                << rylsh << " " << c;
    }

    // The monthly list: each overtime kind, the trip, 年休 and 补休 under their own headings, in hours.
    DataView* list = monthlyWindow->dw_6;
    const QStringList listed = [&] {
        QStringList out;
        for (long r = 1; r <= list->rowCount(); ++r) out << list->getItemString(r, "rylsh");
        return out;
    }();
    const struct {
        const char *rylsh, *column, *fixedColumn, *caption, *text;
    } cells[] = {{"000001", "jrjbsj", "jrjbsj", "周六日加班/时间(时)", "3.0"},
                 {"000001", "jbsj", "jbsj", "平日加班/时间(时)", "0.0"},
                 {"000001", "nxsj", "nx", "本月休假(小时)/年休", "24.0"},
                 {"000001", "c_xjsj", "c_xj", "本月休假(小时)/合计", "24.0"},
                 {"000002", "ccsj", "cc", "出差/时数", "8.0"},
                 {"000003", "jbsj", "jbsj", "平日加班/时间(时)", "2.0"},
                 {"000003", "tsjbsj", "tsjbsj", "节假日加班/时间(时)", "8.0"},
                 {"000004", "bxsj", "bx", "本月休假(小时)/补休", "8.0"},
                 {"000006", "kgsj", "kgsj", "旷工/时间(时)", "8.0"}};
    for (const auto& c : cells) {
        const QString column = QString::fromLatin1(fixed ? c.fixedColumn : c.column);
        const long row = listed.indexOf(QString::fromLatin1(c.rylsh)) + 1;
        ASSERT_GT(row, 0) << c.rylsh;
        EXPECT_TRUE(list->shownColumns().contains(column)) << c.column;
        EXPECT_EQ(captionOver(list, column), QString::fromUtf8(c.caption)) << c.column;
        EXPECT_EQ(list->display()->text(row, column), QString::fromUtf8(c.text))
            << c.rylsh << " " << c.column;
    }
    closeWindow(monthlyClass);

    // The pay.
    runPay(fixed ? QStringLiteral("考勤项目取自 月报表维护(固定表) (kq_kqybb): 年度月报表中没有本月数据")
                 : QStringLiteral("考勤项目取自 月报表维护 (kq_yy2026)"));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pay(kStaff[i]), m.pay[i]) << kStaff[i];
}

INSTANTIATE_TEST_SUITE_P(Windows, NovemberMonthOfEachWindow, ::testing::Range(0, kWindowCount),
                         [](const auto& info) {
                             return std::string(kWindows[info.param].cls).substr(2) + "_" +
                                    kWindows[info.param].kqbb;
                         });

}  // namespace
