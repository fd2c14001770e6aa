#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace pelmo {
class DataStore;
}

/// The cashier's position tiles as rows of the in-memory view `d_mf_drft`.
namespace pelmo::cashier {

/// One position as a tile: its code, caption and state ("VC" free, "OC" occupied, ...).
struct Tile {
    QString code;
    QString caption;
    QString state;
};

/// Cells a tile row holds; tiles beyond it in a row are left out.
constexpr int kTileCells = 30;
/// Cells a tile row shows.
constexpr int kShownTileCells = 10;

/// Replaces the rows of `grid` (a store of `d_mf_drft`) by the tiles, `perRow` to a row (at least one),
/// left to right and top to bottom in the given order. A blank caption shows the code. Row keys `lch`
/// count from "02".
void layTiles(DataStore& grid, const QList<Tile>& tiles, long perRow);

/// Background and text colour of a tile of the state.
struct TileColors {
    QColor background;
    QColor text;
};
TileColors tileColors(const QString& state);

}  // namespace pelmo::cashier
