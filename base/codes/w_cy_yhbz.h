#pragma once

#include "base/codes/code_list_window.h"

namespace pelmo {

/// The time-slot privileges of a venue (`cy_yhbz`): start and end "hhmm", the price level ("02", "03", "04",
/// or none: the slot prices by its rate alone), the rate between 0 and 1 (none: the slot prices at its
/// level alone) and the service-charge rate between 0 and 1. A row outside these is refused, naming the
/// field, and stays as typed.
class w_cy_yhbz : public CodeListWindow {
    Q_OBJECT
public:
    explicit w_cy_yhbz(Session& session, QWidget* parent = nullptr);

protected:
    QString checkRow(long row) override;
};

}  // namespace pelmo
