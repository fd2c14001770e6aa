#pragma once

#include "personnel/org/unit_list_window.h"

namespace pelmo {

/// The team editor.
class w_rs_bzzl : public UnitListWindow {
    Q_OBJECT
public:
    explicit w_rs_bzzl(Session& session, QWidget* parent = nullptr);

    /// 1 when a row of table `tname` has `cname` equal to `vname` (bound), else 0 (also for a name that
    /// is not a checked identifier or a statement that fails).
    int wf_exsit(const QString& tname, const QString& cname, const QString& vname);
};

}  // namespace pelmo
