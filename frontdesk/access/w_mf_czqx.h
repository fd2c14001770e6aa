#pragma once

#include "frontdesk/access/access_window.h"

namespace pelmo {

class Button;

/// The permission level window: the levels of the code list "权限级别" on the left, the authorisation
/// items of the current level on the right. Levels are added, modified, deleted and confirmed here; a
/// level gets its item list ("&X项目"), its menu rights ("&G权限", through the rights writer and the
/// rights window) and can have them cleared ("&R刷新").
class w_mf_czqx : public AccessWindow {
    Q_OBJECT
public:
    explicit w_mf_czqx(Session& session, QWidget* parent = nullptr);

    // The levels are dw_1 (d_xt_czqx), the items of the current level dw_2; `ii_action` 3 is item editing.
    Button* cb_qx = nullptr;
    Button* cb_xm = nullptr;
    Button* cb_sx = nullptr;

    QString is_xmlb;
    bool ib_flag = false;

protected:
    void open() override;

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
    void stampNewRow(long row, bool withDate);

    int dw_1_itemchanged(long row, const QString& column, const QString& data);
    void dw_2_rowfocuschanged(long row);
    void dw_2_clicked(long row, const QString& object);
};

}  // namespace pelmo
