#pragma once

#include "runtime/core/value.h"

#include <QString>
#include <optional>

namespace pelmo {

class Transaction;

/// Punch records: one row of the yearly punch table kq_jl<yyyy> per staff member and second, with a copy
/// of the staff master row as it stands when the punch is written.
namespace punch {

/// The shift a punch carries.
struct Shift {
    QString bcbh;   // shift number; empty when none
    Value dkcs{0};  // swipes per day
};

/// The shift of a card-swipe punch on a date: the shift whose code the staff member's schedule cell of
/// the date names (kq_pb of the date's year), else the staff member's default shift and swipes per day;
/// a null shift number is empty, a null count 0. A missing schedule table or row counts as no schedule.
Shift shiftOfDay(Transaction& tr, const QString& rylsh, const QString& yyyymmdd);

/// A punch time typed into a form, as six digits "hhmmss" or as "hh:mm:ss", in the stored form "hh:mm:ss";
/// nullopt when it is no time of day.
std::optional<QString> timeText(const QString& typed);

/// One punch to write.
struct Punch {
    QString rylsh;
    QString skrq;  // punch date "yyyymmdd"
    QString sksj;  // punch time "hh:mm:ss"
    QString skjh;  // device number; "00" for a punch entered by hand
    QString hzrq;  // when it was recorded: "yyyymmdd"
    QString hzsj;  //                        "hh:mm:ss"
    QString czy;   // operator name
    /// The shift written with the punch; none: the staff master's default shift and swipes per day.
    std::optional<Shift> shift;
};

enum class Outcome {
    Written,
    Duplicate,  // the staff member has a punch at that date and second: nothing written
    NoStaff,    // no staff master row for the serial: nothing written
    Failed,     // the database refused: rolled back, nothing written
};

struct Result {
    Outcome outcome = Outcome::Failed;
    QString table;  // the punch table of the punch date's year
    QString error;  // Failed: the database's reason
};

/// Writes the punch into the punch table of its date's year, created first when it is missing, and
/// commits. A date that is no "yyyymmdd" day or a time that is no "hh:mm:ss" is refused (Failed). A punch of
/// the same staff member, date and second already there (found first, or refused by the table's unique index
/// when another workstation wrote it meanwhile) gives Duplicate. Call it with no change pending on the
/// transaction.
Result write(Transaction& tr, const Punch& p);

}  // namespace punch
}  // namespace pelmo
