#pragma once

#include "runtime/ui/keys.h"

#include <QLineEdit>
#include <functional>

namespace pelmo {

/// A one-line edit. Its modified event comes when the user has changed the text and commits the change:
/// by Enter, or by the focus leaving the edit. Text set by a script is no change. Enter then goes on to
/// the window's key event.
class SingleLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit SingleLineEdit(QWidget* parent = nullptr);

    void onModified(std::function<void()> script) { m_modified = std::move(script); }
    /// Each change of the text as it is typed.
    void onEditChanged(std::function<void()> script) { m_editChanged = std::move(script); }
    void onGetFocus(std::function<void()> script) { m_getFocus = std::move(script); }
    void onLoseFocus(std::function<void()> script) { m_loseFocus = std::move(script); }
    void onKey(KeyHandler handler) { m_key = std::move(handler); }

    /// Maximum number of characters (0: none).
    void setLimit(int characters);
    void setPassword(bool on) { setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); }
    /// Selects the whole text (as scripts do when an edit takes the focus).
    void selectText() { selectAll(); }
    /// Runs the modified event when the user changed the text since the last one, as Enter or the focus
    /// leaving the edit does.
    void commit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<void()> m_modified;
    std::function<void()> m_editChanged;
    std::function<void()> m_getFocus;
    std::function<void()> m_loseFocus;
    KeyHandler m_key;
};

}  // namespace pelmo
