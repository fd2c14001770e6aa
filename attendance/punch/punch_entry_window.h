#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class StaticText;

/// The small modal windows in which manual punches are entered ("补录打卡时间"): one entry form and the
/// buttons "确定" and "取消". "取消" leaves `gs_find.scode` empty and closes.
class KqPunchEntryWindow : public Window {
    Q_OBJECT
public:
    DataView* dw_1 = nullptr;
    Button* cb_1 = nullptr;
    Button* cb_4 = nullptr;
    StaticText* st_2 = nullptr;
    GroupBox* gb_2 = nullptr;

    virtual void cb_1_clicked() = 0;
    void cb_4_clicked();

protected:
    /// The form shows the data view `view`.
    KqPunchEntryWindow(Session& session, const QString& view, QWidget* parent);
    /// Binds the form and starts it with one empty row; its number (below 1 when none could be added).
    long startEntry();
};

}  // namespace pelmo
