#pragma once

#include "attendance/setup/code_list_window.h"

namespace pelmo {

/// The attendance items: code, name and the stored figures of each; "&P 项目" replaces them all by the
/// 21 built-in items.
class w_kq_kqxm : public KqCodeListWindow {
    Q_OBJECT
public:
    explicit w_kq_kqxm(Session& session, QWidget* parent = nullptr);

    /// The reset to the built-in items.
    void cb_prn_clicked() override;

protected:
    /// A code shorter than two characters gets leading zeros ("5" is "05", nothing is "00").
    QString storedCode(const QString& typed) const override;
    /// A row that Enter appends adds a fixed amount.
    void fillAppendedRow(long row) override;
};

}  // namespace pelmo
