#pragma once

#include "base/bills/w_cy_amounts.h"

namespace pelmo {

/// Member-card payment: the card (`gs_find.scode`), the member's name (`sname`), the card's balance
/// (`svalue`), the amount to collect (`sfilter`, and `wtitle` as the amount to charge) and the group's
/// consumption (`stable`, the base of the operator's discount right). The cashier may lower the amount
/// charged within the operator's discount right, never raise it, and swipes or types the paying card.
/// Answers `scode` the card given, `sfilter` the amount to collect and `wtitle` the amount charged; `scode`
/// "" when cancelled.
class w_cy_hyfkxx : public w_cy_amounts {
    Q_OBJECT
public:
    explicit w_cy_hyfkxx(Session& session, QWidget* parent = nullptr);

    SingleLineEdit* sle_hyh = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    SingleLineEdit* sle_ksye = nullptr;
    SingleLineEdit* sle_xfje = nullptr;
    SingleLineEdit* sle_ysje = nullptr;
    SingleLineEdit* sle_ssje = nullptr;  // the amount charged, typed
    SingleLineEdit* sle_kh = nullptr;    // the paying card, swiped or typed
    Button* cb_f8 = nullptr;
    Button* cb_esc = nullptr;

    void cb_f8_clicked();
    void cb_esc_clicked();
    /// Why an amount charged is refused, "" when it is taken: above the amount due, or below it beyond the
    /// operator's discount right.
    QString refused(const Decimal& due, const Decimal& charged);

protected:
    void open() override;
};

}  // namespace pelmo
