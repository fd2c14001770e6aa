#pragma once

#include "runtime/core/decimal.h"
#include "runtime/core/value.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelmo {
class DataStore;
class Transaction;
}  // namespace pelmo

/// Bill pricing of the front desk, one implementation for the cashier window and the item-entry dialog.
///
/// Contract, for every caller:
/// - priceBill() (`wf_xsje`) reads the lines of a bill from a line store (rows of `cy_cpxf`) and writes
///   into that store and into row 1 of a header store (a row of `cy_ctxf`). It reads the database (server
///   time, the member's type, the venue's time slot) and never writes to it: the caller saves both stores
///   (one save step) and commits. It adds and removes no row. Current row and focus are the window's.
/// - pointsBase() (`wf_jfje`) reads the lines and the category list; it writes nothing.
/// - spreadDiscount() (`wf_yhje`) writes the shares of a settlement's discount into `cy_ctxf` and
///   `cy_cpxf` on the transaction and does NOT commit: the checkout commits it together with the
///   settlement, or rolls everything back.
/// - Amounts are exact decimals; a null amount stays null through arithmetic (Num), and a comparison with
///   a null operand is false.
namespace pelmo::pricing {

/// A decimal that may be null, with the pricing's null rules: arithmetic with null gives null, and every
/// comparison with null is false (so `!(a < b)` is not `a >= b` when one is null).
class Num {
public:
    Num() = default;
    Num(const Decimal& d) : m_v(d) {}  // NOLINT: amounts read naturally
    Num(int i) : m_v(Decimal(i)) {}    // NOLINT
    /// A number column's value; null stays null, text is parsed (null when it is no number).
    static Num of(const Value& v);

    bool isNull() const { return !m_v.has_value(); }
    /// The value, 0 when null.
    Decimal value() const { return m_v.value_or(Decimal()); }
    Value toValue() const { return m_v ? Value(*m_v) : Value(); }
    /// Rounded half away from zero to `places`.
    Num rounded(int places) const;

    Num operator+(const Num& o) const;
    Num operator-(const Num& o) const;
    Num operator*(const Num& o) const;
    bool operator<(const Num& o) const { return m_v && o.m_v && *m_v < *o.m_v; }
    bool operator>(const Num& o) const { return o < *this; }
    bool operator<=(const Num& o) const { return m_v && o.m_v && *m_v <= *o.m_v; }
    bool operator>=(const Num& o) const { return o <= *this; }
    bool operator==(const Num& o) const { return m_v && o.m_v && *m_v == *o.m_v; }
    /// Strictly between 0 and 1: the test that makes a value a rate.
    bool isRate() const { return m_v && m_v->mantissa() > 0 && *m_v < Decimal(1); }
    /// Null or 0.
    bool isNullOrZero() const { return !m_v || m_v->isZero(); }

private:
    std::optional<Decimal> m_v;
};

/// The settings the pricing reads, with the values the settings refresh writes when a key is missing.
/// One reader serves the cashier window and the item-entry dialog, so one line prices alike in both.
struct Settings {
    QString jsdw;  // XT_JSDW: unit code of items sold by time; empty: nothing is sold by time
    QString splb;  // XT_SPLB: category code of goods (characters 3-4 of a line's lbbm)
    QString yhlb;  // XT_YHLB: "1" makes the member's type choose the level price
    int sj = 20;   // XT_JFSJ: minute threshold of the time rule; missing 20, null or empty 0
    int xsw = 1;   // XT_XSW: decimal places of amounts; missing, null, empty or no number 1 (0..6)
};
/// (Its own read of `xt_jbcs`: the time threshold tells a missing row from a null value.)
Settings readSettings(Transaction& sqlca);

/// What the window knows about the bill in work.
struct Bill {
    Value hyh;     // member card number (`yzbm` of `cy_hyzl`); null or empty: walk-in
    Value xfdh;    // bill number, written into every line's `cydh`
    QString ctbm;  // venue, selects its time slots
};

/// The item-entry dialog's own header texts, written with the totals (the header's identity columns).
struct DialogHeader {
    Value th;      // position, into `th`
    QString gsmc;  // text typed in "单号:", into `gsmc`
    QString zh;    // customer's sex, into `zh`
};

/// The two variants. The cashier window passes its category list and gets the points; the item-entry
/// dialog passes its header texts, and its gift and cancelled lines end with both amounts 0.
struct Options {
    /// Categories (columns `lbbh`, `jfbz`): each line's points are counted while it is priced. Not owned.
    const DataStore* categories = nullptr;
    /// The dialog variant.
    std::optional<DialogHeader> dialog;
};

struct Result {
    bool priced = false;  // false: the bill has no line (its header totals come out 0)
    Decimal points;       // `id_jfje`: the points counted (0 without a category list)
};

/// `wf_xsje`. Numbers the lines "001", "002", ..., normalises their prices and flags, prices each line
/// (time rule, time slot, member price or rate, walk-in rate) and writes the header totals (service
/// charge, privilege, minimum charge) into row 1 of `header` when it has one (`header` may be null).
/// The service charge is the header's rate of the consumption of the lines whose flag `fwf` is not 0
/// ("不收"); a line without the flag (null) carries it, as bills stored before the flag was read do.
/// A bill without lines gets the totals of nothing consumed (0, or its minimum charge), never the totals
/// of lines it no longer has.
Result priceBill(Transaction& sqlca, DataStore& lines, DataStore* header, const Bill& bill,
                 const Settings& settings, const Options& options = {});

/// `wf_jfje`: the points of the lines, Round(zkje / jfbz, 0) per line whose category (first row of
/// `categories` with `lbbh` = the line's `lbbm`) has a positive `jfbz`. A null `zkje` earns nothing.
Decimal pointsBase(const DataStore& lines, const DataStore& categories);

// --- Pieces of the rules, for the windows and tests -------------------------------------------------

/// The rate of a member type's text (`xh`, `sm`): 85, 8.5, 0.85 and 0.085 give 0.85; 0, 100 and more,
/// under 0.01, negative or no number give 0.
Decimal memberRate(const Value& text);
/// The text when it is non-empty numeric text, else empty.
QString numericText(const Value& text);

/// Quantity of a line sold by time, entered at `rq` `sj` and priced at `jzrq` `jzsj`: whole hours, plus
/// one when the minutes left reach `threshold`, plus a half when they reach half of it; an elapsed time
/// under half the threshold is none.
Decimal timeQuantity(const QString& rq, const QString& sj, const QString& jzrq, const QString& jzsj,
                     int threshold);

/// A line sold by time: its unit is the time unit (an empty time unit sells nothing by time).
bool isTimeSold(const Value& dwbh, const QString& jsdw);
/// A goods line: characters 3-4 of its category equal the goods category (none when it is empty).
bool isGoodsLine(const Value& lbbm, const QString& splb);
/// "赠送" (gift) or "取消" (cancelled).
bool isGiftOrCancelled(const QString& chr);
/// A line's service-charge flag `fwf`: a line marked "不收" (0) carries no service charge; a line without
/// the flag (null, as bills stored before it was read hold) carries it.
bool carriesServiceCharge(const Num& fwf);

/// The amounts of a line after its quantity or unit price changed: `xsje` = quantity x price, `zkje` =
/// `xsje` x `zkl` when `zkl` is a rate, else `xsje`.
struct LineAmounts {
    Num xsje;
    Num zkje;
};
LineAmounts lineAmounts(const Num& xssl, const Num& xsdj, const Num& zkl);

// --- Discount spread over a settlement (`wf_yhje`) ---------------------------------------------------

struct SpreadBill {
    QString cydh;
    Num xfje;   // the bill's consumption total
    Num ysje;   // its amount due as priced (null: its consumption)
    Num fwfje;  // its service charge as priced, part of `ysje` (null: none)
};
struct SpreadLine {
    QString cydh, xh, cpbm;  // the line's key
    Num xssl, xsdj;
    QString chr;
    Num zkje;  // its amount as priced (null: quantity x price)
    bool charged =
        true;  // counted as consumption and not marked "不收": it carries its bill's service charge
};
struct BillShare {
    QString cydh;
    Decimal ysje;  // what the bill pays of the group's payment
    Decimal yhje;  // what its consumption and service charge exceed that by: the discount it was given
};
struct LineShare {
    QString cydh, xh, cpbm;
    Decimal zkje;
};
struct SpreadPlan {
    enum class Outcome {
        Nothing,          // no discount (paid = consumption) or a null argument: nothing to write
        Spread,           // the shares below
        ZeroConsumption,  // a discount on a group that consumed 0: nothing can be shared out
    };
    Outcome outcome = Outcome::Nothing;
    bool paidBelowDue = false;  // the group pays less than its amount due
    Decimal discount;
    QList<BillShare> bills;
    QList<LineShare> lines;
};

/// The shares of the discount D = `xfje` - `ysje`: each bill or line first keeps the discount its pricing
/// gave it (a bill's consumption less its amount due, a line's gross amount less its priced amount, as a
/// member's price level leaves them), and a line that carries the service charge its part of its bill's
/// charge, by its priced amount among the bill's charged lines (the charge stays on the items that carry
/// it, none on a line marked "不收"); what D leaves beyond those is shared out: over the bills by
/// their consumption total, each share rounded to 2 places with what rounding leaves on the last bill;
/// over the lines (gift and cancelled ones skipped) by quantity x price, shares unrounded, the discounted
/// amount rounded to 2 and the rest on the last line. Both passes divide by `xfje`. A bill with a null total
/// and a line with a null quantity or price count as 0. `paidBelowDue`: the group is paid less than its
/// amount due, so even a payment of exactly its consumption is shared out (a discount of 0: each bill its
/// consumption, each line its gross amount), giving up the minimum or service charge that put the amount due
/// above the consumption. A bill's `yhje` is its share of D and its service charge: what its consumption
/// and charge exceed what it pays by.
SpreadPlan planSpread(const Num& xfje, const Num& ysje, const QList<SpreadBill>& bills,
                      const QList<SpreadLine>& lines, bool paidBelowDue = false);
/// The group's bills (`cydh`, `xfje`, `ysje`, `fwfje` where the store has it) and lines (`cydh`, `xh`,
/// `cpbm`, `xssl`, `xsdj`, `chr`, `zkje`, and `xfe` and `fwf` for the service charge) of stores.
QList<SpreadBill> spreadBills(const DataStore& bills);
QList<SpreadLine> spreadLines(const DataStore& lines);
/// Writes the plan without committing: each line's `zkje`, each bill's `yhje`, and what the bill pays as its
/// amount due `ysje`, or, for a group paid below its amount due, as its actual amount `sjje` beside the
/// amount due it keeps. False, with the transaction's status, when a statement failed: the caller rolls
/// back.
bool applySpread(Transaction& sqlca, const SpreadPlan& plan);

}  // namespace pelmo::pricing
