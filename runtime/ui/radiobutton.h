#pragma once

#include <QRadioButton>
#include <functional>

namespace pelmo {

/// A radio button; the radio buttons of one parent (a group box, a tab page) exclude each other.
class RadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit RadioButton(const QString& text = QString(), QWidget* parent = nullptr);

    bool checked() const { return isChecked(); }
    void onClicked(std::function<void()> script) { m_clicked = std::move(script); }
    void triggerClicked();

private:
    std::function<void()> m_clicked;
};

}  // namespace pelmo
