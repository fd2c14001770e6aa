#pragma once

#include "runtime/core/decimal.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace pelmo {
class DataView;
struct PrintOptions;
}  // namespace pelmo

/// The receipts of the cashier: the texts a receipt layout is given, and printing on the receipt printer.
/// Every receipt sets every text object its layout has, so no receipt carries a text of an earlier one.
namespace pelmo::cashier::receipt {

/// The printer receipts go to, by name, for each job (the workstation's default printer stays as it is):
/// the printer named "收据", or the workstation's default printer where none bears that name; "" where
/// the workstation has no printer at all.
QString printerName();
/// Where receipts go on this workstation, in words for the settings.
QString printerNote();
/// The count-card receipt's layout.
QString countCardLayout();

/// Which receipt: the bill printed with F6, or the receipt of a checkout.
enum class Kind { Bill, Checkout };

/// The cash a checkout was paid with: what the customer handed over and the change given back.
struct Cash {
    Decimal handed, change;
};

struct Input {
    QString layout;  // the receipt view
    Kind kind = Kind::Checkout;
    QString gsmc;              // company name
    QString bt0, bt1;          // receipt title lines
    QString bz1, bz2, bz3;     // receipt notes
    Decimal xfje;              // the group's consumption
    Decimal fwfje;             // the group's service charge, part of what it owes
    Decimal paid;              // bill: the amount due; checkout: the amount received
    std::optional<Cash> cash;  // a checkout paid in cash
    QString card;              // the member card, empty for none
    Decimal balance, points;   // the member's balance and points (after the checkout)
};

/// Text objects and their texts, in the order they are set.
using Texts = QList<std::pair<QString, QString>>;

/// The texts of a bill or checkout receipt on its layout. Every layout: the two title lines, the three
/// notes, after a cash checkout the cash handed over and the change, and the amount lines: 消费合计, the
/// service charge (服务费) where the group owes one, the discount (优惠金额) where the consumption and the
/// charge exceed what is paid, and what is paid (实收款; on a bill printed with F6 the amount due, which the
/// layouts without the company line call 应收合计). On "r_cy_jzd_mf", "r_cy_jzd_rm" and "r_cy_jzd_mo" also
/// the company and the member line; the member's card and balance line for a member on "r_cy_jzd_mf" (and
/// on "r_cy_jzd_rm" after a checkout), the balance line taking the first note's place when that note is
/// empty. Each total line is a caption (`t_skje`, `t_xfje`, ...) and its amount, right-aligned in the
/// amount column (`t_skje1`, `t_xfje1`, ...), so the amounts line up.
Texts texts(const Input& in);

struct CountInput {
    QString gsmc, bz1, bz2, bz3, card;
    long before = 0, used = 0, left = 0;
    QString bt0, bt1;
};
/// The texts of the count-card receipt: titles, notes, company, the card with the uses left, and the three
/// counts.
Texts countCardTexts(const CountInput& in);

/// Sets the texts on the view's layout.
void apply(DataView& dw, const Texts& texts);

/// Prints `copies` of the view on the receipt printer. Where the workstation has no printer, the cashier
/// is told and may save the receipt as a PDF file instead (a file dialog asks where; the file written is
/// named); without the print support the cashier is told so, "打印出错!!!" and why it cannot be loaded,
/// as every window tells it. 1 printed or saved, 0 nothing printed (`copies` below 1, or no file wanted),
/// -1 failed (`error` tells why).
int print(DataView& dw, int copies, QString* error = nullptr);

/// Tests: receipts go to `sink` instead of the printer print() chose (an empty function ends it). It
/// answers as print().
using Sink = std::function<int(DataView& dw, const PrintOptions& options)>;
void setSink(Sink sink);

}  // namespace pelmo::cashier::receipt
