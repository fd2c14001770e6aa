#pragma once

#include "base/lists/editor_buttons.h"
#include "base/lists/list_window.h"
#include "personnel/payroll/pay_run.h"

namespace pelmo {

class Button;
class DataView;
class EditMask;
class GroupBox;
class SingleLineEdit;
class StaticText;

/// What the two pay computation windows share: the month box, the name box and the query button that
/// narrow the pay sheet of a month, the server computation ("&S 计算"), the generation on the workstation
/// ("&A 工资") and the correction of rows ("&M 修改", "&O 确认", "&C 取消", "&D 删除"). The yearly window
/// works on cw_gz<yyyy> and adds the organisation tree; the permanent one works on cw_gzjg.
class PaySheetWindow : public ListWindow, public EditorButtons {
    Q_OBJECT
public:
    PaySheetWindow(Session& session, venka::PayTable table, QWidget* parent);
    ~PaySheetWindow() override;

    SingleLineEdit* sle_xm = nullptr;
    StaticText* st_xm = nullptr;
    Button* cb_f = nullptr;
    StaticText* st_sl = nullptr;
    StaticText* st_1 = nullptr;
    EditMask* em_ny = nullptr;
    StaticText* st_5 = nullptr;
    StaticText* st_title = nullptr;
    Button* cb_cal = nullptr;
    GroupBox* gb_4 = nullptr;
    GroupBox* gb_2 = nullptr;

    // The month shown is `is_ny` ("yyyymm"); the filter and `ii_action` are the base's.
    QString is_ztbh, is_gzbh, is_gzmc;

    /// The pay-sheet grid and the staff list handed to the query dialog (named as each window names them).
    DataView* sheet() const { return m_sheet; }
    DataView* staffList() const { return m_staff; }

    /// The month's rows with the filters in force into the grid, and their count.
    void wf_dw_find() override;
    /// The names of the pay items over the grid's pay columns.
    void wf_dw_setup();
    /// The server computation of the month `p_ny`.
    virtual void wf_dw_jsgz(const QString& p_ny);

    void em_ny_modified();
    void cb_cal_clicked();
    void cb_add_clicked();
    void cb_modi_clicked();
    void cb_ok_clicked();
    void cb_cancel_clicked();
    void cb_dele_clicked();

protected:
    /// The controls both windows have, around the grid and staff list that the window created.
    void createShared(DataView* sheet, DataView* staff);
    /// The shared part of the opening: heading, month, views bound and emptied, headings, buttons.
    void openShared();
    /// The button rows and the month and name row above `body`.
    void layOut(QLayout* body);
    /// The grid read again with its current statement, its last row current and highlighted.
    long readAgain();
    /// A completion message with what the last computation passed over.
    QString withNotes(const QString& text) const;
    /// What the last computation of the month `ny` tells when it is back: its completion only when it made
    /// the month's sheet, why when nobody was to be paid; "" when the operator kept the month as it was or
    /// the run failed (the failure is told by the run).
    QString computationText(const QString& ny) const;
    /// What a generation whose rows were saved tells, with what the computation after it did: its
    /// completion only when it made rows, else why it made none.
    QString generationText(const QString& ny, const venka::GenerateOutcome& out) const;

    venka::PayTable m_table;

private:
    /// The month `ny` ("yyyymm") becomes the window's month, shown in the month box.
    void showMonth(const QString& ny);
    /// Widens the grid's pay column `column` to its heading when the heading is the wider.
    void fitHeading(const QString& column, const QString& heading);

    DataView* m_sheet = nullptr;  // not owned
    DataView* m_staff = nullptr;  // not owned
    venka::PayRunResult m_lastRun = venka::PayRunResult::Done;
    venka::PayRunReport m_lastReport;  // what the last computation passed over
};

}  // namespace pelmo
