#include "frontdesk/app/accounts.h"
#include "support/program.h"
#include "frontdesk/frame/w_mf_main.h"
#include "frontdesk/settings/w_mf_jbcs.h"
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

}  // namespace
