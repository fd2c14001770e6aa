// The judgement's case table once more, each day written into the tables, judged by the store and read
// back: what the columns keep (nulls, empty texts, decimals at their scale) matches the rules alone.
#include "attendance/daily/rules/day_cases.h"
#include "store_fixture.h"

using namespace pelmo;
using kqdaily::DayInput;
using kqdaily::DayKind;
using kqdaily::DayOutput;
using test::Case;

namespace {

// An absent text goes in as a null and an empty one stays an empty text, so a column keeps the two
// apart. The overload below reverses this on the way back.
Value text(const kqdaily::Text& t) { return t ? Value(*t) : Value(); }
kqdaily::Text text(const Value& v) { return v.isNull() ? kqdaily::Text() : kqdaily::Text(v.toString()); }

// Runs one case of the table against real tables. writeLookups fills the lookup tables once for
// the case, then judgedInTables is called for each profile: it replaces the day's row, has the
// store judge it and turns the columns back into a DayOutput.
class StoredCases : public test::DailyStoreTest, public ::testing::WithParamInterface<Case> {
protected:
    /// The lookups of a day written into their tables.
    void writeLookups(const kqdaily::MemoryLookups& lk) {
        for (const kqdaily::Staff& s : lk.staffMembers())
            test::insertRow(sqlca, QStringLiteral("rs_ygzl"),
                            {{"rylsh", s.rylsh},
                             {"gsbh", s.gsbh},
                             {"bmbh", s.bmbh},
                             {"ksbh", s.ksbh},
                             {"bzbh", s.bzbh},
                             {"bcbh", s.bcbh},
                             {"ygbh", s.ygbh},
                             {"ygkh", s.ygkh},
                             {"ygxm", s.ygxm},
                             {"xzzw", s.xzzw},
                             {"kqbz", s.kqbz},
                             {"zlxx", s.zlxx},
                             {"zrxx", s.zrxx},
                             {"dkcs", s.dkcs},
                             {"lgbz", s.lgbz},
                             {"jbdwsj", s.jbdwsj},
                             {"lgsj", s.lgsj}});
        for (const kqdaily::Shift& s : lk.shifts()) {
            QList<std::pair<QString, Value>> cells{
                {"bcbh", s.bcbh}, {"bcmc", s.bcmc}, {"bcdm", s.bcdm}, {"qqsj", s.qqsj}, {"zdsj", s.zdsj},
                {"zxsj", s.zxsj}, {"ztsj", s.ztsj}, {"jbsj", s.jbsj}, {"xxsj", s.xxsj}, {"dkcs", s.dkcs}};
            // The arrays count from 0 and the columns from 1: tsb[0] goes to tsb1 and tsb[4] to
            // tsb5.
            for (int i = 0; i < 5; ++i) {
                cells.append({QStringLiteral("tsb%1").arg(i + 1), s.tsb[i]});
                cells.append({QStringLiteral("txb%1").arg(i + 1), s.txb[i]});
                cells.append({QStringLiteral("szt%1").arg(i + 1), s.szt[i]});
                cells.append({QStringLiteral("xzt%1").arg(i + 1), s.xzt[i]});
            }
            for (int i = 0; i < 7; ++i) cells.append({QStringLiteral("xq%1").arg(i + 1), s.xq[i]});
            test::insertRow(sqlca, QStringLiteral("kq_bcsj"), cells);
        }
        // The installation's Saturdays as the lookups work them (周六上班休息, "0" rests every one).
        test::insertRow(sqlca, QStringLiteral("xt_jbcs"),
                        {{"dmlb", QStringLiteral("系统")},
                         {"dmbh", QStringLiteral("RS_ZLKQ")},
                         {"dmz", lk.saturdaysWorked() ? QStringLiteral("1") : QStringLiteral("0")}});
        for (auto it = lk.holidays.cbegin(); it != lk.holidays.cend(); ++it)
            test::insertRow(sqlca, QStringLiteral("kq_jjrq"), {{"rq", it.key()}, {"mc", it.value()}});
        for (auto it = lk.items.cbegin(); it != lk.items.cend(); ++it)
            test::insertRow(sqlca, QStringLiteral("kq_kqxm"), {{"kqbm", it.key()}, {"kqmc", it.value()}});
        // Registrations are grouped by staff member: the map's key is the rylsh, repeated on the
        // row of every registration in its list.
        for (auto it = lk.registrations().cbegin(); it != lk.registrations().cend(); ++it)
            for (const kqdaily::Registration& r : it.value())
                test::insertRow(sqlca, QStringLiteral("kq_kqjl"),
                                {{"rylsh", it.key()},
                                 {"kqbm", r.kqbm},
                                 {"qsrq", r.qsrq},
                                 {"qssj", r.qssj},
                                 {"zzrq", r.zzrq},
                                 {"zzsj", r.zzsj}});
        // The key joins staff member and day with a bar. "000001|20240306" gives a row for 000001
        // with kqyf 202403 and the shift in column rq06, in kq_pb2024 as well as kq_kqpbb. Each
        // entry makes a row of its own with one day column filled.
        for (auto it = lk.schedule().cbegin(); it != lk.schedule().cend(); ++it) {
            const QString rylsh = it.key().section(u'|', 0, 0), day = it.key().section(u'|', 1);
            // A failure here leaves only writeLookups, so the caller has to look at
            // HasFatalFailure before going on.
            ASSERT_TRUE(yearly(QStringLiteral("kq_pb"), day.left(4).toInt()));
            // The year's schedule and the fixed one alike.
            for (const QString& table : {QStringLiteral("kq_pb") + day.left(4), QStringLiteral("kq_kqpbb")})
                test::insertRow(sqlca, table,
                                {{"rylsh", rylsh},
                                 {"kqyf", day.left(6)},
                                 {QStringLiteral("rq") + day.mid(6), it.value()}});
        }
    }

    /// The day's row as the import left it, judged by the store under `profile` and read back; the minute
    /// judgement works on the fixed tables.
    DayOutput judgedInTables(const kqdaily::Profile& profile, const DayInput& in) {
        // The profile is recognised by its address, not its contents: a copy of kqrb1 would be
        // judged on the yearly tables.
        const TableSet set = &profile == &kqdaily::profiles::kqrb1() ? TableSet::Fixed : TableSet::Yearly;
        const QString table = kqdaily::tableOfDay(in.kqrq, set);
        // Profiles of one case share the table, so the row judged for the previous one has to go
        // before the next is written. The checks in this function are EXPECT because a GoogleTest
        // ASSERT can't be used in a function that returns a value.
        EXPECT_NE(sqlca.execute(QStringLiteral("DELETE FROM %1").arg(table)), -1)
            << sqlca.sqlerrtext.toStdString();
        // An absent number is written as null, not 0, so the judgement meets the same difference
        // between "nothing" and "zero" as the rules do in memory.
        QList<std::pair<QString, Value>> cells{{"rylsh", in.rylsh},
                                               {"kqrq", in.kqrq},
                                               {"kqfs", text(in.kqfs)},
                                               {"bcbh", text(in.bcbh)},
                                               {"skcs", in.skcs ? Value(*in.skcs) : Value()},
                                               {"cd", in.cd ? Value(*in.cd) : Value()},
                                               {"cdsj", in.cdsj ? Value(*in.cdsj) : Value()},
                                               {"zt", in.zt ? Value(*in.zt) : Value()},
                                               {"ztsj", in.ztsj ? Value(*in.ztsj) : Value()}};
        for (int n = 0; n < 6; ++n) {
            cells.append({QStringLiteral("kqsj%1").arg(n + 1), text(in.kqsj[n])});
            cells.append({QStringLiteral("kqjg%1").arg(n + 1), text(in.kqjg[n])});
        }
        test::insertRow(sqlca, table, cells);
        kqdaily::DailyStore store(sqlca, set);
        const kqdaily::DailyStore::Outcome judged = store.judge(profile, test::days(in.kqrq, in.kqrq), {});
        EXPECT_TRUE(judged) << judged.error.toStdString();

        // The order of these columns fixes the indexes used below: 0 to 6 are the single figures,
        // 7 to 18 the six pairs of punch and result, 19 to 39 the seven groups of three. A column
        // added or moved here shifts the reads after it.
        QStringList columns{"bcbh", "skcs", "cqsj", "cd", "cdsj", "zt", "ztsj"};
        for (int n = 1; n <= 6; ++n)
            columns << QStringLiteral("kqsj%1").arg(n) << QStringLiteral("kqjg%1").arg(n);
        // The groups must stand in the same order as the DayKind pointers in the reading loop,
        // since only position links them.
        for (const char* g : {"jb", "qj", "kg", "gs", "xx", "tg", "cc"})
            columns << QString::fromLatin1(g) << QString::fromLatin1(g) + "sj"
                    << QString::fromLatin1(g) + "lx";
        Values r;
        DayOutput o;
        // Without a row to read, the failure is recorded and an empty DayOutput goes back, so the
        // remaining profiles still run.
        if (sqlca.selectInto(QStringLiteral("SELECT %1 FROM %2 WHERE rylsh = ? AND kqrq = ?")
                                 .arg(columns.join(u", "), table),
                             {in.rylsh, in.kqrq}, r) != 0) {
            ADD_FAILURE() << "the row is gone: " << sqlca.sqlerrtext.toStdString();
            return o;
        }
        // bcbh and cqsj are taken without a null check; the other figures here stay unset when
        // their column is null.
        o.bcbh = r[0].toString();
        if (!r[1].isNull()) o.skcs = r[1].toInt();
        o.cqsj = r[2].toDecimal();
        if (!r[3].isNull()) o.cd = r[3].toInt();
        if (!r[4].isNull()) o.cdsj = r[4].toDecimal();
        if (!r[5].isNull()) o.zt = r[5].toInt();
        if (!r[6].isNull()) o.ztsj = r[6].toDecimal();
        // Slot n reads columns 7 + 2n and 8 + 2n, so the last one, n = 5, ends at 18.
        for (int n = 0; n < 6; ++n) {
            o.kqsj[n] = text(r[7 + 2 * n]);
            o.kqjg[n] = text(r[8 + 2 * n]);
        }
        // 19 is the seven single figures plus twelve slot columns. Each kind then takes count,
        // time and word in turn, which leaves c at 40, the number of columns selected.
        int c = 19;
        for (DayKind* k : {&o.jb, &o.qj, &o.kg, &o.gs, &o.xx, &o.tg, &o.cc}) {
            k->count = r[c++].toInt();
            k->time = r[c++].toDecimal();
            k->word = r[c++].toString();
        }
        return o;
    }
};

TEST_P(StoredCases, OfEachProfile) {
    const Case& c = GetParam();
    test::DaySetup s;
    c.given(s);
    // The year's table has to exist before judgedInTables, whose first statement deletes from it
    // under the yearly profiles.
    ASSERT_TRUE(yearly(QStringLiteral("kq_rr"), s.row.kqrq.left(4).toInt()));
    writeLookups(s.lookups);
    if (HasFatalFailure()) return;
    // Every profile starts from the same s.row, written afresh, so no judgement sees the results
    // of another. A mismatch doesn't stop the loop, and the message names the profile and the
    // case.
    for (const auto& [profile, expected] : test::columnsOf(c))
        EXPECT_EQ(test::describe(judgedInTables(*profile, s.row), s.row), QString::fromUtf8(expected))
            << profile->name << ": " << c.name;
}

INSTANTIATE_TEST_SUITE_P(Days, StoredCases, ::testing::ValuesIn(test::kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest wants parameter names that are unique and made of
                             // letters, digits and underscores. The index meets both whatever the
                             // case is called; the first case runs as
                             // Days/StoredCases.OfEachProfile/0.
                             return std::to_string(info.index);
                         });

}  // namespace
