/*
 * Names the settings that govern operators' rights and ties the permission to change them to the
 * right to open window w_mf_jbcs.
 */
#include "base/settings/rights_settings.h"

#include "runtime/app/session.h"
#include "runtime/app/windowregistry.h"

namespace pelmo {

QStringList rightsSettingKeys() {
    return {QStringLiteral("RS_TQBM"),  QStringLiteral("XT_XSJG"),   QStringLiteral("XT_XSQX"),
            QStringLiteral("XT_SKYGZ"), QStringLiteral("XT_SKYTH"),  QStringLiteral("XT_SKYDZ"),
            QStringLiteral("XT_SKYZK"), QStringLiteral("XT_SKYXJD"), QStringLiteral("XT_YGMM")};
}

bool isRightsSetting(const QString& key) {
    // Whole keys are compared: "xt_skyth" matches, while the mere beginning "XT_SKY" does not.
    return rightsSettingKeys().contains(key.trimmed(), Qt::CaseInsensitive);
}

bool mayChangeRightsSettings(const Session& session) {
    return !session.windows || session.windows->mayOpen(QStringLiteral("w_mf_jbcs"));
}

}  // namespace pelmo
