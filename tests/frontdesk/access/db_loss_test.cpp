// The rights levels' own writes when the database fails under them (a server stopped, a full disk): told
// by the reason after the window's own words, never as a failure of the level; the next press once the
// database is back does it.
#include "frontdesk/access/w_mf_czqx.h"
#include "frontdesk/frame/w_mf_main.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "support/dbloss.h"
#include "support/program.h"

#include <gtest/gtest.h>

using namespace pelmo;

namespace {

class LevelsWhenTheDatabaseFails : public test::OnFailingDatabase<test::ProgramTest> {
protected:
    void SetUp() override {
        OnFailingDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO xt_dmb (xm, bm, mc, lb) VALUES ('授权项目', '01', '打折', '系统')");
        exec("INSERT INTO xt_dmb (xm, bm, mc, lb) VALUES ('授权项目', '02', '退货', '系统')");
        exec("INSERT INTO xt_dmb (xm, bm, mc, lb, jb) VALUES ('权限级别', '05', '收银员', '系统', '5')");
    }
    long count(const QString& sql) { return value(sql).toInt(); }
    /// The levels window through 操作权限 of the main window, logged in as the administrator.
    w_mf_czqx* openLevels() {
        logIn(QStringLiteral("9999"));
        EXPECT_EQ(registry->openWindow(QStringLiteral("w_mf_main")), 1);
        auto* frame = qobject_cast<w_mf_main*>(registry->window(QStringLiteral("w_mf_main")));
        if (!frame) return nullptr;
        frame->menuAction(QStringLiteral("m_mf_s_6"))->trigger();
        return qobject_cast<w_mf_czqx*>(registry->window(QStringLiteral("w_mf_czqx")));
    }
};

struct LevelAction {
    const char* name;
    Button* w_mf_czqx::*button;
    const char* question;  // answered yes; none when null
    const char* lead;
    const char* rows;  // the count of the rows it writes, as they were until it is done
    bool opensItems;   // done, the level's items are edited; else its rights are gone
};

void PrintTo(const LevelAction& a, std::ostream* os) { *os << a.name; }

class LevelActions : public LevelsWhenTheDatabaseFails, public ::testing::WithParamInterface<LevelAction> {
protected:
    void press(w_mf_czqx* w, const LevelAction& a) {
        messages->clear();
        if (a.question) messages->answer(1, QString::fromUtf8(a.question));
        (w->*a.button)->triggerClicked();
    }
};

TEST_P(LevelActions, AreToldByTheReasonAndDoneOnceTheDatabaseIsBack) {
    const LevelAction& a = GetParam();
    auto* w = openLevels();
    ASSERT_TRUE(w);
    const long row = w->dw_1->find([](const RowRef& x) { return x.str("bm") == u"05"; }, 1, 0);
    ASSERT_GE(row, 1);
    w->dw_1->setRow(row);
    // The level's rights, written as the rights window first does.
    w->cb_qx->triggerClicked();
    registry->window("w_xt_ygqx")->close();
    ASSERT_GT(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05'"), 0);
    const long before = count(QString::fromLatin1(a.rows));

    fail();
    press(w, a);
    toldOnce(QString::fromUtf8(a.lead));
    EXPECT_EQ(w->ii_action, 0);

    recover();
    EXPECT_EQ(count(QString::fromLatin1(a.rows)), before);
    press(w, a);
    if (a.opensItems) {
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
        EXPECT_EQ(w->ii_action, 3);
        EXPECT_EQ(w->dw_2->rowCount(), 2);
    } else {
        EXPECT_EQ(messages->texts().last(), "权限已经刷新完毕，请重新分配权限!!!");
        EXPECT_EQ(count(QString::fromLatin1(a.rows)), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelActions,
    ::testing::Values(LevelAction{"ItemList", &w_mf_czqx::cb_xm, nullptr,
                                  "授权项目生成失败，原记录保持不变!!!",
                                  "SELECT count(*) FROM xt_dmb WHERE xm = 'QX05'", true},
                      LevelAction{"Refresh", &w_mf_czqx::cb_sx, "确实要刷新操作权限吗？",
                                  "权限刷新失败，原记录保持不变!!!",
                                  "SELECT count(*) FROM xt_yhqx WHERE yhbh = '05'", false}),
    [](const ::testing::TestParamInfo<LevelAction>& info) { return std::string(info.param.name); });

}  // namespace
