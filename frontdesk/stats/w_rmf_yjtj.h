#pragma once

#include "runtime/ui/window.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>

namespace pelmo {

class Button;
class DataView;
class DropDownListBox;
class EditMask;
class GroupBox;
class StaticText;

namespace stats {
enum class Role;
enum class PaySheet;
struct StaffMember;
struct StatClass;
struct Unpaid;
}  // namespace stats

/// The statistics window of the front desk: one of twelve staff reports chosen by name (pay sheets,
/// monthly statements, monthly performance and commission reports, analyses), narrowed by period, venue,
/// shift and staff member, run with F1, zoomed and printed. The opener names the report in
/// `gs_find.sname`. Each report function fills its own report view and shows it alone. The list offers,
/// and F1 and F6 run, only the reports whose menu items the operator's level has.
class w_rmf_yjtj : public Window {
    Q_OBJECT
public:
    explicit w_rmf_yjtj(Session& session, QWidget* parent = nullptr);
    ~w_rmf_yjtj() override;

    // Controls (children of the window), by the names of the window's description.
    GroupBox* gb_2 = nullptr;
    StaticText* st_1 = nullptr;
    EditMask* em_rq = nullptr;
    EditMask* em_sj = nullptr;
    StaticText* st_11 = nullptr;
    EditMask* em_rq1 = nullptr;
    EditMask* em_sj1 = nullptr;
    StaticText* st_sl = nullptr;
    GroupBox* gb_1 = nullptr;
    Button* cb_f1 = nullptr;
    Button* cb_f6 = nullptr;
    Button* cb_esc = nullptr;
    StaticText* st_21 = nullptr;
    DropDownListBox* ddlb_ct = nullptr;
    StaticText* st_5 = nullptr;
    DropDownListBox* ddlb_bc = nullptr;
    StaticText* st_kh = nullptr;
    DropDownListBox* ddlb_bb = nullptr;
    StaticText* st_gs = nullptr;
    DropDownListBox* ddlb_gs = nullptr;
    StaticText* st_4 = nullptr;
    DropDownListBox* ddlb_fwy = nullptr;
    StaticText* st_2 = nullptr;
    DropDownListBox* ddlb_bl = nullptr;
    DataView* dw_1 = nullptr;
    DataView* dw_2 = nullptr;
    DataView* dw_3 = nullptr;
    DataView* dw_4 = nullptr;
    DataView* dw_5 = nullptr;
    DataView* dw_6 = nullptr;
    DataView* dw_7 = nullptr;
    DataView* dw_8 = nullptr;
    DataView* dw_9 = nullptr;
    DataView* dw_10 = nullptr;
    DataView* dw_11 = nullptr;
    DataView* dw_12 = nullptr;
    /// dw_1 .. dw_12 in order.
    QList<DataView*> reportViews() const;

    // Instance variables (dates "yyyymmdd", times "hh:mm:ss").
    QString is_bbgs;                             // report set: "第一套表" or "第二套表"
    QString is_splb;                             // goods category (XT_SPLB)
    QString is_twlb;                             // tile kind (XT_TWLB)
    QString is_rjsj;                             // configured day start
    QString is_bcsj;                             // start of the venue's shift "01", else the day start
    QString is_ctbm;                             // chosen venue
    QString is_bcbh;                             // chosen shift, "00" the whole day
    QString is_ksrq, is_jsrq, is_kssj, is_jssj;  // period of the chosen shift
    QString is_rq;                               // the date the window was opened
    QString is_ny;                               // month of the last report run, "yyyymm"
    int ii_xsw = 0;                              // decimal places of the analyses
    QStringList is_reports;                      // the reports the operator's level may run

    /// The twelve reports the dispatch knows, in its order.
    static QStringList reportNames();
    /// Whether the operator's level has the menu item of the report (the built-in accounts have all).
    bool mayRun(const QString& report) const;

    // Report functions: each fills its own view and shows it alone.
    void wf_dw_dgyjb();    // 技师月结表
    void wf_dw_fxsgzb();   // 发型师工资表
    void wf_dw_jsgzb();    // 技师工资表
    void wf_dw_xggzb();    // 助理工资表
    void wf_dw_xgyjb();    // 助理月结表
    void wf_dw_zlyjb();    // 助理业绩月报表
    void wf_dw_jsyjb();    // 技师业绩月报表
    void wf_dw_fxsyjb();   // 发型师业绩月结表
    void wf_dw_yjhzb();    // 员工业绩分析表
    void wf_dw_fxsfxb();   // 发型师业绩分析表
    void wf_dw_ygyjb();    // 员工业绩月度统计表
    void wf_dw_ksyjb();    // 助理发型师客数业绩表
    void wf_dw_zlyjb1();   // 助理业绩月报表, second set
    void wf_dw_jsyjb1();   // 技师业绩月报表, second set
    void wf_dw_fxsyjb1();  // 发型师业绩月结表, second set

    // Events of the controls.
    void cb_f1_clicked();
    void cb_f6_clicked();
    void cb_esc_clicked();
    void ddlb_bb_selectionchanged();
    void ddlb_gs_selectionchanged();
    void ddlb_ct_selectionchanged();
    void ddlb_bc_modified();
    void em_rq1_modified();
    void ddlb_fwy_selectionchanged();
    void ddlb_bl_selectionchanged();

protected:
    void open() override;
    void key(int vk, int keyflags) override;

private:
    void buildLayout();
    /// F1, F6, Esc and Enter of the window and of the report views (Enter moves on from `from`).
    bool handleKey(int vk, QWidget* from);
    /// Makes `view` the only visible report view and gives it the focus.
    void showOnly(DataView* view);
    void statement(DataView* view, const QString& lb);
    void paySheet(stats::PaySheet kind, DataView* view);
    /// Posts the staff's days of `is_ny` from the settled bills into the daily performance table before a
    /// statement or pay sheet reads it; a failure is told and the table stays as it was.
    void wf_post_days();
    void performance(stats::Role role, DataView* view, const QString& dataObject, bool secondSet);
    /// The month of the start date (`is_ny`) and the chosen staff member of the venue; nullopt (said) when
    /// no staff member is chosen, the date is no date or the staff member is not found.
    std::optional<stats::StaffMember> chosenStaff();
    /// `is_ny` is a month and the start date a date; else said, with the cursor on the start date.
    bool monthIsValid();
    /// Says why an analysis reads 0.00 where it had amounts to pay (nothing when it had none).
    void tellUnpaid(const stats::Unpaid& unpaid, const QHash<QString, stats::StatClass>& classes);
    /// The whole-day entry and the venue's shifts into the shift list.
    void fillShifts();
    /// Says that the report is not the operator's to run; false (nothing said) for one that is, or none.
    bool tellRefused(const QString& report);
    QString wholeDayEntry() const;
};

}  // namespace pelmo
