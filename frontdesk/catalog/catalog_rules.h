#pragma once

#include "runtime/core/value.h"

#include <QString>
#include <functional>
#include <optional>

namespace pelmo {
class Transaction;
}

namespace pelmo::catalog {

/// Width of an item number `cpbh`.
constexpr int kItemNumberWidth = 5;

/// A code read as a whole number: its digits, blanks around them allowed; any other text counts as 0.
long long codeNumber(const QString& code);
/// The text with "0" put in front up to `width` characters; a longer text is returned unchanged.
QString zeroPad(const QString& text, int width);
/// The greatest number + 1 of a greatest code, zero-padded to `width`; `whenNone` when there is no
/// greatest code (null or empty).
QString nextCode(const Value& greatest, int width, const QString& whenNone);

/// A typed item number completed: a text starting with a digit and shorter than five characters gets
/// zeros in front up to five ("12" -> "00012"); any other text is returned as typed.
QString completeItemNumber(const QString& typed);
/// The item key: the first two characters of the venue code followed by the item number.
QString itemCode(const QString& ctbm, const QString& cpbh);

/// The next item number of a venue over all its categories (adding an item): the greatest `cpbh` of the
/// venue + 1, or 1 when the venue has none; five characters.
QString nextItemNumber(Transaction& tr, const QString& ctbm);
/// The next item number within a category's first-level prefix (choosing a category while adding, the
/// stock-goods import): the greatest `cpbh` of the venue's items whose `lbbm` begins with the first four
/// characters of `lbbh`, + 1; when there is none, characters 3 and 4 of `lbbh` followed by "001".
QString nextItemNumberInCategory(Transaction& tr, const QString& ctbm, const QString& lbbh);

/// Whether another item of the venue has the number; `ownCpbm` (not empty while modifying) is the key of
/// the item's own stored row, which does not count.
bool itemNumberTaken(Transaction& tr, const QString& ctbm, const QString& cpbh, const QString& ownCpbm);
/// Whether an item other than the stored row `ownCpbm` (empty while adding) has the key `cpbm`.
bool itemCodeTaken(Transaction& tr, const QString& cpbm, const QString& ownCpbm);

/// Lookups of the item form: the stored code for a typed code or name; nullopt when nothing matches.
struct CategoryHit {
    QString lbbh;
    Value dyj;
};
std::optional<CategoryHit> lookupCategory(Transaction& tr, const QString& text, const QString& ctbm);
std::optional<QString> lookupUnit(Transaction& tr, const QString& text);
std::optional<QString> lookupDepartment(Transaction& tr, const QString& text, const QString& ctbm);
std::optional<QString> lookupVenue(Transaction& tr, const QString& text);

/// Inserts a row whose key is made from "greatest + 1": `next` turns the greatest value found by
/// `maxSql` into the new key, `insert` runs the insert for that key. When the insert fails because
/// another workstation took the key meanwhile (`keyTaken` says so), the greatest is read again and the
/// insert retried. Returns the key used, or nullopt with the transaction's status of the failure.
std::optional<QString> insertNumbered(Transaction& tr, const QString& maxSql, const Values& maxArgs,
                                      const std::function<QString(const Value& greatest)>& next,
                                      const std::function<bool(const QString& key)>& insert,
                                      const std::function<bool(const QString& key)>& keyTaken,
                                      int attempts = 20);

}  // namespace pelmo::catalog
