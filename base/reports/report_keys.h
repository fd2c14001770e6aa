#pragma once

class QWidget;

namespace pelmo {

class Button;
class Window;

/// The keys every report window shares: Esc puts the focus on the exit button and asks "确实需要退出吗？"
/// (No preselected), closing the window on Yes; Enter moves on as Tab does (in a data view, within it).
/// True when the key was one of them.
bool reportExitKeys(Window& window, int vk, QWidget* from, Button& exit);

}  // namespace pelmo
