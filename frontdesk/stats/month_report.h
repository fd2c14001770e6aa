#pragma once

#include "frontdesk/stats/commission.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace pelmo {
class DataStore;
class Dialect;
class Transaction;
}  // namespace pelmo

/// The monthly day-table frame of the staff performance reports: one staff member, one calendar month,
/// 31 day rows filled from the month's settled bill lines (current and archived bills) and the card
/// recharges credited to the staff member, with a running commission total. The pieces are separate so
/// that every report variant built on the frame uses the same staff parse, staff lookup, line query and
/// day table, and keeps only its own per-line rules.
///
/// Matching rules, for every report on the frame:
/// - A staff member is a row of `cy_fwyk` in one venue: lines and recharges count when their bill (or
///   recharge) belongs to that venue and they carry the staff member's number; a line or recharge without
///   a number counts by name only when no other staff member of the venue bears that name. Two staff
///   members of one name are never merged, and one number in two venues is two people.
/// - A line counts in the month its bill was settled (`jzrq`, bills in state "7" or "8"); it stands on
///   its own date when that date lies in the month, else on the settlement date. So a line of the
///   previous month settled this month counts once, this month.
/// - Current and archived bills are read together, every group of both (UNION ALL).
/// - Nothing here writes to the database, shows a message or commits.
namespace pelmo::stats {

enum class Role { Assistant, Technician, Stylist };

/// "助理", "技师", "发型师".
QString roleWord(Role role);

/// The date key "yyyymmdd" of a date edit's text "yyyy.mm.dd" (characters 1-4, 6-7 and 9-10).
QString dateKey(const QString& editText);
/// The month after "yyyymm" ("202412" -> "202501"); "" when the text is no month.
QString nextMonth(const QString& ny);
/// "yyyymm" of six digits with a month 01 to 12.
bool isMonth(const QString& ny);

/// The day a settled line (or bill) counts on: its own date `lineDate` when that lies in the month of the
/// settlement `settleDate`, else the settlement date (SQL over the two columns).
QString countingDay(const Dialect& dialect, const QString& lineDate, const QString& settleDate);

/// A staff chooser's item split into badge (card number) and name: "[0007] 张三" -> "0007", "张三".
/// When the first "]" stands before the third byte (or there is none) the whole text is the name and the
/// badge is empty. The name is cut to 20 bytes of GBK after the "]" (never inside a character).
struct StaffChoice {
    QString badge;
    QString name;
};
StaffChoice parseStaffChoice(const QString& text);

/// The staff member of a report.
struct StaffMember {
    QString venue;   // the venue whose bills and recharges count
    QString number;  // `fwyh` of the staff row; "" when the venue has no row for the choice
    QString badge;   // as chosen
    QString name;
    Value tcje, lpcs;           // the own rates as stored (service items, goods)
    bool nameIsOwn = true;      // no other staff member of the venue bears the name
    OwnRates ownRates() const;  // both rates normalised by staffRate()
};

/// Looks the chosen staff member up in `cy_fwyk`: the row of the venue whose name is the choice's name
/// and whose card number (else staff number) is the choice's badge; several rows: the one whose card
/// number matches, then the lowest staff number. With an empty venue the staff member's own venue is
/// taken when exactly one venue has a matching row. nullopt when the venue is empty and no single venue
/// has one, or when the read failed (`failed` tells which).
std::optional<StaffMember> findStaff(Transaction& tr, const QString& venue, const StaffChoice& choice,
                                     bool* failed = nullptr);

/// The groups of the staff member's settled bill lines of the month in the role's columns (name,
/// service mode, staff number), current and archived bills together; `rq` is the day the group counts
/// on, `lbmc` is left empty. nullopt when the query failed.
std::optional<QList<BillLine>> monthLines(Transaction& tr, Role role, const StaffMember& staff,
                                          const QString& ny);

/// The staff member's settled lines of the month in the role's columns on bills of a male customer
/// (`zh` "男"), counted as lines, by the day they count on. nullopt when the query failed.
std::optional<QHash<QString, Decimal>> monthMaleLines(Transaction& tr, Role role, const StaffMember& staff,
                                                      const QString& ny);

/// Card recharges credited to the staff member, per day of the month.
struct Recharge {
    QString czrq;
    Decimal count;
    Decimal amount;  // a null amount counts as 0
};
/// Recharges (`czlb` "充值") of the staff member's venue in the month; with `kind` only those of that
/// kind (`czxx`: "开卡" or "充值"). nullopt when the query failed.
std::optional<QList<Recharge>> monthRecharges(Transaction& tr, const StaffMember& staff, const QString& ny,
                                              const QString& kind = QString());

/// Category names and catalogue schemes of one report run, each read once.
class Catalogue {
public:
    Catalogue(Transaction& tr, Role role, QString venue);
    /// `lbmc` of the category whose `lbbh` is the code (the venue's own row first); "" when none.
    QString categoryName(const QString& lbbm);
    /// The item's scheme for the role; not found when the item has no catalogue row.
    Scheme scheme(const QString& cpbm);

private:
    Transaction& m_tr;
    Role m_role;
    QString m_venue;
    QHash<QString, QString> m_categories;
    QHash<QString, Scheme> m_schemes;
};

/// 31 day rows of one month, "yyyymm01" to "yyyymm31" whatever the month's length (or "01" to "31"), with
/// exact sums per column.
class DayTable {
public:
    static constexpr int kDays = 31;
    /// What `rq` of a row holds: the date, or the two-digit day alone.
    enum class Keys { Date, Day };
    explicit DayTable(QString ny, Keys keys = Keys::Date);
    const QString& month() const { return m_ny; }
    /// `rq` of day 1..31: "yyyymmdd", or "dd".
    QString date(int day) const;
    /// The day (1..31) whose date is `rq`; 0 when none.
    int dayOf(const QString& rq) const;
    void add(int day, const QString& column, const Decimal& value);
    void add(int day, const DayCells& cells);
    void set(int day, const QString& column, const Decimal& value);
    Decimal value(int day, const QString& column) const;
    /// Column `to` of each day becomes the sum of `from` over the days up to it.
    void runningTotal(const QString& from, const QString& to);
    /// Replaces the rows of `ds` by the 31 day rows: `rq` and every decimal column of its view (0 where
    /// nothing was added). False when a value cannot be set.
    bool writeTo(DataStore& ds) const;

private:
    QString m_ny;
    Keys m_keys;
    QHash<QString, std::array<Decimal, kDays>> m_cells;
};

/// The headings of a month's report: `t_gsmc` the company, `t_ghxm` the staff member's badge and name (when
/// given), `t_yf` the month "yyyy年mm月".
void setMonthHeadings(DataStore& ds, const QString& company, const StaffMember* staff, const QString& month);

/// One run of a role's monthly performance report into a store of its day-row view (first set:
/// `r_mf_zlyjb`, `r_mf_zgyjb`, `r_mf_fxsyjb`; second set: `r_mf_zlyjb1`, `r_mf_zgyjb1`, `r_mf_fxsyjb1`).
struct MonthReport {
    Role role = Role::Assistant;
    bool secondSet = false;  // the second report set's classes and commission (second_set.h)
    QString month;           // "yyyymm"
    StaffMember staff;
    QString goodsCategory;  // setting XT_SPLB
    QString company;        // the header's company line
};
/// What one line group adds to its day in the role's monthly performance report of the first or the
/// second report set: its classes and totals and, as `commission` (and under `yjje`), its commission.
DayCells reportLine(Role role, bool secondSet, const BillLine& line, const Scheme& scheme,
                    const OwnRates& own, const QString& goodsCategory);

struct MonthOutcome {
    bool ok = false;
    QString error;
    long groups = 0;  // line groups read
};
/// Builds the report: 31 day rows, each line group through the role's rules, the recharges into
/// `kk`/`kkje`, the running total of `yjje` in `ljje`, the header texts `t_gsmc`, `t_ghxm` and `t_yf`.
/// On a failed read the store keeps its 31 rows with what was gathered and the outcome says why.
MonthOutcome fillMonthReport(Transaction& tr, DataStore& ds, const MonthReport& report);

}  // namespace pelmo::stats
