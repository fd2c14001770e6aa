#include "frontdesk/app/accounts.h"
#include "frontdesk/cashier/pricing.h"
#include "support/program.h"
#include "frontdesk/frame/w_mf_main.h"
#include "frontdesk/settings/w_mf_jbcs.h"
#include "runtime/core/inifile.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/tab.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

using SettingsMenu = pelmo::test::ProgramTest;

TEST_F(SettingsMenu, TheMenuItemOpensTheSettingsWindow) {
    ASSERT_NO_FATAL_FAILURE(logIn("9999"));
    ASSERT_EQ(registry->openWindow("w_mf_main"), 1);
    auto* frame = qobject_cast<w_mf_main*>(registry->window("w_mf_main"));
    ASSERT_NE(frame, nullptr);
    QAction* item = frame->menuAction("m_mf_s_b");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    auto* w = qobject_cast<w_mf_jbcs*>(registry->window("w_mf_jbcs"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->tab_1->pageCount(), 9);
    w->close();
    frame->close();
}

// The setting XT_GSBH is chosen as one of the venues in 系统参数 and shown as the company code it stores
// at the foot of the frame: each is labelled for what it is.
TEST_F(SettingsMenu, TheCompanyCodeIsChosenAsAVenueAndShownAsTheCode) {
    ASSERT_NO_FATAL_FAILURE(logIn("9999"));
    exec("UPDATE xt_jbcs SET dmz = '0001' WHERE dmlb = '系统' AND dmbh = 'XT_GSBH'");
    ASSERT_EQ(registry->openWindow("w_mf_main"), 1);
    auto* frame = qobject_cast<w_mf_main*>(registry->window("w_mf_main"));
    ASSERT_NE(frame, nullptr);
    auto* status = frame->mainWindow()->findChild<QLabel*>("st_status");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text().contains("企业编码：0001")) << status->text().toStdString();
    frame->menuAction("m_mf_s_b")->trigger();
    auto* w = qobject_cast<w_mf_jbcs*>(registry->window("w_mf_jbcs"));
    ASSERT_NE(w, nullptr);
    auto* venue = w->findChild<DropDownListBox*>("ddlb_ctmc");
    ASSERT_NE(venue, nullptr);
    EXPECT_EQ(venue->text(), "[01] 美发店");
    QString label;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->buddy() == venue) label = l->text();
    EXPECT_EQ(label, "企业门店：");
    w->close();
    frame->close();
}

// 产品类别 offers only the categories a goods line can match: the first-level ones of the working venue,
// each of which takes in the goods of every category under it. The other category settings offer all.
TEST_F(SettingsMenu, TheGoodsCategoryOffersOnlyCategoriesThatCanMatch) {
    ASSERT_NO_FATAL_FAILURE(logIn("9999"));
    IniFile(session->configPath()).setProfileString("CTSY", "CTBM", "01");
    exec(
        "INSERT INTO cy_cplb (ctbm, lbbm, lbbh, lbmc) VALUES ('01', '01', '0101', '洗护'), "
        "('01', '0102', '010102', '洗护产品'), ('01', '010201', '01010201', '洗发水'), "
        "('01', '02', '0102', '美发'), ('02', '03', '0203', '别店')");
    ASSERT_EQ(registry->openWindow("w_mf_main"), 1);
    auto* frame = qobject_cast<w_mf_main*>(registry->window("w_mf_main"));
    ASSERT_NE(frame, nullptr);
    frame->menuAction("m_mf_s_b")->trigger();
    auto* w = qobject_cast<w_mf_jbcs*>(registry->window("w_mf_jbcs"));
    ASSERT_NE(w, nullptr);
    auto items = [&](const char* list) {
        QStringList out;
        for (int i = 1; i <= w->ddlb(list)->totalItems(); ++i) out << w->ddlb(list)->text(i);
        return out;
    };
    EXPECT_EQ(items("ddlb_splb"), (QStringList{"", "[01] 洗护", "[02] 美发"}));
    EXPECT_EQ(items("ddlb_tslb"),
              (QStringList{"", "[01] 洗护", "[0102] 洗护产品", "[010201] 洗发水", "[02] 美发"}));
    // Each category offered is the goods category of its own items and those of the categories under it.
    const auto categories = session->sqlca.selectAll("SELECT lbbm, lbbh FROM cy_cplb WHERE ctbm = '01'");
    for (const QString& item : items("ddlb_splb")) {
        const QString code = DropDownListBox::codeOf(item);
        if (code.isEmpty()) continue;
        for (const Values& c : categories)
            EXPECT_EQ(pricing::isGoodsLine(c.value(1), code), c.value(0).toString().startsWith(code))
                << code.toStdString() << " " << c.value(1).toString().toStdString();
    }
    w->ddlb("ddlb_splb")->setText("[01] 洗护");
    w->cb_save->triggerClicked();
    EXPECT_EQ(value("SELECT dmz FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = 'XT_SPLB'").toString(), "01");
    frame->close();
}

}  // namespace
