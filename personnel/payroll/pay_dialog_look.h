#pragma once

class QWidget;

namespace pelmo {

class Button;
class GroupBox;
class StaticText;
class Window;

/// The look of the small pay dialogs: a dark red window, the heading in bold yellow across the top, the
/// label in bold green beside the input inside one frame, OK below the frame on the left and Cancel on
/// the right. `input` is the control the label names.
void layPayDialog(Window& w, StaticText* heading, GroupBox* frame, StaticText* label, QWidget* input,
                  Button* ok, Button* cancel);

}  // namespace pelmo
