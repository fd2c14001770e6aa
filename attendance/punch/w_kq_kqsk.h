#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class SingleLineEdit;
class StaticText;

/// The card-swipe station: the card reader types a card number and Enter into the card box; the window
/// shows the in-service staff member who holds the card and writes one punch at the station's time with
/// the shift of the day. No message box ever stops the station: a punch that could not be stored is
/// said on the department line.
class w_kq_kqsk : public Window {
    Q_OBJECT
public:
    explicit w_kq_kqsk(Session& session, QWidget* parent = nullptr);

    StaticText* st_title = nullptr;
    DataView* dw_1 = nullptr;  // d_kq_skxx
    GroupBox* gb_3 = nullptr;
    GroupBox* gb_1 = nullptr;
    GroupBox* gb_4 = nullptr;
    StaticText* st_xx = nullptr;
    SingleLineEdit* sle_kh = nullptr;  // the card box: takes the reader's input, not shown as a field
    Button* cb_esc = nullptr;

    QString is_gsbh;  // enterprise code; characters 3-4 are the station's device number

    /// The digits of the text, in their order.
    static QString wf_check(const QString& p_str);
    /// A card number was read (Enter, or the focus left the card box after a change).
    void sle_kh_modified();
    /// Empties the card box and gives it the focus for the next card.
    void readyForCard();

protected:
    void open() override;
    void timer() override;
    void key(int vk, int keyflags) override;
};

}  // namespace pelmo
