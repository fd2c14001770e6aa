#pragma once

#include "runtime/core/value.h"

#include <QString>
#include <QList>
#include <QStringList>
#include <optional>
#include <utility>

namespace pelmo {
class Dialect;
class Transaction;
}  // namespace pelmo

/// Rules of the staff record window that need no window: numbers, identity numbers, repeats, the card of
/// a staff member who has left, the delete rule, photo names and the list query. The window applies them.
namespace pelmo::staffrec {

constexpr int kSerialWidth = 6;       // rylsh
constexpr int kStaffNumberWidth = 4;  // ygbh

/// A typed code, trimmed, with "0" put in front up to `width` GBK bytes when it is shorter and sorts
/// below the text of `width` nines ("12" -> "0012", "" -> "0000"; "A12", "12345" and names unchanged).
QString padCode(const QString& typed, int width);

// --- Numbering ------------------------------------------------------------------------------------
/// The statements whose greatest value the numbers follow. They are also the numbering keys
/// (insertWithNextNumber, Transaction::lockKey): the serial's key is the one the service staff window
/// numbers its staff master rows under, so the two never hand out one serial twice.
QString serialMaxSql();
QString staffNumberMaxSql();
/// The number after `greatest` (a number read as text; null, empty or no whole number counts as 0),
/// with zeros in front up to the width ("000042"; a number that fills the width or more gets none).
QString nextNumber(const Value& greatest, int width);
inline QString nextSerial(const Value& greatest) { return nextNumber(greatest, kSerialWidth); }
inline QString nextStaffNumber(const Value& greatest) { return nextNumber(greatest, kStaffNumberWidth); }
/// The numbers a new record is offered: the next serial and staff number after those stored (read
/// without a lock; the save numbers again under the lock). Empty texts when a read failed.
struct OfferedNumbers {
    QString rylsh;
    QString ygbh;
};
OfferedNumbers offerNumbers(Transaction& tr);
/// What a new staff record starts with besides its numbers and stamps: the usual code of each coded
/// column, in service, the attendance mode "上下班" with two swipes a day and the weekends off.
const QList<std::pair<QString, Value>>& newStaffDefaults();
/// The same as a new record on this database starts with: a code column keeps its usual code only where
/// its personnel code list holds that code (so the form shows its name before the save), else it starts
/// empty; the in-service flag is "1" whatever its list holds. A list that cannot be read holds nothing.
QList<std::pair<QString, Value>> newStaffValues(Transaction& tr);

// --- Identity card number -----------------------------------------------------------------------
/// Birth date and sex read from an identity card number: 18 characters (birth date characters 7-14, sex
/// character 17) or 15 (characters 7-12 with "19" in front when the year digits are "20" or above,
/// else "20"; sex character 15). An even sex digit is "2", an odd one "1" (a character that is no
/// digit counts as 0). Any other length is not valid and gives empty texts.
struct Identity {
    bool valid = false;
    QString csrq;
    QString xb;
};
Identity deriveFromIdentity(const QString& sfzh);

// --- Repeats ----------------------------------------------------------------------------------------
/// In-service staff (lgbz "1") other than the record `self` (its serial; empty for a new record) whose
/// `column` ("ygbh" or "sfzh") holds `value`, Latin letters compared without regard to case. nullopt
/// when the read failed.
std::optional<long long> inServiceHolders(Transaction& tr, const QString& column, const QString& value,
                                          const QString& self);

// --- Saving the main page -------------------------------------------------------------------------
/// The card number of a staff member who has left, wrapped in brackets so punches no longer find it;
/// a card wrapped already stays as it is ("123" -> "[123]", "[123]" -> "[123]").
QString wrapCard(const QString& card);
/// The card number without the brackets of a wrapped card ("[123]" -> "123").
QString plainCard(const QString& card);

/// What the save completes in a staff row that has a card number: an empty in-service flag becomes
/// "1"; in service, an empty joining date becomes today; not in service, the card is wrapped and an
/// empty leaving date becomes today. Without a card number nothing changes. Values trimmed.
struct CardCompletion {
    QString lgbz;
    QString jbdwsj;
    QString ygkh;
    QString lgsj;
};
CardCompletion completeCard(const QString& ygkh, const QString& lgbz, const QString& jbdwsj,
                            const QString& lgsj, const QString& today);

// --- Deleting -----------------------------------------------------------------------------------
/// A whole staff record may be deleted on the day of its last save (`czrq` equal to today), or at any
/// time by an operator of the privileged department.
bool mayDeleteStaff(const Value& czrq, const QString& today, bool privileged);

// --- Photo --------------------------------------------------------------------------------------
/// The names of the staff member's photo files, in the order they are tried (without ".JPG"): in
/// service the staff number (the name when the number is blank), else the serial; then the name; then
/// the default picture "abcd". Each trimmed; names that are no plain file name (empty, "." or "..",
/// a path separator or a control character in them) are left out, so no file outside the folder is
/// ever named.
QStringList photoNames(const QString& lgbz, const QString& ygbh, const QString& ygxm, const QString& rylsh);
/// The photo file of the first name whose file exists in `folder` and is 1 to 299,999 bytes long and
/// readable; empty when none. A file whose real path lies outside the folder is not taken.
QString findPhoto(const QString& folder, const QStringList& names);
/// The photo folder of the settings: `RS_ZP` (trimmed) as a folder; a relative one lies in the working
/// folder `workdir`. Empty when `RS_ZP` is empty.
QString photoFolder(const QString& rsZp, const QString& workdir);
/// The network path of the photo share that the settings compose: two backslashes, the server address
/// (else the server name), a backslash and the photo folder, each trimmed; empty when the folder or both
/// servers are empty.
QString photoShare(const QString& rsIp, const QString& rsFwq, const QString& rsZp);

// --- List query ---------------------------------------------------------------------------------------
/// The 73 columns of the staff list in their order.
const QStringList& listColumns();
/// The statement of the staff list with its values: a search text (trimmed) finds staff whose staff
/// number, card number or identity number ends with it, or whose employment certificate number or
/// name holds it (in service or not, Latin letters without regard to case). Without a search text the
/// condition of the query dialog (`condition`, SQL over the columns of `rs_ygzl` with `?` markers and its
/// values) applies, with the in-service default unless the condition names `lgbz`. Ordered by company,
/// department, section, team, staff number and serial.
struct ListQuery {
    QString sql;
    Values binds;
};
ListQuery staffListQuery(const Dialect& dialect, const QString& search, const QString& condition,
                         const Values& conditionBinds, bool conditionNamesLgbz);

}  // namespace pelmo::staffrec
