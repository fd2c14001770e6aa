#pragma once

#include "frontdesk/access/access_window.h"

#include <QHash>

namespace pelmo {

/// The operator account window: the accounts of `xt_yhzl` on the left, the authorisation items of the
/// current account's level on the right. Accounts are added (with the installation's initial password),
/// modified and deleted; confirm saves the list, cancel reads it again.
class w_mf_ygzl : public AccessWindow {
    Q_OBJECT
public:
    explicit w_mf_ygzl(Session& session, QWidget* parent = nullptr);

    // The accounts are dw_1 (d_user), the items of the current account's level dw_2.

protected:
    void open() override;

private:
    void cb_add_clicked();
    void cb_modi_clicked();
    void cb_dele_clicked();
    void cb_ok_clicked();
    /// Writes the new-account defaults into the row.
    void setDefaults(long row);
    /// "用户 <code> <name>": the account a message is about.
    QString accountOf(long row) const;
    /// Tells why the row's field is refused, naming the account, and puts the cursor on the field.
    void refuseField(long row, const QString& column, const QString& why);
    /// An account added or changed without a level is refused (the first one, told); false when every
    /// such account has a level.
    bool refuseWithoutLevel();
    /// Asks the initial password of every new account that has none yet (w_mf_csmm); false when the
    /// administrator cancelled one (that account and those after it keep none).
    bool askInitialPasswords();
    /// Says why the list may not go on (a message of the built-in accounts' protection); false when there
    /// is nothing to say.
    bool tell(const QString& why);

    QHash<QString, QString> m_initialPasswords;  // stored form of each new account's password, by code

    int dw_1_itemchanged(long row, const QString& column, const QString& data);
};

}  // namespace pelmo
