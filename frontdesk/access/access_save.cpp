/*
 * Writes the edited level and account lists to the database together with what hangs on their
 * codes: item lists, rights rows, initial passwords. Checks that need only the list come first and
 * refuse before any row is touched. Next, the codes that vanish or change are read from the list's
 * original values and deleted rows. Then saveWith() updates the list and runs a follow-up on the
 * same transaction, where a false result fails the whole save. The administrator check stands last
 * in these follow-ups because it must judge the rights as the other steps leave them.
 */
#include "frontdesk/access/access_save.h"

#include "base/accounts/builtin_accounts.h"
#include "base/lists/list_editor.h"
#include "frontdesk/access/access_rules.h"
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

// The change keeps an account that can open the operators-and-rights window; if not, says so.
bool administratorKept(Transaction& sqlca, QString* refused) {
    const std::optional<bool> kept = administratorRemains(sqlca);
    if (kept && !*kept && refused) *refused = noAdministratorLeftText();
    return kept.value_or(false);
}

bool isNew(ItemStatus st) { return st == ItemStatus::New || st == ItemStatus::NewModified; }

// A code the list adds or gives to a row (shown or filtered) that reads as a built-in account's.
QString reservedCodeTaken(const DataStore& ds, const QString& column) {
    for (Buffer b : {Buffer::Primary, Buffer::Filter}) {
        const long n = b == Buffer::Primary ? ds.rowCount() : ds.filteredCount();
        for (long r = 1; r <= n; ++r) {
            const QString code = ds.getItem(r, column, b).toString();
            if (!isReservedAccountCode(code)) continue;
            if (isNew(ds.getItemStatus(r, QString(), b)) || ds.getItem(r, column, b, true).toString() != code)
                return code.trimmed();
        }
    }
    return QString();
}

}  // namespace

int removeBlankCodeRows(DataStore& ds, const QString& column) {
    int removed = 0;
    // The row number moves on only when nothing was removed. With codes "", "", "05", row 1 is
    // deleted twice, then "05" stands in row 1 and is kept; the result is 2.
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

// Needs the original values and the delete buffer, so callers take it before the update. With 05
// renamed to 06 and 07 deleted, `before` is 05, 07 and `present` is 06, so both 05 and 07 are
// gone. A code deleted in one row but carried by another, or two codes swapped, does not count as
// gone.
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
    // All sources are parked before anything is dropped. For 05 -> 06 and 06 -> 05, the data goes
    // to "~mv0" and "~mv1", the drops under 06 and 05 no longer touch it, and the last loop files
    // "~mv0" under 06 and "~mv1" under 05. The index ties a parked code to its change, so the
    // loops must run over the same unaltered list.
    for (qsizetype i = 0; i < changes.size(); ++i)
        if (!moveLevelData(sqlca, changes[i].from, parked(i))) return false;
    for (const CodeChange& c : changes)
        if (!dropLevelData(sqlca, c.to)) return false;
    for (qsizetype i = 0; i < changes.size(); ++i)
        if (!moveLevelData(sqlca, parked(i), changes[i].to)) return false;
    return true;
}

}  // namespace

QString refusedLevelChange(const DataStore& levels) {
    const QString code = reservedCodeTaken(levels, QStringLiteral("bm"));
    return code.isEmpty() ? QString() : reservedCodeText(QStringLiteral("级别编码"), code);
}

bool saveLevels(DataStore& levels, Transaction& sqlca, const QString& date, const QString& time,
                QString* repeated, QString* refused) {
    if (const QString why = refusedLevelChange(levels); !why.isEmpty()) {
        if (refused) *refused = why;
        return false;
    }
    // Blank rows go before the codes are compared, so that a level whose code was cleared is found
    // among the deleted rows and its data is dropped.
    removeBlankCodeRows(levels, QStringLiteral("bm"));
    for (long r = 1; r <= levels.rowCount(); ++r) {
        levels.setItem(r, QStringLiteral("czrq"), date);
        levels.setItem(r, QStringLiteral("czsj"), time);
        levels.setItem(r, QStringLiteral("lb"), kSystem);
        levels.setItem(r, QStringLiteral("xm"), levelListName());
    }
    const QList<CodeChange> renamed = ListEditor::changedCodes(levels, QStringLiteral("bm"));
    QStringList gone = vanishingCodes(levels, QStringLiteral("bm"));
    // A renamed level's old code has vanished too, but its data is to be moved, not dropped. With
    // 05 -> 07 and 06 deleted, `gone` shrinks from 05, 06 to 06. If 05 takes the code of a deleted
    // 06, 06 is still present and not in `gone`; moveRenamedLevels() clears its old data instead.
    for (const CodeChange& c : renamed) gone.removeAll(c.from);
    return saveWith(levels, sqlca, [&] {
        // The repeat check looks only at rows whose `xm` is the level list, so the same code in
        // another list of `xt_dmb` is no repeat. It comes before the drops and moves, which work
        // by code and could not tell two levels of one code apart.
        return noStoredRepeat(sqlca, levels, QStringLiteral("xt_dmb"), QStringLiteral("bm"),
                              QStringLiteral("xm"), levelListName(), repeated) &&
               dropAll(sqlca, gone, &dropLevelData) && moveRenamedLevels(sqlca, renamed) &&
               administratorKept(sqlca, refused);
    });
}

bool saveLevelItems(DataStore& items, Transaction& sqlca, const QString& date, const QString& time) {
    for (long r = 1; r <= items.rowCount(); ++r) {
        items.setItem(r, QStringLiteral("czrq"), date);
        items.setItem(r, QStringLiteral("czsj"), time);
        items.setItem(r, QStringLiteral("lb"), kSystem);
    }
    // Item rows have no dependent data to carry along, so the update alone decides the result.
    return saveWith(items, sqlca, [] { return true; });
}

// The codes are compared after the row has left the list; if another row still carries the same
// code, the level's data stays. A failed save does not put the row back here, so the caller has to
// read the list again.
bool deleteLevel(DataStore& levels, long row, Transaction& sqlca, QString* refused) {
    if (!levels.deleteRow(row)) return false;
    const QStringList gone = vanishingCodes(levels, QStringLiteral("bm"));
    return saveWith(levels, sqlca, [&] {
        return dropAll(sqlca, gone, &dropLevelData) && administratorKept(sqlca, refused);
    });
}

QString refusedAccountChange(const DataStore& accounts) {
    const QString column = QStringLiteral("yhbh");
    if (const QString code = reservedCodeTaken(accounts, column); !code.isEmpty())
        return reservedCodeText(QStringLiteral("用户编码"), code);
    // A built-in account read from the table keeps its code, in whatever buffer it stands.
    for (Buffer b : {Buffer::Primary, Buffer::Filter, Buffer::Delete}) {
        const long n = b == Buffer::Primary  ? accounts.rowCount()
                       : b == Buffer::Filter ? accounts.filteredCount()
                                             : accounts.deletedCount();
        for (long r = 1; r <= n; ++r) {
            // A new row has no stored account behind it; its code was already judged by
            // reservedCodeTaken().
            if (isNew(accounts.getItemStatus(r, QString(), b))) continue;
            const QString was = accounts.getItem(r, column, b, true).toString();
            if (!isBuiltInAccountCode(was)) continue;
            if (b == Buffer::Delete) return builtInDeleteText(was);
            // A cleared code differs from the original as well, so blanking a built-in account's
            // code is refused as a rename.
            if (accounts.getItem(r, column, b).toString() != was) return builtInRenameText(was);
        }
    }
    return QString();
}

QString refusedAccountDelete(const DataStore& accounts, long row) {
    // Judged by the original value, so a code typed over in the row does not hide a built-in
    // account.
    const Value was = accounts.getItem(row, QStringLiteral("yhbh"), Buffer::Primary, true);
    if (isNew(accounts.getItemStatus(row, QString())) || !isBuiltInAccountCode(was.toString()))
        return QString();
    return builtInDeleteText(was.toString());
}

namespace {

// Each new account gets the stored form of the initial password it was given; none is saved without one.
bool setInitialPasswords(Transaction& sqlca, const DataStore& accounts, const QHash<QString, QString>& stored,
                         QString* refused) {
    for (long r = 1; r <= accounts.rowCount(); ++r) {
        if (!isNew(accounts.getItemStatus(r, QString()))) continue;
        const QString code = accounts.getItemString(r, QStringLiteral("yhbh"));
        const QString pw = stored.value(code);
        if (pw.isEmpty()) {
            if (refused) *refused = QStringLiteral("新用户 %1 没有初始密码，不能保存!!!").arg(code.trimmed());
            return false;
        }
        if (sqlca.execute(QStringLiteral("UPDATE xt_yhzl SET yhmm = ? WHERE yhbh = ?"), {pw, code}) != 0 ||
            sqlca.sqlnrows != 1)
            return false;
    }
    return true;
}

bool refuse(const QString& why, QString* refused) {
    if (why.isEmpty()) return false;
    if (refused) *refused = why;
    return true;
}

}  // namespace

bool saveAccounts(DataStore& accounts, Transaction& sqlca, QString* repeated, QString* refused,
                  const QHash<QString, QString>& initialPasswords) {
    if (refuse(refusedAccountChange(accounts), refused)) return false;
    // (A built-in account whose code was cleared is refused above, before the blank rows go.)
    removeBlankCodeRows(accounts, QStringLiteral("yhbh"));
    // A renamed account's old code counts as gone: after 0021 -> 0022, the rights rows under 0021
    // are dropped, not moved as a level's are.
    const QStringList gone = vanishingCodes(accounts, QStringLiteral("yhbh"));
    return saveWith(accounts, sqlca, [&] {
        // The empty scope column makes the check cover all of `xt_yhzl`.
        return noStoredRepeat(sqlca, accounts, QStringLiteral("xt_yhzl"), QStringLiteral("yhbh"), QString(),
                              Value(), repeated) &&
               setInitialPasswords(sqlca, accounts, initialPasswords, refused) &&
               dropAll(sqlca, gone, &dropAccountRights) && administratorKept(sqlca, refused);
    });
}

bool deleteAccount(DataStore& accounts, long row, Transaction& sqlca, QString* refused) {
    // Must precede deleteRow(): afterwards the same row number would mean the row that followed.
    if (refuse(refusedAccountDelete(accounts, row), refused)) return false;
    if (!accounts.deleteRow(row)) return false;
    const QStringList gone = vanishingCodes(accounts, QStringLiteral("yhbh"));
    return saveWith(accounts, sqlca, [&] {
        return dropAll(sqlca, gone, &dropAccountRights) && administratorKept(sqlca, refused);
    });
}

}  // namespace pelmo::access
