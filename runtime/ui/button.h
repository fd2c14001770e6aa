#pragma once

#include "runtime/ui/keys.h"

#include <QPushButton>
#include <functional>

namespace pelmo {

/// A command button. The caption keeps its access key ("&A 增加": Alt+A clicks it). Enter pressed while
/// the button has the focus clicks it, as a mouse click does; Space too. A default button is clicked by
/// Enter and a cancel button by Esc anywhere in its window where no control takes the key.
class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(const QString& caption = QString(), QWidget* parent = nullptr);

    /// The clicked event.
    void onClicked(std::function<void()> script) { m_clicked = std::move(script); }
    /// The key event of the button, before Enter clicks it.
    void onKey(KeyHandler handler) { m_key = std::move(handler); }
    /// Runs the clicked event now, whether the button is enabled or not (as a script triggers it).
    void triggerClicked();

    void setCancel(bool cancel) { m_cancel = cancel; }
    bool isCancel() const { return m_cancel; }
    /// A button that gives up what is being typed (取消): a data view's field loses the focus to it
    /// without its text being taken, so a refusal of that text never holds up the click.
    void setGivesUpTyping(bool on) { m_givesUpTyping = on; }
    bool givesUpTyping() const { return m_givesUpTyping; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_clicked;
    KeyHandler m_key;
    bool m_cancel = false;
    bool m_givesUpTyping = false;
};

/// A caption as a message names its button, the way the user reads it: without the access key shown
/// before it ("&D 下载考勤记录" is "下载考勤记录") and without other marks ("&&" is "&").
QString captionName(const QString& caption);

}  // namespace pelmo
