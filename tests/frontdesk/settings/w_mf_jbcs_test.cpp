/*
 * Drives the settings window as an operator would, by setting control texts, pressing buttons and
 * keys and answering questions, then checks the messages shown and the rows of xt_jbcs. The
 * fixture installs a database with working venue 02 and a few codes, and its helpers open the
 * window, confirm a refresh and read a stored setting. A successful save closes the window, so
 * tests open it again to see what is shown next. A refused or failed save leaves it open for
 * another press. Database faults are switched on in the middle of a test, after the window has
 * read its rows.
 */
#include "base/schema/base_views.h"
#include "base/accounts/password.h"
#include "frontdesk/app/initdb.h"
#include "frontdesk/app/login_captions.h"
#include "frontdesk/settings/settings_defaults.h"
#include "frontdesk/settings/settings_map.h"
#include "frontdesk/settings/w_mf_jbcs.h"
#include "runtime/core/inifile.h"
#include "runtime/dataview/datastore.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/printers.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/tab.h"
#include "runtime/ui/tabpage.h"
#include "support/dbfaults.h"
#include "support/uitest.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace pelmo;
using namespace pelmo::test;

namespace {

class SettingsWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip or a failed ASSERT in the base SetUp() leaves only that function, so both are
        // tested before the session is used.
        if (IsSkipped() || HasFatalFailure()) return;
        base::registerViews();
        QString err;
        ASSERT_TRUE(initDatabase(session->sqlca, nullptr, &err, {QString(), db->dir()})) << err.toStdString();
        session->gs_workdir = db->dir();
        session->gs_pname = QStringLiteral("张三");
        // The window takes its working venue from this entry, so it has to be written before the
        // window is opened. Venue 01 is installed as well, which lets the tests tell the two
        // apart.
        IniFile(session->configPath()).setProfileString("CTSY", "CTBM", "02");
        exec("INSERT INTO cy_ctmc (ctbm, ctmc) VALUES ('02', '分店')");
        // [01] 现金 is installed.
        exec("INSERT INTO xt_fkfs (fsbh, fsmc) VALUES ('02', '银联卡')");
        exec("INSERT INTO cy_jldw (dwbm, dwmc) VALUES ('05', '小时')");
        exec("INSERT INTO cy_cplb (ctbm, lbbm, lbmc) VALUES ('02', '06', '产品')");
        // This category of venue 01 must stay out of the lists; without it a list that ignored the
        // venue would look right.
        exec("INSERT INTO cy_cplb (ctbm, lbbm, lbmc) VALUES ('01', '07', '别店')");
        registry->registerWindow<w_mf_jbcs>(QStringLiteral("w_mf_jbcs"));
    }
    // Uses EXPECT because a fatal ASSERT is allowed only in functions returning void. The result
    // is null when the registry has no such window.
    w_mf_jbcs* openWindow() {
        EXPECT_EQ(registry->openWindow("w_mf_jbcs"), 1);
        return qobject_cast<w_mf_jbcs*>(registry->window("w_mf_jbcs"));
    }
    // Looks the key up under 系统 in the database, so the result is what was stored and not what a
    // control shows.
    QString stored(const QString& key) {
        return committedValue("SELECT dmz FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = ?", {key}).toString();
    }
    long settingsRows() { return committedValue("SELECT count(*) FROM xt_jbcs WHERE dmlb = '系统'").toInt(); }
    void refresh(w_mf_jbcs* w) {
        // The answer has to be queued before the click, because the question is asked while the
        // click is being handled. Answer 1 confirms; the declined refresh below uses 2.
        messages->answer(1, "确实需要重新设定系统参数吗？");
        w->cb_ref->triggerClicked();
    }
};

TEST_F(SettingsWindow, OpensWithNinePagesAndTheCodeListsOfTheWorkingVenue) {
    // With the default rows gone, the empty texts below show that a control without a row stays
    // blank and does not settle on the first item of its list.
    exec("DELETE FROM xt_jbcs WHERE dmlb = '系统' AND dmbh <> 'XT_CSMM'");
    w_mf_jbcs* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->is_ctbm, "02");
    EXPECT_EQ(w->ii_action, 0);
    QStringList captions;
    for (int i = 1; i <= w->tab_1->pageCount(); ++i) captions << w->tab_1->page(i)->text();
    EXPECT_EQ(captions.join(","), "基本参数,收银员,会员卡,结帐单,付款方式,消费类别,仓库用品,连锁店,考勤机");
    EXPECT_EQ(w->tab_1->selectedTab(), 1);
    EXPECT_EQ(w->findChild<QWidget*>("tabpage_9"), w->tab_1->page(9));

    // Every mapped control exists; lists start empty-handed and show no choice before a row exists.
    for (const settings::KeyRule& r : settings::keyTable()) {
        EXPECT_TRUE(w->ddlb(r.control) || w->sle(r.control)) << r.control.toStdString();
        EXPECT_EQ(w->controlText(r.control), "") << r.control.toStdString();
    }
    auto items = [&](const char* list) {
        QStringList out;
        for (int i = 1; i <= w->ddlb(list)->totalItems(); ++i) out << w->ddlb(list)->text(i);
        return out.join("|");
    };
    // The leading bar comes from an empty first item, with which a choice can be cleared. Both
    // venues are offered here, whereas the category list below is limited to the working one.
    EXPECT_EQ(items("ddlb_ctmc"), "|[01] 美发店|[02] 分店");
    EXPECT_EQ(items("ddlb_lsbh"), "|[01] 美发店|[02] 分店");
    EXPECT_EQ(items("ddlb_jsdw"), "|[05] 小时");
    EXPECT_EQ(items("ddlb_hycz"), "|[01] 现金|[02] 银联卡");
    EXPECT_EQ(items("ddlb_qdfk"), "|[01] 现金|[02] 银联卡");
    EXPECT_EQ(items("ddlb_splb"), "|[06] 产品");  // the working venue's categories only
    // The last item is a single blank, not an empty text; the settings map stores it as "0".
    EXPECT_EQ(items("ddlb_twlb"), "座位设施|工作人员| ");
    EXPECT_EQ(items("ddlb_zdlx"),
              "一号格式|二号格式|三号格式|四号格式|五号格式|六号格式|七号格式|八号格式|零号格式");
    EXPECT_EQ(w->sle("sle_swmm")->echoMode(), QLineEdit::Password);
}

// The bills page says where this workstation's receipts go.
TEST_F(SettingsWindow, TheBillsPageSaysWhichPrinterReceiptsGoTo) {
    // A printer named 收据 is used even when another is the default. Without it the default printer
    // is named, and with no printer at all the text points to a PDF file.
    const struct {
        QStringList printers;
        const char* defaultPrinter;
        const char* shown;
    } cases[] = {{{"前台", "收据"}, "前台", "结帐单打印在打印机“收据”上"},
                 {{"前台"}, "前台", "本机没有名为“收据”的打印机，结帐单打印在默认打印机“前台”上"},
                 {{}, "", "本机没有打印机，结帐单可以保存为PDF文件"}};
    for (const auto& c : cases) {
        // The printers are set before the window opens, and the window is closed at the end of the
        // round so that the next case gets a new one.
        Printers::setFixed(Printers::Fixed{c.printers, QString::fromUtf8(c.defaultPrinter)});
        w_mf_jbcs* w = openWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->st_printer->text(), QString::fromUtf8(c.shown));
        EXPECT_TRUE(w->tab_1->page(4)->isAncestorOf(w->st_printer));
        ASSERT_EQ(registry->closeWindow("w_mf_jbcs"), 1);
        processEvents();
    }
    // The fixed printers are static state and would otherwise reach the tests that run after this
    // one.
    Printers::setFixed(std::nullopt);
}

// A fresh installation shows every setting at once; the refresh puts back what is missing.
TEST_F(SettingsWindow, FreshInstallationShowsTheDefaultsAndTheRefreshRestoresMissingRows) {
    w_mf_jbcs* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->controlText("sle_rjsj"), "06:00:00");
    EXPECT_EQ(w->controlText("ddlb_xsjg"), "允许");
    EXPECT_EQ(w->controlText("ddlb_kqj"), "MSSQL数据");
    EXPECT_EQ(w->controlText("ddlb_dysj"), "提示选择");
    EXPECT_EQ(w->controlText("ddlb_lsbh"), "");  // "7777": no venue 77
    // The data folders shown are the ones the program makes: in the working folder.
    EXPECT_EQ(w->controlText("sle_bfdz"), QDir::toNativeSeparators(db->dir() + "/BK_DATA/"));
    EXPECT_EQ(w->controlText("sle_txdz"), QDir::toNativeSeparators(db->dir() + "/SR_DATA/"));
    w->close();
    processEvents();

    exec("DELETE FROM xt_jbcs WHERE dmlb = '系统' AND dmbh <> 'XT_CSMM'");
    // Counts what the delete left, so that exactly the 97 distinct default keys are expected on
    // top of it.
    const long before = settingsRows();
    w = openWindow();
    refresh(w);
    EXPECT_EQ(messages->texts().last(), "系统参数已经刷新完毕!!!");
    EXPECT_EQ(settingsRows(), before + 97);
    // The operator on a restored row is session->gs_pname, as set in SetUp().
    EXPECT_EQ(committedValue("SELECT czy FROM xt_jbcs WHERE dmbh = 'XT_RJSJ'").toString(), "张三");
    EXPECT_EQ(committedValue("SELECT czrq FROM xt_jbcs WHERE dmbh = 'XT_RJSJ'").toString(), "20240506");
    for (const QString& f : settings::dataFolders())
        EXPECT_TRUE(QFileInfo(QDir(db->dir()).filePath(f)).isDir()) << f.toStdString();
    // A drive letter must not end up as a directory inside the working folder.
    EXPECT_FALSE(QFileInfo(db->dir() + "/D").exists());
    EXPECT_EQ(w->controlText("sle_rjsj"), "06:00:00");
    EXPECT_EQ(w->controlText("ddlb_fkfs"), "[01] 现金");

    // A second refresh inserts nothing and still reports.
    w->sle("sle_rjsj")->setText("typed");
    refresh(w);
    EXPECT_EQ(settingsRows(), before + 97);
    EXPECT_EQ(messages->texts().last(), "系统参数已经刷新完毕!!!");
    EXPECT_EQ(w->controlText("sle_rjsj"), "06:00:00");
}

TEST_F(SettingsWindow, ARefreshThatCannotInsertSaysSo) {
    exec("DELETE FROM xt_jbcs WHERE dmlb = '系统' AND dmbh IN ('XT_RJSJ', 'XT_XSW')");
    w_mf_jbcs* w = openWindow();
    // Commits are refused only once the window is open, so that the failure falls into the refresh
    // itself.
    refuseCommits(session->sqlca, "xt_jbcs");
    refresh(w);
    EXPECT_TRUE(messages->texts().last().startsWith("以下系统参数刷新失败"))
        << messages->texts().last().toStdString();
    EXPECT_TRUE(messages->texts().last().contains("XT_RJSJ"));
    EXPECT_FALSE(messages->texts().contains("系统参数已经刷新完毕!!!"));
    EXPECT_EQ(committedValue("SELECT count(*) FROM xt_jbcs WHERE dmbh = 'XT_RJSJ'").toInt(), 0);
    // A transaction left open here would carry the failed inserts into whatever is committed next.
    EXPECT_FALSE(session->sqlca.inTransaction());
}

TEST_F(SettingsWindow, RefreshDeclinedInsertsNothingAndShowsTheRowsAgain) {
    w_mf_jbcs* w = openWindow();
    const long before = settingsRows();
    w->sle("sle_rjsj")->setText("typed");
    messages->answer(2, "确实需要重新设定系统参数吗？");
    w->cb_ref->triggerClicked();
    EXPECT_EQ(settingsRows(), before);
    // Installing the database stores the folder paths without making the folders, so their absence
    // shows that the declined refresh stopped before that step.
    EXPECT_FALSE(QFileInfo(db->dir() + "/BK_DATA").exists());
    // The one message is the question itself; declining reports nothing further.
    EXPECT_EQ(messages->shown().size(), 1);
    EXPECT_EQ(w->controlText("sle_rjsj"), "06:00:00");  // shown again from the rows
}

// A value entered for a setting whose row has gone is stored, never reported saved and dropped.
TEST_F(SettingsWindow, SaveStoresValuesOfSettingsWithoutARow) {
    // XT_TWSL is edited directly, while XT_GSMC only follows the venue. With no row to update,
    // both have to be inserted by the save.
    exec("DELETE FROM xt_jbcs WHERE dmlb = '系统' AND dmbh IN ('XT_TWSL', 'XT_GSMC')");
    w_mf_jbcs* w = openWindow();
    w->sle("sle_twsl")->setText("8");
    w->ddlb("ddlb_ctmc")->setText("[02] 分店");
    w->cb_save->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "系统参数已经保存完毕!!!");
    EXPECT_EQ(stored("XT_TWSL"), "8");
    // The inserted row also gets its description, not just a key and a value.
    EXPECT_EQ(committedValue("SELECT dmmc FROM xt_jbcs WHERE dmbh = 'XT_TWSL'").toString(), "台位数量");
    EXPECT_EQ(stored("XT_GSBH"), "0002");
    EXPECT_EQ(stored("XT_GSMC"), "分店");
}

// The editable venue list takes a listed venue, by its item, code or name; anything else is refused and
// nothing is stored.
TEST_F(SettingsWindow, TheVenueBoxTakesOnlyListedVenues) {
    // A code or a name alone is enough to find the listed venue. In "[03] 分店" the name is a listed
    // one, but the code in brackets is not, and that is enough to refuse it.
    const struct {
        const char* typed;
        const char* gsbh;  // stored after the save; null: refused
        const char* gsmc;
    } cases[] = {{"02", "0002", "分店"},         {"[02]", "0002", "分店"},
                 {" 分店 ", "0002", "分店"},     {"[01] 美发店", "0001", "美发店"},
                 {"03", nullptr, nullptr},       {"", "0009", "九店"},
                 {"[03] 分店", nullptr, nullptr}};
    for (const auto& c : cases) {
        // There is no venue 09, so the box opens empty. Setting "" therefore changes nothing, and
        // that case keeps 0009 and 九店. The updates also undo what the case before has saved.
        exec("UPDATE xt_jbcs SET dmz = '0009' WHERE dmbh = 'XT_GSBH'");
        exec("UPDATE xt_jbcs SET dmz = '九店' WHERE dmbh = 'XT_GSMC'");
        exec("UPDATE xt_jbcs SET dmz = '6' WHERE dmbh = 'XT_TWSL'");
        w_mf_jbcs* w = openWindow();
        ASSERT_NE(w, nullptr);
        w->ddlb("ddlb_ctmc")->setText(QString::fromUtf8(c.typed));
        // A good change beside the venue shows whether a refusal holds back the whole save or only
        // its own setting.
        w->sle("sle_twsl")->setText("7");
        w->cb_save->triggerClicked();
        processEvents();
        if (c.gsbh) {
            EXPECT_EQ(messages->texts().last(), "系统参数已经保存完毕!!!") << c.typed;
            EXPECT_EQ(stored("XT_GSBH"), c.gsbh) << c.typed;
            EXPECT_EQ(stored("XT_GSMC"), QString::fromUtf8(c.gsmc)) << c.typed;
        } else {
            EXPECT_TRUE(messages->texts().last().startsWith("企业门店：")) << c.typed;
            EXPECT_EQ(stored("XT_GSBH"), "0009") << c.typed;
            EXPECT_EQ(stored("XT_GSMC"), "九店") << c.typed;
            EXPECT_EQ(stored("XT_TWSL"), "6") << c.typed;  // nothing at all is stored
            // After a refusal the window is still open and has to be closed here; after a good
            // save it has closed itself.
            ASSERT_EQ(registry->window("w_mf_jbcs"), w);
            w->close();
            processEvents();
        }
    }
}

TEST_F(SettingsWindow, SaveWritesWhatTheOperatorChangedAndNothingElse) {
    w_mf_jbcs* w = openWindow();
    refresh(w);
    // The row is changed behind the open window, which is then opened again because it must read
    // MR before the save can be seen to keep it.
    exec("UPDATE xt_jbcs SET dmz = 'MR' WHERE dmbh = 'XT_ZDLX'");
    w->close();
    processEvents();
    w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->controlText("ddlb_zdlx"), "零号格式");

    w->ddlb("ddlb_ctmc")->setText("[02] 分店");
    w->ddlb("ddlb_skydz")->setText("允许");
    w->ddlb("ddlb_hycz")->setText("[02] 银联卡");
    // Text that is no caption of this yes/no list; it is stored as "0".
    w->ddlb("ddlb_zlcs")->setText("自己打的");
    w->sle("sle_bz2")->setText(" 首行 ");
    w->ddlb("ddlb_splb")->setText("[06] 产品");
    w->ddlb("ddlb_kqj")->setText("Access数据");
    w->cb_save->setFocus();
    pressKey(vk::Enter, 0, w->cb_save);  // Enter on the focused button saves
    EXPECT_EQ(messages->texts().last(), "系统参数已经保存完毕!!!");
    processEvents();
    EXPECT_EQ(registry->window("w_mf_jbcs"), nullptr);

    // The code 02 taken from the item is padded to four characters on saving.
    EXPECT_EQ(stored("XT_GSBH"), "0002");
    EXPECT_EQ(stored("XT_GSMC"), "分店");
    EXPECT_EQ(stored("XT_SKYDZ"), "1");
    EXPECT_EQ(stored("XT_HYCZ"), "02");
    EXPECT_EQ(stored("XT_ZLCS"), "0");
    EXPECT_EQ(committedValue("SELECT dmz FROM xt_jbcs WHERE dmbh = 'XS_BZ2'").toString(),
              " 首行");  // stored right-trimmed
    EXPECT_EQ(stored("XT_SPLB"), "06");
    EXPECT_EQ(stored("XT_KQJ"), "KQJ");
    // Untouched: the seeded head office and the bill type the list cannot show keep their values.
    EXPECT_EQ(stored("XT_LSBH"), "7777");
    EXPECT_EQ(stored("XT_ZDLX"), "MR");
    EXPECT_EQ(stored("XT_RJSJ"), "06:00:00");
}

TEST_F(SettingsWindow, AFailedSaveKeepsTheWindowAndTheEntries) {
    w_mf_jbcs* w = openWindow();
    refresh(w);
    w->sle("sle_twsl")->setText("8");
    w->ddlb("ddlb_kqfs")->setText("签到");
    // Taking the table away makes the statements of the save fail, not just its commit, which has
    // a test of its own below.
    exec("ALTER TABLE xt_jbcs RENAME TO xt_jbcs_away");
    w->cb_save->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "数据保存失败，输入数据无效!!!");
    processEvents();
    ASSERT_EQ(registry->window("w_mf_jbcs"), w);
    // The entries must outlive the failure, because the second press below stores them without
    // anything being typed again.
    EXPECT_EQ(w->controlText("sle_twsl"), "8");
    EXPECT_EQ(w->controlText("ddlb_kqfs"), "签到");
    EXPECT_FALSE(session->sqlca.inTransaction());

    exec("ALTER TABLE xt_jbcs_away RENAME TO xt_jbcs");
    w->cb_save->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "系统参数已经保存完毕!!!");
    EXPECT_EQ(stored("XT_TWSL"), "8");
    EXPECT_EQ(stored("XT_KQFS"), "1");
}

TEST_F(SettingsWindow, TypedValuesTheirSettingCannotHoldAreRefusedAndNothingIsStored) {
    // Each message names the setting and the rule that was broken: 9 lies outside 0 to 4, 99.995
    // has three decimals where two are allowed, and 1.5 is not a whole number. The page is the one
    // that holds the control.
    struct Case {
        const char* control;
        const char* typed;
        const char* message;
        int page;
    } cases[] = {
        {"sle_rjsj", "25:99", "营业款日结时间必须是有效的时间(时:分:秒)!!!", 1},
        {"sle_xsw", "abc", "帐单保留小数位必须是整数!!!", 1},
        {"sle_xsw", "9", "帐单保留小数位必须在0到4之间!!!", 1},
        {"sle_twsl", "-2", "收银每行显示台位数不能小于0!!!", 2},
        {"sle_dyfs", "两份", "打印份数必须是整数!!!", 4},
        {"sle_gbfy", "三十", "IC卡工本费用必须是数字!!!", 3},
        {"sle_zdje", "-100", "IC卡预警余额不能小于0!!!", 3},
        {"sle_zdje", "99.995", "IC卡预警余额最多只能有2位小数!!!", 3},
        {"sle_jbzs", "1.5", "最小钟数（钟）必须是整数!!!", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w_mf_jbcs* w = openWindow();
        refresh(w);
        // Drops the messages of the refresh, so that the list compared below holds those of the
        // save alone.
        messages->clear();
        w->sle("sle_bz2")->setText("备注");  // a good change beside it is not stored either
        w->sle(c.control)->setText(QString::fromUtf8(c.typed));
        w->cb_save->triggerClicked();
        EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.message)});
        processEvents();
        ASSERT_EQ(registry->window("w_mf_jbcs"), w) << "the window stays for the value to be put right";
        // The window turns to the page of the refused value. It opens on page 1, so the cases on
        // the other pages are the ones that show the change.
        EXPECT_EQ(w->tab_1->selectedTab(), c.page);
        EXPECT_EQ(w->controlText(c.control), QString::fromUtf8(c.typed));
        EXPECT_EQ(stored("XS_BZ2"), "");
        w->close();
        processEvents();
    }
    // Good values save; a stored value the operator does not touch is not checked.
    exec("UPDATE xt_jbcs SET dmz = 'x' WHERE dmbh = 'XT_BFTS'");
    w_mf_jbcs* w = openWindow();
    messages->clear();
    // The seconds may be left out, and the time is stored as typed, without being completed to
    // 05:30:00.
    w->sle("sle_rjsj")->setText("05:30");
    w->sle("sle_xsw")->setText("2");
    w->sle("sle_zdje")->setText("50.5");
    w->cb_save->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"系统参数已经保存完毕!!!"});
    EXPECT_EQ(stored("XT_RJSJ"), "05:30");
    EXPECT_EQ(stored("XT_XSW"), "2");
    EXPECT_EQ(stored("XT_ZDJE"), "50.5");
}

TEST_F(SettingsWindow, ASettingAnotherWorkstationChangedIsReadAgainNotWrittenOver) {
    w_mf_jbcs* w = openWindow();
    refresh(w);
    // The window still holds the 6 it read, the operator types 8, and the row becomes 7 in
    // between. The save has to notice that 6 is no longer stored, or the 7 would be lost without a
    // word.
    w->sle("sle_twsl")->setText("8");
    exec("UPDATE xt_jbcs SET dmz = '7' WHERE dmlb = '系统' AND dmbh = 'XT_TWSL'");  // another workstation
    messages->clear();
    w->cb_save->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{DataStore::rowChangedMessage()});
    EXPECT_EQ(stored("XT_TWSL"), "7");
    processEvents();
    ASSERT_EQ(registry->window("w_mf_jbcs"), w);
    EXPECT_EQ(w->controlText("sle_twsl"), "7") << "the page shows what is stored now";
    // The refused save has read the row again, so 7 is now the value the window starts from and
    // the same entry goes through.
    w->sle("sle_twsl")->setText("8");
    messages->clear();
    w->cb_save->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"系统参数已经保存完毕!!!"});
    EXPECT_EQ(stored("XT_TWSL"), "8");
}

TEST_F(SettingsWindow, EscapeLeavesWithoutSaving) {
    w_mf_jbcs* w = openWindow();
    refresh(w);
    activate(w);
    w->sle("sle_twsl")->setText("9");
    w->cb_esc->setFocus();
    // Escape is sent to the window and not to the focused button. The 6 found afterwards is the
    // default, so the typed 9 was dropped.
    pressKey(vk::Escape, 0, w);
    processEvents();
    EXPECT_EQ(registry->window("w_mf_jbcs"), nullptr);
    EXPECT_EQ(stored("XT_TWSL"), "6");
}

// The COMMIT itself fails: the save is told as failed, nothing is lost, and a second press stores it.
TEST_F(SettingsWindow, AFailedCommitIsToldAndASecondPressSaves) {
    w_mf_jbcs* w = openWindow();
    refresh(w);
    refuseCommits(session->sqlca, "xt_jbcs");
    w->sle("sle_twsl")->setText("8");
    w->cb_save->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "数据保存失败，输入数据无效!!!");
    processEvents();
    ASSERT_EQ(registry->window("w_mf_jbcs"), w);
    EXPECT_EQ(stored("XT_TWSL"), "6");
    openCommits(session->sqlca);
    // The change must still count as unsaved: if the failed save had taken 8 for stored, this
    // press would find nothing to write and the row would keep 6.
    w->cb_save->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "系统参数已经保存完毕!!!");
    EXPECT_EQ(stored("XT_TWSL"), "8");
}

TEST_F(SettingsWindow, DefaultsWhoseCommitFailsAreNotCountedAsInserted) {
    session->sqlca.execute("DELETE FROM xt_jbcs WHERE dmbh = 'XT_TWSL'");
    // The delete has to be committed while commits still work, or it would be undone along with
    // the refused insert.
    ASSERT_EQ(session->sqlca.commit(), 0);
    refuseCommits(session->sqlca, "xt_jbcs");
    // Called without the window, so that the report can be read directly and not through a
    // message.
    const settings::RefreshReport rep =
        settings::insertDefaultSettings(session->sqlca, "张三", "20240506", "09:30:00", db->dir());
    // A key counts as inserted only after its commit has succeeded; until then it belongs to the
    // failed ones.
    EXPECT_TRUE(rep.inserted.isEmpty());
    EXPECT_TRUE(rep.failed.contains("XT_TWSL"));
    EXPECT_EQ(committedValue("SELECT count(*) FROM xt_jbcs WHERE dmbh = 'XT_TWSL'").toInt(), 0);
    openCommits(session->sqlca);
    EXPECT_TRUE(settings::insertDefaultSettings(session->sqlca, "张三", "20240506", "09:30:00", db->dir())
                    .inserted.contains("XT_TWSL"));
    EXPECT_EQ(stored("XT_TWSL"), "6");
}

}  // namespace

// The dial-up password is a secret: the page never shows what is stored, a typed one is kept as its hash.
TEST_F(SettingsWindow, TheDialUpPasswordIsKeptAsAHashAndNeverShown) {
    exec("UPDATE xt_jbcs SET dmz = 'plain-old' WHERE dmlb = '系统' AND dmbh = 'XT_SWMM'");
    w_mf_jbcs* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->controlText("sle_swmm"), "");
    // The placeholder is what tells the operator that a password exists, since the box stays empty
    // even when the stored value is plain text.
    EXPECT_EQ(w->sle("sle_swmm")->placeholderText(), "已设置");
    w->sle("sle_swmm")->setText("dial-pw");
    w->cb_save->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "系统参数已经保存完毕!!!");
    const QString kept = stored("XT_SWMM");
    EXPECT_TRUE(password::isHash(kept)) << kept.toStdString();
    EXPECT_TRUE(password::verify(kept, "dial-pw"));

    // Opened again: still nothing shown, and a save that does not touch it keeps it.
    w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->controlText("sle_swmm"), "");
    // Changing another setting gives the save something to write while the password box is left
    // alone.
    w->sle("sle_swdh")->setText("16300");
    w->cb_save->triggerClicked();
    // Hashing the same password again would give another text because of the salt, so equality
    // shows that the row was not rewritten.
    EXPECT_EQ(stored("XT_SWMM"), kept);
    EXPECT_EQ(stored("XT_SWDH"), "16300");
}

// The unit name saved here is the one the next start's login window shows from its first paint.
TEST_F(SettingsWindow, ASavedUnitNameIsKeptForTheNextStartsLoginWindow) {
    exec("UPDATE xt_jbcs SET dmz = '九店' WHERE dmbh = 'XT_GSMC'");
    // Puts the old name in place first, so that the check at the end can pass only if the save has
    // replaced it.
    ASSERT_TRUE(keepLoginUnit(session->gs_workdir, "九店"));
    w_mf_jbcs* w = openWindow();
    ASSERT_NE(w, nullptr);
    w->ddlb("ddlb_ctmc")->setText("[02] 分店");
    w->cb_save->triggerClicked();
    processEvents();
    EXPECT_EQ(messages->texts().last(), "系统参数已经保存完毕!!!");
    EXPECT_EQ(stored("XT_GSMC"), "分店");
    // The name is kept in two places, the XT_GSMC row and this copy under the working folder, and
    // a save has to bring both up to date.
    EXPECT_EQ(keptLoginUnit(session->gs_workdir), "分店");
}
