#pragma once

#include "attendance/monthly/rules/monthly_summary.h"
#include "base/lists/editor_buttons.h"
#include "base/lists/list_window.h"

namespace pelmo {

class Button;
class DataView;
class DropDownListBox;
class EditMask;
class GroupBox;
class SingleLineEdit;
class StaticText;
class TreeView;

/// The monthly attendance window: the monthly rows of a month in a list, narrowed by the organisation
/// tree, a staff number or name, or a staff condition; "&P 汇总" builds a month's rows from the daily
/// rows; single rows are added, changed or looked at in a form that takes the list's place. On the
/// fixed tables (w_kq_kqyb1) it lists, summarises and edits kq_kqybb, without the tree.
class w_kq_kqyb : public ListWindow, public EditorButtons {
    Q_OBJECT
public:
    explicit w_kq_kqyb(Session& session, QWidget* parent = nullptr)
        : w_kq_kqyb(session, TableSet::Yearly, parent) {}
    w_kq_kqyb(Session& session, TableSet tables, QWidget* parent = nullptr);
    ~w_kq_kqyb() override;

    // Controls, in the order the window builds them.
    TreeView* tv_bm = nullptr;
    DataView* dw_1 = nullptr;  // companies, the tree's sources dw_1..dw_5
    DataView* dw_2 = nullptr;
    DataView* dw_3 = nullptr;
    DataView* dw_4 = nullptr;
    DataView* dw_5 = nullptr;
    DataView* dw_0 = nullptr;  // the staff list handed to the query dialog
    EditMask* em_ny = nullptr;
    StaticText* st_5 = nullptr;
    StaticText* st_sl = nullptr;
    StaticText* st_1 = nullptr;
    DropDownListBox* ddlb_px = nullptr;
    StaticText* st_px = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    StaticText* st_xm = nullptr;
    Button* cb_f = nullptr;
    StaticText* st_title = nullptr;
    Button* cb_prn = nullptr;
    DataView* dw_8 = nullptr;  // daily rows (the summary reads them itself)
    DataView* dw_9 = nullptr;  // the fixed monthly table, bound and left empty
    GroupBox* gb_2 = nullptr;
    GroupBox* gb_4 = nullptr;
    DataView* dw_6 = nullptr;  // the monthly list
    DataView* dw_7 = nullptr;  // the row form

    /// Reads the list of the period with the filters in force.
    void wf_dw_find() override;
    /// The monthly summary of the period's month, with its progress in the name box.
    kqmonthly::MonthlySummary::Outcome wf_dw_dyhz();

    // Events of the controls.
    void em_ny_modified();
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
    /// The monthly table of a day's year in the window's set.
    QString monthlyTable(const QString& yyyymmdd) const;
    /// The period of a month: its first and last day.
    void setMonth(const kqmonthly::Month& month);
    /// Points the form at the monthly table of the period's year; false when the period has no year.
    bool aimForm(const QString& condition);
    /// A list row into the form: the staff member and period of the row. False when there is none.
    bool loadRow();

    TableSet m_tables;
};

}  // namespace pelmo
