#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class GroupBox;

/// The company data report: every company with its labelled fields, read-only; saved to a file or
/// printed.
class w_rs_bb_gszl : public Window {
    Q_OBJECT
public:
    explicit w_rs_bb_gszl(Session& session, QWidget* parent = nullptr);

    Button* cb_save = nullptr;
    Button* cb_print = nullptr;
    Button* cb_quit = nullptr;
    GroupBox* gb_4 = nullptr;
    DataView* dw_1 = nullptr;  // r_rs_bb_gszl

    void cb_save_clicked();
    void cb_print_clicked();

protected:
    void open() override;
};

}  // namespace pelmo
