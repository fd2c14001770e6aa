#pragma once

#include <Qt>
#include <functional>

class QKeyEvent;
class QObject;

namespace pelmo {

/// Keys by virtual-key number, as the window scripts name them ("Enter 13, Esc 27, F1 112").
/// Letters and digits are their upper-case ASCII codes ('A' 65, '0' 48).
namespace vk {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Alt = 18;
constexpr int Pause = 19;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int Numpad0 = 96;  // to Numpad9 = 105
constexpr int Multiply = 106;
constexpr int Add = 107;
constexpr int Subtract = 109;
constexpr int Decimal = 110;
constexpr int Divide = 111;
constexpr int F1 = 112;  // to F12 = 123
constexpr int F2 = 113;
constexpr int F3 = 114;
constexpr int F4 = 115;
constexpr int F5 = 116;
constexpr int F6 = 117;
constexpr int F7 = 118;
constexpr int F8 = 119;
constexpr int F9 = 120;
constexpr int F10 = 121;
constexpr int F11 = 122;
constexpr int F12 = 123;

/// Modifier flags of the key events: 1 Shift, 2 Ctrl, 4 Alt (added together).
constexpr int ShiftFlag = 1;
constexpr int ControlFlag = 2;
constexpr int AltFlag = 4;

/// The virtual-key number of a key press; 0 for a key that has none.
int fromEvent(const QKeyEvent* event);
/// The virtual-key number of a Qt key (keypad digits come as Numpad0..9 when `keypad`).
int fromQt(int qtKey, bool keypad = false);
/// The Qt key of a virtual-key number (Qt::Key_unknown when none), for simulated key presses.
int toQt(int virtualKey);
int flags(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers modifiers(int keyflags);
}  // namespace vk

/// Key event of a control, by virtual-key number and flags: a non-zero answer swallows the key, so
/// neither the control nor the window acts on it.
using KeyHandler = std::function<long(int vk, int keyflags)>;

/// Runs a control's key event for a key press (under the event guard); true when the key was swallowed.
bool runKeyHandler(const QObject* control, const KeyHandler& handler, const QKeyEvent* event);

}  // namespace pelmo
