// A daily row judged again where it is edited: its punch times from the form's fields, its input for the
// engine, and the cells the judgement writes back.

#include "attendance/daily/rules/row_judgement.h"

#include "attendance/daily/rules/daily_store.h"
#include "attendance/daily/rules/words.h"

namespace pelmo::kqdaily {

namespace {

/// A part of a time typed as one or two digits within 0 .. `max`, padded to two; nullopt otherwise.
std::optional<QString> part(const QString& text, int max) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 2) return std::nullopt;
    // Only the ASCII digits pass, so a signed "+5", which toInt would take, is refused, as are
    // full-width digits.
    for (QChar c : t)
        if (c < u'0' || c > u'9') return std::nullopt;
    if (t.toInt() > max) return std::nullopt;
    return t.rightJustified(2, u'0');
}

Text text(const Value& v) { return v.isNull() ? Text() : Text(v.toString()); }
Value value(const Text& t) { return t ? Value(*t) : Value(); }

/// The row's late (or early) minutes may hold the old minutes of a punch changed in the row form: they
/// are then judged anew from every on-duty (off-duty) punch of a day judged by its pairs.
void judgeChangedTimesAnew(DayInput& in, const ChangedSlots& changed) {
    // A day in one of these three modes keeps the minutes its row held, even when a punch was
    // changed; a null `kqfs` matches none of them and goes on.
    for (const QString& mode : {QStringLiteral("上班"), QStringLiteral("下班"), words::noPunchMode})
        if (in.kqfs && *in.kqfs == mode) return;
    auto filled = [](const Text& t) { return t && !t->trimmed().isEmpty(); };
    // Side 0 walks indexes 0, 2, 4 (the on-duty slots 1, 3, 5) and side 1 walks 1, 3, 5 (the
    // off-duty slots 2, 4, 6). A changed slot counts only while it holds a time, so emptying a
    // punch resets nothing by itself.
    for (int side : {0, 1}) {
        bool anew = false;
        for (int n = side; n < 6; n += 2) anew = anew || (filled(in.kqsj[n]) && changed[n]);
        if (!anew) continue;
        std::optional<long long>& count = side ? in.zt : in.cd;
        std::optional<Decimal>& minutes = side ? in.ztsj : in.cdsj;
        // A null count or null minutes stay null; only a figure the row already held goes back to
        // zero.
        if (count) count = 0;
        if (minutes) minutes = Decimal(0);
        const QString& word = side ? words::early : words::late;
        // The count was reset for the whole side, so the verdict goes from each of its slots, not
        // just the changed one: a new time in slot 3 also clears a 迟到 in slots 1 and 5. Other
        // verdicts stay.
        for (int n = side; n < 6; n += 2)
            if (in.kqjg[n] && *in.kqjg[n] == word) in.kqjg[n] = QString();
    }
}

}  // namespace

std::optional<QString> slotTime(const QString& hh, const QString& mm, const QString& ss) {
    // Tested before the parts are checked, so hour "8" with an empty minute is no punch rather
    // than an error, whatever the second holds.
    if (hh.trimmed().isEmpty() || mm.trimmed().isEmpty()) return QString();
    const auto h = part(hh, 23);
    const auto m = part(mm, 59);
    const auto s = ss.trimmed().isEmpty() ? std::optional<QString>(QStringLiteral("00")) : part(ss, 59);
    if (!h || !m || !s) return std::nullopt;
    return *h + u':' + *m + u':' + *s;
}

DayInput dayInputOf(const std::function<Value(const QString& column)>& cell) {
    DayInput in;
    in.rylsh = cell(QStringLiteral("rylsh")).toString();
    in.kqrq = cell(QStringLiteral("kqrq")).toString();
    in.kqfs = text(cell(QStringLiteral("kqfs")));
    in.bcbh = text(cell(QStringLiteral("bcbh")));
    if (const Value v = cell(QStringLiteral("skcs")); !v.isNull()) in.skcs = v.toInt();
    // A null cell leaves the optional empty, which keeps null apart from 0 through the judgement
    // and back into the row.
    if (const Value v = cell(QStringLiteral("cd")); !v.isNull()) in.cd = v.toInt();
    if (const Value v = cell(QStringLiteral("zt")); !v.isNull()) in.zt = v.toInt();
    if (const Value v = cell(QStringLiteral("cdsj")); !v.isNull()) in.cdsj = v.toDecimal();
    if (const Value v = cell(QStringLiteral("ztsj")); !v.isNull()) in.ztsj = v.toDecimal();
    for (int n = 0; n < 6; ++n) {
        in.kqsj[n] = text(cell(QStringLiteral("kqsj%1").arg(n + 1)));
        in.kqjg[n] = text(cell(QStringLiteral("kqjg%1").arg(n + 1)));
    }
    // Indexes 0 to 3 are the columns `kqsj7` to `kqsj10`; these punches have no verdict column
    // beside them.
    for (int n = 0; n < 4; ++n) in.further[n] = text(cell(QStringLiteral("kqsj%1").arg(n + 7)));
    return in;
}

QList<std::pair<QString, Value>> judgedCells(const DayOutput& o) {
    QList<std::pair<QString, Value>> cells{{QStringLiteral("bcbh"), o.bcbh},
                                           {QStringLiteral("skcs"), o.skcs ? Value(*o.skcs) : Value()}};
    for (int n = 0; n < 6; ++n) {
        cells.append({QStringLiteral("kqsj%1").arg(n + 1), value(o.kqsj[n])});
        cells.append({QStringLiteral("kqjg%1").arg(n + 1), value(o.kqjg[n])});
    }
    for (int n = 0; n < 4; ++n) cells.append({QStringLiteral("kqsj%1").arg(n + 7), value(o.further[n])});
    cells.append({QStringLiteral("cqsj"), o.cqsj});
    auto count = [](const std::optional<long long>& c) { return c ? Value(*c) : Value(); };
    auto minutes = [](const std::optional<Decimal>& m) { return m ? Value(*m) : Value(); };
    cells.append({QStringLiteral("cd"), count(o.cd)});
    cells.append({QStringLiteral("cdsj"), minutes(o.cdsj)});
    cells.append({QStringLiteral("zt"), count(o.zt)});
    cells.append({QStringLiteral("ztsj"), minutes(o.ztsj)});
    // The prefixes must match the column names, as each makes three cells: "jb" gives `jb`
    // (count), `jbsj` (time) and `jblx` (word). The pointers refer into `o` and serve only within
    // this call.
    const std::pair<const char*, const DayKind*> kinds[] = {{"jb", &o.jb}, {"qj", &o.qj}, {"kg", &o.kg},
                                                            {"gs", &o.gs}, {"xx", &o.xx}, {"tg", &o.tg},
                                                            {"cc", &o.cc}};
    for (const auto& [name, k] : kinds) {
        const QString g = QString::fromLatin1(name);
        cells.append({g, Value(k->count)});
        cells.append({g + QStringLiteral("sj"), k->time});
        cells.append({g + QStringLiteral("lx"), k->word});
    }
    return cells;
}

std::optional<DayOutput> judgeRow(Transaction& tr, const Profile& profile, const DayInput& in, TableSet set,
                                  const ChangedSlots& changed) {
    // The row's own date is passed twice, so the lookups cover that single day.
    const std::unique_ptr<MemoryLookups> lookups = readLookups(tr, in.kqrq, in.kqrq, set);
    if (!lookups) return std::nullopt;
    // The reset works on a copy, leaving the caller's input with its old figures, and must come
    // before judgeDay, which would otherwise start from the old late and early minutes.
    DayInput row = in;
    judgeChangedTimesAnew(row, changed);
    return judgeDay(profile, row, *lookups);
}

}  // namespace pelmo::kqdaily
