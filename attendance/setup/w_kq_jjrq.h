#pragma once

#include "attendance/setup/code_list_window.h"

namespace pelmo {

/// The holiday calendar: one row per month and day ("mmdd", the same date every year) with its name. A
/// date is a real month and day (29 February included), as the days judged are.
class w_kq_jjrq : public KqCodeListWindow {
    Q_OBJECT
public:
    explicit w_kq_jjrq(Session& session, QWidget* parent = nullptr);

protected:
    QString checkRow(long row) override;

private:
    int dw_1_itemchanged(long row, const QString& column, const QString& data);
};

}  // namespace pelmo
