#include "frontdesk/stats/daily_posting.h"

#include "frontdesk/stats/month_report.h"
#include "runtime/db/transaction.h"

#include <QSet>
#include <algorithm>
#include <map>

namespace pelmo::stats {

namespace {

// The figures a posted row holds, in the order they are written.
const char* const kFigures[] = {"zds", "zcz", "dds", "dde",  "lpe",  "scp",  "cpsl", "csl",
                                "cje", "jsl", "jje", "dsl",  "dje",  "jusl", "juje", "rsl",
                                "rje", "tsl", "tje", "sksl", "skje", "czsl", "czje", "gzje"};

struct Stylist {
    StaffMember member;
    QString hired;  // rzsj
};

}  // namespace

QString postedNote() { return QStringLiteral("结帐单汇总"); }

DayCells postedLine(const BillLine& line, const Decimal& commission) {
    const Decimal lines = orZero(line.lines), amount = orZero(line.zkje);
    DayCells out;
    auto add = [&](const char* count, const char* sum) {
        out.cells << std::pair(QString::fromLatin1(count), lines)
                  << std::pair(QString::fromLatin1(sum), amount);
    };
    out.cells << std::pair(QStringLiteral("zds"), lines) << std::pair(QStringLiteral("zcz"), amount);
    if (holdsAny(line.lbmc, {u"产品", u"商品"})) {
        add("cpsl", "scp");
    } else {
        if (isRequested(line.mode))
            add("dds", "dde");
        else
            out.cells << std::pair(QStringLiteral("lpe"), amount);
        if (holdsAny(line.zwmc, {u"剪"}))
            add("jsl", "jje");
        else if (holdsAny(line.zwmc, {u"吹"}))
            add("csl", "cje");
        else if (holdsAny(line.zwmc, {u"烫", u"电"}))
            add("dsl", "dje");
        else if (holdsAny(line.zwmc, {u"焗"}))
            add("jusl", "juje");
        else if (holdsAny(line.zwmc, {u"染"}))
            add("rsl", "rje");
        else if (holdsAny(line.zwmc, {u"拉"}))
            add("tsl", "tje");
    }
    out.commission = commission;
    out.cells << std::pair(QStringLiteral("gzje"), commission);
    return out;
}

PostingOutcome postStylistDays(Transaction& tr, const QString& ny, const QString& goodsCategory,
                               const QString& operatorName, const QString& date, const QString& time) {
    PostingOutcome out;
    const QString role = roleWord(Role::Stylist);
    auto failed = [&](const QString& why = QString()) {
        out.ok = false;
        out.error = why.isEmpty() ? tr.sqlerrtext : why;
        tr.rollback();
        return out;
    };
    if (!isMonth(ny)) return failed(QStringLiteral("no month"));
    // Two workstations posting one month wait for each other instead of writing its days twice.
    if (tr.lockKey(QStringLiteral("cy_yjtj ") + ny) == -1) return failed();
    const QString month =
        tr.dialect().substring(QStringLiteral("rq"), QStringLiteral("1"), QStringLiteral("6")) +
        QStringLiteral(" = ?");

    // Stylists the month lists from elsewhere keep those rows alone.
    QSet<QString> listed;
    for (const Values& r : tr.selectAll(
             QStringLiteral("SELECT DISTINCT mc FROM cy_yjtj WHERE lb = ? AND %1 AND COALESCE(bz, '') <> ?")
                 .arg(month),
             {role, ny, postedNote()}))
        listed.insert(r.value(0).toString());
    if (tr.sqlcode == -1) return failed();
    if (tr.execute(QStringLiteral("DELETE FROM cy_yjtj WHERE lb = ? AND %1 AND bz = ?").arg(month),
                   {role, ny, postedNote()}) == -1)
        return failed();

    const QList<Values> staff =
        tr.selectAll(QStringLiteral("SELECT ctbm, fwyh, fwkh, fwyxm, tcje, lpcs, rzsj FROM cy_fwyk ORDER BY "
                                    "ctbm COLLATE gbk, fwyh COLLATE gbk"));
    if (tr.sqlcode == -1) return failed();
    QHash<QString, int> bearers;  // venue and name -> staff rows bearing the name
    for (const Values& r : staff) ++bearers[r.value(0).toString() + u'\n' + r.value(3).toString()];

    QStringList columns{QStringLiteral("rq"), QStringLiteral("lb"), QStringLiteral("bm"),
                        QStringLiteral("mc"), QStringLiteral("sj")};
    for (const char* c : kFigures) columns << QString::fromLatin1(c);
    columns << QStringLiteral("czrq") << QStringLiteral("czsj") << QStringLiteral("czy")
            << QStringLiteral("bz");
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    const QString insert =
        QStringLiteral("INSERT INTO cy_yjtj (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u','));

    std::map<QString, Catalogue> catalogues;  // by venue
    for (const Values& r : staff) {
        Stylist s;
        s.member.venue = r.value(0).toString();
        s.member.number = r.value(1).toString();
        s.member.badge = r.value(2).toString();
        s.member.name = r.value(3).toString();
        s.member.tcje = r.value(4);
        s.member.lpcs = r.value(5);
        s.member.nameIsOwn = bearers.value(s.member.venue + u'\n' + s.member.name) == 1;
        s.hired = r.value(6).toString();
        if (s.member.name.isEmpty() || listed.contains(s.member.name)) continue;
        const auto lines = monthLines(tr, Role::Stylist, s.member, ny);
        if (!lines) return failed();
        if (lines->isEmpty()) continue;
        auto catalogue = catalogues.try_emplace(s.member.venue, tr, Role::Stylist, s.member.venue).first;
        const OwnRates own = s.member.ownRates();
        DayTable table(ny);
        QSet<int> days;
        for (BillLine line : *lines) {
            const int day = table.dayOf(line.rq);
            if (day == 0) continue;
            line.lbmc = catalogue->second.categoryName(line.lbbm);
            const Decimal commission =
                stylistAmounts(line, catalogue->second.scheme(line.cpbm), own, goodsCategory).commission;
            table.add(day, postedLine(line, commission));
            days.insert(day);
        }
        if (days.isEmpty()) continue;
        const std::pair<const char16_t*, const char*> kinds[] = {{u"开卡", "sk"}, {u"充值", "cz"}};
        for (const auto& [kind, column] : kinds) {
            const auto recharges = monthRecharges(tr, s.member, ny, QString::fromUtf16(kind));
            if (!recharges) return failed();
            for (const Recharge& c : *recharges) {
                const int day = table.dayOf(c.czrq);
                if (day == 0) continue;
                table.add(day, QLatin1String(column) + QStringLiteral("sl"), c.count);
                table.add(day, QLatin1String(column) + QStringLiteral("je"), c.amount);
                days.insert(day);
            }
        }
        QList<int> ordered(days.cbegin(), days.cend());
        std::sort(ordered.begin(), ordered.end());
        for (const int day : ordered) {
            Values args{table.date(day), role, s.member.number, s.member.name, s.hired};
            for (const char* c : kFigures) args << table.value(day, QString::fromLatin1(c));
            args << date << time << operatorName << postedNote();
            if (tr.execute(insert, args) == -1) return failed();
            ++out.rows;
        }
        ++out.stylists;
    }
    if (tr.commit() != 0) return failed();
    out.ok = true;
    return out;
}

}  // namespace pelmo::stats
