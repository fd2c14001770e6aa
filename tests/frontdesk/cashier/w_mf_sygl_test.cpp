#include "frontdesk/cashier/w_mf_sygl.h"

#include "base/accounts/password.h"
#include "base/codes/w_cy_bfmc.h"
#include "base/query/w_find.h"
#include "frontdesk/cashier/tile_view.h"
#include "frontdesk/cashier/w_mf_lbxf.h"
#include "frontdesk/frame/menu_model.h"
#include "runtime/dataview/datastore.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"
#include "support/dbfaults.h"
#include "support/frame_shots.h"
#include "sygl_window_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>

using namespace pelmo;
using pelmo::test::activate;
using pelmo::test::pressKey;
using pelmo::test::processEvents;

namespace {

class CashierWindow : public test::SyglWindowTest {
protected:
    QString lastMessage() const { return messages->last() ? messages->last()->text : QString(); }
    static bool idle(const w_mf_sygl* w) {
        for (const Button* b : {w->cb_f1, w->cb_f2, w->cb_f3, w->cb_f4, w->cb_f6, w->cb_f7, w->cb_esc})
            if (!b->isEnabled()) return false;
        return w->ii_action == 0 && !w->cb_f8->isEnabled() && !w->cb_f9->isEnabled() && w->dw_1->isHidden() &&
               w->dw_2->isHidden() && !w->dw_7->isHidden() && !w->dw_8->isHidden() && !w->dw_9->isHidden() &&
               w->cb_f5->isHidden();
    }
    void openBillAt(const QString& th) {
        exec("INSERT INTO cy_ctxf (cydh, jzdh, ctbm, th, mc, jzbz, ysje) VALUES (?, ?, '01', ?, ?, '0', 10)",
             {QStringLiteral("B") + th, QStringLiteral("B") + th, th, QStringLiteral("房") + th});
        exec("UPDATE cy_bfmc SET zt00 = 'OC' WHERE ctbm = '01' AND th = ?", {th});
    }
    /// Opens the bill of a free tile: the question answered Yes, no member card, the item dialog closed.
    void openByClick(w_mf_sygl* w, const QString& th, str_data* request = nullptr) {
        messages->answer(1, QStringLiteral("需要登记使用吗？"));
        answer("w_cy_hykh", QString());
        itemDialog(request);
        clickTile(w, th);
    }
};

TEST_F(CashierWindow, OpensFromTheMenuWithTheDefaultsOfAnEmptySettingsTable) {
    exec("DELETE FROM xt_jbcs");
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "结帐收银");
    EXPECT_EQ(w->is_ctbm, "01");
    EXPECT_EQ(w->is_skjh, "02");
    EXPECT_EQ(w->is_skyh, "sa");
    EXPECT_EQ(w->is_ctmc, "美发店");
    EXPECT_EQ(w->settings.is_gsbh, "0001");
    EXPECT_EQ(w->settings.ii_twsl, 8);
    EXPECT_EQ(w->settings.ii_sj, 20);
    EXPECT_EQ(w->is_receipt, "r_cy_jzd_rm");
    EXPECT_EQ(w->dw_8->dataObject(), "d_mf_cpxf_s");
    EXPECT_TRUE(idle(w));
    EXPECT_EQ(w->cb_f1->text(), "开单_F1");
    EXPECT_EQ(w->cb_esc->text(), "退出_Esc");
    // Three rooms on one row of eight.
    EXPECT_EQ(w->dw_7->dataStore()->rowCount(), 1);
    EXPECT_EQ(w->dw_7->dataStore()->getItemString(1, "m01"), "一号");
    EXPECT_EQ(w->dw_7->dataStore()->getItemString(1, "m02"), "房A2");
}

TEST_F(CashierWindow, ThirteenPositionsInRowsOfSix) {
    exec("DELETE FROM cy_bfmc");
    for (int i = 1; i <= 13; ++i) room(QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')));
    room("Z1", "02");  // another venue's
    exec("UPDATE cy_bfmc SET zt00 = 'OC', mc = '' WHERE th = 'T07'");
    setting("XT_TWSL", "6");
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    DataStore* t = w->dw_7->dataStore();
    ASSERT_EQ(t->rowCount(), 3);
    EXPECT_EQ(t->getItemString(1, "lch") + t->getItemString(2, "lch") + t->getItemString(3, "lch"), "020304");
    EXPECT_EQ(t->getItemString(1, "f06"), "T06");
    EXPECT_TRUE(t->getItem(1, "f07").isNull());
    EXPECT_EQ(t->getItemString(2, "f01"), "T07");
    EXPECT_EQ(t->getItemString(2, "m01"), "T07");  // no name: the code is the caption
    EXPECT_EQ(t->getItemString(2, "z01"), "OC");
    EXPECT_EQ(t->getItemString(3, "f01"), "T13");
    EXPECT_TRUE(t->getItem(3, "f02").isNull());
    // A click beside the tiles selects nothing and opens nothing.
    w->dw_7->setCurrent(3, 5);
    w->dw_7_clicked();
    processEvents();
    EXPECT_EQ(w->is_th, "");
    EXPECT_EQ(count("SELECT count(*) FROM cy_ctxf"), 0);
    EXPECT_TRUE(messages->shown().isEmpty()) << messages->texts().join(u'\n').toStdString();
}

TEST_F(CashierWindow, StaffTilesByCardNumberThenName) {
    setting("XT_TWLB", "1");
    exec(
        "INSERT INTO cy_fwyk (ctbm, fwyh, fwyxm, fwkh, ztbz) VALUES ('01', '0001', '乙', '002', 'VC'), "
        "('01', '0002', '甲', '001', 'OC'), ('01', '0003', '丙', '002', 'VC'), ('02', '0004', '丁', '000', "
        "'VC')");
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    DataStore* t = w->dw_7->dataStore();
    EXPECT_EQ(t->getItemString(1, "f01") + t->getItemString(1, "f02") + t->getItemString(1, "f03"),
              "000200030001");
    EXPECT_TRUE(t->getItem(1, "f04").isNull());
    EXPECT_EQ(w->dw_8->dataObject(), "d_mf_cpxf_fwy_l");
}

TEST_F(CashierWindow, F1OpensABillAndTheNextBillTakesTheNextSerial) {
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    str_data request;
    openByClick(w, "A1", &request);
    EXPECT_EQ(w->is_xfdh, "MF24050601020001");
    EXPECT_EQ(request.sname, "MF24050601020001");
    EXPECT_EQ(request.scode, "01");
    EXPECT_EQ(request.sfilter, "A1");
    EXPECT_EQ(request.dwname, "");
    EXPECT_EQ(text("SELECT rq FROM cy_ctxf WHERE cydh = 'MF24050601020001'"), "20240506");
    EXPECT_EQ(text("SELECT sj FROM cy_ctxf WHERE cydh = 'MF24050601020001'"), "09:30:00");
    EXPECT_EQ(text("SELECT skyh FROM cy_ctxf WHERE cydh = 'MF24050601020001'"), "sa");
    EXPECT_EQ(text("SELECT zt00 FROM cy_bfmc WHERE th = 'A1'"), "OC");
    EXPECT_EQ(w->dw_7->dataStore()->getItemString(1, "z01"), "OC");
    EXPECT_EQ(w->dw_9->getItemString(1, "cydh"), "MF24050601020001");
    EXPECT_EQ(w->dw_1->getItemString(1, "cydh"), "MF24050601020001");
    EXPECT_EQ(lastMessage(), "A1 号 一号 需要登记使用吗？");
    openByClick(w, "A2");
    EXPECT_EQ(w->is_xfdh, "MF24050601020002");
    // The taken position shows its bill and asks nothing.
    clickTile(w, "A1");
    EXPECT_EQ(w->is_xfdh, "MF24050601020001");
    EXPECT_EQ(w->dw_9->getItemString(1, "cydh"), "MF24050601020001");
    EXPECT_TRUE(idle(w));
}

TEST_F(CashierWindow, AnsweringNoOpensNothing) {
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    messages->answer(2, QStringLiteral("需要登记使用吗？"));
    clickTile(w, "A3");
    EXPECT_EQ(count("SELECT count(*) FROM cy_ctxf"), 0);
    EXPECT_EQ(text("SELECT zt00 FROM cy_bfmc WHERE th = 'A3'"), "VC");
}

TEST_F(CashierWindow, AMemberCardWithItsPassword) {
    exec(
        "INSERT INTO cy_hyzl (yzbm, xm, xb, mm, xfzk, hylx, bz) VALUES ('K1', '钱七', '女', ?, 0.85, '02', "
        "'常客')",
        {password::hash(QStringLiteral("Ab12"))});
    exec("INSERT INTO xt_dmb (xm, bm, mc) VALUES ('会员类别', '02', '金卡')");
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    // A wrong password (the letter case counts) is refused and nothing is written.
    messages->answer(1, QStringLiteral("需要登记使用吗？"));
    answer("w_cy_hykh", "K1");
    answer("w_cy_hymm", "ab12");
    clickTile(w, "A1");
    EXPECT_EQ(lastMessage(), "密码错误，不能用此会员卡结帐!!!");
    EXPECT_EQ(count("SELECT count(*) FROM cy_ctxf"), 0);
    EXPECT_EQ(session->gs_find.scode, "");  // the typed password is not left behind

    messages->answer(1, QStringLiteral("需要登记使用吗？"));
    answer("w_cy_hykh", "K1");
    answer("w_cy_hymm", "Ab12");
    str_data request;
    itemDialog(&request);
    clickTile(w, "A1");
    ASSERT_EQ(count("SELECT count(*) FROM cy_ctxf"), 1);
    EXPECT_EQ(text("SELECT hyh FROM cy_ctxf"), "K1");
    EXPECT_EQ(text("SELECT gkxm FROM cy_ctxf"), "钱七");
    EXPECT_EQ(text("SELECT tdh FROM cy_ctxf"), "金卡");
    EXPECT_EQ(text("SELECT bz FROM cy_ctxf"), "常客");
    EXPECT_TRUE(test::sameValue(committedValue("SELECT yhl FROM cy_ctxf"), "0.85"));
    EXPECT_EQ(request.wtitle, "K1");
    EXPECT_EQ(request.stable, "女");
}

TEST_F(CashierWindow, TransferMovesTheBillAndFreesTheSource) {
    openBillAt("A1");
    openBillAt("A2");
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    clickTile(w, "A1");
    ASSERT_EQ(w->is_xfdh, "BA1");
    onDialog("w_find", [this](Window& win) {
        auto& f = static_cast<w_find&>(win);
        EXPECT_EQ(f.is_list, "d_cy_ctxf_l");
        ASSERT_EQ(f.dw_1->rowCount(), 1);  // the source is not offered
        EXPECT_EQ(f.dw_1->getItemString(1, "cydh"), "BA2");
        f.cb_ok_clicked();
    });
    messages->answer(1, QStringLiteral("确实要将 A1 号 一号 的消费转入 A2 号 房A2 吗？"));
    ASSERT_TRUE(w->pressF(3));
    EXPECT_EQ(lastMessage(), "消费由 A1 号 一号  ===>>> 转向 A2 号 房A2  转帐成功!!!");
    EXPECT_EQ(text("SELECT jzbz FROM cy_ctxf WHERE cydh = 'BA1'"), "6");
    EXPECT_TRUE(test::sameValue(committedValue("SELECT zzje FROM cy_ctxf WHERE cydh = 'BA2'"), "10"));
    EXPECT_EQ(text("SELECT zt00 FROM cy_bfmc WHERE th = 'A1'"), "VC");
    EXPECT_EQ(w->dw_7->dataStore()->getItemString(1, "z01"), "VC");
    // A position without an open bill opens no lookup.
    messages->answer(2, QStringLiteral("需要登记使用吗？"));
    clickTile(w, "A3");
    EXPECT_TRUE(w->pressF(3));
    EXPECT_EQ(lastMessage(), "A3 号 房A3 没有未结帐的消费，不能转帐，请先按 开单_F1 开单!!!");
}

// With no other open bill to move onto, F3 says what the transfer needs instead of an empty lookup.
TEST_F(CashierWindow, TransferWithNoBillToMoveOntoSaysSoAndOpensNoLookup) {
    notOpened({"w_find"});
    openBillAt("A1");
    exec(
        "INSERT INTO cy_ctxf (cydh, jzdh, ctbm, th, jzbz) VALUES ('BX', 'BX', '02', 'A2', '0')");  // elsewhere
    for (const char* twlb : {"0", "1"}) {
        SCOPED_TRACE(twlb);
        setting("XT_TWLB", twlb);
        w_mf_sygl* w = openCashier();
        ASSERT_TRUE(w);
        w->is_th = QStringLiteral("A1");  // the room, or staff member, with the bill
        messages->clear();
        ASSERT_TRUE(w->pressF(3));
        EXPECT_EQ(messages->texts(),
                  QStringList({*twlb == '1' ? "没有可以转入的未结帐消费单，请先在转入的员工开单!!!"
                                            : "没有可以转入的未结帐消费单，请先在转入的卡位开单!!!"}));
        closeWindow("w_mf_sygl");
    }
    EXPECT_EQ(opened, QStringList());
    EXPECT_EQ(text("SELECT jzbz FROM cy_ctxf WHERE cydh = 'BA1'"), "0");
}

// A key that has nothing to act on says what it needs, for rooms and seats and for staff as positions: a
// position chosen first, or an open bill on the chosen one. Nothing opens and nothing is written; while a
// checkout is pending the keys stay silent as before.
TEST_F(CashierWindow, AKeyWithoutAPositionOrAnOpenBillSaysWhatItNeeds) {
    notOpened({"w_cy_hykh", "w_mf_lbxf", "w_find", "w_cy_sqmm", "w_cy_jzfkxx", "w_cy_dyzdxx"});
    exec("INSERT INTO cy_fwyk (ctbm, fwyh, fwyxm, fwkh, ztbz) VALUES ('01', '0001', '甲', '001', 'VC')");
    setting("XT_XSQX", "0");  // F4 would ask an authoriser first
    const struct {
        int key;
        const char* noPosition[2];  // rooms, staff
        const char* noBill[2];      // nullptr: the key opens a bill instead
    } cases[] = {
        {1, {"请先选择需要开单的卡位!!!", "请先选择需要开单的员工!!!"}, {nullptr, nullptr}},
        {2,
         {"请先选择需要录入消费的卡位!!!", "请先选择需要录入消费的员工!!!"},
         {"A2 号 房A2 没有未结帐的消费，不能录入消费，请先按 开单_F1 开单!!!",
          "0001 号 甲 没有未结帐的消费，不能录入消费，请先按 开单_F1 开单!!!"}},
        {3,
         {"请先选择需要转帐的卡位!!!", "请先选择需要转帐的员工!!!"},
         {"A2 号 房A2 没有未结帐的消费，不能转帐，请先按 开单_F1 开单!!!",
          "0001 号 甲 没有未结帐的消费，不能转帐，请先按 开单_F1 开单!!!"}},
        {4,
         {"请先选择需要撤消的卡位!!!", "请先选择需要撤消的员工!!!"},
         {"A2 号 房A2 没有未结帐的消费，不能撤消!!!", "0001 号 甲 没有未结帐的消费，不能撤消!!!"}},
        {6,
         {"请先选择需要打单的卡位!!!", "请先选择需要打单的员工!!!"},
         {"A2 号 房A2 没有未结帐的消费，不能打单，请先按 开单_F1 开单!!!",
          "0001 号 甲 没有未结帐的消费，不能打单，请先按 开单_F1 开单!!!"}},
        {7,
         {"请先选择需要结帐的卡位!!!", "请先选择需要结帐的员工!!!"},
         {"A2 号 房A2 没有未结帐的消费，不能结帐，请先按 开单_F1 开单!!!",
          "0001 号 甲 没有未结帐的消费，不能结帐，请先按 开单_F1 开单!!!"}},
    };
    for (const int staff : {0, 1}) {
        SCOPED_TRACE(staff ? "staff" : "rooms");
        setting("XT_TWLB", staff ? "1" : "0");
        w_mf_sygl* w = openCashier();
        ASSERT_TRUE(w);
        activate(w);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            messages->clear();
            pressKey(vk::F1 + c.key - 1);
            EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.noPosition[staff])});
        }
        // The position chosen and its opening declined: the keys need an open bill on it.
        const QString th = staff ? QStringLiteral("0001") : QStringLiteral("A2");
        messages->answer(2, QStringLiteral("需要登记使用吗？"));
        clickTile(w, th);
        ASSERT_EQ(w->is_th, th);
        for (const auto& c : cases) {
            if (!c.noBill[staff]) continue;
            SCOPED_TRACE(c.key);
            messages->clear();
            pressKey(vk::F1 + c.key - 1);
            EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.noBill[staff])});
        }
        // A pending checkout: the keys do nothing and say nothing, and the window is as it was.
        w->ii_action = 7;
        messages->clear();
        for (const auto& c : cases) pressKey(vk::F1 + c.key - 1);
        EXPECT_TRUE(messages->shown().isEmpty()) << messages->texts().join(u'\n').toStdString();
        EXPECT_EQ(w->is_th, th);
        w->ii_action = 0;
        closeWindow("w_mf_sygl");
    }
    EXPECT_EQ(opened, QStringList());
    EXPECT_EQ(count("SELECT count(*) FROM cy_ctxf"), 0);
}

// The item entry opened on a new bill of a salon with an empty catalogue says in its empty product list
// where the items are set; a list narrowed by a category or a typed text that finds none says nothing.
TEST_F(CashierWindow, TheItemEntryOfAnEmptyCatalogueSaysWhereItsItemsAreSet) {
    const MenuItem bar = *createMenu(QString::fromLatin1(kMenuFull));
    EXPECT_EQ(bar.find("m_mf_a")->text + bar.find("m_mf_a_1")->text, "[&A] 项目管理[&1] 名称价格");
    EXPECT_EQ(bar.find("m_mf_a_1")->action.window, "w_mf_cpzl");
    const QString line = QStringLiteral("消费项目还没有设定，请在[项目管理]-[名称价格]中设定");
    // Whether the grid draws its line: it looks other without it.
    const auto drawsLine = [](DataView* dw) {
        const QString text = dw->emptyText();
        const QImage with = dw->grab().toImage();
        dw->setEmptyText(QString());
        const QImage without = dw->grab().toImage();
        dw->setEmptyText(text);
        return with != without;
    };
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    QStringList seen;
    const auto look = [&](w_mf_lbxf& d) {
        seen << QStringLiteral("%1 rows, %2, %3")
                    .arg(d.dw_1->rowCount())
                    .arg(d.dw_1->emptyText() == line     ? "line"
                         : d.dw_1->emptyText().isEmpty() ? "none"
                                                         : "other")
                    .arg(drawsLine(d.dw_1) ? "drawn" : "not drawn");
    };
    messages->answer(1, QStringLiteral("需要登记使用吗？"));
    answer("w_cy_hykh", QString());
    onDialog("w_mf_lbxf", [&](Window& win) {
        auto& d = static_cast<w_mf_lbxf&>(win);
        look(d);
        d.sle_bm->setText(QStringLiteral("剪"));
        d.wf_dw_find();
        look(d);
        d.sle_bm->clear();
        d.wf_dw_find();
        look(d);
        d.cb_esc_clicked();
    });
    clickTile(w, "A1");
    EXPECT_EQ(seen, QStringList({"0 rows, line, drawn", "0 rows, none, not drawn", "0 rows, line, drawn"}));

    // Items set: the list shows them; a category without items finds none and says nothing.
    exec(
        "INSERT INTO cy_cplb (ctbm, lbbm, lbbh, lbmc) VALUES ('01', '01', '0101', '洗发'), ('01', '02', "
        "'0102', '染发')");
    exec(
        "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, lbbm, dwbh, zwmc, cbdj, xsdj, zkl, fwf, xfe) VALUES "
        "('0100001', '01', '00001', '0101', '01', '洗发', 5, 30, 1, 1, 1)");
    seen.clear();
    onDialog("w_mf_lbxf", [&](Window& win) {
        auto& d = static_cast<w_mf_lbxf&>(win);
        look(d);
        ASSERT_GT(d.ddlb_lb->selectItem(QStringLiteral("[0102] 染发")), 0);
        d.ddlb_lb_selectionchanged();
        look(d);
        d.cb_esc_clicked();
    });
    ASSERT_TRUE(w->pressF(2));
    EXPECT_EQ(seen, QStringList({"1 rows, line, not drawn", "0 rows, none, not drawn"}));
    EXPECT_EQ(messages->texts(), QStringList{"A1 号 一号 需要登记使用吗？"});
}

// A read the database refuses is told as such, and the key says nothing more.
TEST_F(CashierWindow, AFailedReadIsToldAloneByTheKeys) {
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    messages->answer(2, QStringLiteral("需要登记使用吗？"));
    clickTile(w, "A2");
    exec("ALTER TABLE cy_ctxf RENAME TO cy_ctxf_away");
    for (const int key : {2, 3, 4, 6, 7}) {
        SCOPED_TRACE(key);
        messages->clear();
        ASSERT_TRUE(w->pressF(key));
        ASSERT_EQ(messages->texts().size(), 1) << messages->texts().join(u'\n').toStdString();
        EXPECT_TRUE(messages->texts().first().startsWith(QStringLiteral("帐单读取失败!!!")))
            << messages->texts().first().toStdString();
    }
    exec("ALTER TABLE cy_ctxf_away RENAME TO cy_ctxf");
    // No position chosen and the tiles cannot be read again.
    w->dw_7->setCurrent(1, 5);  // a cell without a tile
    w->dw_7_clicked();
    processEvents();
    ASSERT_EQ(w->is_th, "");
    exec("ALTER TABLE cy_bfmc RENAME TO cy_bfmc_away");
    for (const int key : {1, 2, 3, 4, 6, 7}) {
        SCOPED_TRACE(key);
        messages->clear();
        ASSERT_TRUE(w->pressF(key));
        ASSERT_EQ(messages->texts().size(), 1) << messages->texts().join(u'\n').toStdString();
        EXPECT_TRUE(messages->texts().first().startsWith(QStringLiteral("房台读取失败!!!")))
            << messages->texts().first().toStdString();
    }
    exec("ALTER TABLE cy_bfmc_away RENAME TO cy_bfmc");
    EXPECT_EQ(w->dw_7->dataStore()->rowCount(), 1);  // the tiles stay as they were
}

// A venue without positions says in the empty tile area where they are set (the menu's own items), and the
// keys say the same; set up in 卡位设施 and the cashier opened again from its menu item, the tiles are there.
TEST_F(CashierWindow, AVenueWithoutPositionsSaysWhereTheyAreSetUntilTheyAre) {
    const MenuItem bar = *createMenu(QString::fromLatin1(kMenuFull));
    EXPECT_EQ(bar.find("m_mf_s")->text + bar.find("m_mf_s_2")->text, "[&S] 基本设置[&2] 卡位设施");
    EXPECT_EQ(bar.find("m_mf_s_2")->action.window, "w_cy_bfmc");
    EXPECT_EQ(bar.find("m_mf_f")->text + bar.find("m_mf_f_1")->text, "[&F] 员工管理[&1] 员工资料");
    EXPECT_EQ(bar.find("m_mf_f_1")->action.window, "w_mf_fwyxm");
    // Whether the empty area draws anything beside its background.
    const auto drawsInEmptyArea = [](TileView* v) {
        const QImage shot = v->viewport()->grab().toImage();
        const QRgb background = shot.pixel(shot.width() - 1, shot.height() - 1);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) != background) return true;
        return false;
    };
    exec("DELETE FROM cy_bfmc");
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    const struct {
        const char* twlb;
        const char* line;
    } kinds[] = {{"0", "卡位还没有设定，请在[基本设置]-[卡位设施]中设定"},
                 {"1", "员工还没有设定，请在[员工管理]-[员工资料]中设定"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.twlb);
        setting("XT_TWLB", k.twlb);
        w_mf_sygl* w = openCashier();
        ASSERT_TRUE(w);
        processEvents();
        EXPECT_TRUE(messages->shown().isEmpty()) << messages->texts().join(u'\n').toStdString();
        EXPECT_EQ(w->dw_7->dataStore()->rowCount(), 0);
        EXPECT_EQ(w->dw_7->emptyText(), k.line);
        EXPECT_TRUE(drawsInEmptyArea(w->dw_7))
            << w->dw_7->viewport()->width() << "x" << w->dw_7->viewport()->height();
        EXPECT_TRUE(
            test::keepShot(*frame->mainWindow(), QStringLiteral("cashier-no-positions-%1").arg(k.twlb)));
        ASSERT_TRUE(w->pressF(1));
        EXPECT_EQ(messages->texts(), QStringList{k.line + QStringLiteral("!!!")});
        messages->clear();
        closeWindow("w_mf_sygl");
    }

    // Set up while the cashier is open: it shows them when opened again from its menu item.
    setting("XT_TWLB", "0");
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    auto* positions = openFromMenu<w_cy_bfmc>("m_mf_s_2", "w_cy_bfmc");
    ASSERT_TRUE(positions);
    addRow(positions, {{"th", "1"}, {"mc", "一号位"}});
    closeWindow("w_cy_bfmc");
    ASSERT_EQ(openCashier(), w);
    ASSERT_EQ(w->dw_7->dataStore()->rowCount(), 1);
    EXPECT_EQ(w->dw_7->dataStore()->getItemString(1, "m01"), "一号位");
    messages->clear();
    ASSERT_TRUE(w->pressF(1));
    EXPECT_EQ(messages->texts(), QStringList{"请先选择需要开单的卡位!!!"});
    EXPECT_TRUE(test::keepShot(*frame->mainWindow(), QStringLiteral("cashier-first-position")));
}

// The target of a transfer shows on its card 客单详细情况 what its lines, the print and the checkout count:
// its own bill with the one moved into it.
TEST_F(CashierWindow, AfterATransferTheTargetsCardShowsTheAmountsOfBothBills) {
    for (const auto& [th, amount] : {std::pair("A1", 250), std::pair("A2", 175)}) {
        const QString cydh = QStringLiteral("B") + QString::fromLatin1(th);
        exec(
            "INSERT INTO cy_ctxf (cydh, jzdh, ctbm, th, mc, jzbz, xfje, ysje) VALUES (?, ?, '01', ?, ?, '0', "
            "?, ?)",
            {cydh, cydh, th, QStringLiteral("房") + th, amount, amount});
        exec(
            "INSERT INTO cy_cpxf (cydh, cpbm, xh, zwmc, xssl, xsdj, xsje, zkje, chr, th) "
            "VALUES (?, '0100001', '001', '烫发', 1, ?, ?, ?, '', ?)",
            {cydh, amount, amount, amount, th});
        exec("UPDATE cy_bfmc SET zt00 = 'OC' WHERE ctbm = '01' AND th = ?", {th});
    }
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    clickTile(w, "A2");
    EXPECT_EQ(w->dw_9->getItemDecimal(1, "xfje"), Decimal(175));
    clickTile(w, "A1");
    onDialog("w_find", [](Window& win) { static_cast<w_find&>(win).cb_ok_clicked(); });
    messages->answer(1, QStringLiteral("确实要将 A1 号 一号 的消费转入 A2 号 房A2 吗？"));
    ASSERT_TRUE(w->pressF(3));
    clickTile(w, "A2");
    ASSERT_EQ(w->is_xfdh, "BA2");
    EXPECT_EQ(w->dw_9->getItemDecimal(1, "xfje"), Decimal(425));
    EXPECT_EQ(w->dw_9->getItemDecimal(1, "ysje"), Decimal(425));
    Decimal lines;
    for (long r = 1; r <= w->dw_8->rowCount(); ++r) lines += w->dw_8->getItemDecimal(r, "zkje");
    EXPECT_EQ(lines, Decimal(425));
    EXPECT_EQ(w->dw_9->getItemString(1, "jzbz"), "0");
    // Nothing of the card is written back: the headers keep their own amounts.
    EXPECT_TRUE(test::sameValue(committedValue("SELECT xfje FROM cy_ctxf WHERE cydh = 'BA2'"), "175"));
    EXPECT_TRUE(test::sameValue(committedValue("SELECT xfje FROM cy_ctxf WHERE cydh = 'BA1'"), "250"));
}

TEST_F(CashierWindow, RevokeAfterAuthorisation) {
    openBillAt("A1");
    exec("INSERT INTO cy_ctxf (cydh, jzdh, ctbm, th, jzbz) VALUES ('BX', 'BA1', '01', 'A3', '6')");
    setting("XT_XSQX", "0");
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    clickTile(w, "A1");
    answer("w_cy_sqmm", QString());  // refused: nothing asked, nothing changed
    ASSERT_TRUE(w->pressF(4));
    EXPECT_EQ(text("SELECT jzbz FROM cy_ctxf WHERE cydh = 'BA1'"), "0");
    answer("w_cy_sqmm", "OK");
    messages->answer(1, QStringLiteral("确实要撤消编码为 A1 号 一号 的所有消费吗？"));
    ASSERT_TRUE(w->pressF(4));
    EXPECT_EQ(lastMessage(), "A1 号 一号 已经撤消!!!");
    EXPECT_EQ(text("SELECT jzbz FROM cy_ctxf WHERE cydh = 'BA1'") +
                  text("SELECT jzbz FROM cy_ctxf WHERE cydh = 'BX'"),
              "99");
    EXPECT_EQ(text("SELECT jzrq FROM cy_ctxf WHERE cydh = 'BX'"), "20240506");
    EXPECT_EQ(text("SELECT zt00 FROM cy_bfmc WHERE th = 'A1'"), "VC");
}

TEST_F(CashierWindow, FunctionKeysByThePendingAction) {
    openBillAt("A1");
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    activate(w);
    clickTile(w, "A1");
    pressKey(vk::F8);  // nothing pending: nothing happens
    pressKey(vk::F9);
    EXPECT_TRUE(messages->shown().isEmpty());
    // F7 loads the bill and runs the confirm action: no member card, the payment cancelled; it ends idle.
    answer("w_cy_hykh", QString());
    answer("w_cy_jzfkxx", QString());
    pressKey(vk::F7);
    processEvents();
    EXPECT_TRUE(messages->shown().isEmpty());
    activate(w);  // the dialogs took the activation
    EXPECT_TRUE(idle(w));
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_TRUE(w->dw_1->getItem(1, "cydh").isNull());
    EXPECT_TRUE(w->dw_2->isReadOnly());
    EXPECT_EQ(w->is_th, "");

    // Pending: F1 to F7 and the tiles do nothing, F9 asks to abandon it.
    w->ii_action = 7;
    EXPECT_FALSE(w->pressF(1));
    EXPECT_FALSE(w->pressF(7));
    clickTile(w, "A2");
    EXPECT_EQ(count("SELECT count(*) FROM cy_ctxf"), 1);
    messages->answer(2, QStringLiteral("确实需要放弃当前操作吗？"));
    pressKey(vk::F9);
    processEvents();
    EXPECT_EQ(w->ii_action, 7);
    messages->answer(1, QStringLiteral("确实需要放弃当前操作吗？"));
    EXPECT_TRUE(w->pressF(9));
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(idle(w));
    EXPECT_EQ(w->dw_2->rowCount(), 1);
    EXPECT_EQ(w->is_xfdh, "");
    // Esc never closes the window.
    pressKey(vk::Escape);
    EXPECT_TRUE(registry->window("w_mf_sygl"));
}

TEST_F(CashierWindow, ActionsDoNotReEnter) {
    openBillAt("A1");
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    clickTile(w, "A1");
    bool inner = true;
    str_data request;
    onDialog("w_mf_lbxf", [&](Window& dlg) {
        request = session->gs_find;
        EXPECT_TRUE(w->isBusy());
        inner = w->pressF(2) || w->pressF(1);  // pressed while the dialog of F2 is open
        dlg.close();
    });
    ASSERT_TRUE(w->pressF(2));
    EXPECT_FALSE(inner);
    EXPECT_EQ(request.sname, "BA1");
    EXPECT_FALSE(w->isBusy());
}

TEST_F(CashierWindow, F6HasTheBillSavedThenPrints) {
    openBillAt("A1");
    exec("UPDATE cy_ctxf SET zh = '男', tdh = NULL WHERE cydh = 'BA1'");
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    clickTile(w, "A1");
    // The item-entry dialog cannot save the bill: it says so, gives no answer, and nothing is printed.
    test::refuseRows(session->sqlca, "cy_ctxf", "zh", "男");
    ASSERT_TRUE(w->pressF(6));
    EXPECT_EQ(session->gs_find.dwname, "PRN");
    EXPECT_EQ(session->gs_find.stable, "男");
    EXPECT_EQ(w->is_klx, "");
    EXPECT_EQ(w->dw_2->rowCount(), 1);  // a bill without lines gets one empty line
    EXPECT_EQ(w->dw_2->getColumnName(), "cpbh");
    EXPECT_EQ(messages->texts(), QStringList({"数据保存失败，原记录保持不变!!!"}));
    // Saved: the dialog answers "YES" and the bill is printed.
    exec("UPDATE cy_ctxf SET zh = '女' WHERE cydh = 'BA1'");
    clickTile(w, "A1");
    answer("w_cy_dyzdxx", QString());
    ASSERT_TRUE(w->pressF(6));
    EXPECT_EQ(session->gs_find.dwname, "YES");
    EXPECT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(idle(w));
}

TEST_F(CashierWindow, TheLineGridOpensALineOnEnterAndForwardsFunctionKeys) {
    openBillAt("A1");
    for (const char* xh : {"001", "002", "003"})
        exec("INSERT INTO cy_cpxf (cydh, cpbm, xh, cpbh, xssl) VALUES ('BA1', 'I', ?, 'C', 2)", {xh});
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    clickTile(w, "A1");
    w->is_xfdh = QStringLiteral("BA1");
    w->wf_load_bill();
    DataView* g = w->dw_2;
    ASSERT_EQ(g->rowCount(), 3);
    g->setRow(2);
    g->setColumn("xssl");
    EXPECT_EQ(w->dw_2_key(vk::Enter), 1);  // not the last line: nothing
    EXPECT_EQ(g->rowCount(), 3);
    g->setRow(3);
    g->setColumn("bz");
    w->dw_2_key(vk::Enter);
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->getItemString(4, "cydh"), "BA1");
    EXPECT_EQ(g->getItemString(4, "xh"), "4");
    EXPECT_EQ(g->getRow(), 4);
    EXPECT_EQ(g->getColumnName(), "cpbh");
    EXPECT_TRUE(g->isSelected(4));
    EXPECT_FALSE(g->isSelected(3));
    g->setColumn("xssl");
    w->dw_2_key(vk::Enter);  // the new line has no item: nothing
    EXPECT_EQ(g->rowCount(), 4);
    // Esc goes to the staff column of the header grid.
    w->dw_2_key(vk::Escape);
    EXPECT_EQ(w->dw_1->getColumnName(), "fwyxm");
    // F2 runs item entry when nothing is pending; F8 runs the confirm action only when something is.
    itemDialog();
    w->dw_2_key(vk::F2);
    w->ii_action = 6;
    w->dw_2_key(vk::F2);  // ignored: no dialog opens
    answer("w_cy_dyzdxx", QString());
    w->dw_1_key(vk::F8);
    EXPECT_EQ(w->ii_action, 0);
}

TEST_F(CashierWindow, TheLoadedBillIsPricedIntoTheGrids) {
    openBillAt("A1");
    exec(
        "INSERT INTO cy_cpxf (cydh, cpbm, xh, cpbh, xssl, xsdj, zkl, fwf, xfe) VALUES "
        "('BA1', 'I1', '7', 'C1', 2, 10, 0, 0, 1), ('BA1', 'I2', '9', 'C2', 1, 5.5, 0, 0, 1)");
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    clickTile(w, "A1");
    w->is_xfdh = QStringLiteral("BA1");
    w->wf_load_bill();
    w->dw_2->setRow(2);
    w->wf_xsje();
    EXPECT_EQ(w->dw_2->getItemString(1, "xh") + w->dw_2->getItemString(2, "xh"), "001002");
    EXPECT_EQ(w->dw_2->getItemDecimal(1, "xsje") + w->dw_2->getItemDecimal(2, "xsje"),
              Decimal::fromString("25.5"));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, "xfje"), Decimal::fromString("25.5"));
    EXPECT_EQ(w->dw_2->getRow(), 2);
    // Nothing is saved by the pricing.
    EXPECT_EQ(text("SELECT xh FROM cy_cpxf WHERE cpbm = 'I1'"), "7");
}

TEST_F(CashierWindow, TheHeaderGridLooksUpStaffOfTheBillsVenue) {
    exec(
        "INSERT INTO cy_fwyk (ctbm, fwyh, fwyxm, fwkh) VALUES ('01', '0001', '张一', '001'), "
        "('01', '0002', '0001', '002'), ('02', '0001', '别店', '009')");
    openBillAt("A1");
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    clickTile(w, "A1");
    w->wf_load_bill();
    w->dw_1->setColumn("fwyxm");
    // The chosen number is the venue's staff member 0001, never the one named "0001".
    onDialog("w_find", [this](Window& win) {
        auto& f = static_cast<w_find&>(win);
        EXPECT_EQ(f.is_list, "d_cy_fwyxm_l");
        EXPECT_EQ(f.dw_1->rowCount(), 2);
        session->gs_find.scode = QStringLiteral("0001");
        win.close();
    });
    w->dw_1_key(vk::F1);
    EXPECT_EQ(w->dw_1->getItemString(1, "fwyh") + w->dw_1->getItemString(1, "fwyxm"), "0001张一");
    answer("w_find", "张一");  // a name matches when no number does
    w->dw_1_key(vk::F1);
    EXPECT_EQ(w->dw_1->getItemString(1, "fwyh"), "0001");
    answer("w_find", "别店");  // another venue's staff is not found
    w->dw_1_key(vk::F1);
    EXPECT_EQ(w->dw_1->getItemString(1, "fwyh") + w->dw_1->getItemString(1, "fwyxm"), "");
    answer("w_find", QString());  // closed without a choice: nothing changes
    w->dw_1->setItem(1, "fwyxm", QStringLiteral("留"));
    w->dw_1_key(vk::F1);
    EXPECT_EQ(w->dw_1->getItemString(1, "fwyxm"), "留");
    w->dw_1->setColumn("rs");
    w->dw_1_key(vk::Enter);
    EXPECT_EQ(w->dw_itemerror(), 1);
    EXPECT_EQ(lastMessage(), "输入的数据项错误，请检查!!!");
}

TEST_F(CashierWindow, TheOpeningRepairsTheVenuesBills) {
    exec(
        "INSERT INTO cy_ctxf (cydh, jzdh, ctbm, th, jzbz) VALUES ('G1', 'G1', '01', 'A2', '6'), "
        "('0', '0', '01', 'A3', '0')");
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    EXPECT_EQ(text("SELECT jzbz FROM cy_ctxf WHERE cydh = 'G1'"), "0");
    EXPECT_EQ(text("SELECT zt00 FROM cy_bfmc WHERE th = 'A2'"), "OC");
    EXPECT_EQ(text("SELECT zt00 FROM cy_bfmc WHERE th = 'A3'"), "VC");
    EXPECT_EQ(count("SELECT count(*) FROM cy_ctxf WHERE cydh = '0'"), 0);
}

}  // namespace

namespace {

// The cashier in the frame at 1366 x 768: every button and the tiles are on screen.
TEST_F(CashierWindow, FitsTheScreenOfAWorkstation) {
    for (int i = 4; i <= 15; ++i) room(QStringLiteral("A%1").arg(i));
    exec("UPDATE cy_bfmc SET zt00 = 'DO' WHERE th = 'A5'");
    exec("UPDATE cy_bfmc SET zt00 = 'OO' WHERE th = 'A6'");
    openBillAt("A2");
    ASSERT_EQ(registry->openWindow("w_mf_main2"), 1);
    auto* frame = qobject_cast<w_mf_main*>(registry->window("w_mf_main2"));
    ASSERT_TRUE(frame);
    QMainWindow* main = frame->mainWindow();
    main->resize(1366, 768);
    main->show();
    processEvents();
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    processEvents();
    clickTile(w, "A2");
    processEvents();
    for (const Button* b :
         {w->cb_f1, w->cb_f2, w->cb_f3, w->cb_f4, w->cb_f6, w->cb_f7, w->cb_f8, w->cb_f9, w->cb_esc}) {
        const QRect r(b->mapTo(main, QPoint(0, 0)), b->size());
        EXPECT_TRUE(main->rect().contains(r)) << b->text().toStdString();
    }
    EXPECT_GE(w->dw_7->viewport()->height(), 2 * 60);
    const QImage shot = main->grab().toImage();
    const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/w_mf_sygl-%1.png").arg(test::backendName())));
}

}  // namespace
