#pragma once

#include "attendance/setup/code_list_window.h"

namespace pelmo {

/// The holiday calendar: one row per month and day ("mmdd", the same date every year) with its name.
class w_kq_jjrq : public KqCodeListWindow {
    Q_OBJECT
public:
    explicit w_kq_jjrq(Session& session, QWidget* parent = nullptr);
};

}  // namespace pelmo
