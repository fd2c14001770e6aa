#pragma once

#include <QString>

namespace pelmo {

class Transaction;

/// The lookups of the attendance profile form: a typed staff number finds an in-service staff member,
/// a typed shift number or name finds a shift.
namespace kqprofile {

/// A staff number as typed, filled with "0" in front to 4 bytes when it is shorter and compares lower
/// than "9999" ("7" -> "0007", "" -> "0000"; "A1", "12345" stay).
QString staffNumber(const QString& typed);
/// A shift number as typed, filled with "0" in front to 2 bytes ("1" -> "01", "" -> "00").
QString shiftNumber(const QString& typed);

/// The serial of the in-service staff member with this number; empty when there is none.
QString serialOfNumber(Transaction& tr, const QString& ygbh);
/// The number of the shift whose number or name is the text; empty when there is none.
QString shiftOf(Transaction& tr, const QString& text);

}  // namespace kqprofile
}  // namespace pelmo
