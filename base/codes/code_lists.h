#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace pelmo {

class DropDownListBox;
class Transaction;

/// A code with its name, as a code list shows it ("[code] name").
struct CodeEntry {
    QString code;
    QString name;
    QString item() const;
};

/// The venues (`cy_ctmc`), in code order; nullopt when the read failed.
std::optional<QList<CodeEntry>> venues(Transaction& tr);
/// The entries of a list of `xt_dmb` (`xm` = `list`: job titles, levels ...), in code order; nullopt when
/// the read failed.
std::optional<QList<CodeEntry>> codeList(Transaction& tr, const QString& list);

/// The name of `code` in the list `list` of `xt_dmb`; `fallback` when the list has no such row, its name is
/// null or empty, or the read failed.
QString listName(Transaction& tr, const QString& list, const QString& code, const QString& fallback);
/// The names of the four price levels "01" to "04" (the list `gs_jglb`, "价格类别"), each level's default
/// ("标准价", "会员价", "优惠价", "促销价") where the list gives none: every window that captions the four
/// prices takes them from here.
std::array<QString, 4> priceLevelNames(Transaction& tr, const QString& list);

/// Fills a venue drop-down the way the windows that choose a venue do: an empty first item, then each
/// venue as "[code] name"; the item of `current` (a venue code) becomes the text. Returns the number of
/// venues listed.
int fillVenueList(DropDownListBox& list, Transaction& tr, const QString& current);
/// The venue code of a venue drop-down's text ("" for the empty item).
QString venueOfItem(const QString& text);

/// Fills a code drop-down the way the list and report windows do: an empty first item, then "[code] name"
/// for each row of `sql` (the program's own statement, reading a code and a name), in its order. Returns
/// the number of entries listed.
int fillCodeItems(DropDownListBox& list, Transaction& tr, const QString& sql);

}  // namespace pelmo
