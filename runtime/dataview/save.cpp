#include "runtime/dataview/save.h"

#include "runtime/dataview/datastore.h"
#include "runtime/db/transaction.h"

namespace pelmo {

SaveOutcome saveStep(Transaction& tr, const QList<DataStore*>& stores, const FollowUp& followUp) {
    SaveOutcome out;
    auto fail = [&](const QString& why) {
        out.error = why;
        tr.rollback();
        return out;
    };
    for (DataStore* ds : stores) {
        if (!ds) continue;
        // Flags stay as they are until the commit has held: a failed commit must leave the rows to save.
        if (ds->update(false) != 1) {
            out.rowChanged = ds->rowChanged();
            return fail(ds->lastError());
        }
    }
    if (followUp && !followUp())
        return fail(tr.sqlerrtext.isEmpty() ? QStringLiteral("follow-up statement failed") : tr.sqlerrtext);
    if (tr.commit() != 0) return fail(tr.sqlerrtext);
    for (DataStore* ds : stores)
        if (ds) ds->resetUpdate();
    out.ok = true;
    return out;
}

SaveOutcome saveStep(Transaction& tr, const FollowUp& statements) { return saveStep(tr, {}, statements); }

}  // namespace pelmo
