#pragma once

#include <QString>

namespace pelmo {

class Transaction;

/// The system's title, the same at every start: "美发店管理系统".
QString systemTitle();

/// The unit name the login window shows: the setting XT_GSMC, or `company` ([SYSTEM] GSMC of SETUP.CFG)
/// when the setting is empty or missing.
QString loginUnit(Transaction& sqlca, const QString& company);

/// The unit name kept by keepLoginUnit() in the working folder `workdir` for the database that its
/// SETUP.CFG names now; empty when none is kept for it (nothing kept yet, another database or company
/// name in SETUP.CFG since, the file unreadable). Reads SETUP.CFG and the small file beside it, nothing of
/// the database, so the login window holds the unit name when it is first painted. Any thread.
QString keptLoginUnit(const QString& workdir);

/// Keeps `unit` beside SETUP.CFG for the next start's first paint; writes nothing when it is kept
/// already or `workdir` holds no SETUP.CFG (no start reads it). False, with the system's message in
/// `error`, when it cannot be written: the next start then shows the unit name once its check is over,
/// as the first start does, and the file kept before stays as it was.
bool keepLoginUnit(const QString& workdir, const QString& unit, QString* error = nullptr);
/// keepLoginUnit(), and the message shown (titled "系统信息") when the file cannot be written.
void keepLoginUnitOrTell(const QString& workdir, const QString& unit);

/// The file keepLoginUnit() writes in `workdir`.
QString keptLoginUnitPath(const QString& workdir);

}  // namespace pelmo
