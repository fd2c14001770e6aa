/*
 * Drives the item entry dialog from the product list in dw_1, through the bill's lines in dw_2 and
 * its total in dw_3, to the rows stored in cy_cpxf and cy_ctxf. A test prepares rows, opens the
 * dialog with a script that plays the cashier, and reads the tables after it has closed. Entries
 * live in the grid until the save, so a script ends by saving or cancelling, and cancelling
 * changed lines needs an answer queued beforehand. The mode travels in gs_find.dwname: empty waits
 * for the cashier, PRN saves at once, NEW adds one given item.
 */
#include "cashier_fixture.h"
#include "frontdesk/cashier/w_mf_lbxf.h"
#include "runtime/dataview/datastore.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/keys.h"
#include "support/dbfaults.h"

using namespace pelmo;
using namespace pelmo::test;

namespace {

using ItemEntry = CashierWindowTest;

// Types into the code field and commits it, as the cashier does with Enter.
void enterCode(w_mf_lbxf& w, const QString& text) {
    w.sle_bm->setText(text);
    // The handler is called directly, so the tests that use this do not depend on focus or key
    // delivery.
    w.sle_bm_modified();
}

TEST_F(ItemEntry, ProductListByCategoryTextAndCountCard) {
    row("cy_hyzl", {{"yzbm", "8001"}, {"kh", "8001"}, {"xm", "张三"}, {"hylx", "01"}});
    // jffs '0' is a use still open and '1' one already spent, so of these two rows only the one
    // for item 00002 may restrict the list later on.
    row("cy_hykjl", {{"lsh", "000000000000000001"}, {"kh", "8001"}, {"skjh", "0100002"}, {"jffs", "0"}});
    row("cy_hykjl", {{"lsh", "000000000000000002"}, {"kh", "8001"}, {"skjh", "0100003"}, {"jffs", "1"}});
    openItemEntry<w_mf_lbxf>(QString(), [&](w_mf_lbxf& w) {
        EXPECT_EQ(column(*w.dw_1, "cpbh"), QStringList({"00001", "00002", "00003", "00010"}));
        EXPECT_EQ(w.dw_1->getItem(3, "kcsl").toInt(), 12);
        // An item without a stock figure shows null, which must stay distinct from a stock of 0.
        EXPECT_TRUE(w.dw_1->getItem(1, "kcsl").isNull());
        EXPECT_EQ(w.dw_1->text("t_gsj"), "促销价");
        // List positions start at 1, and the first entry is blank: choosing it lifts the category
        // filter.
        EXPECT_EQ(w.ddlb_lb->text(1), "");
        EXPECT_EQ(w.ddlb_lb->text(2), "[0101] 洗发");
        EXPECT_EQ(w.ddlb_xb->text(), "女");

        w.ddlb_lb->selectItem(3);
        w.ddlb_lb_selectionchanged();
        EXPECT_EQ(column(*w.dw_1, "cpbh"), QStringList({"00003", "00010"}));
        // Category and text together: no name of the category holds "10".
        w.sle_bm->setText(" 10 ");
        w.wf_dw_find();
        EXPECT_TRUE(column(*w.dw_1, "cpbh").isEmpty());
        // The text stays in force when the category changes. Trimmed to "10", it finds 00001 by
        // its name but not 00010, because an item number has to match in full.
        w.ddlb_lb->selectItem(1);
        w.ddlb_lb_selectionchanged();
        EXPECT_EQ(column(*w.dw_1, "cpbh"), QStringList({"00001"}));
        // The item number, or a name that holds the text.
        w.sle_bm->setText("00010");
        w.wf_dw_find();
        EXPECT_EQ(column(*w.dw_1, "cpbh"), QStringList({"00010"}));
        // A percent sign is searched for literally. As a wildcard it would list every product;
        // here no name holds one.
        w.sle_bm->setText("%");
        w.wf_dw_find();
        EXPECT_EQ(w.dw_1->rowCount(), 0);
        w.cb_esc_clicked();
    });
    // A member with unused count-card items sees only those items, in any category.
    openItemEntry<w_mf_lbxf>(
        QString(),
        [&](w_mf_lbxf& w) {
            EXPECT_EQ(w.is_cs, "1");
            // The use for 00003 is spent, which leaves 00002 alone.
            EXPECT_EQ(column(*w.dw_1, "cpbh"), QStringList({"00002"}));
            // The category still applies on top of the card's restriction: the third entry holds
            // 00003 and 00010, so nothing remains.
            w.ddlb_lb->selectItem(3);
            w.ddlb_lb_selectionchanged();
            EXPECT_EQ(w.dw_1->rowCount(), 0);
            w.cb_esc_clicked();
        },
        "8001");
}

// The name search finds the typed text as it stands, Latin letters in any case, alike on every backend.
TEST_F(ItemEntry, TheNameSearchFindsTheTypedTextInAnyCase) {
    item("00004", "0101", "Hair Cut 50%", 60);
    item("00005", "0101", "hair_Color 500", 90);
    openItemEntry<w_mf_lbxf>(QString(), [&](w_mf_lbxf& w) {
        // The two names differ where a pattern search would go wrong. "hair c" must not match the
        // underscore in "hair_Color", "50%" must not match "500", and "_" must not stand for any
        // character. The last case is a single backslash, which finds nothing and must not break
        // the query.
        const struct {
            const char* typed;
            QStringList found;
        } cases[] = {{"HAIR", {"00004", "00005"}},
                     {"hair c", {"00004"}},
                     {"50%", {"00004"}},
                     {"r_c", {"00005"}},
                     {"_", {"00005"}},
                     {"%", {"00004"}},
                     {"COLOR 5", {"00005"}},
                     {"\\", {}}};
        for (const auto& c : cases) {
            w.sle_bm->setText(QString::fromUtf8(c.typed));
            w.wf_dw_find();
            EXPECT_EQ(column(*w.dw_1, "cpbh"), c.found) << c.typed;
        }
        w.cb_esc_clicked();
    });
}

TEST_F(ItemEntry, LinesAddedByDoubleClickCodeNumberAndBarcode) {
    openItemEntry<w_mf_lbxf>(QString(), [&](w_mf_lbxf& w) {
        // Two double clicks on the same product make two lines of quantity 1, not one line of
        // quantity 2.
        w.dw_1->setRow(2);
        w.dw_1_doubleclicked();
        w.dw_1_doubleclicked();
        // A short number is trimmed and filled with zeros to 00001; the next entry is the full
        // code, 01 followed by 00010.
        enterCode(w, " 1 ");
        enterCode(w, "0100010");
        enterCode(w, "6901234567892");  // barcode of a stock good sold by item 00003
        enterCode(w, "6901234567808");  // a stock good sold by no item
        enterCode(w, "12345678");
        enterCode(w, "99");
        // The field is emptied even after a code that found nothing, ready for the next entry.
        // Eight attempts were made and five lines came of them.
        EXPECT_EQ(w.sle_bm->text(), "");
        EXPECT_EQ(column(*w.dw_2, "cpbh"), QStringList({"00002", "00002", "00001", "00010", "00003"}));
        EXPECT_EQ(column(*w.dw_2, "xh"), QStringList({"001", "002", "003", "004", "005"}));
        // A new line: quantity 1, flags 1.00 or 0.00, the standard price kept in xssl2, marks of a new line.
        EXPECT_EQ(w.dw_2->getItem(1, "xssl").toDecimal(), Decimal(1));
        EXPECT_EQ(w.dw_2->getItem(1, "xssl2").toDecimal(), Decimal(50));
        EXPECT_EQ(w.dw_2->getItem(1, "zkl").toDecimal(), Decimal(1));
        EXPECT_EQ(w.dw_2->getItem(1, "xfe").toDecimal(), Decimal(1));  // null flag, made 1 by the pricing
        EXPECT_EQ(w.dw_2->getItem(1, "ddfs").toString(), "*");
        EXPECT_EQ(w.dw_2->getItem(1, "dybz").toString(), "0");
        EXPECT_EQ(w.dw_2->getItem(1, "th").toString(), "A01");
        EXPECT_EQ(w.dw_2->getItem(1, "rq").toString(), "20240506");
        EXPECT_EQ(w.dw_2->getItem(1, "sj").toString(), "09:30:00");
        // 50 + 50 + 30 + 80 + 200 = 410.
        EXPECT_EQ(w.dw_3->getItem(1, "xfje").toDecimal(), Decimal(410));
        w.cb_f8_clicked();
    });
    // Each entry reads line number, full item code, quantity and amount.
    EXPECT_EQ(storedLines(), QStringList({"001 0100002 1 50", "002 0100002 1 50", "003 0100001 1 30",
                                          "004 0100010 1 80", "005 0100003 1 200"}));
    EXPECT_EQ(committedValue("SELECT xfje FROM cy_ctxf WHERE cydh = ?", {kBill}).toDecimal(), Decimal(410));
    // The bill takes the choice preset in ddlb_xb, which the script never touched.
    EXPECT_EQ(committedValue("SELECT zh FROM cy_ctxf WHERE cydh = ?", {kBill}).toString(), "女");
}

TEST_F(ItemEntry, QuantityForm) {
    // Five equal lines at 30, so an expected amount is simply the quantity times 30, and a change
    // to the wrong line shows.
    for (const char* xh : {"001", "002", "003", "004", "005"}) storedLine(xh, "00001", 1, 30);
    openItemEntry<w_mf_lbxf>(QString(), [&](w_mf_lbxf& w) {
        const struct {
            const char* typed;
            long line;
            const char* qty;
        } cases[] = {{"*3", 5, "3"}, {"2*3", 2, "3"}, {"9*3", 5, "3"}, {"0*4", 5, "4"},
                     {"2*", 2, "1"}, {"2*0", 2, "1"}, {"*", 5, "1"},   {"*1.5", 5, "1.5"}};
        for (const auto& c : cases) {
            enterCode(w, QString::fromLatin1(c.typed));
            EXPECT_EQ(w.dw_2->getItem(c.line, "xssl").toDecimal(), Decimal::fromString(c.qty)) << c.typed;
            EXPECT_EQ(w.dw_2->getItem(c.line, "xsje").toDecimal(), Decimal::fromString(c.qty) * Decimal(30))
                << c.typed;
        }
        // Queued before the cancel, because the question comes up inside that call; 1 answers Yes.
        messages->answer(1, "确实要放弃本次录入的消费项目吗？");  // the lines entered are given up
        w.cb_esc_clicked();
    });
    // Esc: nothing stored.
    EXPECT_EQ(storedLines().first(), "001 0100001 1 30");
}

TEST_F(ItemEntry, QuantityZeroRemovesALineAndTheSaveRenumbers) {
    storedLine("001", "00001", 1, 30);
    storedLine("002", "00002", 2, 50);
    storedLine("003", "00010", 1, 80);
    openItemEntry<w_mf_lbxf>(QString(), [&](w_mf_lbxf& w) {
        // Quantity 0 takes the row out of the grid and the handler returns 2. The rows left close
        // up to 001 and 002 and come to 30 + 80 = 110.
        EXPECT_EQ(w.dw_2_itemchanged(2, "xssl", "0"), 2);
        EXPECT_EQ(column(*w.dw_2, "xh"), QStringList({"001", "002"}));
        EXPECT_EQ(w.dw_3->getItem(1, "xfje").toDecimal(), Decimal(110));
        // A price and a quantity entered: the line's amounts follow.
        w.dw_2->setProtected("xsdj", false);
        w.dw_2_itemchanged(1, "xsdj", "35");
        w.dw_2_itemchanged(1, "xssl", "2");
        // 2 at the new price of 35 makes 70, and the price entered is also copied to xsdj2.
        EXPECT_EQ(w.dw_2->getItem(1, "xsje").toDecimal(), Decimal(70));
        EXPECT_EQ(w.dw_2->getItem(1, "xsdj2").toDecimal(), Decimal(35));
        w.cb_f8_clicked();
    });
    EXPECT_EQ(storedLines(), QStringList({"001 0100001 2 70", "002 0100010 1 80"}));
    // 70 for the changed line and 80 for the untouched one.
    EXPECT_EQ(committedValue("SELECT xfje FROM cy_ctxf WHERE cydh = ?", {kBill}).toDecimal(), Decimal(150));

    // The only line stays at quantity 0 in the grid, and the save drops it.
    exec("DELETE FROM cy_cpxf WHERE xh = '002'");
    openItemEntry<w_mf_lbxf>(QString(), [&](w_mf_lbxf& w) {
        w.dw_2_itemchanged(1, "xssl", "0");
        // Unlike the zero entered above with other lines present, this one keeps its row, with an
        // amount of 0, until the save.
        EXPECT_EQ(w.dw_2->rowCount(), 1);
        EXPECT_EQ(w.dw_2->getItem(1, "xsje").toDecimal(), Decimal(0));
        w.cb_f8_clicked();
    });
    EXPECT_TRUE(storedLines().isEmpty());
    // A bill without lines owes nothing.
    EXPECT_EQ(committedValue("SELECT ysje FROM cy_ctxf WHERE cydh = ?", {kBill}).toDecimal(), Decimal(0));
}

TEST_F(ItemEntry, StaffAndModeEntries) {
    row("cy_fwyk", {{"ctbm", "01"}, {"fwyh", "0007"}, {"fwyxm", "李四"}, {"fwkh", "K7"}, {"rylb", "助理"}});
    // This member belongs to ctbm 02, so an entry on this bill must not find the number 0008.
    row("cy_fwyk", {{"ctbm", "02"}, {"fwyh", "0008"}, {"fwyxm", "赵六"}, {"fwkh", "K8"}, {"rylb", "助理"}});
    exec("DELETE FROM xt_dmb WHERE xm = '提成类别' AND bm = '01'");
    storedLine("001", "00001", 1, 30);
    openItemEntry<w_mf_lbxf>(QString(), [&](w_mf_lbxf& w) {
        // A staff entry is looked up by number, filled to four digits, or by name. " 7 " becomes
        // 李四; "8" finds no one here and stays as 0008; "12345" stays as typed. In fwyh and hsbm a
        // mode's name turns into its code, a code is kept, and a name without a code leaves the
        // field empty.
        const struct {
            const char *column, *typed, *stored;
        } cases[] = {{"fwyxm", " 7 ", "李四"},    {"fwyxm", "李四", "李四"}, {"fwyxm", "8", "0008"},
                     {"fwyxm", "12345", "12345"}, {"fwyh", "单吊", "02"},    {"fwyh", "02", "02"},
                     {"fwyh", "轮牌", ""},        {"hsbm", "单吊", "02"},    {"hsbm", "03", "03"}};
        for (const auto& c : cases) {
            w.dw_2_itemchanged(1, QString::fromLatin1(c.column), QString::fromUtf8(c.typed));
            EXPECT_EQ(w.dw_2->getItemString(1, QString::fromLatin1(c.column)), QString::fromUtf8(c.stored))
                << c.column << " " << c.typed;
        }
        messages->answer(1, "确实要放弃本次录入的消费项目吗？");  // the lines entered are given up
        w.cb_esc_clicked();
    });
}

// Each role's staff member is stored by number beside the name, so the statistics tell two people of one
// name apart; an entry that finds no one, or several, leaves no number behind.
TEST_F(ItemEntry, StaffEntriesStoreTheNumberBesideTheName) {
    row("cy_fwyk", {{"ctbm", "01"}, {"fwyh", "0007"}, {"fwyxm", "李四"}, {"rylb", "助理"}});
    row("cy_fwyk", {{"ctbm", "01"}, {"fwyh", "0009"}, {"fwyxm", "王技"}, {"rylb", "技师"}});
    // Two members share this name, so the name alone cannot decide between 0011 and 0012.
    row("cy_fwyk", {{"ctbm", "01"}, {"fwyh", "0011"}, {"fwyxm", "张三"}, {"rylb", "发型师"}});
    row("cy_fwyk", {{"ctbm", "01"}, {"fwyh", "0012"}, {"fwyxm", "张三"}, {"rylb", "发型师"}});
    row("cy_fwyk", {{"ctbm", "02"}, {"fwyh", "0008"}, {"fwyxm", "赵六"}, {"rylb", "助理"}});
    storedLine("001", "00001", 1, 30);
    openItemEntry<w_mf_lbxf>(QString(), [&](w_mf_lbxf& w) {
        // Each column has its own number column. Typing 0011 identifies one 张三 and stores that
        // number; typing the name matches two people, so the name is kept and the number is
        // emptied.
        const struct {
            const char *column, *number, *typed, *name, *stored;
        } cases[] = {{"fwyxm", "fwybh", " 7 ", "李四", "0007"}, {"chrq", "chbh", "王技", "王技", "0009"},
                     {"hsmc", "hsbh", "0011", "张三", "0011"},  {"hsmc", "hsbh", "张三", "张三", ""},
                     {"fwyxm", "fwybh", "8", "0008", ""},       {"chrq", "chbh", "9", "王技", "0009"}};
        for (const auto& c : cases) {
            // A leftover value is planted first, so an empty number afterwards proves that the
            // entry cleared it, not merely that it was never set.
            w.dw_2->setItem(1, QString::fromLatin1(c.number), QStringLiteral("old"));
            w.dw_2_itemchanged(1, QString::fromLatin1(c.column), QString::fromUtf8(c.typed));
            EXPECT_EQ(w.dw_2->getItemString(1, QString::fromLatin1(c.column)), QString::fromUtf8(c.name))
                << c.column << " " << c.typed;
            EXPECT_EQ(w.dw_2->getItemString(1, QString::fromLatin1(c.number)), QString::fromLatin1(c.stored))
                << c.column << " " << c.typed;
        }
        // The loop left fwyxm at 0008 without a number, so a valid entry is made again before
        // saving. hsmc keeps its ambiguous name and must be stored without a number.
        w.dw_2_itemchanged(1, "fwyxm", "7");
        w.cb_f8_clicked();
    });
    // COALESCE lets the comparison hold whether the missing number is stored as null or as an
    // empty string.
    EXPECT_EQ(
        session->sqlca.selectAll("SELECT fwyxm, fwybh, chrq, chbh, hsmc, COALESCE(hsbh, '') FROM cy_cpxf"),
        (QList<Values>{{"李四", "0007", "王技", "0009", "张三", ""}}));

    // A position that is a staff member: new lines carry that member's name and number.
    exec("DELETE FROM xt_jbcs WHERE dmbh = 'XT_TWLB'");
    row("xt_jbcs", {{"dmlb", "系统"}, {"dmbh", "XT_TWLB"}, {"dmz", "1"}});
    // The staff number equals the bill's position A01, and that match is what gives new lines this
    // member's name and number.
    row("cy_fwyk", {{"ctbm", "01"}, {"fwyh", "A01"}, {"fwyxm", "周七"}, {"fwkh", "K9"}});
    openItemEntry<w_mf_lbxf>(QString(), [&](w_mf_lbxf& w) {
        enterCode(w, "2");
        w.cb_f8_clicked();
    });
    EXPECT_EQ(session->sqlca.selectAll("SELECT fwyxm, fwybh FROM cy_cpxf WHERE xh = '002'"),
              (QList<Values>{{"周七", "A01"}}));
}

TEST_F(ItemEntry, DeletingAndCancellingLines) {
    storedLine("001", "00001", 1, 30);
    // dybz '1' marks the line as printed, which decides below whether removing it needs an
    // authorisation.
    storedLine("002", "00002", 1, 50, {{"dybz", "1"}});
    storedLine("003", "00010", 1, 80);
    openItemEntry<w_mf_lbxf>(QString(), [&](w_mf_lbxf& w) {
        // An unprinted line: asked, No keeps it, Yes removes it.
        w.dw_2->setRow(1);
        // 2 answers No and 1 answers Yes.
        messages->answer(2, "确实要删除当前消费记录吗？");
        w.dw_2_doubleclicked();
        EXPECT_EQ(w.dw_2->rowCount(), 3);
        messages->answer(1, "确实要删除当前消费记录吗？");
        w.dw_2_doubleclicked();
        EXPECT_EQ(column(*w.dw_2, "cpbh"), QStringList({"00002", "00010"}));
        EXPECT_EQ(column(*w.dw_2, "xh"), QStringList({"001", "002"}));

        // A printed line: the authorisation is cancelled, nothing is asked.
        w.dw_2->setRow(1);
        // Prepared before the double click, because the authorisation window opens from inside
        // that handler. Closing it gives no authorisation, and the line must stay uncancelled.
        whenOpened("w_cy_sqmm", [](Window& a) { static_cast<Window&>(a).close(); });
        w.dw_2_doubleclicked();
        EXPECT_EQ(w.dw_2->rowCount(), 2);
        EXPECT_EQ(w.dw_2->getItemString(1, "chr"), "");

        // Authorised, Yes: the line stays, cancelled, no longer printed, worth nothing.
        whenOpened("w_cy_sqmm", [](Window& a) {
            auto& sq = static_cast<Window&>(a);
            // The controls are looked up by object name, so the authorisation window's own class
            // is not needed here. findChild returns null for an unknown name, so these must match
            // the window's.
            sq.findChild<SingleLineEdit*>("sle_yhbh")->setText("sa");
            sq.findChild<SingleLineEdit*>("sle_mm")->setText("admin-pw");
            sq.findChild<Button*>("cb_ok")->triggerClicked();
        });
        messages->answer(1, "确实要删除当前消费记录吗？");
        w.dw_2_doubleclicked();
        EXPECT_EQ(session->gs_find.scode, "sa");
        EXPECT_EQ(w.dw_2->getItemString(1, "chr"), "取消");
        EXPECT_EQ(w.dw_2->getItemString(1, "dybz"), "0");
        EXPECT_EQ(w.dw_2->getItem(1, "xsje").toDecimal(), Decimal(0));
        // Only 00010 still counts; the cancelled 00002 stays visible but adds nothing to the
        // total.
        EXPECT_EQ(w.dw_3->getItem(1, "xfje").toDecimal(), Decimal(80));
        // Focus is demanded only where the window is active, since a window that is not active
        // cannot hold the keyboard focus.
        EXPECT_TRUE(w.dw_1->hasFocus() || !w.isActiveWindow());

        // The cancelled line again: no authorisation, the question only.
        messages->answer(1, "确实要删除当前消费记录吗？");
        w.dw_2_doubleclicked();
        // The second removal takes the line out for good, because it is already cancelled and its
        // printed mark was reset.
        EXPECT_EQ(column(*w.dw_2, "cpbh"), QStringList({"00010"}));
        messages->answer(1, "确实要放弃本次录入的消费项目吗？");  // the lines entered are given up
        w.cb_esc_clicked();
    });
    // Cancelled dialog: the stored lines are as before.
    EXPECT_EQ(storedLines(), QStringList({"001 0100001 1 30", "002 0100002 1 50", "003 0100010 1 80"}));
}

TEST_F(ItemEntry, PrintModeSavesAtOnceAndAnswersYes) {
    storedLine("001", "00001", 2, 30);
    // The script is empty: in this mode the dialog has to save and close without the cashier.
    openItemEntry<w_mf_lbxf>("PRN", {});
    EXPECT_EQ(session->gs_find.dwname, "YES");
    EXPECT_EQ(committedValue("SELECT xfje FROM cy_ctxf WHERE cydh = ?", {kBill}).toDecimal(), Decimal(60));
    EXPECT_EQ(committedValue("SELECT gsmc FROM cy_ctxf WHERE cydh = ?", {kBill}).toString(), "");
}

TEST_F(ItemEntry, AFailedSaveChangesNothingAndDoesNotAnswerYes) {
    storedLine("001", "00001", 2, 30);
    // The fault hits the preset choice 女, so each save fails at the bill's row until another
    // choice is made.
    refuseRows(session->sqlca, "cy_ctxf", "zh", "女");
    openItemEntry<w_mf_lbxf>("PRN", {});
    EXPECT_EQ(messages->texts(), QStringList({"数据保存失败，原记录保持不变!!!"}));
    // The mode is still there instead of YES, which is how the caller can tell that the save
    // failed.
    EXPECT_EQ(session->gs_find.dwname, "PRN");
    EXPECT_EQ(committedValue("SELECT COUNT(*) FROM cy_ctxf WHERE xfje = 60").toInt(), 0);

    // Interactive: the dialog stays with the cashier's lines; with the fault gone a second save stores them.
    messages->clear();
    openItemEntry<w_mf_lbxf>(QString(), [&](w_mf_lbxf& w) {
        enterCode(w, "2");
        w.cb_f8_clicked();
        EXPECT_FALSE(w.isClosed());
        EXPECT_EQ(w.dw_2->rowCount(), 2);
        // The grid shows two lines but the table has just the old one: the refused bill row must
        // also undo the line written in the same save.
        EXPECT_EQ(storedLines(), QStringList({"001 0100001 2 60"}));
        // The fault stays in place; 男 merely avoids the value it refuses.
        w.ddlb_xb->setText("男");
        w.cb_f8_clicked();
        EXPECT_TRUE(w.isClosed());
    });
    EXPECT_EQ(storedLines(), QStringList({"001 0100001 2 60", "002 0100002 1 50"}));
}

TEST_F(ItemEntry, LinesAnotherWorkstationChangedAreReadAgainNotWrittenOver) {
    storedLine("001", "00001", 1, 30);
    openItemEntry<w_mf_lbxf>(QString(), [&](w_mf_lbxf& w) {
        w.dw_2_itemchanged(1, "xssl", "2");
        // This write lands between the dialog's reading and its save, so the save has to notice
        // that the row is no longer the one it read. The cashier's quantity 2 is given up in
        // favour of the stored 3.
        execElsewhere("UPDATE cy_cpxf SET xssl = 3, xsje = 90, zkje = 90 WHERE cydh = ? AND xh = '001'",
                      {QString::fromLatin1(kBill)});
        w.cb_f8_clicked();
        EXPECT_EQ(messages->texts(), QStringList{DataStore::rowChangedMessage()});
        EXPECT_FALSE(w.isClosed());
        EXPECT_EQ(w.dw_2->getItem(1, "xssl").toDecimal(), Decimal(3)) << "the dialog shows what is stored";
        // Saved again on what is stored now, the cashier's next change goes through.
        w.dw_2_itemchanged(1, "xssl", "4");
        w.cb_f8_clicked();
        EXPECT_TRUE(w.isClosed());
    });
    // 4 at 30 makes 120.
    EXPECT_EQ(storedLines(), QStringList({"001 0100001 4 120"}));
}

TEST_F(ItemEntry, NewModeAddsTheItemOrClosesUnsaved) {
    // No item has this number, so the dialog closes by itself with nothing stored and dwname
    // unchanged.
    openItemEntry<w_mf_lbxf>("NEW", {}, QString(), "99999");
    EXPECT_TRUE(storedLines().isEmpty());
    EXPECT_EQ(session->gs_find.dwname, "NEW");
    // The given number is filled with zeros like a typed one, so "10" adds item 00010, and the
    // dialog saves without a script.
    openItemEntry<w_mf_lbxf>("NEW", {}, QString(), "10");
    EXPECT_EQ(storedLines(), QStringList({"001 0100010 1 80"}));
}

TEST_F(ItemEntry, KeysOfTheDialog) {
    openItemEntry<w_mf_lbxf>(QString(), [&](w_mf_lbxf& w) {
        activate(&w);
        w.sle_bm->setFocus();
        // Real key events this time, so the path from Enter to the code field's handler is
        // covered, which enterCode bypasses.
        typeText("00001", w.sle_bm);
        pressKey(vk::Enter, 0, w.sle_bm);
        processEvents();
        EXPECT_EQ(w.dw_2->rowCount(), 1);
        // The focus moves to the product list before F8, so the save key has to work outside the
        // code field as well.
        w.dw_1->setFocus();
        pressKey(vk::F8);
        processEvents();
        EXPECT_TRUE(w.isClosed());
    });
    EXPECT_EQ(storedLines(), QStringList({"001 0100001 1 30"}));
}

}  // namespace
