#pragma once

#include <QString>

namespace pelmo {

class DataView;
class DropDownListBox;
class ListWindow;

/// Choices the daily and monthly report windows make alike.
namespace kqreports {

/// A department chosen in a report's department drop-down ("[bmbh] bmmc"): the window's organisation
/// node and `bmmc` are emptied; then, while the window browses and the item is a department, its code
/// becomes the node and its name `bmmc`. True when a department was chosen: the window reads its report.
bool chooseDepartment(ListWindow& window, const DropDownListBox& list, QString& bmmc);

/// Saves a report's rows as a spreadsheet (.xlsx) to the file the operator chooses ("选择", proposing
/// `name`), then tells the file written, or the failure with its reason. Nothing when no file is chosen.
void exportSheet(DataView& dw, const QString& name);

}  // namespace kqreports
}  // namespace pelmo
