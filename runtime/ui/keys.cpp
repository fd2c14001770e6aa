/*
 * Translates between Qt keys and virtual-key numbers, and runs a control's key handler with the
 * result. Letters, digits and function keys are computed by offset; the remaining named keys come
 * from one table that both directions search. runKeyHandler() gets its number through fromEvent()
 * and fromQt(), then calls the handler inside runEvent().
 */
#include "runtime/ui/keys.h"

#include "runtime/ui/eventguard.h"

#include <QKeyEvent>

namespace pelmo::vk {

namespace {
// Several Qt keys may share one number, so row order matters to toQt(), which takes the first
// match: 13 gives Key_Return, not Key_Enter.
struct Pair {
    int qt;
    int vk;
};
// Keys whose numbers do not follow from their character.
constexpr Pair kNamed[] = {
    {Qt::Key_Backspace, Backspace}, {Qt::Key_Tab, Tab},       {Qt::Key_Backtab, Tab},
    {Qt::Key_Return, Enter},        {Qt::Key_Enter, Enter},   {Qt::Key_Shift, Shift},
    {Qt::Key_Control, Control},     {Qt::Key_Alt, Alt},       {Qt::Key_Pause, Pause},
    {Qt::Key_Escape, Escape},       {Qt::Key_Space, Space},   {Qt::Key_PageUp, PageUp},
    {Qt::Key_PageDown, PageDown},   {Qt::Key_End, End},       {Qt::Key_Home, Home},
    {Qt::Key_Left, Left},           {Qt::Key_Up, Up},         {Qt::Key_Right, Right},
    {Qt::Key_Down, Down},           {Qt::Key_Insert, Insert}, {Qt::Key_Delete, Delete},
    {Qt::Key_Asterisk, Multiply},   {Qt::Key_Plus, Add},      {Qt::Key_Minus, Subtract},
    {Qt::Key_Slash, Divide},
};
}  // namespace

// Keypad 5 gives 96 + 5 = 101, the 5 of the main row 53. The table ignores the keypad flag, so
// either plus key gives 107.
int fromQt(int qtKey, bool keypad) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return keypad ? Numpad0 + (qtKey - Qt::Key_0) : qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // Qt uses the upper-case codes too
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return F1 + (qtKey - Qt::Key_F1);
    if (keypad && qtKey == Qt::Key_Period) return Decimal;
    for (const Pair& p : kNamed) {
        if (p.qt == qtKey) return p.vk;
    }
    return 0;
}

// The keypad origin is lost: 101 gives Key_5, which fromQt() turns back into 101 only when told it
// is a keypad key.
int toQt(int virtualKey) {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey;
    if (virtualKey >= Numpad0 && virtualKey <= Numpad0 + 9) return Qt::Key_0 + (virtualKey - Numpad0);
    if (virtualKey >= F1 && virtualKey <= F12) return Qt::Key_F1 + (virtualKey - F1);
    if (virtualKey == Decimal) return Qt::Key_Period;
    for (const Pair& p : kNamed) {
        if (p.vk == virtualKey) return p.qt;
    }
    return Qt::Key_unknown;
}

// Shift with Alt gives 1 + 4 = 5; other modifiers, the keypad bit among them, are dropped.
int flags(Qt::KeyboardModifiers m) {
    int f = 0;
    if (m & Qt::ShiftModifier) f |= ShiftFlag;
    if (m & Qt::ControlModifier) f |= ControlFlag;
    if (m & Qt::AltModifier) f |= AltFlag;
    return f;
}

Qt::KeyboardModifiers modifiers(int keyflags) {
    Qt::KeyboardModifiers m;
    if (keyflags & ShiftFlag) m |= Qt::ShiftModifier;
    if (keyflags & ControlFlag) m |= Qt::ControlModifier;
    if (keyflags & AltFlag) m |= Qt::AltModifier;
    return m;
}

int fromEvent(const QKeyEvent* e) {
    if (!e) return 0;
    return fromQt(e->key(), e->modifiers().testFlag(Qt::KeypadModifier));
}

}  // namespace pelmo::vk

namespace pelmo {

bool runKeyHandler(const QObject* control, const KeyHandler& handler, const QKeyEvent* event) {
    if (!handler) return false;
    const int code = vk::fromEvent(event);
    // A null event also yields 0, so this return keeps the lambda below from dereferencing it.
    if (code == 0) return false;
    long answer = 0;
    const bool ok = runEvent(control, [&] { answer = handler(code, vk::flags(event->modifiers())); });
    // A handler that threw leaves no answer, yet its key counts as swallowed, so the control does
    // not act on it after the error.
    return !ok || answer != 0;
}

}  // namespace pelmo
