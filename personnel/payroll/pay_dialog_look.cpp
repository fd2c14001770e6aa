/*
 * Gives a small pay dialog its colours, fonts, layout and fixed size in one call, on controls the
 * caller has already created.
 */
#include "personnel/payroll/pay_dialog_look.h"

#include "runtime/ui/button.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

void layPayDialog(Window& w, StaticText* heading, GroupBox* frame, StaticText* label, QWidget* input,
                  Button* ok, Button* cancel) {
    const QColor darkRed(128, 0, 0);
    QPalette p = w.palette();
    p.setColor(QPalette::Window, darkRed);
    w.setPalette(p);
    // Without this a window embedded in another widget would not paint the palette's background.
    w.setAutoFillBackground(true);
    heading->setTextColor(Qt::yellow);
    heading->setTextSize(14, true);
    heading->setAlignment(Qt::AlignCenter);
    label->setTextColor(Qt::green);
    label->setTextSize(12, true);
    // Starting from the input's own font keeps its size; only family and weight change.
    QFont f = input->font();
    f.setFamily(QStringLiteral("Arial"));
    f.setBold(true);
    input->setFont(f);
    // Neither the frame nor the window may have a layout yet, since Qt does not replace an
    // existing one.
    auto* inner = new QHBoxLayout(frame);
    inner->addWidget(label);
    inner->addWidget(input, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    auto* all = new QVBoxLayout(&w);
    all->addWidget(heading);
    all->addWidget(frame);
    all->addLayout(buttons);
    // In a QDialog, Enter presses an auto-default button, so both are switched off.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    w.setFixedSize(320, 170);
}

}  // namespace pelmo
