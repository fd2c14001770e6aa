#pragma once

#include "base/bills/w_cy_entry.h"

namespace pelmo {

/// The member card window: answers the card number typed or swiped.
class w_cy_hykh : public w_cy_entry {
    Q_OBJECT
public:
    explicit w_cy_hykh(Session& session, QWidget* parent = nullptr);
};

}  // namespace pelmo
