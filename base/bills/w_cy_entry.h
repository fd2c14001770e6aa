#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class SingleLineEdit;
class StaticText;

/// A one-field response window: the text typed (a member card number, a password) is answered in
/// `gs_find.scode`, empty when closed with Esc. A card reader types into the field and ends with Enter.
class w_cy_entry : public Window {
    Q_OBJECT
public:
    w_cy_entry(Session& session, const QString& title, const QString& label, bool password,
               QWidget* parent = nullptr);

    StaticText* st_1 = nullptr;
    SingleLineEdit* sle_1 = nullptr;
    Button* cb_ok = nullptr;
    Button* cb_cancel = nullptr;

    virtual void cb_ok_clicked();
    void cb_cancel_clicked();

protected:
    void open() override;
    void key(int vk, int keyflags) override;
};

}  // namespace pelmo
