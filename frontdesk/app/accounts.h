#pragma once

#include <QString>
#include <QStringList>

namespace pelmo {

class Transaction;
class Session;

namespace accounts {

/// Settings key (category "系统" of `xt_jbcs`) holding the hash of the built-in accounts' initial password.
inline constexpr const char* kInitialPasswordKey = "XT_GLYMM";
/// The two built-in administrator accounts; they bypass the menu rights.
QStringList builtInCodes();

/// Stores the hash of the built-in accounts' initial password as a setting of the installation (the
/// password itself is stored nowhere). Commits; false with the reason on failure.
bool setInitialPassword(Transaction& sqlca, const QString& password, QString* error);
bool hasInitialPassword(Transaction& sqlca);

struct BuiltInResult {
    QStringList created;          // codes of the accounts created now
    bool missingSetting = false;  // an account is missing and no initial password is set
    bool failed = false;          // a statement failed (rolled back)
};
/// Creates the built-in accounts 9999 and sa when missing, with the initial password of the installation,
/// their own code as permission level and every permission flag on. Existing accounts stay as they are.
BuiltInResult ensureBuiltInAccounts(Transaction& sqlca, const QString& operatorName = QString());

/// An operator account as the login reads it.
struct Account {
    QString yhbh, bmbh, yhxm, yhjb, bz;
};

struct LoginResult {
    enum class Outcome {
        Ok,
        WrongCredentials,  // no such account, or the password does not match
        DatabaseError,
    };
    Outcome outcome = Outcome::WrongCredentials;
    Account account;
    bool upgraded = false;  // a plain (or weakly hashed) stored password was replaced by a hash
};

/// Checks the code and password against `xt_yhzl`. On success a plain stored password is replaced by its
/// hash at once (committed); the login succeeds even if that update fails.
LoginResult checkLogin(Transaction& sqlca, const QString& code, const QString& typedPassword);

/// Fills the logged-in user globals and the login record, and the unit name from the setting XT_GSMC.
void fillSession(Session& session, const Account& account);

enum class ChangeOutcome {
    Changed,
    WrongCredentials,  // code or old password wrong
    Mismatch,          // the new password and its confirmation differ
    EmptyPassword,     // the new password is empty
    DatabaseError,     // rolled back
};
/// Changes an operator's password after checking the old one; stores the new one's hash and commits.
ChangeOutcome changePassword(Transaction& sqlca, const QString& code, const QString& oldPassword,
                             const QString& newPassword, const QString& confirmation);

}  // namespace accounts
}  // namespace pelmo
