/*
 * Turns a flat list of positions into rows of a grid store and gives each state its colours.
 * layTiles() writes the code, caption and state columns that the tile grid reads back by the same
 * two-digit suffix.
 */
#include "frontdesk/cashier/tiles.h"

#include "runtime/dataview/datastore.h"

namespace pelmo::cashier {

void layTiles(DataStore& grid, const QList<Tile>& tiles, long perRow) {
    grid.reset();
    // A perRow of 0 would make the modulo below divide by zero.
    if (perRow < 1) perRow = 1;
    long inRow = 0;
    long rowNumber = 1;
    long row = 0;
    for (const Tile& t : tiles) {
        // The number rises before the first tile too, so keys begin at "02". Four tiles at three
        // per row give a row "02" with three and a row "03" with one.
        if (inRow % perRow == 0) {
            ++rowNumber;
            inRow = 0;
        }
        ++inRow;
        const QString key = QString::number(rowNumber).rightJustified(2, u'0');
        if (row == 0 || grid.getItemString(row, QStringLiteral("lch")) != key) {
            row = grid.insertRow(0);
            grid.setItem(row, QStringLiteral("lch"), key);
        }
        // Still counted in inRow, so a dropped tile keeps its place and the next row starts where
        // perRow says.
        if (inRow > kTileCells) continue;
        const QString cell = QString::number(inRow).rightJustified(2, u'0');
        const QString code = t.code.trimmed();
        const QString caption = t.caption.trimmed();
        grid.setItem(row, u'f' + cell, code);
        grid.setItem(row, u'm' + cell, caption.isEmpty() ? code : caption);
        grid.setItem(row, u'z' + cell, t.state);
    }
    grid.resetUpdate();
}

// The match is exact: a state in lower case or with spaces around it gets the last colour.
TileColors tileColors(const QString& state) {
    const QColor black(Qt::black);
    if (state == u"BL") return {QColor(0, 255, 0), black};
    if (state == u"BD") return {QColor(0, 128, 0), black};
    if (state == u"DO") return {QColor(255, 255, 0), black};
    if (state == u"OC" || state == u"OD") return {QColor(255, 0, 0), black};
    if (state == u"VD") return {QColor(128, 128, 0), black};
    if (state == u"OO") return {QColor(0, 0, 128), QColor(Qt::white)};
    return {QColor(0, 255, 255), black};  // "VC" and every other state
}

}  // namespace pelmo::cashier
