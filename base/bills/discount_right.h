#pragma once

#include "runtime/core/decimal.h"

#include <QString>
#include <optional>

namespace pelmo {

class Transaction;

/// What an operator may take off a bill when it is paid: the built-in accounts anything; an account whose
/// flag 打折 (`zkbz`) is "1", or every account while the setting XT_SKYDZ (收银员打折) is "1", down to the
/// share of the consumption its rate `zkl` (折扣率) gives: 85 or 0.85 is at least 85 % of it, no rate (or 0)
/// no bound. Any other account takes no discount.
struct DiscountRight {
    bool allowed = false;
    std::optional<Decimal> rate;  // the least share of the consumption received, between 0 and 1

    /// The least amount to receive of a consumption total; nullopt when there is no bound.
    std::optional<Decimal> least(const Decimal& consumption) const;
    /// Why an amount `received` below the amount due `due` is refused as this right's discount on the
    /// consumption `consumption` (nullopt: not known, no bound by the rate), the amount named `label` in
    /// the message; "" when it is taken (also when it is not below the amount due). The least amount named
    /// is the smaller of the amount due and the bound, never more than the amount due.
    QString refusal(const QString& label, const Decimal& due, const Decimal& received,
                    const std::optional<Decimal>& consumption) const;
};

/// The right of the account `code`; a read that fails gives no right.
DiscountRight discountRight(Transaction& tr, const QString& code);

}  // namespace pelmo
