#pragma once

#include "runtime/ui/window.h"

#include <optional>

namespace pelmo {

class Button;
class SingleLineEdit;
class StaticText;

/// The initial password of a new operator account: the administrator types it twice, masked, to tell the
/// operator. The window answers the stored form (password::hashToChange: a salted hash of its own, marked,
/// so the operator replaces it at the first login); the typed text never leaves the window and is never
/// kept on the screen. Opened with the account's "code name" as its parameter; cancel answers nothing.
class w_mf_csmm : public Window {
    Q_OBJECT
public:
    explicit w_mf_csmm(Session& session, QWidget* parent = nullptr);

    StaticText* st_title = nullptr;
    StaticText* st_1 = nullptr;
    SingleLineEdit* sle_mm1 = nullptr;
    StaticText* st_2 = nullptr;
    SingleLineEdit* sle_mm2 = nullptr;
    Button* cb_ok = nullptr;
    Button* cb_cancel = nullptr;

    void cb_ok_clicked();
    void cb_cancel_clicked();

    /// Asks for the initial password of the account `account` ("0021 张三"); the stored form, or nullopt
    /// when the administrator cancelled.
    static std::optional<QString> ask(Window& opener, const QString& account);

protected:
    void open() override;
    void key(int vk, int keyflags) override;
};

}  // namespace pelmo
