#pragma once

#include "personnel/payroll/pay_sheet_window.h"

namespace pelmo {

class TreeView;

/// The pay computation window on the yearly pay sheets cw_gz<yyyy>: the month's sheet listed beside the
/// organisation tree, computed on the server, generated on the workstation and corrected row by row.
class w_gz_gzjg : public PaySheetWindow {
    Q_OBJECT
public:
    explicit w_gz_gzjg(Session& session, QWidget* parent = nullptr);

    TreeView* tv_bm = nullptr;
    DataView* dw_1 = nullptr;  // companies, the tree's sources dw_1..dw_5
    DataView* dw_2 = nullptr;
    DataView* dw_3 = nullptr;
    DataView* dw_4 = nullptr;
    DataView* dw_5 = nullptr;
    DataView* dw_12 = nullptr;  // the staff list handed to the query dialog
    DataView* dw_6 = nullptr;   // the pay sheet

protected:
    void open() override;
};

}  // namespace pelmo
