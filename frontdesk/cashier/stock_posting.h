#pragma once

#include "runtime/core/decimal.h"

#include <QList>
#include <QString>

namespace pelmo {
class Transaction;
}

/// Posting the goods of a settled bill to stock: the goods item's stock, the store's stock and the day's
/// row of the goods in/out table.
namespace pelmo::cashier {

/// One bill line as the posting reads it.
struct SoldLine {
    QString cpbm;  // catalogue item
    QString dwbh;  // unit of the quantity
    Decimal xssl;  // quantity in that unit (null read as 0)
    Decimal xsdj;  // selling price (null read as 0)
    QString chr;   // line mark: "", "赠送" (gift) or "取消" (cancelled)
};

/// The quantity in single pieces: a unit whose name contains "半打" counts 6, one containing "打" 12.
Decimal piecesOf(const Decimal& quantity, const QString& unitName);

/// Posts every line whose catalogue item is linked to a goods item (`kc_spzl.spxh` = the line's `cpbm`):
/// lowers `kc_spzl.kcsl` and the store's `kc_spkc.kcsl` by the pieces, and adds the pieces, the sales
/// amount and the cost amount to the store's row of `date` in `o_kc_spjxc` (created when missing).
/// Cancelled lines and lines without a quantity post nothing; gift lines post (the goods left the
/// shelf). Never commits: the posting belongs to the settlement's transaction. False on the first failed
/// statement (the transaction's status tells why); the caller rolls back.
bool postSoldGoods(Transaction& tr, const QList<SoldLine>& lines, const QString& store, const QString& date);

}  // namespace pelmo::cashier
