#pragma once

#include "personnel/payroll/staff_batch_window.h"

namespace pelmo {

class Button;
class EditMask;
class StaticText;

/// The pay adjustment window: the organisation tree beside either the ticked staff list ("职员") or the
/// pay adjustment log of a period ("记录"). "&R 工资" sets one pay item to a new amount for every ticked
/// staff member and logs each change.
class w_gz_gzjl : public StaffBatchWindow {
    Q_OBJECT
public:
    explicit w_gz_gzjl(Session& session, QWidget* parent = nullptr);
    ~w_gz_gzjl() override;

    EditMask* em_jsrq = nullptr;
    EditMask* em_ksrq = nullptr;
    StaticText* st_2 = nullptr;
    Button* cb_r = nullptr;

    /// The adjustment log with the filters in force, in front.
    void wf_dw_tzjl();
    void cb_r_clicked();
    /// Prints the list in front (the staff or the adjustment log) on the printer chosen for the job, or
    /// to a PDF file where the workstation has none.
    void cb_print_clicked();

protected:
    void open() override;
    void readHistory() override { wf_dw_tzjl(); }
};

}  // namespace pelmo
