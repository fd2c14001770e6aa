#pragma once

#include <QString>

namespace pelmo {

class DropDownListBox;
class ListWindow;

/// Choices the daily and monthly report windows make alike.
namespace kqreports {

/// A department chosen in a report's department drop-down ("[bmbh] bmmc"): the window's organisation
/// node and `bmmc` are emptied; then, while the window browses and the item is a department, its code
/// becomes the node and its name `bmmc`. True when a department was chosen: the window reads its report.
bool chooseDepartment(ListWindow& window, const DropDownListBox& list, QString& bmmc);

}  // namespace kqreports
}  // namespace pelmo
