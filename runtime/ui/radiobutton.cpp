/*
 * Runs one stored script for both emitted clicks and direct triggers.
 */
#include "runtime/ui/radiobutton.h"

#include "runtime/ui/eventguard.h"

namespace pelmo {

RadioButton::RadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
    // setChecked() emits no clicked, so it doesn't run the script.
    connect(this, &QAbstractButton::clicked, this, [this] { runEvent(this, m_clicked); });
}

void RadioButton::triggerClicked() { callEvent(this, m_clicked); }

}  // namespace pelmo
