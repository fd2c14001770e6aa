#pragma once

#include "base/list_editor.h"

#include <QHash>
#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class StaticText;

/// The operator account window: the accounts of `xt_yhzl` on the left, the authorisation items of the
/// current account's level on the right. Accounts are added (with the installation's initial password),
/// modified and deleted; confirm saves the list, cancel reads it again.
class w_mf_ygzl : public Window {
    Q_OBJECT
public:
    explicit w_mf_ygzl(Session& session, QWidget* parent = nullptr);

    StaticText* st_title = nullptr;
    Button* cb_add = nullptr;
    Button* cb_modi = nullptr;
    Button* cb_dele = nullptr;
    Button* cb_ok = nullptr;
    Button* cb_cancel = nullptr;
    Button* cb_esc = nullptr;
    DataView* dw_1 = nullptr;  // accounts, d_user
    DataView* dw_2 = nullptr;  // items of the current account's level, d_xt_sqxm
    GroupBox* gb_2 = nullptr;
    GroupBox* gb_4 = nullptr;

    int ii_action = 0;             // 0 browse, 1 add, 2 modify
    ListEditor editor{ii_action};  // the account list

    void wf_cb_enable();
    void wf_cb_disable();

protected:
    void open() override;
    void key(int vk, int keyflags) override;

private:
    void cb_add_clicked();
    void cb_modi_clicked();
    void cb_dele_clicked();
    void cb_ok_clicked();
    void showItems(const QString& level);
    /// Writes the new-account defaults into the row.
    void setDefaults(long row);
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
