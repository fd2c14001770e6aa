/*
 * Gives payment dialogs their common frame: a grid of fields above a row of buttons, both filled
 * by the derived window through addField() and addButton(). Enter, Esc and the function keys all
 * end in triggerClicked() of a button, so a key and a click run the same action.
 */
#include "base/bills/w_cy_amounts.h"

#include "runtime/app/session.h"

#include "runtime/ui/button.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

w_cy_amounts::w_cy_amounts(Session& session, const QString& title, QWidget* parent)
    : Window(session, WindowKind::Response, parent) {
    setWindowTitle(title);
    auto* all = new QVBoxLayout(this);
    m_fields = new QGridLayout;
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch(1);
    all->addLayout(m_fields);
    all->addStretch(1);
    all->addLayout(m_buttons);
    setMinimumWidth(360);
}

SingleLineEdit* w_cy_amounts::addField(const QString& name, const QString& label, const QString& value,
                                       bool editable) {
    const int row = m_fields->rowCount();
    auto* st = create<StaticText>(QStringLiteral("st_") + name, label);
    auto* field = create<SingleLineEdit>(name);
    field->setText(value);
    field->setReadOnly(!editable);
    // Read-only fields take no focus, so Tab stops only at the editable ones.
    field->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    // `m_default` is looked up when the key is pressed, so fields may be added before any button
    // exists.
    field->onKey([this](int key, int) -> long {
        if (key != vk::Enter || !m_default) return 0;
        m_default->triggerClicked();
        return 1;
    });
    m_fields->addWidget(st, row, 0);
    m_fields->addWidget(field, row, 1);
    return field;
}

Button* w_cy_amounts::addButton(const QString& name, const QString& caption, int key,
                                std::function<void()> action) {
    auto* b = create<Button>(name, caption);
    b->onClicked(std::move(action));
    m_buttons->addWidget(b);
    if (key) m_keys << std::pair(key, b);
    if (!m_default) m_default = b;
    return b;
}

void w_cy_amounts::tell(const QString& text) {
    messageBox(QStringLiteral("系统信息"), text, Icon::Exclamation, Buttons::OK);
}

// The sign is tested before rounding, so -0.001 is refused and does not pass as 0; 12.344 comes
// back as 12.34.
std::optional<Decimal> w_cy_amounts::amountOf(SingleLineEdit* field, const QString& label) {
    const auto v = Decimal::parse(field->text().trimmed());
    if (!v || v->isNegative()) {
        tell(label + QStringLiteral("输入错误，请检查!!!"));
        field->setFocus();
        field->selectText();
        return std::nullopt;
    }
    return v->rounded(2);
}

void w_cy_amounts::key(int code, int keyflags) {
    if (code == vk::Escape && m_cancel) return m_cancel->triggerClicked();
    // The key of a disabled button is not swallowed: it goes on to the base window.
    for (const auto& [k, b] : m_keys)
        if (k == code && b->isEnabled()) return b->triggerClicked();
    Window::key(code, keyflags);
}

}  // namespace pelmo
