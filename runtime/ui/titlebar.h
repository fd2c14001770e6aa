#pragma once

#include <QWidget>

class QMenu;
class QStyleOptionTitleBar;

namespace pelmo {

/// The title bar a dialog draws itself, as the frame draws its sheets': the control menu at the left
/// (its icon opens the menu, which closes the dialog), the title, and the close button; dragging the bar
/// moves the dialog. It shows the same wherever the program runs, with or without a window manager; the
/// dialog it stands on has no frame of its own then.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    /// `dialog`: the top-level window it titles and moves (not owned); the title is its window title.
    explicit TitleBar(QWidget* dialog, QWidget* parent = nullptr);

    /// The control menu (owned), as its icon opens it.
    QMenu* controlMenu() const { return m_menu; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initOption(QStyleOptionTitleBar& option) const;
    int hitTest(const QPoint& pos) const;

    QWidget* m_dialog;  // not owned
    QMenu* m_menu;      // owned (child)
    QPoint m_grab;      // where a drag took the dialog, from its top left corner
    bool m_dragging = false;
};

}  // namespace pelmo
