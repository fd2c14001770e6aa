#pragma once

#include "runtime/core/value.h"

#include <QDateTime>
#include <QList>
#include <QString>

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
};

struct MirrorResult {
    int updated = 0;  // staff master rows changed (all rows of a number count once)
    int inserted = 0;
    bool ok = true;
    QString error;
};

/// Copies every row into the staff master `rs_ygzl`, found by staff number `ygbh` alone: the rows of a
/// number it has get card, name, post, shift, entry date and in-service flag; a number it lacks gets a
/// new row with the next serial, the organisation codes of the company and venue, and the stamp.
/// Commits nothing: the caller commits it together with the staff rows, or rolls both back when a
/// statement fails (ok false, with the reason).
MirrorResult mirrorIntoStaffMaster(Transaction& tr, const QList<MirrorRow>& rows, const QString& czy,
                                   const QDateTime& stamp);

}  // namespace pelmo::staff
