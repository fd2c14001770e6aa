/*
 * Holds one fixed table of payment settings, built on first use, and answers the lookups by
 * scanning it in order. One lookup goes by control name, the other by setting key.
 */
#include "base/settings/payment_settings.h"

#include <cstring>

namespace pelmo {

const QList<PaymentSetting>& paymentSettings() {
    static const QList<PaymentSetting> settings{
        {"XT_HYCZ", "ddlb_hycz", "会员卡", "会员卡充值："},
        {"XT_FKFS", "ddlb_fkfs", "付款方式", "现金付款："},
        {"XT_KAFK", "ddlb_kafk", "付款方式", "银行卡付款："},
        {"XT_HYFK", "ddlb_hyfk", "付款方式", "储值卡付款："},
        {"XT_QQFK", "ddlb_qqfk", "付款方式", "计次卡付款："},
        {"XT_FKGB", "ddlb_fkgb", "付款方式", "港币付款："},
        {"XT_FKPB", "ddlb_fkpb", "付款方式", "葡币付款："},
        {"XT_LQFK", "ddlb_lqfk", "付款方式", "代金券付款："},
        {"XT_QDFK", "ddlb_qdfk", "付款方式", "签单付款"},
        {"XT_WBFK", "ddlb_wbfk", "付款方式", "其它币种付款："},
    };
    return settings;
}

const char* paymentSettingLabel(const char* control) {
    // Control names are compared exactly, case included, and strcmp needs a `control` that is not
    // null.
    for (const PaymentSetting& s : paymentSettings())
        if (std::strcmp(s.control, control) == 0) return s.label;
    return "";
}

QString paymentSettingPlace(const QString& key) {
    for (const PaymentSetting& s : paymentSettings()) {
        if (key != QLatin1String(s.key)) continue;
        // The label serves as a field caption, so its trailing colons, full-width or plain, are
        // cut: "现金付款：" gives "[付款方式] 现金付款".
        QString label = QString::fromUtf8(s.label);
        while (label.endsWith(u'：') || label.endsWith(u':')) label.chop(1);
        return QStringLiteral("[%1] %2").arg(QString::fromUtf8(s.page), label);
    }
    return key;
}

}  // namespace pelmo
