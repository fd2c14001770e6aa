#pragma once

#include "runtime/ui/button.h"

namespace pelmo {

class Window;

/// The six buttons of an editor window (the catalogue, the service staff, the organisation and code-list
/// editors), members of its window: the window derives from this beside Window.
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

}  // namespace pelmo
