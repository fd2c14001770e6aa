#pragma once

#include "attendance/monthly/w_kq_kqyb.h"
#include "base/schema/yearly_tables.h"
#include "daily_window_fixture.h"
#include "runtime/ui/button.h"
#include "runtime/ui/editmask.h"

namespace pelmo::test {

/// A salon's staff, punches and registrations summarised from the menu items of the daily windows and
/// then of the monthly windows, each figure read back from the tables.
class SalonTest : public DailyWindowTest {
protected:
    void member(const char* rylsh, const char* ygbh, const char* name, const char* card, const char* bcbh,
                const Value& dkcs) {
        StaffRow s;
        s.rylsh = rylsh;
        s.ygbh = ygbh;
        s.ygxm = name;
        s.ygkh = card;
        s.bcbh = bcbh;
        s.dkcs = dkcs;
        insertStaff(session->sqlca, s);
    }
    /// The salon: a company with one department, 事假 and 病假; a day shift with a lunch break (punch window
    /// of 120 minutes), a night, 09:00-18:00 with an hour's rest included and a rest shift (windows of 60),
    /// each with 5 minutes allowed late and early and a full day of 480; 张三 (0001) on the day shift with
    /// four swipes, 李四 (0002, card `liCard`) on the night with two, 王五 (0003) on 09:00-18:00 with his
    /// swipe count empty.
    void salon(const char* liCard) {
        exec("INSERT INTO rs_gszl (gsbh, gsmc) VALUES ('01', '总店')");
        exec("INSERT INTO rs_bmzl (gsbh, bmbh, bmmc) VALUES ('01', '0101', '美发部')");
        exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('09', '事假'), ('10', '病假')");
        shift("01", "两段班", "A", {"0800", "1200", "1300", "1700"}, 4, 120, 5, 480);
        shift("02", "夜班", "N", {"2200", "0600"}, 2, 60, 5, 480);
        shift("03", "白班", "B", {"0900", "1800"}, 2, 60, 5, 480, 60);
        shift("09", "休息", "R", {"0800", "1700"}, 2, 60, 5, 480);
        member("000001", "0001", "张三", "K0001", "01", 4);
        member("000002", "0002", "李四", liCard, "02", 2);
        member("000003", "0003", "王五", "K0003", "03", Value());
    }
    /// A staff member's punches of a day, in the yearly punch table and in the fixed one.
    void punches(const char* rylsh, const QString& day, std::initializer_list<const char*> times) {
        ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_jl", day.left(4).toInt()));
        for (const char* t : times)
            for (const QString& table : {yearly::table("kq_jl", day), QStringLiteral("kq_kqkjl")})
                exec(QStringLiteral(
                         "INSERT INTO %1 (rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, xzzw, kqfs, "
                         "zlxx, zrxx, dkcs, skrq, sksj, skjh) SELECT rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, "
                         "ygbh, ygkh, ygxm, xzzw, kqbz, zlxx, zrxx, dkcs, ?, ?, '01' FROM rs_ygzl WHERE "
                         "rylsh = ?")
                         .arg(table),
                     {day, t, rylsh});
    }
    /// The period summarised from the summary button of the daily window opened from its menu item; the
    /// window on the fixed tables names the staff its roster leaves out (`leftOut`).
    w_kq_kqrb* summarisePeriod(const char* item, const char* cls, const QString& from, const QString& to) {
        w_kq_kqrb* w = openFromMenu<w_kq_kqrb>(item, cls);
        EXPECT_TRUE(w);
        if (!w) return nullptr;
        summariseFrom(w, from, to, false);
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("本期考勤数据已经汇总完毕!!!") +
                                                 (QByteArray(cls) == "w_kq_kqrb1" ? leftOut : QString())});
        return w;
    }
    /// What the fixed window's summary adds for the staff a month's roster leaves out.
    static QString leftOutOf(const QString& month, const QString& names) {
        return QStringLiteral(
                   "\n\n以下职员 %1 没有排班, 按职员资料中的班次判定 (排班在 [考勤管理]-[考勤排班] "
                   "中设置):\n%2")
            .arg(month, names);
    }
    QString leftOut;  // of the next summary of the fixed window
    /// The month "yyyy.mm" computed in 计算工资 opened from its menu item: what it said.
    QStringList payFromMenu(const QString& month) {
        auto* w = openFromMenu<Window>("m_mf_k_e", "w_gz_gzjg");
        EXPECT_TRUE(w);
        if (!w) return {};
        messages->clear();
        whenOpened("w_gz_gzny", [month](Window& d) {
            d.findChild<EditMask*>(QStringLiteral("em_ny"))->setText(month);
            d.findChild<Button*>(QStringLiteral("cb_1"))->triggerClicked();
        });
        w->findChild<Button*>(QStringLiteral("cb_cal"))->triggerClicked();
        const QStringList said = messages->texts();
        closeWindow("w_gz_gzjg");
        return said;
    }
    /// The month "yyyy.mm" summarised from the monthly window opened from its menu item; `again` answers
    /// Yes to the question about a month summarised before.
    w_kq_kqyb* summariseMonth(const char* item, const char* cls, const QString& month = "2024.03",
                              bool again = false) {
        w_kq_kqyb* w = openFromMenu<w_kq_kqyb>(item, cls);
        EXPECT_TRUE(w);
        if (!w) return nullptr;
        messages->clear();
        messages->answer(1, "确实要汇总考勤月报表吗？");
        if (again) messages->answer(1, "本月数据已经汇总过, 真要重新汇总吗?");
        whenOpened("w_gz_gzny", [month](Window& d) {
            d.findChild<EditMask*>(QStringLiteral("em_ny"))->setText(month);
            d.findChild<Button*>(QStringLiteral("cb_1"))->triggerClicked();
        });
        w->cb_prn->triggerClicked();
        EXPECT_EQ(messages->texts().last(), "本期考勤月报表已经汇总完毕!!!");
        return w;
    }
    /// Columns of a staff member's monthly row of a month "yyyymm", joined with "|".
    std::string monthly(const char* table, const char* rylsh, const char* columns,
                        const char* kqny = "202403") {
        Values r;
        if (session->sqlca.selectInto(QStringLiteral("SELECT %1 FROM %2 WHERE rylsh = ? AND kqny = ?")
                                          .arg(QString::fromLatin1(columns), QString::fromLatin1(table)),
                                      {rylsh, kqny}, r) != 0)
            return "none";
        QStringList out;
        for (const Value& v : r) out << (v.isNumber() ? v.toDecimal().normalized().toString() : v.toString());
        return out.join(u'|').toStdString();
    }
};

}  // namespace pelmo::test
