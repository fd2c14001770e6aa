#pragma once

#include <QCheckBox>
#include <functional>

namespace pelmo {

/// A check box; `checked` is its state. Its clicked event comes when the user changes it.
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& text = QString(), QWidget* parent = nullptr);

    bool checked() const { return isChecked(); }
    void onClicked(std::function<void()> script) { m_clicked = std::move(script); }
    void triggerClicked();

private:
    std::function<void()> m_clicked;
};

}  // namespace pelmo
