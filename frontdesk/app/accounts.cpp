/*
 * Checks operator passwords against xt_yhzl, changes them, creates missing built-in accounts and
 * fills the session from an account. checkLogin is the centre: changePassword verifies the old
 * password through it, so the same counting and waiting apply to both. The Account it returns is
 * what fillSession copies into the globals. The functions that write do their own commit and
 * rollback on the Transaction they are given, so a caller should not have other unsaved work in
 * it.
 */
#include "frontdesk/app/accounts.h"
#include "base/settings/system_settings.h"

#include "base/accounts/builtin_accounts.h"
#include "base/accounts/password.h"
#include "base/accounts/wrong_tries.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/db/transaction.h"

namespace pelmo::accounts {

namespace {

// Every code other than 9999 gets the second name, so callers must pass built-in codes only;
// createBuiltInAccounts filters them first.
QString builtInName(const QString& code) {
    return code == QLatin1String("9999") ? QStringLiteral("系统管理员") : QStringLiteral("超级用户");
}

}  // namespace

QStringList builtInCodes() { return builtInAccountCodes(); }

QStringList initialPasswordKeys() { return {QStringLiteral("XT_GLYMM"), QStringLiteral("XT_CSMM")}; }

bool isInitialPassword(Transaction& sqlca, const QString& typed) {
    for (const QString& key : initialPasswordKeys()) {
        const QString v = systemSetting(sqlca, key);
        // Only a hash counts: an empty or plain setting would make every empty or equal password initial.
        if (password::isHash(v) && password::verify(v, typed)) return true;
    }
    return false;
}

std::optional<QStringList> missingBuiltInAccounts(Transaction& sqlca) {
    QStringList missing;
    for (const QString& code : builtInCodes()) {
        const std::optional<Value> n =
            sqlca.selectValue(QStringLiteral("SELECT COUNT(*) FROM xt_yhzl WHERE yhbh = ?"), {code});
        // A failed lookup discards the codes found so far, so an empty list reliably means that
        // none is missing.
        if (!n) return std::nullopt;
        if (n->toInt() == 0) missing << code;
    }
    return missing;
}

BuiltInResult createBuiltInAccounts(Transaction& sqlca, const QStringList& codes, const QString& pw,
                                    const QString& operatorName) {
    BuiltInResult r;
    const QString on = QStringLiteral("1");
    for (const QString& code : codes) {
        // Without this filter any code passed in would become an account with all permission flags
        // on.
        if (!builtInCodes().contains(code)) continue;
        const std::optional<Value> n =
            sqlca.selectValue(QStringLiteral("SELECT COUNT(*) FROM xt_yhzl WHERE yhbh = ?"), {code});
        if (!n) {
            r.failed = true;
            break;
        }
        // This also covers a code listed twice: the second time, the count sees the row inserted a
        // moment ago.
        if (n->toInt() > 0) continue;
        const QString stored = password::hashToChange(pw);  // each account with its own salt
        // An empty hash counts as a failure before the INSERT runs, so no account is stored
        // without a password.
        if (stored.isEmpty() ||
            sqlca.execute(
                QStringLiteral("INSERT INTO xt_yhzl ( yhbh , bmbh , yhxm , yhmm , yhjb , zkbz , jgbz , "
                               "jzbz , zpbz , ccbz , czrq , czsj , czy ) "
                               "VALUES ( ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? )"),
                {code, QStringLiteral("01"), builtInName(code), stored, code, on, on, on, on, on,
                 datetext::today(), datetext::nowTime(),
                 operatorName.isEmpty() ? QStringLiteral("系统") : operatorName}) != 0) {
            r.failed = true;
            break;
        }
        r.created << code;
    }
    // A failed commit is handled like a failed statement. If the first account went in and the
    // second failed, both are undone and created is emptied.
    if (!r.failed && !r.created.isEmpty() && sqlca.commit() != 0) r.failed = true;
    if (r.failed) {
        sqlca.rollback();
        r.created.clear();
    }
    return r;
}

int loginDelaySeconds(int wrongTries) { return wrongtries::delaySeconds(wrongTries); }

LoginResult checkLogin(Transaction& sqlca, const QString& code, const QString& typed) {
    // The outcome starts as WrongCredentials, so the early returns that set nothing give that
    // answer.
    LoginResult r;
    const QString c = code.trimmed();
    if (c.isEmpty()) return r;
    if (const QString why = password::unavailable(); !why.isEmpty()) {
        r.outcome = LoginResult::Outcome::CannotCheck;
        r.why = why;
        return r;
    }
    Values row;
    const long rc = sqlca.selectInto(
        QStringLiteral("SELECT yhbh, bmbh, yhxm, yhmm, yhjb, bz, cwcs, cwsj FROM xt_yhzl WHERE yhbh = ?"),
        {c}, row);
    // 100 is the SQL code for "no row found", which is not a database error.
    if (rc == 100) {
        sqlca.rollback();
        // The same work as a real check, so a missing code answers no faster than a wrong password.
        static const QString dummy = password::hash(QStringLiteral("-"));
        password::verify(dummy, typed);
        return r;
    }
    if (rc != 0) {
        sqlca.rollback();
        r.outcome = LoginResult::Outcome::DatabaseError;
        return r;
    }
    // From here on the code as the row holds it is used, not the typed one.
    const QString accountCode = row.value(0).toString();
    const int wrongTries = row.value(6).isNull() ? 0 : int(row.value(6).toInt());
    // The wait is measured by the server's clock, so differing workstation clocks do not shorten
    // or lengthen it.
    const QDateTime now = sqlca.serverNow();
    // A try made during the wait returns before it is verified or counted, so it does not prolong
    // the wait.
    if (const int left = wrongtries::secondsLeft(row.value(6), row.value(7), now); left > 0) {
        sqlca.rollback();
        r.outcome = LoginResult::Outcome::TooSoon;
        r.waitSeconds = left;
        return r;
    }
    // The Value is kept beside its text because a null and an empty password look alike as text.
    // The update below must tell them apart: in SQL, yhmm = NULL matches no row.
    const Value storedValue = row.value(3);
    const QString stored = storedValue.toString();
    if (!password::verify(stored, typed)) {
        // The answer is the same WrongCredentials as for a missing code, so the caller cannot tell
        // which of the two was wrong.
        wrongtries::count(sqlca, accountCode, now);
        return r;
    }

    r.outcome = LoginResult::Outcome::Ok;
    // The indexes follow the SELECT list; 3, the stored password, is left out of the account.
    r.account = {accountCode, row.value(1).toString(), row.value(2).toString(), row.value(4).toString(),
                 row.value(5).toString()};
    // An empty password is as good as none: like an initial one, it is replaced before anything else.
    r.mustChange = typed.isEmpty() || password::isToChange(stored) || isInitialPassword(sqlca, typed);
    if (wrongTries > 0) wrongtries::clear(sqlca, accountCode);
    if (password::needsUpgrade(stored)) {
        const QString h = password::hash(typed);
        // Guarded by the old value: a change made meanwhile on another workstation is not overwritten.
        const long u =
            storedValue.isNull()
                ? sqlca.execute(QStringLiteral("UPDATE xt_yhzl SET yhmm = ? WHERE yhbh = ? AND yhmm IS NULL"),
                                {h, r.account.yhbh})
                : sqlca.execute(QStringLiteral("UPDATE xt_yhzl SET yhmm = ? WHERE yhbh = ? AND yhmm = ?"),
                                {h, r.account.yhbh, stored});
        // No row updated means the password was changed meanwhile. That, an empty hash or a failed
        // commit ends in a rollback, and the login stays Ok.
        if (!h.isEmpty() && u == 0 && sqlca.sqlnrows == 1 && sqlca.commit() == 0)
            r.upgraded = true;
        else
            sqlca.rollback();
    }
    if (sqlca.inTransaction()) sqlca.rollback();
    return r;
}

QString failedLoginLine(const QString& what, const QString& code, const QString& workstation) {
    // The three-argument arg replaces all places in one pass, so a typed code containing "%3" is
    // logged as typed.
    return QStringLiteral("%1：用户编码 %2，工作站 %3").arg(what, code.trimmed(), workstation);
}

void fillSession(Session& s, const Account& a) {
    s.gs_pcode = a.yhbh;
    s.gs_pname = a.yhxm;
    s.gs_pyhjb = a.yhjb;
    // Account has no separate yhqx, so the level fills both fields, here and in gs_log.
    s.gs_pyhqx = a.yhjb;
    s.gs_pbmbh = a.bmbh;
    s.gs_pbz = a.bz;
    s.gs_log.ygbh = a.yhbh;
    s.gs_log.ygxm = a.yhxm;
    s.gs_log.yhjb = a.yhjb;
    s.gs_log.yhqx = a.yhjb;
    s.gs_log.bmbh = a.bmbh;
    s.gs_log.bz = a.bz;
    const QString unit = systemSetting(s.sqlca, QStringLiteral("XT_GSMC"));
    // A unit name not set yet (the installation row is empty) is the company's name of SETUP.CFG.
    if (!unit.isEmpty())
        s.gs_dwmc = unit;
    else if (s.gs_dwmc.isEmpty())
        s.gs_dwmc = s.gs_gsmc;
}

ChangeOutcome changePassword(Transaction& sqlca, const QString& code, const QString& oldPassword,
                             const QString& newPassword, const QString& confirmation, int* waitSeconds,
                             QString* why) {
    // These two tests come before checkLogin, so a mistyped confirmation is not counted as a wrong
    // password.
    if (newPassword != confirmation) return ChangeOutcome::Mismatch;
    if (newPassword.isEmpty()) return ChangeOutcome::EmptyPassword;
    const LoginResult check = checkLogin(sqlca, code, oldPassword);
    if (check.outcome == LoginResult::Outcome::DatabaseError) return ChangeOutcome::DatabaseError;
    if (check.outcome == LoginResult::Outcome::CannotCheck) {
        if (why) *why = check.why;
        return ChangeOutcome::CannotCheck;
    }
    if (check.outcome == LoginResult::Outcome::TooSoon) {
        if (waitSeconds) *waitSeconds = check.waitSeconds;
        return ChangeOutcome::TooSoon;
    }
    if (check.outcome != LoginResult::Outcome::Ok) return ChangeOutcome::WrongCredentials;
    // Tested only after the old password proved right, so nobody else learns that a password is an
    // initial one.
    if (newPassword == oldPassword || isInitialPassword(sqlca, newPassword)) return ChangeOutcome::Unchanged;
    // hash, not hashToChange: the operator chose this password, so it is not marked for another
    // change.
    const QString h = password::hash(newPassword);
    if (h.isEmpty()) return ChangeOutcome::DatabaseError;
    // The commit is reached only when exactly one row was updated; an account deleted meanwhile
    // gives zero rows and ends in DatabaseError.
    if (sqlca.execute(QStringLiteral("UPDATE xt_yhzl SET yhmm = ? WHERE yhbh = ?"),
                      {h, check.account.yhbh}) != 0 ||
        sqlca.sqlnrows != 1 || sqlca.commit() != 0) {
        sqlca.rollback();
        return ChangeOutcome::DatabaseError;
    }
    return ChangeOutcome::Changed;
}

}  // namespace pelmo::accounts
