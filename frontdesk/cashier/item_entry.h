#pragma once

#include "frontdesk/cashier/pricing.h"
#include "runtime/core/value.h"

#include <QString>
#include <optional>

namespace pelmo {
class DataStore;
class Dialect;
class Transaction;
}  // namespace pelmo

/// The rules of the item-entry dialog that need no window: the product list's query, the catalogue item
/// of a typed code, a new bill line, the quantity form "n*q", the line edits and the lines the save drops.
/// They read the database (catalogue, stock goods, staff, code lists) and change only the line buffer;
/// nothing here writes to the database.
namespace pelmo::itementry {

/// A statement with its bound values.
struct Query {
    QString sql;
    Values args;
};

/// The product list (`wf_dw_find`): the catalogue with the linked stock quantity, ordered by item code,
/// narrowed by the category code (none when empty), by the typed text (trimmed; the name containing it,
/// Latin letters in any case, or the item number equal to it) and, for a member holding unused
/// count-card items, to those items. Typed text is bound, never spliced; "%" and "_" in it match
/// themselves. The search is written in `dialect`, so it answers alike on every backend.
Query productQuery(const Dialect& dialect, const QString& categoryCode, const QString& typedText,
                   bool countCardOnly, const Value& hyh);

/// A catalogue item as a new line takes it.
struct CatalogueItem {
    Value cpbm, cpbh, zwmc, ywmc, lbbm, dwbh, bmbh, cbdj, xsdj, xsdj1, xsdj2, xsdj3, zkl, fwf, xfe;
};
/// The item of the code `cpbm`; nullopt when none or its number `cpbh` is empty (a failed read too).
std::optional<CatalogueItem> readItem(Transaction& sqlca, const Value& cpbm);
/// The item of a typed code: a text of 8 characters or more is a stock code or barcode (through the
/// stock good's linked item), a shorter one an item code or an item number of the venue (Latin letters in
/// any case), as typed and then, when shorter than 5, padded to 5 with zeros ("12" is "00012"). The text
/// is trimmed first; nullopt when nothing is found.
std::optional<CatalogueItem> lookupCode(Transaction& sqlca, const QString& typed, const QString& ctbm);

/// What a new line takes from the dialog besides the item.
struct LineContext {
    Value xfdh;         // bill number
    Value th;           // position
    Value fwyh, fwyxm;  // staff of a staff position (empty for rooms)
    Value fwybh;        // that staff member's number
    QString rq, sj;     // the workstation's date and time of entry
};
/// Writes the new line `row` of `lines` (quantity 1, the item's prices and flags as 1.00 or 0.00, the
/// amounts, the staff, the marks of a new line), in the order the dialog writes it.
void fillNewLine(DataStore& lines, long row, const CatalogueItem& item, const LineContext& context);

/// The quantity form of the code field: "n*q" sets line n's quantity, "*q" the last line's. Nullopt when
/// the text has no "*".
struct QuantityEntry {
    long line = 0;  // 0: the last line
    Decimal quantity;
};
std::optional<QuantityEntry> parseQuantityEntry(const QString& typed);
/// The line the entry names (out of range or 0: the last line); 0 when the bill has no line.
long quantityEntryLine(const DataStore& lines, const QuantityEntry& entry);

/// A quantity, unit price or rate typed in the line grid, with the line's new amounts (`xsje` =
/// quantity x price, `zkje` with the rate when it is one). The unit price is written into the three level
/// prices as well; the standard price `xssl2` stays.
void setLineQuantity(DataStore& lines, long row, const pricing::Num& quantity);
void setLinePrice(DataStore& lines, long row, const pricing::Num& price);
void setLineRate(DataStore& lines, long row, const pricing::Num& rate);
/// The figures of a line that its quantity and price edits write, to put back an edit refused.
struct LineFigures {
    Values values;
};
LineFigures lineFigures(const DataStore& lines, long row);
void restoreLineFigures(DataStore& lines, long row, const LineFigures& figures);

/// An assistant typed as a number shorter than four characters is padded with zeros ("7" -> "0007").
QString padStaffEntry(const QString& entry);
/// A staff member of a line: the number (`cy_fwyk.fwyh`) beside the name.
struct LineStaff {
    QString number, name;
};
/// The one staff member of the venue whose number or name is `entry`; nullopt when none or several match
/// (or the read failed).
std::optional<LineStaff> findStaff(Transaction& sqlca, const QString& ctbm, const QString& entry);
/// The staff columns of a line, by role: the name and the number beside it.
struct StaffColumns {
    const char* name;
    const char* number;
};
/// The assistant (`fwyxm`, `fwybh`), the technician (`chrq`, `chbh`) and the stylist (`hsmc`, `hsbh`).
inline constexpr StaffColumns kLineStaff[] = {{"fwyxm", "fwybh"}, {"chrq", "chbh"}, {"hsmc", "hsbh"}};
/// A staff entry typed or chosen in a line's name column `role.name`: the staff member it finds (the entry
/// padded as padStaffEntry() does) gives the name and the number; an entry that finds no one (or
/// several) stays as typed and the number is cleared, so no line names one person and numbers another.
void setLineStaff(Transaction& sqlca, DataStore& lines, long row, const StaffColumns& role,
                  const QString& ctbm, const QString& entry);
/// The code of the one service mode ("提成类别") whose code or caption is `entry`; nullopt otherwise.
std::optional<QString> modeCode(Transaction& sqlca, const QString& entry);

/// The save drops lines not sold by time whose quantity is null or 0; returns how many it removed.
int removeEmptyLines(DataStore& lines, const QString& jsdw);

}  // namespace pelmo::itementry
