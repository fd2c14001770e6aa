#pragma once

#include "personnel/org/unit_list_window.h"

namespace pelmo {

/// The department editor; an installation of business type "M" calls its departments "美容院资料".
class w_rs_bmzl : public UnitListWindow {
    Q_OBJECT
public:
    explicit w_rs_bmzl(Session& session, QWidget* parent = nullptr);

protected:
    QString title() const override;
};

}  // namespace pelmo
