/*
 * Builds a tabbed panel of tile buttons from a fixed table of pages, each with a caption, a colour
 * and a list of menu item classes. The constructor looks up each class in the menu, derives a
 * caption and a picture from the entry, and passes the class to the callback when the tile is
 * clicked. That class string ties everything together: table, menu lookup, button name and
 * callback argument.
 */
#include "frontdesk/frame/dashboard.h"

#include "frontdesk/frame/menu_model.h"

#include <QGridLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QToolButton>

namespace pelmo {

// Built once on first use, so the returned reference stays valid. The order here is the order of
// the tabs and of the tiles on them.
const QList<DashboardPage>& dashboardPages() {
    static const QList<DashboardPage> pages = {
        {QStringLiteral("前台收银"),
         QColor(0xd9, 0x53, 0x4f),
         {"m_mf_b_1", "m_mf_a_1", "m_mf_b_2", "m_mf_b_3", "m_mf_b_4", "m_mf_b_5"}},
        {QStringLiteral("会员服务"),
         QColor(0xe6, 0x7e, 0x22),
         {"m_mf_c_1", "m_mf_c_3", "m_mf_c_4", "m_mf_c_5", "m_mf_c_6", "m_mf_c_b"}},
        {QStringLiteral("员工业绩"),
         QColor(0x27, 0xae, 0x60),
         {"m_mf_f_1", "m_mf_f_2", "m_mf_f_3", "m_mf_r_3", "m_mf_r_4", "m_mf_r_5"}},
        {QStringLiteral("考勤管理"),
         QColor(0x29, 0x80, 0xb9),
         {"m_mf_k_1", "m_mf_k_2", "m_mf_k_3", "m_mf_k_4", "m_mf_k_6", "m_mf_k_7", "m_mf_k_8"}},
        {QStringLiteral("考勤报表"),
         QColor(0x16, 0xa0, 0x85),
         {"m_mf_k_9", "m_mf_k_a", "m_mf_k_b", "m_mf_k_c", "m_mf_k_d"}},
        {QStringLiteral("基础资料"),
         QColor(0x8e, 0x44, 0xad),
         {"m_mf_k_5_1", "m_mf_k_5_2", "m_mf_k_5_3", "m_mf_k_5_4", "m_mf_k_5_6", "m_mf_k_5_7", "m_mf_k_5_9"}},
        {QStringLiteral("系统设置"),
         QColor(0x5d, 0x6d, 0x7e),
         {"m_mf_s_6", "m_mf_s_7", "m_mf_s_b", "m_mf_s_1", "m_mf_s_5", "m_mf_s_d"}},
    };
    return pages;
}

// Drops a leading one-character key in brackets with one following blank or underscore, then every
// ampersand: "[&1] Sa&les" becomes "Sales". A longer key such as "[12]" is left in place.
QString plainCaption(const QString& menuText) {
    static const QRegularExpression prefix(QStringLiteral("^\\[&?.\\][ _]?"));
    QString s = menuText;
    s.remove(prefix);
    s.remove(QLatin1Char('&'));
    return s;
}

QPixmap tilePicture(const QString& caption, const QColor& color, int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, color.lighter(135));
    g.setColorAt(1, color.darker(115));
    QPainterPath path;
    // Inset by one pixel so that the outline drawn on this path is not cut off at the edge of the
    // pixmap.
    path.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
    p.fillPath(path, g);
    p.setPen(QPen(color.darker(140), 1));
    p.drawPath(path);
    // A soft band across the top, then the glyph.
    p.fillRect(QRectF(size * 0.12, size * 0.12, size * 0.76, size * 0.08), QColor(255, 255, 255, 70));
    QFont f = p.font();
    // Pixel size keeps the letter in proportion to the tile: a size of 64 gives 32.
    f.setPixelSize(size / 2);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The box is shifted down by 8% to centre the letter a little lower, beneath the band. An
    // empty caption leaves the tile without a letter.
    p.drawText(QRectF(0, size * 0.08, size, size), Qt::AlignCenter, caption.left(1));
    return pm;
}

Dashboard::Dashboard(const MenuItem& menu, std::function<void(const QString&)> onCell, QWidget* parent)
    : QTabWidget(parent), m_onCell(std::move(onCell)) {
    setObjectName(QStringLiteral("tab_dashboard"));
    setTabPosition(QTabWidget::West);
    int pageNo = 0;
    for (const DashboardPage& page : dashboardPages()) {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("tabpage_%1").arg(++pageNo));
        auto* grid = new QGridLayout(w);
        grid->setSpacing(10);
        int i = 0;
        for (const QString& cls : page.items) {
            const MenuItem* item = menu.find(cls);
            // A class that the menu does not contain still gets a tile, labelled with the class
            // name itself.
            const QString caption = item ? plainCaption(item->text) : cls;
            auto* b = new QToolButton(w);
            // cell() finds the button by this name, so the prefix must match there.
            b->setObjectName(QStringLiteral("cell_") + cls);
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setAutoRaise(true);
            b->setIcon(QIcon(tilePicture(caption, page.color)));
            b->setIconSize(QSize(56, 56));
            b->setText(caption);
            b->setMinimumWidth(96);
            connect(b, &QToolButton::clicked, this, [this, cls] {
                if (m_onCell) m_onCell(cls);
            });
            // Two tiles per row, filled from the left: the fourth, i = 3, lands in row 1, column
            // 1.
            grid->addWidget(b, i / 2, i % 2);
            ++i;
        }
        // The empty row after the last tile takes the spare height, which keeps the tiles together
        // at the top.
        grid->setRowStretch(grid->rowCount(), 1);
        addTab(w, page.caption);
    }
}

// Gives null when no tile bears that class.
QToolButton* Dashboard::cell(const QString& itemClass) const {
    return findChild<QToolButton*>(QStringLiteral("cell_") + itemClass);
}

// Read from the table and not from the buttons, so classes absent from the menu are included, in
// page order.
QStringList Dashboard::cellItems() const {
    QStringList out;
    for (const DashboardPage& p : dashboardPages()) out << p.items;
    return out;
}

}  // namespace pelmo
