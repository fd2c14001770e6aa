#pragma once

#include "base/codes/code_list_window.h"

namespace pelmo {

/// The venues of the enterprise (`cy_ctmc`): code and name. A venue that items, staff, positions, categories,
/// shifts, time slots, bills or accounts still name is not deleted.
class w_cy_ctmc : public CodeListWindow {
    Q_OBJECT
public:
    explicit w_cy_ctmc(Session& session, QWidget* parent = nullptr);

protected:
    QStringList usesOf(const QString& code) override;
};

}  // namespace pelmo
