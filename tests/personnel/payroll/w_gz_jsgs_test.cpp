#include "personnel/payroll/w_gz_jsgs.h"

#include "personnel/org/org_fixture.h"
#include "personnel/payroll/w_gz_lbxx.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/keys.h"
#include "support/dbloss.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

using namespace pelmo;

namespace {

class FormulaEditor : public test::OrgTest {
protected:
    void SetUp() override {
        test::OrgTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        code("工资类别", "0001", "管理人员");
        code("工资类别", "12", "计件人员");
        code("工资项目", "0001", "基本工资");
        code("工资项目", "0002", "奖金");
        code("工资项目", "0007", "补贴");
    }
    void code(const QString& group, const QString& jybh, const QString& jymc) {
        exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES (?, ?, ?)", {group, jybh, jymc});
    }
    void choose(w_gz_jsgs* w, const QString& entry) {
        w->ddlb_lb->setText(entry);
        w->ddlb_lb_selectionchanged();
    }
    /// Picks the entry `index` (from 1) of the box with the mouse, as a user does: a click opens the list
    /// over the box, the pointer moves to the entry and a click takes it. (A display delivers the pointer's
    /// moves in its own time; the list ignores a release that comes within a double-click's time of its
    /// opening unless the pointer has moved, so the pick waits for both.)
    static void pick(DropDownListBox* box, int index) {
        const QPoint at = box->rect().center();
        QTest::mousePress(box, Qt::LeftButton, {}, at);
        test::processEvents();
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(list->isVisible()) << "the list opens";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        QWidget* viewport = list->viewport();
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, viewport->mapFromGlobal(box->mapToGlobal(at)));
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        ASSERT_TRUE(list->isVisible()) << "the click that opened the list takes nothing";
        const QPoint entry = list->visualRect(list->model()->index(index - 1, 0)).center();
        QTest::mouseMove(viewport, entry);
        QTest::qWait(50);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, entry);
        test::processEvents();
        EXPECT_FALSE(list->isVisible()) << "the list closes on the pick";
    }
    long long formulas(const QString& gzbh) {
        return count("SELECT count(*) FROM cw_gzxm WHERE gzbh = ?", {gzbh});
    }
};

TEST_F(FormulaEditor, AddFillsANewCategoryFromThePayItemsAndSavesOnConfirm) {
    auto* w = openFromMenu<w_gz_jsgs>("m_mf_k_5_i", "w_gz_jsgs");
    ASSERT_TRUE(w);
    QStringList entries;
    for (int i = 1; i <= w->ddlb_lb->totalItems(); ++i) entries << w->ddlb_lb->text(i);
    entries.sort();
    EXPECT_EQ(entries, (QStringList{"", "[0001] 管理人员", "[12  ] 计件人员"}));
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_TRUE(w->cb_copy->isEnabled());

    w->cb_add->triggerClicked();
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_FALSE(w->cb_prn->isEnabled());
    choose(w, "[0001] 管理人员");
    EXPECT_EQ(w->is_gzbh, "0001");
    EXPECT_EQ(w->is_gzmc, "管理人员");
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    for (long r = 1; r <= 3; ++r) {
        const QString item = w->dw_1->getItemString(r, "xmbh");
        EXPECT_EQ(w->dw_1->getItemString(r, "jsgs"), "[" + item + "]");
        EXPECT_EQ(w->dw_1->getItemString(r, "xmsx"), "计算");
        EXPECT_EQ(w->dw_1->getItemString(r, "ztbh"), "01");
        EXPECT_EQ(w->dw_1->getItemString(r, "czrq"), "20240506");
        EXPECT_EQ(w->dw_1->getItemString(r, "czy"), "王五");
    }
    // Enter in the formula of the last row appends a row of the category.
    w->dw_1->setRow(3);
    w->dw_1->setColumn("jsgs");
    w->dw_1->key(vk::Enter, 0);
    ASSERT_EQ(w->dw_1->rowCount(), 4);
    EXPECT_EQ(w->dw_1->getItemString(4, "gzbh"), "0001");
    EXPECT_EQ(w->dw_1->getColumnName(), "xmbh");
    // An item the category holds already is refused; the row is left without a code and not saved.
    type(w->dw_1, 4, "xmbh", "7");
    EXPECT_EQ(messages->texts().value(messages->texts().size() - 1), "工资项目不能重复!!!");
    EXPECT_EQ(w->dw_1->getItemString(4, "xmbh"), "");
    type(w->dw_1, 1, "jsgs", "[基本工资]*0.1");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(formulas("0001"), 3);
    EXPECT_EQ(text("SELECT jsgs FROM cw_gzxm WHERE gzbh = '0001' AND xmbh = '0001'"), "[基本工资]*0.1");
}

// The category box takes a mouse pick while browsing and while adding, and "&A增加" keeps the category
// picked: the formulas are added to it.
TEST_F(FormulaEditor, TheCategoryBoxTakesAMousePickAndAddKeepsIt) {
    exec(
        "INSERT INTO cw_gzxm (gzbh, ztbh, xmbh, xmmc, jsgs) VALUES ('0001', '01', '0001', '基本工资', "
        "'[0001]')");
    auto* w = openFromMenu<w_gz_jsgs>("m_mf_k_5_i", "w_gz_jsgs");
    ASSERT_TRUE(w);
    test::activate(w);
    const int managers = w->ddlb_lb->findItem("[0001]");
    const int pieceWork = w->ddlb_lb->findItem("[12");
    ASSERT_TRUE(managers > 1 && pieceWork > 1);

    pick(w->ddlb_lb, managers);
    EXPECT_EQ(w->ddlb_lb->text(), "[0001] 管理人员");
    EXPECT_EQ(w->is_gzbh, "0001");
    EXPECT_EQ(w->dw_1->rowCount(), 1);

    // Adding to the category picked: its rows stay, Enter in the last formula appends one of it.
    w->cb_add->triggerClicked();
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_EQ(w->ddlb_lb->text(), "[0001] 管理人员");
    EXPECT_EQ(w->is_gzbh, "0001");
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    w->dw_1->setRow(1);
    w->dw_1->setColumn("jsgs");
    w->dw_1->key(vk::Enter, 0);
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_EQ(w->dw_1->getItemString(2, "gzbh"), "0001");
    type(w->dw_1, 2, "xmbh", "2");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(formulas("0001"), 2);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();

    // A category without formulas picked while adding gets one row per pay item.
    w->cb_add->triggerClicked();
    pick(w->ddlb_lb, pieceWork);
    EXPECT_EQ(w->is_gzbh, "12");
    EXPECT_EQ(w->dw_1->rowCount(), 3);
    w->cb_cancel->triggerClicked();
    EXPECT_EQ(formulas("12"), 0);

    // With no category shown, adding waits for one.
    w->ddlb_lb->selectItem(1);
    w->cb_add->triggerClicked();
    EXPECT_EQ(w->is_gzbh, "");
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    pick(w->ddlb_lb, pieceWork);
    EXPECT_EQ(w->is_gzbh, "12");
    EXPECT_EQ(w->dw_1->rowCount(), 3);
}

TEST_F(FormulaEditor, TypedItemsAreLookedUpAndAnEmptiedStoredRowIsNeverDeleted) {
    exec(
        "INSERT INTO cw_gzxm (gzbh, ztbh, xmbh, xmmc, jsgs) VALUES ('0001', '01', '0001', '基本工资', "
        "'3000')");
    exec(
        "INSERT INTO cw_gzxm (gzbh, ztbh, xmbh, xmmc, jsgs) VALUES ('0001', '01', '0002', '奖金', '[0002]')");
    auto* w = open<w_gz_jsgs>("w_gz_jsgs");
    ASSERT_TRUE(w);
    choose(w, "[0001] 管理人员");
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    w->dw_1->setRow(2);
    w->cb_modi->triggerClicked();
    EXPECT_EQ(w->ii_action, 2);
    const struct {
        const char* column;
        const char* typed;
        const char* xmbh;
        const char* xmmc;
    } cases[] = {
        {"xmbh", "7", "0007", "补贴"},    {"xmmc", "奖金", "0002", "奖金"},  // by name, no repeat test
        {"xmbh", "补贴", "0007", "补贴"}, {"xmbh", "9", "", ""},             // no such item
        {"xmbh", "A1", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(w->dw_1, 2, c.column, QString::fromUtf8(c.typed));
        EXPECT_EQ(w->dw_1->getItemString(2, "xmbh"), QString::fromUtf8(c.xmbh));
        EXPECT_EQ(w->dw_1->getItemString(2, "xmmc"), QString::fromUtf8(c.xmmc));
    }
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts().value(messages->texts().size() - 1), "工资项目不能为空!!!");
    EXPECT_EQ(w->ii_action, 2);
    EXPECT_EQ(formulas("0001"), 2);
    w->cb_cancel->triggerClicked();
    EXPECT_EQ(w->dw_1->getItemString(2, "xmbh"), "0002");
}

TEST_F(FormulaEditor, RefreshAddsMissingItemsAndCopyReplacesTheTargetsRows) {
    exec(
        "INSERT INTO cw_gzxm (gzbh, ztbh, gzmc, xmbh, xmmc, jsgs) VALUES ('0001', '01', '管理人员', '0001', "
        "'旧名', '3000')");
    exec("INSERT INTO cw_gzxm (gzbh, ztbh, xmbh, xmmc, jsgs) VALUES ('12', '01', '0009', '旧项', '1')");
    auto* w = open<w_gz_jsgs>("w_gz_jsgs");
    ASSERT_TRUE(w);
    choose(w, "[0001] 管理人员");
    messages->answer(1, "确实要刷新工资项目吗？");
    w->cb_prn->triggerClicked();
    EXPECT_EQ(formulas("0001"), 3);
    EXPECT_EQ(text("SELECT xmmc FROM cw_gzxm WHERE gzbh = '0001' AND xmbh = '0001'"), "基本工资");
    EXPECT_EQ(text("SELECT jsgs FROM cw_gzxm WHERE gzbh = '0001' AND xmbh = '0001'"), "3000");
    EXPECT_EQ(text("SELECT jsgs FROM cw_gzxm WHERE gzbh = '0001' AND xmbh = '0007'"), "[0007]");

    messages->answer(1, "确实要复制当前工资项目吗？");
    whenOpened("w_gz_lbxx", [](Window& d) {
        auto& picker = static_cast<w_gz_lbxx&>(d);
        EXPECT_EQ(picker.ddlb_lb->totalItems(), 2);  // the source is not offered
        picker.ddlb_lb->setText("[12] 计件人员");
        picker.cb_1->triggerClicked();
    });
    w->cb_copy->triggerClicked();
    EXPECT_EQ(messages->texts().value(messages->texts().size() - 1), "工资项目已经复制成功!!!");
    EXPECT_EQ(formulas("12"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM cw_gzxm WHERE gzbh = '12' AND xmbh = '0009'"), 0);
    EXPECT_EQ(text("SELECT gzmc FROM cw_gzxm WHERE gzbh = '12' AND xmbh = '0001'"), "计件人员");
    EXPECT_EQ(w->dw_1->rowCount(), 3);
}

// The grid sends the focus back to the category list while rows are added without a category; its name
// cell offers the pay items' names.
TEST_F(FormulaEditor, TheGridWaitsForACategoryWhileAddingAndOffersItemNames) {
    auto* w = open<w_gz_jsgs>("w_gz_jsgs");
    ASSERT_TRUE(w);
    test::activate(w);
    auto focusIn = [](QWidget* w) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    };
    w->dw_1->setFocus();
    test::processEvents();
    EXPECT_TRUE(focusIn(w->dw_1)) << "browsing: the grid keeps the focus";
    w->cb_add->triggerClicked();
    w->dw_1->setFocus();
    test::processEvents();
    EXPECT_TRUE(focusIn(w->ddlb_lb));
    EXPECT_EQ(messages->texts(), QStringList{"请先在 工资类别 中选择一个工资类别!!!"});
    w->dw_1->setFocus();  // asked once an add
    test::processEvents();
    EXPECT_TRUE(focusIn(w->ddlb_lb));
    EXPECT_EQ(messages->texts().size(), 1);
    choose(w, "[0001] 管理人员");
    w->dw_1->setFocus();
    test::processEvents();
    EXPECT_TRUE(focusIn(w->dw_1));

    DataStore* names = w->dw_1->getChild("xmmc");
    ASSERT_TRUE(names);
    QStringList offered;
    for (long r = 1; r <= names->rowCount(); ++r) offered << names->getItemString(r, "jymc");
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"基本工资", "奖金", "补贴"}));
}

// A formula is checked as the computation will read it when it is confirmed: a refused one is named
// with why, nothing is saved and the edit stays open on its row.
TEST_F(FormulaEditor, ConfirmRefusesAFormulaTheComputationCannotRunAndNamesIt) {
    exec(
        "INSERT INTO cw_gzxm (gzbh, ztbh, xmbh, xmmc, jsgs) VALUES ('0001', '01', '0001', '基本工资', "
        "'3000')");
    exec(
        "INSERT INTO cw_gzxm (gzbh, ztbh, xmbh, xmmc, jsgs) VALUES ('0001', '01', '0002', '奖金', '[0002]')");
    code("工资项目", "0100", "提成");
    exec(
        "INSERT INTO cw_gzxm (gzbh, ztbh, xmbh, xmmc, jsgs) VALUES ('0001', '01', '0100', '提成', '[0100]')");
    auto* w = open<w_gz_jsgs>("w_gz_jsgs");
    ASSERT_TRUE(w);
    choose(w, "[0001] 管理人员");
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    const struct {
        long row;
        const char* formula;
        const char* message;  // "" when it is saved
    } cases[] = {
        {2, "g01+", "工资项目 0002 奖金 的计算公式 \"g01+\" 有误: 公式不完整!!!"},
        {2, "g01; x",
         "工资项目 0002 奖金 的计算公式 \"g01; x\" 有误: 不能识别 \";\"，公式只能含工资项目、数值、+ - * / "
         "和括号!!!"},
        {2, "[基本工资]+", "工资项目 0002 奖金 的计算公式 \"[基本工资]+\" 有误: 公式不完整!!!"},
        {2, "[ 基本工资]*2",
         "工资项目 0002 奖金 的计算公式 \"[ 基本工资]*2\" 有误: 工资项目 [ 基本工资] 不存在!!!"},
        {2, "[补贴]", "工资项目 0002 奖金 的计算公式 \"[补贴]\" 有误: 工资项目 [补贴] 不存在!!!"},
        {2, "100000000",
         "工资项目 0002 奖金 的计算公式 \"100000000\" 有误: 数值 100000000 超出工资金额的范围!!!"},
        {3, "[0001]*0.1",
         "工资项目 0100 提成 的计算公式 \"[0001]*0.1\" 有误: 工资项目 0100 没有对应的工资列!!!"},
        {2, "[基本工资]*0.1+[0100]",
         "工资项目 0002 奖金 的计算公式 \"[基本工资]*0.1+[0100]\" 有误: 工资项目 [0100] 没有对应的工资列!!!"},
        {2, "[基本工资]*0.1", ""},
        {3, "", ""},  // no formula: the computation passes the row over
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        messages->clear();
        w->dw_1->setRow(c.row);
        w->cb_modi->triggerClicked();
        type(w->dw_1, c.row, "jsgs", QString::fromUtf8(c.formula));
        w->cb_ok->triggerClicked();
        const QString xmbh = w->dw_1->getItemString(c.row, "xmbh");
        const QString stored =
            text(QStringLiteral("SELECT jsgs FROM cw_gzxm WHERE gzbh = '0001' AND xmbh = '%1'").arg(xmbh));
        if (*c.message) {
            EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(w->ii_action, 2);
            EXPECT_EQ(w->dw_1->getRow(), c.row);
            EXPECT_EQ(w->dw_1->getColumnName(), "jsgs");
            EXPECT_NE(stored, QString::fromUtf8(c.formula));
            w->cb_cancel->triggerClicked();
        } else {
            EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
            EXPECT_EQ(w->ii_action, 0);
            EXPECT_EQ(stored, QString::fromUtf8(c.formula));
        }
    }
}

TEST_F(FormulaEditor, AddWithoutAnyPayCategorySaysWhereOneIsMade) {
    exec("DELETE FROM xt_jyxh WHERE xhqz = '工资类别'");
    auto* w = open<w_gz_jsgs>("w_gz_jsgs");
    ASSERT_TRUE(w);
    w->cb_add->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"还没有工资类别, 请先在 基础资料→工资类别 中增加!!!"});
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(w->cb_add->isEnabled());
}

}  // namespace

namespace {

class FormulaCopyOnAFullDisk : public test::OnFailingDatabase<FormulaEditor> {
protected:
    /// 复制 to 计件人员, as the picker answers it.
    void copyToPiecework(w_gz_jsgs* w) {
        messages->clear();
        messages->answer(1, "确实要复制当前工资项目吗？");
        whenOpened("w_gz_lbxx", [](Window& d) {
            auto& picker = static_cast<w_gz_lbxx&>(d);
            picker.ddlb_lb->setText("[12] 计件人员");
            picker.cb_1->triggerClicked();
        });
        w->cb_copy->triggerClicked();
    }
};

TEST_F(FormulaCopyOnAFullDisk, ACopyIsToldByTheDiskAndCopiesOnceThereIsRoom) {
    if (readsFail()) GTEST_SKIP() << "the picker reads the pay kinds before the copy";
    exec(
        "INSERT INTO cw_gzxm (gzbh, ztbh, gzmc, xmbh, xmmc, jsgs) VALUES ('0001', '01', '管理人员', '0001', "
        "'基本工资', '3000'), ('0001', '01', '管理人员', '0002', '奖金', '500')");
    auto* w = openFromMenu<w_gz_jsgs>("m_mf_k_5_i", "w_gz_jsgs");
    ASSERT_TRUE(w);
    choose(w, "[0001] 管理人员");
    fail();
    copyToPiecework(w);
    toldOnce("复制失败，原记录保持不变!!!");
    recover();
    EXPECT_EQ(formulas("12"), 0);

    // The window shows the target after a copy, done or not: the source is chosen again.
    choose(w, "[0001] 管理人员");
    copyToPiecework(w);
    EXPECT_EQ(messages->texts().mid(1), QStringList{"工资项目已经复制成功!!!"});
    EXPECT_EQ(formulas("12"), 2);
}

}  // namespace
