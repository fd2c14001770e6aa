#pragma once

#include "base/org/org_tree.h"
#include "base/query/condition.h"
#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class GroupBox;
class SingleLineEdit;
class StaticText;
class TreeView;

/// The staff data report: staff chosen by the organisation tree (a unit or one staff member), by a
/// search text (staff, card or ID number ending in it, name or employment certificate containing it),
/// or by a query condition; listed, exported to a spreadsheet, printed, and shown one by one. Choices
/// from the tree and the query list staff in service unless the condition names the in-service flag.
class w_rs_bb_zyzl : public Window {
    Q_OBJECT
public:
    explicit w_rs_bb_zyzl(Session& session, QWidget* parent = nullptr);

    // Controls (owned by the window as its children).
    Button* cb_g = nullptr;
    StaticText* st_sl = nullptr;
    TreeView* tv_bm = nullptr;
    Button* cb_f = nullptr;
    StaticText* st_4 = nullptr;
    SingleLineEdit* sle_xm = nullptr;
    Button* cb_save = nullptr;
    Button* cb_print = nullptr;
    Button* cb_quit = nullptr;
    GroupBox* gb_2 = nullptr;
    GroupBox* gb_4 = nullptr;
    DataView* dw_7 = nullptr;  // r_rs_bb_zyzl, the print report
    DataView* dw_6 = nullptr;  // d_rs_zyzl_l, the list
    DataView* dw_8 = nullptr;  // d_rs_zyzl, one staff record

    QString is_gsbh, is_bmbh, is_ksbh, is_bzbh, is_rylsh;  // the tree's choice
    QString is_bmmc, is_ksmc, is_bzmc;                     // names of the chosen unit, for the report
    Condition is_where;                                    // the query dialog's condition
    bool ib_flag = false;                                  // direction of the next header-click sort
    int ii_action = 0;

    /// The organisation the tree is built from (every unit and staff member).
    org::TreeSources& sources() { return m_sources; }

    void wf_dw_init();
    void wf_dw_find();
    void tv_bm_doubleclicked();
    void cb_f_clicked();
    void cb_g_clicked();
    void cb_save_clicked();
    void cb_print_clicked();
    void dw_6_clicked(long row, const QString& object);
    void dw_6_doubleclicked();
    long dw_8_key(int vk);

protected:
    void open() override;
    /// The organisation read again after a reconnect: the tree built again from it; the list read again:
    /// its count.
    void rowsReadAgain(const QList<DataStore*>& stores) override;

private:
    org::TreeSources m_sources{this};  // the window's own stores, read again after a reconnect
    QString m_shown;                   // the serial of the record the detail form shows
};

}  // namespace pelmo
