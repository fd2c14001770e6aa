/*
 * Fills the statistics tables with test rows over a single database connection, which the seed
 * borrows and the fixture at the end supplies. Most helpers turn their arguments into column cells
 * and hand them to one generic insert, while daily performance rows build their own statement and
 * commit it. A bill takes separate calls for its header and its lines, tied by the same bill
 * number, and both must get the same archived flag or they land in different sets of tables. A
 * lookup helper then reads staff back through the production search.
 */
#pragma once

#include "support/pricing_db.h"
#include "frontdesk/stats/month_report.h"

namespace pelmo::test {

/// Seeds the statistics' tables on a connection: service staff, catalogue items, categories, settled bills
/// (current or archived) with their lines, recharges and daily performance rows.
class StatsSeed {
public:
    // Keeps only a reference, so the transaction must outlive the seed.
    explicit StatsSeed(Transaction& tr) : sqlca(tr) {}

    void row(const char* table, Cells cells) { insertRow(sqlca, table, cells); }
    // tcje and lpcs are written as null when omitted, not as 0.
    void staff(const char* ctbm, const char* fwyh, const char* fwkh, const char* name, const char* rylb,
               const Value& tcje = Value(), const Value& lpcs = Value()) {
        row("cy_fwyk", {{"ctbm", ctbm},
                        {"fwyh", fwyh},
                        {"fwkh", fwkh},
                        {"fwyxm", name},
                        {"rylb", rylb},
                        {"tcje", tcje},
                        {"lpcs", lpcs}});
    }
    void category(const char* lbbh, const char* lbmc, const char* ctbm = "01") {
        // The one code fills both lbbm and lbbh, so a lookup by either column finds the category.
        row("cy_cplb", {{"ctbm", ctbm}, {"lbbm", lbbh}, {"lbbh", lbbh}, {"lbmc", lbmc}});
    }
    /// A catalogue item with the same scheme for all three roles.
    void item(const char* cpbm, const char* zwmc, const char* lbbm, const char* method, const Value& lp,
              const Value& dd = Value(), const Value& cc = Value(), const char* zfdm = "01") {
        // The zl columns belong to the assistant, js to the technician and fxs to the stylist. The
        // venue is fixed at 01; a test that needs another venue or different rates per role writes
        // the item through row().
        row("cy_cpzl", {{"cpbm", cpbm},
                        {"ctbm", "01"},
                        {"zwmc", zwmc},
                        {"lbbm", lbbm},
                        {"zltcfs", method},
                        {"zllpdj", lp},
                        {"zldddj", dd},
                        {"zlccdj", cc},
                        {"jstcfs", method},
                        {"jslpdj", lp},
                        {"jsdddj", dd},
                        {"jsccdj", cc},
                        {"fxstcfs", method},
                        {"fxslpdj", lp},
                        {"fxsdddj", dd},
                        {"fxsccdj", cc},
                        {"zfdm", zfdm}});
    }
    /// A bill header; `archived` puts it into the archive table.
    void bill(const char* cydh, const char* ctbm, const char* jzrq, const char* jzbz = "8",
              bool archived = false) {
        // jzdh repeats cydh, so each bill is settled under its own number.
        row(archived ? "o_cy_ctxf" : "cy_ctxf",
            {{"cydh", cydh}, {"jzdh", cydh}, {"ctbm", ctbm}, {"jzrq", jzrq}, {"jzbz", jzbz}});
    }
    // Filled by position as name, number, mode, for example {"王美", "0003", "01"}.
    struct Served {
        const char* name = "";
        const char* number = nullptr;  // staff number on the line; nullptr: none
        const char* mode = "01";
    };
    /// A bill line served by one staff member of the role.
    void billLine(stats::Role role, const char* cydh, const char* xh, const char* cpbm, const char* zwmc,
                  const char* lbbm, const char* rq, const Value& qty, const Value& amount, Served who,
                  bool archived = false, const Value& dyjh = Value(), const Value& dybz = Value()) {
        // One row per role, indexed by the value of Role, so the order must follow that enum:
        // assistant, technician, stylist. Within a row the columns hold name, mode and staff
        // number. Mind fwyh: on a bill line it is the mode, while in cy_fwyk it is the staff
        // number.
        const char* cols[3][3] = {
            {"fwyxm", "fwyh", "fwybh"}, {"chrq", "chsj", "chbh"}, {"hsmc", "hsbm", "hsbh"}};
        const auto& c = cols[int(role)];
        // Only the chosen role's three columns are set. A line served by several roles at once has
        // to be inserted directly with all their columns.
        row(archived ? "o_cy_cpxf" : "cy_cpxf", {{"cydh", cydh},
                                                 {"xh", xh},
                                                 {"cpbm", cpbm},
                                                 {"zwmc", zwmc},
                                                 {"lbbm", lbbm},
                                                 {"rq", rq},
                                                 {"xssl", qty},
                                                 {"zkje", amount},
                                                 {"dyjh", dyjh},
                                                 {"dybz", dybz},
                                                 {c[0], who.name},
                                                 {c[1], who.mode},
                                                 {c[2], who.number ? Value(who.number) : Value()}});
    }
    void recharge(const char* czdh, const char* ctbm, const char* czrq, const char* skyh, const char* skyxm,
                  const Value& bcje, const char* czxx = "充值") {
        row("cy_czjl", {{"czdh", czdh},
                        {"ctbm", ctbm},
                        {"czrq", czrq},
                        {"czlb", "充值"},
                        {"czxx", czxx},
                        {"skyh", skyh},
                        {"skyxm", skyxm},
                        {"bcje", bcje}});
    }

    /// The staff member as the statistics window would find it.
    stats::StaffMember member(const char* venue, const char* badge, const char* name) {
        // Tells a failed query from a staff member who was not found, since both leave the result
        // empty.
        bool failed = false;
        const auto s = stats::findStaff(sqlca, QString::fromUtf8(venue),
                                        {QString::fromUtf8(badge), QString::fromUtf8(name)}, &failed);
        EXPECT_FALSE(failed) << sqlca.sqlerrtext.toStdString();
        EXPECT_TRUE(s.has_value());
        // The checks above do not stop the test, so an empty member is returned here instead of
        // reading an empty optional.
        return s.value_or(stats::StaffMember{});
    }
    // Returns void because the ASSERT macros need it; a failed one leaves this helper but not the
    // calling test. Extra columns come through `more`.
    void performance(const char* rq, const char* lb, const char* bm, const char* mc, Cells more = {}) {
        // names and args grow in step, since the placeholders are matched to the values by
        // position.
        QStringList names{"rq", "lb", "bm", "mc"};
        Values args{rq, lb, bm, mc};
        for (const auto& [name, value] : more) {
            names << QString::fromLatin1(name);
            args << value;
        }
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
        // Column names are written into the text and values are bound. Without extras this gives
        // INSERT INTO cy_yjtj (rq,lb,bm,mc) VALUES (?,?,?,?).
        const QString sql =
            QStringLiteral("INSERT INTO cy_yjtj (%1) VALUES (%2)").arg(names.join(u','), marks.join(u','));
        ASSERT_EQ(sqlca.execute(sql, args), 0) << sqlca.sqlerrtext.toStdString();
        // Committed at once so that other connections, such as the worker processes running pay
        // sheets, can see the row.
        ASSERT_EQ(sqlca.commit(), 0);
    }

    Transaction& sqlca;
};

/// A fresh database with the shipped schema and views, seeded through `seed`.
class StatsDbTest : public PricingDbTest {
protected:
    // The base class is constructed first, so sqlca already exists when the seed takes its
    // reference.
    StatsSeed seed{sqlca};
};

}  // namespace pelmo::test
