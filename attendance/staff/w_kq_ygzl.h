#pragma once

#include "base/lists/editor_buttons.h"
#include "base/lists/list_window.h"

namespace pelmo {

class Button;
class DataView;
class DropDownListBox;
class GroupBox;
class SingleLineEdit;
class StaticText;

/// The attendance profile window: the staff list and, in its place, one staff member's profile form
/// (card numbers, rule, leave balances, note). "增加" loads an existing in-service staff member by the
/// number typed into the form; no staff record is ever created here. "删除" deletes the staff record.
class w_kq_ygzl : public ListWindow, public EditorButtons {
    Q_OBJECT
public:
    explicit w_kq_ygzl(Session& session, QWidget* parent = nullptr);
    ~w_kq_ygzl() override;

    StaticText* st_title = nullptr;
    DataView* dw_1 = nullptr;  // the staff list
    DataView* dw_2 = nullptr;  // the profile form
    DataView* dw_0 = nullptr;  // the staff view handed to the query dialog
    Button* cb_prn = nullptr;
    Button* cb_f = nullptr;
    StaticText* st_7 = nullptr;
    DropDownListBox* ddlb_px = nullptr;
    StaticText* st_4 = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    StaticText* st_1 = nullptr;
    StaticText* st_sl = nullptr;
    GroupBox* gb_2 = nullptr;
    GroupBox* gb_4 = nullptr;

    // The query dialog's condition (kept until the next query) and `ii_action` are the base's;
    // `is_rylsh` is the staff member last loaded into the form from the list.

    void wf_dw_find() override;
    void cb_add_clicked();
    void cb_modi_clicked();
    void cb_ok_clicked();
    void cb_cancel_clicked();
    void cb_dele_clicked();
    void cb_prn_clicked();
    /// Enter or a double-click in the list: its staff member in the form, for viewing.
    void view();
    long dw_2_itemchanged(long row, const QString& column, const QString& data);
    long dw_2_key(int vk);

protected:
    void open() override;

private:
    /// The list's row in the form; false when the list has no current row.
    bool loadRow();
};

}  // namespace pelmo
