#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class SingleLineEdit;
class StaticText;

/// The lookup window: lists the rows of the view named by `gs_find.dwname` and answers the chosen row's
/// key in `gs_find.scode` (empty when closed without a choice). Typing in the search box narrows the
/// rows to those with the text in a shown column; Enter or a double-click chooses, Esc closes. The lists
/// and what each is retrieved with:
/// - `d_cy_ctxf_l` open bills: venue in `sname`, the bill being moved (left out) in `svalue`; answers
///   the bill number;
/// - `d_cy_fwyxm_l` staff: venue in `sfilter`; answers the staff number;
/// - `d_cy_bfmc_l` positions: venue in `sfilter`; answers the position code.
class w_find : public Window {
    Q_OBJECT
public:
    explicit w_find(Session& session, QWidget* parent = nullptr);

    StaticText* st_1 = nullptr;
    SingleLineEdit* sle_find = nullptr;
    DataView* dw_1 = nullptr;
    Button* cb_ok = nullptr;
    Button* cb_cancel = nullptr;

    /// The list shown and the column it answers; empty when the list is none of the known ones.
    QString is_list;
    QString is_key;

    /// Narrows the rows to those holding `text` in a shown column (all rows for an empty text).
    void wf_find(const QString& text);
    void cb_ok_clicked();
    void cb_cancel_clicked();

protected:
    void open() override;
    void key(int vk, int keyflags) override;
};

}  // namespace pelmo
