#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class DataView;
class GroupBox;

/// The code picker: lists the rows of the data view named in `gs_find.dwname` (the one view retrieved
/// with an argument, `d_cy_jgdw`, takes `gs_find.sfilter`) and answers the picked row's code in
/// `gs_find.scode`: `bm` for the personnel code lists, `jybh` for the pay categories and items. Enter or
/// a double-click picks; Esc answers "" and closes. The other fields of `gs_find` stay as they were.
class w_rs_find : public Window {
    Q_OBJECT
public:
    explicit w_rs_find(Session& session, QWidget* parent = nullptr);

    DataView* dw_1 = nullptr;
    GroupBox* gb_3 = nullptr;

    /// The column that answers for a view; "" when the view answers nothing.
    static QString answerColumn(const QString& view);

    /// Picks the list's current row: writes its code and closes when the code is not empty.
    void wf_pick();

protected:
    void open() override;
    void key(int vk, int keyflags) override;

private:
    void cancel();
};

}  // namespace pelmo
