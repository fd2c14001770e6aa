#pragma once

#include "base/lists/editor_buttons.h"

#include <QList>

class QWidget;

namespace pelmo {

class Button;
class GroupBox;
class StaticText;
class Window;

/// The frame of the organisation and code-list editors: the red title in its box at the top left, the
/// buttons in one row in their box beside it, and `content` below filling the rest (the widgets share
/// one place when more than one is given: only one is shown at a time).
void layOutEditor(Window& w, GroupBox* titleBox, StaticText* title, GroupBox* buttonBox,
                  const QList<Button*>& buttons, const QList<QWidget*>& content);

}  // namespace pelmo
