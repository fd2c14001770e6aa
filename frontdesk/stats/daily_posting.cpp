/*
 * Posts a month's bill lines as day rows in `cy_yjtj`, one row per staff member, role and day.
 * postStaffDays drops the rows of its earlier run, then sums each person's groups into a DayTable
 * per role through postedLine, adds male and card figures, and inserts the days that had business.
 * Everything runs in one transaction: a failed database step rolls back the deletion too, so the
 * former posting stays. A repeated run replaces its own rows, which it knows by postedNote.
 */
#include "frontdesk/stats/daily_posting.h"

#include "runtime/db/transaction.h"

#include <QSet>
#include <algorithm>
#include <map>

namespace pelmo::stats {

namespace {

// The order matters where card business needs a role: the first one here with lines takes it.
const Role kRoles[] = {Role::Stylist, Role::Technician, Role::Assistant};

// The figures a posted row holds after its commission rates, in the order they are written.
const char* const kFigures[] = {"zds",  "zcz",  "dds",  "dde",  "lpe",  "scp",  "cpsl", "nan",  "xtdd",
                                "xtlp", "xtje", "xmdd", "xmlp", "xmje", "mmdd", "mmlp", "mmje", "jzdd",
                                "jzlp", "jzje", "tcdd", "tclp", "tcje", "jgsl", "jgje", "csl",  "cje",
                                "jsl",  "jje",  "dsl",  "dje",  "jusl", "juje", "rsl",  "rje",  "tsl",
                                "tje",  "sksl", "skje", "czsl", "czje", "qtje", "gzje"};

// The role a staff record names (技能属性); 大工 and 小工 are assistants.
std::optional<Role> recordRole(const QString& rylb) {
    // Whole words are compared, and any other text gives no role. The result only steers where
    // card business is posted; bill lines are read for every role whatever the record says.
    if (rylb == u"发型师") return Role::Stylist;
    if (rylb == u"技师") return Role::Technician;
    if (rylb == u"助理" || rylb == u"大工" || rylb == u"小工") return Role::Assistant;
    return std::nullopt;
}

// The assistant's kind of a service group: its column stem, and whether it counts requested and
// rotation lines apart ("" for other services).
std::pair<QString, bool> assistantKind(const BillLine& line) {
    // The order decides: 洗面 has to be tested before the bare 洗, or a facial wash would be counted
    // under "xt". Packages go by the category name and the other kinds by the item name.
    if (line.lbmc.contains(u"套餐")) return {QStringLiteral("tc"), true};
    if (line.zwmc.contains(u"面膜")) return {QStringLiteral("mm"), true};
    if (line.zwmc.contains(u"洗面")) return {QStringLiteral("xm"), true};
    if (line.zwmc.contains(u"加钟")) return {QStringLiteral("jz"), true};
    if (line.zwmc.contains(u"洗")) return {QStringLiteral("xt"), true};
    if (holdsAny(line.zwmc, {u"烫", u"染", u"焗", u"电", u"拉"})) return {QStringLiteral("jg"), false};
    return {QString(), false};
}

// The stylist's and technician's kind of a service group by the item's name: its count and amount
// columns, nullptr for none.
std::pair<const char*, const char*> serviceKind(const QString& zwmc) {
    // The first match wins, so 洗剪吹 counts as "jsl" and not "csl", and 烫染 as "dsl" and not "rsl".
    if (holdsAny(zwmc, {u"剪"})) return {"jsl", "jje"};
    if (holdsAny(zwmc, {u"吹"})) return {"csl", "cje"};
    if (holdsAny(zwmc, {u"烫", u"电"})) return {"dsl", "dje"};
    if (holdsAny(zwmc, {u"焗"})) return {"jusl", "juje"};
    if (holdsAny(zwmc, {u"染"})) return {"rsl", "rje"};
    if (holdsAny(zwmc, {u"拉"})) return {"tsl", "tje"};
    return {nullptr, nullptr};
}

// One staff member of the service staff and what the month posts for him, per role.
struct Staff {
    StaffMember member;
    QString hired;
    std::optional<Role> role;  // of his record
    Value tcje, lpcs;
};

// Keeps a missing rate apart from 0 by passing on an empty Value.
Value cell(const std::optional<Decimal>& v) { return v ? Value(*v) : Value(); }

}  // namespace

// This text is how a later run finds its own rows. If it changed, rows posted under the old text
// would no longer be deleted and would count as listed from elsewhere, so their staff would be
// skipped in those roles.
QString postedNote() { return QStringLiteral("结帐单汇总"); }

// Each group adds to the totals, then to either goods or service columns. For an assistant, a
// requested 面膜 group of 2 lines and 100, outside packages and goods, gives zds 2, zcz 100, dds 2,
// dde 100, mmdd 2 and mmje 100. The commission is taken as given and lands in gzje.
DayCells postedLine(Role role, const BillLine& line, const Decimal& commission) {
    const Decimal lines = orZero(line.lines), amount = orZero(line.zkje);
    const bool requested = isRequested(line.mode);
    DayCells out;
    auto add = [&](const QString& column, const Decimal& value) { out.cells << std::pair(column, value); };
    add(QStringLiteral("zds"), lines);
    add(QStringLiteral("zcz"), amount);
    if (holdsAny(line.lbmc, {u"产品", u"商品"})) {
        add(QStringLiteral("cpsl"), lines);
        add(QStringLiteral("scp"), amount);
    } else {
        if (requested) {
            add(QStringLiteral("dds"), lines);
            add(QStringLiteral("dde"), amount);
        } else {
            // Rotation groups add no count of their own: their number is what remains of zds after
            // cpsl and dds.
            add(QStringLiteral("lpe"), amount);
        }
        if (role == Role::Assistant) {
            const auto [stem, apart] = assistantKind(line);
            if (stem.isEmpty()) {
                // Services of no known kind keep just their amount in a column of their own.
                add(QStringLiteral("qtje"), amount);
            } else if (apart) {
                add(stem + (requested ? QStringLiteral("dd") : QStringLiteral("lp")), lines);
                add(stem + QStringLiteral("je"), amount);
            } else {
                // This kind has one count column for both modes, so requested and rotation lines
                // meet in "jgsl".
                add(stem + QStringLiteral("sl"), lines);
                add(stem + QStringLiteral("je"), amount);
            }
        } else if (const auto [count, sum] = serviceKind(line.zwmc); count) {
            // A group whose name matches no kind stays in the totals alone; "qtje" is filled for
            // assistants only.
            add(QString::fromLatin1(count), lines);
            add(QString::fromLatin1(sum), amount);
        }
    }
    out.commission = commission;
    add(QStringLiteral("gzje"), commission);
    return out;
}

std::pair<std::optional<Decimal>, std::optional<Decimal>> rateColumns(const Value& tcje, const Value& lpcs,
                                                                      bool secondSet) {
    auto percent = [](const Value& rate) -> std::optional<Decimal> {
        const Decimal r = staffRate(rate);
        // staffRate gives 0 for null and out-of-range rates alike; both become "no rate" here.
        if (r.isZero()) return std::nullopt;
        return r * Decimal(100);
    };
    return {percent(tcje), percent(secondSet ? lpcs : tcje)};
}

PostingOutcome postStaffDays(Transaction& tr, const PostingRun& run) {
    PostingOutcome out;
    // The error text is copied before the rollback, so that the rollback cannot replace it. The
    // row and staff counts keep what was reached so far, so they mean something only when `ok` is
    // true.
    auto failed = [&](const QString& why = QString()) {
        out.ok = false;
        out.error = why.isEmpty() ? tr.sqlerrtext : why;
        tr.rollback();
        return out;
    };
    if (!isMonth(run.month)) return failed(QStringLiteral("no month"));
    // Two workstations posting one month wait for each other instead of writing its days twice.
    if (tr.lockKey(QStringLiteral("cy_yjtj ") + run.month) == -1) return failed();
    // Compares the first six characters of "yyyymmdd" with the month; each statement that uses it
    // has to bind the month at this place.
    const QString month =
        tr.dialect().substring(QStringLiteral("rq"), QStringLiteral("1"), QStringLiteral("6")) +
        QStringLiteral(" = ?");

    // Staff the month lists in a role from elsewhere keep those rows alone.
    std::map<Role, QSet<QString>> listed;
    // Rows from elsewhere are matched by name. COALESCE is needed because a null note compared
    // with `<>` is neither true nor false, and such a row would be overlooked. Deleting the
    // earlier posting also clears rows of people who no longer have lines in the month.
    for (const Role role : kRoles) {
        for (const Values& r :
             tr.selectAll(QStringLiteral(
                              "SELECT DISTINCT mc FROM cy_yjtj WHERE lb = ? AND %1 AND COALESCE(bz, '') <> ?")
                              .arg(month),
                          {roleWord(role), run.month, postedNote()}))
            listed[role].insert(r.value(0).toString());
        if (tr.sqlcode == -1) return failed();
        if (tr.execute(QStringLiteral("DELETE FROM cy_yjtj WHERE lb = ? AND %1 AND bz = ?").arg(month),
                       {roleWord(role), run.month, postedNote()}) == -1)
            return failed();
    }

    const QList<Values> rows = tr.selectAll(
        QStringLiteral("SELECT ctbm, fwyh, fwkh, fwyxm, tcje, lpcs, rzsj, czrq, rylb FROM cy_fwyk ORDER BY "
                       "ctbm COLLATE gbk, fwyh COLLATE gbk"));
    // An empty list alone could also mean that there are no staff, so the code is checked.
    if (tr.sqlcode == -1) return failed();
    QHash<QString, int> bearers;  // venue and name -> staff rows bearing the name
    // The line break keeps venue and name apart; without it "A" with "BC" and "AB" with "C" would
    // share one key.
    for (const Values& r : rows) ++bearers[r.value(0).toString() + u'\n' + r.value(3).toString()];

    // These seven columns, the figures and the four closing ones have to keep the order in which
    // `args` is filled below; the insert binds by position.
    QStringList columns{QStringLiteral("rq"),  QStringLiteral("lb"), QStringLiteral("bm"),
                        QStringLiteral("mc"),  QStringLiteral("sj"), QStringLiteral("dtdj"),
                        QStringLiteral("ltdj")};
    for (const char* c : kFigures) columns << QString::fromLatin1(c);
    columns << QStringLiteral("czrq") << QStringLiteral("czsj") << QStringLiteral("czy")
            << QStringLiteral("bz");
    QStringList marks;
    // One mark per column, so the statement follows when kFigures grows.
    for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    const QString insert =
        QStringLiteral("INSERT INTO cy_yjtj (%1) VALUES (%2)").arg(columns.join(u','), marks.join(u','));

    std::map<std::pair<QString, Role>, Catalogue> catalogues;  // by venue and role
    for (const Values& r : rows) {
        Staff s;
        s.member.venue = r.value(0).toString();
        s.member.number = r.value(1).toString();
        s.member.badge = r.value(2).toString();
        s.member.name = r.value(3).toString();
        s.member.tcje = r.value(4);
        s.member.lpcs = r.value(5);
        // Only namesakes in the same venue count; the same name in another venue leaves it his
        // own.
        s.member.nameIsOwn = bearers.value(s.member.venue + u'\n' + s.member.name) == 1;
        // The entry date the staff window keeps (入职时间) where the record holds no other.
        s.hired = r.value(6).toString().isEmpty() ? r.value(7).toString() : r.value(6).toString();
        s.role = recordRole(r.value(8).toString());
        // The listed check and the posted rows go by name, so a record without one is left out.
        if (s.member.name.isEmpty()) continue;
        const OwnRates own = s.member.ownRates();

        // His days of each role with lines in it.
        std::map<Role, DayTable> tables;
        std::map<Role, QSet<int>> days;
        for (const Role role : kRoles) {
            // Skips this role only; his other roles are still posted.
            if (listed[role].contains(s.member.name)) continue;
            const auto lines = monthLines(tr, role, s.member, run.month);
            if (!lines) return failed();
            if (lines->isEmpty()) continue;
            DayTable table(run.month);
            // Staff of one venue and role share a catalogue; try_emplace builds it only for the
            // first of them.
            Catalogue& catalogue =
                catalogues.try_emplace({s.member.venue, role}, tr, role, s.member.venue).first->second;
            for (BillLine line : *lines) {
                const int day = table.dayOf(line.rq);
                // Day 0 means the date has no day in this table, so the group adds nothing.
                if (day == 0) continue;
                // Has to come before postedLine, which tells goods and packages by this name; the
                // loop works on a copy of the line for that reason.
                line.lbmc = catalogue.categoryName(line.lbbm);
                const Decimal commission =
                    reportLine(role, run.secondSet, line, catalogue.scheme(line.cpbm), own, run.goodsCategory)
                        .commission;
                table.add(day, postedLine(role, line, commission));
                // This set, not the table, decides which days get a row.
                days[role].insert(day);
            }
            if (days[role].isEmpty()) continue;
            const auto male = monthMaleLines(tr, role, s.member, run.month);
            if (!male) return failed();
            for (auto it = male->cbegin(); it != male->cend(); ++it)
                table.add(table.dayOf(it.key()), QStringLiteral("nan"), it.value());
            // The map holds a copy from here on, so later figures have to go through `tables`.
            tables.emplace(role, table);
        }
        // Card business needs a role with lines to stand on; without one, nothing is posted for
        // him this month.
        if (tables.empty()) continue;

        // His card business, on the rows of one role.
        Role cards = Role::Stylist;
        for (const Role role : kRoles)
            if (tables.count(role)) {
                cards = role;
                break;
            }
        // The role of his record wins when it has lines. A 技师 with lines only as stylist and
        // assistant gets his card business on the stylist rows.
        if (s.role && tables.count(*s.role)) cards = *s.role;
        // The stem is completed with "sl" and "je" below: 开卡 fills sksl and skje, 充值 fills czsl
        // and czje.
        const std::pair<const char16_t*, const char*> kinds[] = {{u"开卡", "sk"}, {u"充值", "cz"}};
        for (const auto& [kind, column] : kinds) {
            const auto recharges = monthRecharges(tr, s.member, run.month, QString::fromUtf16(kind));
            if (!recharges) return failed();
            DayTable& table = tables.at(cards);
            for (const Recharge& c : *recharges) {
                const int day = table.dayOf(c.czrq);
                if (day == 0) continue;
                table.add(day, QLatin1String(column) + QStringLiteral("sl"), c.count);
                table.add(day, QLatin1String(column) + QStringLiteral("je"), c.amount);
                // A day with card business but no bill lines gets a row through this.
                days[cards].insert(day);
            }
        }

        // The rates belong to the person, so each of his rows repeats them.
        const auto [requestedRate, rotationRate] = rateColumns(s.member.tcje, s.member.lpcs, run.secondSet);
        for (const auto& [role, table] : tables) {
            QList<int> ordered(days[role].cbegin(), days[role].cend());
            // A QSet has no order of its own; sorting makes the rows go in by date.
            std::sort(ordered.begin(), ordered.end());
            for (const int day : ordered) {
                Values args{table.date(day), roleWord(role),      s.member.number,   s.member.name,
                            s.hired,         cell(requestedRate), cell(rotationRate)};
                for (const char* c : kFigures) args << table.value(day, QString::fromLatin1(c));
                args << run.date << run.time << run.operatorName << postedNote();
                if (tr.execute(insert, args) == -1) return failed();
                ++out.rows;
            }
            // Counted per role, so someone with rows in two roles adds 2.
            ++out.staff;
        }
    }
    // Nothing posted is final before this; a failed commit is reported like any other failure.
    if (tr.commit() != 0) return failed();
    out.ok = true;
    return out;
}

}  // namespace pelmo::stats
