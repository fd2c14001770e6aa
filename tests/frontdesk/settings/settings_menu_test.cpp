#include "frontdesk/app/accounts.h"
#include "support/program.h"
#include "frontdesk/frame/w_mf_main.h"
#include "frontdesk/settings/w_mf_jbcs.h"
#include "runtime/ui/tab.h"

#include <QAction>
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

}  // namespace
