#pragma once

#include <QColor>
#include <QLabel>
#include <functional>

namespace pelmo {

/// A static text (label or heading). It shows its text as it is ("&" included) and has clicked and
/// doubleclicked events.
class StaticText : public QLabel {
    Q_OBJECT
public:
    explicit StaticText(const QString& text = QString(), QWidget* parent = nullptr);

    void setTextColor(const QColor& color);
    void setBackColor(const QColor& color);
    /// Point size and weight of the text; the family stays the window's.
    void setTextSize(int points, bool bold = false);

    void onClicked(std::function<void()> script) { m_clicked = std::move(script); }
    void onDoubleClicked(std::function<void()> script) { m_doubleClicked = std::move(script); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_clicked;
    std::function<void()> m_doubleClicked;
};

}  // namespace pelmo
