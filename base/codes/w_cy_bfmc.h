#pragma once

#include "base/codes/code_list_window.h"

namespace pelmo {

/// The positions (rooms and seats) of a venue (`cy_bfmc`): code, name and minimum charge. A new position is
/// free; a position with an open bill is not deleted.
class w_cy_bfmc : public CodeListWindow {
    Q_OBJECT
public:
    explicit w_cy_bfmc(Session& session, QWidget* parent = nullptr);

protected:
    void fillNewRow(long row) override;
    QStringList usesOf(const QString& code) override;
};

}  // namespace pelmo
