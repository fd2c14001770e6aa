/*
 * Drives the pay setup windows through their buttons, keys and cell edits, then checks the rows
 * left in xt_jyxh or the answer left in session->gs_find. Editing windows are opened first and
 * worked on directly. The windows that answer through gs_find are scripted with whenOpened before
 * openWindow is called, because the script has to be waiting when the window appears. Replies to
 * message boxes are queued in the same way, ahead of the click that asks. The last two tests check
 * window geometry in a 1366x768 frame.
 */
#include "personnel/org/org_fixture.h"
#include "support/frame_shots.h"
#include "personnel/payroll/w_gz_gzlb.h"
#include "personnel/payroll/w_gz_gzny.h"
#include "personnel/payroll/w_gz_gzxm.h"
#include "personnel/payroll/pay_sheet_window.h"
#include "personnel/payroll/w_gz_jsgs.h"
#include "personnel/payroll/w_gz_lbxx.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/statictext.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>

using namespace pelmo;

namespace {

class PaySetup : public test::OrgTest {
protected:
    void code(const QString& group, const QString& jybh, const QString& jymc) {
        exec("INSERT INTO xt_jyxh (xhqz, jybh, jymc) VALUES (?, ?, ?)", {group, jybh, jymc});
    }
    // Counts stored rows, not rows on screen, so an edit that is still unsaved does not show up
    // here.
    long long rows(const QString& group) {
        return count("SELECT count(*) FROM xt_jyxh WHERE xhqz = ?", {group});
    }
};

TEST_F(PaySetup, PayItemCodesAreFilledCheckedForRepeatsAndSavedInTheirGroup) {
    code("工资类别", "0001", "管理人员");  // the other group may hold the same code
    auto* w = openFromMenu<w_gz_gzxm>("m_mf_k_5_g", "w_gz_gzxm");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_TRUE(w->dw_1->isReadOnly());
    EXPECT_TRUE(w->cb_prn->isEnabled());
    EXPECT_FALSE(w->cb_ok->isEnabled());
    messages->answer(2, "需要打印功能资料吗？");  // asked even for an empty list
    w->cb_prn->triggerClicked();

    w->cb_add->triggerClicked();
    // ii_action tells the editing mode: 1 after Add, 2 after Modify, and 0 again once a save has
    // gone through.
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_FALSE(w->cb_prn->isEnabled());
    // In these cases a code that begins with a digit is trimmed and padded with zeros to four
    // characters, so "7" gives "0007" and "1A" gives "001A", while "A1" stays as typed. The last
    // case leaves "0001" in row 1, which the repeat check further down relies on.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"7", "0007"}, {" 12 ", "0012"}, {"0012", "0012"},
                 {"A1", "A1"},  {"1A", "001A"},   {"1", "0001"}};
    for (const auto& c : cases) {
        type(w->dw_1, 1, "jybh", QString::fromUtf8(c.typed));
        EXPECT_EQ(w->dw_1->getItemString(1, "jybh"), QString::fromUtf8(c.stored)) << c.typed;
    }
    type(w->dw_1, 1, "jymc", "基本工资");
    w->dw_1->setItem(1, "bz", "输入");
    // Enter in the data source of the last row appends the next row in the group.
    w->dw_1->setColumn("bz");
    w->dw_1->key(vk::Enter, 0);
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    // The appended row must already carry its group, or it would be stored outside the rows that
    // this window lists.
    EXPECT_EQ(w->dw_1->getItemString(2, "xhqz"), "工资项目");
    // The padded form is compared, not the typed text: "1" becomes "0001" and so repeats row 1.
    // The refused cell is emptied, so row 2 has no code until "2" is typed.
    type(w->dw_1, 2, "jybh", "1");
    EXPECT_EQ(messages->texts().value(messages->texts().size() - 1), "编码不能重复!!!");
    EXPECT_EQ(w->dw_1->getItemString(2, "jybh"), "");
    type(w->dw_1, 2, "jybh", "2");
    type(w->dw_1, 2, "jymc", "迟到扣款");
    w->dw_1->setItem(2, "jylsh", "cdsj");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(rows("工资项目"), 2);
    EXPECT_EQ(text("SELECT jylsh FROM xt_jyxh WHERE xhqz = '工资项目' AND jybh = '0002'"), "cdsj");
    EXPECT_EQ(text("SELECT bz FROM xt_jyxh WHERE xhqz = '工资项目' AND jybh = '0001'"), "输入");
    // A code is unique within its group only, so saving 0001 here must not touch the 0001 of the
    // other group.
    EXPECT_EQ(text("SELECT jymc FROM xt_jyxh WHERE xhqz = '工资类别' AND jybh = '0001'"), "管理人员");
}

// An emptied code during Modify must not be taken for a removed row. The refused repeat leaves row
// 2 without a code, OK then refuses the empty code, and Cancel brings back the stored 0002.
TEST_F(PaySetup, ARefusedRepeatNeverDeletesAStoredCategory) {
    code("工资类别", "0001", "管理人员");
    code("工资类别", "0002", "计件人员");
    auto* w = open<w_gz_gzlb>("w_gz_gzlb");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->st_title->text(), "工资类别");
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    w->dw_1->setRow(2);
    w->cb_modi->triggerClicked();
    EXPECT_EQ(w->ii_action, 2);
    type(w->dw_1, 2, "jybh", "1");
    EXPECT_EQ(messages->texts().value(messages->texts().size() - 1), "编码不能重复!!!");
    EXPECT_EQ(w->dw_1->getItemString(2, "jybh"), "");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts().value(messages->texts().size() - 1), "编码不能为空!!!");
    EXPECT_EQ(w->ii_action, 2);  // still editing: the stored row is not dropped
    EXPECT_EQ(rows("工资类别"), 2);
    w->cb_cancel->triggerClicked();
    EXPECT_EQ(w->dw_1->getItemString(2, "jybh"), "0002");

    // Delete asks first; No keeps the row.
    w->dw_1->setRow(1);
    messages->answer(2, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(rows("工资类别"), 2);
    // Button 1 confirms where button 2 declined. One row of the group goes, so the count falls
    // from 2 to 1.
    messages->answer(1, "确实要删除当前记录吗？");
    w->dw_1->setRow(1);
    w->cb_dele->triggerClicked();
    EXPECT_EQ(rows("工资类别"), 1);
}

class YearMonth : public PaySetup {
protected:
    void run(std::function<void(w_gz_gzny&)> script) {
        // The static_cast is unchecked and holds only because the script is registered under the
        // name of this very class.
        whenOpened("w_gz_gzny", [script](Window& w) { script(static_cast<w_gz_gzny&>(w)); });
        EXPECT_EQ(registry->openWindow("w_gz_gzny"), 1);
    }
};

TEST_F(YearMonth, AnswersTheMonthOnOkOrEnterAndNothingOnCancelOrEsc) {
    const struct {
        const char* name;
        std::function<void(w_gz_gzny&)> script;
        const char* scode;
        const char* svalue;
    } cases[] = {
        {"ok as opened",
         [](w_gz_gzny& d) {
             // A month is already filled in at opening, so OK and Enter can answer 2024.05 with
             // nothing typed.
             EXPECT_EQ(d.em_ny->text(), "2024.05");
             d.cb_1->triggerClicked();
         },
         "1", "2024.05"},
        {"typed then ok",
         [](w_gz_gzny& d) {
             d.em_ny->setText("2025.01");
             d.cb_1->triggerClicked();
         },
         "1", "2025.01"},
        {"enter", [](w_gz_gzny& d) { d.key(vk::Enter, 0); }, "1", "2024.05"},
        {"cancel",
         [](w_gz_gzny& d) {
             // A month is typed first, so a Cancel that still passed it on would show up as
             // 2025.01 instead of an empty answer.
             d.em_ny->setText("2025.01");
             d.cb_2->triggerClicked();
         },
         "", ""},
        {"esc", [](w_gz_gzny& d) { d.key(vk::Escape, 0); }, "", ""},
        {"frame keeps svalue", [](w_gz_gzny& d) { d.close(); }, "", "left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both fields start with values that tell an untouched field from a cleared one. Cancel
        // and Esc blank both, while closing the window directly blanks scode and leaves svalue at
        // "left".
        session->gs_find.scode = "x";
        session->gs_find.svalue = "left";
        run(c.script);
        EXPECT_EQ(session->gs_find.scode, QString::fromUtf8(c.scode));
        EXPECT_EQ(session->gs_find.svalue, QString::fromUtf8(c.svalue));
    }
}

TEST_F(PaySetup, CategoryPickerLeavesOutTheOpenersCategoryAndAnswersTheChosenCode) {
    code("工资类别", "0001", "一类");
    code("工资类别", "0002", "二类");
    code("工资类别", "0003", "三类");
    code("工资项目", "0004", "不是类别");
    // sname is input here: it names the category to leave out. So 0002 is absent from the list
    // below, and 0004 is absent because it belongs to another group.
    session->gs_find.sname = "0002";
    whenOpened("w_gz_lbxx", [](Window& w) {
        auto& d = static_cast<w_gz_lbxx&>(w);
        QStringList items;
        // Items are numbered from 1. Sorting keeps the comparison independent of the order in
        // which the list was filled.
        for (int i = 1; i <= d.ddlb_lb->totalItems(); ++i) items << d.ddlb_lb->text(i);
        items.sort();
        EXPECT_EQ(items, (QStringList{"", "[0001] 一类", "[0003] 三类"}));
        d.cb_1->triggerClicked();  // nothing chosen: stays open
        EXPECT_FALSE(d.isClosed());
        // The answer is the code inside the brackets, so this text must give svalue "0003".
        d.ddlb_lb->setText("[0003] 三类");
        d.cb_1->triggerClicked();
    });
    EXPECT_EQ(registry->openWindow("w_gz_lbxx"), 1);
    EXPECT_EQ(session->gs_find.scode, "1");
    EXPECT_EQ(session->gs_find.svalue, "0003");
    EXPECT_EQ(session->gs_find.sname, "0002");

    whenOpened("w_gz_lbxx", [](Window& w) { static_cast<w_gz_lbxx&>(w).cb_2->triggerClicked(); });
    EXPECT_EQ(registry->openWindow("w_gz_lbxx"), 1);
    // Cancel clears sname too, whereas OK left it at "0002", so an opener cannot count on finding
    // its category there afterwards.
    EXPECT_EQ(session->gs_find.scode, "");
    EXPECT_EQ(session->gs_find.svalue, "");
    EXPECT_EQ(session->gs_find.sname, "");
}

// Each pay setup and pay computation window opens inside the frame at 1366x768 and fits its work area;
// the shots are kept.
TEST_F(PaySetup, WindowsFitTheFrameAt1366x768) {
    code("工资类别", "0001", "管理人员");
    code("工资项目", "0001", "基本工资");
    exec(
        "INSERT INTO cw_gzxm (gzbh, ztbh, xmbh, xmmc, jsgs) VALUES ('0001', '01', '0001', '基本工资', "
        "'3000')");
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    QMainWindow* main = frame->mainWindow();
    exec(
        "INSERT INTO cw_gzjg (ny, rylsh, ygbh, ygxm, gzbh, g01) VALUES ('202405', '000001', '0001', '张三', "
        "'0001', 3000)");
    for (const char* cls : {"w_gz_gzxm", "w_gz_gzlb", "w_gz_jsgs", "w_gz_gzjg", "w_gz_gzjg1"}) {
        ASSERT_EQ(registry->openWindow(cls), 1) << cls;
        test::processEvents();
        Window* w = registry->window(cls);
        ASSERT_TRUE(w) << cls;
        // The casts give null for the other classes, so each step runs only for its own kind of
        // window. Both come before the fit check and the shot, which therefore see the window
        // after its selection.
        if (auto* f = qobject_cast<w_gz_jsgs*>(w)) {
            f->ddlb_lb->selectItem(2);
            f->ddlb_lb_selectionchanged();
        }
        if (auto* p = qobject_cast<PaySheetWindow*>(w)) p->em_ny_modified();  // the month's sheet listed
        EXPECT_TRUE(test::fitsWorkArea(*frame, *w));
        EXPECT_TRUE(test::keepShot(*main, cls));
        ASSERT_EQ(registry->closeWindow(cls), 1);
        test::processEvents();
    }
    for (const char* cls : {"w_gz_gzny", "w_gz_lbxx"}) {
        // The checks run inside the script, while the window is still open, and it must close
        // itself at the end. Capturing by reference works because the script runs during the
        // openWindow call below.
        whenOpened(cls, [&](Window& w) {
            const QRect g = w.host()->frameGeometry();
            EXPECT_LE(g.width(), 1366);
            EXPECT_LE(g.height(), 768);
            EXPECT_TRUE(test::keepShot(*w.host(), cls));
            w.close();
        });
        EXPECT_EQ(registry->openWindow(cls), 1);
    }
}

// A pay window opened while another is open lies inside the work area too, its buttons in sight.
TEST_F(PaySetup, AWindowOpenedBesideAnotherFitsTheFrame) {
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    // Nothing is closed in this loop, so the second window is placed beside one open window and
    // the third beside two.
    for (const char* cls : {"w_gz_gzxm", "w_gz_gzlb", "w_gz_gzjg"}) {
        ASSERT_EQ(registry->openWindow(cls), 1) << cls;
        test::processEvents();
        Window* w = registry->window(cls);
        ASSERT_TRUE(w) << cls;
        EXPECT_TRUE(test::fitsWorkArea(*frame, *w));
    }
}

}  // namespace
