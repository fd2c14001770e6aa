#pragma once

#include "runtime/core/value.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace pelmo {
class Transaction;
}

namespace pelmo::staff {

constexpr int kStaffNumberWidth = 4;
constexpr int kBadgeWidth = 3;

/// A typed staff number or badge number, trimmed and completed with zeros in front up to `width`;
/// null stays null, the empty text becomes all zeros, a longer value stays as it is.
Value padNumber(const Value& typed, int width);

/// The completion of one grid row before the save.
struct Completion {
    bool remove = false;  // no staff number: the row goes
    QString fwyh;         // four characters at least
    Value fwkh;           // three characters at least; null stays null
    QString bz;           // "在职" when empty
};
Completion completeRow(const Value& fwyh, const Value& fwkh, const Value& bz);

/// The entry date `czrq` as the system stores dates: "yyyy.mm.dd" (as an earlier edit stored it) becomes
/// the eight digits "yyyymmdd"; any other value stays as it is.
Value entryDate(const Value& czrq);

/// The company code of mirrored staff: characters 3 and 4 of the headquarters code (setting XT_LSBH,
/// "0001" when missing or empty).
QString companyCode(Transaction& tr);

/// One staff member as the mirror reads the grid row.
struct MirrorRow {
    Value fwyh;
    Value fwyxm;
    Value fwkh;
    Value zwjb;
    Value rzsj;
    Value lzsj;
    Value zzbz;
    Value ctbm;
    Value rylsh;       // the staff master row this staff member was mirrored into (null: none yet)
    Value storedFwkh;  // the badge number the staff row held before this save (null: a new row)
};

/// A staff number the staff master gives another staff member in service, which the mirror would give
/// this staff member too.
struct NumberClash {
    int row = -1;     // index into the mirrored rows; -1: no clash
    QString ygbh;     // the number
    QString holder;   // the name of the staff member who holds it
    QString ygxm;     // the name of the row's staff member
    QString ownYgbh;  // the number of the one staff member of that name whom nobody links; empty: none
};

struct MirrorResult {
    int updated = 0;  // staff master rows changed
    int inserted = 0;
    bool ok = true;
    QString error;
    NumberClash clash;  // ok false with a row: refused for the number, no statement failed
};

/// The message of a clash: the number, whose it is, and the number of the staff member of the same name
/// where there is one.
QString clashMessage(const NumberClash& clash);

/// The organisation codes a mirrored staff member is given: each of the company, department, section and
/// team its code when the organisation lists hold that unit under the one above, else empty with every
/// code below it. nullopt when a list could not be read.
struct OrgCodes {
    QString gsbh, bmbh, ksbh, bzbh;
};
std::optional<OrgCodes> heldOrgCodes(Transaction& tr, const OrgCodes& wanted);

/// The personnel post code of a job title code of the service staff list: the post of the same name in
/// the personnel list "职务名称". nullopt when the title or the post is unknown.
std::optional<QString> postOfTitle(Transaction& tr, const QString& zwjb);

/// Copies every row into the staff master `rs_ygzl`. A staff member's master row is its own only: the row
/// its link `rylsh` names; without one, the row with its number that no other staff member links and that
/// lies in its venue's team (mirrored before links were kept) or is of its name and in service (the same
/// person, entered in the personnel window); else a new row with the next serial, the organisation codes
/// of the company and venue that the organisation lists hold (heldOrgCodes), and the stamp. The staff row
/// (`cy_fwyk`, by venue and number) then links the master row. An update changes number, name and (when
/// the title is known) post, and leaves every column the staff window does not hold as it is. The card
/// number `ygkh` is the time clock's: the update writes the badge into it only where it is empty or still
/// the badge the staff row held before (the front desk's own); a card typed in the personnel window, as
/// that of a record the staff member is linked to, stays.
/// A number that another staff member in service holds is never given (the rule of the personnel
/// window): the first row that would be given one stops the mirror (ok false, `clash`).
/// Commits nothing: the caller commits it together with the staff rows, or rolls both back when a
/// statement fails or a number clashes (ok false).
MirrorResult mirrorIntoStaffMaster(Transaction& tr, const QList<MirrorRow>& rows, const QString& czy,
                                   const QDateTime& stamp);

}  // namespace pelmo::staff
