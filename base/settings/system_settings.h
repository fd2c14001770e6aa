#pragma once

#include <QString>
#include <optional>

namespace pelmo {

class Transaction;

/// The one reader of the system's settings: rows of `xt_jbcs` of the category "系统", by key (`dmbh`), the
/// value in `dmz`. Every window reads a setting through it and gives its own default.
QString systemSettingsCategory();

/// The stored value; nullopt when the row is missing or its value null. `failed` tells a read that failed
/// (the answer is then nullopt as well).
std::optional<QString> storedSystemSetting(Transaction& tr, const QString& key, bool* failed = nullptr);
/// The stored value, or `fallback` when the row is missing, its value null or the read failed.
QString systemSetting(Transaction& tr, const QString& key, const QString& fallback = QString());

}  // namespace pelmo
