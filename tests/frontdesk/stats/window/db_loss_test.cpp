// The statistics windows' queries on a server stopped while they are open: each tells the server once,
// by its reason, and the same query once the server is back shows the report.
#include "support/catalog_window.h"
#include "support/dbloss.h"
#include "frontdesk/stats/stats_seed.h"
#include "frontdesk/stats/w_rmf_cpxf.h"
#include "frontdesk/stats/w_rmf_yjtj.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/printers.h"

using namespace pelmo;
using namespace pelmo::test;

namespace {

struct StatsQuery {
    const char* name;
    const char* item;    // the menu item the window opens from
    const char* report;  // chosen in the report list; none for the consumption detail
    const char* lead;
};

void PrintTo(const StatsQuery& q, std::ostream* os) { *os << q.name; }

class StatsQueries : public OnFailingDatabase<CatalogWindowTest>,
                     public ::testing::WithParamInterface<StatsQuery> {
protected:
    void SetUp() override {
        OnFailingDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!readsFail()) GTEST_SKIP() << "a full disk still reads";
        Printers::setFixed(Printers::Fixed{{}, QString()});
        // The venue's staff, one per role, and one cut of 77.00 by the stylist on 3 May.
        StatsSeed s(session->sqlca);
        s.staff("01", "0004", "8004", "李丽", "助理");
        s.staff("01", "0006", "8006", "周强", "技师");
        s.staff("01", "0003", "8003", "王美", "发型师", 30);
        s.category("0101", "服务");
        s.item("01C1", "剪发", "0101", "按收入提百分比", 30);
        s.bill("B1", "01", "20240503");
        s.billLine(stats::Role::Stylist, "B1", "001", "01C1", "剪发", "0101", "20240503", 1, 77,
                   {"王美", "0003", "01"});
        s.performance("20240503", "发型师", "03", "王美", {{"zcz", 77}});
    }
    void TearDown() override {
        Printers::setFixed(std::nullopt);
        OnFailingDatabase::TearDown();
    }
    /// The window of the case open on May, its report chosen and shown.
    Window* opened(const StatsQuery& q) {
        if (!q.report) {
            auto* w = openFromMenu<w_rmf_cpxf>(q.item, "w_rmf_cpxf");
            if (!w) return nullptr;
            w->em_rq->setText(QStringLiteral("2024.05.01"));
            w->em_rq1->setText(QStringLiteral("2024.05.31"));
            return w;
        }
        auto* w = openFromMenu<w_rmf_yjtj>(q.item, "w_rmf_yjtj");
        if (!w) return nullptr;
        const QString report = QString::fromUtf8(q.report);
        if (!w->ddlb_bb->findItem(report)) w->ddlb_bb->addItem(report);
        w->ddlb_bb->setText(report);
        w->ddlb_bb_selectionchanged();
        return w;
    }
    /// F1 查询, pressed.
    static void query(Window* w) {
        if (auto* y = qobject_cast<w_rmf_yjtj*>(w))
            y->cb_f1->triggerClicked();
        else
            qobject_cast<w_rmf_cpxf*>(w)->cb_f1->triggerClicked();
    }
    static long rowsShown(Window* w) {
        auto* y = qobject_cast<w_rmf_yjtj*>(w);
        if (!y) return qobject_cast<w_rmf_cpxf*>(w)->dw_1->rowCount();
        for (DataView* dw : y->reportViews())
            if (dw->isVisibleTo(y)) return dw->rowCount();
        return -1;
    }
};

TEST_P(StatsQueries, TellTheStoppedServerOnceAndShowTheReportOnceItIsBack) {
    const StatsQuery& q = GetParam();
    Window* w = opened(q);
    ASSERT_NE(w, nullptr);
    messages->clear();
    query(w);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    const long rows = rowsShown(w);
    ASSERT_GT(rows, 0);

    fail();
    messages->clear();
    query(w);
    toldOnce(QString::fromUtf8(q.lead));

    recover();
    messages->clear();
    query(w);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    EXPECT_EQ(rowsShown(w), rows);
}

INSTANTIATE_TEST_SUITE_P(
    Stats, StatsQueries,
    ::testing::Values(StatsQuery{"ConsumptionDetail", "m_mf_r_5", nullptr, "数据读取失败!!!"},
                      StatsQuery{"MonthlyStatement", "m_mf_f_7", "员工业绩月度统计表", "数据读取失败!!!"},
                      StatsQuery{"StylistMonth", "m_mf_f_6", "发型师业绩月结表", "查询数据失败!!!"},
                      StatsQuery{"CustomerCount", "m_mf_f_8", "助理发型师客数业绩表",
                                 "查询数据失败，报表可能不全!!!"}),
    [](const ::testing::TestParamInfo<StatsQuery>& info) { return std::string(info.param.name); });

}  // namespace
