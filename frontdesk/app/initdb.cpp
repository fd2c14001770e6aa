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

/// How the database's steps ended: all done, the built-in accounts alone left out for want of the
/// password library, or a step failed.
enum class DatabaseSteps { Done, NoPasswords, Failed };

DatabaseSteps databaseSteps(Transaction& sqlca, QStringList& out, QString* error,
                            const InitOptions& options) {
    if (!schemaReadable(error)) return DatabaseSteps::Failed;
    Schema::Report rep;
    if (!shippedSchema().ensure(sqlca, &rep, error)) return DatabaseSteps::Failed;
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
        return DatabaseSteps::Failed;
    }
    if (!defaults.inserted.isEmpty())
        out << QStringLiteral("inserted %1 default settings").arg(defaults.inserted.size());

    // A new installation's attendance items are the built-in ones; a table that holds any keeps them.
    bool itemsAdded = false;
    if (!kqsetup::ensureItems(sqlca, now, QString(), &itemsAdded) || sqlca.commit() != 0) {
        if (error) *error = QStringLiteral("cannot insert the attendance items: ") + sqlca.sqlerrtext;
        sqlca.rollback();
        return DatabaseSteps::Failed;
    }
    if (itemsAdded) out << QStringLiteral("inserted %1 attendance items").arg(kqsetup::builtInItems().size());
    if (!insertAttendanceSettings(sqlca, now, out, error)) return DatabaseSteps::Failed;

    const std::optional<QStringList> missing = accounts::missingBuiltInAccounts(sqlca);
    if (!missing) {
        if (error) *error = QStringLiteral("cannot read the accounts: ") + sqlca.sqlerrtext;
        return DatabaseSteps::Failed;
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
            return why.isEmpty() ? DatabaseSteps::Failed : DatabaseSteps::NoPasswords;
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
    return DatabaseSteps::Done;
}

}  // namespace

bool initDatabase(Transaction& sqlca, QStringList* lines, QString* error, const InitOptions& options) {
    QStringList out;
    const bool done = databaseSteps(sqlca, out, error, options) == DatabaseSteps::Done;
    if (lines) *lines << out;
    return done;
}

int initInstallation(Transaction& sqlca, const InitOptions& options,
                     const std::function<void(const QString&)>& tell, QString* error) {
    QStringList lines;
    QString why;
    const DatabaseSteps steps = databaseSteps(sqlca, lines, &why, options);
    // What the database's lines report is committed, the password among them: told before anything can
    // fail after, and also when a later step of the database failed.
    for (const QString& l : lines) tell(l);
    lines.clear();
    if (steps == DatabaseSteps::Failed) {
        if (error) *error = QStringLiteral("database setup failed: ") + why;
        return 1;
    }
    const QString dir = options.workdir.isEmpty() ? QDir::currentPath() : options.workdir;
    QString filesWhy;
    const bool written = installFiles(dir, &lines, &filesWhy);
    for (const QString& l : lines) tell(l);
    QStringList failed;
    if (!written) failed << QStringLiteral("installation files not written: ") + filesWhy;
    // Without the password library the database stands, but nobody can log in to it yet: as the start
    // says, what is missing and what to do.
    if (steps == DatabaseSteps::NoPasswords)
        failed << QStringLiteral("数据库已经建立；内置帐号没有建立：%1，请安装后再运行 pelmo --init-db")
                      .arg(password::unavailable());
    if (failed.isEmpty()) return 0;
    if (error) *error = failed.join(u'\n');
    return 1;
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
