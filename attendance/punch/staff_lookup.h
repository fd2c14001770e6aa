#pragma once

#include "runtime/core/value.h"

#include <QString>
#include <QStringList>

namespace pelmo {

class Transaction;

namespace kqstaff {

/// The staff master columns that the attendance forms take over from a found staff member.
const QStringList& formColumns();  // rylsh, ygbh, ygxm, ygkh, bzbh, ksbh, bmbh, gsbh, bcbh, xzzw, dkcs

enum class By { NumberOrName, NumberNameOrCard };

/// The staff member whose number or name (or card number) is the text, whether in service or not; the
/// values of formColumns() in their order, or empty when none. When the text fits several, a staff
/// number match comes before a card match before a name match, then the lowest staff number.
Values find(Transaction& tr, const QString& text, By by);

/// The staff member with the serial, in formColumns() order; empty when none.
Values bySerial(Transaction& tr, const QString& rylsh);

}  // namespace kqstaff
}  // namespace pelmo
