/*
 * Creates the buttons and keeps their pointers in the window's EditorButtons;
 * connectEditorButtons() uses those pointers unchecked, so it must run after
 * createEditorButtons(), and the window needs the five click handlers it names.
 */
#include "base/lists/editor_buttons.h"

#include "runtime/ui/window.h"

namespace pelmo {

void createEditorButtons(Window& w, EditorButtons& buttons) {
    buttons.cb_cancel = w.create<Button>(QStringLiteral("cb_cancel"), QStringLiteral("&C 取消"));
    buttons.cb_quit = w.create<Button>(QStringLiteral("cb_quit"), QStringLiteral("&Q 退出"));
    buttons.cb_ok = w.create<Button>(QStringLiteral("cb_ok"), QStringLiteral("&O 确认"));
    buttons.cb_dele = w.create<Button>(QStringLiteral("cb_dele"), QStringLiteral("&D 删除"));
    buttons.cb_modi = w.create<Button>(QStringLiteral("cb_modi"), QStringLiteral("&M 修改"));
    buttons.cb_add = w.create<Button>(QStringLiteral("cb_add"), QStringLiteral("&A 增加"));
}

}  // namespace pelmo
