/*
 * Runs the cashier's sheet: position tiles, the selected open bill beside them, and the keys F1 to
 * F9 that open, fill, transfer, revoke, print and check out bills. Buttons, window keys and grid
 * keys meet in pressF, which checks ii_action and runs the handler inside guarded, so one action
 * finishes before another starts. Handlers start from the position in is_th, look its open bill up
 * afresh into is_xfdh and exchange data with other windows through the session's gs_find.
 * ii_action is 0 when idle, 6 while a print and 7 while a checkout is pending; wf_confirm_end and
 * cb_f9_clicked set it back to 0.
 */
#include "frontdesk/cashier/w_mf_sygl.h"

#include "base/accounts/password.h"
#include "base/bills/w_cy_hykh.h"
#include "base/functions/f_resize.h"
#include "frontdesk/cashier/bill_rules.h"
#include "frontdesk/cashier/confirm.h"
#include "frontdesk/cashier/stock_posting.h"
#include "frontdesk/cashier/tile_view.h"
#include "frontdesk/cashier/tiles.h"
#include "runtime/app/session.h"
#include "runtime/core/clock.h"
#include "runtime/core/inifile.h"
#include "runtime/dataview/datastore.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dbmessage.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/groupbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "runtime/ui/printers.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmo {

namespace {

const QString kTitle = QStringLiteral("系统信息");

void info(const QString& text) { messageBox(kTitle, text, Icon::Information, Buttons::OK); }
// The second button, No, is the default, and any result other than 1 counts as no.
bool ask(const QString& text) { return messageBox(kTitle, text, Icon::Question, Buttons::YesNo, 2) == 1; }

// A database null becomes an empty string, so the callers can test with isEmpty alone.
QString text(const Value& v) { return v.isNull() ? QString() : v.toString(); }

/// "<th> 号 <name>", as the cashier's messages name a position.
QString positionText(const QString& th, const QString& mc) {
    // A th of 8 with the mc "A1 " gives "8 号 A1"; the name is trimmed because it may come padded.
    return th + QStringLiteral(" 号 ") + mc.trimmed();
}

/// Where the positions are set, said in the empty tile area and by a key that needs one.
QString noTilesText(bool staff) {
    return staff ? QStringLiteral("员工还没有设定，请在[员工管理]-[员工资料]中设定")
                 : QStringLiteral("卡位还没有设定，请在[基本设置]-[卡位设施]中设定");
}

/// The positions as the messages name them.
QString positionNoun(bool staff) { return staff ? QStringLiteral("员工") : QStringLiteral("卡位"); }

}  // namespace

w_mf_sygl::w_mf_sygl(Session& session, QWidget* parent) : Window(session, WindowKind::Sheet, parent) {
    setWindowTitle(QStringLiteral("结帐收银"));
    // The DataStores have no display of their own: dw_00 and dw_0 feed the tiles, dw_10 holds the
    // categories for pricing and dw_11 the bill rows used by wf_yhje. The window is their parent
    // and deletes them.
    dw_00 = new DataStore(QStringLiteral("d_cy_fwyxm"), this);
    dw_10 = new DataStore(QStringLiteral("d_cy_cplb_l"), this);
    dw_0 = new DataStore(QStringLiteral("d_cy_bfmc_l"), this);
    ddlb_printer = create<DropDownListBox>(QStringLiteral("ddlb_printer"));
    cb_f7 = create<Button>(QStringLiteral("cb_f7"), QStringLiteral("结帐_F7"));
    cb_esc = create<Button>(QStringLiteral("cb_esc"), QStringLiteral("退出_Esc"));
    cb_f9 = create<Button>(QStringLiteral("cb_f9"), QStringLiteral("取消_F9"));
    cb_f8 = create<Button>(QStringLiteral("cb_f8"), QStringLiteral("确认_F8"));
    cb_f6 = create<Button>(QStringLiteral("cb_f6"), QStringLiteral("打单_F6"));
    cb_f4 = create<Button>(QStringLiteral("cb_f4"), QStringLiteral("撤销_F4"));
    cb_f2 = create<Button>(QStringLiteral("cb_f2"), QStringLiteral("消费_F2"));
    cb_f1 = create<Button>(QStringLiteral("cb_f1"), QStringLiteral("开单_F1"));
    dw_11 = new DataStore(QStringLiteral("d_cy_ctxf_s1"), this);
    dw_3 = create<DataView>(QStringLiteral("dw_3"));
    dw_9 = create<DataView>(QStringLiteral("dw_9"), QStringLiteral("d_mf_ctxf_x"));
    dw_8 = create<DataView>(QStringLiteral("dw_8"), QStringLiteral("d_mf_cpxf_s"));
    dw_7 = create<TileView>(QStringLiteral("dw_7"));
    cb_f3 = create<Button>(QStringLiteral("cb_f3"), QStringLiteral("转帐_F3"));
    dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_cy_ctxf"));
    dw_2 = create<DataView>(QStringLiteral("dw_2"), QStringLiteral("d_cy_cpxf"));
    gb_6 = create<GroupBox>(QStringLiteral("gb_6"));
    cb_f5 = create<Button>(QStringLiteral("cb_f5"), QStringLiteral("计次_F5"));
    dw_00->setObjectName(QStringLiteral("dw_00"));
    dw_10->setObjectName(QStringLiteral("dw_10"));
    dw_0->setObjectName(QStringLiteral("dw_0"));
    dw_11->setObjectName(QStringLiteral("dw_11"));

    ddlb_printer->setAllowEdit(true);
    ddlb_printer->setText(QStringLiteral("none"));
    ddlb_printer->hide();
    dw_3->hide();
    dw_2->hide();
    // Hiding the button does not switch the function off: the F5 key still reaches cb_f5_clicked,
    // since pressF looks at ii_action and not at the button.
    cb_f5->hide();
    cb_f5->setEnabled(false);
    buildLayout();

    const QList<std::pair<Button*, int>> keys{{cb_f1, 1}, {cb_f2, 2}, {cb_f3, 3}, {cb_f4, 4}, {cb_f5, 5},
                                              {cb_f6, 6}, {cb_f7, 7}, {cb_f8, 8}, {cb_f9, 9}};
    for (const auto& [button, n] : keys) {
        // The init-capture copies the number. C++17 does not let a lambda capture a structured
        // binding by its plain name, and a reference would point at a loop variable that is gone
        // when the button is clicked.
        button->onClicked([this, n = n] { pressF(n); });
        // Enter on a button moves on as Tab; only the confirm and cancel buttons run on Enter.
        if (n <= 7)
            button->onKey([this](int key, int) -> long {
                if (key != vk::Enter) return 0;
                postKey(vk::Tab);
                return 1;
            });
    }
    cb_esc->onClicked([this] { cb_esc_clicked(); });
    dw_7->onClicked([this](long, const QString&) { dw_7_clicked(); });
    dw_8->onRowFocusChanged([this](long row) { dw_8_rowfocuschanged(row); });
    dw_1->onKey([this](int key, int) -> long { return dw_1_key(key); });
    dw_2->onKey([this](int key, int) -> long { return dw_2_key(key); });
    dw_2->onRowFocusChanged([this](long row) { dw_2_rowfocuschanged(row); });
    dw_1->onItemChanged([](long, const QString&, const QString&) -> long { return 0; });
    dw_2->onItemChanged([](long, const QString&, const QString&) -> long { return 0; });
    dw_1->onItemError([this](long, const QString&, const QString&) -> long { return dw_itemerror(); });
    dw_2->onItemError([this](long, const QString&, const QString&) -> long { return dw_itemerror(); });
}

w_mf_sygl::~w_mf_sygl() = default;

void w_mf_sygl::buildLayout() {
    auto* buttons = new QHBoxLayout(gb_6);
    for (Button* b : {cb_f1, cb_f2, cb_f3, cb_f4, cb_f5, cb_f6, cb_f7}) buttons->addWidget(b);
    buttons->addWidget(cb_f8);
    buttons->addWidget(cb_f9);
    buttons->addStretch(1);
    buttons->addWidget(cb_esc);
    // The tiles and bill card share this row with dw_1, and dw_8 sits directly above dw_2. Hidden
    // widgets take no room in a Qt layout, so wf_cb_enable gives the whole space to the tile view
    // by hiding dw_1 and dw_2.
    auto* middle = new QHBoxLayout;
    middle->addWidget(dw_7, 3);
    middle->addWidget(dw_9, 1);
    middle->addWidget(dw_1, 3);
    auto* all = new QVBoxLayout(this);
    all->addWidget(gb_6);
    all->addLayout(middle, 5);
    all->addWidget(dw_8, 2);
    all->addWidget(dw_2, 2);
    all->addWidget(dw_3);
    all->addWidget(ddlb_printer);
}

// --- Opening -------------------------------------------------------------------------------------

void w_mf_sygl::open() {
    Session& s = session();
    Transaction& sqlca = s.sqlca;
    // guarded resets this flag for each key action, but opening does not run through guarded, so
    // it is reset here. From then on the bill repair and the tile reading share one database
    // failure message.
    m_toldDbFailure = false;
    is_jzbz.clear();
    is_zzbz.clear();
    is_skyh = s.gs_pcode;
    is_skyxm = s.gs_pname;

    wf_get_printer();

    // The workstation's own settings: CTBM falls back to "01" and XFLB to "00". The venue read
    // here goes into is_ctbm, which almost every query of this window is bound to.
    const IniFile ini(s.configPath());
    is_skjh = ini.profileString(QStringLiteral("CTSY"), QStringLiteral("SKJH"));
    is_xfdd = ini.profileString(QStringLiteral("CTSY"), QStringLiteral("CTBM"));
    if (is_xfdd.isEmpty()) is_xfdd = QStringLiteral("01");
    is_xflb = ini.profileString(QStringLiteral("CTSY"), QStringLiteral("XFLB"));
    if (is_xflb.isEmpty()) is_xflb = QStringLiteral("00");
    is_ctbm = is_xfdd;

    // Without a row for the venue the name and both rates keep their present values; a row whose
    // name is null takes the session's gs_ywmc instead.
    Values venue;
    if (sqlca.selectInto(QStringLiteral("SELECT ctmc, fwf, yhl FROM cy_ctmc WHERE ctbm = ?"), {is_ctbm},
                         venue) == 0) {
        is_ctmc = venue[0].isNull() ? s.gs_ywmc : venue[0].toString();
        id_fwf = venue[1].toDecimal();
        id_yhl = venue[2].toDecimal();
    }

    settings = cashier::readCashierSettings(sqlca, is_ctbm);
    pricingSettings = pricing::readSettings(sqlca);
    // The view shows at most kShownTileCells cells across, while showTiles passes layTiles the
    // full ii_twsl.
    dw_7->setCellsAcross(int(qMin<long>(settings.ii_twsl, cashier::kShownTileCells)));
    is_cplb.clear();
    // Bills are repaired before wf_tiles reads the positions at the end, so the tiles are drawn
    // from the state after the repair.
    wf_dw_check();
    is_zdh = settings.is_zdh;
    is_receipt = cashier::receiptView(is_zdh);
    // The receipt layouts come with the checkout; until one is there the view stays empty.
    dw_3->setDataObject(is_receipt);
    dw_8->setDataObject(staffTiles() ? QStringLiteral("d_mf_cpxf_fwy_l") : QStringLiteral("d_mf_cpxf_s"));

    // Comes after the layouts of dw_3 and dw_8 have been set; wf_receipt_settings likewise assigns
    // the transaction again whenever it changes a layout.
    for (DataStore* ds : {dw_00, dw_0, dw_11, dw_10}) ds->setTransObject(&sqlca);
    for (DataView* dw : {dw_1, dw_2, dw_3, dw_8, dw_9}) dw->setTransObject(&sqlca);
    // The category list is read once, at opening, and then serves wf_xsje and wf_jfje as a lookup;
    // categories changed later are not seen until the window is opened again.
    dw_10->retrieve();
    // The selected bill is shown, never edited here.
    dw_8->setReadOnly(true);
    dw_9->setReadOnly(true);
    dw_8->reset();
    dw_9->reset();
    wf_cb_enable();
    // The bill card shows every field whole beside the tiles.
    dw_9->setMinimumWidth(dw_9->fieldsWidth());
    // Sized once the views are chosen: they decide what the layout asks for.
    f_resize(*this);
    wf_tiles();
}

// Reads the receipt settings again, so a change made while the window is open takes effect. The
// layout is replaced only when the view differs or dw_3 does not hold it, and the new layout then
// needs its transaction again.
void w_mf_sygl::wf_receipt_settings() {
    cashier::readReceiptSettings(session().sqlca, settings);
    is_zdh = settings.is_zdh;
    const QString view = cashier::receiptView(is_zdh);
    if (view == is_receipt && dw_3->dataObject() == view) return;
    is_receipt = view;
    dw_3->setDataObject(is_receipt);
    dw_3->setTransObject(&session().sqlca);
}

// Returns false when there is no printer and leaves the text "none" from the constructor. If the
// system names no default printer, the first in the list is proposed.
bool w_mf_sygl::wf_get_printer() {
    // The printers are only read: a print names its printer, the workstation's default stays as it is.
    const QStringList names = Printers::names();
    for (const QString& n : names) ddlb_printer->addItem(n);
    if (names.isEmpty()) return false;
    const QString current = Printers::defaultName().trimmed();
    ddlb_printer->setText(current.isEmpty() ? names.first().trimmed() : current);
    return true;
}

// A failed repair is reported, but opening carries on with the bills as they are.
void w_mf_sygl::wf_dw_check() {
    if (!cashier::repairBills(session().sqlca, is_ctbm)) tellDbFailure(QString());
}

// Reports a database failure once per action and stays silent on its echoes. An error counts as
// the database's when the transaction has failed and the text given is empty or contains the
// transaction's own failure text; any other error is always shown. If cb_f1_clicked can't read the
// bill, that is told, and when its refresh then fails to read the tiles on the same broken
// connection no second box appears.
void w_mf_sygl::tellDbFailure(const QString& lead, const QString& error) {
    const Transaction& sqlca = session().sqlca;
    const bool ofDatabase = dbFailed(sqlca) && (error.isEmpty() || error.contains(sqlca.failure().text));
    if (ofDatabase && m_toldDbFailure) return;
    m_toldDbFailure = m_toldDbFailure || ofDatabase;
    dbFailureBox(sqlca, lead, error);
}

// --- Layouts and tiles -----------------------------------------------------------------------------

void w_mf_sygl::wf_cb_enable() {
    // Restores the idle view: the tiles and the selected bill are visible and F8 and F9 have
    // nothing to confirm.
    for (Button* b : {cb_f1, cb_f2, cb_f3, cb_f4, cb_f5, cb_f6, cb_f7, cb_esc}) b->setEnabled(true);
    for (Button* b : {cb_f8, cb_f9}) b->setEnabled(false);
    dw_1->hide();
    dw_2->hide();
    dw_7->show();
    dw_8->show();
    dw_9->show();
}

void w_mf_sygl::wf_cb_disable() {
    for (Button* b : {cb_f1, cb_f2, cb_f3, cb_f4, cb_f5, cb_f6, cb_f7, cb_esc}) b->setEnabled(false);
    for (Button* b : {cb_f8, cb_f9}) b->setEnabled(true);
    dw_1->show();
    dw_2->show();
    dw_7->hide();
    dw_8->hide();
    dw_9->hide();
}

// guarded calls this after each action, so the buttons follow ii_action whatever the handler did
// to them; F8 and F9 are available exactly when F1 to F7 are not.
void w_mf_sygl::syncButtons() {
    // A pending print or checkout is carried on or abandoned before anything else starts.
    const bool idle = ii_action == 0;
    for (Button* b : {cb_f1, cb_f2, cb_f3, cb_f4, cb_f5, cb_f6, cb_f7}) b->setEnabled(idle);
    for (Button* b : {cb_f8, cb_f9}) b->setEnabled(!idle);
}

// Reads the positions of the venue into source and copies them to the tile view; code, caption and
// state name the columns to take, so one routine serves both rooms and staff. Returns false when
// the read failed, in which case a message has been given for this action and callers add none.
bool w_mf_sygl::showTiles(DataStore* source, const char* code, const char* caption, const char* state,
                          const QString& noun) {
    // Tiles that cannot be read again stay as they were: the cashier still has the positions to choose.
    if (source->retrieve({is_ctbm}) < 0) {
        // Which text appears depends on what the action has already achieved. If nothing was
        // committed, or the trouble is not the database's, it is a plain read failure. After a
        // commit the cashier is told only that the refresh failed, preceded by the news that the
        // bill is settled if m_settledIn names the current action; otherwise a finished checkout
        // could look failed and be repeated.
        const Transaction& sqlca = session().sqlca;
        if (!sqlca.committedInAction() || !dbFailed(sqlca)) {
            tellDbFailure(noun + QStringLiteral("读取失败!!!"));
        } else if (!m_toldDbFailure) {
            // What the action saved stands: a bill settled is told as settled, and only the tiles were not
            // read again.
            m_toldDbFailure = true;
            const QString settled =
                m_settledIn == Transaction::currentAction() ? QStringLiteral("帐单已经结帐，") : QString();
            tellReadFailure(sqlca, settled + noun + QStringLiteral("刷新失败!!!"));
        }
        return false;
    }
    // Remembers which connection these rows came from; guarded compares it after each action to
    // notice a reconnect. It is set only after a successful read, so a failed one leaves the rows
    // marked as old.
    m_readOn = session().sqlca.connectionNumber();
    QList<cashier::Tile> tiles;
    for (long r = 1; r <= source->rowCount(); ++r)
        tiles.append({source->getItemString(r, QString::fromLatin1(code)),
                      source->getItemString(r, QString::fromLatin1(caption)),
                      source->getItemString(r, QString::fromLatin1(state))});
    cashier::layTiles(*dw_7->dataStore(), tiles, settings.ii_twsl);
    dw_7->setEmptyText(noTilesText(staffTiles()));
    dw_7->refresh();
    return true;
}

bool w_mf_sygl::wf_dw_drft() { return showTiles(dw_0, "th", "mc", "zt00", QStringLiteral("房台")); }

bool w_mf_sygl::wf_dw_fwy() { return showTiles(dw_00, "fwyh", "fwyxm", "ztbz", QStringLiteral("服务员")); }

// The result tells callers whether the positions are on screen. tellNoPosition and billFor use it
// to hold back their own message when the read failure has already been reported.
bool w_mf_sygl::wf_tiles() {
    const bool read = staffTiles() ? wf_dw_fwy() : wf_dw_drft();
    dw_7->setFocus();
    return read;
}

// Distinguishes two reasons for having no position: none is set up at all, and then the message
// says where to do it, or there are tiles and none has been chosen.
void w_mf_sygl::tellNoPosition(const QString& verb) {
    if (!wf_tiles()) return;
    if (dw_7->dataStore()->rowCount() == 0)
        info(noTilesText(staffTiles()) + QStringLiteral("!!!"));
    else
        info(QStringLiteral("请先选择需要") + verb + QStringLiteral("的") + positionNoun(staffTiles()) +
             QStringLiteral("!!!"));
}

void w_mf_sygl::openAgain() {
    // If an action is still running, guarded refuses and nothing is read; that action refreshes
    // the view on its own account.
    guarded([this] { wf_tiles(); });
}

// Brings the lines and the bill card in step with is_xfdh, so it has to run after that number was
// changed or cleared.
void w_mf_sygl::retrieveSelection() {
    dw_8->retrieve({is_xfdh});
    dw_9->retrieve({is_xfdh});
}

void w_mf_sygl::dw_7_clicked() {
    // The selection runs once the click has been handled, with the cell the click made current.
    post([this] { guarded([this] { dw_7_doubleclicked(); }); });
}

// Takes over the position under the current cell. One with an open bill shows that bill; one
// without leads straight to opening one.
void w_mf_sygl::dw_7_doubleclicked() {
    // While a print or checkout is pending the selection stays on its bill.
    if (ii_action != 0) return;
    const long row = dw_7->getRow();
    if (row < 1) return;
    const QString column = dw_7->getColumnName();
    DataStore* tiles = dw_7->dataStore();
    is_mc = tiles->getItemString(row, column);
    // The old selection is dropped before the lookup, so a failed read leaves no bill of another
    // position for the next key to act on.
    is_hyh.clear();
    is_xfdh.clear();
    // A tile's code lies in a column called f plus the two characters after the first letter of
    // the clicked column: for a current column "c05", mid(1, 2) gives "05" and the code is read
    // from "f05".
    is_th = tiles->getItemString(row, u'f' + column.mid(1, 2));
    const cashier::OpenBill bill = cashier::findOpenBill(session().sqlca, is_ctbm, is_th);
    if (bill.failed) return tellDbFailure(QStringLiteral("帐单读取失败!!!"), session().sqlca.sqlerrtext);
    is_xfdh = bill.cydh;
    is_hyh = bill.hyh;
    if (!is_xfdh.isEmpty()) {
        retrieveSelection();
        // Keeps the bill row that wf_yhje later spreads an amount over; it has to match the lines
        // just loaded into dw_8.
        dw_11->retrieve({is_xfdh});
        return;
    }
    dw_8->reset();
    dw_9->reset();
    dw_11->reset();
    // A cell without a tile chooses nothing: there is nothing to open and nothing to say.
    if (is_th.isEmpty()) {
        wf_tiles();
        return;
    }
    // Called directly and not through pressF(1): this code already runs inside guarded, which
    // would turn a nested call away.
    cb_f1_clicked();
}

void w_mf_sygl::dw_8_rowfocuschanged(long currentrow) {
    if (dw_8->rowCount() > 0) dw_8->highlightRow(currentrow);
}

// --- Keys -------------------------------------------------------------------------------------------

bool w_mf_sygl::guarded(const std::function<void()>& action) {
    // Message boxes and dialogs process events while they wait, so another key can arrive in the
    // middle of an action. Such a call returns false without running anything.
    if (m_busy) return false;
    m_busy = true;
    m_toldDbFailure = false;
    // The destructor clears m_busy and updates the buttons on every way out, an exception
    // included; without that one failed action would lock all keys. It runs after the re-reading
    // below, so that too is covered by the lock. A window closed by the action is left alone.
    struct Done {
        w_mf_sygl* w;
        ~Done() {
            w->m_busy = false;
            if (!w->isClosed()) w->syncButtons();
        }
    } done{this};
    action();
    // Rows read on a connection that has gone since are read again on the new one.
    if (!isClosed() && m_readOn != session().sqlca.connectionNumber() && session().sqlca.isConnected()) {
        wf_tiles();
        retrieveSelection();
    }
    return true;
}

// F1 to F7 need an idle window, F8 and F9 a pending action. With a checkout pending (ii_action 7),
// F2 returns false and does nothing, while F8 goes ahead. The result is false as well when guarded
// refuses.
bool w_mf_sygl::pressF(int n) {
    if ((n <= 7 && ii_action != 0) || (n >= 8 && ii_action == 0)) return false;
    return guarded([this, n] {
        switch (n) {
            case 1:
                cb_f1_clicked();
                break;
            case 2:
                cb_f2_clicked();
                break;
            case 3:
                cb_f3_clicked();
                break;
            case 4:
                cb_f4_clicked();
                break;
            case 5:
                cb_f5_clicked();
                break;
            case 6:
                cb_f6_clicked();
                break;
            case 7:
                cb_f7_clicked();
                break;
            case 8:
                cb_f8_clicked();
                break;
            case 9:
                cb_f9_clicked();
                break;
            default:
                break;
        }
    });
}

// The key codes are consecutive, so F3 gives vk::F3 - vk::F1 + 1 = 3. Escape does not close the
// window: it moves the focus to the exit button, or to the confirm button while something is
// pending.
void w_mf_sygl::key(int code, int) {
    if (code >= vk::F1 && code <= vk::F9) {
        pressF(code - vk::F1 + 1);
    } else if (code == vk::Enter) {
        postKey(vk::Tab);
    } else if (code == vk::Escape) {
        (ii_action != 0 ? cb_f8 : cb_esc)->setFocus();
    }
}

// --- Opening a bill ---------------------------------------------------------------------------------

void w_mf_sygl::cb_f1_clicked() {
    // Opens a bill in stages: check the position, ask, take an optional member card with its
    // password, collect shift, rates and position data, store the bill, then go on to the item
    // dialog. Nothing is stored before cashier::openBill, so each earlier exit leaves the database
    // without a new bill.
    Session& s = session();
    Transaction& sqlca = s.sqlca;
    auto refresh = [this] {
        wf_tiles();
        retrieveSelection();
        dw_7->setFocus();
    };
    if (is_th.isEmpty()) {
        tellNoPosition(QStringLiteral("开单"));
        retrieveSelection();
        return;
    }
    // The position is looked up again even when a tile click has just done so, because another
    // workstation may have opened a bill there. The same can still happen while the cashier
    // answers the dialogs below, which is why openBill has an outcome Taken of its own.
    const cashier::OpenBill open = cashier::findOpenBill(sqlca, is_ctbm, is_th);
    if (open.failed) {
        tellDbFailure(QStringLiteral("帐单读取失败!!!"), sqlca.sqlerrtext);
        return refresh();
    }
    if (open.found()) {
        info(positionText(is_th, is_mc) + QStringLiteral(" 已经使用，不能重复!!!"));
        return refresh();
    }
    if (!ask(positionText(is_th, is_mc) + QStringLiteral(" 需要登记使用吗？"))) return refresh();

    cashier::NewBill bill;
    Decimal xfzk;
    is_hyh.clear();
    // Emptied before the card dialog opens, so that an empty scode afterwards means no card was
    // given and not a leftover from another window.
    s.gs_find.scode.clear();
    openWindow(QStringLiteral("w_cy_hykh"));
    const QString card = s.gs_find.scode;
    if (!card.isEmpty()) {
        is_hyh = card;
        Values m;
        QString hylx;
        const long found = sqlca.selectInto(
            QStringLiteral("SELECT xm, xb, mm, xfzk, hylx, bz FROM cy_hyzl WHERE yzbm = ?"), {card}, m);
        // selectInto answers 0 for a row, 100 for none and -1 for a failure. The failure is
        // handled apart, as treating it like 100 would tell the cashier that a valid card has no
        // member.
        if (found == -1) {
            tellDbFailure(QStringLiteral("会员资料读取失败，没有开单!!!"), sqlca.sqlerrtext);
            return refresh();
        }
        if (found == 100) {
            // A card no member has opens no member's bill: the cashier opens it without one, or not at all.
            is_hyh.clear();
            if (!ask(QStringLiteral("没有卡号为 %1 的会员，需要不用会员卡登记使用吗？").arg(card)))
                return refresh();
        } else {
            bill.gkxm = text(m[0]);
            bill.zh = text(m[1]);
            xfzk = m[3].toDecimal();
            hylx = text(m[4]);
            bill.bz = text(m[5]);
            // The password is asked for only when the member has one stored. An empty answer
            // counts as wrong, and no bill is opened then.
            const QString stored = text(m[2]);
            if (!stored.isEmpty()) {
                s.gs_find.scode.clear();
                s.gs_find.sname = card;
                openWindow(QStringLiteral("w_cy_hymm"));
                const QString typed = s.gs_find.scode;
                s.gs_find.scode.clear();  // the password does not stay in the shared record
                if (typed.isEmpty() || !password::verify(stored, typed)) {
                    info(QStringLiteral("密码错误，不能用此会员卡结帐!!!"));
                    return;
                }
            }
            // Turns the member type code into its description; it is stored with the bill as tdh,
            // and wf_load_bill reads it back into is_klx.
            if (auto v = sqlca.selectValue(QStringLiteral("SELECT mc FROM xt_dmb WHERE xm = ? AND bm = ?"),
                                           {QStringLiteral("会员类别"), hylx}))
                bill.tdh = text(*v);
        }
    }

    // One reading of the server's time decides the shift, the time-slot rates and the opening
    // stamp. Separate readings could fall on either side of a shift change and disagree.
    const cashier::Stamp now = cashier::serverStamp(sqlca);
    bill.bcbh = cashier::shiftAt(sqlca, is_ctbm, now.hhmm());
    Values venue;
    // The venue's rates are read again for each new bill, so changes made since the window was
    // opened apply.
    if (sqlca.selectInto(QStringLiteral("SELECT ctmc, fwf, yhl FROM cy_ctmc WHERE ctbm = ?"), {is_ctbm},
                         venue) == 0) {
        is_ctmc = venue[0].isNull() ? s.gs_ywmc : venue[0].toString();
        id_fwf = venue[1].toDecimal();
        id_yhl = venue[2].toDecimal();
    }
    const cashier::Rates slot = cashier::slotRates(sqlca, is_ctbm, now.hhmm());
    // chooseRate settles between the rate of the time slot and that of the venue. A member's own
    // rate comes last and wins: an xfzk of 85 replaces the yhl chosen before, while 0 leaves it.
    bill.fwf = cashier::chooseRate(slot.fwf, id_fwf);
    bill.yhl = cashier::chooseRate(slot.yhl, id_yhl);
    if (xfzk > Decimal(0)) bill.yhl = xfzk;

    // With staff tiles, is_th is a staff member's number, and that person's card number and name
    // go onto the bill. The result of the query is not tested, so st must be checked for being
    // empty before its columns are read. Otherwise the position supplies its name and zdxf.
    if (staffTiles()) {
        Values st;
        sqlca.selectInto(QStringLiteral("SELECT fwkh, fwyxm FROM cy_fwyk WHERE fwyh = ? AND ctbm = ?"),
                         {is_th, is_ctbm}, st);
        bill.fwyh = st.isEmpty() ? QString() : text(st[0]);
        bill.fwyxm = st.isEmpty() ? QString() : text(st[1]);
        is_mc = bill.fwyxm;
    } else {
        Values pos;
        if (sqlca.selectInto(QStringLiteral("SELECT mc, zdxf FROM cy_bfmc WHERE th = ? AND ctbm = ?"),
                             {is_th, is_ctbm}, pos) == 0) {
            is_mc = text(pos[0]);
            bill.zdxf = pos[1].toDecimal();
        }
    }

    bill.ctbm = is_ctbm;
    bill.skjh = is_skjh;
    bill.skyh = is_skyh;
    bill.skyxm = is_skyxm;
    bill.th = is_th;
    bill.mc = is_mc;
    bill.opened = now;
    bill.hyh = is_hyh;
    const cashier::OpenResult opened = cashier::openBill(sqlca, bill, staffTiles());
    if (opened.outcome == cashier::OpenResult::Taken) {
        info(positionText(is_th, is_mc) + QStringLiteral(" 已经使用，不能重复!!!"));
        return refresh();
    }
    if (opened.outcome == cashier::OpenResult::Failed) {
        tellDbFailure(QStringLiteral("开单失败，没有保存!!!"), opened.error);
        return refresh();
    }
    // The bill number comes from openBill and must be in is_xfdh before the item dialog opens,
    // since openItemDialog passes it on. The refresh waits until the dialog is closed, so it shows
    // the lines entered there.
    is_xfdh = opened.cydh;
    dw_1->retrieve({is_xfdh});

    openItemDialog(bill.zh, QString());
    refresh();
}

// --- Consumption, printing and checkout triggers ------------------------------------------------------

void w_mf_sygl::cb_f2_clicked() {
    const cashier::OpenBill bill = billFor(QStringLiteral("录入消费"));
    // Not found covers both a missing bill and a failed read; billFor has told the cashier in
    // either case.
    if (!bill.found()) return;
    openItemDialog(bill.zh, QString());
    wf_tiles();
    retrieveSelection();
    dw_7->setFocus();
}

// Looks up the open bill of is_th afresh. is_xfdh always ends as what was found, empty if nothing
// was, while is_hyh changes only with a found bill.
cashier::OpenBill w_mf_sygl::selectOpenBill() {
    is_xfdh.clear();
    const cashier::OpenBill bill = cashier::findOpenBill(session().sqlca, is_ctbm, is_th);
    if (bill.failed) tellDbFailure(QStringLiteral("帐单读取失败!!!"), session().sqlca.sqlerrtext);
    is_xfdh = bill.cydh;
    if (bill.found()) is_hyh = bill.hyh;
    return bill;
}

// Lets a key act on the bill still on display after wf_confirm_end, which clears is_th but keeps
// is_xfdh. After a bill of position 8 was printed, F7 finds is_th empty and takes "8" from the
// card in dw_9. The card must show that same bill, belong to this venue and carry jzbz "0";
// otherwise no position is taken and the cashier has to choose one.
void w_mf_sygl::takeShownPosition() {
    if (!is_th.isEmpty() || is_xfdh.isEmpty() || dw_9->rowCount() < 1) return;
    if (dw_9->getItemString(1, QStringLiteral("cydh")) != is_xfdh ||
        dw_9->getItemString(1, QStringLiteral("ctbm")).trimmed() != is_ctbm ||
        dw_9->getItemString(1, QStringLiteral("jzbz")) != u"0")
        return;
    is_th = dw_9->getItemString(1, QStringLiteral("th")).trimmed();
    is_mc = dw_9->getItemString(1, QStringLiteral("mc")).trimmed();
}

// The common entry for F2, F3, F6 and F7: returns the open bill of the position, or gives the
// reason there is none, so that callers can simply stop. verb is put into the messages to name
// what was wanted.
cashier::OpenBill w_mf_sygl::billFor(const QString& verb) {
    takeShownPosition();
    const cashier::OpenBill bill = selectOpenBill();
    if (bill.found() || bill.failed) {
        if (bill.failed) wf_tiles();
        return bill;
    }
    if (is_th.isEmpty()) {
        tellNoPosition(verb);
    } else if (wf_tiles()) {
        info(positionText(is_th, is_mc) + QStringLiteral(" 没有未结帐的消费，不能") + verb +
             QStringLiteral("，请先按 开单_F1 开单!!!"));
    }
    return bill;
}

// Fills the fields that w_mf_lbxf reads in its open(); is_th, is_xfdh and is_hyh must therefore be
// current. svalue is emptied because it carries an item code for the mode "NEW", which is not used
// from here.
void w_mf_sygl::openItemDialog(const QString& zh, const QString& mode) {
    str_data& f = session().gs_find;
    f.scode = is_ctbm;
    f.sname = is_xfdh;
    f.sfilter = is_th;
    f.wtitle = is_hyh;
    f.stable = zh;
    f.dwname = mode;
    f.svalue.clear();
    openWindow(QStringLiteral("w_mf_lbxf"));
}

void w_mf_sygl::cb_f5_clicked() {
    session().gs_find.scode.clear();
    openWindow(QStringLiteral("w_cy_hykh"), Value(QString::fromUtf8(w_cy_hykh::kLookup)));
}

// Loads the bill into dw_1 and dw_2 for the confirm step. An empty result gets a blank row, so
// that reading the fields below has a row to work on. Position, card and tdh are taken from the
// stored bill and replace what the window remembered.
void w_mf_sygl::wf_load_bill() {
    long row = dw_1->retrieve({is_xfdh});
    if (row < 1) row = dw_1->insertRow(0);
    const auto trimmed = [this, row](const char* column) {
        const Value v = dw_1->getItem(row, QString::fromLatin1(column));
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    is_th = trimmed("th");
    is_hyh = trimmed("hyh");
    is_klx = trimmed("tdh");
    long line = dw_2->retrieve({is_xfdh});
    if (line < 1) line = dw_2->insertRow(0);
    dw_2->scrollToRow(line);
    dw_2->setColumn(QStringLiteral("cpbh"));
}

// Before printing, the item dialog reprices and saves the bill unattended. The bill is loaded
// after that, so dw_1 and dw_2 hold the new figures, and without the answer "YES" printing does
// not begin.
void w_mf_sygl::cb_f6_clicked() {
    Session& s = session();
    const cashier::OpenBill bill = billFor(QStringLiteral("打单"));
    if (!bill.found()) return;
    openItemDialog(bill.zh, QStringLiteral("PRN"));
    wf_tiles();
    retrieveSelection();
    wf_load_bill();
    if (s.gs_find.dwname != u"YES") return;
    // The action is marked as pending and confirmed at once, by a direct call since guarded is
    // already active. If the confirm step does not end it, ii_action stays 6 and the cashier goes
    // on with F8 or F9.
    ii_action = 6;
    cb_f8_clicked();
}

void w_mf_sygl::cb_f7_clicked() {
    if (!billFor(QStringLiteral("结帐")).found()) return;
    wf_load_bill();
    // As with printing, the checkout is confirmed immediately; if it is not completed, ii_action
    // stays 7, and syncButtons then offers F8 and F9 alone.
    ii_action = 7;
    cb_f8_clicked();
    wf_tiles();
}

// --- Confirm and cancel ---------------------------------------------------------------------------------

void w_mf_sygl::cb_f8_clicked() {
    Transaction& sqlca = session().sqlca;
    const cashier::Stamp now = cashier::serverStamp(sqlca);
    is_xfrq = now.date;
    is_xfsj = now.time;
    is_bcbh = cashier::shiftAt(sqlca, is_ctbm, now.hhmm());
    // Starts as true so that a confirm with no bill or no row in dw_1 still returns the window to
    // idle. False from the print or checkout keeps the action pending for another F8, or for F9 to
    // abandon it.
    bool ended = true;
    if ((ii_action == 6 || ii_action == 7) && !is_xfdh.isEmpty() && dw_1->getRow() > 0)
        ended = ii_action == 6 ? wf_confirm_print() : wf_confirm_checkout();
    if (ended) wf_confirm_end();
}

bool w_mf_sygl::wf_confirm_print() { return cashier::ConfirmAction(*this).print(); }

bool w_mf_sygl::wf_confirm_checkout() {
    cashier::ConfirmAction action(*this);
    const bool ended = action.checkout();
    // Records in which action the bill was settled, so that showTiles can say so if the tiles
    // can't be read again afterwards. The result of the checkout itself tells only whether the
    // pending state ends.
    if (action.settled()) m_settledIn = Transaction::currentAction();
    return ended;
}

// Returns the window to idle. is_xfdh is kept on purpose of the flow: retrieveSelection goes on
// showing the bill just handled, and takeShownPosition can pick its position up from there.
void w_mf_sygl::wf_confirm_end() {
    is_th.clear();
    is_hyh.clear();
    is_jzbz.clear();
    is_zzbz.clear();
    ii_action = 0;
    dw_1->setReadOnly(true);
    dw_2->setReadOnly(true);
    // The tiles first: a failure to read them again after a checkout is told as theirs.
    wf_tiles();
    retrieveSelection();
    wf_cb_enable();
}

void w_mf_sygl::resetGrid(DataView* dw) {
    dw->reset();
    const long row = dw->insertRow(0);
    if (row > 0) dw->scrollToRow(row);
}

void w_mf_sygl::cb_f9_clicked() {
    const cashier::Stamp now = cashier::serverStamp(session().sqlca);
    is_xfrq = now.date;
    is_xfsj = now.time;
    // Yes drops the pending action along with its bill: is_xfdh is cleared here too, unlike in
    // wf_confirm_end, so no bill stays selected. No leaves ii_action as it is and points to the
    // confirm button.
    if (ask(QStringLiteral("确实需要放弃当前操作吗？"))) {
        resetGrid(dw_1);
        resetGrid(dw_2);
        is_th.clear();
        is_jzbz.clear();
        is_xfdh.clear();
        is_zzbz.clear();
        ii_action = 0;
        dw_1->setReadOnly(true);
        dw_2->setReadOnly(true);
        wf_cb_enable();
        cb_f1->setFocus();
    } else {
        cb_f8->setFocus();
    }
    retrieveSelection();
    wf_tiles();
}

void w_mf_sygl::cb_esc_clicked() { close(); }

// --- Transfer and revoke ----------------------------------------------------------------------------

void w_mf_sygl::cb_f3_clicked() {
    // Moves the open bill of the chosen position into another open bill of the same venue. The
    // bill to move is settled first by billFor, and its number also goes to the query for the
    // targets on offer.
    Session& s = session();
    Transaction& sqlca = s.sqlca;
    if (!billFor(QStringLiteral("转帐")).found()) return;
    // A lookup with no bill to choose from is not opened: the cashier is told what it would need.
    DataStore targets(QStringLiteral("d_cy_ctxf_l"));
    targets.setTransObject(&sqlca);
    const long offered = targets.retrieve({is_ctbm, is_xfdh});
    if (offered < 0) return tellDbFailure(QStringLiteral("帐单读取失败!!!"), sqlca.sqlerrtext);
    if (offered == 0) {
        info(QStringLiteral("没有可以转入的未结帐消费单，请先在转入的") + positionNoun(staffTiles()) +
             QStringLiteral("开单!!!"));
        return;
    }

    str_data& f = s.gs_find;
    // scode is emptied because w_find answers in it; dwname names the list to show, and sname and
    // svalue carry the same venue and bill number as the query above.
    f.scode.clear();
    f.dwname = QStringLiteral("d_cy_ctxf_l");
    f.sname = is_ctbm;
    f.svalue = is_xfdh;
    f.sfilter.clear();
    openWindow(QStringLiteral("w_find"));
    const QString chosen = f.scode;
    // Cancelling the lookup or choosing the bill itself ends the transfer without a message.
    if (chosen.isEmpty() || chosen == is_xfdh) return;

    // The list may have aged while the cashier was choosing, so the chosen bill is looked up again
    // and must still be an open one of this venue.
    const cashier::TransferTarget target = cashier::findTransferTarget(sqlca, is_ctbm, chosen);
    if (target.failed) return tellDbFailure(QStringLiteral("帐单读取失败!!!"), sqlca.sqlerrtext);
    if (!target.found()) {
        info(QStringLiteral("转入的帐单不是本店未结帐的帐单，不能转帐!!!"));
        wf_tiles();
        return;
    }
    if (!ask(QStringLiteral("确实要将 ") + positionText(is_th, is_mc) + QStringLiteral(" 的消费转入 ") +
             positionText(target.th, target.mc) + QStringLiteral(" 吗？")))
        return;
    const cashier::ChangeResult r =
        cashier::transferBill(sqlca, is_ctbm, is_xfdh, is_th, target, is_skyh, is_skyxm, staffTiles());
    wf_tiles();
    // Refused means that the bill was no longer open when the transfer was attempted; it is told
    // apart from a database failure, which carries its own error text.
    if (r.outcome == cashier::ChangeResult::Done)
        info(QStringLiteral("消费由 ") + positionText(is_th, is_mc) + QStringLiteral("  ===>>> 转向 ") +
             positionText(target.th, target.mc) + QStringLiteral("  转帐成功!!!"));
    else if (r.outcome == cashier::ChangeResult::Refused)
        info(QStringLiteral("帐单已经结帐或转帐，不能转帐!!!"));
    else
        tellDbFailure(QStringLiteral("转帐失败，帐单没有改变!!!"), r.error);
}

void w_mf_sygl::cb_f4_clicked() {
    Session& s = session();
    Transaction& sqlca = s.sqlca;
    // Revoking goes by the chosen tile alone: takeShownPosition is not called here, so a bill that
    // is merely still on display can't be revoked without choosing its position first.
    if (is_th.isEmpty()) return tellNoPosition(QStringLiteral("撤消"));
    // A position without an open bill is told so before an authoriser is asked for nothing.
    const cashier::OpenBill bill = selectOpenBill();
    if (!bill.found()) {
        if (!bill.failed) info(positionText(is_th, is_mc) + QStringLiteral(" 没有未结帐的消费，不能撤消!!!"));
        wf_tiles();
        return;
    }
    // An XT_XSQX style setting of "1" in is_xsqx skips the authoriser. Otherwise w_cy_sqmm must
    // come back with a non-empty scode, which is cleared first so that an older value can't count
    // as consent.
    if (settings.is_xsqx != u"1") {
        s.gs_find.scode.clear();
        s.gs_find.sname.clear();
        openWindow(QStringLiteral("w_cy_sqmm"));
        if (s.gs_find.scode.isEmpty()) return;
    }
    if (!ask(QStringLiteral("确实要撤消编码为 ") + positionText(is_th, is_mc) +
             QStringLiteral(" 的所有消费吗？")))
        return;
    const cashier::ChangeResult r =
        cashier::revokeBill(sqlca, is_ctbm, is_xfdh, is_th, cashier::serverStamp(sqlca), staffTiles());
    wf_tiles();
    if (r.outcome == cashier::ChangeResult::Done)
        info(positionText(is_th, is_mc) + QStringLiteral(" 已经撤消!!!"));
    else if (r.outcome == cashier::ChangeResult::Refused)
        info(QStringLiteral("帐单已经结帐，不能撤消!!!"));
    else
        tellDbFailure(QStringLiteral("撤消失败，帐单没有改变!!!"), r.error);
}

// --- Stock ------------------------------------------------------------------------------------------

bool w_mf_sygl::wf_spkc() {
    // Unless is_spkc is "1" there is nothing to post and the step counts as successful. The lines
    // come from dw_2, so wf_load_bill must have filled it.
    if (settings.is_spkc != u"1") return true;
    QList<cashier::SoldLine> lines;
    for (long r = 1; r <= dw_2->rowCount(); ++r)
        lines.append(
            {dw_2->getItemString(r, QStringLiteral("cpbm")), dw_2->getItemString(r, QStringLiteral("dwbh")),
             dw_2->getItemDecimal(r, QStringLiteral("xssl")), dw_2->getItemDecimal(r, QStringLiteral("xsdj")),
             dw_2->getItemString(r, QStringLiteral("chr"))});
    // The posting date is the workstation's, as the goods in/out windows keep their days.
    return cashier::postSoldGoods(session().sqlca, lines, settings.is_gsbh, datetext::today());
}

// --- Pricing ---------------------------------------------------------------------------------------

void w_mf_sygl::wf_xsje() {
    // Reprices the loaded bill in the buffers of dw_2 and dw_1 and keeps the points base that
    // pricing returns. The current row is remembered because pricing may move it.
    const long current = dw_2->getRow();
    pricing::Options options;
    options.categories = dw_10;
    const pricing::Result r =
        pricing::priceBill(session().sqlca, *dw_2->dataStore(), dw_1->dataStore(),
                           {Value(is_hyh), Value(is_xfdh), is_ctbm}, pricingSettings, options);
    id_jfje = r.points;
    if (current > 0) dw_2->setRow(current);
    dw_2->setFocus();
}

// Works the points base out again from the lines and categories without repricing the bill.
void w_mf_sygl::wf_jfje() { id_jfje = pricing::pointsBase(*dw_2->dataStore(), *dw_10); }

bool w_mf_sygl::wf_yhje(const Decimal& p_xfje, const Decimal& p_ysje) {
    // Plans from what is loaded, the bills in dw_11 and the lines in dw_8, and then applies the
    // plan through the transaction. Both must hold the selected bill, as dw_7_doubleclicked leaves
    // them.
    const pricing::SpreadPlan plan =
        pricing::planSpread(pricing::Num(p_xfje), pricing::Num(p_ysje), pricing::spreadBills(*dw_11),
                            pricing::spreadLines(*dw_8->dataStore()));
    return pricing::applySpread(session().sqlca, plan);
}

// --- The bill grids ---------------------------------------------------------------------------------

long w_mf_sygl::dw_itemerror() {
    info(QStringLiteral("输入的数据项错误，请检查!!!"));
    return 1;
}

void w_mf_sygl::lookupStaff() {
    // Lets the cashier pick a staff member and writes number and name to the bill together. If
    // neither number nor name matches, both fields are emptied, so no name stands without its
    // number.
    Session& s = session();
    str_data& f = s.gs_find;
    f.dwname = QStringLiteral("d_cy_fwyxm_l");
    f.sfilter = is_ctbm;
    f.scode.clear();
    openWindow(QStringLiteral("w_find"));
    const QString code = f.scode;
    if (!code.isEmpty()) {
        const long row = dw_1->getRow();
        // A staff number of the bill's venue first; a name only when no number matches.
        QList<Values> found = s.sqlca.selectAll(
            QStringLiteral("SELECT fwyh, fwyxm FROM cy_fwyk WHERE ctbm = ? AND fwyh = ?"), {is_ctbm, code});
        // Several people can share a name; the sort by fwyh makes the first number win each time
        // instead of leaving it to the database.
        if (found.isEmpty())
            found = s.sqlca.selectAll(
                QStringLiteral("SELECT fwyh, fwyxm FROM cy_fwyk WHERE ctbm = ? AND fwyxm = ? ORDER BY fwyh"),
                {is_ctbm, code});
        const QString number = found.isEmpty() ? QString() : text(found.first()[0]);
        if (row > 0) {
            dw_1->setItem(row, QStringLiteral("fwyh"), number);
            dw_1->setItem(row, QStringLiteral("fwyxm"),
                          number.isEmpty() ? QString() : text(found.first()[1]));
        }
        dw_1->setColumn(QStringLiteral("fwyxm"));
    }
    dw_1->setFocus();
}

void w_mf_sygl::lookupPosition() {
    Session& s = session();
    str_data& f = s.gs_find;
    f.dwname = QStringLiteral("d_cy_bfmc_l");
    f.sfilter = is_ctbm;
    f.scode.clear();
    openWindow(QStringLiteral("w_find"));
    const QString code = f.scode;
    const long row = dw_1->getRow();
    // The answer is read back from cy_bfmc for this venue, and th and mc are set as a pair; if the
    // position is not found there, the row keeps what it had.
    if (!code.isEmpty() && row > 0) {
        Values pos;
        if (s.sqlca.selectInto(QStringLiteral("SELECT th, mc FROM cy_bfmc WHERE ctbm = ? AND th = ?"),
                               {is_ctbm, code}, pos) == 0) {
            dw_1->setItem(row, QStringLiteral("th"), pos[0]);
            dw_1->setItem(row, QStringLiteral("mc"), pos[1]);
        }
        dw_1->setColumn(QStringLiteral("th"));
    }
    dw_1->setFocus();
}

// Returns 1 for keys dealt with here and 0 for the rest. F1 means lookup inside this grid, which
// is why the range passed on to pressF begins at F2.
long w_mf_sygl::dw_1_key(int code) {
    const QString column = dw_1->getColumnName();
    if (code == vk::F1) {
        if (column == u"fwyxm")
            lookupStaff();
        else if (column == u"th")
            lookupPosition();
        return 1;
    }
    if (code == vk::Enter) {
        // Enter in rs or yhl jumps to the confirm button; in other columns it moves on like Tab.
        if (column == u"rs" || column == u"yhl")
            cb_f8->setFocus();
        else
            dw_1->postKey(vk::Tab);
        return 1;
    }
    if (code >= vk::F2 && code <= vk::F9) {
        pressF(code - vk::F1 + 1);
        return 1;
    }
    if (code == vk::Escape) {
        (ii_action != 0 ? cb_f8 : cb_esc)->setFocus();
        return 1;
    }
    return 0;
}

long w_mf_sygl::dw_2_key(int code) {
    const long r = dw_2->getRow();
    const QString c = dw_2->getColumnName();
    if (code >= vk::F2 && code <= vk::F9) {
        pressF(code - vk::F1 + 1);
        return 1;
    }
    // F1 is swallowed so that it does not reach the window, where it would start opening a bill.
    if (code == vk::F1) return 1;
    if (code == vk::Escape) {
        dw_1->setColumn(QStringLiteral("fwyxm"));
        dw_1->setFocus();
        return 1;
    }
    if (code != vk::Enter) return 0;
    // In these columns Enter can finish the line; in the others it steps to the next field.
    static const QStringList lineEnd{"xssl", "xsdj", "zkje", "hsbm", "bz"};
    if (!lineEnd.contains(c)) {
        dw_2->postKey(vk::Tab);
        return 1;
    }
    // A new line is added only from the last row, and only once that row has a cpbh and a quantity
    // other than 0. With three rows and xssl 2 on the third, Enter in xsdj appends row 4 with xh
    // "4"; on row 2, or with quantity 0, the key is used up and nothing is added. This keeps blank
    // lines from piling up.
    const Value qty = dw_2->getItem(r, QStringLiteral("xssl"));
    if (r < 1 || r != dw_2->rowCount() || dw_2->getItem(r, QStringLiteral("cpbh")).isNull() || qty.isNull() ||
        qty.toDecimal() == Decimal(0))
        return 1;
    const long n = dw_2->insertRow(0);
    dw_2->scrollToRow(n);
    // Without a bill number the field is set to null and not to an empty string.
    dw_2->setItem(n, QStringLiteral("cydh"), is_xfdh.isEmpty() ? Value() : Value(is_xfdh));
    dw_2->setItem(n, QStringLiteral("xh"), QString::number(n));
    dw_2->highlightRow(n);
    dw_2->setColumn(QStringLiteral("cpbh"));
    dw_2->setFocus();
    return 1;
}

void w_mf_sygl::dw_2_rowfocuschanged(long currentrow) {
    // While a print or checkout is pending the highlight stays where it is.
    if (dw_2->rowCount() > 0 && ii_action == 0) dw_2->highlightRow(currentrow);
}

}  // namespace pelmo
