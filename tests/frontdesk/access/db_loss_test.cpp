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
        exec("INSERT INTO xt_dmb (xm, bm, mc, lb, jb) VALUES ('权限级别', '06', '经理', '系统', '6')");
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
    const char* level;     // the level chosen: 05 has its rights, 06 none yet
    const char* lead;
    const char* leadStopped;  // on a stopped server, where it differs
    const char* rows;         // the count of the rows it writes, as they were until it is done
    long done;                // that count once done; -1: some
    const char* said;         // what it says once done; none when null
};

void PrintTo(const LevelAction& a, std::ostream* os) { *os << a.name; }

class LevelActions : public LevelsWhenTheDatabaseFails, public ::testing::WithParamInterface<LevelAction> {
protected:
    void press(w_mf_czqx* w, const LevelAction& a) {
        messages->clear();
        if (a.question) messages->answer(1, QString::fromUtf8(a.question));
        (w->*a.button)->triggerClicked();
        // The rights window 权限 opens whatever its list could read.
        if (Window* rights = registry->window("w_xt_ygqx")) rights->close();
    }
    void choose(w_mf_czqx* w, const QString& level) {
        const long row = w->dw_1->find([&](const RowRef& x) { return x.str("bm") == level; }, 1, 0);
        ASSERT_GE(row, 1);
        w->dw_1->setRow(row);
    }
};

TEST_P(LevelActions, AreToldByTheReasonAndDoneOnceTheDatabaseIsBack) {
    const LevelAction& a = GetParam();
    auto* w = openLevels();
    ASSERT_TRUE(w);
    // Level 05's rights, written as the rights window first does.
    ASSERT_NO_FATAL_FAILURE(choose(w, "05"));
    w->cb_qx->triggerClicked();
    registry->window("w_xt_ygqx")->close();
    ASSERT_GT(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05'"), 0);
    ASSERT_NO_FATAL_FAILURE(choose(w, QString::fromLatin1(a.level)));
    const long before = count(QString::fromLatin1(a.rows));

    fail();
    press(w, a);
    toldOnce(QString::fromUtf8(readsFail() && a.leadStopped ? a.leadStopped : a.lead));
    EXPECT_EQ(w->ii_action, 0);

    recover();
    EXPECT_EQ(count(QString::fromLatin1(a.rows)), before);
    press(w, a);
    EXPECT_EQ(messages->texts().mid(a.question ? 1 : 0),
              a.said ? QStringList{QString::fromUtf8(a.said)} : QStringList());
    if (a.done < 0)
        EXPECT_GT(count(QString::fromLatin1(a.rows)), 0);
    else
        EXPECT_EQ(count(QString::fromLatin1(a.rows)), a.done);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelActions,
    ::testing::Values(LevelAction{"ItemList", &w_mf_czqx::cb_xm, nullptr, "05",
                                  "授权项目生成失败，原记录保持不变!!!", nullptr,
                                  "SELECT count(*) FROM xt_dmb WHERE xm = 'QX05'", 2, nullptr},
                      LevelAction{"Refresh", &w_mf_czqx::cb_sx, "确实要刷新操作权限吗？", "05",
                                  "权限刷新失败，原记录保持不变!!!", nullptr,
                                  "SELECT count(*) FROM xt_yhqx WHERE yhbh = '05'", 0,
                                  "权限已经刷新完毕，请重新分配权限!!!"},
                      LevelAction{"MenuRights", &w_mf_czqx::cb_qx, nullptr, "06", "菜单信息保存失败!!!",
                                  "数据读取失败!!!", "SELECT count(*) FROM xt_yhqx WHERE yhbh = '06'", -1,
                                  nullptr}),
    [](const ::testing::TestParamInfo<LevelAction>& info) { return std::string(info.param.name); });

}  // namespace
