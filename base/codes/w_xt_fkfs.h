#pragma once

#include "base/codes/code_list_window.h"

namespace pelmo {

/// The payment methods (`xt_fkfs`): code and name. A method that a setting names or a bill was paid with is
/// not deleted.
class w_xt_fkfs : public CodeListWindow {
    Q_OBJECT
public:
    explicit w_xt_fkfs(Session& session, QWidget* parent = nullptr);

protected:
    QStringList usesOf(const QString& code) override;
};

}  // namespace pelmo
