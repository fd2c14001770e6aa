#pragma once

#include "runtime/core/decimal.h"
#include "runtime/core/value.h"

#include <QList>
#include <QString>
#include <initializer_list>
#include <optional>
#include <utility>

/// The commission rules of the three service roles (assistant, technician, hair stylist) for one group of
/// a staff member's settled bill lines: which day cells the group adds to and what commission it earns.
/// Plain functions over a line and its catalogue row; nothing here reads the database or a window.
///
/// Contract, for every role:
/// - Amounts are exact decimals. A null quantity or amount of a group counts as 0 (it adds nothing and
///   earns nothing) instead of emptying the day's cells for the rest of the month.
/// - A commission is rounded to one decimal place, a normalised rate to two (half away from zero).
/// - Keyword tests look for the keyword anywhere in the text, letters with their case; a null text holds
///   no keyword.
/// - Precedence of the commission: the staff member's own rate (when the item's basis `zfdm` is "02" and
///   the rate is usable for the role), over a numeric rate written on the line (`dyjh`), over the
///   item's scheme for the role.
namespace pelmo::stats {

/// One group of bill lines of one staff member (same day, item, category, service mode, `dyjh`), as the
/// month's line query gives it. The print mark `dybz` parts no group and marks no line 内创: no window
/// marks a line so, and a line counts the same whether or not its bill was printed.
struct BillLine {
    QString rq;    // the day the group counts on, "yyyymmdd"
    QString cpbm;  // item code
    QString zwmc;  // item name
    QString lbbm;  // category code
    QString lbmc;  // category name, "" when the category has no row
    Value mode;    // the role's service mode: "01" rotation, "02" or "单吊" requested, "03"
    Value dyjh;    // free text; a number there is the line's own commission rate
    Value xssl;    // quantity summed over the group
    Value zkje;    // amount after discount summed over the group
    Value lines;   // number of bill lines in the group
};

/// A catalogue item's commission scheme for one role (the role's method and three prices, and the
/// item's rate basis). `found` false: the item has no catalogue row, so neither scheme nor basis.
struct Scheme {
    bool found = false;
    QString method;  // "按收入提百分比": a percentage of the amount; other text: per unit; "": none
    Value lpdj;      // rotation price (mode "01" and every mode without a price of its own)
    Value dddj;      // requested price (mode "02" or "单吊")
    Value ccdj;      // price of mode "03"
    QString basis;   // zfdm: "02" the staff member's own rate applies
};

/// The staff member's own commission rates, already fractions (staffRate()).
struct OwnRates {
    Decimal service;
    Decimal goods;
};

/// What one group adds to its day row: (column, addend) in order, and its commission (already among the
/// cells under `yjje` where the role pays one).
struct DayCells {
    QList<std::pair<QString, Decimal>> cells;
    Decimal commission;
    Decimal of(const QString& column) const;  // sum of the addends of a column (tests)
};

/// The percentage method's name.
QString percentMethod();

/// A quantity or amount of a group: null counts as 0.
Decimal orZero(const Value& v);
/// The text holds one of the keywords (anywhere, letters with their case).
bool holdsAny(const QString& text, std::initializer_list<const char16_t*> keywords);
/// The amount column of a class column ("xjc1" -> "xjcje1", "wm" -> "wmje").
QString amountColumn(const QString& count);

/// The staff member's own rate (`tcje`, `lpcs` of `cy_fwyk`) as a fraction: 10 up to 100 is a percent,
/// 1 up to 10 tenths, 0.01 up to 1 a fraction already, 0.001 up to 0.01 a tenth of one; anything else
/// (null, 0, negative, 100 or more) 0. Rounded to two places: 30, 3 and 0.3 give 0.30, 0.005 gives 0.05.
Decimal staffRate(const Value& rate);
/// The rate written on a line (`dyjh`) as a fraction: 10 up to 100, 1 up to 10, 0.1 up to 1 and 0.01 up
/// to 0.1 all mean the same percent (30, 3, 0.3, 0.03 give 0.30); other numbers give 0. nullopt when the
/// text is null, empty or no number.
std::optional<Decimal> lineRate(const Value& dyjh);
/// The commission after the rate written on the line: a rate above 0 and below 1 replaces it with the
/// amount times the rate.
Decimal withLineRate(const Decimal& commission, const BillLine& line);
/// Mode "02" or the word "单吊".
bool isRequested(const Value& mode);
/// The package a package line's name names: "ta" for A, 1 or 一, "tb" for B, 2 or 二, "tc" for C, 3 or 三,
/// and "td" for D, 4 or 四 when `packages` is 4; empty when it names none of them.
QString packageClass(const QString& name, int packages);
/// The hair stylist's class of a group: "wm" goods, else "xjc" wash-cut-blow-dry or "trl" perm-dye-
/// straightening with the suffix 2 for a requested group and 1 otherwise; empty when none.
QString stylistClass(const BillLine& line);
/// A goods line for the own rate: characters 3 and 4 of the category code equal the goods category
/// (setting `XT_SPLB`). An empty goods category makes no line a goods line.
bool isGoodsLine(const QString& lbbm, const QString& goodsCategory);

/// The scheme's commission of a group, by the first rule that holds: mode "03" with a price of its own,
/// a requested mode with a price of its own, the rotation price; 0 without a method or a price. A mode
/// price below the rotation price is paid once on top of the rotation price per unit.
Decimal schemeCommission(const Scheme& scheme, const Value& mode, const Decimal& quantity,
                         const Decimal& amount);

/// Assistant: class (packages A to D, goods, care, hair lotion, wash and other services), requested
/// count, day totals and commission (own rate usable when above 0 and below 1).
DayCells assistantLine(const BillLine& line, const Scheme& scheme, const OwnRates& own,
                       const QString& goodsCategory);
/// Technician: class (packages A to D, goods, perm and dye, perm before dye, spa, hair lotion, others),
/// requested count, day totals and commission (own goods rate usable below 1, own service rate up to and
/// including 1).
DayCells technicianLine(const BillLine& line, const Scheme& scheme, const OwnRates& own,
                        const QString& goodsCategory);
/// Hair stylist, first pass: amounts by class (goods; wash, cut and blow-dry; perm, dye and
/// straightening; requested or not), the 内创 amount, the day's amount and commission.
DayCells stylistAmounts(const BillLine& line, const Scheme& scheme, const OwnRates& own,
                        const QString& goodsCategory);
/// Hair stylist, second pass: the group's number of bill lines by the same classes, one 内创 per group,
/// and the day's count. No commission.
DayCells stylistCounts(const BillLine& line);

}  // namespace pelmo::stats
