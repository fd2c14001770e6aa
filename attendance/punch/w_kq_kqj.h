#pragma once

#include "attendance/setup/code_list_window.h"

namespace pelmo {

/// The time clocks of the installation: number, name, how each is reached, its communication password
/// (a secret setting, shown as stars) and the state the last connection test found. "&P 测试" connects
/// to every serial and network clock through the time-clock control and counts those that answered.
class w_kq_kqj : public KqCodeListWindow {
    Q_OBJECT
public:
    explicit w_kq_kqj(Session& session, QWidget* parent = nullptr);

    /// The connection test.
    void cb_prn_clicked() override;

    /// The settings key of a clock's communication password.
    static QString secretKey(const QString& sbbh);

protected:
    /// The list and, in the same transaction, the passwords typed, the clocks renamed and deleted.
    bool save() override;
};

}  // namespace pelmo
