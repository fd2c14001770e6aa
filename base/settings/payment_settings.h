#pragma once

#include <QList>
#include <QString>

namespace pelmo {

/// A setting that names a payment method (`xt_fkfs`), as the settings window shows it.
struct PaymentSetting {
    const char* key;      // the setting's key in `xt_jbcs`
    const char* control;  // its control on the settings window
    const char* page;     // the caption of the page that shows it
    const char* label;    // the control's label on that page, as shown
};

/// Every setting that names a payment method, page by page in the order the settings window shows them.
const QList<PaymentSetting>& paymentSettings();

/// The label the settings window gives the control of a payment setting; "" for another control.
const char* paymentSettingLabel(const char* control);

/// A payment setting as the operator finds it: its page and its label, "[付款方式] 计次卡付款"; the key
/// itself for a key that is none of them.
QString paymentSettingPlace(const QString& key);

}  // namespace pelmo
