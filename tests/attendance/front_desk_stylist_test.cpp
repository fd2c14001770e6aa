// A stylist added at the front desk (员工管理 → 员工资料) beside the staff 职员资料 already holds, then
// summarised in 考勤日报表维护 and in 日报表维护(固定表), and imported there from text: no 工号 is given
// twice, his organisation codes are the organisation's own or none, and he is judged from the day he was
// entered. Each window from its menu item; both backends.
#include "base/schema/yearly_tables.h"
#include "frontdesk/catalog/w_mf_fwyxm.h"
#include "runtime/core/gbk.h"
#include "salon_fixture.h"

#include <QDir>

using namespace pelmo;

namespace {

const QString kClash = QStringLiteral(
    "编号 0001 已经是职员资料中在职员工 张一 的工号，工号不能重复，请另填编号!!!\n"
    "李二 在职员资料中的工号是 0005，填 0005 即为同一员工。");

/// 张一 (0001) and 李二 (0005) of team 甲组 in 职员资料, hired on 1 April 2024, on the day shift; the front
/// desk of venue 01 has no staff yet; the chain's headquarters code is the default 7777, a company the
/// organisation does not hold.
class FrontDeskStylistTest : public test::SalonTest {
protected:
    void SetUp() override {
        test::SalonTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        oneTeam();
        shift("01", "白班", "A", {"0800", "1700"}, 2);
        staff("000001", "0001", "张一");
        staff("000002", "0005", "李二");
        exec("UPDATE rs_ygzl SET jbdwsj = '20240401'");
        setting("XT_LSBH", "7777");
    }
    w_mf_fwyxm* openFrontDeskStaff() { return openFromMenu<w_mf_fwyxm>("m_mf_f_1", "w_mf_fwyxm"); }
    /// 增加 and a stylist's row typed as the cashier types it; the row's number.
    long addStylist(w_mf_fwyxm* w, const char* fwyh, const char* name, const char* fwkh) {
        w->cb_add->triggerClicked();
        const long n = w->dw_1->rowCount();
        type(w->dw_1, n, "fwyh", fwyh);
        type(w->dw_1, n, "fwyxm", QString::fromUtf8(name));
        type(w->dw_1, n, "fwkh", fwkh);
        type(w->dw_1, n, "rylb", QStringLiteral("发型师"));
        return n;
    }
    void punch(const QString& rylsh, const char* day, const char* time) {
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_jl", 2024));
        exec(
            "INSERT INTO kq_jl2024 (rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, kqfs, dkcs, skrq, "
            "sksj, skjh) SELECT rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, kqbz, dkcs, ?, ?, "
            "'01' "
            "FROM rs_ygzl WHERE rylsh = ?",
            {day, time, rylsh});
    }
};

TEST_F(FrontDeskStylistTest, IsGivenNoStaffNumberTwiceNoUnitTheOrganisationLacksAndNoDayBeforeHisEntry) {
    w_mf_fwyxm* w = openFrontDeskStaff();
    ASSERT_TRUE(w);
    const long n = addStylist(w, "001", "李二", "0002");
    messages->clear();
    w->cb_ok->triggerClicked();
    // 0001 is 张一's: refused by name, nothing stored, the typing kept with the cursor on the number.
    EXPECT_EQ(messages->texts(), QStringList{kClash});
    EXPECT_EQ(count("SELECT count(*) FROM cy_fwyk"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM rs_ygzl"), 2);
    EXPECT_EQ(text("SELECT ygxm FROM rs_ygzl WHERE ygbh = '0001'"), "张一");
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_EQ(w->dw_1->getItemString(n, "fwyxm"), "李二");
    EXPECT_EQ(w->dw_1->getRow(), n);
    EXPECT_EQ(w->dw_1->getColumnName(), "fwyh");

    // His own 工号 of 职员资料: the stylist is that staff member, no second one.
    type(w->dw_1, n, "fwyh", "5");
    messages->clear();
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM rs_ygzl"), 2);
    EXPECT_EQ(text("SELECT rylsh FROM cy_fwyk WHERE ctbm = '01' AND fwyh = '0005'"), "000002");
    EXPECT_EQ(text("SELECT ygkh || '|' || bmbh || '|' || jbdwsj FROM rs_ygzl WHERE rylsh = '000002'"),
              "K0005|0101|20240401")
        << "his record's clock card stays";

    // A stylist of a number nobody holds is a staff member of his own, in no unit the organisation lacks.
    addStylist(w, "9", "王七", "0009");
    messages->clear();
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    const QString rylsh = text("SELECT rylsh FROM rs_ygzl WHERE ygxm = '王七'");
    ASSERT_FALSE(rylsh.isEmpty());
    Values r;
    ASSERT_EQ(
        session->sqlca.selectInto(
            "SELECT ygbh, gsbh, bmbh, ksbh, bzbh, jbdwsj, czrq FROM rs_ygzl WHERE rylsh = ?", {rylsh}, r),
        0);
    QStringList got;
    for (const Value& v : r) got << v.toString();
    EXPECT_EQ(got, (QStringList{"0009", "", "", "", "", "", "20240506"}));
    EXPECT_EQ(count("SELECT count(*) FROM (SELECT ygbh FROM rs_ygzl GROUP BY ygbh HAVING count(*) > 1) t"),
              0);

    // Entered on Monday 6 May without a hire date: the summary judges him from that day on. The 3rd, which
    // he punched before the front desk knew him, is judged as any day; the other days before are none of his.
    punch(rylsh, "20240503", "07:58:00");
    punch(rylsh, "20240503", "17:02:00");
    // The first week of May summarised in the daily window of a menu item.
    const auto summarised = [this](const char* item, const char* cls) {
        w_kq_kqrb* w = openFromMenu<w_kq_kqrb>(item, cls);
        if (w) summariseFrom(w, "2024.05.01", "2024.05.07", false);
        EXPECT_TRUE(w && !messages->texts().isEmpty() &&
                    messages->texts().last().startsWith("本期考勤数据已经汇总完毕!!!"))
            << cls << ": " << messages->texts().join("\n").toStdString();
        return w;
    };
    ASSERT_TRUE(summarised("m_mf_k_7", "w_kq_kqrb"));
    const QByteArray who = rylsh.toLatin1();
    for (const char* day : {"20240501", "20240502", "20240504", "20240505"})
        EXPECT_EQ(daily(who.constData(), day, "kg"), "none") << day;
    EXPECT_EQ(daily(who.constData(), "20240503", "cqsj, kg"), "8|0");
    EXPECT_EQ(daily(who.constData(), "20240506", "cqsj, kg, kgsj"), "0|1|8");
    EXPECT_EQ(daily(who.constData(), "20240507", "kg, kgsj"), "1|8");
    // Hired before the period: every weekday of it is his, absent where he did not come.
    EXPECT_EQ(daily("000001", "20240501", "kg, kgsj"), "1|8");

    // The same in 日报表维护(固定表), its summary and its text import (were 出勤 480 on each day before).
    exec(
        "INSERT INTO kq_kqkjl (rylsh, ygbh, ygkh, ygxm, bcbh, dkcs, skrq, sksj, skjh) SELECT rylsh, ygbh, "
        "ygkh, ygxm, bcbh, dkcs, skrq, sksj, skjh FROM kq_jl2024");
    tables = TableSet::Fixed;
    w_kq_kqrb* fixed = summarised("m_mf_k_r", "w_kq_kqrb1");
    ASSERT_TRUE(fixed);
    for (const char* day : {"20240501", "20240502", "20240504", "20240505"})
        EXPECT_EQ(daily(who.constData(), day, "kg, cqsj"), "none") << day;
    EXPECT_EQ(daily(who.constData(), "20240503", "kqsj1, kqsj2"), "07:58:00|17:02:00");
    EXPECT_NE(daily(who.constData(), "20240506", "kqrq"), "none");
    const QString folder = punchFolder("202405", {"K0001    20240502 08:00:00"});
    ASSERT_FALSE(folder.isEmpty());
    const QStringList said = textImport(fixed, "2024.05.02", folder);
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said.last().startsWith("本日考勤数据已经导入完毕!!!")) << said.join("\n").toStdString();
    EXPECT_EQ(daily(who.constData(), "20240502", "kg, cqsj"), "none");
    EXPECT_NE(daily("000001", "20240502", "kqrq"), "none");
}

// Linked to his 职员资料 record by the 工号 the refusal names, 李二 keeps the time-clock card the clerk typed
// there, also when his row is saved again; the next punch import of 日报表维护(固定表) books his punches,
// and his month in 月报表维护(固定表) counts the days he worked.
TEST_F(FrontDeskStylistTest, LinkedToHisRecordHeKeepsHisClockCardAndHisPunchesAreBooked) {
    exec("UPDATE rs_ygzl SET ygkh = '10000002' WHERE rylsh = '000002'");
    w_mf_fwyxm* w = openFrontDeskStaff();
    ASSERT_TRUE(w);
    const long n = addStylist(w, "1", "李二", "0002");
    messages->clear();
    w->cb_ok->triggerClicked();
    ASSERT_EQ(messages->texts(), QStringList{kClash});
    type(w->dw_1, n, "fwyh", "5");
    messages->clear();
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(text("SELECT rylsh FROM cy_fwyk WHERE ctbm = '01' AND fwyh = '0005'"), "000002");
    EXPECT_EQ(text("SELECT ygkh FROM rs_ygzl WHERE rylsh = '000002'"), "10000002");
    // Saved again at the front desk: the card stays the clock's.
    w->cb_modi->triggerClicked();
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(text("SELECT ygkh FROM rs_ygzl WHERE rylsh = '000002'"), "10000002");
    EXPECT_EQ(text("SELECT fwkh FROM cy_fwyk WHERE ctbm = '01' AND fwyh = '0005'"), "0002");
    closeWindow("w_mf_fwyxm");

    // His punches of two days, by the card the clock knows him by.
    const QString folder = QDir(db->dir()).filePath("打卡");
    QDir().mkpath(folder);
    ASSERT_TRUE(writeTextFile(QDir(folder).filePath("202405.TXT"),
                              "10000002 20240506 07:58:00 正门\r\n"
                              "10000002 20240506 17:02:00 正门\r\n"
                              "10000002 20240507 07:55:00 正门\r\n"
                              "10000002 20240507 17:05:00 正门\r\n",
                              TextEncoding::Gbk));
    tables = TableSet::Fixed;
    auto* fixedDaily = openFromMenu<w_kq_kqrb>("m_mf_k_r", "w_kq_kqrb1");
    ASSERT_TRUE(fixedDaily);
    for (const char* day : {"2024.05.06", "2024.05.07"}) {
        const QStringList said = textImport(fixedDaily, QString::fromLatin1(day), folder);
        EXPECT_FALSE(said.join(u'\n').contains("卡号未对应在职员工")) << said.join(u'\n').toStdString();
    }
    // Summarised and then the month: his two days worked (this window books minutes), none absent.
    summariseFrom(fixedDaily, "2024.05.06", "2024.05.07", true);
    for (const char* day : {"20240506", "20240507"})
        EXPECT_EQ(daily("000002", day, "kqjg1, kqjg2, cqsj, kg"), "正常上班|正常下班|480|0") << day;
    closeWindow("w_kq_kqrb1");
    ASSERT_TRUE(summariseMonth("m_mf_k_i", "w_kq_kqyb1", "2024.05"));
    EXPECT_EQ(monthly("kq_kqybb", "000002", "bycq, kg, kgsj", "202405"), "16|0|0");
}

}  // namespace
