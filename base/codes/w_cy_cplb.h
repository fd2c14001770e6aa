#pragma once

#include "base/codes/code_list_window.h"

namespace pelmo {

/// The item categories of a venue (`cy_cplb`) on three levels: a code of 2, 4 or 6 digits whose first 2 or 4
/// digits are its parent category's code. The category number `lbbh` (the venue code and the code), which
/// items keep, is made on saving. A category with sub-categories or items is not deleted.
class w_cy_cplb : public CodeListWindow {
    Q_OBJECT
public:
    explicit w_cy_cplb(Session& session, QWidget* parent = nullptr);

protected:
    QString checkRow(long row) override;
    void completeRows() override;
    QStringList usesOf(const QString& code) override;
};

}  // namespace pelmo
