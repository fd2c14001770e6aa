#pragma once

#include "attendance/daily/rules/daily_report.h"
#include "base/lists/list_window.h"

#include <memory>

namespace pelmo {

class Button;
class DataView;
class DropDownListBox;
class EditMask;
class GroupBox;
class ReportDocument;
class SingleLineEdit;
class StaticText;
class TreeView;

/// The daily attendance report: the daily rows of a period as the detail sheet ("日报表", paged, printed
/// per department in one page numbering), the weekly sheet ("周报表"), the data sheet ("数据表", exported
/// to a spreadsheet, into the template workbook when the setting says so) or the hours sheet ("工时表",
/// with an hour range); narrowed by department, attendance item, staff number or name and a staff
/// condition. It writes nothing to the database.
///
/// On the fixed tables (w_r_kq_rbb1) it reads kq_kqrbb, offers the first three kinds without the hour
/// range, pages the detail sheet by the setting RS_BBHS, prints the sheet shown (laid out by department
/// when asked) and saves the data sheet of one day to a file.
class w_r_kq_rbb : public ListWindow {
    Q_OBJECT
public:
    explicit w_r_kq_rbb(Session& session, QWidget* parent = nullptr)
        : w_r_kq_rbb(session, TableSet::Yearly, parent) {}
    w_r_kq_rbb(Session& session, TableSet tables, QWidget* parent = nullptr);
    ~w_r_kq_rbb() override;

    // Controls, in the order the window builds them.
    EditMask* em_sl2 = nullptr;  // the hour range's upper bound (not on the fixed tables)
    EditMask* em_sl1 = nullptr;  // and its lower bound
    StaticText* st_11 = nullptr;
    DropDownListBox* ddlb_bm = nullptr;
    StaticText* st_bm = nullptr;
    DropDownListBox* ddlb_bb = nullptr;  // the report kind
    StaticText* st_bb = nullptr;
    Button* cb_s = nullptr;
    DropDownListBox* ddlb_xm = nullptr;  // the attendance item
    StaticText* st_lb = nullptr;
    StaticText* st_sl = nullptr;
    StaticText* st_1 = nullptr;
    Button* cb_f = nullptr;
    StaticText* st_2 = nullptr;
    EditMask* em_ksrq = nullptr;
    StaticText* st_xm = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    EditMask* em_jsrq = nullptr;
    Button* cb_p = nullptr;
    Button* cb_esc = nullptr;
    GroupBox* gb_4 = nullptr;
    GroupBox* gb_2 = nullptr;
    DataView* dw_1 = nullptr;  // the tree's sources dw_1..dw_5 (the tree is not shown here)
    DataView* dw_2 = nullptr;
    DataView* dw_3 = nullptr;
    DataView* dw_4 = nullptr;
    DataView* dw_5 = nullptr;
    DataView* dw_0 = nullptr;  // the staff list handed to the query dialog
    DataView* dw_6 = nullptr;  // the detail, weekly and hours sheets
    DataView* dw_7 = nullptr;  // the data sheet
    TreeView* tv_bm = nullptr;

    // State.
    QString is_bmmc;    // the department chosen in ddlb_bm
    QString is_excel;   // export method: "1" the template workbook, else a file of the sheet
    int ii_lines = 40;  // rows a page of the detail sheet on screen (and printed, on the fixed tables)
    int ii_print = 0;   // 1 once the detail sheet shown is laid out by department (fixed tables)
    int ii_qds = 40, ii_bds = 20, ii_a4 = 42;  // rows a printed page on 全刀, 半刀 and A4 paper

    /// Rebuilds the report of the kind chosen from the period, the department, the item, the name and
    /// the staff condition.
    void wf_dw_find() override;

    // Events of the controls.
    void ddlb_bm_selectionchanged();
    void ddlb_xm_selectionchanged();
    void em_sl_modified();
    void cb_s_clicked();
    void cb_p_clicked();
    long dw_6_key(int vk);

protected:
    void open() override;
    void key(int vk, int keyflags) override;

private:
    bool fixedTables() const { return m_tables == TableSet::Fixed; }
    kqdaily::ReportKind reportKind() const;
    void buildLayout();
    kqdaily::ReportFilter reportFilter() const;
    /// The hours sheet filtered by the hour range of the edits.
    void applyHourRange();
    void exportTemplate(const QString& title, const QString& name);
    /// The detail sheet of `f` read into `dw_6`; `binds` are its page arguments (rows a page, first page,
    /// pages in all), before the filter's. False, the sheet emptied and the failure told, when the read
    /// failed.
    bool readDetail(const kqdaily::ReportFilter& f, Values binds);
    /// The fixed daily table holds minutes: the detail and weekly sheets in `dw_6` head their figures so.
    void headMinutes();
    /// The daily rows of the period, whatever the filters; -1 when they could not be counted.
    long periodRows();
    /// What the sheets of `f` leave out, said with where it is set; empty when they leave out nothing.
    QString leftOutText(const kqdaily::ReportFilter& f);
    /// Tells what the sheet just read leaves out of the filters' rows, if anything.
    void tellLeftOut();
    /// The detail sheets of the current department, or of every department within the chosen pages.
    void printSheets(bool allDepartments);
    /// A department's detail sheet in the run's page numbering, as many pages as the plan gives it; null
    /// when its rows could not be read (told).
    std::unique_ptr<ReportDocument> departmentSheet(const kqdaily::DepartmentSheet& sheet, long lines,
                                                    long total);
    /// The sheet shown printed as it stands; the outcome told, with what the sheet left out.
    void printShown(const QString& leftOut = QString());
    /// The fixed tables' detail sheet: the rows shown, laid out by department when asked, or every
    /// department's rows of the period when none are shown.
    void printDetail();
    /// The fixed tables' data sheet of one day saved to a file.
    void saveDay();

    TableSet m_tables;
};

}  // namespace pelmo
