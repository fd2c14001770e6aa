#pragma once

#include "base/bills/w_cy_amounts.h"

namespace pelmo {

/// Payment information of a checkout: the group's consumption (`gs_find.scode`), service-charge rate
/// (`sname`), discount rate (`svalue`), amount due (`sfilter`) and the bill's member card (`sfind`); the
/// cashier types the amount received (`wtitle` on opening), at most the amount due and, below it, a
/// discount within the operator's right, and chooses the kind of payment. Answers
/// `scode` "1" cash, "2" stored-value card or "3" count card with `sfilter` the amount due and `wtitle`
/// the amount received; `scode` "" when cancelled.
class w_cy_jzfkxx : public w_cy_amounts {
    Q_OBJECT
public:
    explicit w_cy_jzfkxx(Session& session, QWidget* parent = nullptr);

    SingleLineEdit* sle_xfje = nullptr;
    SingleLineEdit* sle_fwf = nullptr;
    SingleLineEdit* sle_yhl = nullptr;
    SingleLineEdit* sle_hyh = nullptr;
    SingleLineEdit* sle_ysje = nullptr;
    SingleLineEdit* sle_ssje = nullptr;  // the amount received, typed
    Button* cb_1 = nullptr;
    Button* cb_2 = nullptr;
    Button* cb_3 = nullptr;
    Button* cb_esc = nullptr;

    /// Answers the kind of payment with the amounts, unless the amount received is no amount or is
    /// refused (refused()).
    void choose(const QString& kind);
    /// Why an amount received is refused, "" when it is taken: above the amount due (the cash handed over
    /// belongs to the payment window 收款), or below it beyond the operator's discount right.
    QString refused(const Decimal& due, const Decimal& received);
    void cb_esc_clicked();

protected:
    void open() override;
};

}  // namespace pelmo
