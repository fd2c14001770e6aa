#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QTabWidget>
#include <functional>

class QToolButton;

namespace pelmo {

struct MenuItem;

/// One page of the picture dashboard: its caption, colour and the menu items its cells stand for.
struct DashboardPage {
    QString caption;
    QColor color;
    QStringList items;  // menu item class names, in cell order
};

/// The seven pages of the dashboard.
const QList<DashboardPage>& dashboardPages();

/// The caption of a menu item without its access-key bracket ("[&1]_考勤刷卡" -> "考勤刷卡").
QString plainCaption(const QString& menuText);

/// A tile picture drawn in code: a rounded square in the colour with the first character of the caption.
QPixmap tilePicture(const QString& caption, const QColor& color, int size = 64);

/// The dashboard widget: one tab per page, a grid of picture cells on each. A cell is named "cell_" and
/// its item's class name; clicking it calls the handler with that class name.
class Dashboard : public QTabWidget {
    Q_OBJECT
public:
    /// `menu` gives the cells' captions (the full menu tree).
    Dashboard(const MenuItem& menu, std::function<void(const QString& itemClass)> onCell,
              QWidget* parent = nullptr);

    QToolButton* cell(const QString& itemClass) const;
    QStringList cellItems() const;

private:
    std::function<void(const QString&)> m_onCell;
};

}  // namespace pelmo
