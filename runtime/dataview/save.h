#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace pelmo {

class DataStore;
class Transaction;

/// The one save of the system. Every window's save goes through it:
///
/// 1. each data store's pending changes are written in the order given, without resetting its flags;
/// 2. the follow-up statements run (audit rows, mirrors, rows of other tables that go with the save);
/// 3. the transaction commits;
/// 4. only after a good commit are the stores' flags reset and their deleted buffers emptied.
///
/// When any step fails (a store's update, a follow-up answering false, the COMMIT itself) the transaction
/// is rolled back and every store keeps its rows, item statuses and deleted rows as they were before the
/// save, so the window still shows what was typed and a second press saves it. The caller shows its own
/// message; `error` holds the reason for a log or a test.
struct SaveOutcome {
    bool ok = false;
    bool rowChanged = false;  // a store found a row changed by another workstation (DataStore::kRowChanged)
    QString error;
    explicit operator bool() const { return ok; }
};

/// Follow-up statements of a save: run after the stores were written, inside the same transaction; answer
/// false when one failed (the save then rolls back).
using FollowUp = std::function<bool()>;

SaveOutcome saveStep(Transaction& tr, const QList<DataStore*>& stores, const FollowUp& followUp = {});

/// A save of statements alone (no data store): `statements` run, then COMMIT, else ROLLBACK.
SaveOutcome saveStep(Transaction& tr, const FollowUp& statements);

}  // namespace pelmo
