#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pelmo {

class Transaction;
class Session;

namespace accounts {

/// The two built-in administrator accounts; they bypass the menu rights.
QStringList builtInCodes();

/// Settings keys (category "系统" of `xt_jbcs`) holding hashes of the installation's initial passwords:
/// the built-in accounts' (`XT_GLYMM`, kept from earlier installations) and new operator accounts'
/// (`XT_CSMM`). An account that still logs in with one of them must change it first.
QStringList initialPasswordKeys();
/// True when `typed` is one of the installation's initial passwords.
bool isInitialPassword(Transaction& sqlca, const QString& typed);

/// The built-in accounts that do not exist, in their order; nullopt when the lookup failed.
std::optional<QStringList> missingBuiltInAccounts(Transaction& sqlca);

struct BuiltInResult {
    QStringList created;  // codes of the accounts created now
    bool failed = false;  // a statement failed (rolled back)
};
/// Creates the built-in accounts of `codes` (of builtInCodes()) that are missing, with their own code as
/// permission level and every permission flag on, each with its own hash of `password`, marked to be
/// changed at the first login. One transaction; existing accounts stay as they are. The program never
/// makes one behind anybody's back: only `--init-db`, which tells the password, calls this.
BuiltInResult createBuiltInAccounts(Transaction& sqlca, const QStringList& codes, const QString& password,
                                    const QString& operatorName = QString());

/// An operator account as the login reads it.
struct Account {
    QString yhbh, bmbh, yhxm, yhjb, bz;
};

struct LoginResult {
    enum class Outcome {
        Ok,
        WrongCredentials,  // no such account, or the password does not match
        TooSoon,           // the account's last wrong password was too recent: not checked
        DatabaseError,
        CannotCheck,  // passwords cannot be checked (`why`): nothing read, counted or made to wait
    };
    Outcome outcome = Outcome::WrongCredentials;
    Account account;
    bool upgraded = false;    // a plain (or weakly hashed) stored password was replaced by a hash
    bool mustChange = false;  // an initial or empty password (or one marked to be changed): change it first
    int waitSeconds = 0;      // TooSoon: how long the account still waits
    QString why;              // CannotCheck: the reason (password::unavailable())
};

/// The wait before the next try of an account after `wrongTries` wrong passwords in a row: none at first,
/// then 1 second, doubling with each further one, at most a minute.
int loginDelaySeconds(int wrongTries);

/// Checks the code and password against `xt_yhzl`. Each wrong password of an existing account is counted
/// (committed) with the server's time; until loginDelaySeconds() of the count have passed, the account's
/// next try is answered TooSoon without looking at the password. A good password clears the count. On
/// success a plain stored password is replaced by its hash at once (committed); the login succeeds even if
/// that update fails. `mustChange` tells that the operator logged in with a password that is to be replaced
/// before the frame opens: an initial one, one marked so, or the empty password. Where passwords cannot be
/// checked at all the answer is CannotCheck, before the account is looked at. Leaves no transaction open.
LoginResult checkLogin(Transaction& sqlca, const QString& code, const QString& typedPassword);

/// Fills the logged-in user globals and the login record, and the unit name from the setting XT_GSMC.
void fillSession(Session& session, const Account& account);

enum class ChangeOutcome {
    Changed,
    WrongCredentials,  // code or old password wrong
    TooSoon,           // the account waits after a wrong password (checkLogin())
    Mismatch,          // the new password and its confirmation differ
    EmptyPassword,     // the new password is empty
    Unchanged,         // the new password is the old one, or an initial password of the installation
    DatabaseError,     // rolled back
    CannotCheck,       // passwords cannot be checked: nothing read, counted or changed
};
/// Changes an operator's password after checking the old one (as checkLogin() does, wrong ones counted);
/// stores the new one's hash and commits. `waitSeconds` receives the wait of a TooSoon, `why` the reason of
/// a CannotCheck.
ChangeOutcome changePassword(Transaction& sqlca, const QString& code, const QString& oldPassword,
                             const QString& newPassword, const QString& confirmation,
                             int* waitSeconds = nullptr, QString* why = nullptr);

/// The line the program's log keeps of a failed login or password change (`what`), naming the account
/// code typed and the workstation, never the password.
QString failedLoginLine(const QString& what, const QString& code, const QString& workstation);

}  // namespace accounts
}  // namespace pelmo
