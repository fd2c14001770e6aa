#pragma once

#include "base/lists/ticked_staff.h"
#include "personnel/org/org_fixture.h"
#include "runtime/ui/treeview.h"

namespace pelmo::test {

/// The program with both window libraries loaded and a small organisation (OrgTest::seedOrganisation):
/// in team 甲组 (01010101) 李四 (0002), 赵六 (0004) and 孙七 (0005), in 乙组 (01010102) 王小二 (0003), all
/// in service, and 张三 (0001) who left; pay items 0001 基本工资 and 0002 加班费 keyed per staff member,
/// 0003 应发 computed; 李四 earns 2500.00 of 基本工资; shifts 01 白班 and 02 夜班, attendance items 09 事假
/// and 10 病假.
class BatchWindowTest : public OrgTest {
protected:
    void SetUp() override {
        OrgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QStringList errors;
        ASSERT_EQ(registry->loadLibraries({"tardo"}, QCoreApplication::applicationDirPath(), &errors), 1)
            << errors.join("; ").toStdString();
        seedOrganisation();
        staff("000003", "0003", "王小二", "01010102");
        staff("000004", "0004", "赵六", "01010101");
        staff("000005", "0005", "孙七", "01010101");
        exec("UPDATE rs_ygzl SET ygkh = 'K' || ygbh, bcbh = '01', bz = '1'");
        exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc, bz) VALUES ('工资项目', '0001', '基本工资', '输入')");
        exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc, bz) VALUES ('工资项目', '0002', '加班费', '输入')");
        exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES ('工资项目', '0003', '应发')");
        exec("INSERT INTO rs_gzxm (rylsh, xh, gzbh, gzje) VALUES ('000002', '1', '0001', 2500)");
        exec("INSERT INTO kq_bcsj (bcbh, bcmc) VALUES ('01', '白班')");
        exec("INSERT INTO kq_bcsj (bcbh, bcmc) VALUES ('02', '夜班')");
        exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('09', '事假')");
        exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('10', '病假')");
    }

    /// Chooses the tree item with this label as a click does.
    static void chooseNode(TreeView* tree, const QString& label) {
        const long item = tree->findItemByLabel(label);
        ASSERT_GT(item, 0) << label.toStdString();
        tree->selectItem(item);
    }
    /// The rows of 甲组 listed in staff number order, every one ticked.
    template <class W>
    void tickTeam(W* w) {
        chooseNode(w->tv_bm, QStringLiteral("甲组"));
        w->tv_bm_doubleclicked();
        w->dw_6->setSort(QStringLiteral("ygbh A"));
        w->dw_6->sort();
        for (long r = 1; r <= w->dw_6->rowCount(); ++r)
            w->dw_6->setItem(r, QStringLiteral("bz"), QStringLiteral("1"));
    }
    QString lastMessage() const { return messages->texts().value(messages->texts().size() - 1); }
};

}  // namespace pelmo::test
