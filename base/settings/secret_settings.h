#pragma once

#include <QString>

namespace pelmo {

class Transaction;

/// Secrets kept as settings rows (category "系统") that hold a salted hash of the secret, never the secret
/// itself: it can be set, replaced, checked and removed, and no screen, message or file ever shows it.
namespace secrets {

/// Whether the settings key holds a secret: the installation's initial passwords (`XT_CSMM`, `XT_GLYMM`),
/// the dial-up password (`XT_SWMM`) and the time clocks' passwords (`KQJ_TXMM_` and the clock's number).
/// Such rows are never listed; Latin letters compare in any case.
bool isSecretKey(const QString& key);

/// Sets the secret of the key (the row is made when missing), with the description and the operator's
/// stamp. An empty secret removes it. Runs inside the caller's transaction: no commit.
bool store(Transaction& tr, const QString& key, const QString& description, const QString& secret,
           const QString& operatorName);
/// Whether the key holds a secret.
bool isSet(Transaction& tr, const QString& key);
/// Whether the typed text is the key's secret.
bool matches(Transaction& tr, const QString& key, const QString& typed);
/// Removes the key's secret row. No commit.
bool remove(Transaction& tr, const QString& key);
/// Moves the secret to another key (the thing it belongs to got a new code). No commit.
bool rename(Transaction& tr, const QString& from, const QString& to);

}  // namespace secrets
}  // namespace pelmo
