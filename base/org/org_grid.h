#pragma once

#include "base/org/org_units.h"

#include <QStringList>
#include <functional>

namespace pelmo {

class DataView;

/// Keyboard entry of the unit grids (departments, sections, teams) of the organisation windows: Enter
/// walks a row's columns in a fixed order and appends a stamped row from the last column of the last
/// row; the item check writes zero-filled codes and looked-up parents into the grid.
namespace org {

struct EnterChain {
    QStringList columns;   // in Enter order; the last is the append column
    QString testColumn;    // a row is appended only when this column of the last row is not null
    QString newRowColumn;  // the current column of an appended row
};
/// The Enter order of a unit grid: departments `bmbh, bmmc, lxdh, lxr, gsbh` (their note lies outside
/// it), sections `ksbh, ksmc, lxdh, lxr, bmbh, gsbh, bz`, teams `bzbh, bzmc, lxdh, lxr, ksbh, bmbh, gsbh,
/// bz`. The append test is on `testColumn` (empty: the grid's own code); an appended row starts in its
/// own code.
EnterChain enterChain(int gridLevel, const QString& testColumn = QString());

/// Enter in a unit grid (any modifier): the pending edit is taken first; in a column of the chain
/// before the last, the next one becomes current (nothing in an empty grid); in the last, on the last
/// row whose test column is not null (the empty text counts), a row is appended, scrolled to,
/// `fillNewRow` writes into it, it becomes the only highlighted row and its own code current; other
/// columns move on as Tab does. Returns the key event's answer (1: handled here, 0: the grid goes on).
long enterInUnitGrid(DataView& dw, const EnterChain& chain, int vk,
                     const std::function<void(long row)>& fillNewRow);

/// Writes the audit stamps of a new row: `czrq` today "yyyymmdd", `czsj` "hh:mm:ss", `czy` the operator.
void stampNewRow(DataView& dw, long row, const QString& operatorName);

/// Applies an item check to the grid: writes its values into the row, makes its column current again
/// and answers 2 (the typed text is dropped, the written value shows); 0 when it did not handle it.
long applyItemCheck(DataView& dw, long row, const ItemCheck& check);

}  // namespace org
}  // namespace pelmo
