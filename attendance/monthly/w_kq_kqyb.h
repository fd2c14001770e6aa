#pragma once

#include "attendance/monthly/rules/monthly_summary.h"
#include "base/condition.h"
#include "runtime/ui/window.h"

#include <memory>

namespace pelmo {

class Button;
class DataView;
class DropDownListBox;
class EditMask;
class GroupBox;
class ListEditor;
class SingleLineEdit;
class StaticText;
class TreeView;

/// The monthly attendance window: the monthly rows of a month in a list, narrowed by the organisation
/// tree, a staff number or name, or a staff condition; "&P 汇总" builds a month's rows from the daily
/// rows; single rows are added, changed or looked at in a form that takes the list's place.
class w_kq_kqyb : public Window {
    Q_OBJECT
public:
    explicit w_kq_kqyb(Session& session, QWidget* parent = nullptr);
    ~w_kq_kqyb() override;

    // Controls, in the order the window builds them.
    TreeView* tv_bm = nullptr;
    DataView* dw_1 = nullptr;  // companies, the tree's sources dw_1..dw_5
    DataView* dw_2 = nullptr;
    DataView* dw_3 = nullptr;
    DataView* dw_4 = nullptr;
    DataView* dw_5 = nullptr;
    EditMask* em_ny = nullptr;
    StaticText* st_5 = nullptr;
    StaticText* st_sl = nullptr;
    StaticText* st_1 = nullptr;
    DropDownListBox* ddlb_px = nullptr;
    StaticText* st_px = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    StaticText* st_xm = nullptr;
    Button* cb_f = nullptr;
    DataView* dw_0 = nullptr;  // the staff list handed to the query dialog
    StaticText* st_title = nullptr;
    Button* cb_prn = nullptr;
    Button* cb_cancel = nullptr;
    Button* cb_quit = nullptr;
    Button* cb_ok = nullptr;
    Button* cb_dele = nullptr;
    Button* cb_modi = nullptr;
    Button* cb_add = nullptr;
    DataView* dw_8 = nullptr;  // daily rows (the summary reads them itself)
    DataView* dw_9 = nullptr;  // the fixed monthly table, bound and left empty
    GroupBox* gb_2 = nullptr;
    GroupBox* gb_4 = nullptr;
    DataView* dw_6 = nullptr;  // the monthly list
    DataView* dw_7 = nullptr;  // the row form

    // State.
    Condition is_where;  // staff condition of the query dialog
    QString is_ny, is_ksrq, is_jsrq;
    QString is_rylsh, is_gsbh, is_bmbh, is_ksbh, is_bzbh;
    int ii_action = 0;

    // Window functions.
    void wf_cb_enable();
    void wf_cb_disable();
    void wf_db_check();
    void wf_dw_init();
    /// Reads the list of the period with the filters in force.
    void wf_dw_find();
    /// The monthly summary of the period's month, with its progress in the name box.
    kqmonthly::MonthlySummary::Outcome wf_dw_dyhz();

    // Events of the controls.
    void em_ny_modified();
    void ddlb_px_selectionchanged();
    void sle_xm_modified();
    void cb_f_clicked();
    void tv_bm_doubleclicked();
    void dw_6_clicked(const QString& object);
    void dw_6_doubleclicked();
    long dw_6_key(int vk);
    void cb_prn_clicked();
    void cb_add_clicked();
    void cb_modi_clicked();
    void cb_ok_clicked();
    void cb_cancel_clicked();
    void cb_dele_clicked();
    long dw_7_key(int vk);
    int dw_7_itemchanged(long row, const QString& column, const QString& data);

protected:
    void open() override;

private:
    void buildLayout();
    /// The period of a month: its first and last day.
    void setMonth(const kqmonthly::Month& month);
    /// Points the form at the monthly table of the period's year; false when the period has no year.
    bool aimForm(const QString& condition);
    /// A list row into the form: the staff member and period of the row. False when there is none.
    bool loadRow();
    void showList();

    std::unique_ptr<ListEditor> editor;  // the list's delete and highlight
    Values m_listBinds;                  // the values of the list's statement, for a plain re-read
};

}  // namespace pelmo
