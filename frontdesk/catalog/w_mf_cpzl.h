#pragma once

#include "base/lists/editor_buttons.h"
#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class DropDownListBox;
class GroupBox;
class SingleLineEdit;
class StaticText;
class TreeView;

/// The catalogue of services and products of one venue: category tree, item list and, in its place,
/// the one-row item form; add, modify, delete, save, the stock-goods import, and at opening the
/// upgrade of stored item codes and the spelling-code table.
class w_mf_cpzl : public Window, public EditorButtons {
    Q_OBJECT
public:
    explicit w_mf_cpzl(Session& session, QWidget* parent = nullptr);
    ~w_mf_cpzl() override;

    // Controls (owned by the window as its children), in the order the window builds them.
    DataView* dw_4 = nullptr;   // spelling-code table, hidden
    DataView* dw_xl = nullptr;  // categories of the tree, hidden
    DataView* dw_zl = nullptr;
    DataView* dw_dl = nullptr;
    TreeView* tv_lb = nullptr;
    Button* cb_prn = nullptr;
    StaticText* st_sl = nullptr;
    StaticText* st_title = nullptr;
    DropDownListBox* ddlb_ct = nullptr;
    StaticText* st_2 = nullptr;
    SingleLineEdit* sle_mc = nullptr;
    StaticText* st_1 = nullptr;
    GroupBox* gb_2 = nullptr;
    GroupBox* gb_1 = nullptr;
    DataView* dw_3 = nullptr;  // stock goods for the import, hidden
    DataView* dw_1 = nullptr;  // item list
    DataView* dw_2 = nullptr;  // item form, in the list's place

    QString is_ctbm;
    QString is_twlb;
    QString is_splb;
    QString is_bzj;
    QString is_hyj;
    QString is_kkj;
    QString is_gsj;
    QString is_lbbh;
    QString is_cpbm;
    long ii_action = 0;

    void wf_cb_enable();
    void wf_cb_disable();
    void wf_dw_init();
    void wf_dw_find();
    void wf_dw_pywb();

    // Events of the controls (scripts and tests run them as the controls do).
    void tv_lb_doubleclicked();
    void ddlb_ct_selectionchanged();
    void dw_1_open_row();
    void dw_1_rowfocuschanged(long currentrow);
    int dw_2_itemchanged(long row, const QString& column, const QString& data);
    int dw_2_key(int vk);
    void cb_add_clicked();
    void cb_modi_clicked();
    void cb_dele_clicked();
    void cb_ok_clicked();
    void cb_cancel_clicked();
    void cb_prn_clicked();

protected:
    void open() override;
    void key(int vk, int keyflags) override;

private:
    void buildLayout();
    /// Restricts the category and department drop-downs of the form to the form's venue.
    void restrictToVenue();
    /// Makes the list row with the item `cpbm` (row 1 when none) the current and only highlighted row.
    void selectListRow(const QString& cpbm);
    /// Back to browsing: list shown, form and goods list hidden, focus on add, browse buttons.
    void backToBrowsing();
};

}  // namespace pelmo
