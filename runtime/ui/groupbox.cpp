/*
 * Passes caption and parent to QGroupBox, which supplies the behaviour.
 */
#include "runtime/ui/groupbox.h"

namespace pelmo {

GroupBox::GroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

}  // namespace pelmo
