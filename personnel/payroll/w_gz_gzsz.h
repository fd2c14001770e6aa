#pragma once

#include "personnel/payroll/staff_batch_window.h"

namespace pelmo {

class Button;
class DataView;

/// The attendance rules window: the organisation tree beside either the ticked staff list ("职员") or the
/// attendance registrations ("记录"). "&S 设置" gives every ticked staff member a shift with its attendance
/// rules; "&D 登记" registers an attendance item over a period for them, or removes their registrations
/// of that period; "&P 打印" prints the registrations.
class w_gz_gzsz : public StaffBatchWindow {
    Q_OBJECT
public:
    explicit w_gz_gzsz(Session& session, QWidget* parent = nullptr);
    ~w_gz_gzsz() override;

    Button* cb_s = nullptr;
    Button* cb_r = nullptr;
    DataView* dw_8 = nullptr;  // the registration columns offered by the query dialog

    /// The registrations with the filters in force, with their headings, in front.
    void wf_dw_kqjl();
    void cb_s_clicked();
    void cb_r_clicked();
    void cb_print_clicked();

protected:
    void open() override;
    void readHistory() override { wf_dw_kqjl(); }
    DataView* historyColumns() const override { return dw_8; }
};

}  // namespace pelmo
