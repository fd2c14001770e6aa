#pragma once

#include "frontdesk/stats/month_report.h"

#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace pelmo {
class DataStore;
class Transaction;
}  // namespace pelmo

/// The analyses of the statistics window: the staff performance analysis (one row per staff member of a
/// venue and period: base pay, commission on card openings, recharges and the technician's statistics
/// classes, deductions, balance), the hair stylist analysis (a stylist's month by new and regular
/// customers, its day's performance the commission at the statistics classes' percentages) and the
/// customer-count report (every bill of a month by statistics class, requested and rotation service,
/// customers by sex, top-ups and commission). Nothing here writes to the database, shows a message or
/// commits.
namespace pelmo::stats {

/// The statistics classes (code list "统计类别" of `xt_dmb`): name `mc` and the percentage `jb` as a
/// fraction (jb × 0.01, not rounded; 0 when `jb` is no number), by class code `bm`.
struct StatClass {
    QString name;
    Decimal rate;
    bool hasRate = true;  // `jb` holds a number (0 is the salon's own choice)
};
std::optional<QHash<QString, StatClass>> statClasses(Transaction& tr);

/// Why an analysis that had amounts to pay paid nothing at all (it is left empty where anything was
/// paid): the classes whose amounts met no percentage because none is set (no such code, or a `jb`
/// that is no number), and whether amounts of items without a class were left out.
struct Unpaid {
    QStringList classes;     // class codes, ascending
    bool unclassed = false;  // 员工业绩分析表: lines of items without a technician's class
    bool any() const { return !classes.isEmpty() || unclassed; }
};
/// What the report says of it ("" when nothing was left unpaid): each class by code and, where the list
/// names it, its name, and where the percentages and the items' classes are set.
QString unpaidMessage(const Unpaid& unpaid, const QHash<QString, StatClass>& classes);

// --- Hair stylist analysis ------------------------------------------------------------------------------

/// Amount pass of a group: its class amount (goods; packages, wash-cut-blow-dry, perm-dye-straightening,
/// each for new or regular customers; none), the 内创 amount and the day's income.
DayCells analysisAmounts(const BillLine& line);
/// Count pass of a group: its number of bill lines by the same classes, one 内创 per group, the day's
/// count.
DayCells analysisCounts(const BillLine& line);
/// The day's performance `yjje` of every day: the commission on its nine amount columns (classes 01 to
/// 09: xjcje1, trlje1, tcje1, xjcje2, trlje2, tcje2, wmje, kkje, czje), each at its class's rate rounded to
/// `places`; the amounts stay as they are, beside their counts. `ljje` is the running total of `yjje`.
/// Returns the classes of a day's amount other than 0 whose percentage is not set, when no day earns
/// anything; else none.
QStringList classCommission(DayTable& table, const QHash<QString, StatClass>& classes, int places);

struct StylistAnalysis {
    QString month;  // "yyyymm"
    StaffMember staff;
    QString company;
    int places = 1;  // decimal places of the commissions (XT_XSW)
};
struct StylistOutcome : MonthOutcome {
    Unpaid unpaid;
    QHash<QString, StatClass> classes;  // as read, for unpaidMessage()
};
/// The whole analysis into a store of `r_mf_fxsfxb`: 31 day rows, headings `t_gsmc`, `t_ghxm`, `t_yf`.
StylistOutcome fillStylistAnalysis(Transaction& tr, DataStore& ds, const StylistAnalysis& run);

// --- Staff performance analysis -------------------------------------------------------------------------

/// A staff member's own rate of the analysis (`tcje`, `lpcs`) as a fraction: a positive rate × 0.01
/// rounded to two places, else 0 (so 0.4 gives 0.00 and 12.34 gives 0.12).
Decimal percentRate(const Value& rate);

/// One row of the analysis. `raw` holds what was collected per class 02..09 (index 0 is class 02):
/// recharge sums for 02 (card openings) and 03 (other recharges), technician line sums for 04..09;
/// nullopt where nothing was collected (the cell stays empty).
struct StaffAnalysisRow {
    QString bh, xm;
    Decimal basePay;
    std::array<std::optional<Decimal>, 8> raw{};
    std::array<std::optional<Decimal>, 8> value{};  // after settle(): f02..f09
    Decimal balance;                                // f10
    QStringList unpaid;                             // after settle(): classes 02..07 that met no rate
};
/// The commission pass of a row: classes 02..07 with a non-zero amount earn amount × rate rounded to
/// `places` (class 05 at the own goods rate and 07 at the own service rate when those are above 0,
/// otherwise the class's rate); 08 and 09 are deductions (the negated amount, always written); the
/// balance is the base pay plus every value written. A class with an amount, no rate above 0 and no
/// percentage set is noted in `unpaid`.
void settle(StaffAnalysisRow& row, const Decimal& serviceRate, const Decimal& goodsRate,
            const QHash<QString, StatClass>& classes, int places);

struct StaffAnalysis {
    QString venue;
    QString from, to;  // "yyyymmddhh:mm:ss": from included, to excluded
    // The chosen staff member ("" both for everyone): the card number the staff list shows, which a
    // line carries as its technician's code (`jsbh`, as the item dialog writes it), and the staff number,
    // which recharges are credited by (`skyh`, as in the monthly reports).
    QString staffCode;
    QString rechargeCode;
    int places = 1;
    QString company;
    QString periodText;  // the heading `t_rq`
};
struct AnalysisOutcome {
    bool ok = false;
    QString error;
    long rows = 0;
    Unpaid unpaid;
    QHash<QString, StatClass> classes;  // as read, for unpaidMessage()
};
/// The whole analysis into a store of `r_mf_yjhzb`, sorted by code and name. Rows are keyed by the code
/// and name as recorded (`skyh` of a recharge, `jsbh` of a line, and `hsbh` of a line's stylist, who
/// counts the line by its class `jstj` too, unless he is the line's technician as well); a chosen staff
/// member's stylist lines are found by his staff number (`rechargeCode`).
AnalysisOutcome fillStaffAnalysis(Transaction& tr, DataStore& ds, const StaffAnalysis& run);

// --- Customer-count report ------------------------------------------------------------------------------

/// The own service rate of the customer-count report: the staff-rate bands, and 1 outside them (no
/// rate, 0, negative, 100 or more).
Decimal countServiceRate(const Value& rate);
/// The line rate of the customer-count report: the line-rate bands, and 1 outside them; nullopt when the
/// text is null, empty or no number.
std::optional<Decimal> countLineRate(const Value& dyjh);
/// The customer-count report's commission of a group: the scheme; then × the line rate when it lies in
/// (0, 1]; then, for an item whose basis is "02", × the goods rate (used as stored) on a goods line when
/// it lies in (0, 1], otherwise × the service rate when that lies in (0, 1]. Each stage rounded to one
/// place.
Decimal countCommission(const BillLine& line, const Scheme& scheme, const Decimal& serviceRate,
                        const Decimal& goodsRate, const QString& goodsCategory);
/// What a group adds to its day: totals; goods (class name with 产品 or 商品) or the service kind by
/// class name and code, big or small service, requested or rotation; and the commission.
DayCells countLine(const BillLine& line, const QString& classCode, const QString& className,
                   const Decimal& commission);

struct CustomerCount {
    QString month;          // "yyyymm"
    QString staffCode;      // the staff code chosen in the window ("" when none)
    QString goodsCategory;  // XT_SPLB
    QString company;
};
/// The whole report into a store of `r_mf_ksyjb`: 31 rows "01".."31", the class captions `t_01`..`t_07`,
/// the headings `t_gsmc` and `t_yf`.
MonthOutcome fillCustomerCount(Transaction& tr, DataStore& ds, const CustomerCount& run);

}  // namespace pelmo::stats
