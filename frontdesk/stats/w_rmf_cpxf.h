#pragma once

#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataView;
class DropDownListBox;
class EditMask;
class GroupBox;
class SingleLineEdit;
class StaticText;

/// The consumption detail report: every line of the signed and settled bills of a period, current and
/// archived bills together, narrowed by member card, category, venue, shift and cashier; F1 runs it, F6
/// prints it, the zoom list scales it.
class w_rmf_cpxf : public Window {
    Q_OBJECT
public:
    explicit w_rmf_cpxf(Session& session, QWidget* parent = nullptr);
    ~w_rmf_cpxf() override;

    // Controls, by the names of the window's description.
    SingleLineEdit* sle_hm = nullptr;
    StaticText* st_kh1 = nullptr;
    DropDownListBox* ddlb_xflb = nullptr;
    StaticText* st_kh = nullptr;
    DropDownListBox* ddlb_ct = nullptr;
    StaticText* st_21 = nullptr;
    Button* cb_esc = nullptr;
    Button* cb_f6 = nullptr;
    DropDownListBox* ddlb_bl = nullptr;
    StaticText* st_2 = nullptr;
    StaticText* st_1 = nullptr;
    EditMask* em_rq = nullptr;
    EditMask* em_rq1 = nullptr;
    DropDownListBox* ddlb_sky = nullptr;
    DropDownListBox* ddlb_bc = nullptr;
    StaticText* st_4 = nullptr;
    StaticText* st_5 = nullptr;
    EditMask* em_sj = nullptr;
    EditMask* em_sj1 = nullptr;
    StaticText* st_11 = nullptr;
    Button* cb_f1 = nullptr;
    StaticText* st_sl = nullptr;
    GroupBox* gb_1 = nullptr;
    GroupBox* gb_2 = nullptr;
    DataView* dw_1 = nullptr;

    // Instance variables (dates "yyyymmdd", times "hh:mm:ss").
    QString is_ctbm, is_ctmc;                    // venue of the report ("" every venue)
    QString is_rjsj;                             // configured day start
    QString is_bcsj;                             // start of the business day at the venue
    QString is_kssj, is_jssj, is_ksrq, is_jsrq;  // period of the last shift choice
    QString m_period;  // the days the report shows, as the last query read them ("yyyymmdd-yyyymmdd")
    QString is_bcmc;   // shift caption of the title
    QString is_bcbh;   // chosen shift, "00" the whole day

    /// The query: the report of the filters as they stand.
    void wf_dw_find();

    void ddlb_ct_selectionchanged();
    void ddlb_bc_modified();
    void em_rq_modified();
    void em_rq1_modified();
    void ddlb_bl_selectionchanged();
    void cb_f1_clicked();
    void cb_f6_clicked();
    void cb_esc_clicked();

protected:
    void open() override;
    void key(int vk, int keyflags) override;

private:
    void buildLayout();
    bool handleKey(int vk, QWidget* from);
    void fillShifts();
    QString wholeDayEntry() const;
};

}  // namespace pelmo
