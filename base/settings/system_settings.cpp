/*
 * Reads one setting from xt_jbcs by category and key; systemSetting() puts a default on top of the
 * optional result of storedSystemSetting().
 */
#include "base/settings/system_settings.h"

#include "runtime/db/transaction.h"

namespace pelmo {

QString systemSettingsCategory() { return QStringLiteral("系统"); }

std::optional<QString> storedSystemSetting(Transaction& tr, const QString& key, bool* failed) {
    Values row;
    const long rc = tr.selectInto(QStringLiteral("SELECT dmz FROM xt_jbcs WHERE dmlb = ? AND dmbh = ?"),
                                  {systemSettingsCategory(), key}, row);
    // Only -1 counts as a failed read; a missing row gives nullopt with `failed` false.
    if (failed) *failed = rc == -1;
    if (rc != 0 || row.isEmpty() || row.first().isNull()) return std::nullopt;
    return row.first().toString();
}

QString systemSetting(Transaction& tr, const QString& key, const QString& fallback) {
    // A stored empty text is returned as it is, without the fallback.
    return storedSystemSetting(tr, key).value_or(fallback);
}

}  // namespace pelmo
