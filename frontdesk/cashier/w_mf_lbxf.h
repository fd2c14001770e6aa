#pragma once

#include "frontdesk/cashier/pricing.h"
#include "runtime/ui/window.h"

#include <QDateTime>

namespace pelmo {

class Button;
class DataView;
class DropDownListBox;
class GroupBox;
class SingleLineEdit;
class StaticText;
namespace itementry {
struct CatalogueItem;
struct LineContext;
}  // namespace itementry

/// The item-entry dialog of one open bill (response window). The opener fills `gs_find`: `scode` venue,
/// `sname` bill number, `sfilter` position, `wtitle` member card, `stable` the customer's sex, `svalue`
/// an item code (mode "NEW"), `dwname` the mode: "" the cashier enters lines; "PRN" the bill is repriced
/// and saved at once and the dialog answers `dwname` "YES" when it was saved; "NEW" the item `svalue` is
/// added and the bill saved (closed unsaved when it has no line). The dialog clears nothing of
/// `gs_find`. Its save writes the lines and the repriced header in one transaction (the save step): a
/// failed save changes nothing and says so; the cashier's lines stay in the dialog to save again.
class w_mf_lbxf : public Window {
    Q_OBJECT
public:
    explicit w_mf_lbxf(Session& session, QWidget* parent = nullptr);
    ~w_mf_lbxf() override;

    // Controls (owned by the window as its children).
    StaticText* st_3 = nullptr;
    DropDownListBox* ddlb_xb = nullptr;  // customer's sex
    StaticText* st_2 = nullptr;
    SingleLineEdit* sle_dh = nullptr;  // handwritten order number
    StaticText* st_1 = nullptr;
    SingleLineEdit* sle_bm = nullptr;  // code, barcode or "n*q"; also narrows the product list
    StaticText* st_12 = nullptr;
    DropDownListBox* ddlb_lb = nullptr;  // category filter
    Button* cb_esc = nullptr;
    Button* cb_f8 = nullptr;
    GroupBox* gb_1 = nullptr;
    DataView* dw_1 = nullptr;  // product list, d_mf_cpzl_s
    DataView* dw_2 = nullptr;  // the bill's lines, d_mf_cpxf_x or d_mf_cpxf_fwy
    DataView* dw_3 = nullptr;  // the bill's header, d_cy_ctxf, hidden
    StaticText* st_4 = nullptr;

    QString is_ctbm, is_xfdh, is_th, is_hyh, is_cpbm;
    QString is_bzj, is_hyj, is_kkj, is_gsj;
    QString is_xsjg, is_xsqx, is_twlb, is_cs;
    QString is_fwyh, is_fwyxm;
    QString is_fwybh;            // the number of the staff member of a staff position
    pricing::Settings settings;  // is_jsdw, ii_sj, is_yhlb, is_splb, ii_xsw

    /// Reprices the bill in the dialog's buffers (the dialog's variant of the pricing).
    void wf_xsje();
    /// Reads the product list again from the category, the code field and the count-card restriction.
    void wf_dw_find();

    // Events of the controls (scripts and tests run them as the controls do).
    void cb_f8_clicked();
    void cb_esc_clicked();
    void sle_bm_modified();
    void ddlb_lb_selectionchanged();
    void dw_1_doubleclicked();
    void dw_2_doubleclicked();
    long dw_2_itemchanged(long row, const QString& column, const QString& data);

protected:
    void open() override;
    /// Leaving without saving (Esc, the title bar) asks first when lines were added, changed or deleted.
    int closequery() override;
    void key(int vk, int keyflags) override;

private:
    void buildLayout();
    /// A quantity (`xssl`) or unit price (`xsdj`) of a line, with its amounts and the bill repriced: a
    /// negative one only after the cashier said yes, and none that leaves the bill below nothing (the
    /// line keeps what it had, and the cashier is told).
    void wf_change_line(long row, const QString& column, const pricing::Num& value);
    /// The bill's consumption or amount due is below nothing.
    bool wf_negative_bill() const;
    /// What a new line takes of the bill: its number, position and staff, and the time of entry `now`.
    itementry::LineContext lineContext(const QDateTime& now) const;
    /// Appends a line for the item (the workstation's date and time of entry) and reprices.
    void addLine(const itementry::CatalogueItem& item);
    /// F8, Esc and Enter in the product list and the lines, as in the dialog.
    long gridKey(int vk);

    bool m_saved = false;  // closing after a save gives nothing up
};

}  // namespace pelmo
