#pragma once

#include "base/list_editor.h"
#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class StaticText;

/// The permission level window: the levels of the code list "权限级别" on the left, the authorisation
/// items of the current level on the right. Levels are added, modified, deleted and confirmed here; a
/// level gets its item list ("&M项目"), its menu rights ("&G权限", through the rights writer and the
/// rights window) and can have them cleared ("&R刷新").
class w_mf_czqx : public Window {
    Q_OBJECT
public:
    explicit w_mf_czqx(Session& session, QWidget* parent = nullptr);

    StaticText* st_title = nullptr;
    Button* cb_add = nullptr;
    Button* cb_modi = nullptr;
    Button* cb_dele = nullptr;
    Button* cb_qx = nullptr;
    Button* cb_xm = nullptr;
    Button* cb_sx = nullptr;
    Button* cb_ok = nullptr;
    Button* cb_cancel = nullptr;
    Button* cb_esc = nullptr;
    DataView* dw_1 = nullptr;  // levels, d_xt_czqx
    DataView* dw_2 = nullptr;  // items of the current level, d_xt_sqxm
    GroupBox* gb_4 = nullptr;
    GroupBox* gb_2 = nullptr;

    QString is_xmlb;
    int ii_action = 0;  // 0 browse, 1 add, 2 modify, 3 item editing
    bool ib_flag = false;
    ListEditor editor{ii_action};  // the levels list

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
    void cb_qx_clicked();
    void cb_xm_clicked();
    void cb_sx_clicked();
    /// The common end of confirm and cancel: the list read again, its last level current.
    void reloadList();
    /// The item list of the level code (empty when the code is null or empty).
    void showItems(const QString& code);
    void stampNewRow(long row, bool withDate);

    int dw_1_itemchanged(long row, const QString& column, const QString& data);
    void dw_2_rowfocuschanged(long row);
    void dw_2_clicked(long row, const QString& object);
};

}  // namespace pelmo
