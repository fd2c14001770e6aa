#pragma once

#include "base/lists/list_window.h"
#include "personnel/payroll/pay_run.h"

namespace pelmo {

class Button;
class DataView;
class EditMask;
class GroupBox;
class SingleLineEdit;
class StaticText;

/// The frame of the monthly pay reports (payslips, signature sheet, pay sheet): a month, a name box and
/// the query dialog narrowing one month's pay rows, shown in a report; export and print. Each window gives
/// its source table, its title and its layouts: with two layouts, the smaller is chosen at opening when the
/// pay items number 9 or less, and the pay items' names head its amount columns.
class PayReportWindow : public ListWindow {
    Q_OBJECT
public:
    ~PayReportWindow() override;

    StaticText* st_5 = nullptr;
    EditMask* em_ny = nullptr;
    StaticText* st_xm = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    Button* cb_f = nullptr;
    Button* cb_save = nullptr;
    Button* cb_print = nullptr;
    Button* cb_quit = nullptr;
    StaticText* st_1 = nullptr;
    StaticText* st_sl = nullptr;
    DataView* dw_1 = nullptr;  // the report
    DataView* dw_0 = nullptr;  // the staff columns offered by the query dialog
    GroupBox* gb_2 = nullptr;
    GroupBox* gb_4 = nullptr;

    // The title line's department, section and team (no script of the windows sets them).
    QString is_bmbh, is_bmmc, is_ksbh, is_ksmc, is_bzbh, is_bzmc;

    /// The chosen month's pay rows with the filters in force; the title; the count.
    void wf_dw_find() override;
    /// The pay items' names over the report's amount columns.
    void wf_dw_setup();
    void em_ny_modified();
    void cb_save_clicked();
    void cb_print_clicked();
    long dw_1_key(int vk);

protected:
    struct Layouts {
        QString larger;   // the design layout
        QString smaller;  // "" for a window of one layout, which writes no headings
    };
    PayReportWindow(Session& session, const QString& title, venka::PayTable source, const QString& suffix,
                    Layouts layouts, QWidget* parent);
    void open() override;
    /// The month taken: `is_ny` is the chosen month.
    virtual void monthTaken() {}
    /// The month edit comes before the name box in the tab order (else after it).
    void monthFirst(bool first);

private:
    void wf_title();

    QString m_report;  // the report's name, as its questions name it
    venka::PayTable m_source;
    QString m_suffix;
    Layouts m_layouts;
};

}  // namespace pelmo
