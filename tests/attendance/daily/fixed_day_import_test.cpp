#include "attendance/daily/fixed_day_import.h"
#include "attendance/attendance_fixture.h"
#include "runtime/core/gbk.h"
#include "support/dbfaults.h"
#include "support/workers.h"

#include <QDir>
#include <QFile>

using namespace pelmo;
using namespace pelmo::kqdaily;

namespace {

const QString kDay = QStringLiteral("20240306");  // a Wednesday

/// Staff in service: 000001 on the day shift 01 (08:00 to 17:00 in the day's schedule), 000002 on the
/// time-based shift 02, 000003 on the rotating shift 03 (20:00 to 06:00), found by its second name "甲003";
/// 000004 has left. The month's punch file is written in the test's folder.
class FixedDayImportTest : public test::AttendanceDbTest {
protected:
    void SetUp() override {
        AttendanceDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        shift("01", "白班", 2);
        shift("02", "计时工", 2, "0800");
        shift("03", "倒班夜", 2);
        staff("000001", "00000001", "01");
        staff("000002", "00000002", "02");
        staff("000003", "00000003", "03");
        staff("000004", "00000004", "01", "0");
        exec("UPDATE rs_ygzl SET ygkh = 'N3', ywxm = '甲003' WHERE rylsh = '000003'");
        exec(
            "INSERT INTO kq_kqpbb (rylsh, kqrq, kqsj1, kqjg1) VALUES ('000001', '20240306', '0800', '1700'), "
            "('000003', '20240306', '2000', '0600')");
        folder = QDir(db->dir()).filePath("punches");
        QDir().mkpath(folder);
    }
    void exec(const QString& sql) {
        ASSERT_NE(sqlca.execute(sql), -1) << sqlca.sqlerrtext.toStdString();
        ASSERT_EQ(sqlca.commit(), 0);
    }
    void shift(const char* bcbh, const char* bcmc, int dkcs, const char* tsb1 = "") {
        test::insertShift(sqlca, bcbh, QString::fromUtf8(bcmc), bcbh, dkcs);
        exec(QStringLiteral("UPDATE kq_bcsj SET zdsj = 60, zxsj = 5, tsb1 = '%1' WHERE bcbh = '%2'")
                 .arg(QString::fromLatin1(tsb1), QString::fromLatin1(bcbh)));
    }
    void staff(const char* rylsh, const char* card, const char* bcbh, const char* lgbz = "1") {
        test::StaffRow s;
        s.rylsh = rylsh;
        s.ygbh = QString::fromLatin1(rylsh).right(4);
        s.ygxm = QStringLiteral("员工") + s.ygbh;
        s.ygkh = card;
        s.bcbh = bcbh;
        s.lgbz = lgbz;
        test::insertStaff(sqlca, s);
    }
    /// The month's file: lines "card date time" with a remark in Chinese after the time.
    void writeFile(const QStringList& lines, TextEncoding encoding = TextEncoding::Gbk,
                   const QString& name = "202403.TXT") {
        QStringList text;
        for (const QString& l : lines) text << l + QStringLiteral(" 正门");
        ASSERT_TRUE(writeTextFile(QDir(folder).filePath(name), text.join("\r\n") + "\r\n", encoding));
    }
    /// A line of the file; a card of Chinese characters counts them as characters in either code page.
    static QString line(const char* card, const char* day, const char* time) {
        return QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(card), -8).arg(day, time);
    }
    DayImportOutcome import(std::optional<bool> again = std::nullopt, const QString& day = kDay) {
        asked = 0;
        return importFixedDay(sqlca, day, folder, ImportRun{"20240401", "10:00:00", "王五"}, [&] {
            ++asked;
            return again.value_or(false);
        });
    }
    /// The four slots and counters of a staff member's row of the day.
    QString row(const char* rylsh, const QString& day = kDay) {
        const QList<Values> r = sqlca.selectAll(
            "SELECT kqsj1, kqjg1, kqsj2, kqjg2, kqsj3, kqjg3, kqsj4, kqjg4, cd, cdsj, zt, ztsj FROM kq_kqrbb "
            "WHERE rylsh = ? AND kqrq = ?",
            {QString::fromLatin1(rylsh), day});
        if (r.size() != 1) return QStringLiteral("%1 rows").arg(r.size());
        QStringList out;
        for (int n = 0; n < 4; ++n)
            out << (r[0][2 * n].toString() + u' ' + r[0][2 * n + 1].toString()).trimmed();
        out << QStringLiteral("cd=%1/%2 zt=%3/%4")
                   .arg(r[0][8].toDecimal().toString(), r[0][9].toDecimal().normalized().toString(),
                        r[0][10].toDecimal().toString(), r[0][11].toDecimal().normalized().toString());
        return out.join(u", ");
    }
    /// Attendance, late count and minutes, absence count and minutes of a staff member's row of a day.
    std::string figures(const char* rylsh, const QString& day) {
        const QList<Values> r =
            sqlca.selectAll("SELECT cqsj, cd, cdsj, kg, kgsj FROM kq_kqrbb WHERE rylsh = ? AND kqrq = ?",
                            {QString::fromLatin1(rylsh), day});
        if (r.size() != 1) return std::to_string(r.size()) + " rows";
        QStringList out;
        for (const Value& v : r[0]) out << v.toDecimal().normalized().toString();
        return out.join(u'|').toStdString();
    }
    long long punches(const QString& where = "1 = 1") {
        return count("SELECT COUNT(*) FROM kq_kqkjl WHERE " + where);
    }
    long long rows() { return count("SELECT COUNT(*) FROM kq_kqrbb WHERE kqrq = '20240306'"); }

    const QStringList kLines{
        line("00000001", "20240306", "08:10:00"), line("00000001", "20240306", "16:50:00"),
        line("00000002", "20240306", "08:10:00"), line("00000002", "20240306", "15:40:00"),
        line("甲003", "20240306", "20:12:00"),    line("甲003", "20240306", "05:58:00"),
        line("00000001", "20240306", "08:10:00"),  // the same line twice
        line("00000004", "20240306", "08:00:00"),  // has left
        line("0000001", "20240306", "08:00:00"),   // no card
        line("00000001", "20240305", "08:00:00"),  // another day
    };
    QString folder;
    int asked = 0;
};

TEST_F(FixedDayImportTest, ImportsTheDayFromAGbkOrUtf8FileOnceAndAReimportReplacesIt) {
    for (TextEncoding encoding : {TextEncoding::Gbk, TextEncoding::Utf8}) {
        SCOPED_TRACE(encoding == TextEncoding::Gbk ? "GBK" : "UTF-8");
        exec("DELETE FROM kq_kqrbb");
        exec("DELETE FROM kq_kqkjl");
        writeFile(kLines, encoding);
        DayImportOutcome out = import();
        ASSERT_EQ(out.kind, DayImportOutcome::Done) << out.message.toStdString();
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(out.lines, 9);
        EXPECT_EQ(out.added, 8);
        EXPECT_EQ(out.repeated, 1);
        EXPECT_EQ(out.unknown, 2);
        EXPECT_EQ(out.rows, 3);
        // One row for each staff member in service, placed and judged as the summary judges it; the late line
        // twice counts once. The time-based shift's half hour short is no early leave (was zt=1/30): the
        // summary books it as minutes missed, and so does the import.
        EXPECT_EQ(rows(), 3);
        EXPECT_EQ(row("000001"), "08:10:00 迟到, 16:50:00 早退, , , cd=1/10 zt=1/10");
        EXPECT_EQ(row("000002"), "08:10:00 正常上班, 15:40:00 正常下班, , , cd=0/0 zt=0/0");
        EXPECT_EQ(row("000003"), "20:12:00 迟到, 05:58:00 早退, , , cd=1/12 zt=1/2");
        // The day's punches, stamped by the run, with the staff values and the line's card; the other
        // day's line is not read. The cards of nobody in service are stored with no staff member.
        EXPECT_EQ(punches(), 8);
        EXPECT_EQ(punches("skrq = '20240306' AND skjh = '01' AND hzkh = '9999' AND hzrq = '20240401' AND "
                          "czy = '王五' AND bcbh IS NOT NULL"),
                  8);
        EXPECT_EQ(punches("rylsh = '000003' AND ygxm = '员工0003' AND ygkh = '甲003'"), 2);
        EXPECT_EQ(punches("rylsh IS NULL AND ygkh IN ('00000004', '0000001') AND ygbh = '' AND ygxm = '' AND "
                          "bmbh = '' AND bcbh = '' AND dkcs IS NULL"),
                  2);

        // Again: asked; no changes nothing, yes replaces the day's rows and punches without doubling them.
        exec("UPDATE kq_kqrbb SET bz = 'hand' WHERE rylsh = '000001'");
        out = import(false);
        EXPECT_EQ(out.kind, DayImportOutcome::Cancelled);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqrbb WHERE bz = 'hand'"), 1);
        out = import(true);
        ASSERT_EQ(out.kind, DayImportOutcome::Done) << out.message.toStdString();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(out.added, 8);
        EXPECT_EQ(out.repeated, 1);
        EXPECT_EQ(rows(), 3);
        EXPECT_EQ(punches(), 8);
        EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqrbb WHERE bz = 'hand'"), 0);
        EXPECT_EQ(row("000001"), "08:10:00 迟到, 16:50:00 早退, , , cd=1/10 zt=1/10");
    }
}

// A staff member who joins the day after keeps no row of the day, as in a summary: his punches stay in the
// punch table and the closing message names him with where the dates are set.
TEST_F(FixedDayImportTest, ADayBeforeTheJoiningKeepsNoRowAndItsPunchedStaffAreNamed) {
    exec("UPDATE rs_ygzl SET jbdwsj = '20240307' WHERE rylsh = '000001'");
    writeFile(kLines);
    const DayImportOutcome out = import();
    ASSERT_EQ(out.kind, DayImportOutcome::Done) << out.message.toStdString();
    EXPECT_EQ(row("000001"), "0 rows");
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(out.rows, 2);
    EXPECT_EQ(punches("rylsh = '000001'"), 2);
    ASSERT_EQ(out.punchedOutside.size(), 1);
    EXPECT_EQ(out.punchedOutside[0].ygbh, "0001");
    EXPECT_EQ(out.punchedOutside[0].days, 1);
    EXPECT_TRUE(dayImportText(out).endsWith(
        "\n以下职员入职时间之前或离职时间之后的打卡日子没有记入日报表 (入职时间、离职时间在 职员资料 中设置):"
        "\n员工0001(0001): 1 天"))
        << dayImportText(out).toStdString();
}

TEST_F(FixedDayImportTest, PunchesStoredBeforeTheFirstImportStayAndAreNotStoredTwice) {
    exec(
        "INSERT INTO kq_kqkjl (rylsh, ygkh, skrq, sksj, skjh) VALUES ('000001', '00000001', '20240306', "
        "'08:10:00', '07'), ('000002', '00000002', '20240306', '12:00:00', '07')");
    writeFile(kLines);
    const DayImportOutcome out = import();
    ASSERT_EQ(out.kind, DayImportOutcome::Done) << out.message.toStdString();
    EXPECT_EQ(out.added, 7);
    EXPECT_EQ(out.repeated, 2);
    EXPECT_EQ(punches(), 9);
    EXPECT_EQ(punches("skjh = '07'"), 2);
    // A punch stored already is placed all the same; one the file lacks is not.
    EXPECT_EQ(row("000001"), "08:10:00 迟到, 16:50:00 早退, , , cd=1/10 zt=1/10");
    EXPECT_EQ(row("000002"), "08:10:00 正常上班, 15:40:00 正常下班, , , cd=0/0 zt=0/0");
}

TEST_F(FixedDayImportTest, AFileTheDatabaseRefusesKeepsTheDaysEarlierRowsAndPunches) {
    writeFile(kLines);
    ASSERT_EQ(import().kind, DayImportOutcome::Done);
    exec("UPDATE kq_kqrbb SET bz = 'hand' WHERE rylsh = '000001'");
    test::refuseRows(sqlca, "kq_kqkjl", "sksj", "09:09:09");
    writeFile(QStringList(kLines) << line("00000002", "20240306", "09:09:09"));
    const DayImportOutcome out = import(true);
    EXPECT_EQ(out.kind, DayImportOutcome::Failed);
    // The file's line of the punch refused; the database's words go to the details.
    EXPECT_EQ(out.message, "导入失败, 本日原有的考勤数据保持不变: 文件第 11 行不能存入数据库!!!");
    EXPECT_TRUE(out.details.contains("row refused")) << out.details.toStdString();
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqrbb WHERE bz = 'hand'"), 1);
    EXPECT_EQ(punches(), 8);
    EXPECT_FALSE(sqlca.inTransaction());
}

// A staff member whose card is longer than the file's field punches by the second name; the day's row
// carries the card whole, his punches the card of their lines.
TEST_F(FixedDayImportTest, ACardOfFourteenCharactersIsCopiedIntoTheDaysRowAndPunches) {
    staff("000005", "C2024030600014", "01");
    exec("UPDATE rs_ygzl SET ywxm = 'S005' WHERE rylsh = '000005'");
    writeFile(QStringList(kLines) << line("S005", "20240306", "07:58:00")
                                  << line("S005", "20240306", "17:02:00"));
    const DayImportOutcome out = import();
    ASSERT_EQ(out.kind, DayImportOutcome::Done) << out.message.toStdString();
    EXPECT_EQ(out.added, 10);
    EXPECT_EQ(punches("rylsh = '000005' AND ygkh = 'S005'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqrbb WHERE rylsh = '000005' AND ygkh = 'C2024030600014'"), 1);
}

// The file holds 8 characters of a card: a longer card is found by its first 8 when one staff member in
// service has a card that begins so (a card of exactly those characters, or a second name, first). A card
// that names nobody is stored with its card and without a staff member, once a second, and goes into no
// day's row; the closing message counts such lines and says where they are.
TEST_F(FixedDayImportTest, ALongerCardIsFoundByItsFirstEightAndACardOfNobodyIsStoredWithoutAStaffMember) {
    staff("000005", "1234567890", "01");
    staff("000006", "8765432100", "01");
    staff("000007", "8765432199", "01");  // begins like 000006's
    staff("000008", "5555555500", "01");
    staff("000009", "55555555", "01");  // these very characters
    staff("000010", "6666666600", "01");
    exec("UPDATE rs_ygzl SET ywxm = '66666666' WHERE rylsh = '000001'");  // a second name
    writeFile({line("12345678", "20240306", "08:00:00"), line("87654321", "20240306", "08:00:00"),
               line("55555555", "20240306", "08:01:00"), line("66666666", "20240306", "08:02:00"),
               line("X1", "20240306", "08:00:00"), line("X1", "20240306", "08:00:00"),
               line("X2", "20240306", "08:00:00")});
    const DayImportOutcome out = import();
    ASSERT_EQ(out.kind, DayImportOutcome::Done) << out.message.toStdString();
    QStringList stored;
    for (const Values& r : sqlca.selectAll("SELECT rylsh, ygkh, sksj FROM kq_kqkjl"))
        stored << QStringLiteral("%1 %2 %3")
                      .arg(r[0].isNull() ? "-" : r[0].toString(), r[1].toString(), r[2].toString());
    stored.sort();
    EXPECT_EQ(stored, (QStringList{"- 87654321 08:00:00", "- X1 08:00:00", "- X2 08:00:00",
                                   "000001 66666666 08:02:00", "000005 12345678 08:00:00",
                                   "000009 55555555 08:01:00"}));
    EXPECT_EQ(out.unknown, 4);
    EXPECT_EQ(out.added, 6);
    EXPECT_EQ(out.repeated, 1);
    // Only a punch of somebody is placed in a day's row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqrbb WHERE kqsj1 = '08:00:00' AND rylsh = '000005'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqrbb WHERE kqsj1 <> '' AND rylsh IN ('000006', '000007')"), 0);
    EXPECT_TRUE(dayImportText(out).contains(
        "卡号未对应在职员工的打卡记录 4 条, 已按文件中的卡号存入 考勤卡记录(固定表), 没有计入日报表"))
        << dayImportText(out).toStdString();
}

TEST_F(FixedDayImportTest, TheDayTheFolderAndTheFileAreCheckedBeforeAnythingIsWritten) {
    writeFile(kLines);
    ASSERT_EQ(import().kind, DayImportOutcome::Done);
    struct Case {
        const char* name;
        QString day;
        QString folder;
        QStringList lines;    // empty: no file of the month
        const char* message;  // what the message says
    };
    const Case cases[] = {
        {"NoDay", "20240230", folder, kLines, "导入日期\"20240230\"不是有效的日期!!!"},
        {"NoFolder", kDay, " ", kLines, "请先选择考勤文本文件所在的文件夹!!!"},
        {"MissingFolder", kDay, folder + "/nope", kLines, "不存在!!!"},
        {"NoFile", kDay, folder, {}, "中没有考勤文本文件 202403.TXT!!!"},
        {"ShortLine", kDay, folder, {kLines[0], "00000001 20240306 08:1"}, "第 2 行不足 26 个字符"},
        {"NoDate",
         kDay,
         folder,
         {kLines[0], line("00000001", "20240231", "08:00:00")},
         "第 2 行的日期\"20240231\"不是有效的日期"},
        {"NoTime",
         kDay,
         folder,
         {kLines[0], line("00000001", "20240306", "08:61:00")},
         "第 2 行的时间\"08:61:00\"不是有效的时间"},
        {"NoBlankBeforeTheTime",
         kDay,
         folder,
         {kLines[0], "00000001 2024030617:05:00 正门"},
         "第 2 行的时间\"7:05:00 \"不是有效的时间"},
        {"NoLineOfTheDay",
         kDay,
         folder,
         {line("00000001", "20240305", "08:00:00")},
         "中没有 2024.03.06 的打卡记录!!!"},
    };
    const QString file = QDir(folder).filePath("202403.TXT");
    const QString keep = folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        if (!c.lines.isEmpty()) writeFile(c.lines);
        folder = c.folder;
        const DayImportOutcome out = import(true, c.day);
        folder = keep;
        EXPECT_EQ(out.kind, DayImportOutcome::Refused);
        EXPECT_EQ(asked, 0);
        EXPECT_TRUE(out.message.contains(QString::fromUtf8(c.message))) << out.message.toStdString();
        EXPECT_TRUE(out.message.endsWith("!!!"));
        EXPECT_EQ(rows(), 3);
        EXPECT_EQ(punches(), 8);
    }
}

TEST_F(FixedDayImportTest, RegistrationsHolidaysAndTheFileNameInAnyCase) {
    // 000002 on leave on the day, the 6th of March a holiday; the file named in lower case.
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('01', '事假')");
    exec("INSERT INTO kq_kqjl (rylsh, kqbm, qsrq, zzrq) VALUES ('000002', '01', '20240301', '20240306')");
    exec("INSERT INTO kq_jjrq (rq, mc) VALUES ('0306', '节日')");
    writeFile({line("00000001", "20240306", "08:00:00")}, TextEncoding::Utf8, "202403.txt");
    const DayImportOutcome out = import();
    ASSERT_EQ(out.kind, DayImportOutcome::Done) << out.message.toStdString();
    // As the summary judges them: a holiday whose lone punch works no pair rests, both its slots reading
    // 休息, and a leave books nothing on a day off (were 加班 and 事假).
    EXPECT_EQ(row("000001"), "08:00:00 休息, 休息, , , cd=0/0 zt=0/0");
    EXPECT_EQ(row("000002"), "休息, 休息, , , cd=0/0 zt=0/0");
}

TEST_F(FixedDayImportTest, EachStaffMembersDayIsJudgedByModeSwipesAndWeekendRule) {
    // Saturday 2 March 2024, on the day shift 08:00 to 17:00 of the day's schedule.
    struct Case {
        const char* rylsh;
        const char* mode;
        int dkcs;
        const char* saturday;
        QStringList times;
        const char* row;
    };
    const Case cases[] = {
        // Judged as the summary judges the day: an unscheduled Saturday is a day off, nobody is late on it,
        // its pairs and one-swipe punches are its overtime, and one nobody worked rests.
        {"000011", "上下班", 2, "休息", {"08:10:00"}, "08:10:00 休息, 休息, , , cd=0/0 zt=0/0"},
        {"000012",
         "不打卡",
         2,
         "上班",
         {"08:10:00", "16:50:00"},
         "08:10:00 周六日加班, 16:50:00 周六日加班, , , cd=0/0 zt=0/0"},
        {"000013",
         "上班",
         4,
         "上班",
         {"08:00:00", "16:50:00"},
         "08:00:00 周六日加班, 16:50:00 周六日加班, , , cd=0/0 zt=0/0"},
        {"000014", "下班", 2, "上班", {"08:10:00"}, "08:10:00 周六日加班, 周六日加班, , , cd=0/0 zt=0/0"},
        {"000015", "不刷卡", 5, "休息", {"08:10:00"}, "08:10:00 休息, 休息, 休息, 休息, cd=0/0 zt=0/0"},
    };
    exec("UPDATE rs_ygzl SET lgbz = '0'");
    QStringList file;
    for (const Case& c : cases) {
        const QString card = QStringLiteral("C") + QString::fromLatin1(c.rylsh);
        test::StaffRow s;
        s.rylsh = c.rylsh;
        s.ygbh = QString::fromLatin1(c.rylsh).right(4);
        s.ygxm = QStringLiteral("员工") + s.ygbh;
        s.ygkh = card;
        s.kqbz = QString::fromUtf8(c.mode);
        s.dkcs = c.dkcs;
        test::insertStaff(sqlca, s);
        exec(QStringLiteral("UPDATE rs_ygzl SET zlxx = '%1' WHERE rylsh = '%2'")
                 .arg(QString::fromUtf8(c.saturday), QString::fromLatin1(c.rylsh)));
        exec(QStringLiteral(
                 "INSERT INTO kq_kqpbb (rylsh, kqrq, kqsj1, kqjg1) VALUES ('%1', '20240302', '0800', '1700')")
                 .arg(QString::fromLatin1(c.rylsh)));
        for (const QString& t : c.times)
            file << line(card.toLatin1().constData(), "20240302", t.toLatin1().constData());
    }
    writeFile(file);
    const DayImportOutcome out = import(std::nullopt, "20240302");
    ASSERT_EQ(out.kind, DayImportOutcome::Done) << out.message.toStdString();
    for (const Case& c : cases) EXPECT_EQ(row(c.rylsh, "20240302"), QString::fromUtf8(c.row)) << c.rylsh;
}

TEST_F(FixedDayImportTest, ADayWithoutAScheduleRowIsJudgedByTheStaffMembersOwnShiftOrItsStaffAreNamed) {
    // Thursday 7 March, no schedule row of the day: 000005 on a day shift of 09:00 to 18:00 without
    // tolerance; 000001's shift has no times.
    shift("04", "白班", 2);
    exec("UPDATE kq_bcsj SET zxsj = 0, tsb1 = '0900', txb1 = '1800' WHERE bcbh = '04'");
    staff("000005", "00000005", "04");
    writeFile({line("00000005", "20240307", "09:10:00"), line("00000005", "20240307", "18:00:00"),
               line("00000001", "20240307", "08:10:00")});
    DayImportOutcome out = import(std::nullopt, "20240307");
    ASSERT_EQ(out.kind, DayImportOutcome::Done) << out.message.toStdString();
    EXPECT_EQ(row("000005", "20240307"), "09:10:00 迟到, 18:00:00 正常下班, , , cd=1/10 zt=0/0");
    // A lone punch on a shift without times leaves the day as if nobody had punched: absent.
    EXPECT_EQ(row("000001", "20240307"), "08:10:00 旷工, 旷工, , , cd=0/0 zt=0/0");
    EXPECT_EQ(out.unjudged, QStringList{"员工0001(0001)"});
    const QString text = dayImportText(out);
    EXPECT_TRUE(text.contains("没有可对照的上下班时间") && text.contains("员工0001(0001)") &&
                text.contains("班次设置"))
        << text.toStdString();
    // The day judged as the summary judges it, its minutes with its words: 10 minutes late and the day
    // attended; the lone punch on a shift without times misses the full day.
    EXPECT_EQ(figures("000005", "20240307"), "480|1|10|0|0");
    EXPECT_EQ(figures("000001", "20240307"), "0|0|0|1|480");

    // Summarised since, then imported again: the day's rows are judged anew, with every figure.
    exec("UPDATE kq_kqrbb SET cqsj = 0, kg = 1, kgsj = 480 WHERE rylsh = '000005' AND kqrq = '20240307'");
    out = import(true, "20240307");
    ASSERT_EQ(out.kind, DayImportOutcome::Done) << out.message.toStdString();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(figures("000005", "20240307"), "480|1|10|0|0");
    EXPECT_EQ(row("000005", "20240307"), "09:10:00 迟到, 18:00:00 正常下班, , , cd=1/10 zt=0/0");
}

TEST_F(FixedDayImportTest, WorkstationsImportingTheSameDayAtOnceLeaveItOnce) {
    if (test::backend() != Backend::PostgreSQL) GTEST_SKIP() << "workstations share the PostgreSQL server";
    writeFile(kLines);
    qputenv("PELMO_DAY_FOLDER", folder.toUtf8());
    const test::WorkerRun run = test::runWorkers(db->params(), "FixedDayImportWorker.ImportsTheDay", 4);
    EXPECT_EQ(run.failed, 0) << run.output.toStdString();
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(punches(), 8);  // the cards of nobody once each too
    EXPECT_EQ(row("000001"), "08:10:00 迟到, 16:50:00 早退, , , cd=1/10 zt=1/10");
    EXPECT_EQ(row("000003"), "20:12:00 迟到, 05:58:00 早退, , , cd=1/12 zt=1/2");
}

TEST(FixedDayImportWorker, ImportsTheDay) {
    auto params = test::workerParams();
    if (!params) GTEST_SKIP() << "run by the concurrency tests only";
    Transaction tr(QStringLiteral("worker"));
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    const QString folder = QString::fromUtf8(qgetenv("PELMO_DAY_FOLDER"));
    test::waitForStart();
    const DayImportOutcome out =
        importFixedDay(tr, kDay, folder, ImportRun{"20240401", "10:00:00", "王五"}, [] { return true; });
    EXPECT_EQ(out.kind, DayImportOutcome::Done) << out.message.toStdString();
}

TEST(DayFileTest, ReadsFixedPositionsInEitherCodePage) {
    const QString text =
        QStringLiteral("K1       20240306 08:00:00 正门\r\n\r\n00000002 20240307 23:59:59\n");
    for (const QByteArray& bytes : {gbk::encode(text), text.toUtf8()}) {
        const collect::FileRead r = readDayFile(bytes);
        ASSERT_EQ(r.badLine, 0) << r.reason.toStdString();
        ASSERT_EQ(r.records.size(), 2);
        EXPECT_EQ(r.records[0].ygkh, "K1");
        EXPECT_EQ(r.records[0].skrq, "20240306");
        EXPECT_EQ(r.records[0].sksj, "08:00:00");
        EXPECT_EQ(r.records[1].line, 3);
        EXPECT_EQ(r.records[1].ygkh, "00000002");
    }
    const collect::FileRead bad =
        readDayFile(QByteArray("00000001 20240306 08:00:00\n00000001 20240306 08:00:00 \x81\x20"));
    EXPECT_EQ(bad.badLine, 2);
    EXPECT_TRUE(bad.records.isEmpty());
}

}  // namespace
