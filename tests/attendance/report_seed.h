#pragma once

#include "base/schema/table_set.h"
#include "runtime/db/transaction.h"
#include "support/testdb.h"

#include <QDate>
#include <functional>

namespace pelmo::test {

/// The attendance of a few weeks over New Year as the daily summary and the monthly summary leave it, for
/// the report tests. Three departments: 美发部 0101 with five staff on the ten days 2023-12-27 to
/// 2024-01-05 (50 daily rows), 美容部 0102 with six staff on the seven days from 2023-12-30 (42 rows) and
/// 后勤部 0103 with one row on 2024-01-02. A day is 8 hours of attendance, punched 08:00 and 17:00, unless
/// a case below says otherwise. Monthly rows of January 2024 for the staff of 美发部. On the fixed tables
/// the days go to kq_kqrbb with their figures as given (fixedInMinutes() turns them into minutes).
class ReportSeed {
public:
    using Ensure = std::function<bool(const QString& base, int year)>;
    ReportSeed(Transaction& tr, Ensure ensure, TableSet tables = TableSet::Yearly)
        : m_tr(tr), m_ensure(std::move(ensure)), m_tables(tables) {}

    void organisation() {
        insertRow(m_tr, "rs_gszl", {{"gsbh", "01"}, {"gsmc", "总店"}});
        for (const auto& [bmbh, bmmc] : {std::pair{"0101", "美发部"}, {"0102", "美容部"}, {"0103", "后勤部"}})
            insertRow(m_tr, "rs_bmzl", {{"gsbh", "01"}, {"bmbh", bmbh}, {"bmmc", bmmc}});
        const struct {
            const char *ksbh, *ksmc, *bmbh;
        } sections[] = {{"010101", "剪发科", "0101"},
                        {"010102", "染烫科", "0101"},
                        {"010201", "美容科", "0102"},
                        {"010301", "后勤科", "0103"}};
        for (const auto& s : sections)
            insertRow(m_tr, "rs_kszl",
                      {{"gsbh", "01"}, {"bmbh", s.bmbh}, {"ksbh", s.ksbh}, {"ksmc", s.ksmc}});
        const struct {
            const char *bzbh, *bzmc, *ksbh;
            Value zgrs;
        } teams[] = {{"01010101", "甲组", "010101", 3},
                     {"01010102", "乙组", "010101", 2},
                     {"01010201", "丙组", "010102", 4},
                     {"01020101", "丁组", "010201", 6},
                     {"01030101", "戊组", "010301", Value()}};
        for (const auto& t : teams)
            insertRow(m_tr, "rs_bzzl",
                      {{"gsbh", "01"},
                       {"bmbh", QString::fromLatin1(t.ksbh).left(4)},
                       {"ksbh", t.ksbh},
                       {"bzbh", t.bzbh},
                       {"bzmc", t.bzmc},
                       {"zgrs", t.zgrs}});
    }

    /// A staff member of a team (the team code carries the section, department and company).
    void staff(const char* rylsh, const char* ygbh, const char* ygxm, const char* bzbh,
               const char* ygkh = nullptr) {
        const QString team = QString::fromLatin1(bzbh);
        insertRow(
            m_tr, "rs_ygzl",
            {{"rylsh", rylsh},
             {"ygbh", ygbh},
             {"ygxm", ygxm},
             {"ygkh", ygkh ? QString::fromLatin1(ygkh) : QStringLiteral("K") + QString::fromLatin1(ygbh)},
             {"gsbh", team.left(2)},
             {"bmbh", team.left(4)},
             {"ksbh", team.left(6)},
             {"bzbh", team},
             {"bcbh", "01"},
             {"kqbz", "上下班"},
             {"zlxx", "休息"},
             {"zrxx", "休息"},
             {"dkcs", 2},
             {"lgbz", "1"}});
    }

    /// A daily row of a staff member: the staff master's identity, a normal day unless `cells` say else.
    void day(const char* rylsh, const QString& kqrq, Cells cells = {}) {
        const int year = kqrq.left(4).toInt();
        if (m_tables == TableSet::Yearly) {
            ASSERT_TRUE(m_ensure(QStringLiteral("kq_rr"), year));
        }
        Values id;
        ASSERT_EQ(
            m_tr.selectInto(QStringLiteral("SELECT gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, xzzw, "
                                           "kqbz, zlxx, zrxx FROM rs_ygzl WHERE rylsh = ?"),
                            {rylsh}, id),
            0)
            << rylsh;
        const QDate date = QDate::fromString(kqrq, QStringLiteral("yyyyMMdd"));
        QList<std::pair<QString, Value>> row{
            {"rylsh", rylsh},      {"gsbh", id[0]},       {"bmbh", id[1]},
            {"ksbh", id[2]},       {"bzbh", id[3]},       {"bcbh", id[4]},
            {"ygbh", id[5]},       {"ygkh", id[6]},       {"ygxm", id[7]},
            {"xzzw", id[8]},       {"kqfs", id[9]},       {"zlxx", id[10]},
            {"zrxx", id[11]},      {"kqrq", kqrq},        {"kqxq", QString::number(date.dayOfWeek() % 7)},
            {"kqsj1", "08:00:00"}, {"kqjg1", "正常上班"}, {"kqsj2", "17:00:00"},
            {"kqjg2", "正常下班"}, {"skcs", 2},           {"cqsj", 8}};
        for (const char* c : {"cd", "cdsj", "zt", "ztsj", "jb", "jbsj", "kg", "kgsj", "qj", "qjsj", "gs",
                              "gssj", "xx", "xxsj", "tg", "tgsj", "cc", "ccsj", "qtsj"})
            if (m_tables == TableSet::Yearly || qstrcmp(c, "qtsj") != 0)  // the fixed table has no qt group
                row << std::pair<QString, Value>{QString::fromLatin1(c), 0};
        for (const auto& [column, v] : cells) {
            const QString name = QString::fromLatin1(column);
            auto it = std::find_if(row.begin(), row.end(), [&](const auto& c) { return c.first == name; });
            if (it != row.end())
                it->second = v;
            else
                row << std::pair<QString, Value>{name, v};
        }
        insertRow(m_tr, tableset::table(m_tables, QStringLiteral("kq_rr"), year), row);
    }

    /// The fixed table's figures as that table holds them: the hours of the seed as minutes.
    void fixedInMinutes() {
        QStringList set;
        for (const char* c : {"cqsj", "cdsj", "ztsj", "jbsj", "kgsj", "qjsj", "gssj", "xxsj", "tgsj", "ccsj"})
            set << QStringLiteral("%1 = %1 * 60").arg(QString::fromLatin1(c));
        ASSERT_EQ(m_tr.execute(QStringLiteral("UPDATE kq_kqrbb SET ") + set.join(QStringLiteral(", "))), 0)
            << m_tr.sqlerrtext.toStdString();
        ASSERT_EQ(m_tr.commit(), 0);
    }

    /// Days from `first` on, `count` of them, as "yyyymmdd".
    static QStringList days(const QDate& first, int count) {
        QStringList out;
        for (int i = 0; i < count; ++i) out << first.addDays(i).toString(QStringLiteral("yyyyMMdd"));
        return out;
    }

    /// The whole period: the organisation, the staff and their days, with the cases the reports look at.
    void period() {
        organisation();
        staff("000001", "1001", "张三", "01010101");
        staff("000002", "1002", "李四", "01010101");
        staff("000003", "1012", "王五", "01010102");
        staff("000004", "1003", "赵六", "01010201", "K2012");
        staff("000005", "1004", "钱十二", "01010201");
        for (int i = 1; i <= 6; ++i)
            staff(qPrintable(QStringLiteral("0000%1").arg(10 + i)),
                  qPrintable(QStringLiteral("200%1").arg(i)), qPrintable(QStringLiteral("美容%1").arg(i)),
                  "01020101");
        staff("000021", "3001", "欧'文", "01030101");
        for (const QString& d : days(QDate(2023, 12, 27), 10)) {
            day("000001", d, d == u"20240102" ? Cells{{"kqjg1", "迟到"}, {"cd", 1}, {"cdsj", 10}} : Cells{});
            day("000002", d, d == u"20240103" ? Cells{{"kqjg7", "迟到"}, {"kqsj7", "12:00:00"}} : Cells{});
            day("000003", d,
                d == u"20231230" ? Cells{{"jb", 1}, {"jbsj", 2}, {"jblx", "周六日加班"}, {"kqjg3", "加班"}}
                                 : Cells{});
            day("000004", d,
                d == u"20240101" ? Cells{{"cqsj", 0}, {"jb", 1}, {"jbsj", 3}, {"jblx", "节假日加班"}}
                                 : Cells{});
            day("000005", d,
                d == u"20240104"
                    ? Cells{{"cqsj", 4}, {"qj", 1}, {"qjsj", 4}, {"qjlx", "病假"}, {"kqjg2", "病假"}}
                    : Cells{});
        }
        for (int i = 1; i <= 6; ++i) {
            const QByteArray rylsh = QStringLiteral("0000%1").arg(10 + i).toLatin1();
            for (const QString& d : days(QDate(2023, 12, 30), 7)) {
                if (i == 1 && d == u"20240102")
                    day(rylsh.constData(), d,
                        {{"kqsj1", Value()},
                         {"kqsj2", Value()},
                         {"kqjg1", "旷工"},
                         {"kqjg2", Value()},
                         {"cqsj", 0},
                         {"skcs", 0},
                         {"kg", 1},
                         {"kgsj", 8}});
                else if (i == 2 && d == u"20240102")
                    day(rylsh.constData(), d,
                        {{"kqjg1", "迟到"}, {"kqjg3", "迟到"}, {"cd", 2}, {"cdsj", 15}});
                else
                    day(rylsh.constData(), d);
            }
        }
        day("000021", QStringLiteral("20240102"), {{"kqjg1", "出差"}, {"cc", 1}, {"ccsj", 8}});
    }

    /// A monthly row of January 2024 with the figures given (0 for the others), as the summary writes it.
    void monthly(const char* rylsh, const QList<std::pair<const char*, Value>>& cells = {}) {
        ASSERT_TRUE(m_ensure(QStringLiteral("kq_yy"), 2024));
        Values id;
        ASSERT_EQ(m_tr.selectInto(QStringLiteral("SELECT gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygxm, ygkh FROM "
                                                 "rs_ygzl WHERE rylsh = ?"),
                                  {rylsh}, id),
                  0);
        QList<std::pair<QString, Value>> row{{"rylsh", rylsh},   {"gsbh", id[0]},      {"bmbh", id[1]},
                                             {"ksbh", id[2]},    {"bzbh", id[3]},      {"bcbh", id[4]},
                                             {"ygbh", id[5]},    {"ygxm", id[6]},      {"ygkh", id[7]},
                                             {"kqny", "202401"}, {"qsrq", "20240101"}, {"zzrq", "20240131"}};
        // The summary writes every figure; those the caller leaves out are 0.
        for (const char* c :
             {"sycj", "byjq",   "byxj", "bycj",   "bycq", "cd",   "cdsj", "zt",   "ztsj", "jb",   "jbsj",
              "tsjb", "tsjbsj", "jrjb", "jrjbsj", "bj",   "bjsj", "sj",   "sjsj", "cc",   "ccsj", "kg",
              "kgsj", "hh",     "ss",   "gs",     "gssj", "cj",   "tg",   "tgsj", "nx",   "nxsj", "bx",
              "bxsj", "qt",     "hj",   "z5",     "z6",   "z0",   "zb",   "yb",   "wskcs"}) {
            const auto given = std::find_if(cells.begin(), cells.end(),
                                            [&](const auto& p) { return qstrcmp(p.first, c) == 0; });
            row << std::pair<QString, Value>{QString::fromLatin1(c),
                                             given != cells.end() ? given->second : Value(0)};
        }
        insertRow(m_tr, QStringLiteral("kq_yy2024"), row);
    }

private:
    Transaction& m_tr;
    Ensure m_ensure;
    TableSet m_tables;
};

}  // namespace pelmo::test
