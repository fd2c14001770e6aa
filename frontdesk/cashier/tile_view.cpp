/*
 * Paints the rows of a d_mf_drft store as a scrolling grid of coloured tiles and turns mouse and
 * keys into a current cell. Each cell NN is read from three columns of its row: fNN, the caption
 * mNN and the state zNN. The store is filled from outside, and refresh() must follow so that the
 * current cell and the scroll ranges fit the new rows. cellSize() is the common measure: painting,
 * hit testing and scroll ranges all derive from it and must agree. Clicks and Space pass through
 * click() and reach the callback, while arrow keys only move the current cell.
 */
#include "frontdesk/cashier/tile_view.h"

#include "frontdesk/cashier/tiles.h"
#include "runtime/dataview/datastore.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace pelmo {

namespace {

// The designed tile is a little wider than high; below this width the grid scrolls sideways.
constexpr int kMinCellWidth = 64;
constexpr int kCellHeight = 64;
// The gap is part of the cell pitch: a cell 64 high paints a tile of 60, and one more gap stands
// before the first row and column.
constexpr int kGap = 4;
using cashier::kShownTileCells;

// Two digits, 1 as "01" and 10 as "10", to match the column names that layTiles fills.
QString cellName(int cell) { return QString::number(cell).rightJustified(2, u'0'); }

}  // namespace

TileView::TileView(QWidget* parent) : QAbstractScrollArea(parent) {
    m_ds = new DataStore(QStringLiteral("d_mf_drft"), this);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont f = font();
    f.setBold(true);
    f.setPointSize(16);
    setFont(f);
}

TileView::~TileView() = default;

// The size is the pitch from one cell to the next. A viewport 1004 wide with ten across gives
// (1004 - 4) / 10 = 100; at 500 the division gives 49, so 64 holds and the grid becomes 644 wide
// and scrolls.
QSize TileView::cellSize() const {
    const int w = qMax(kMinCellWidth, (viewport()->width() - kGap) / m_across);
    return {w, kCellHeight};
}

QSize TileView::sizeHint() const { return {6 * kMinCellWidth, 4 * kCellHeight}; }

QSize TileView::minimumSizeHint() const { return {3 * kMinCellWidth, 2 * kCellHeight}; }

// The lower bound of 1 also keeps the division in cellSize() defined.
void TileView::setCellsAcross(int cells) {
    m_across = qBound(1, cells, kShownTileCells);
    refresh();
}

void TileView::setEmptyText(const QString& text) {
    if (text == m_emptyText) return;
    m_emptyText = text;
    viewport()->update();
}

// Rows and cells count from 1. With cells 100 wide and nothing scrolled, row 2, cell 3 lies at x
// 204, y 68 and measures 96 by 60.
QRect TileView::cellRect(long row, int cell) const {
    const QSize s = cellSize();
    return QRect((cell - 1) * s.width() + kGap - horizontalScrollBar()->value(),
                 int(row - 1) * s.height() + kGap - verticalScrollBar()->value(), s.width() - kGap,
                 s.height() - kGap);
}

QString TileView::getColumnName() const { return m_cell > 0 ? u'm' + cellName(m_cell) : QString(); }

// A position outside the store's rows or the ten cells is refused and the current cell stays as it
// was. The test goes by position alone, so a cell without a tile can become current.
bool TileView::setCurrent(long row, int cell) {
    if (row < 1 || row > m_ds->rowCount() || cell < 1 || cell > kShownTileCells) return false;
    m_row = row;
    m_cell = cell;
    viewport()->update();
    return true;
}

// When rows have gone, the current row moves to the last one left. With an empty store it becomes
// 0, and the cell is cleared with it so that both say "none".
void TileView::refresh() {
    if (m_row > m_ds->rowCount()) m_row = m_ds->rowCount();
    if (m_row == 0) m_cell = 0;
    updateScrollBars();
    viewport()->update();
}

// The range is the content beyond the viewport: three rows are 3 * 64 + 4 = 196 high, so a
// viewport of 150 scrolls from 0 to 46. Content that fits gives a range of 0.
void TileView::updateScrollBars() {
    const QSize s = cellSize();
    const int width = m_across * s.width() + kGap;
    const int height = int(m_ds->rowCount()) * s.height() + kGap;
    horizontalScrollBar()->setRange(0, qMax(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, qMax(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void TileView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The cell width follows the viewport width, so the ranges have to be worked out anew.
    updateScrollBars();
}

void TileView::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().window());
    const long rows = m_ds->rowCount();
    if (rows == 0 && !m_emptyText.isEmpty()) {
        QFont f = font();
        f.setBold(false);
        f.setPointSize(11);
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(viewport()->rect().adjusted(2 * kGap, 2 * kGap, -2 * kGap, -2 * kGap),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_emptyText);
        return;
    }
    for (long r = 1; r <= rows; ++r) {
        for (int c = 1; c <= kShownTileCells; ++c) {
            const QRect rect = cellRect(r, c);
            if (!rect.intersects(viewport()->rect())) continue;
            const QString caption = m_ds->getItemString(r, u'm' + cellName(c));
            if (m_ds->getItem(r, u'f' + cellName(c)).isNull() && caption.isEmpty()) continue;  // no tile
            const cashier::TileColors colors =
                cashier::tileColors(m_ds->getItemString(r, u'z' + cellName(c)));
            p.fillRect(rect, colors.background);
            p.setPen(colors.text);
            p.drawText(rect.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, caption);
            // The dashed frame marks where Space would act, so it shows only while the grid has
            // the focus.
            if (r == m_row && c == m_cell && hasFocus()) {
                p.setPen(QPen(Qt::black, 2, Qt::DashLine));
                p.drawRect(rect.adjusted(1, 1, -1, -1));
            }
        }
    }
}

void TileView::click(long row, int cell) {
    // A click beside the rows or cells changes nothing, as a click on no row of a grid.
    if (!setCurrent(row, cell)) return;
    // The current cell is set before the callback runs, so a handler that asks getRow() or
    // getColumnName() sees the clicked cell.
    if (m_clicked) m_clicked(m_row, getColumnName());
}

void TileView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const QSize s = cellSize();
    // Undoes the offsets of cellRect(): scroll position added, leading gap taken off. As the pitch
    // includes the gap, a press in the gap right of or below a tile still counts for that tile.
    const QPoint at = event->position().toPoint() +
                      QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()) -
                      QPoint(kGap, kGap);
    // Integer division rounds towards zero, so -3 / 64 would give 0 and a press in the leading gap
    // would pass for the first cell.
    if (at.x() < 0 || at.y() < 0) return;
    click(at.y() / s.height() + 1, at.x() / s.width() + 1);
}

void TileView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first press of a double-click has selected the tile already.
    event->accept();
}

void TileView::keyPressEvent(QKeyEvent* event) {
    // With nothing current, the keys start from row 1, cell 1: Space clicks that cell, and Right
    // goes straight to cell 2.
    long row = m_row > 0 ? m_row : 1;
    int cell = m_cell > 0 ? m_cell : 1;
    switch (event->key()) {
        case Qt::Key_Left:
            --cell;
            break;
        case Qt::Key_Right:
            ++cell;
            break;
        case Qt::Key_Up:
            --row;
            break;
        case Qt::Key_Down:
            ++row;
            break;
        case Qt::Key_Space:
            click(row, cell);
            return;
        default:
            event->ignore();  // Enter, Esc and the function keys belong to the window
            return;
    }
    // A step over an edge is refused by setCurrent(), so the cell stays put and does not wrap into
    // the next row. The scroll position is not changed.
    setCurrent(row, cell);
}

}  // namespace pelmo
