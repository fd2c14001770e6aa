#pragma once

#include "runtime/ui/button.h"

#include <QList>

class QWidget;

namespace pelmo {

class Button;
class GroupBox;
class StaticText;
class Window;

/// The six buttons of an organisation or code-list editor, members of its window (the window derives
/// from this beside Window).
struct EditorButtons {
    Button* cb_cancel = nullptr;
    Button* cb_quit = nullptr;
    Button* cb_ok = nullptr;
    Button* cb_dele = nullptr;
    Button* cb_modi = nullptr;
    Button* cb_add = nullptr;
};

/// Makes the six buttons of `w` with their captions, in the order the editors make them: cancel, quit,
/// confirm, delete, modify, add.
void createEditorButtons(Window& w, EditorButtons& buttons);

/// Connects the six buttons to the window's handlers (`cb_add_clicked` .. `cb_cancel_clicked`); quit
/// closes the window.
template <class W>
void connectEditorButtons(W& w) {
    w.cb_add->onClicked([&w] { w.cb_add_clicked(); });
    w.cb_modi->onClicked([&w] { w.cb_modi_clicked(); });
    w.cb_dele->onClicked([&w] { w.cb_dele_clicked(); });
    w.cb_ok->onClicked([&w] { w.cb_ok_clicked(); });
    w.cb_cancel->onClicked([&w] { w.cb_cancel_clicked(); });
    w.cb_quit->onClicked([&w] { w.close(); });
}

/// The frame of the organisation and code-list editors: the red title in its box at the top left, the
/// buttons in one row in their box beside it, and `content` below filling the rest (the widgets share
/// one place when more than one is given: only one is shown at a time).
void layOutEditor(Window& w, GroupBox* titleBox, StaticText* title, GroupBox* buttonBox,
                  const QList<Button*>& buttons, const QList<QWidget*>& content);

}  // namespace pelmo
