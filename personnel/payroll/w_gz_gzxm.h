#pragma once

#include "personnel/payroll/pay_code_window.h"

namespace pelmo {

/// The pay items: code, name, the attendance column that supplies the amount and the data source.
class w_gz_gzxm : public PayCodeWindow {
    Q_OBJECT
public:
    explicit w_gz_gzxm(Session& session, QWidget* parent = nullptr);
};

}  // namespace pelmo
