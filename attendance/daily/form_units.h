#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace pelmo {

class DataView;
class Transaction;

namespace kqdaily {

/// The cells a form writes, in order.
using CellWrites = QList<std::pair<QString, QString>>;

/// A shift or organisation unit typed into an attendance row form (`bcbh`, `bzbh`, `ksbh`, `bmbh`,
/// `gsbh`), as a code or a name: short codes filled with "0" to the column's width (2, 8, 6, 4, 2), names
/// turned into codes, and the codes of the higher levels filled in from the unit found; what is not found
/// becomes empty text. A team finds its section by the first six characters of its code, a section its
/// department by the first four. Empty for any other column.
CellWrites unitCells(Transaction& tr, const QString& column, const QString& typed);
/// unitCells() written into the form's row; false (nothing written) for a column that is no unit.
bool writeUnitCells(DataView& form, Transaction& tr, long row, const QString& column, const QString& typed);

}  // namespace kqdaily
}  // namespace pelmo
