/*
 * Paints the program's icon with QPainter instead of loading an image. A QIcon owns the engine,
 * which draws a square pixmap for a side length on first request and serves later requests for
 * that side from its cache. Painting needs the application object, because pixmaps do.
 */
#include "frontdesk/app/program_icon.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace pelmo {

namespace {

QPixmap drawn(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size, size);
    g.setColorAt(0, QColor(0xc0, 0x39, 0x2b));
    g.setColorAt(1, QColor(0x6c, 0x34, 0x83));
    QPainterPath tile;
    // The measures are fractions of the size, so the shape scales: at 16 pixels the margin is 1
    // and the tile 14 wide.
    const qreal m = size / 16.0;
    tile.addRoundedRect(QRectF(m, m, size - 2 * m, size - 2 * m), size / 5.0, size / 5.0);
    p.fillPath(tile, g);
    // A comb: the salon's sign, readable down to 16 pixels.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const qreal left = size * 0.22, right = size * 0.78, top = size * 0.28;
    p.drawRoundedRect(QRectF(left, top, right - left, size * 0.16), size / 20.0, size / 20.0);
    // At 16 pixels four teeth are about 1.3 pixels wide each; seven would be under 0.8 and blur
    // together.
    const int teeth = size >= 32 ? 7 : 4;
    const qreal step = (right - left) / teeth;
    // Teeth start 0.14 of the size below the top of the bar, which is 0.16 high, so they overlap
    // it and leave no gap.
    for (int i = 0; i < teeth; ++i)
        p.drawRect(QRectF(left + i * step + step * 0.2, top + size * 0.14, step * 0.6, size * 0.38));
    return pm;
}

// Draws the icon at the size it is asked for, when first asked: a start draws nothing until a window
// shows its icon.
class CombIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        // The shorter edge decides, so 48 by 32 gives a pixmap of side 32; an empty size gives 1,
        // as a pixmap of side 0 cannot be painted on.
        const int side = std::max(1, std::min(size.width(), size.height()));
        auto it = m_drawn.find(side);
        if (it == m_drawn.end()) it = m_drawn.insert(side, drawn(side));
        return *it;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> out;
        // These sizes are what Qt is told of; pixmap() draws other sides as well.
        for (int side : {16, 24, 32, 48, 64, 128, 256}) out.append(QSize(side, side));
        return out;
    }
    // The copy takes the pixmaps drawn so far; afterwards each engine fills its own cache.
    QIconEngine* clone() const override { return new CombIconEngine(*this); }
    bool isNull() override { return false; }

private:
    QHash<int, QPixmap> m_drawn;  // by side
};

}  // namespace

QIcon programIcon() { return QIcon(new CombIconEngine); }

void installProgramIcon() { QApplication::setWindowIcon(programIcon()); }

}  // namespace pelmo
