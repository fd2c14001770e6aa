#pragma once

#include "runtime/core/decimal.h"

#include <QString>

namespace pelmo {

class Transaction;

/// The member a card number belongs to, with the card's balance (`czje` − `ksye`).
struct CardHolder {
    QString name;
    Decimal balance;
};

/// Reads the member of `card` into `out`: 0 found, 100 when no member has the card, -1 when the read
/// failed (the transaction holds the error).
long readCardHolder(Transaction& tr, const QString& card, CardHolder& out);

/// "没有卡号为 <card> 的会员": the words for a card no member has.
QString unknownCardText(const QString& card);

}  // namespace pelmo
