/*
 * Drives the item catalogue window through its own controls and handlers, and checks what it
 * shows, which messages it gives and what the database holds afterwards. The fixture seeds two
 * venues with categories and items, and each test opens the window on that data, so rows a test
 * adds for the opening to find must be inserted before openCatalog. A click that asks a question
 * needs its answer queued beforehand, and the recorded texts are cleared wherever a later check
 * must see only new ones. Screen and table are compared separately, because a refused save must
 * keep the input on screen while the stored row stays as it was. The last fixture repeats the same
 * set-up on a database that can be made to fail and recover.
 */
#include "frontdesk/catalog/w_mf_cpzl.h"

#include "support/catalog_db.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview_display.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"
#include "support/catalog_window.h"
#include "support/dbloss.h"

#include <QFile>

using namespace pelmo;

namespace {

class CatalogWindow : public test::CatalogWindowTest {
protected:
    // Seeds the data the tests count on: three items in venue 01, one in venue 02, and categories
    // down to three levels. Expected numbers such as 01006 or a list of three follow from these
    // rows, so a change here shifts many expectations.
    void SetUp() override {
        test::CatalogWindowTest::SetUp();
        // A skip or a fatal failure in the base set-up returns only from that function, so it has
        // to be checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO cy_ctmc (ctbm, ctmc) VALUES ('02', '二店')");
        // Three levels in venue 01, one level in venue 02.
        for (const auto& c :
             std::initializer_list<std::array<const char*, 4>>{{"01", "01", "0101", "美发"},
                                                               {"01", "0101", "010101", "剪发"},
                                                               {"01", "010101", "01010101", "男士剪发"},
                                                               {"01", "010102", "01010102", "女士剪发"},
                                                               {"01", "0102", "010102", "烫发"},
                                                               {"01", "02", "0102", "美容"},
                                                               {"01", "0201", "010201", ""},
                                                               {"02", "01", "0201", "二店美发"}})
            exec("INSERT INTO cy_cplb (ctbm, lbbm, lbbh, lbmc) VALUES (?, ?, ?, ?)",
                 {c[0], c[1], c[2], c[3]});
        // The highest number in venue 01 is 01005, but within the categories under 0101 it is
        // 00099. The numbering tests rely on this difference.
        item("01", "00012", "01010101", "男士短发");
        item("01", "00099", "010102", "烫直发");
        item("01", "01005", "0102", "面部护理");
        item("02", "00001", "0201", "剪发");
    }
    // Builds the item code from the venue and the number: "01" and "00012" give "0100012". Only
    // the first two characters of the venue go into it. The price is always 10.
    void item(const QString& ctbm, const QString& cpbh, const QString& lbbm, const QString& zwmc) {
        exec("INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, lbbm, zwmc, xsdj) VALUES (?, ?, ?, ?, ?, 10)",
             {ctbm.left(2) + cpbh, ctbm, cpbh, lbbm, zwmc});
    }
    w_mf_cpzl* openCatalog() { return openFromMenu<w_mf_cpzl>("m_mf_a_1", "w_mf_cpzl"); }
    // Reads the codes in display order, so comparing the result checks the sorting as well as the
    // filter. Rows are numbered from 1.
    static QStringList listed(const w_mf_cpzl* w) {
        QStringList out;
        for (long r = 1; r <= w->dw_1->rowCount(); ++r)
            out << w->dw_1->getItemString(r, QStringLiteral("cpbm"));
        return out;
    }
    // Flattens the tree depth first into lines of the form label=data@level, with one more leading
    // space for each step down. A wrong parent, order, level or data value therefore shows up as a
    // different line. Handle 0 stands for the top.
    static QStringList tree(TreeView* tv, long parent = 0, const QString& indent = QString()) {
        QStringList out;
        for (long h : tv->childItems(parent)) {
            out << indent + tv->label(h) + u'=' + tv->data(h).toString() + u'@' +
                       QString::number(tv->level(h));
            out << tree(tv, h, indent + u' ');
        }
        return out;
    }
    // True only when the window is fully back in its resting state: no action pending, the list
    // shown and the form hidden, with add, update and quit enabled and save and cancel disabled.
    // Used after a save, a cancel or a delete to catch a control left in its editing state.
    static bool browsing(const w_mf_cpzl* w) {
        return w->ii_action == 0 && w->cb_add->isEnabled() && w->cb_prn->isEnabled() &&
               w->cb_quit->isEnabled() && !w->cb_ok->isEnabled() && !w->cb_cancel->isEnabled() &&
               w->dw_1->isVisibleTo(w) && !w->dw_2->isVisibleTo(w);
    }
};

TEST_F(CatalogWindow, OpensOnTheConfiguredVenueWithCaptionsTreeAndList) {
    // Sets up both kinds of gap in the captions: price level 03 is absent and 04 has a null name,
    // while mode 02 is absent and 03 has an empty name.
    exec("DELETE FROM xt_dmb WHERE xm IN ('价格类别', '提成类别')");
    exec(
        "INSERT INTO xt_dmb (xm, bm, mc) VALUES ('价格类别', '01', '散客价'), ('价格类别', '02', '会员价'), "
        "('价格类别', '04', NULL), ('提成类别', '01', '轮牌'), ('提成类别', '03', '')");
    w_mf_cpzl* w = openCatalog();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->st_title->text(), "  消费项目  ");
    EXPECT_EQ(w->is_ctbm, "01");
    EXPECT_EQ(w->ddlb_ct->text(), "[01] 美发店");
    // The two venues and the empty entry that stands for all of them.
    EXPECT_EQ(w->ddlb_ct->totalItems(), 3);
    EXPECT_EQ(w->ddlb_ct->text(1), "");
    EXPECT_EQ(w->dw_1->dataObject(), "d_mf_cpzl");
    EXPECT_EQ(w->dw_2->dataObject(), "d_mf_cpzl_w");
    // A missing level or a null name takes the default: no price goes without its caption.
    EXPECT_EQ(w->dw_1->text("t_bzj"), "散客价");
    EXPECT_EQ(w->dw_1->text("t_kkj"), "优惠价");
    EXPECT_EQ(w->dw_2->text("t_kkj"), "优惠价");
    EXPECT_EQ(w->dw_1->text("t_gsj"), "促销价");
    EXPECT_EQ(w->dw_2->text("t_bzj"), "散客价");
    for (const char* o : {"t_lp1", "t_lp3"}) EXPECT_EQ(w->dw_1->text(o), "轮牌");
    EXPECT_EQ(w->dw_1->text("t_dd2"), "单吊");  // a missing mode
    EXPECT_EQ(w->dw_1->text("t_kf2"), "开发");  // an empty name
    EXPECT_EQ(w->dw_2->text("t_lp"), "轮牌");
    EXPECT_EQ(w->dw_2->text("t_kf"), "开发");

    // Seven of the eight seeded categories appear under the root. The one with the empty name,
    // 010201, is left out, and the category of venue 02 is shown although the window stands on
    // venue 01.
    const QStringList expected{
        "项目类别=00@1",          " 美发=0101@2",    "  剪发=010101@3", "   男士剪发=01010101@4",
        "   女士剪发=01010102@4", "  烫发=010102@3", " 美容=0102@2",    " 二店美发=0201@2",
    };
    EXPECT_EQ(tree(w->tv_lb), expected);
    EXPECT_EQ(listed(w), (QStringList{"0100012", "0100099", "0101005"}));
    EXPECT_TRUE(w->dw_1->isReadOnly());
    EXPECT_TRUE(browsing(w));
}

TEST_F(CatalogWindow, TheSearchTextMatchesLatinLettersWithoutCaseAndABackslashAsItself) {
    // The two items carry Latin letters in both number and name, and the second a backslash in
    // each, so that a search can be met by either field.
    item("01", "AB001", "0102", "Perm 烫发");
    item("01", "C\\D01", "0102", "Spa\\水疗");
    w_mf_cpzl* w = openCatalog();
    ASSERT_TRUE(w);
    // Each search must find exactly one of the two added items and none of the seeded ones. For
    // example, "S_A" matches "Spa" with the wildcard standing for the "p".
    const struct {
        const char* search;
        QStringList listed;
    } cases[] = {
        {"perm", {"01AB001"}},                             // a name containing it
        {"ab0", {"01AB001"}},                              // a number beginning with it
        {"01ab", {"01AB001"}},                             // a code beginning with it
        {"c\\d", {"01C\\D01"}},                            // the backslash is a plain character
        {"\\", {"01C\\D01"}},     {"a\\%", {"01C\\D01"}},  // no escape: a backslash, then anything
        {"S_A", {"01C\\D01"}},                             // "_" stays a wildcard
        {"PERM 烫", {"01AB001"}},
    };
    for (const auto& c : cases) {
        w->sle_mc->setText(QString::fromUtf8(c.search));
        w->wf_dw_find();
        EXPECT_EQ(listed(w), c.listed) << c.search;
    }
}

TEST_F(CatalogWindow, TheSettingChoosesTheStaffLayout) {
    // Only the exact text "1" selects the staff layout. The value " 1" is not trimmed into it, and
    // an empty or absent setting counts as off.
    const struct {
        const char* value;
        bool staff;
    } cases[] = {{"1", true}, {"0", false}, {"", false}, {" 1", false}, {nullptr, false}};
    for (const auto& c : cases) {
        // Removes the value of the previous round first, so that the null case really runs without
        // the setting.
        clearSetting("XT_TWLB");
        if (c.value) setting("XT_TWLB", QString::fromUtf8(c.value));
        w_mf_cpzl* w = openCatalog();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->dw_1->dataObject(), c.staff ? "d_mf_cpzl_fwy" : "d_mf_cpzl")
            << (c.value ? c.value : "none");
        EXPECT_EQ(w->dw_2->dataObject(), c.staff ? "d_mf_cpzl_w_fwy" : "d_mf_cpzl_w");
        if (c.staff) {
            // The staff form names the levels as the list does.
            EXPECT_EQ(w->dw_1->text("t_bzj"), "标准价");
            EXPECT_EQ(w->dw_2->text("t_bzj"), "标准价");
            EXPECT_EQ(w->dw_2->text("t_gsj"), "促销价");
        }
        // The next round has to open a new window to pick up its own setting.
        closeWindow("w_mf_cpzl");
    }
}

TEST_F(CatalogWindow, NarrowsByNodeVenueAndSearchText) {
    w_mf_cpzl* w = openCatalog();
    ASSERT_TRUE(w);
    // Finds a node by its category number, not its label, then calls the double-click handler
    // directly.
    auto choose = [&](const QString& data) {
        w->tv_lb->selectItem(w->tv_lb->findItemByData(Value(data)));
        w->tv_lb_doubleclicked();
    };
    choose("010102");
    // The count shown in st_sl must follow the list each time it is narrowed.
    EXPECT_EQ(listed(w), QStringList{"0100099"});
    EXPECT_EQ(w->st_sl->text(), "1");
    choose("0101");  // a first-level node takes its sub-categories' items too
    EXPECT_EQ(listed(w), (QStringList{"0100012", "0100099"}));
    choose("00");
    EXPECT_EQ(listed(w).size(), 3);

    w->ddlb_ct->selectItem(1);  // the empty entry: every venue, by venue and number
    w->ddlb_ct_selectionchanged();
    EXPECT_EQ(w->is_ctbm, "");
    EXPECT_EQ(listed(w), (QStringList{"0100012", "0100099", "0101005", "0200001"}));

    // The venue is still empty, so the search covers both. Only the item of venue 02 has this
    // character in its name.
    w->sle_mc->setText("剪");
    w->wf_dw_find();
    EXPECT_EQ(listed(w), QStringList{"0200001"});
    // The three items of venue 01 match by code, for example 0100012. Item 0200001 stays out: its
    // code begins with 02 and its number with 00.
    w->sle_mc->setText("01");  // numbers and codes beginning with it, names containing it
    w->wf_dw_find();
    EXPECT_EQ(listed(w), (QStringList{"0100012", "0100099", "0101005"}));
    // Quotes are ordinary characters of the search text, so this looks for a name or code that
    // contains them and finds nothing.
    w->sle_mc->setText("x' OR '1'='1");
    w->wf_dw_find();
    EXPECT_EQ(w->st_sl->text(), "0");
    // Blanks alone count as no search, so all four items come back.
    w->sle_mc->setText("   ");
    w->wf_dw_find();
    EXPECT_EQ(listed(w).size(), 4);

    // The venue is taken from the number in brackets, even when the text is set without choosing
    // an entry.
    w->ddlb_ct->setText("[02] 二店");
    w->ddlb_ct_selectionchanged();
    EXPECT_EQ(w->is_ctbm, "02");
    EXPECT_EQ(listed(w), QStringList{"0200001"});
}

TEST_F(CatalogWindow, AddNumbersTheItemAndSaveStoresIt) {
    // Spelling codes for the two characters of the name used below. The save takes the first
    // letter of each: "xi" and "fa" give XF, "iyxx" and "ntcy" give IN.
    exec("INSERT INTO xt_pywb (hz, py, wb) VALUES ('洗', 'xi', 'iyxx'), ('发', 'fa', 'ntcy')");
    w_mf_cpzl* w = openCatalog();
    ASSERT_TRUE(w);
    w->cb_add->triggerClicked();
    EXPECT_EQ(w->ii_action, 1);
    // The new number is the highest in the venue plus one, 01005 + 1, as no category has been
    // chosen yet.
    EXPECT_EQ(w->dw_2->getItemString(1, "cpbh"), "01006");  // over the whole venue
    EXPECT_EQ(w->dw_2->getItemString(1, "cpbm"), "0101006");
    EXPECT_EQ(w->dw_2->getItemNumber(1, "zkl"), 1);
    // Every price of a new item, 促销价 too, starts at nothing and says so.
    for (const char* price : {"cbdj", "xsdj", "xsdj1", "xsdj2", "xsdj3"})
        EXPECT_EQ(w->dw_2->display()->text(1, price), "0.00") << price;
    EXPECT_TRUE(w->dw_2->isVisibleTo(w));
    EXPECT_FALSE(w->dw_1->isVisibleTo(w));
    EXPECT_FALSE(w->cb_quit->isEnabled());
    EXPECT_TRUE(w->cb_ok->isEnabled());

    // Choosing the category numbers the item within the category's first-level prefix.
    type(w->dw_2, 1, "lbbm", "烫发");
    // The typed name has been turned into the category's number. Under the prefix 0101 the highest
    // item is 00099, so the number becomes 00100 and the code follows it; 01005 belongs to 0102
    // and does not count here.
    EXPECT_EQ(w->dw_2->getItemString(1, "lbbm"), "010102");
    EXPECT_EQ(w->dw_2->getItemString(1, "cpbh"), "00100");
    EXPECT_EQ(w->dw_2->getItemString(1, "cpbm"), "0100100");
    type(w->dw_2, 1, "zwmc", " 洗发 ");
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(text("SELECT lbbm FROM cy_cpzl WHERE cpbm = '0100100'"), "010102");
    EXPECT_EQ(text("SELECT pyzf FROM cy_cpzl WHERE cpbm = '0100100'"), "XF");
    EXPECT_EQ(text("SELECT wbzf FROM cy_cpzl WHERE cpbm = '0100100'"), "IN");
    EXPECT_EQ(text("SELECT czrq FROM cy_cpzl WHERE cpbm = '0100100'"), "20240506");
    EXPECT_EQ(text("SELECT czsj FROM cy_cpzl WHERE cpbm = '0100100'"), "09:30:00");
    EXPECT_EQ(committedValue("SELECT xfe FROM cy_cpzl WHERE cpbm = '0100100'").toInt(), 1);
    // The untouched promotion price must be stored as zero and not as null, matching the 0.00 the
    // form showed.
    const Value promotion = committedValue("SELECT xsdj3 FROM cy_cpzl WHERE cpbm = '0100100'");
    EXPECT_TRUE(!promotion.isNull() && promotion.toDecimal().isZero());
    // After the save the list stands on the new item and selects that row, with no further row
    // selected after it.
    const long row = w->dw_1->getRow();
    EXPECT_EQ(w->dw_1->getItemString(row, "cpbm"), "0100100");
    EXPECT_TRUE(w->dw_1->isSelected(row));
    EXPECT_EQ(w->dw_1->getSelectedRow(row), 0);
}

TEST_F(CatalogWindow, TheNextNumberAfter00099Is00100) {
    // Leaves 00099 as the highest number of the venue, so adding one has to carry into the third
    // digit and still keep the width of five.
    exec("DELETE FROM cy_cpzl WHERE cpbh = '01005'");
    w_mf_cpzl* w = openCatalog();
    ASSERT_TRUE(w);
    w->cb_add->triggerClicked();
    EXPECT_EQ(w->dw_2->getItemString(1, "cpbh"), "00100");
    // A number is only proposed, not reserved: after a cancel no row with 00100 exists.
    w->cb_cancel->triggerClicked();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(committedValue("SELECT count(*) FROM cy_cpzl WHERE cpbh = '00100'").toInt(), 0);
}

TEST_F(CatalogWindow, RepeatCodesAreRefused) {
    w_mf_cpzl* w = openCatalog();
    ASSERT_TRUE(w);
    w->cb_add->triggerClicked();
    // Typed digits are padded to five before they are compared, so "12" becomes 00012 and meets
    // the existing item. The refusal empties the field.
    type(w->dw_2, 1, "cpbh", "12");  // 00012 is taken in the venue
    EXPECT_EQ(messages->texts(), QStringList{"编码不能重复!!!"});
    EXPECT_EQ(w->dw_2->getItemString(1, "cpbh"), "");
    type(w->dw_2, 1, "cpbh", "345");
    EXPECT_EQ(w->dw_2->getItemString(1, "cpbh"), "00345");
    // Padding applies to digits only; a number with a letter stays as typed.
    type(w->dw_2, 1, "cpbh", "A12");
    EXPECT_EQ(w->dw_2->getItemString(1, "cpbh"), "A12");
    messages->clear();

    // The save checks in order and keeps the input when it refuses.
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"没有选择消费类别，不能保存资料!!!"});
    // With a category set, the save gets past its first check and reaches the one for repeated
    // codes.
    w->dw_2->setItem(1, "lbbm", "0101");
    w->dw_2->setItem(1, "cpbh", "00012");  // past the field rule
    messages->clear();
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"编码重复，不能保存资料!!!"});
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_TRUE(w->dw_2->isVisibleTo(w));
    w->cb_cancel->triggerClicked();

    // Modifying: the item's own code passes; another item's code is refused; a free one moves the key.
    w->dw_1->setRow(1);
    w->cb_modi->triggerClicked();
    EXPECT_EQ(w->ii_action, 2);
    messages->clear();
    // Padded to 00012 this is the number of the item being changed, which must not count as a
    // repeat of itself.
    type(w->dw_2, 1, "cpbh", "12");
    EXPECT_TRUE(messages->texts().isEmpty());
    w->dw_2->setItem(1, "cpbh", "00099");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"编码重复，不能保存资料!!!"});
    w->dw_2->setItem(1, "cpbh", "00013");
    messages->clear();
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty());
    // Changing the number changes the key, so the old code must be gone and the name must be found
    // under the new one. A leftover 0100012 would mean the item had been stored twice.
    EXPECT_EQ(committedValue("SELECT count(*) FROM cy_cpzl WHERE cpbm = '0100012'").toInt(), 0);
    EXPECT_EQ(text("SELECT zwmc FROM cy_cpzl WHERE cpbm = '0100013'"), "男士短发");
}

TEST_F(CatalogWindow, AFailedSaveKeepsTheInput) {
    // Makes the database itself reject rows with this name, so the failure comes from the write
    // and not from a check in the window.
    test::refuseRows(session->sqlca, "cy_cpzl", "zwmc", "坏");
    w_mf_cpzl* w = openCatalog();
    ASSERT_TRUE(w);
    w->dw_1->setRow(1);
    w->cb_modi->triggerClicked();
    type(w->dw_2, 1, "zwmc", "坏");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"数据保存失败，输入数据无效!!!"});
    EXPECT_EQ(w->ii_action, 2);
    EXPECT_TRUE(w->dw_2->isVisibleTo(w));
    EXPECT_EQ(w->dw_2->getItemString(1, "zwmc"), "坏");
    EXPECT_EQ(text("SELECT zwmc FROM cy_cpzl WHERE cpbm = '0100012'"), "男士短发");
    // The same form must still be usable after the refusal: correcting the name and pressing save
    // again stores it without a new start.
    type(w->dw_2, 1, "zwmc", "好");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(text("SELECT zwmc FROM cy_cpzl WHERE cpbm = '0100012'"), "好");
    EXPECT_TRUE(browsing(w));
}

TEST_F(CatalogWindow, APriceBeyondItsColumnIsRefusedAtTheItemOnEveryBackend) {
    w_mf_cpzl* w = openCatalog();
    ASSERT_TRUE(w);
    w->dw_1->setRow(1);
    w->cb_modi->triggerClicked();
    // Remembers the price so that the refusal can be shown to put the old value back.
    const QString price = w->dw_2->getItemString(1, "xsdj");
    // The price level's name where the window shows one, else the form's own label.
    QString caption = w->dw_2->text("t_bzj");
    if (caption.isEmpty()) caption = "标准价";
    // With 22 digits this is also beyond a 64-bit integer, so the range check must not depend on
    // converting it to one.
    type(w->dw_2, 1, "xsdj", "1000000000000000000000");
    EXPECT_EQ(messages->texts(), QStringList{caption + "超出范围，最多10位整数!!!"});
    EXPECT_EQ(w->dw_2->getItemString(1, "xsdj"), price);
    messages->clear();
    w->dw_2->setText("12.345");  // the refused text is still in the field
    w->dw_2->acceptText();
    EXPECT_EQ(messages->texts(), QStringList{caption + "最多只能有2位小数!!!"});
    messages->clear();
    // The largest value the column takes: ten integer digits and two decimals. It must pass the
    // same checks that refused the two texts before it.
    w->dw_2->setText("9999999999.99");
    w->dw_2->acceptText();
    EXPECT_TRUE(messages->texts().isEmpty());
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(browsing(w));
    // Stored and read back whole: the list still shows every item.
    EXPECT_EQ(text("SELECT xsdj FROM cy_cpzl WHERE cpbm = '0100012'").toDouble(), 9999999999.99);
    EXPECT_EQ(w->dw_1->getItemString(1, "xsdj"), "9999999999.99");
}

TEST_F(CatalogWindow, AFailedCommitIsToldAndASecondPressSaves) {
    w_mf_cpzl* w = openCatalog();
    ASSERT_TRUE(w);
    // Here the row itself is accepted and only the commit fails, a later step than in the test of
    // a rejected row.
    test::refuseCommits(session->sqlca, "cy_cpzl");
    w->dw_1->setRow(1);
    w->cb_modi->triggerClicked();
    type(w->dw_2, 1, "zwmc", "改名");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"数据保存失败，输入数据无效!!!"});
    EXPECT_EQ(w->ii_action, 2);
    EXPECT_EQ(w->dw_2->getItemString(1, "zwmc"), "改名");
    EXPECT_EQ(text("SELECT zwmc FROM cy_cpzl WHERE cpbm = '0100012'"), "男士短发");
    test::openCommits(session->sqlca);
    messages->clear();
    // The second press can store the name only if the form still treats its change as unsaved
    // after the failed commit.
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(text("SELECT zwmc FROM cy_cpzl WHERE cpbm = '0100012'"), "改名");
    EXPECT_TRUE(browsing(w));
}

TEST_F(CatalogWindow, CancelAndDelete) {
    w_mf_cpzl* w = openCatalog();
    ASSERT_TRUE(w);
    w->dw_1->setRow(2);
    w->cb_modi->triggerClicked();
    type(w->dw_2, 1, "zwmc", "改了");
    w->cb_cancel->triggerClicked();
    EXPECT_TRUE(browsing(w));
    // Cancel returns to the row the editing started from, and the list still shows the stored
    // name.
    EXPECT_EQ(w->dw_1->getRow(), 2);
    EXPECT_TRUE(w->dw_1->isSelected(2));
    EXPECT_EQ(w->dw_1->getItemString(2, "zwmc"), "烫直发");

    // Answer 2 declines the question and leaves all three items listed; answer 1 confirms it.
    messages->answer(2, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(listed(w).size(), 3);
    messages->answer(1, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(listed(w), (QStringList{"0100012", "0101005"}));
    EXPECT_EQ(committedValue("SELECT count(*) FROM cy_cpzl WHERE cpbm = '0100099'").toInt(), 0);
    // Row 2 was deleted, so the item that followed it, 0101005, has moved up to row 2 and becomes
    // the current and selected one.
    EXPECT_EQ(w->dw_1->getRow(), 2);
    EXPECT_TRUE(w->dw_1->isSelected(2));
    EXPECT_TRUE(browsing(w));
}

// A delete the database refuses keeps the item in the list, behind the message that tells it as after it.
TEST_F(CatalogWindow, ARefusedDeleteKeepsTheItemListedBehindItsMessage) {
    w_mf_cpzl* w = openCatalog();
    ASSERT_TRUE(w);
    // List and table are both recorded beforehand, since a refused delete must leave the two
    // unchanged.
    const QStringList before = listed(w);
    const long long stored = count("SELECT count(*) FROM cy_cpzl");
    const bool pg = test::backend() == Backend::PostgreSQL;
    const auto readOnly = [&](bool on) {
        exec(pg ? QStringLiteral("SET default_transaction_read_only = %1").arg(on ? "on" : "off")
                : QStringLiteral("PRAGMA query_only = %1").arg(on ? "ON" : "OFF"));
    };
    readOnly(true);
    w->dw_1->setRow(2);
    messages->clear();
    messages->answer(1, "确实要删除当前记录吗？");
    {
        // Notes how many rows the list holds each time a message appears. Both entries must equal
        // the full count, so the row may not vanish from the list before the refusal is told.
        test::ListBehindMessages behind(w->dw_1);
        w->cb_dele->triggerClicked();
        EXPECT_EQ(behind.shown, (QList<long>{long(before.size()), long(before.size())}))
            << "the question and the refusal";
    }
    ASSERT_EQ(messages->texts().size(), 2) << messages->texts().join("\n").toStdString();
    EXPECT_TRUE(messages->texts().last().startsWith("删除失败，原记录保持不变!!!"))
        << messages->texts().last().toStdString();
    readOnly(false);
    EXPECT_EQ(listed(w), before);
    EXPECT_EQ(count("SELECT count(*) FROM cy_cpzl"), stored);
}

TEST_F(CatalogWindow, TheUpdateButtonImportsStockGoodsOnce) {
    setting("XT_SPLB", "02");
    exec("INSERT INTO xt_jldw (jldw, jldwmc) VALUES ('P', '瓶')");
    exec(
        "INSERT INTO kc_spzl (spbm, spmc, jldw, zxjj, lsdj) VALUES ('S001', '洗发水', 'P', 5, 20), "
        "('S002', '发蜡', 'P', 3, 15)");
    w_mf_cpzl* w = openCatalog();
    ASSERT_TRUE(w);
    // Declining the question must import nothing, so the table keeps its four seeded items.
    messages->answer(2, "确实需要更新编码资料吗？");
    w->cb_prn->triggerClicked();
    EXPECT_EQ(committedValue("SELECT count(*) FROM cy_cpzl").toInt(), 4);

    messages->answer(1, "确实需要更新编码资料吗？");
    w->cb_prn->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "共有3条资料已经更新完毕!!!");  // the listed items' spelling codes
    // The goods are numbered on from the highest item of the venue, 01005, giving 01006 and 01007.
    // Each item keeps the goods code in dybz, and the goods row gets the item code back in spxh.
    EXPECT_EQ(text("SELECT cpbm FROM cy_cpzl WHERE dybz = 'S001'"), "0101006");
    EXPECT_EQ(text("SELECT cpbm FROM cy_cpzl WHERE dybz = 'S002'"), "0101007");
    EXPECT_EQ(text("SELECT spxh FROM kc_spzl WHERE spbm = 'S002'"), "0101007");
    EXPECT_EQ(text("SELECT dwbh FROM cy_cpzl WHERE dybz = 'S001'"), "0001");
    EXPECT_EQ(listed(w).size(), 5);

    // The second run finds both goods already linked and adds neither items nor units. Its count
    // rises from 3 to 5 because the two imported items are now in the list.
    messages->answer(1, "确实需要更新编码资料吗？");
    w->cb_prn->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "共有5条资料已经更新完毕!!!");
    EXPECT_EQ(committedValue("SELECT count(*) FROM cy_cpzl").toInt(), 6);
    EXPECT_EQ(committedValue("SELECT count(*) FROM cy_jldw").toInt(), 1);
    EXPECT_TRUE(browsing(w));
}

TEST_F(CatalogWindow, OpeningUpgradesOldCodesAndLoadsTheSpellingTable) {
    exec(
        "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, lbbm, zwmc) VALUES ('010203', '01', '0203', '0102', "
        "'旧项目')");
    // A sales row that uses the old code. The upgrade must carry it to the new code together with
    // the item, and it fills in the item's name there.
    exec("INSERT INTO cy_cpxf (cydh, cpbm, xh, cpbh) VALUES ('MF1', '010203', '001', '0203')");
    ASSERT_TRUE(QFile::copy(PELMO_FIXTURES "/catalog/pywb.txt", db->dir() + "/pywb.txt"));
    w_mf_cpzl* w = openCatalog();
    ASSERT_TRUE(w);
    // A zero goes in after the second digit of the number: 0203 becomes 02003, and the code 010203
    // becomes 0102003.
    EXPECT_EQ(text("SELECT cpbh FROM cy_cpzl WHERE cpbm = '0102003'"), "02003");
    EXPECT_EQ(text("SELECT zwmc FROM cy_cpxf WHERE cpbm = '0102003'"), "旧项目");
    EXPECT_EQ(committedValue("SELECT count(*) FROM xt_pywb").toInt(), 5);
    closeWindow("w_mf_cpzl");

    // Leaves a single row. The spelling file is loaded only into an empty table, so the next
    // opening must not bring the count back to five.
    exec("DELETE FROM xt_pywb WHERE hz <> '美'");
    ASSERT_TRUE(openCatalog());
    EXPECT_EQ(committedValue("SELECT count(*) FROM xt_pywb").toInt(), 1);
}

// A code upgrade that cannot be stored is told once a run; the back-links are repaired all the same.
TEST_F(CatalogWindow, AFailedUpgradeIsToldOnce) {
    // The first item would be upgraded to 0102003, which the second already holds, so the upgrade
    // cannot be stored. The third is linked to a goods row whose back-link is wrong.
    exec(
        "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, dybz) VALUES ('010203', '01', '0203', ''), "
        "('0102003', '01', '02003', ''), ('0100777', '01', '00777', 'S2')");
    exec("INSERT INTO kc_spzl (spbm, spxh) VALUES ('S2', 'wrong')");
    ASSERT_TRUE(openCatalog());
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().first().startsWith("消费项目编码升级失败，原资料保持不变!!!\n"))
        << messages->texts().first().toStdString();
    // Something must follow the line break: the fixed sentence is completed by a reason.
    EXPECT_GT(messages->texts().first().size(), QString("消费项目编码升级失败，原资料保持不变!!!\n").size());
    EXPECT_EQ(text("SELECT spxh FROM kc_spzl WHERE spbm = 'S2'"), "0100777");
    closeWindow("w_mf_cpzl");
    messages->clear();
    // The old code is still in the table at this opening, yet the message is not repeated.
    ASSERT_TRUE(openCatalog());
    EXPECT_TRUE(messages->texts().isEmpty());
}

// A field that holds a value its column cannot take stops the save with the save's message.
TEST_F(CatalogWindow, AnInvalidPendingEditIsNotSaved) {
    w_mf_cpzl* w = openCatalog();
    ASSERT_TRUE(w);
    w->cb_add->triggerClicked();
    const long before = count("SELECT count(*) FROM cy_cpzl");
    w->dw_2->setRow(1);
    w->dw_2->setColumn("xsdj");
    // The text is left pending in the field, so the save has to accept it first. The new item has
    // no category either, but the message expected is the one for invalid data, which shows that
    // the pending text is handled before that check.
    w->dw_2->setText("abc");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "数据保存失败，输入数据无效!!!");
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_EQ(count("SELECT count(*) FROM cy_cpzl"), before);
}

TEST_F(CatalogWindow, EscapeClosesTheWindowWhileBrowsing) {
    w_mf_cpzl* w = openCatalog();
    ASSERT_TRUE(w);
    test::activate(w);
    // While an entry is open, Esc must leave the window registered.
    w->cb_add->triggerClicked();  // editing: Esc does not throw the entry away
    test::pressKey(vk::Escape, 0, w);
    test::processEvents();
    ASSERT_EQ(registry->window("w_mf_cpzl"), w);
    w->cb_cancel->triggerClicked();
    // The second key press names no target, so the list needs the focus to receive it. Events are
    // processed before the registry is asked, to let the closing finish.
    w->dw_1->setFocus();
    test::pressKey(vk::Escape);
    test::processEvents();
    EXPECT_EQ(registry->window("w_mf_cpzl"), nullptr);
}

TEST_F(CatalogWindow, EnterOpensTheRowAndEscGoesBack) {
    w_mf_cpzl* w = openCatalog();
    ASSERT_TRUE(w);
    w->dw_1->setRow(2);
    w->dw_1_open_row();
    EXPECT_EQ(w->is_cpbm, "0100099");
    EXPECT_TRUE(w->dw_2->isVisibleTo(w));
    EXPECT_EQ(w->dw_2->getItemString(1, "zwmc"), "烫直发");
    // Opening a row only views it: the form is visible but no action is set, which is why the
    // number typed next is ignored.
    EXPECT_EQ(w->ii_action, 0);
    // Viewing: the code field keeps its value.
    type(w->dw_2, 1, "cpbh", "777");
    EXPECT_EQ(w->dw_2->getItemString(1, "cpbh"), "00099");
    // 27 is the key code of Esc. The handler returns 1 for the key it has used and goes back to
    // the list on the same row.
    EXPECT_EQ(w->dw_2_key(27), 1);
    EXPECT_TRUE(w->dw_1->isVisibleTo(w));
    EXPECT_EQ(w->dw_1->getRow(), 2);
}

}  // namespace

namespace {

// Reuses the seeded data and helpers of the catalogue fixture on a connection that tests can break
// with fail and restore with recover.
class CatalogWhenTheDatabaseFails : public test::OnFailingDatabase<CatalogWindow> {
protected:
    // Clears the old texts before queuing the answer and pressing the button, so the question is
    // the first text recorded and the result follows it.
    void update(w_mf_cpzl* w) {
        messages->clear();
        messages->answer(1, "确实需要更新编码资料吗？");
        w->cb_prn->triggerClicked();
    }
};

// The items listed are told as not updated, by the reason, with no count of nothing updated.
TEST_F(CatalogWhenTheDatabaseFails, TheCodeUpdateIsToldByTheReasonAndUpdatesOnceTheDatabaseIsBack) {
    w_mf_cpzl* w = openCatalog();
    ASSERT_TRUE(w);
    // The codes are taken while the database still works, because the message expected below has
    // to name each of them.
    const QStringList items = listed(w);
    ASSERT_FALSE(items.isEmpty());
    fail();
    update(w);
    toldOnce("以下资料更新失败，原记录保持不变:\n" + items.join("、") + "!!!");

    recover();
    // The list the failed read left empty, read again.
    w->wf_dw_find();
    ASSERT_EQ(listed(w), items);
    update(w);
    // Skips the question; exactly one text, the count of all listed items, may follow it.
    EXPECT_EQ(messages->texts().mid(1),
              QStringList{QStringLiteral("共有%1条资料已经更新完毕!!!").arg(items.size())});
}

// The upgrade of old codes at the opening is told as not stored, by the reason (on a stopped server the
// opening's first read meets it first), and stored at the first opening once the database is back.
TEST_F(CatalogWhenTheDatabaseFails, TheUpgradeAtTheOpeningIsToldByTheReasonAndRunsOnceTheDatabaseIsBack) {
    // The old code must be stored before the database is made to fail, or there would be nothing
    // to upgrade.
    exec(
        "INSERT INTO cy_cpzl (cpbm, ctbm, cpbh, lbbm, zwmc) VALUES ('010203', '01', '0203', '0102', "
        "'旧项目')");
    fail();
    messages->clear();
    openCatalog();
    toldOnce(readsFail() ? "数据读取失败!!!" : "消费项目编码升级失败，原资料保持不变!!!");
    // The upgrade runs as the window opens, so the window has to be closed for the next
    // openCatalog to try again.
    closeWindow("w_mf_cpzl");

    recover();
    messages->clear();
    ASSERT_TRUE(openCatalog());
    // Once the database is back, the earlier failure must not hold up the upgrade: it runs without
    // a message and the new number is stored.
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("; ").toStdString();
    EXPECT_EQ(text("SELECT cpbh FROM cy_cpzl WHERE cpbm = '0102003'"), "02003");
}

}  // namespace
