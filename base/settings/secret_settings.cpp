/*
 * Keeps secrets as hashes in rows of xt_jbcs. store() writes the hash, isSet() and matches() read
 * it back through systemSetting(), and remove() and rename() delete the row or give it another
 * key. The writers run in the caller's transaction without ending it, so after a false the caller
 * decides what becomes of the change.
 */
#include "base/settings/secret_settings.h"
#include "base/settings/system_settings.h"

#include "base/accounts/password.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"

namespace pelmo::secrets {

namespace {
// Must stay equal to systemSettingsCategory(): rows written under this category are read back
// through systemSetting().
const QString kCategory = QStringLiteral("系统");
}

bool isSecretKey(const QString& key) {
    const QString k = key.trimmed();
    for (const char* secret : {"XT_CSMM", "XT_GLYMM", "XT_SWMM"})
        if (k.compare(QLatin1String(secret), Qt::CaseInsensitive) == 0) return true;
    return k.startsWith(QLatin1String("KQJ_TXMM_"), Qt::CaseInsensitive);
}

bool store(Transaction& tr, const QString& key, const QString& description, const QString& secret,
           const QString& operatorName) {
    if (secret.isEmpty()) return remove(tr, key);
    const QString hashed = password::hash(secret);
    // An empty hash is taken as a failure, before any row is touched.
    if (hashed.isEmpty()) return false;
    const QString date = datetext::today();
    const QString time = datetext::nowTime();
    if (tr.execute(QStringLiteral("UPDATE xt_jbcs SET dmz = ?, dmmc = ?, czrq = ?, czsj = ?, czy = ? "
                                  "WHERE dmlb = ? AND dmbh = ?"),
                   {hashed, description, date, time, operatorName, kCategory, key}) < 0)
        return false;
    // The update's row count tells whether the key had a row; the insert runs only when it had
    // none.
    if (tr.sqlnrows > 0) return true;
    return tr.execute(QStringLiteral("INSERT INTO xt_jbcs (dmlb, dmbh, dmmc, dmz, czrq, czsj, czy) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {kCategory, key, description, hashed, date, time, operatorName}) >= 0;
}

bool isSet(Transaction& tr, const QString& key) { return password::isHash(systemSetting(tr, key)); }

bool matches(Transaction& tr, const QString& key, const QString& typed) {
    const QString stored = systemSetting(tr, key);
    // Stored text that is not a hash matches nothing, even when the same text is typed.
    return password::isHash(stored) && password::verify(stored, typed);
}

bool remove(Transaction& tr, const QString& key) {
    // None there (100) is no failure.
    return tr.execute(QStringLiteral("DELETE FROM xt_jbcs WHERE dmlb = ? AND dmbh = ?"), {kCategory, key}) >=
           0;
}

bool rename(Transaction& tr, const QString& from, const QString& to) {
    // Without this return, the remove() below would delete the very row that is to be moved.
    if (from == to) return true;
    // A secret already under the target key is deleted first, so the moved row does not end up
    // beside it.
    return remove(tr, to) &&
           tr.execute(QStringLiteral("UPDATE xt_jbcs SET dmbh = ? WHERE dmlb = ? AND dmbh = ?"),
                      {to, kCategory, from}) >= 0;
}

}  // namespace pelmo::secrets
