#pragma once

#include "personnel/payroll/pay_code_window.h"

namespace pelmo {

/// The pay categories: code, name and a remark.
class w_gz_gzlb : public PayCodeWindow {
    Q_OBJECT
public:
    explicit w_gz_gzlb(Session& session, QWidget* parent = nullptr);
};

}  // namespace pelmo
