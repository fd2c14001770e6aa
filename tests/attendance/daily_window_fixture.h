#pragma once

#include "attendance/daily/w_kq_kqrb.h"
#include "attendance/daily/w_kq_wbdr.h"
#include "attendance/punch/w_kq_kqrq.h"
#include "attendance_fixture.h"
#include "runtime/core/gbk.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/singlelineedit.h"

#include <QDir>

namespace pelmo::test {

/// A daily window as its menu item opens it, and the tables it works on.
struct DailyKind {
    const char* item;
    const char* className;
    TableSet tables;
};
inline constexpr DailyKind kStanding{"m_mf_k_7", "w_kq_kqrb", TableSet::Yearly};
inline constexpr DailyKind kSecond{"m_mf_k_n", "w_kq_kqrb2", TableSet::Yearly};
inline constexpr DailyKind kThird{"m_mf_k_o", "w_kq_kqrb3", TableSet::Yearly};
inline constexpr DailyKind kFixed{"m_mf_k_r", "w_kq_kqrb1", TableSet::Fixed};

/// The daily windows' tests: their staff, the period asked by the summary, typing into the list and the
/// form, and the daily rows read back from the tables the window works on.
class DailyWindowTest : public AttendanceWindowTest {
protected:
    /// The company 总店 with its department 美发部, section 一科 and team 甲组.
    void oneTeam() {
        exec("INSERT INTO rs_gszl (gsbh, gsmc) VALUES ('01', '总店')");
        exec("INSERT INTO rs_bmzl (gsbh, bmbh, bmmc) VALUES ('01', '0101', '美发部')");
        exec("INSERT INTO rs_kszl (gsbh, bmbh, ksbh, ksmc) VALUES ('01', '0101', '010101', '一科')");
        exec(
            "INSERT INTO rs_bzzl (gsbh, bmbh, ksbh, bzbh, bzmc) VALUES ('01', '0101', '010101', '01010101', "
            "'甲组')");
    }
    void staff(const char* rylsh, const char* ygbh, const char* name, const char* bcbh = "01", int dkcs = 2) {
        StaffRow s = staffRow(rylsh, ygbh, name);
        s.bcbh = bcbh;
        s.dkcs = dkcs;
        insertStaff(session->sqlca, s);
    }
    /// A shift with its periods' times "hhmm" (on 1, off 1, on 2, off 2), a punch window of `window`
    /// minutes, 5 minutes allowed late and `early` early, a full day of `full` (8 hours unless said) and
    /// `rest` minutes of rest included.
    void shift(const char* bcbh, const char* bcmc, const char* bcdm,
               std::initializer_list<const char*> periods, int dkcs, int window = 30, int early = 10,
               int full = 8, int rest = 0) {
        static const char* const names[] = {"tsb1", "txb1", "tsb2", "txb2"};
        QStringList columns{"bcbh", "bcmc", "bcdm", "qqsj", "dkcs", "zdsj", "zxsj", "ztsj"};
        Values values{bcbh, bcmc, bcdm, full, dkcs, window, 5, early};
        if (rest > 0) {
            columns << QStringLiteral("xxsj");
            values << rest;
        }
        int i = 0;
        for (const char* t : periods) {
            columns << QString::fromLatin1(names[i++]);
            values << QString::fromLatin1(t);
        }
        exec(QStringLiteral("INSERT INTO kq_bcsj (%1) VALUES (%2)")
                 .arg(columns.join(u", "), QStringList(columns.size(), QStringLiteral("?")).join(u", ")),
             values);
    }
    void datesChosen(const QString& from, const QString& to) {
        whenOpened("w_kq_kqrq", [=](Window& d) {
            auto* dates = qobject_cast<w_kq_kqrq*>(&d);
            dates->em_ks->setText(from);
            dates->em_js->setText(to);
            dates->cb_1->triggerClicked();
        });
    }
    /// The period summarised from the window's summary button, Yes answered to the question about a
    /// period summarised before (`again`).
    void summariseFrom(w_kq_kqrb* w, const QString& from, const QString& to, bool again,
                       int handChanged = 0) {
        messages->clear();
        if (again) messages->answer(1, "本期考勤报表已经汇总过，需要重新汇总吗?");
        // The question about rows changed by hand: 1 Yes, 2 No, 0 not asked.
        if (handChanged) messages->answer(handChanged, QStringLiteral("修改过"));
        datesChosen(from, to);
        w->cb_prn_clicked();
    }
    /// What "&T 文本导入" of the window on the fixed tables says of a day "yyyy.mm.dd" imported from a
    /// folder, Yes answered to a day imported before.
    QStringList textImport(w_kq_kqrb* w, const QString& day, const QString& folder) {
        messages->clear();
        const QString stored = QString(day).remove(u'.');
        if (session->sqlca
                .selectValue(QStringLiteral("SELECT COUNT(*) FROM kq_kqrbb WHERE kqrq = ?"), {stored})
                .value_or(Value(0))
                .toInt() > 0)
            messages->answer(1, "的考勤数据已经导入过");
        whenOpened("w_kq_wbdr", [=](Window& d) {
            auto& dialog = static_cast<w_kq_wbdr&>(d);
            dialog.em_rq->setText(day);
            dialog.sle_wjj->setText(folder);
            dialog.cb_1->triggerClicked();
        });
        w->cb_t->triggerClicked();
        return messages->texts();
    }
    /// The test's folder of punch text files, holding the month's file "yyyymm.TXT" of `lines` in GBK; empty
    /// when it could not be written.
    QString punchFolder(const QString& month, const QStringList& lines) {
        const QString folder = QDir(db->dir()).filePath(QStringLiteral("打卡"));
        QDir().mkpath(folder);
        const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        return writeTextFile(QDir(folder).filePath(month + QStringLiteral(".TXT")), text, TextEncoding::Gbk)
                   ? folder
                   : QString();
    }
    /// Columns of a staff member's day, joined with "|"; "none" when there is no row.
    std::string daily(const char* rylsh, const char* day, const char* columns) {
        Values r;
        if (session->sqlca.selectInto(
                QStringLiteral("SELECT %1 FROM %2 WHERE rylsh = ? AND kqrq = ?")
                    .arg(QString::fromLatin1(columns), kqdaily::tableOfDay(QString::fromLatin1(day), tables)),
                {rylsh, day}, r) != 0)
            return "none";
        QStringList out;
        for (const Value& v : r) out << (v.isNumber() ? v.toDecimal().normalized().toString() : v.toString());
        return out.join(u'|').toStdString();
    }
    /// A registered attendance item from its first day and start to its last day and end.
    void registration(const char* rylsh, const char* kqbm, const char* from, const char* start,
                      const char* to, const char* end) {
        exec("INSERT INTO kq_kqjl (rylsh, kqbm, qsrq, qssj, zzrq, zzsj) VALUES (?, ?, ?, ?, ?, ?)",
             {rylsh, kqbm, from, start, to, end});
    }
    /// What a judgement writes of every daily row of a table, one line each.
    std::string judgedRows(const QString& table) {
        QStringList lines;
        for (const Values& r : session->sqlca.selectAll(
                 QStringLiteral(
                     "SELECT rylsh, kqrq, kqsj1, kqjg1, kqsj2, kqjg2, kqsj3, kqjg3, kqsj4, kqjg4, cd, "
                     "cdsj, zt, ztsj, cqsj, jb, jbsj, jblx, qj, qjsj, qjlx, kg, kgsj, kglx, gs, "
                     "gssj, xx, xxsj, xxlx, tg, tgsj, cc, ccsj FROM %1 ORDER BY rylsh, kqrq")
                     .arg(table))) {
            QStringList cells;
            for (const Value& v : r)
                cells << (v.isNumber() ? v.toDecimal().normalized().toString() : v.toString());
            lines << cells.join(u'|');
        }
        return lines.join(u'\n').toStdString();
    }
    void typeIn(DataView* dw, long row, const QString& column, const QString& text) {
        activate(dw);
        dw->setFocus();
        type(dw, row, column, text);
    }
    /// The list's row of a staff member's day.
    static long rowOf(const w_kq_kqrb* w, const char* rylsh, const char* day) {
        for (long r = 1; r <= w->dw_6->rowCount(); ++r)
            if (w->dw_6->getItemString(r, "rylsh") == rylsh && w->dw_6->getItemString(r, "kqrq") == day)
                return r;
        return 0;
    }
    /// The list's row of a staff member's day modified in the row form and confirmed without a change.
    static void confirmRowUnchanged(w_kq_kqrb* w, const char* rylsh, const char* day) {
        const long row = rowOf(w, rylsh, day);
        ASSERT_GT(row, 0) << rylsh << " " << day;
        w->dw_6->setRow(row);
        w->cb_modi_clicked();
        w->cb_ok_clicked();
        EXPECT_EQ(w->ii_action, 0);
    }
    static void period(w_kq_kqrb* w, const QString& from, const QString& to) {
        w->em_ksrq->setText(from);
        w->em_ksrq_modified();
        w->em_jsrq->setText(to);
        w->em_jsrq_modified();
    }

    /// The tables the daily rows are read back from.
    TableSet tables = TableSet::Yearly;
};

}  // namespace pelmo::test
