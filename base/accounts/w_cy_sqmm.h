#pragma once

#include "runtime/ui/window.h"

#include <QDateTime>

namespace pelmo {

class Button;
class SingleLineEdit;
class StaticText;

/// The authorisation window: an operator who may authorise (account flag `ccbz` "1"; the built-in
/// accounts have every flag) types their account code and password. Granted: `gs_find.scode` = the
/// account code and `sname` = the operator's name; cancelled or refused: `scode` empty. The opener clears
/// the two fields before it opens the window. The password is checked against its salted hash and never
/// shown; three wrong tries end the window refused. A wrong password counts towards the account's wait as
/// at the login (written on a short connection of its own, so the cashier's open change is neither
/// committed nor rolled back); a try while the account waits is refused unchecked. Failures go to the
/// program's log, never with the password.
class w_cy_sqmm : public Window {
    Q_OBJECT
public:
    explicit w_cy_sqmm(Session& session, QWidget* parent = nullptr);

    StaticText* st_1 = nullptr;
    SingleLineEdit* sle_yhbh = nullptr;
    StaticText* st_2 = nullptr;
    SingleLineEdit* sle_mm = nullptr;
    Button* cb_ok = nullptr;
    Button* cb_cancel = nullptr;

    int ii_tries = 0;  // wrong tries so far

    void cb_ok_clicked();
    void cb_cancel_clicked();
    /// Writes a failed or refused try to the program's log, with the account code and the workstation.
    void wf_log(const QString& what, const QString& code);

private:
    void wf_count(const QString& code, bool good, const QDateTime& now);

protected:
    void open() override;
    void key(int vk, int keyflags) override;
};

}  // namespace pelmo
