#include "frontdesk/access/access_save.h"

#include "frontdesk/access/access_rules.h"
#include "base/list_editor.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/save.h"
#include "runtime/db/transaction.h"

#include <QSet>

namespace pelmo::access {

namespace {

const QString kSystem = QStringLiteral("系统");

bool saveWith(DataStore& ds, Transaction& sqlca, const FollowUp& after) {
    return saveStep(sqlca, {&ds}, after).ok;
}

// The update wrote no code that another stored row holds already; the repeat goes to `repeated`.
bool noStoredRepeat(Transaction& sqlca, const DataStore& ds, const QString& table, const QString& column,
                    const QString& scopeColumn, const Value& scope, QString* repeated) {
    const std::optional<QString> code = storedRepeat(sqlca, ds, table, column, scopeColumn, scope);
    if (!code) return false;
    if (code->isEmpty()) return true;
    if (repeated) *repeated = *code;
    return false;
}

bool dropAll(Transaction& sqlca, const QStringList& codes, bool (*drop)(Transaction&, const QString&)) {
    for (const QString& c : codes)
        if (!drop(sqlca, c)) return false;
    return true;
}

}  // namespace

int removeBlankCodeRows(DataStore& ds, const QString& column) {
    int removed = 0;
    for (long row = 1; row <= ds.rowCount();) {
        const Value code = ds.getItem(row, column);
        if (code.isNull() || code.toString().trimmed().isEmpty()) {
            ds.deleteRow(row);
            ++removed;
        } else {
            ++row;
        }
    }
    return removed;
}

QStringList vanishingCodes(const DataStore& ds, const QString& column) {
    QSet<QString> present;
    QStringList before;
    for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
        const long n = b == Buffer::Primary ? ds.rowCount() : ds.filteredCount();
        for (long r = 1; r <= n; ++r) {
            present.insert(ds.getItem(r, column, b).toString());
            const ItemStatus st = ds.getItemStatus(r, QString(), b);
            if (st != ItemStatus::New && st != ItemStatus::NewModified)
                before << ds.getItem(r, column, b, true).toString();
        }
    }
    for (long r = 1; r <= ds.deletedCount(); ++r)
        before << ds.getItem(r, column, Buffer::Delete, true).toString();
    QStringList gone;
    for (const QString& c : before)
        if (!c.isEmpty() && !present.contains(c) && !gone.contains(c)) gone << c;
    return gone;
}

namespace {

// Moves the data of renamed levels in two steps through codes of their own, so that codes passed round
// (05 -> 06 and 06 -> 05) each keep their level's data; what lay under a new code before is dropped.
bool moveRenamedLevels(Transaction& sqlca, const QList<CodeChange>& changes) {
    auto parked = [](qsizetype i) { return QStringLiteral("~mv%1").arg(i); };
    for (qsizetype i = 0; i < changes.size(); ++i)
        if (!moveLevelData(sqlca, changes[i].from, parked(i))) return false;
    for (const CodeChange& c : changes)
        if (!dropLevelData(sqlca, c.to)) return false;
    for (qsizetype i = 0; i < changes.size(); ++i)
        if (!moveLevelData(sqlca, parked(i), changes[i].to)) return false;
    return true;
}

}  // namespace

bool saveLevels(DataStore& levels, Transaction& sqlca, const QString& date, const QString& time,
                QString* repeated) {
    removeBlankCodeRows(levels, QStringLiteral("bm"));
    for (long r = 1; r <= levels.rowCount(); ++r) {
        levels.setItem(r, QStringLiteral("czrq"), date);
        levels.setItem(r, QStringLiteral("czsj"), time);
        levels.setItem(r, QStringLiteral("lb"), kSystem);
        levels.setItem(r, QStringLiteral("xm"), levelListName());
    }
    const QList<CodeChange> renamed = ListEditor::changedCodes(levels, QStringLiteral("bm"));
    QStringList gone = vanishingCodes(levels, QStringLiteral("bm"));
    for (const CodeChange& c : renamed) gone.removeAll(c.from);
    return saveWith(levels, sqlca, [&] {
        return noStoredRepeat(sqlca, levels, QStringLiteral("xt_dmb"), QStringLiteral("bm"),
                              QStringLiteral("xm"), levelListName(), repeated) &&
               dropAll(sqlca, gone, &dropLevelData) && moveRenamedLevels(sqlca, renamed);
    });
}

bool saveLevelItems(DataStore& items, Transaction& sqlca, const QString& date, const QString& time) {
    for (long r = 1; r <= items.rowCount(); ++r) {
        items.setItem(r, QStringLiteral("czrq"), date);
        items.setItem(r, QStringLiteral("czsj"), time);
        items.setItem(r, QStringLiteral("lb"), kSystem);
    }
    return saveWith(items, sqlca, [] { return true; });
}

bool deleteLevel(DataStore& levels, long row, Transaction& sqlca) {
    if (!levels.deleteRow(row)) return false;
    const QStringList gone = vanishingCodes(levels, QStringLiteral("bm"));
    return saveWith(levels, sqlca, [&] { return dropAll(sqlca, gone, &dropLevelData); });
}

bool saveAccounts(DataStore& accounts, Transaction& sqlca, QString* repeated) {
    removeBlankCodeRows(accounts, QStringLiteral("yhbh"));
    const QStringList gone = vanishingCodes(accounts, QStringLiteral("yhbh"));
    return saveWith(accounts, sqlca, [&] {
        return noStoredRepeat(sqlca, accounts, QStringLiteral("xt_yhzl"), QStringLiteral("yhbh"), QString(),
                              Value(), repeated) &&
               dropAll(sqlca, gone, &dropAccountRights);
    });
}

bool deleteAccount(DataStore& accounts, long row, Transaction& sqlca) {
    if (!accounts.deleteRow(row)) return false;
    const QStringList gone = vanishingCodes(accounts, QStringLiteral("yhbh"));
    return saveWith(accounts, sqlca, [&] { return dropAll(sqlca, gone, &dropAccountRights); });
}

}  // namespace pelmo::access
