#pragma once

#include "base/codes/w_xt_dmb.h"

namespace pelmo {

/// The job titles: the code list "职位名称" that the service staff's 职位名称 offers, alone in the
/// standard code-list window.
class w_xt_zwmc : public w_xt_dmb {
    Q_OBJECT
public:
    explicit w_xt_zwmc(Session& session, QWidget* parent = nullptr);
};

}  // namespace pelmo
