#pragma once

#include "frontdesk/cashier/bill_rules.h"
#include "frontdesk/cashier/cashier_settings.h"
#include "frontdesk/cashier/pricing.h"
#include "runtime/core/decimal.h"
#include "runtime/ui/window.h"

namespace pelmo {

class Button;
class DataStore;
class DataView;
class DropDownListBox;
class GroupBox;
class TileView;

/// The cashier: the venue's positions (rooms and seats, or the service staff) as coloured tiles, and the
/// function keys that open a bill on a position (F1), enter its consumption (F2), move it onto another
/// bill (F3), revoke it (F4), look up a member card (F5), print it (F6) and check it out (F7) through
/// the confirm action (F8), or abandon the pending action (F9). The bill header and line grids are
/// hidden working copies of the bill being printed or settled.
///
/// One action runs at a time: a key, button or tile pressed while an action runs (a dialog of it open)
/// is ignored, and while a print or checkout is pending only F8, F9 and Esc act.
class w_mf_sygl : public Window {
    Q_OBJECT
public:
    explicit w_mf_sygl(Session& session, QWidget* parent = nullptr);
    ~w_mf_sygl() override;

    // Controls (owned by the window as its children), in the order the window builds them.
    DataStore* dw_00 = nullptr;  // the venue's staff, source of the staff tiles
    DataStore* dw_10 = nullptr;  // item categories, for the pricing
    DataStore* dw_0 = nullptr;   // the venue's rooms and seats, source of the room tiles
    DropDownListBox* ddlb_printer = nullptr;
    Button* cb_f7 = nullptr;
    Button* cb_esc = nullptr;
    Button* cb_f9 = nullptr;
    Button* cb_f8 = nullptr;
    Button* cb_f6 = nullptr;
    Button* cb_f4 = nullptr;
    Button* cb_f2 = nullptr;
    Button* cb_f1 = nullptr;
    DataStore* dw_11 = nullptr;  // the headers of the selected bill group
    DataView* dw_3 = nullptr;    // the receipt
    DataView* dw_9 = nullptr;    // the selected bill's header
    DataView* dw_8 = nullptr;    // the selected bill's lines
    TileView* dw_7 = nullptr;    // the position tiles
    Button* cb_f3 = nullptr;
    DataView* dw_1 = nullptr;  // bill header grid (hidden)
    DataView* dw_2 = nullptr;  // bill line grid (hidden)
    GroupBox* gb_6 = nullptr;
    Button* cb_f5 = nullptr;

    // Workstation, settings and venue, as the opening reads them.
    QString is_ctbm;
    QString is_xfdd;
    QString is_ctmc;
    Decimal id_fwf;
    Decimal id_yhl;
    QString is_skjh;
    QString is_xflb;
    QString is_skyh;
    QString is_skyxm;
    cashier::CashierSettings settings;  // is_gsbh, is_twlb, ii_twsl, is_spkc, ... of the settings table
    pricing::Settings pricingSettings;  // what the pricing reads, taken with the others at opening
    QString is_cplb;
    QString is_zdh;
    QString is_receipt;  // the receipt view chosen by is_zdh
    // The business date, time and shift of the running action (server clock).
    QString is_xfrq;
    QString is_xfsj;
    QString is_bcbh;
    // The selection and the bill being handled.
    QString is_th;
    QString is_mc;
    QString is_xfdh;
    QString is_hyh;
    QString is_klx;
    QString is_jzbz;
    QString is_zzbz;
    Decimal id_jfje;
    /// The pending action of the confirm button: 0 none, 6 print the bill, 7 check it out.
    long ii_action = 0;

    // Window functions.
    bool wf_get_printer();
    void wf_cb_enable();
    void wf_cb_disable();
    /// Rebuild the tiles from the venue's rooms and seats (wf_dw_drft) or its staff (wf_dw_fwy); false
    /// when they could not be read (told; the tiles stay as they were).
    bool wf_dw_drft();
    bool wf_dw_fwy();
    /// The tile refresh every action ends with: rebuilds the tiles of the window's kind, focus on them.
    bool wf_tiles();
    void wf_dw_check();
    /// Reads the receipt's settings again (layout, print question, copies, titles, notes) and gives dw_3
    /// the layout they name, so the next receipt follows what 系统参数 saved while the window was open.
    void wf_receipt_settings();
    /// Posts the goods of the lines in dw_2 to stock when is_spkc is "1", inside the caller's
    /// transaction (the checkout commits or rolls back with it). False when a statement failed.
    bool wf_spkc();
    /// Prices the bill in dw_2 and writes its totals into dw_1 (nothing is saved); the points it counts go
    /// to id_jfje. The line that was current stays current and dw_2 gets the focus.
    void wf_xsje();
    /// The points of the lines in dw_2 by their categories in dw_10, into id_jfje.
    void wf_jfje();
    /// Spreads the group's discount p_xfje - p_ysje over its bills (dw_11) and lines (dw_8), inside the
    /// caller's transaction. False when a statement failed: the caller rolls back.
    bool wf_yhje(const Decimal& p_xfje, const Decimal& p_ysje);
    /// Loads the bill is_xfdh into dw_1 and dw_2 (an empty row each when there is none) and takes the
    /// position, member and member type from its header.
    void wf_load_bill();

    // The confirm action and its two cases (cashier::ConfirmAction).
    /// Prints the bill in dw_1/dw_2; false when it stopped before its end (the action stays pending).
    virtual bool wf_confirm_print();
    /// Checks out the bill in dw_1/dw_2; false when it stopped before its end.
    virtual bool wf_confirm_checkout();
    /// The common end of the confirm action: selection cleared, nothing pending, grids read-only,
    /// lists and tiles read again, idle buttons.
    void wf_confirm_end();

    // Events of the buttons, tiles and grids (scripts and tests run them as the controls do).
    void cb_f1_clicked();
    void cb_f2_clicked();
    void cb_f3_clicked();
    void cb_f4_clicked();
    void cb_f5_clicked();
    void cb_f6_clicked();
    void cb_f7_clicked();
    void cb_f8_clicked();
    void cb_f9_clicked();
    void cb_esc_clicked();
    void dw_7_clicked();
    void dw_7_doubleclicked();
    void dw_8_rowfocuschanged(long currentrow);
    long dw_1_key(int vk);
    long dw_2_key(int vk);
    void dw_2_rowfocuschanged(long currentrow);
    long dw_itemerror();

    /// Runs the click action of button F<n> (1..9) as a key or button press does: not while another
    /// action runs, and F1 to F7 not while a print or checkout is pending. False when it did not run.
    bool pressF(int n);
    bool isBusy() const { return m_busy; }

    /// Tells the cashier that a database action failed: `lead` and the failure (dbFailureText). A failure
    /// of the database as a whole is told once an action, however many reads meet it.
    void tellDbFailure(const QString& lead, const QString& error = QString());

protected:
    void open() override;
    /// Opened again from the menu: the tiles are read again, positions set up meanwhile included.
    void openAgain() override;
    void key(int vk, int keyflags) override;

private:
    void buildLayout();
    /// Runs an action unless one is running already.
    bool guarded(const std::function<void()>& action);
    /// The buttons of the state: idle, or a print or checkout pending.
    void syncButtons();
    void retrieveSelection();
    /// Looks up the open bill of the selected position into is_xfdh (empty for none) and is_hyh.
    cashier::OpenBill selectOpenBill();
    /// selectOpenBill() for the key that does `verb` ("录入消费", "结帐", ...). Without an open bill the
    /// tiles are read again and the cashier told what the key needs: a position chosen, or an open bill
    /// on the chosen one; a failed read tells its failure alone.
    cashier::OpenBill billFor(const QString& verb);
    /// With no position chosen, the position of the bill the card 客单详细情况 shows while that bill is
    /// open: after a print or a checkout that settled nothing the card still shows it, and the keys act
    /// on it.
    void takeShownPosition();
    /// Reads the tiles again and tells that `verb` needs a position chosen first, or, with no tile at all,
    /// where the positions are set; nothing more when the tiles could not be read.
    void tellNoPosition(const QString& verb);
    /// The tiles' read from the hidden source list (code, caption and state columns); false when it failed.
    /// A failure is told naming the tiles (`noun`): read as the action's own read, or, after the action
    /// saved (a bill opened, settled, transferred), as a refresh that leaves what was saved as it is.
    bool showTiles(DataStore* source, const char* code, const char* caption, const char* state,
                   const QString& noun);
    /// Opens the item-entry dialog on is_xfdh in the mode ("" entry, "PRN" print).
    void openItemDialog(const QString& zh, const QString& mode);
    void resetGrid(DataView* dw);
    /// The staff (F1 in fwyxm) or position (F1 in th) lookup of the header grid.
    void lookupStaff();
    void lookupPosition();
    bool staffTiles() const { return settings.is_twlb == u"1"; }

    bool m_busy = false;
    bool m_toldDbFailure = false;  // this action has told the database's failure
    quint64 m_settledIn = 0;       // the action whose checkout settled its bill
    quint64 m_readOn = 0;          // the connection the tiles were last read on
};

}  // namespace pelmo
