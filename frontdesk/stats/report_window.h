#pragma once

#include <QString>
#include <functional>

class QHBoxLayout;
class QWidget;

namespace pelmo {

class Button;
class DropDownListBox;
class EditMask;
class GroupBox;
class StaticText;
class Transaction;
class Window;

/// What the statistics windows share: their keys, their shift list and their zoom list.
namespace stats {

/// The keys of a statistics window and of its report views: F1 queries, F6 prints, Esc asks before closing
/// (with the focus on the exit button), Enter moves on as Tab does (in a report view, within it). True
/// when the key was one of them.
bool reportKey(Window& window, int vk, QWidget* from, Button& exit, const std::function<void()>& query,
               const std::function<void()>& print);
/// The shift list of a venue: the whole-day entry, then the venue's shifts in code order.
void fillShiftList(DropDownListBox& list, Transaction& tr, const QString& venue,
                   const QString& businessDayStart);
/// The zoom list: 100 % shown, the smaller scales listed first.
void fillZoomList(DropDownListBox& list);

/// The top row of a statistics window: the period (label, start date and time, "---", end date and time,
/// row count) in one group, the query, print and exit buttons in the other; dates and times read whole.
struct TopRow {
    GroupBox* period;
    StaticText* label;
    EditMask *startDate, *startTime;
    StaticText* dash;
    EditMask *endDate, *endTime;
    StaticText* count;
    GroupBox* buttons;
    Button *query, *print, *exit;
};
QHBoxLayout* topRow(const TopRow& row);

}  // namespace stats
}  // namespace pelmo
