/*
 * Styles the title and nests Qt layouts: the boxes lay out their own widgets, a top row joins
 * them, and a vertical layout installed on the window puts that row above the content.
 */
#include "personnel/org/editor_frame.h"

#include "runtime/ui/button.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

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
    // Stretch 1 against the title box's default 0: spare width goes to the button box.
    top->addWidget(buttonBox, 1);
    auto* all = new QVBoxLayout(&w);
    all->addLayout(top);
    // A hidden widget takes no room: the one the window shows fills the place.
    for (QWidget* c : content) all->addWidget(c, 1);
}

}  // namespace pelmo
