#pragma once

#include "base/lists/list_window.h"
#include "base/lists/ticked_staff.h"

#include <memory>

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class SingleLineEdit;
class StaticText;
class Transaction;
class TreeView;

/// The staff-rule window: the organisation tree beside the ticked staff list; "&S 设置" writes an
/// attendance rule into the ticked staff's records, "&T 导出" copies their records into the second
/// database of section [KQDAT].
class w_kq_kqbc : public ListWindow {
    Q_OBJECT
public:
    explicit w_kq_kqbc(Session& session, QWidget* parent = nullptr);
    ~w_kq_kqbc() override;

    StaticText* st_xm = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    StaticText* st_sl = nullptr;
    Button* cb_f = nullptr;
    Button* cb_s = nullptr;
    Button* cb_t = nullptr;
    Button* cb_quit1 = nullptr;
    GroupBox* gb_2 = nullptr;
    GroupBox* gb_4 = nullptr;
    TreeView* tv_bm = nullptr;
    DataView* dw_6 = nullptr;  // the ticked staff list
    DataView* dw_1 = nullptr;  // the tree's sources: companies .. staff
    DataView* dw_2 = nullptr;
    DataView* dw_3 = nullptr;
    DataView* dw_4 = nullptr;
    DataView* dw_5 = nullptr;
    DataView* dw_0 = nullptr;  // the staff view handed to the query dialog

    std::unique_ptr<kqstaff::TickedStaff> list;  // is_where, the node variables, ib_flag
    std::unique_ptr<Transaction> kq_sql;         // the export database, connected while an export runs

    void wf_dw_find() override;
    void cb_s_clicked();
    void cb_t_clicked();

protected:
    void open() override;
    void onClose() override;
};

}  // namespace pelmo
