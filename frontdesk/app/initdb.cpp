#include "frontdesk/app/initdb.h"

#include "base/accounts/password.h"
#include "base/schema/attendance_items.h"
#include "base/schema/attendance_settings.h"
#include "frontdesk/app/accounts.h"
#include "frontdesk/app/install_files.h"
#include "frontdesk/app/startup.h"
#include "frontdesk/settings/settings_defaults.h"
#include "runtime/core/clock.h"
#include "runtime/core/inifile.h"
#include "runtime/db/schema.h"
#include "runtime/db/transaction.h"

#include <QDir>

namespace pelmo {

namespace {

// Every attendance setting that has no row, with its default; a setting that has one keeps its value.
bool insertAttendanceSettings(Transaction& sqlca, const QDateTime& now, QStringList& out, QString* error) {
    int added = 0;
    if (!kqsetup::seedSettings(sqlca, now, QStringLiteral("系统"), &added) || sqlca.commit() != 0) {
        if (error) *error = QStringLiteral("cannot insert the attendance settings: ") + sqlca.sqlerrtext;
        sqlca.rollback();
        return false;
    }
    if (added > 0) out << QStringLiteral("inserted %1 attendance settings").arg(added);
    return true;
}

// The shipped tables can be read: without them nothing is made that the program could use.
bool schemaReadable(QString* error) {
    const QString why = shippedSchemaError();
    if (why.isEmpty()) return true;
    if (error) *error = QStringLiteral("the table schema cannot be read: ") + why;
    return false;
}

}  // namespace

bool initDatabase(Transaction& sqlca, QStringList* lines, QString* error, const InitOptions& options) {
    if (!schemaReadable(error)) return false;
    Schema::Report rep;
    if (!shippedSchema().ensure(sqlca, &rep, error)) return false;
    QStringList out;
    for (const QString& t : rep.createdTables) out << QStringLiteral("created table %1").arg(t);
    for (const QString& c : rep.addedColumns) out << QStringLiteral("added column %1").arg(c);
    for (const QString& c : rep.widenedColumns) out << QStringLiteral("widened column %1").arg(c);
    if (rep.insertedRows > 0) out << QStringLiteral("inserted %1 installation rows").arg(rep.insertedRows);

    const QDateTime now = Clock::instance().now();
    const settings::RefreshReport defaults =
        settings::insertDefaultSettings(sqlca, QStringLiteral("系统"), datetext::date(now.date()),
                                        datetext::time(now.time()), settings::dataRoot(options.workdir));
    if (!defaults.failed.isEmpty()) {
        if (error) *error = QStringLiteral("cannot insert the default settings: ") + defaults.error;
        return false;
    }
    if (!defaults.inserted.isEmpty())
        out << QStringLiteral("inserted %1 default settings").arg(defaults.inserted.size());

    // A new installation's attendance items are the built-in ones; a table that holds any keeps them.
    bool itemsAdded = false;
    if (!kqsetup::ensureItems(sqlca, now, QString(), &itemsAdded) || sqlca.commit() != 0) {
        if (error) *error = QStringLiteral("cannot insert the attendance items: ") + sqlca.sqlerrtext;
        sqlca.rollback();
        return false;
    }
    if (itemsAdded) out << QStringLiteral("inserted %1 attendance items").arg(kqsetup::builtInItems().size());
    if (!insertAttendanceSettings(sqlca, now, out, error)) return false;

    const std::optional<QStringList> missing = accounts::missingBuiltInAccounts(sqlca);
    if (!missing) {
        if (error) *error = QStringLiteral("cannot read the accounts: ") + sqlca.sqlerrtext;
        return false;
    }
    if (missing->isEmpty()) {
        if (!options.adminPassword.isEmpty())
            out << QStringLiteral("the built-in accounts %1 exist already and keep their passwords")
                       .arg(accounts::builtInCodes().join(QStringLiteral(" and ")));
    } else {
        const QString pw = options.adminPassword.isEmpty() ? password::generate() : options.adminPassword;
        const accounts::BuiltInResult built = pw.isEmpty()
                                                  ? accounts::BuiltInResult{{}, true}
                                                  : accounts::createBuiltInAccounts(sqlca, *missing, pw);
        if (built.failed) {
            const QString why = password::unavailable();
            if (error)
                *error =
                    QStringLiteral("cannot create the built-in accounts: ") +
                    (why.isEmpty() ? sqlca.sqlerrtext : QStringLiteral("passwords cannot be made: ") + why);
            return false;
        }
        for (const QString& c : built.created) out << QStringLiteral("created account %1").arg(c);
        const QString created = built.created.join(QStringLiteral(" and "));
        // One account or several, in plain words: "the built-in account sa has", "accounts 9999 and sa have".
        const bool several = built.created.size() > 1;
        const QString named =
            (several ? QStringLiteral("the built-in accounts ") : QStringLiteral("the built-in account ")) +
            created;
        // The only place a generated password is ever shown, and only for accounts it opens: the
        // database keeps a hash per account.
        if (options.adminPassword.isEmpty())
            out << QStringLiteral("initial password of %1: %2 (shown only now; change it at the first login)")
                       .arg(named, pw);
        else
            out << QStringLiteral("%1 %2 the password given (change it at the first login)")
                       .arg(named, several ? QStringLiteral("have") : QStringLiteral("has"));
    }
    if (lines) *lines << out;
    return true;
}

int initInstallation(Transaction& sqlca, const InitOptions& options,
                     const std::function<void(const QString&)>& tell, QString* error) {
    QStringList lines;
    QString why;
    if (!initDatabase(sqlca, &lines, &why, options)) {
        if (error) *error = QStringLiteral("database setup failed: ") + why;
        return 1;
    }
    // The database's lines, the password among them, are true now: told before a file can fail.
    for (const QString& l : lines) tell(l);
    lines.clear();
    const QString dir = options.workdir.isEmpty() ? QDir::currentPath() : options.workdir;
    const bool written = installFiles(dir, &lines, &why);
    for (const QString& l : lines) tell(l);
    if (!written) {
        if (error) *error = QStringLiteral("installation files not written: ") + why;
        return 1;
    }
    return 0;
}

int initDbCommand(const QString& workdir, const InitOptions& options,
                  const std::function<void(const QString&)>& tell, QString* error) {
    const IniFile ini(QDir(workdir).filePath(QStringLiteral("SETUP.CFG")));
    if (!ini.exists()) {
        if (error)
            *error = QStringLiteral("SETUP.CFG not found in %1").arg(QDir::toNativeSeparators(workdir));
        return 2;
    }
    // Checked before the database is opened: opening an SQLite file that is not there makes it.
    QString why;
    if (!schemaReadable(&why)) {
        if (error) *error = QStringLiteral("database setup failed: ") + why;
        return 2;
    }
    const SetupDatabase db = setupDatabase(ini, workdir, true);
    Transaction sqlca(QStringLiteral("sqlca"));
    if (db.refused.isEmpty() && sqlca.connect(db.params) != 0) why = sqlca.sqlerrtext.trimmed();
    if (!db.refused.isEmpty() || !why.isEmpty()) {
        if (error)
            *error = QStringLiteral("cannot connect to the database: %1：%2")
                         .arg(db.label, db.refused.isEmpty() ? why : db.refused);
        return 2;
    }
    InitOptions in = options;
    if (in.workdir.isEmpty()) in.workdir = workdir;
    return initInstallation(sqlca, in, tell, error);
}

}  // namespace pelmo
