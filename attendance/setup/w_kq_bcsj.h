#pragma once

#include "base/lists/list_editor.h"
#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class StaticText;

/// The work shifts: the list of all shifts (read-only) and a form of one shift, shown one at a time. A
/// shift is added and changed in the form; Enter or a double-click on the list shows a shift there, Esc
/// returns to the list.
class w_kq_bcsj : public Window {
    Q_OBJECT
public:
    explicit w_kq_bcsj(Session& session, QWidget* parent = nullptr);

    StaticText* st_title = nullptr;
    Button* cb_add = nullptr;
    Button* cb_modi = nullptr;
    Button* cb_dele = nullptr;
    Button* cb_ok = nullptr;
    Button* cb_cancel = nullptr;
    Button* cb_quit = nullptr;
    GroupBox* gb_4 = nullptr;
    GroupBox* gb_2 = nullptr;
    DataView* dw_1 = nullptr;  // d_kq_bcsj: every shift
    DataView* dw_2 = nullptr;  // d_kq_bcsj_w: one shift

    int ii_action = 0;
    QString is_bcbh;  // the shift last shown from the list

    void wf_cb_enable() { editor.enableBrowse(); }
    void wf_cb_disable() { editor.enableEdit(); }

    void cb_add_clicked();
    void cb_modi_clicked();
    void cb_ok_clicked();
    void cb_cancel_clicked();
    void cb_dele_clicked();
    /// Shows the list's current shift in the form (Enter on the list, a double-click).
    void viewCurrent();
    int dw_2_itemchanged(long row, const QString& column, const QString& data);
    long dw_2_key(int vk);

protected:
    void open() override;
    void key(int vk, int keyflags) override;

private:
    void showForm(bool form);
    /// Back to the list after an edit: read again, its last row current and highlighted.
    void backToList();

    ListEditor editor{ii_action};
};

}  // namespace pelmo
