#pragma once

#include "attendance/daily/rules/daily_store.h"
#include "attendance/daily/rules/rules_fixture.h"
#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"
#include "support/testdb.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace pelmo::test {

/// The period of two days "yyyymmdd" that are real days.
inline Period days(const QString& from, const QString& to) { return Period::of(from, to).value(); }

/// A fresh database with the shipped schema, and the store of daily rows on it, which makes the yearly
/// tables it needs from the same schema.
class DailyStoreTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QStringList errors;
        ASSERT_TRUE(schema.load(PELMO_SOURCE_DIR "/schema", &errors)) << errors.join("\n").toStdString();
        QString err;
        ASSERT_TRUE(schema.ensure(sqlca, nullptr, &err)) << err.toStdString();
        store.setTableCheck([this](const QString& base, int year) { return yearly(base, year); });
    }
    bool yearly(const QString& base, int year) {
        QString err;
        const bool ok = YearlyTables::ensure(sqlca, schema, base, year, &err);
        EXPECT_TRUE(ok) << err.toStdString();
        return ok;
    }

    void row(const char* table, Cells cells) { insertRow(sqlca, table, cells); }
    /// A staff member of company 01, in service, on the day shift with two swipes a day unless told.
    void staff(const char* rylsh, const char* ygbh, const char* name, Cells more = {}) {
        QList<std::pair<QString, Value>> cells{
            {"rylsh", rylsh},   {"ygbh", ygbh},       {"ygkh", QStringLiteral("K") + ygbh},
            {"ygxm", name},     {"gsbh", "01"},       {"bmbh", "0101"},
            {"ksbh", "010101"}, {"bzbh", "01010101"}, {"xzzw", "03"},
            {"kqbz", "上下班"}, {"zlxx", "休息"},     {"zrxx", "休息"},
            {"bcbh", "01"},     {"dkcs", 2},          {"lgbz", "1"}};
        for (const auto& [column, value] : more) {
            auto it =
                std::find_if(cells.begin(), cells.end(), [&](const auto& c) { return c.first == column; });
            if (it != cells.end())
                it->second = value;
            else
                cells << std::pair<QString, Value>{QString::fromLatin1(column), value};
        }
        insertRow(sqlca, "rs_ygzl", cells);
    }
    /// A shift with its periods "hhmm", punch window 30, 5 minutes allowed late and early.
    void shift(const char* bcbh, const char* bcmc, const char* bcdm, const Value& qqsj, int dkcs,
               std::initializer_list<const char*> periods, int jbsj = 0, int xxsj = 0) {
        QList<std::pair<QString, Value>> cells{{"bcbh", bcbh}, {"bcmc", bcmc}, {"bcdm", bcdm}, {"qqsj", qqsj},
                                               {"dkcs", dkcs}, {"jbsj", jbsj}, {"xxsj", xxsj}, {"zdsj", 30},
                                               {"zxsj", 5},    {"ztsj", 5}};
        static const char* const names[] = {"tsb1", "txb1", "tsb2", "txb2", "tsb3", "txb3"};
        int i = 0;
        for (const char* t : periods) cells << std::pair<QString, Value>{names[i++], t};
        insertRow(sqlca, "kq_bcsj", cells);
    }
    /// A punch of a staff member, with the staff master's columns as they stand, into its day's year's
    /// table (or the fixed punch table).
    void punch(const char* rylsh, const char* day, const char* time) {
        const int year = QString::fromLatin1(day).left(4).toInt();
        if (set == TableSet::Yearly) {
            ASSERT_TRUE(yearly("kq_jl", year));
        }
        const QString table = tableset::table(set, "kq_jl", year);
        exec(QStringLiteral(
                 "INSERT INTO %1 (rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, ygkh, ygxm, xzzw, kqfs, "
                 "zlxx, zrxx, dkcs, skrq, sksj, skjh) SELECT rylsh, gsbh, bmbh, ksbh, bzbh, bcbh, ygbh, "
                 "ygkh, ygxm, xzzw, kqbz, zlxx, zrxx, dkcs, ?, ?, '01' FROM rs_ygzl WHERE rylsh = ?")
                 .arg(table),
             {day, time, rylsh});
        ASSERT_EQ(sqlca.sqlnrows, 1);
        ASSERT_EQ(sqlca.commit(), 0);
    }
    void punches(const char* rylsh, const char* day, std::initializer_list<const char*> times) {
        for (const char* t : times) punch(rylsh, day, t);
    }

    Value value(const QString& sql, const Values& args = {}) {
        return sqlca.selectValue(sql, args).value_or(Value());
    }
    /// The columns of the one row a select reads, joined with "|" (numbers without trailing zeros,
    /// "null" for null); "none" when there is no row.
    QString joined(const QString& sql, const Values& args) {
        Values r;
        if (sqlca.selectInto(sql, args, r) != 0) return QStringLiteral("none");
        QStringList out;
        for (const Value& v : r)
            out << (v.isNull()     ? QStringLiteral("null")
                    : v.isNumber() ? v.toDecimal().normalized().toString()
                                   : v.toString());
        return out.join(u'|');
    }
    /// Columns of a day's row of a staff member, joined with "|"; "none" when there is no row.
    QString daily(const char* rylsh, const char* day, const QString& columns) {
        const QString table = tableset::table(set, "kq_rr", QString::fromLatin1(day));
        return joined(QStringLiteral("SELECT %1 FROM %2 WHERE rylsh = ? AND kqrq = ?").arg(columns, table),
                      {rylsh, day});
    }
    long long rows(const QString& table) {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    kqdaily::DailyStore::Outcome import(const char* from, const char* to,
                                        const kqdaily::StaffFilter& filter = {}, bool again = true) {
        asked = false;
        return store.importPunches(days(from, to), filter, run, [&] {
            asked = true;
            return again;
        });
    }

    Schema schema;
    kqdaily::DailyStore store{sqlca};
    kqdaily::ImportRun run{"20240401", "10:00:00", "王五"};
    TableSet set = TableSet::Yearly;  // the tables punch() and daily() use
    bool asked = false;
};

}  // namespace pelmo::test
