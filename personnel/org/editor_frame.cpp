#include "personnel/org/editor_frame.h"

#include "runtime/ui/button.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

void createEditorButtons(Window& w, EditorButtons& buttons) {
    buttons.cb_cancel = w.create<Button>(QStringLiteral("cb_cancel"), QStringLiteral("&C 取消"));
    buttons.cb_quit = w.create<Button>(QStringLiteral("cb_quit"), QStringLiteral("&Q 退出"));
    buttons.cb_ok = w.create<Button>(QStringLiteral("cb_ok"), QStringLiteral("&O 确认"));
    buttons.cb_dele = w.create<Button>(QStringLiteral("cb_dele"), QStringLiteral("&D 删除"));
    buttons.cb_modi = w.create<Button>(QStringLiteral("cb_modi"), QStringLiteral("&M 修改"));
    buttons.cb_add = w.create<Button>(QStringLiteral("cb_add"), QStringLiteral("&A 增加"));
}

void layOutEditor(Window& w, GroupBox* titleBox, StaticText* title, GroupBox* buttonBox,
                  const QList<Button*>& buttons, const QList<QWidget*>& content) {
    title->setTextColor(Qt::red);
    title->setTextSize(14, true);
    auto* t = new QHBoxLayout(titleBox);
    t->addWidget(title);
    auto* b = new QHBoxLayout(buttonBox);
    for (Button* button : buttons) b->addWidget(button);
    auto* top = new QHBoxLayout;
    top->addWidget(titleBox);
    top->addWidget(buttonBox, 1);
    auto* all = new QVBoxLayout(&w);
    all->addLayout(top);
    // A hidden widget takes no room: the one the window shows fills the place.
    for (QWidget* c : content) all->addWidget(c, 1);
}

}  // namespace pelmo
