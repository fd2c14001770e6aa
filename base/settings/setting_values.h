#pragma once

#include "runtime/dataview/itemcheck.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace pelmo {

/// What the value of a system setting must be, where its readers take it as a number, a date, a time of
/// day or one of a few codes; a setting not named here holds any text.
struct SettingValueRule {
    ItemCheck check;     // a number, a date "yyyymmdd" or a time "hh:mm:ss"
    QStringList values;  // the codes the readers know, in the order they are named ("" check only)
};

/// The rule of the setting `key` (Latin letters in any case); nullopt for a setting of any text.
std::optional<SettingValueRule> settingValueRule(const QString& key);

/// What a value typed for a setting is checked to: the value as stored (a listed code in its listed
/// spelling: "xk" is "XK"), or the message that refuses it naming the setting by its key and
/// description. An empty value is taken: the readers' own default then applies.
struct SettingValueCheck {
    QString value;
    QString refusal;  // "" when the value is taken
};
SettingValueCheck checkSettingValue(const QString& key, const QString& description, const QString& typed);

}  // namespace pelmo
