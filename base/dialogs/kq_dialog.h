#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <utility>

namespace pelmo {

class DataView;
class DropDownListBox;
class Transaction;
class Window;
struct str_data;

/// What the small attendance and pay dialogs (rule, scheduling, item, pay adjustment) share.
namespace kqdialog {

/// Empties the six answer fields (`stable` stays): an opener reads an empty `scode` as cancelled.
void clearAnswer(str_data& gs_find);

/// Empties the answer and hands the dialog the days it is to open on ("yyyymmdd" in `sname` and
/// `svalue`): the days the opening window shows, where the dialog would otherwise show today.
void offerDays(str_data& gs_find, const QDate& from, const QDate& to);
/// The days an opener handed over, each `fallback` where none was; read as the dialog opens, before it
/// empties its answer.
std::pair<QDate, QDate> offeredDays(const str_data& gs_find, const QDate& fallback);

/// The dialogs' look: a dark red window on which labels are written in `labelColor`.
void paint(Window& dialog);

/// Fills a pick-only list, kept sorted by its text, with an empty entry and "[code] name" for each row of
/// the two-column SELECT; a failed read ends the list where it failed.
void fillCodes(DropDownListBox& list, Transaction& tr, const QString& sql);

/// The code of a chosen entry: the characters between the leading "[" and the first "]" of the trimmed
/// text; empty when nothing with a "]" is chosen.
QString chosenCode(const DropDownListBox& list);

/// Whether an entry with a "]" is chosen in the list. When none is, says so under "系统提示" (`chooseText`
/// when the list has entries to choose, `noneText` when it has only its empty one) and puts the focus back
/// on the list.
bool checkChosen(DropDownListBox& list, const QString& chooseText, const QString& noneText);

/// The list of a list-and-form window: Enter and a double-click show its current row in the form
/// (`view`); the current row is the highlighted one.
void openRowsInForm(DataView& list, const std::function<void()>& view);

}  // namespace kqdialog
}  // namespace pelmo
