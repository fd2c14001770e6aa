#pragma once

#include "attendance/setup/code_list_window.h"

namespace pelmo {

/// The system settings rows edited directly; "&P 参数" adds the attendance settings that are missing
/// with their defaults.
class w_kq_jbcs : public KqCodeListWindow {
    Q_OBJECT
public:
    explicit w_kq_jbcs(Session& session, QWidget* parent = nullptr);

    /// The seeding of the missing attendance settings.
    void cb_prn_clicked() override;

protected:
    /// A one-digit number gets a leading zero ("7" is "07"); other codes stay as typed.
    QString storedCode(const QString& typed) const override;
};

}  // namespace pelmo
