#include "frontdesk/app/initdb.h"

#include "frontdesk/app/accounts.h"
#include "base/password.h"
#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"

namespace pelmo {

bool initDatabase(Transaction& sqlca, QStringList* lines, QString* error, const InitOptions& options) {
    Schema::Report rep;
    if (!shippedSchema().ensure(sqlca, &rep, error)) return false;
    QStringList out;
    for (const QString& t : rep.createdTables) out << QStringLiteral("created table %1").arg(t);
    for (const QString& c : rep.addedColumns) out << QStringLiteral("added column %1").arg(c);
    if (rep.insertedRows > 0) out << QStringLiteral("inserted %1 installation rows").arg(rep.insertedRows);

    const QString accounts = accounts::builtInCodes().join(QStringLiteral(" and "));
    if (!options.adminPassword.isEmpty()) {
        if (!accounts::setInitialPassword(sqlca, options.adminPassword, error)) return false;
        out << QStringLiteral("initial password of the built-in accounts %1 set").arg(accounts);
    } else if (!accounts::hasInitialPassword(sqlca)) {
        const QString generated = password::generate();
        if (generated.isEmpty() || !accounts::setInitialPassword(sqlca, generated, error)) return false;
        // The only place the generated password is ever shown: the database keeps its hash alone.
        out << QStringLiteral(
                   "initial password of the built-in accounts %1: %2 (shown only now; change it at "
                   "the first login)")
                   .arg(accounts, generated);
    }

    const accounts::BuiltInResult built = accounts::ensureBuiltInAccounts(sqlca);
    if (built.failed) {
        if (error) *error = QStringLiteral("cannot create the built-in accounts: ") + sqlca.sqlerrtext;
        return false;
    }
    for (const QString& c : built.created) out << QStringLiteral("created account %1").arg(c);
    if (!options.adminPassword.isEmpty() && built.created.size() < accounts::builtInCodes().size())
        out << QStringLiteral("accounts that existed already keep their passwords");
    if (lines) *lines << out;
    return true;
}

}  // namespace pelmo
