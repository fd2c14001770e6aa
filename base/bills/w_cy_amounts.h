#pragma once

#include "runtime/core/decimal.h"
#include "runtime/ui/window.h"

#include <QList>
#include <functional>
#include <optional>

class QGridLayout;
class QHBoxLayout;

namespace pelmo {

class Button;
class SingleLineEdit;
class StaticText;

/// The response window the payment and print dialogs are built on: labelled fields in a column (amounts
/// from `gs_find` shown read-only, the ones the cashier types editable) and a row of buttons. Enter in a
/// field runs the default button, Esc the cancel button; F-keys run the button that names them.
class w_cy_amounts : public Window {
    Q_OBJECT
public:
    w_cy_amounts(Session& session, const QString& title, QWidget* parent = nullptr);

    /// The amount typed into a field, or nullopt after the message naming the field (the focus goes
    /// there). Never negative.
    std::optional<Decimal> amountOf(SingleLineEdit* field, const QString& label);

protected:
    /// A labelled field; the edit is created as a control named `name`.
    SingleLineEdit* addField(const QString& name, const QString& label, const QString& value, bool editable);
    /// A button; `vk` the function key that presses it (0 none). The first button added is the default.
    Button* addButton(const QString& name, const QString& caption, int vk, std::function<void()> action);
    /// The button Esc presses.
    void setCancelButton(Button* button) { m_cancel = button; }
    /// Shows a message titled "系统信息".
    static void tell(const QString& text);

    void key(int vk, int keyflags) override;

private:
    QGridLayout* m_fields;  // owned by the window's layout
    QHBoxLayout* m_buttons;
    QList<std::pair<int, Button*>> m_keys;
    Button* m_default = nullptr;
    Button* m_cancel = nullptr;
};

}  // namespace pelmo
