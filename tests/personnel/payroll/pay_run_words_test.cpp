// 计算工资 as a clerk meets it: its headings name the pay items at once, and "&S 计算" after "&A 工资" asks
// what the computation replaces.
#include "personnel/payroll/w_gz_gzjg.h"

#include "personnel/org/org_fixture.h"
#include "personnel/payroll/w_gz_gzny.h"
#include "personnel/payroll/w_gz_gzxm.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/editmask.h"
#include "support/frame_shots.h"

#include <QHeaderView>
#include <QTableView>

using namespace pelmo;

namespace {

const QString kComputedBefore = QStringLiteral("2024年05月 的工资已经计算过, 需要重新计算工资吗？");
const QString kCarried = QStringLiteral(
    "本月工资表还没有计算过, 其中的工资类别和金额是从上月结转的; "
    "计算将按职员资料和计算公式重新产生本月工资表, "
    "替换这些结转的金额, 真要计算吗?");

/// 李四 (0002) in service in pay category 0001 with a fixed 基本工资 of 2500.50.
class PayRunWordsTest : public test::OrgTest {
protected:
    void SetUp() override {
        test::OrgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        seedOrganisation();
        exec("UPDATE rs_ygzl SET gzjb = '0001', sfzh = rylsh");
        exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES ('工资类别', '0001', '管理人员')");
        exec("INSERT INTO rs_gzxm (rylsh, xh, gzbh, gzje) VALUES ('000002', '1', '0001', 2500.50)");
    }
    void items() {
        exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES ('工资项目', '0001', '基本工资')");
        exec(
            "INSERT INTO cw_gzxm (gzbh, ztbh, xmbh, xmmc, jsgs) VALUES ('0001', '01', '0001', '基本工资', "
            "'[0001]')");
    }
    void answerMonth(const QString& month) {
        whenOpened("w_gz_gzny", [month](Window& d) {
            auto& dialog = static_cast<w_gz_gzny&>(d);
            dialog.em_ny->setText(month);
            dialog.cb_1->triggerClicked();
        });
    }
    /// "&S 计算" of a month, the question whether to compute it answered `answer` when `asked` is set.
    void compute(w_gz_gzjg* w, const QString& month, const QString& asked = QString(), int answer = 1) {
        messages->clear();
        answerMonth(month);
        if (!asked.isEmpty()) messages->answer(answer, asked);
        w->cb_cal->triggerClicked();
        EXPECT_EQ(messages->pending(), 0);
    }
    /// The text the list's heading of a column shows.
    static QString heading(w_gz_gzjg* w, const char* column) {
        auto* grid = w->dw_6->findChild<QTableView*>();
        if (!grid) return QStringLiteral("no grid");
        const QStringList shown = w->dw_6->shownColumns();
        return grid->model()
            ->headerData(int(shown.indexOf(QString::fromLatin1(column))), Qt::Horizontal)
            .toString();
    }
};

TEST_F(PayRunWordsTest, TheHeadingsNameThePayItemsAtOnceAlsoWhenTheyAreSetWhileTheWindowIsOpen) {
    ASSERT_TRUE(test::showFrameAt1366x768(*registry));
    exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES ('工资项目', '0002', '应发')");
    auto* w = openFromMenu<w_gz_gzjg>("m_mf_k_e", "w_gz_gzjg");
    ASSERT_TRUE(w);
    EXPECT_EQ(heading(w, "ygxm"), "姓名");
    EXPECT_EQ(heading(w, "g02"), "应发");
    EXPECT_FALSE(w->dw_6->shownColumns().contains("g01")) << "no item names it yet";

    // 工资项目 names the first item with 计算工资 open; back in 计算工资 its heading shows it.
    auto* items = openFromMenu<w_gz_gzxm>("m_mf_k_5_g", "w_gz_gzxm");
    ASSERT_TRUE(items);
    items->cb_add->triggerClicked();
    type(items->dw_1, items->dw_1->rowCount(), "jybh", "1");
    type(items->dw_1, items->dw_1->rowCount(), "jymc", "基本工资");
    items->cb_ok->triggerClicked();
    ASSERT_EQ(count("SELECT COUNT(*) FROM xt_jyxh WHERE xhqz = '工资项目'"), 2);
    closeWindow("w_gz_gzxm");
    test::processEvents();
    EXPECT_EQ(heading(w, "g01"), "基本工资");
    EXPECT_EQ(heading(w, "g02"), "应发");
}

TEST_F(PayRunWordsTest, ComputingAMonthGeneratedAndNotComputedSaysWhatItReplaces) {
    items();
    auto* w = openFromMenu<w_gz_gzjg>("m_mf_k_e", "w_gz_gzjg");
    ASSERT_TRUE(w);
    // April computed; May made by "&A 工资" from it, the computation after it declined.
    compute(w, "2024.04");
    exec("UPDATE cw_gz2024 SET g01 = 1800 WHERE ny = '202404' AND rylsh = '000002'");
    messages->clear();
    messages->answer(1, "需要产生工资表吗？");
    answerMonth("2024.05");
    messages->answer(2, kCarried);
    w->cb_add->triggerClicked();
    EXPECT_EQ(messages->pending(), 0);
    EXPECT_EQ(text("SELECT g01 FROM cw_gz2024 WHERE ny = '202405' AND rylsh = '000002'").toDouble(), 1800.0);

    // "&S 计算" of May asks what it replaces, not whether to compute again; No keeps the carried amounts.
    compute(w, "2024.05", kCarried, 2);
    EXPECT_EQ(messages->texts(), QStringList{kCarried});
    EXPECT_EQ(text("SELECT g01 FROM cw_gz2024 WHERE ny = '202405' AND rylsh = '000002'").toDouble(), 1800.0);
    compute(w, "2024.05", kCarried, 1);
    EXPECT_EQ(messages->texts().value(0), kCarried);
    EXPECT_EQ(text("SELECT g01 FROM cw_gz2024 WHERE ny = '202405' AND rylsh = '000002'").toDouble(), 2500.5);

    // Computed, May is asked about as a month computed before.
    compute(w, "2024.05", kComputedBefore, 2);
    EXPECT_TRUE(messages->texts().value(0).startsWith(kComputedBefore));
    EXPECT_EQ(messages->texts().size(), 1);
}

// The sheet shows the pay columns that pay items name, each under its item's name, and no column without a
// heading: codes the salon skipped (0003, 0004, 0006, 0007) and those after its last item stay out of
// sight, and the computed sheet reads under the names.
TEST_F(PayRunWordsTest, EveryPayColumnShownIsHeadedByItsItem) {
    ASSERT_TRUE(test::showFrameAt1366x768(*registry));
    const std::pair<const char*, const char*> named[] = {
        {"0001", "基本工资"}, {"0002", "岗位工资"}, {"0005", "应发工资"}, {"0008", "实发工资"}};
    for (const auto& [code, name] : named)
        exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES ('工资项目', ?, ?)", {code, name});
    exec(
        "INSERT INTO cw_gzxm (gzbh, ztbh, xmbh, xmmc, jsgs) VALUES ('0001', '01', '0001', '基本工资', "
        "'[0001]')");
    auto* w = openFromMenu<w_gz_gzjg>("m_mf_k_e", "w_gz_gzjg");
    ASSERT_TRUE(w);
    const QStringList shown{"ny", "ygbh", "ygxm", "gzbh", "g01", "g02", "g05", "g08"};
    EXPECT_EQ(w->dw_6->shownColumns(), shown);
    for (const QString& c : shown)
        EXPECT_FALSE(heading(w, c.toLatin1().constData()).trimmed().isEmpty()) << c.toStdString();
    EXPECT_EQ(heading(w, "g05"), "应发工资");
    EXPECT_EQ(heading(w, "g08"), "实发工资");
    compute(w, "2024.05");
    ASSERT_EQ(w->dw_6->rowCount(), 1);
    EXPECT_EQ(w->dw_6->shownColumns(), shown);
    EXPECT_EQ(w->dw_6->getItemDecimal(1, "g01"), Decimal::fromString("2500.50"));
}

// A pay item named longer than its column reads whole over it; a short name keeps the column's width.
TEST_F(PayRunWordsTest, ALongPayItemNameWidensItsColumnSoTheHeadingReadsWhole) {
    ASSERT_TRUE(test::showFrameAt1366x768(*registry));
    exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES ('工资项目', '0001', '基本工资')");
    exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES ('工资项目', '0002', '津贴')");
    exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES ('工资项目', '0003', '个人所得税代扣')");
    auto* w = openFromMenu<w_gz_gzjg>("m_mf_k_e", "w_gz_gzjg");
    ASSERT_TRUE(w);
    auto* grid = w->dw_6->findChild<QTableView*>();
    ASSERT_TRUE(grid);
    const QStringList shown = w->dw_6->shownColumns();
    QHeaderView* header = grid->horizontalHeader();
    const auto width = [&](const char* column) {
        return header->sectionSize(int(shown.indexOf(QString::fromLatin1(column))));
    };
    EXPECT_EQ(heading(w, "g03"), "个人所得税代扣");
    EXPECT_GT(width("g03"), header->fontMetrics().horizontalAdvance(QStringLiteral("个人所得税代扣")));
    EXPECT_EQ(width("g01"), width("g02")) << "a name that fits keeps the width";
}

}  // namespace
