#pragma once

#include "base/codes/code_list_window.h"

namespace pelmo {

/// The editor of one code group of `xt_jyxh` (pay items, pay categories): the code list window on the
/// group's rows, codes of at most four characters (one that starts with a digit gets leading zeros), new
/// rows in the group, and a print button that asks first.
class PayCodeWindow : public CodeListWindow {
    Q_OBJECT
public:
    Button* cb_prn = nullptr;
    QString is_xmlb;  // the group: "工资项目" or "工资类别"

    void cb_prn_clicked();

protected:
    PayCodeWindow(Session& session, const QString& group, const QString& view, QWidget* parent);

    void open() override;
    QString storedCode(const QString& typed) const override;
};

}  // namespace pelmo
