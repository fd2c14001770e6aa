#pragma once

#include "base/bills/w_cy_amounts.h"

namespace pelmo {

/// The payment window: takes the payment of a bill group (`gs_find.scode` the group's main bill) in cash
/// or by the payment method of the setting `XT_FKFS`. It shows the group's amount due (应收金额) and what
/// is to be paid (实收金额): `svalue`, the amount the payment agreed on (the amount due when empty); what
/// the customer hands over starts as that amount; the cashier types it and sees the change; `sfilter` is
/// a member
/// card to credit with the consumption (empty for none), which the cashier may change.
///
/// On "OK" it settles the group's open and merged bills (state "8"; a group no longer open is refused
/// with "帐单已经结帐或撤消!!!"), records the payment (`cy_symx`: the amount due is what is kept, the rest is
/// change) and frees the position and its staff, and
/// answers `scode` "OK" with `sfilter` the card to credit. These statements are left pending on `sqlca`:
/// the opener commits them with the rest of its checkout, or rolls them back. Nothing is written when the
/// window is cancelled (`scode` "") or a statement fails (rolled back at once, with a message).
class w_cy_jzsk : public w_cy_amounts {
    Q_OBJECT
public:
    explicit w_cy_jzsk(Session& session, QWidget* parent = nullptr);

    SingleLineEdit* sle_dh = nullptr;
    SingleLineEdit* sle_ysje = nullptr;  // the group's amount due, shown
    SingleLineEdit* sle_ssje = nullptr;  // what is to be paid, shown
    SingleLineEdit* sle_skje = nullptr;  // handed over, typed
    SingleLineEdit* sle_zhje = nullptr;  // change, shown
    SingleLineEdit* sle_hyh = nullptr;   // card to credit, typed
    Button* cb_f8 = nullptr;
    Button* cb_esc = nullptr;

    void cb_f8_clicked();
    void cb_esc_clicked();

protected:
    void open() override;

private:
    void showChange();
    /// The statements of the payment, not committed; false (rolled back, the reason in `error`) on failure.
    bool settle(const Decimal& due, const Decimal& taken, const QString& card, QString& error);

    QString m_jzdh;
    Decimal m_due;
};

}  // namespace pelmo
