#pragma once

#include "base/codes/code_list_window.h"

namespace pelmo {

/// The units of measure of the catalogue (`cy_jldw`): code and name. A unit that items keep is not deleted.
class w_cy_jldw : public CodeListWindow {
    Q_OBJECT
public:
    explicit w_cy_jldw(Session& session, QWidget* parent = nullptr);

protected:
    QStringList usesOf(const QString& code) override;
};

}  // namespace pelmo
