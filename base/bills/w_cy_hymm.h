#pragma once

#include "base/bills/w_cy_entry.h"

namespace pelmo {

/// The member password window for the card in `gs_find.sname`: answers the password typed. The caller
/// checks it against the member's stored hash and clears the answer.
class w_cy_hymm : public w_cy_entry {
    Q_OBJECT
public:
    explicit w_cy_hymm(Session& session, QWidget* parent = nullptr);

protected:
    void open() override;
};

}  // namespace pelmo
