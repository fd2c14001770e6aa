#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class GroupBox;
class SingleLineEdit;
class StaticText;

/// The login window. It checks the operator's code and password, fills the logged-in user globals and
/// opens the main frame. "&P 修改密码" shows the new password fields: the next "&O 确认" changes the
/// password after checking the old one. An operator who logs in with an initial or empty password is taken
/// to the change first; the frame opens only after a login with the new one. Three wrong passwords end the
/// program; each makes the account wait a little longer before its next try (on every workstation, after
/// a restart too) and is written to the program's log. The built-in accounts are made by
/// `pelmo --init-db`, never here. It opens while the program's start-up check may still run: the operator
/// types meanwhile; the title and the unit name the last start read stand in it from its first paint, the
/// database's own unit name (a setting) follows when the check is over; a confirm waits for it, saying so,
/// and a failed check closes the window after its message.
class w_mf_login : public Window {
    Q_OBJECT
public:
    explicit w_mf_login(Session& session);

    StaticText* st_title = nullptr;
    StaticText* st_dwmc = nullptr;
    StaticText* st_connect = nullptr;    // shown while 确认 waits for the database
    SingleLineEdit* sle_yhbh = nullptr;  // operator code
    SingleLineEdit* sle_yhmm = nullptr;  // password (the old one when changing)
    GroupBox* gb_xgmm = nullptr;         // new password fields, shown while changing
    SingleLineEdit* sle_xmm = nullptr;
    SingleLineEdit* sle_qrmm = nullptr;
    Button* cb_ok = nullptr;
    Button* cb_xgmm = nullptr;
    Button* cb_esc = nullptr;

    /// 0 logging in, 1 changing the password.
    int ii_action = 0;
    /// Wrong passwords so far.
    int ii_errors = 0;
    static constexpr int kMaxErrors = 3;

protected:
    void open() override;
    void key(int vk, int keyflags) override;
    void onClose() override;

private:
    /// The typed account code; empty (after a message) when none was typed.
    QString enteredCode();
    /// The title and the unit name, read from the session and the database.
    void wf_captions();
    /// Waits for the start-up check when it still runs, saying so; false when it failed (the window closes)
    /// or the operator closed the window meanwhile.
    bool wf_started();
    void wf_login();
    void wf_change();
    void wf_mode(int action);
    /// A wrong code or password: counts, and ends the program at the limit.
    void wf_wrong(const QString& text);
    /// Passwords cannot be checked (`why`, the loader's reason): says so after `text`; counts nothing.
    void wf_cannot_check(const QString& text, const QString& why);
    /// An account still waiting after a wrong password: says how long.
    void wf_wait(int seconds);
    /// Writes a failed login (`what`) of the typed code to the program's log, with the workstation.
    void wf_log(const QString& what, const QString& code);
    /// Gives the window the size its fields need: taller while changing, the login size again after.
    void fitHost();
    /// The login size grown to the captions as they are now, and the window fitted to it.
    void fitCaptions();

    QSize m_baseSize;           // the size of the login fields alone
    bool m_connecting = false;  // 确认 waits for the start-up check
};

}  // namespace pelmo
