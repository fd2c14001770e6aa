#include "personnel/payroll/w_gz_gzjg.h"

#include "attendance/monthly/w_kq_kqyb.h"
#include "attendance/register_windows.h"
#include "base/schema/yearly_tables.h"
#include "personnel/org/org_fixture.h"
#include "personnel/payroll/w_gz_gzjg1.h"
#include "personnel/payroll/w_gz_gzny.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview_display.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"
#include "support/dbfaults.h"
#include "support/dbloss.h"

using namespace pelmo;

namespace {

class PayWindowTest : public test::OrgTest {
protected:
    void SetUp() override {
        test::OrgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        seedOrganisation();  // 李四 (0002) in service in team 01010101; 张三 (0001) not in service
        staff("000003", "0003", "王小二", "01010102");
        exec("UPDATE rs_ygzl SET gzjb = '0001', sfzh = rylsh");
        exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES ('工资类别', '0001', '管理人员')");
        exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES ('工资项目', '0001', '基本工资')");
        exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc, jylsh) VALUES ('工资项目', '0002', '加班时数', 'jbsj')");
        exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES ('工资项目', '0003', '应发')");
        exec("INSERT INTO rs_gzxm (rylsh, xh, gzbh, gzje) VALUES ('000002', '1', '0001', 2500.50)");
        exec("INSERT INTO rs_gzxm (rylsh, xh, gzbh, gzje) VALUES ('000003', '1', '0001', 1800)");
        exec(
            "INSERT INTO cw_gzxm (gzbh, ztbh, xmbh, xmmc, jsgs) VALUES ('0001', '01', '0003', '应发', "
            "'[0001]+[0002]*20')");
    }

    /// The year-month dialog answers `month` ("yyyy.mm") when it opens.
    void answerMonth(const QString& month) {
        whenOpened("w_gz_gzny", [month](Window& d) {
            auto& dialog = static_cast<w_gz_gzny&>(d);
            dialog.em_ny->setText(month);
            dialog.cb_1->triggerClicked();
        });
    }
    QString lastMessage() const { return messages->texts().value(messages->texts().size() - 1); }
    /// What was told since the last clear: the messages without a choice.
    QStringList told() const {
        QStringList out;
        for (const Message& m : messages->shown())
            if (m.buttons == Buttons::OK) out << m.text;
        return out;
    }
    /// "&S 计算" for the month, the question whether to compute it again answered `again` (1 Yes, 2 No; 0
    /// when the month has no rows to ask about).
    void compute(PaySheetWindow* w, const QString& month, int again) {
        answerMonth(month);
        if (again) messages->answer(again, "的工资已经计算过, 需要重新计算工资吗？");
        w->cb_cal->triggerClicked();
    }
    /// "&A 工资" for a month that has rows, the computation after it answered `again`.
    void generate(PaySheetWindow* w, const QString& month, int again) {
        messages->answer(1, "需要产生工资表吗？");
        answerMonth(month);
        messages->answer(1, "的工资表已经存在, 需要重新产生吗？");
        messages->answer(again, "的工资已经计算过, 需要重新计算工资吗？");
        w->cb_add->triggerClicked();
    }
};

/// The two pay windows as their menu items open them, with the pay table each keeps the month 2024.04 in.
struct PayWindowItem {
    const char* item;
    const char* className;
    const char* table;
};
const PayWindowItem kPayWindows[] = {{"m_mf_k_e", "w_gz_gzjg", "cw_gz2024"},
                                     {"m_mf_k_f", "w_gz_gzjg1", "cw_gzjg"}};

TEST_F(PayWindowTest, OpensOnTheMonthAndComputesAMonthOnTheServer) {
    ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_yy", 2024));
    exec("INSERT INTO kq_yy2024 (kqny, rylsh, jbsj) VALUES ('202404', '000002', 3.5)");
    auto* w = openFromMenu<w_gz_gzjg>("m_mf_k_e", "w_gz_gzjg");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->is_ny, "202405");
    EXPECT_EQ(w->em_ny->text(), "2024.05");
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    EXPECT_EQ(w->dw_6->text("g01_t"), "基本工资");
    EXPECT_EQ(w->dw_6->text("g03_t"), "应发");
    EXPECT_FALSE(w->cb_ok->isEnabled());
    EXPECT_FALSE(w->cb_cancel->isEnabled());
    EXPECT_TRUE(w->cb_add->isEnabled() && w->cb_cal->isEnabled() && w->cb_quit->isEnabled());
    EXPECT_EQ(count("SELECT count(*) FROM cw_gz2024"), 0);  // made by the opening's table check

    answerMonth("2024.04");
    w->cb_cal->triggerClicked();
    EXPECT_EQ(messages->texts(),
              QStringList{"2024年04月 的工资表已经计算完毕!!!\n考勤项目取自 月报表维护 (kq_yy2024)"})
        << "a month never computed is not asked about";
    EXPECT_EQ(w->is_ny, "202404");
    EXPECT_EQ(w->em_ny->text(), "2024.04");  // the month box names the month listed
    ASSERT_EQ(w->dw_6->rowCount(), 2);
    EXPECT_EQ(w->st_sl->text(), "2");
    EXPECT_EQ(column(w->dw_6, "ygbh"), (QStringList{"0002", "0003"}));
    EXPECT_EQ(w->dw_6->getItemDecimal(1, "g03").toString(2), "2570.50");  // 2500.50 + 3.5 * 20

    // Computed again, answered No: the month stays, and nothing is told after the question.
    exec("UPDATE cw_gz2024 SET g01 = 1 WHERE rylsh = '000002'");
    answerMonth("2024.04");
    messages->answer(2, "2024年04月 的工资已经计算过, 需要重新计算工资吗？");
    w->cb_cal->triggerClicked();
    EXPECT_TRUE(lastMessage().startsWith("2024年04月 的工资已经计算过, 需要重新计算工资吗？"));
    EXPECT_EQ(text("SELECT g01 FROM cw_gz2024 WHERE rylsh = '000002'").toDouble(), 1.0);

    // Cancelled dialog: nothing happens.
    whenOpened("w_gz_gzny", [](Window& d) { static_cast<w_gz_gzny&>(d).cb_2->triggerClicked(); });
    w->cb_cal->triggerClicked();
    EXPECT_EQ(text("SELECT g01 FROM cw_gz2024 WHERE rylsh = '000002'").toDouble(), 1.0);
}

// The year-month dialog of "&S 计算" and "&A 工资" opens on the month the window shows, not on today's;
// whether to compute again is asked only of a month computed before.
TEST_F(PayWindowTest, TheMonthDialogOpensOnTheWindowsMonthAndOnlyAComputedMonthIsAskedAgain) {
    for (const PayWindowItem& p : kPayWindows) {
        SCOPED_TRACE(p.className);
        auto* w = openFromMenu<PaySheetWindow>(p.item, p.className);
        ASSERT_TRUE(w);
        w->em_ny->setText("2024.04");
        w->em_ny_modified();
        QString offered;
        const auto confirmOffered = [&] {
            whenOpened("w_gz_gzny", [&offered](Window& d) {
                auto& dialog = static_cast<w_gz_gzny&>(d);
                offered = dialog.em_ny->text();
                dialog.cb_1->triggerClicked();
            });
        };
        messages->clear();
        confirmOffered();
        w->cb_cal->triggerClicked();
        EXPECT_EQ(offered, "2024.04") << "today is 2024.05.06";
        EXPECT_EQ(messages->texts().size(), 1) << messages->texts().join(u'\n').toStdString();
        EXPECT_TRUE(messages->texts().value(0).startsWith("2024年04月 的工资表已经计算完毕!!!"));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE ny = '202404'").arg(p.table)), 2);

        // The month computed: asked again, No keeps it.
        exec(QStringLiteral("UPDATE %1 SET g01 = 1 WHERE ny = '202404'").arg(p.table));
        messages->clear();
        confirmOffered();
        messages->answer(2, "2024年04月 的工资已经计算过, 需要重新计算工资吗？");
        w->cb_cal->triggerClicked();
        EXPECT_EQ(offered, "2024.04");
        EXPECT_EQ(messages->texts().size(), 1);
        EXPECT_EQ(
            count(QStringLiteral("SELECT count(*) FROM %1 WHERE ny = '202404' AND g01 = 1").arg(p.table)), 2);

        // "&A 工资" asks its month on the window's month as well; cancelled, nothing is made.
        w->em_ny->setText("2024.03");
        w->em_ny_modified();
        messages->clear();
        messages->answer(1, "需要产生工资表吗？");
        whenOpened("w_gz_gzny", [&offered](Window& d) {
            auto& dialog = static_cast<w_gz_gzny&>(d);
            offered = dialog.em_ny->text();
            dialog.cb_2->triggerClicked();
        });
        w->cb_add->triggerClicked();
        EXPECT_EQ(offered, "2024.03");
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE ny = '202403'").arg(p.table)), 0);
        closeWindow(p.className);
    }
}

TEST_F(PayWindowTest, TheListIsNarrowedByNameOrByTreeNode) {
    exec(
        "INSERT INTO cw_gzjg (ny, rylsh, ygbh, ygxm, sfzh, ldsch, bzbh) VALUES ('202405', '000002', '0002', "
        "'李四', 'x12', '', '01010101')");
    exec(
        "INSERT INTO cw_gzjg (ny, rylsh, ygbh, ygxm, sfzh, ldsch, bzbh) VALUES ('202405', '000003', '1203', "
        "'王小二', '', 'a12b', '01010102')");
    exec(
        "INSERT INTO cw_gzjg (ny, rylsh, ygbh, ygxm, bzbh) VALUES ('202405', '000009', '1204', '12%', "
        "'01010102')");
    exec("INSERT INTO cw_gzjg (ny, rylsh, ygbh, ygxm) VALUES ('202404', '000002', '0002', '李四')");
    auto* w = openFromMenu<w_gz_gzjg1>("m_mf_k_f", "w_gz_gzjg1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->st_sl->text(), "0");
    EXPECT_TRUE(w->dw_1->isReadOnly());
    struct Case {
        const char* typed;
        QStringList staff;
    };
    const Case cases[] = {
        {" 12 ", {"0002", "1203", "1204"}},  // sfzh ends with 12, ldsch and ygxm hold it; not 1203's number
        {"李", {"0002"}},
        {"小二", {"1203"}},
        {"%", {"0002", "1203", "1204"}},  // a typed % keeps its meaning as a wildcard
        {"'", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w->sle_xm->setText(QString::fromUtf8(c.typed));
        w->sle_xm_modified();
        EXPECT_EQ(column(w->dw_1, "ygbh"), c.staff);
    }
    w->sle_xm->setText("  ");
    w->sle_xm_modified();  // no query: the list keeps the last rows
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    w->em_ny->setText("2024.05");
    w->em_ny_modified();
    EXPECT_EQ(column(w->dw_1, "ygbh"), (QStringList{"0002", "1203", "1204"}));
    w->em_ny->setText("2024.04");
    w->em_ny_modified();
    EXPECT_EQ(w->st_sl->text(), "1");
}

// A tree node narrows the month's list; during an edit it only empties the node filter.
TEST_F(PayWindowTest, TheTreeNarrowsTheListToItsNode) {
    ASSERT_TRUE(yearly::ensure(session->sqlca, "cw_gz", 2024));
    exec(
        "INSERT INTO cw_gz2024 (ny, rylsh, ygbh, ygxm, bzbh) VALUES ('202405', '000002', '0002', '李四', "
        "'01010101')");
    exec(
        "INSERT INTO cw_gz2024 (ny, rylsh, ygbh, ygxm, bzbh) VALUES ('202405', '000003', '0003', '王小二', "
        "'01010102')");
    auto* w = openFromMenu<w_gz_gzjg>("m_mf_k_e", "w_gz_gzjg");
    ASSERT_TRUE(w);
    const long team = w->tv_bm->findItemByLabel("乙组");
    ASSERT_GT(team, 0);
    w->tv_bm->selectItem(team);
    w->tv_bm_doubleclicked();
    EXPECT_EQ(w->is_bzbh, "01010102");
    EXPECT_EQ(column(w->dw_6, "ygbh"), QStringList{"0003"});

    w->cb_modi->triggerClicked();
    w->tv_bm->selectItem(w->tv_bm->findItemByLabel("甲组"));
    w->tv_bm_doubleclicked();
    EXPECT_TRUE(w->is_bzbh.isEmpty());
    EXPECT_EQ(column(w->dw_6, "ygbh"), QStringList{"0003"});  // no query while editing
    w->cb_cancel->triggerClicked();
    EXPECT_EQ(column(w->dw_6, "ygbh"), QStringList{"0003"});  // the last list query read again
    w->em_ny_modified();
    EXPECT_EQ(column(w->dw_6, "ygbh"), (QStringList{"0002", "0003"}));
}

TEST_F(PayWindowTest, RowsAreCorrectedConfirmedAndDeleted) {
    ASSERT_TRUE(yearly::ensure(session->sqlca, "cw_gz", 2024));
    for (const char* r :
         {"'000002', '0002', '李四'", "'000003', '0003', '王小二'", "'000004', '0004', '赵六'"})
        exec(QStringLiteral("INSERT INTO cw_gz2024 (ny, rylsh, ygbh, ygxm, g01) VALUES ('202405', %1, 1)")
                 .arg(QString::fromUtf8(r)));
    auto* w = openFromMenu<w_gz_gzjg>("m_mf_k_e", "w_gz_gzjg");
    ASSERT_TRUE(w);
    w->em_ny->setText("2024.05");
    w->em_ny_modified();
    ASSERT_EQ(w->dw_6->rowCount(), 3);

    w->dw_6->setRow(1);
    w->cb_modi->triggerClicked();
    EXPECT_EQ(w->ii_action, 2);
    EXPECT_FALSE(w->dw_6->isReadOnly());
    EXPECT_TRUE(w->cb_ok->isEnabled());
    EXPECT_FALSE(w->cb_add->isEnabled() || w->cb_quit->isEnabled() || w->cb_cal->isEnabled());
    type(w->dw_6, 1, "g01", "abc");
    EXPECT_EQ(lastMessage(), "输入的数据有误，请重新输入!!!");
    type(w->dw_6, 1, "g01", "1234.56");
    type(w->dw_6, 2, "ygxm", "");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(w->dw_6->isReadOnly());
    EXPECT_EQ(text("SELECT g01 FROM cw_gz2024 WHERE rylsh = '000002'").toDouble(), 1234.56);
    EXPECT_EQ(count("SELECT count(*) FROM cw_gz2024 WHERE rylsh = '000003'"), 0);
    ASSERT_EQ(w->dw_6->rowCount(), 2);
    EXPECT_EQ(w->dw_6->getRow(), 2);

    // Cancel writes nothing.
    w->cb_modi->triggerClicked();
    type(w->dw_6, 1, "g01", "7");
    w->cb_cancel->triggerClicked();
    EXPECT_EQ(text("SELECT g01 FROM cw_gz2024 WHERE rylsh = '000002'").toDouble(), 1234.56);
    EXPECT_EQ(w->dw_6->getItemDecimal(1, "g01").toString(2), "1234.56");

    // Delete asks; No keeps the row, Yes deletes it.
    w->dw_6->setRow(2);
    messages->answer(2, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM cw_gz2024"), 2);
    w->dw_6->setRow(2);
    messages->answer(1, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM cw_gz2024 WHERE rylsh = '000004'"), 0);
    EXPECT_EQ(w->dw_6->rowCount(), 1);
}

// "&A 工资" on the permanent table: the month's rows made on the workstation with the month before carried
// over; the computation's own question answered No keeps them as generated.
TEST_F(PayWindowTest, GenerationCarriesTheMonthBeforeOverAndThenAsksToCompute) {
    exec(
        "INSERT INTO cw_gzjg (ny, rylsh, ygbh, ygxm, sfzh, gzbh, gzmc, g01, g30) VALUES ('202404', '000002', "
        "'0002', '李四', '000002', '0009', '旧类别', 2222.22, 30)");
    auto* w = openFromMenu<w_gz_gzjg1>("m_mf_k_f", "w_gz_gzjg1");
    ASSERT_TRUE(w);
    messages->answer(1, "需要产生工资表吗？");
    answerMonth("2024.05");
    // A month made and not computed: the question says what computing it replaces.
    messages->answer(2, "其中的工资类别和金额是从上月结转的");
    w->cb_add->triggerClicked();
    EXPECT_EQ(lastMessage(),
              "2024年05月 的工资表已经产生完毕!!!\n"
              "没有重新计算: 新产生的 3 行只有上月结转的工资类别和金额 (需要时用 \"计算\" 计算)");
    EXPECT_EQ(w->st_sl->text(), "3/3");  // the progress of the run stays
    ASSERT_EQ(w->dw_1->rowCount(), 3);   // every staff record, also 张三 who is not in service
    EXPECT_EQ(text("SELECT gzmc FROM cw_gzjg WHERE ny = '202405' AND rylsh = '000002'"), "旧类别");
    EXPECT_EQ(text("SELECT g30 FROM cw_gzjg WHERE ny = '202405' AND rylsh = '000002'").toDouble(), 30.0);
    EXPECT_EQ(text("SELECT gzmc FROM cw_gzjg WHERE ny = '202405' AND rylsh = '000003'"), "管理人员");

    // Again, with the month's rows there: asked first; Yes adds none, and Yes to the computation makes
    // the month afresh from the staff in service.
    messages->answer(1, "需要产生工资表吗？");
    answerMonth("2024.05");
    messages->answer(1, "2024年05月 的工资表已经存在, 需要重新产生吗？");
    messages->answer(1, "其中的工资类别和金额是从上月结转的");
    w->cb_add->triggerClicked();
    EXPECT_EQ(column(w->dw_1, "ygbh"), (QStringList{"0002", "0003"}));
    EXPECT_EQ(w->dw_1->getItemDecimal(1, "g01").toString(2), "2500.50");
    EXPECT_EQ(count("SELECT count(*) FROM cw_gzjg WHERE ny = '202404'"), 1);
}

// 工资总表 says what it holds; its run names whose pay no formula reached and the formulas it passed over,
// with where each is set.
TEST_F(PayWindowTest, TheCompletionNamesStaffWithoutACategoryAndFormulasPassedOver) {
    exec("UPDATE rs_ygzl SET gzjb = '' WHERE rylsh = '000003'");
    exec(
        "INSERT INTO cw_gzxm (gzbh, ztbh, xmbh, xmmc, jsgs) VALUES ('0001', '01', '0002', '加班时数', "
        "'[0001]+')");
    auto* w = openFromMenu<w_gz_gzjg1>("m_mf_k_f", "w_gz_gzjg1");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "工资总表");
    answerMonth("2024.04");
    w->cb_cal->triggerClicked();
    EXPECT_EQ(lastMessage(),
              "2024年04月 的工资表已经计算完毕!!!\n本月没有考勤月报表数据, 考勤项目为 0\n\n"
              "以下职员的工资没有按计算公式计算 (工资类别在 职员资料 中设置, 计算公式在 计算公式 中设置):\n"
              "王小二(0003): 未设置工资类别\n\n"
              "以下计算公式没有执行, 其工资项目保持原值 (在 计算公式 中修改):\n"
              "工资类别 0001 工资项目 0002 加班时数 \"[0001]+\": 公式不完整");
    EXPECT_EQ(column(w->dw_1, "ygbh"), (QStringList{"0002", "0003"}));
}

// A run that fails part way says so and leaves the month as it was, on the yearly sheets as on the
// permanent table.
TEST_F(PayWindowTest, AComputationThatFailsPartWayKeepsTheMonthAndSaysSo) {
    auto* w = openFromMenu<w_gz_gzjg>("m_mf_k_e", "w_gz_gzjg");
    ASSERT_TRUE(w);
    answerMonth("2024.04");
    w->cb_cal->triggerClicked();
    exec("UPDATE cw_gz2024 SET g01 = 1 WHERE rylsh = '000002'");
    test::refuseRows(session->sqlca, "cw_gz2024", "ygbh", "0003");
    messages->clear();
    answerMonth("2024.04");
    messages->answer(1, "的工资已经计算过, 需要重新计算工资吗？");
    w->cb_cal->triggerClicked();
    EXPECT_EQ(lastMessage(), "工资表计算失败，原记录保持不变!!!");
    EXPECT_FALSE(messages->texts().join("").contains("计算完毕"));
    EXPECT_EQ(text("SELECT g01 FROM cw_gz2024 WHERE rylsh = '000002'").toDouble(), 1.0);
    EXPECT_EQ(column(w->dw_6, "ygbh"), (QStringList{"0002", "0003"}));
}

// A computation or a generation tells its completion only when it made rows: after the operator kept the
// month as it was nothing is told, and a run that had nothing to do says why, never that it is done.
TEST_F(PayWindowTest, ARunTheOperatorDeclinedOrThatHadNothingToDoTellsNoCompletion) {
    for (const PayWindowItem& p : kPayWindows) {
        SCOPED_TRACE(p.className);
        auto* w = openFromMenu<PaySheetWindow>(p.item, p.className);
        ASSERT_TRUE(w);
        const QString sheet = QString::fromLatin1(p.table);
        auto amount = [&] {
            return text(
                QStringLiteral("SELECT g01 FROM %1 WHERE ny = '202404' AND rylsh = '000002'").arg(sheet));
        };
        struct Step {
            const char* what;
            std::function<void()> run;
            QStringList told;
        };
        const Step steps[] = {
            {"the first computation",
             [&] { compute(w, "2024.04", 0); },
             {"2024年04月 的工资表已经计算完毕!!!\n本月没有考勤月报表数据, 考勤项目为 0"}},
            {"computing again declined",
             [&] {
                 exec(QStringLiteral("UPDATE %1 SET g01 = 1 WHERE rylsh = '000002'").arg(sheet));
                 compute(w, "2024.04", 2);
             },
             {}},
            {"a generation for 张三, who is not in service, the computation after it declined",
             [&] { generate(w, "2024.04", 2); },
             {"2024年04月 的工资表已经产生完毕!!!\n"
              "没有重新计算: 新产生的 1 行只有上月结转的工资类别和金额 (需要时用 \"计算\" 计算)"}},
            {"a generation with a row for everybody, the computation after it declined",
             [&] { generate(w, "2024.04", 2); },
             {"2024年04月 的工资表中每个职员都已有一行, 没有需要产生的工资!!!"}},
            {"a computation without anybody in service",
             [&] {
                 exec("UPDATE rs_ygzl SET lgbz = '0'");
                 compute(w, "2024.04", 1);
                 exec("UPDATE rs_ygzl SET lgbz = '1' WHERE rylsh <> '000001'");
             },
             {"2024年04月 的工资表没有计算: 没有在职或本月、上月离职的职员, 工资表保持不变 (职员在 职员资料 "
              "中设置)!!!"}},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            messages->clear();
            step.run();
            EXPECT_EQ(told(), step.told);
            EXPECT_EQ(messages->pending(), 0);
        }
        // Nothing that was declined or had nothing to do changed the month: 张三's row added, the hand
        // correction kept.
        EXPECT_EQ(amount().toDouble(), 1.0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE ny = '202404'").arg(sheet)), 3);
        closeWindow(p.className);
    }
}

// The monthly windows beside the pay windows: the pay takes what the monthly windows write.
class PayAttendanceTest : public PayWindowTest {
protected:
    void SetUp() override {
        PayWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        tardo::registerLibrary(*registry);
        exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc, jylsh) VALUES ('工资项目', '0004', '出勤时数', 'bycq')");
        for (const char* rylsh : {"000002", "000003"})
            exec("INSERT INTO rs_gzxm (rylsh, xh, gzbh, gzje) VALUES (?, '2', '0004', 8)",
                 {QString::fromLatin1(rylsh)});
    }
    QString amount(const char* table, const char* rylsh, const char* column) {
        return committedValue(QStringLiteral("SELECT %1 FROM %2 WHERE ny = '202405' AND rylsh = ?")
                                  .arg(QString::fromLatin1(column), QString::fromLatin1(table)),
                              {QString::fromLatin1(rylsh)})
            .toDecimal()
            .toString(2);
    }
};

// 月考勤报表维护 and its fixed-table twin open on the month's first day to today, so a row added by hand
// right away runs from 1 to 6 May. They list it as May's, and May's pay takes it on the yearly pay sheets as
// on the permanent table; a staff member without a row of the month keeps his fixed amount.
TEST_F(PayAttendanceTest, AMonthlyRowAddedBeforeTheMonthEndedIsPaidWithTheMonth) {
    struct Case {
        const char* monthlyItem;
        const char* monthlyClass;
        const char* monthlyTable;
        PayWindowItem pay;
        const char* source;
    };
    const Case cases[] = {
        {"m_mf_k_8",
         "w_kq_kqyb",
         "kq_yy2024",
         {"m_mf_k_e", "w_gz_gzjg", "cw_gz2024"},
         "考勤项目取自 月报表维护 (kq_yy2024)"},
        {"m_mf_k_i",
         "w_kq_kqyb1",
         "kq_kqybb",
         {"m_mf_k_f", "w_gz_gzjg1", "cw_gzjg"},
         "考勤项目取自 月报表维护(固定表) (kq_kqybb): 年度月报表中没有本月数据"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monthlyClass);
        auto* m = openFromMenu<w_kq_kqyb>(c.monthlyItem, c.monthlyClass);
        ASSERT_TRUE(m);
        m->cb_add->triggerClicked();
        test::activate(m->dw_7);
        m->dw_7->setFocus();
        type(m->dw_7, 1, "ygbh", "0002");
        type(m->dw_7, 1, "bycq", "150");
        m->cb_ok->triggerClicked();
        EXPECT_EQ(
            text(QStringLiteral("SELECT kqny || '|' || qsrq || '|' || zzrq FROM %1 WHERE rylsh = '000002'")
                     .arg(QString::fromLatin1(c.monthlyTable))),
            "202405|20240501|20240506");
        EXPECT_EQ(column(m->dw_6, "ygxm"), QStringList{"李四"});
        closeWindow(c.monthlyClass);

        auto* w = openFromMenu<PaySheetWindow>(c.pay.item, c.pay.className);
        ASSERT_TRUE(w);
        messages->clear();
        compute(w, "2024.05", 0);
        EXPECT_EQ(told(), QStringList{QStringLiteral("2024年05月 的工资表已经计算完毕!!!\n") +
                                      QString::fromUtf8(c.source)});
        EXPECT_EQ(amount(c.pay.table, "000002", "g04"), "150.00");
        EXPECT_EQ(amount(c.pay.table, "000003", "g04"), "8.00");
        closeWindow(c.pay.className);
        // The next case's month is the fixed table's alone.
        exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(c.monthlyTable)));
    }
}

/// A caption of the monthly list over one of its shown columns: "group/heading", or the heading alone.
QString captionOver(const DataView* list, const QString& column) {
    const QString heading = list->text(list->headingObject(column));
    for (const GridGroup& g : list->definition()->layout.grid.groups)
        if (g.columns.contains(column)) return g.caption + u'/' + heading;
    return heading;
}

// 李四's April as a daily window leaves it, in hours on the yearly tables and in minutes on the fixed
// one: 平日加班 on Monday the 8th, 周六日加班 on Saturday the 6th (his shift no rest shift), 节假日加班 on
// 清明 the 4th, a trip on the 9th and 年休 from the 10th to the 12th. Each monthly window books each kind
// in its own columns and shows the trip and the 年休 as hours, and 计算工资 pays each as its own item.
TEST_F(PayAttendanceTest, EachOvertimeKindTheTripAndTheAnnualLeaveReachTheMonthAndThePayAsTheirOwn) {
    const char* const items[][3] = {{"0005", "平日加班", "jbsj"},
                                    {"0006", "周六日加班", "jrjbsj"},
                                    {"0007", "节假日加班", "tsjbsj"},
                                    {"0008", "出差时数", "ccsj"},
                                    {"0009", "年休时数", "nxsj"}};
    for (const auto& [jybh, jymc, source] : items)
        exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc, jylsh) VALUES ('工资项目', ?, ?, ?)",
             {jybh, jymc, source});
    ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_rr", 2024));
    struct Day {
        const char* kqrq;
        test::Cells hours;
    };
    const Day days[] = {
        {"20240404", {{"jb", 1}, {"jbsj", 8}, {"jblx", "节假日加班"}}},
        {"20240406", {{"jb", 1}, {"jbsj", 4}, {"jblx", "周六日加班"}}},
        {"20240408", {{"cqsj", 8}, {"jb", 1}, {"jbsj", 2}, {"jblx", "平日加班"}}},
        {"20240409", {{"cc", 1}, {"ccsj", 8}, {"cclx", "出差"}}},
        {"20240410", {{"xx", 1}, {"xxsj", 8}, {"xxlx", "年休"}}},
        {"20240411", {{"xx", 1}, {"xxsj", 8}, {"xxlx", "年休"}}},
        {"20240412", {{"xx", 1}, {"xxsj", 8}, {"xxlx", "年休"}}},
    };
    for (const Day& d : days) {
        for (const char* table : {"kq_rr2024", "kq_kqrbb"}) {
            const bool minutes = QByteArray(table) == "kq_kqrbb";
            QList<std::pair<QString, Value>> cells{{"rylsh", "000002"}, {"gsbh", "01"},   {"bmbh", "0101"},
                                                   {"ygbh", "0002"},    {"ygxm", "李四"}, {"kqrq", d.kqrq}};
            for (const char* c : {"cqsj", "cd", "cdsj", "zt", "ztsj", "jb", "jbsj", "qjsj", "gs", "gssj",
                                  "kg", "kgsj", "xx", "xxsj", "tg", "tgsj", "cc", "ccsj"})
                cells << std::pair<QString, Value>{QString::fromLatin1(c), 0};
            for (const auto& [column, v] : d.hours) {
                const QString name = QString::fromLatin1(column);
                Value shown = v;
                if (minutes && v.isNumber() && name.endsWith(u"sj")) shown = v.toDecimal() * Decimal(60);
                auto it =
                    std::find_if(cells.begin(), cells.end(), [&](const auto& c) { return c.first == name; });
                if (it != cells.end())
                    it->second = shown;
                else
                    cells << std::pair<QString, Value>{name, shown};
            }
            test::insertRow(session->sqlca, QString::fromLatin1(table), cells);
        }
    }

    struct Case {
        const char* monthlyItem;
        const char* monthlyClass;
        const char* monthlyTable;
        const char* figures;          // jb, jbsj, jrjb, jrjbsj, tsjb, tsjbsj, cc, ccsj, nx, nxsj
        const char* tripAndLeave[4];  // the list's columns of the trip's hours, 年休, 补休 and their sum
        const char* leaveHeading;     // over the form's leave figures
    };
    const Case cases[] = {
        {"m_mf_k_8",
         "w_kq_kqyb",
         "kq_yy2024",
         "1|2|1|4|1|8|1|8|3|24",
         {"ccsj", "nxsj", "bxsj", "c_xjsj"},
         "本月休假(天)"},
        // The fixed tables keep the hours of a trip and of 年休 in the count columns.
        {"m_mf_k_i",
         "w_kq_kqyb1",
         "kq_kqybb",
         "1|2|1|4|1|8|8|null|24|null",
         {"cc", "nx", "bx", "c_xj"},
         "本月休假(小时)"},
    };
    int computed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monthlyClass);
        auto* m = openFromMenu<w_kq_kqyb>(c.monthlyItem, c.monthlyClass);
        ASSERT_TRUE(m);
        messages->clear();
        messages->answer(1, "确实要汇总考勤月报表吗？");
        answerMonth("2024.04");
        m->cb_prn->triggerClicked();
        EXPECT_EQ(told(), QStringList{"本期考勤月报表已经汇总完毕!!!"});
        Values r;
        ASSERT_EQ(
            session->sqlca.selectInto(
                QStringLiteral("SELECT jb, jbsj, jrjb, jrjbsj, tsjb, tsjbsj, cc, ccsj, nx, nxsj FROM %1 "
                               "WHERE kqny = '202404' AND rylsh = '000002'")
                    .arg(QString::fromLatin1(c.monthlyTable)),
                {}, r),
            0);
        EXPECT_EQ(test::figuresOf(r), c.figures);

        // The list: each kind under its own heading, the trip and 年休 in hours (three days are 24 hours).
        const long row = column(m->dw_6, "ygbh").indexOf("0002") + 1;
        ASSERT_GE(row, 1);
        FieldDisplay* shown = m->dw_6->display();
        const struct {
            const char* column;
            const char* caption;
            const char* text;
        } cells[] = {{"jbsj", "平日加班/时间(时)", "2.0"},
                     {"jrjbsj", "周六日加班/时间(时)", "4.0"},
                     {"tsjbsj", "节假日加班/时间(时)", "8.0"},
                     {c.tripAndLeave[0], "出差/时数", "8.0"},
                     {c.tripAndLeave[1], "本月休假(小时)/年休", "24.0"},
                     {c.tripAndLeave[2], "本月休假(小时)/补休", "0.0"},
                     {c.tripAndLeave[3], "本月休假(小时)/合计", "24.0"}};
        for (const auto& cell : cells) {
            const QString column = QString::fromLatin1(cell.column);
            EXPECT_TRUE(m->dw_6->shownColumns().contains(column)) << cell.column;
            EXPECT_EQ(captionOver(m->dw_6, column), cell.caption) << cell.column;
            EXPECT_EQ(shown->text(row, column), cell.text) << cell.column;
        }
        EXPECT_EQ(m->dw_7->text("t_xj"), c.leaveHeading);
        closeWindow(c.monthlyClass);

        // 计算工资 takes each kind into its own item, from the table that holds the month.
        auto* w = openFromMenu<PaySheetWindow>("m_mf_k_e", "w_gz_gzjg");
        ASSERT_TRUE(w);
        messages->clear();
        compute(w, "2024.04", computed++ ? 1 : 0);
        EXPECT_EQ(messages->pending(), 0);
        QStringList pay;
        for (const char* g : {"g02", "g05", "g06", "g07", "g08", "g09"}) {
            pay << committedValue(QStringLiteral("SELECT %1 FROM cw_gz2024 WHERE ny = '202404' AND rylsh = "
                                                 "'000002'")
                                      .arg(QString::fromLatin1(g)))
                       .toDecimal()
                       .toString(2);
        }
        EXPECT_EQ(pay.join(u'|'), "2.00|2.00|4.00|8.00|8.00|24.00");
        closeWindow("w_gz_gzjg");
        exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(c.monthlyTable)));
    }
}

}  // namespace

namespace {

class PaySheetsOnAStoppedServer : public test::OnFailingDatabase<PayWindowTest> {};

// A month whose sheet cannot be read is told, not shown as a month without pay.
TEST_F(PaySheetsOnAStoppedServer, TheMonthsListTellsTheServerOnceAndShowsTheSheetOnceItIsBack) {
    if (!readsFail()) GTEST_SKIP() << "a full disk still reads";
    exec("INSERT INTO cw_gzjg (ny, rylsh, ygbh, ygxm) VALUES ('202405', '000002', '0002', '李四')");
    auto* w = openFromMenu<w_gz_gzjg1>("m_mf_k_f", "w_gz_gzjg1");
    ASSERT_TRUE(w);
    // The month typed, an action of the operator's.
    const auto month = [&] {
        messages->clear();
        Transaction::startAction();
        w->em_ny->setText("2024.05");
        w->em_ny_modified();
    };
    month();
    ASSERT_EQ(w->dw_1->rowCount(), 1);

    fail();
    month();
    toldOnce("数据读取失败!!!");
    recover();
    month();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    EXPECT_EQ(w->dw_1->rowCount(), 1);
}

}  // namespace
