/*
 * Clicks by the user run the handler through runEvent(), while a script's triggerClicked() runs it
 * through callEvent().
 */
#include "runtime/ui/checkbox.h"

#include "runtime/ui/eventguard.h"

namespace pelmo {

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    connect(this, &QAbstractButton::clicked, this, [this] { runEvent(this, m_clicked); });
}

void CheckBox::triggerClicked() { callEvent(this, m_clicked); }

}  // namespace pelmo
