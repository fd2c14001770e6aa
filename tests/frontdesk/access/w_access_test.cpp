#include "base/accounts/w_xt_ygqx.h"
#include "base/accounts/builtin_accounts.h"
#include "base/accounts/password.h"
#include "frontdesk/access/access_rules.h"
#include "frontdesk/access/w_mf_csmm.h"
#include "frontdesk/access/w_mf_czqx.h"
#include "frontdesk/access/w_mf_ygzl.h"
#include "frontdesk/app/accounts.h"
#include "frontdesk/frame/menu_model.h"
#include "frontdesk/frame/w_mf_main.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dataview_display.h"
#include "runtime/ui/dataview_editors.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "support/dbfaults.h"
#include "support/program.h"

#include <QAction>
#include <QApplication>
#include <gtest/gtest.h>

using namespace pelmo;
using pelmo::test::processEvents;

namespace {

class AccessWindows : public pelmo::test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO xt_dmb (xm, bm, mc, lb) VALUES ('授权项目', '01', '打折', '系统')");
        exec("INSERT INTO xt_dmb (xm, bm, mc, lb) VALUES ('授权项目', '02', '退货', '系统')");
        exec("INSERT INTO cy_ctmc (ctbm, ctmc) VALUES ('02', '分店')");
    }
    long count(const QString& sql, const Values& args = {}) { return value(sql, args).toInt(); }
    w_mf_czqx* levels() {
        EXPECT_EQ(registry->openWindow("w_mf_czqx"), 1);
        return qobject_cast<w_mf_czqx*>(registry->window("w_mf_czqx"));
    }
    w_mf_ygzl* accounts() {
        EXPECT_EQ(registry->openWindow("w_mf_ygzl"), 1);
        return qobject_cast<w_mf_ygzl*>(registry->window("w_mf_ygzl"));
    }
    // Types into the current row's column as the operator would, then leaves the field.
    static void type(DataView* dw, const QString& column, const QString& text) {
        pelmo::test::activate(dw);
        ASSERT_TRUE(dw->setColumn(column));
        dw->setFocus();
        processEvents();
        ASSERT_TRUE(dw->setText(text)) << "no editor on " << column.toStdString();
        dw->acceptText();
    }
    static QStringList column(DataView* dw, const QString& name) {
        QStringList out;
        for (long r = 1; r <= dw->rowCount(); ++r) out << dw->getItemString(r, name);
        return out;
    }
    // The administrator types the initial password the next new account is asked for, twice.
    void initialPassword(const QString& first, const QString& second = QString()) {
        whenOpened("w_mf_csmm", [first, second](Window& win) {
            auto& w = static_cast<w_mf_csmm&>(win);
            w.sle_mm1->setText(first);
            w.sle_mm2->setText(second.isNull() ? first : second);
            w.cb_ok_clicked();
            EXPECT_EQ(w.sle_mm1->text(), "");  // never kept on the screen
        });
    }
    // A row saved and committed by another workstation.
    void otherWorkstation(const QString& sql) {
        Transaction other(QStringLiteral("other"));
        ASSERT_EQ(other.connect(db->params()), 0);
        ASSERT_GE(other.execute(sql), 0) << other.sqlerrtext.toStdString();
        ASSERT_EQ(other.commit(), 0);
    }
    // Adds a level through the window: add, code, name, confirm.
    void addLevel(w_mf_czqx* w, const QString& code, const QString& name) {
        w->cb_add->triggerClicked();
        const long row = w->dw_1->getRow();
        type(w->dw_1, "bm", code);
        w->dw_1->setRow(row);
        type(w->dw_1, "mc", name);
        w->cb_ok->triggerClicked();
    }
};

TEST_F(AccessWindows, LevelsAreAddedWithTrimmedUniqueCodesAndConfirmed) {
    w_mf_czqx* w = levels();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dw_1->rowCount(), 0);
    EXPECT_EQ(w->dw_2->rowCount(), 0);
    EXPECT_TRUE(w->cb_add->isEnabled() && w->cb_qx->isEnabled() && w->cb_esc->isEnabled());
    EXPECT_FALSE(w->cb_ok->isEnabled() || w->cb_cancel->isEnabled());

    w->cb_add->triggerClicked();
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_FALSE(w->dw_1->isReadOnly());
    EXPECT_FALSE(w->cb_add->isEnabled() || w->cb_esc->isEnabled());
    type(w->dw_1, "bm", " 05 ");
    EXPECT_EQ(w->dw_1->getItemString(1, "bm"), "05");
    type(w->dw_1, "mc", "收银员");
    // Enter on the last column appends a row; a blank-code row is dropped by confirm.
    ASSERT_TRUE(w->dw_1->setColumn(w->dw_1->shownColumns().last()));
    EXPECT_EQ(w->dw_1->key(vk::Enter, 0), 1);
    EXPECT_EQ(w->dw_1->rowCount(), 2);
    type(w->dw_1, "bm", "05");  // the row above has it
    EXPECT_EQ(messages->texts().last(), "编码不能重复!!!");
    EXPECT_EQ(w->dw_1->getItemString(2, "bm"), "");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = '权限级别'"), 1);
    EXPECT_EQ(value("SELECT czrq FROM xt_dmb WHERE xm = '权限级别' AND bm = '05'").toString(), "20240506");
    EXPECT_EQ(value("SELECT lb FROM xt_dmb WHERE xm = '权限级别' AND bm = '05'").toString(), "系统");
    EXPECT_TRUE(w->dw_1->isReadOnly());
    EXPECT_TRUE(w->cb_add->isEnabled());

    // Cancel drops an appended row; confirm in the browse state does nothing.
    w->cb_add->triggerClicked();
    type(w->dw_1, "bm", "06");
    w->cb_cancel->triggerClicked();
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    w->cb_ok->triggerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = '权限级别'"), 1);
}

TEST_F(AccessWindows, ItemListIsGivenEditedAndTheRightsWrittenOnceAndRefreshed) {
    w_mf_czqx* w = levels();
    addLevel(w, "05", "收银员");
    ASSERT_EQ(w->dw_1->rowCount(), 1);

    w->cb_xm->triggerClicked();
    EXPECT_EQ(w->ii_action, 3);
    EXPECT_EQ(column(w->dw_2, "jb"), QStringList({"1", "1"}));
    w->dw_2->clicked(0, "jb_t");  // the heading inverts every flag
    EXPECT_EQ(column(w->dw_2, "jb"), QStringList({"0", "0"}));
    w->dw_2->clicked(0, "bm_t");  // the first heading click sorts descending
    EXPECT_EQ(column(w->dw_2, "bm"), QStringList({"02", "01"}));
    w->dw_2->clicked(0, "mc_t");
    EXPECT_EQ(column(w->dw_2, "bm"), QStringList({"01", "02"}));  // "打折" before "退货" by code point
    w->cb_ok->triggerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX05' AND jb = '0' AND czrq = '20240506'"), 2);
    w->cb_xm->triggerClicked();  // a second time inserts nothing
    w->cb_cancel->triggerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX05'"), 2);

    // Rights: written by the writer the first time only, then the rights window opens.
    w->cb_qx->triggerClicked();
    const long written = count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05'");
    EXPECT_GT(written, 100);
    EXPECT_EQ(session->gs_find.scode, "05");
    EXPECT_EQ(session->gs_find.sname, "收银员");
    auto* rights = qobject_cast<w_xt_ygqx*>(registry->window("w_xt_ygqx"));
    ASSERT_NE(rights, nullptr);
    EXPECT_EQ(rights->dw_1->rowCount(), written);
    rights->close();
    processEvents();
    exec("UPDATE xt_yhqx SET cdqx = '1' WHERE yhbh = '05' AND ywmc = 'm_mf_s'");
    w->cb_qx->triggerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05'"), written);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05' AND cdqx = '1'"), 1);  // not rewritten
    registry->window("w_xt_ygqx")->close();
    processEvents();

    // Refresh: No keeps the rows, Yes deletes them and the next rights click writes them afresh.
    messages->answer(2, "确实要刷新操作权限吗？");
    w->cb_sx->triggerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05'"), written);
    messages->answer(1, "确实要刷新操作权限吗？");
    w->cb_sx->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "权限已经刷新完毕，请重新分配权限!!!");
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX05'"), 2);  // the items stay
    w->cb_qx->triggerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05' AND cdqx = '1'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05'"), written);
}

TEST_F(AccessWindows, DeletingALevelTakesItsOwnRowsAndANewLevelStartsAfresh) {
    w_mf_czqx* w = levels();
    addLevel(w, "05", "收银员");
    addLevel(w, "06", "经理");
    w->dw_1->setRow(1);
    w->cb_xm->triggerClicked();
    w->cb_ok->triggerClicked();
    w->dw_1->setRow(1);
    w->cb_qx->triggerClicked();
    registry->window("w_xt_ygqx")->close();
    processEvents();
    exec("UPDATE xt_yhqx SET cdqx = '1' WHERE yhbh = '05'");

    w->dw_1->setRow(1);
    messages->answer(2, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = '权限级别'"), 2);
    w->dw_1->setRow(1);
    messages->answer(1, "确实要删除当前记录吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = '权限级别'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX05'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05'"), 0);

    addLevel(w, "05", "新收银员");
    w->dw_1->setRow(w->dw_1->find([](const RowRef& r) { return r.str("bm") == u"05"; }, 1, 0));
    w->cb_qx->triggerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05' AND cdqx = '1'"), 0);
}

TEST_F(AccessWindows, AModifiedLevelCodeTakesItsDataAlongAndCancelRestores) {
    exec("INSERT INTO xt_dmb (xm, bm, mc) VALUES ('权限级别', '05', '收银员')");
    exec("INSERT INTO xt_dmb (xm, bm, mc) VALUES ('权限级别', '06', '经理')");
    exec("INSERT INTO xt_yhqx (yhbh, ywbh, cdbh, cdqx) VALUES ('06', 'L', '01', '1')");
    ASSERT_EQ(access::ensureLevelItems(session->sqlca, "06"), 2);
    w_mf_czqx* w = levels();
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_EQ(w->dw_2->rowCount(), 0);  // level 05 has no item list yet
    w->dw_1->setRow(2);
    EXPECT_EQ(w->dw_2->rowCount(), 2);  // the item list follows the current level
    w->cb_modi->triggerClicked();
    EXPECT_EQ(w->ii_action, 2);
    type(w->dw_1, "mc", "店长");
    w->cb_cancel->triggerClicked();
    EXPECT_EQ(w->dw_1->getItemString(2, "mc"), "经理");
    EXPECT_EQ(w->dw_1->getRow(), 2);  // the last level is current after cancel

    w->cb_modi->triggerClicked();
    type(w->dw_1, "bm", "07");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = '权限级别' AND bm IN ('05', '07')"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = '权限级别' AND bm = '06'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX06'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '06'"), 0);
    // The renamed level keeps what it had under its new code.
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX07'"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '07'"), 1);
    EXPECT_EQ(w->dw_2->rowCount(), 2);
}

TEST_F(AccessWindows, ALevelsDiscountRateIsANumberAndALevelChangedElsewhereIsReadAgain) {
    exec("INSERT INTO xt_dmb (xm, bm, mc, jb) VALUES ('权限级别', '05', '收银员', '0.9')");
    w_mf_czqx* w = levels();
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    w->cb_modi->triggerClicked();
    struct Case {
        const char* typed;
        const char* message;  // "" when taken
    } cases[] = {
        {"abc", "折扣率必须是数字!!!"},
        {"0.855", "折扣率最多只能有2位小数!!!"},
        {"120", "折扣率必须在0到100之间!!!"},
        {"", ""},
        {"0.85", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages->clear();
        type(w->dw_1, "jb", c.typed);
        EXPECT_EQ(messages->texts(), *c.message ? QStringList{c.message} : QStringList());
        if (!*c.message) {
            EXPECT_EQ(w->dw_1->getItemString(1, "jb"), c.typed);
        }
        w->dw_1->setText(QStringLiteral("0.85"));  // put right for the next case
        w->dw_1->acceptText();
    }
    messages->clear();
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(value("SELECT jb FROM xt_dmb WHERE xm = '权限级别' AND bm = '05'").toString(), "0.85");

    // Another workstation renames the level meanwhile: the rename here is refused, the list read again.
    w->cb_modi->triggerClicked();
    type(w->dw_1, "mc", "前台");
    exec("UPDATE xt_dmb SET mc = '收款员' WHERE xm = '权限级别' AND bm = '05'");
    messages->clear();
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{DataStore::rowChangedMessage()});
    EXPECT_EQ(value("SELECT mc FROM xt_dmb WHERE xm = '权限级别' AND bm = '05'").toString(), "收款员");
    EXPECT_EQ(w->dw_1->getItemString(1, "mc"), "收款员");
    EXPECT_EQ(w->ii_action, 0);
}

TEST_F(AccessWindows, AModifiedAccountIsSavedAndCancelRestores) {
    exec("INSERT INTO xt_yhzl (yhbh, yhxm, yhjb) VALUES ('0003', '赵六', '05')");
    w_mf_ygzl* w = accounts();
    const long row = w->dw_1->find([](const RowRef& r) { return r.str("yhbh") == u"0003"; }, 1, 0);
    ASSERT_GT(row, 0);
    w->dw_1->setRow(row);
    w->cb_modi->triggerClicked();
    EXPECT_EQ(w->ii_action, 2);
    EXPECT_FALSE(w->cb_esc->isEnabled());
    type(w->dw_1, "yhxm", "赵七");
    w->cb_cancel->triggerClicked();
    EXPECT_EQ(value("SELECT yhxm FROM xt_yhzl WHERE yhbh = '0003'").toString(), "赵六");

    w->dw_1->setRow(row);
    w->cb_modi->triggerClicked();
    type(w->dw_1, "yhxm", "赵七");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(value("SELECT yhxm FROM xt_yhzl WHERE yhbh = '0003'").toString(), "赵七");
    EXPECT_TRUE(w->cb_add->isEnabled() && !w->cb_ok->isEnabled());
}

TEST_F(AccessWindows, AccountCodesLevelsAndVenuesAreCheckedAsTyped) {
    exec("INSERT INTO xt_dmb (xm, bm, mc, jb, xh, sm) VALUES ('权限级别', '05', '收银员', '0.85', '1', '')");
    w_mf_ygzl* w = accounts();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->dw_1->shownColumns().contains("yhmm"));  // no password in the list
    EXPECT_EQ(w->dw_1->shownColumns().first(), "yhbh");

    w->cb_add->triggerClicked();
    ASSERT_EQ(w->ii_action, 1);
    const long row = w->dw_1->getRow();
    struct {
        const char* typed;
        const char* stored;
        const char* told;
    } codes[] = {{"7", "0007", nullptr},
                 {"9999", "", "用户编码 9999 是系统保留的编码，不能使用!!!"},
                 {"sa", "", "用户编码 sa 是系统保留的编码，不能使用!!!"},
                 {" 12 ", "0012", nullptr}};
    for (const auto& c : codes) {
        messages->clear();
        type(w->dw_1, "yhbh", c.typed);
        EXPECT_EQ(w->dw_1->getItemString(row, "yhbh"), QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(messages->texts(), c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList())
            << c.typed;
        w->dw_1->setRow(row);
    }
    type(w->dw_1, "yhbh", "7");
    type(w->dw_1, "yhxm", "李四");
    type(w->dw_1, "yhjb", "收银员");  // by name: the code is stored
    EXPECT_EQ(w->dw_1->getItemString(row, "yhjb"), "05");
    EXPECT_EQ(w->dw_1->getItemDecimal(row, "zkl").toString(), "0.85");
    EXPECT_EQ(w->dw_1->getItemString(row, "zkbz"), "1");
    EXPECT_EQ(w->dw_1->getItemString(row, "zpbz"), "1");
    EXPECT_EQ(w->dw_1->getItemString(row, "ccbz"), "0");  // an empty sm copies nothing
    // A level or venue nobody made is refused, naming the account and the field; the row keeps its own
    // and the typing stays in the cell until it is corrected.
    const struct {
        const char* column;
        const char* typed;
        const char* stored;
        const char* told;       // nullptr: taken
        const char* corrected;  // typed over the refused text
    } entries[] = {
        {"yhjb", "07", "05", "用户 0007 李四：权限级别 07 不存在，请选择[基本设置]-[操作权限]中设定的级别!!!",
         "收银员"},
        {"bmbh", "2", "02", nullptr, nullptr},
        {"bmbh", "09", "02",
         "用户 0007 李四：企业编号 09 不存在，请输入[基本设置]-[企业名称]中门店的编码或名称!!!", "2"},
        {"bmbh", "总部", "02",
         "用户 0007 李四：企业编号 总部 不存在，请输入[基本设置]-[企业名称]中门店的编码或名称!!!", "分店"},
        {"bmbh", "分店", "02", nullptr, nullptr},  // by its name
        {"bmbh", "1", "01", nullptr, nullptr},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.typed);
        messages->clear();
        w->dw_1->setRow(row);
        type(w->dw_1, e.column, QString::fromUtf8(e.typed));
        EXPECT_EQ(w->dw_1->getItemString(row, e.column), e.stored);
        EXPECT_EQ(messages->texts(), e.told ? QStringList{QString::fromUtf8(e.told)} : QStringList());
        EXPECT_EQ(w->dw_1->getColumnName(), e.column) << "the cursor stays on the field";
        if (!e.corrected) continue;
        EXPECT_EQ(w->dw_1->getText(), QString::fromUtf8(e.typed)) << "the typing stays";
        messages->clear();
        ASSERT_TRUE(w->dw_1->setText(QString::fromUtf8(e.corrected)));
        EXPECT_EQ(w->dw_1->acceptText(), 1);
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    }
    // A confirm over a refused entry refuses it again and saves nothing; corrected, the account is saved.
    type(w->dw_1, "bmbh", "09");
    messages->clear();
    w->cb_ok->triggerClicked();
    EXPECT_EQ(
        messages->texts(),
        QStringList{"用户 0007 李四：企业编号 09 不存在，请输入[基本设置]-[企业名称]中门店的编码或名称!!!"});
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_EQ(w->dw_1->getText(), "09");
    EXPECT_EQ(value("SELECT count(*) FROM xt_yhzl WHERE yhbh = '0007'").toInt(), 0);
    ASSERT_TRUE(w->dw_1->setText("1"));
    EXPECT_EQ(w->dw_1->acceptText(), 1);
    initialPassword("pw-0007");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(w->ii_action, 0);

    // The account's own password, marked to be changed at the first login; not the installation's.
    const QString hash = value("SELECT yhmm FROM xt_yhzl WHERE yhbh = '0007'").toString();
    EXPECT_TRUE(password::isToChange(hash)) << hash.toStdString();
    EXPECT_TRUE(password::verify(hash, "pw-0007"));
    EXPECT_FALSE(password::verify(hash, "533"));
    EXPECT_EQ(value("SELECT yhjb FROM xt_yhzl WHERE yhbh = '0007'").toString(), "05");
    EXPECT_EQ(value("SELECT bmbh FROM xt_yhzl WHERE yhbh = '0007'").toString(), "01");
    EXPECT_EQ(w->dw_1->getRow(), w->dw_1->rowCount());  // the last account is current after confirm
}

// A new account starts with no level and no venue (nobody made a level or venue "0"), shown empty, and is
// not saved until a level is chosen; the refusal names the account, and the cursor waits on its level.
TEST_F(AccessWindows, ANewAccountHasNoLevelOrVenueUntilChosenAndIsNotSavedWithoutALevel) {
    exec("INSERT INTO xt_dmb (xm, bm, mc, lb) VALUES ('权限级别', '05', '收银员', '系统')");
    w_mf_ygzl* w = accounts();
    ASSERT_NE(w, nullptr);
    w->cb_add->triggerClicked();
    const long row = w->dw_1->getRow();
    for (const char* c : {"yhjb", "bmbh"}) {
        EXPECT_EQ(w->dw_1->getItemString(row, c), "") << c;
        EXPECT_EQ(w->dw_1->display()->text(row, c), "") << c;
    }
    EXPECT_EQ(w->dw_1->getItemString(row, "zkbz"), "0");
    type(w->dw_1, "yhbh", "41");
    type(w->dw_1, "yhxm", "小李");
    messages->clear();
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"用户 0041 小李：没有选择权限级别，不能保存!!!"});
    EXPECT_EQ(w->ii_action, 1) << "still adding, the row as typed";
    EXPECT_EQ(w->dw_1->getRow(), row);
    EXPECT_EQ(w->dw_1->getColumnName(), "yhjb");
    EXPECT_EQ(w->dw_1->getItemString(row, "yhxm"), "小李");
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhbh = '0041'"), 0);

    type(w->dw_1, "yhjb", "05");
    initialPassword("pw-41");
    messages->clear();
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(value("SELECT yhjb FROM xt_yhzl WHERE yhbh = '0041'").toString(), "05");
    EXPECT_TRUE(value("SELECT bmbh FROM xt_yhzl WHERE yhbh = '0041'").toString().isEmpty());
}

// The levels an administrator makes in 操作权限 are what 用户帐号 offers as an account's 权限级别, by their
// names; the one chosen is stored by its code, which the login reads the menu rights by.
TEST_F(AccessWindows, AnAccountsLevelIsChosenAmongTheLevelsMadeInTheRightsWindow) {
    // Before any level is made, the drop-down says where levels are made.
    w_mf_ygzl* first = accounts();
    ASSERT_NE(first, nullptr);
    first->cb_add->triggerClicked();
    pelmo::test::activate(first->dw_1);
    ASSERT_TRUE(first->dw_1->setColumn("yhjb"));
    first->dw_1->setFocus();
    processEvents();
    auto* none = first->dw_1->findChild<ComboFieldEditor*>("yhjb");
    ASSERT_NE(none, nullptr);
    ASSERT_EQ(none->count(), 1);
    EXPECT_EQ(none->itemText(0), "权限级别还没有设定，请在[基本设置]-[操作权限]中设定");
    first->cb_cancel->triggerClicked();
    first->close();
    processEvents();

    w_mf_czqx* lv = levels();
    ASSERT_NE(lv, nullptr);
    addLevel(lv, "05", "收银员");
    addLevel(lv, "06", "店长");
    ASSERT_EQ(count("SELECT COUNT(*) FROM xt_dmb WHERE xm = '权限级别'"), 2);
    w_mf_ygzl* w = accounts();
    ASSERT_NE(w, nullptr);
    w->cb_add->triggerClicked();
    const long row = w->dw_1->getRow();
    DataStore* offered = w->dw_1->getChild("yhjb");
    ASSERT_NE(offered, nullptr);
    QStringList names;
    for (long r = 1; r <= offered->rowCount(); ++r)
        names << offered->getItemString(r, "bm") + u' ' + offered->getItemString(r, "mc");
    EXPECT_EQ(names, QStringList({"05 收银员", "06 店长"}));
    type(w->dw_1, "yhbh", "8");
    type(w->dw_1, "yhxm", "小王");
    type(w->dw_1, "yhjb", "店长");
    EXPECT_EQ(w->dw_1->getItemString(row, "yhjb"), "06");
    EXPECT_EQ(w->dw_1->display()->text(row, "yhjb"), "店长");  // shown by its name
    initialPassword("pw-0008");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(value("SELECT yhjb FROM xt_yhzl WHERE yhbh = '0008'").toString(), "06");
}

TEST_F(AccessWindows, AccountDeleteTakesItsOwnRightsRowsOnly) {
    exec("INSERT INTO xt_yhzl (yhbh, yhxm, yhjb) VALUES ('0003', '赵六', '05')");
    exec("INSERT INTO xt_yhqx (yhbh, ywbh, cdbh, cdqx) VALUES ('0003', 'L', '01', '1')");
    exec("INSERT INTO xt_yhqx (yhbh, ywbh, cdbh, cdqx) VALUES ('05', 'L', '01', '1')");
    w_mf_ygzl* w = accounts();
    w->dw_1->setRow(w->dw_1->find([](const RowRef& r) { return r.str("yhbh") == u"0003"; }, 1, 0));
    messages->answer(2, "确实要删除当前用户吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhbh = '0003'"), 1);
    messages->answer(1, "确实要删除当前用户吗？");
    w->cb_dele->triggerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhbh = '0003'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '0003'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05'"), 1);
    EXPECT_EQ(w->dw_1->getRow(), w->dw_1->rowCount());
}

TEST_F(AccessWindows, AFailedConfirmReportsAndShowsTheTableAgain) {
    exec("INSERT INTO xt_dmb (xm, bm, mc, lb) VALUES ('权限级别', '05', '收银员', '系统')");
    w_mf_ygzl* w = accounts();
    const long before = w->dw_1->rowCount();
    w->cb_add->triggerClicked();
    type(w->dw_1, "yhbh", "0008");
    type(w->dw_1, "yhjb", "05");
    exec("ALTER TABLE xt_yhzl RENAME TO xt_yhzl_away");
    initialPassword("pw-0008");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "数据保存失败，输入数据无效!!!");
    exec("ALTER TABLE xt_yhzl_away RENAME TO xt_yhzl");
    w->cb_cancel->triggerClicked();
    EXPECT_EQ(w->dw_1->rowCount(), before);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhbh = '0008'"), 0);
}

// The COMMIT itself fails: each window tells it, keeps what was typed, and a second press saves it.
TEST_F(AccessWindows, AFailedCommitIsToldAndASecondPressSaves) {
    w_mf_czqx* lv = levels();
    test::refuseCommits(session->sqlca, "xt_dmb");
    lv->cb_add->triggerClicked();
    type(lv->dw_1, "bm", "05");
    type(lv->dw_1, "mc", "收银员");
    lv->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "数据保存失败，输入数据无效!!!");
    EXPECT_EQ(lv->ii_action, 1);
    EXPECT_EQ(column(lv->dw_1, "mc"), QStringList{"收银员"});
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = '权限级别'"), 0);
    test::openCommits(session->sqlca);
    lv->cb_ok->triggerClicked();
    EXPECT_EQ(lv->ii_action, 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = '权限级别' AND mc = '收银员'"), 1);

    lv->cb_qx->triggerClicked();
    auto* rights = qobject_cast<w_xt_ygqx*>(registry->window("w_xt_ygqx"));
    ASSERT_NE(rights, nullptr);
    test::refuseCommits(session->sqlca, "xt_yhqx");
    const long r = rights->dw_1->find([](const RowRef& x) { return x.str("ywmc") == u"m_mf_s_7"; }, 1, 0);
    ASSERT_GT(r, 0);
    rights->dw_1->itemchanged(r, "cdqx", "1");
    rights->cb_save->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "数据保存失败，输入数据无效!!!");
    EXPECT_EQ(rights->dw_1->getItemString(r, "cdqx"), "1");
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05' AND cdqx = '1'"), 0);
    test::openCommits(session->sqlca);
    rights->cb_save->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "操作权限已经保存完毕!!!");
    EXPECT_GT(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05' AND cdqx = '1'"), 0);
    rights->close();
    lv->close();

    w_mf_ygzl* ac = accounts();
    test::refuseCommits(session->sqlca, "xt_yhzl");
    ac->cb_add->triggerClicked();
    type(ac->dw_1, "yhbh", "21");
    type(ac->dw_1, "yhxm", "王五");
    type(ac->dw_1, "yhjb", "05");
    initialPassword("pw-21");
    ac->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "数据保存失败，输入数据无效!!!");
    EXPECT_EQ(ac->ii_action, 1);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhbh = '0021'"), 0);
    test::openCommits(session->sqlca);
    ac->cb_ok->triggerClicked();
    EXPECT_EQ(ac->ii_action, 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhbh = '0021' AND yhxm = '王五'"), 1);
}

// The whole path: a level made in the window, its rights written and granted in the rights window, an
// account of that level with the initial password; that operator logs in and sees exactly the grants.
TEST_F(AccessWindows, AnOperatorOfANewLevelSeesExactlyTheGrantedItems) {
    w_mf_czqx* lv = levels();
    addLevel(lv, "05", "收银员");
    lv->cb_qx->triggerClicked();
    auto* rights = qobject_cast<w_xt_ygqx*>(registry->window("w_xt_ygqx"));
    ASSERT_NE(rights, nullptr);
    for (const char* item : {"m_mf_s_7", "m_mf_s_b"}) {
        const long r = rights->dw_1->find(
            [&](const RowRef& x) { return x.str("ywmc") == QString::fromUtf8(item); }, 1, 0);
        ASSERT_GT(r, 0) << item;
        rights->dw_1->itemchanged(r, "cdqx", "1");  // the check box ticked
    }
    rights->cb_save->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "操作权限已经保存完毕!!!");
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05' AND cdqx = '1'"), 3);  // with their menu
    rights->close();
    lv->close();
    processEvents();

    w_mf_ygzl* ac = accounts();
    ac->cb_add->triggerClicked();
    type(ac->dw_1, "yhbh", "21");
    type(ac->dw_1, "yhxm", "王五");
    type(ac->dw_1, "yhjb", "05");
    initialPassword("told-21");
    ac->cb_ok->triggerClicked();
    ac->close();
    processEvents();

    const accounts::LoginResult login = accounts::checkLogin(session->sqlca, "0021", "told-21");
    ASSERT_EQ(login.outcome, accounts::LoginResult::Outcome::Ok);
    EXPECT_TRUE(login.mustChange);
    accounts::fillSession(*session, login.account);
    ASSERT_EQ(registry->openWindow("w_mf_main"), 1);
    auto* frame = qobject_cast<w_mf_main*>(registry->window("w_mf_main"));
    ASSERT_NE(frame, nullptr);
    QStringList usable;
    walkMenu(frame->menu(), [&](const MenuVisit& v) {
        QAction* a = frame->menuAction(v.item->name);
        if (a && a->isVisible() && a->isEnabled() && v.item->action.acts()) usable << v.item->name;
    });
    EXPECT_EQ(usable,
              QStringList({"m_mf_s_7", "m_mf_s_b", "m_mf_u", "m_mf_x"}));  // help and exit: every level
    frame->menuAction("m_mf_s_7")->trigger();
    EXPECT_NE(registry->window("w_mf_ygzl"), nullptr);
    EXPECT_EQ(registry->openWindow("w_mf_czqx"), -1);  // not granted: refused
    registry->window("w_mf_ygzl")->close();
    frame->close();
}

TEST_F(AccessWindows, BothWindowsOpenFromTheMenu) {
    ASSERT_NO_FATAL_FAILURE(logIn("9999"));
    ASSERT_EQ(registry->openWindow("w_mf_main"), 1);
    auto* frame = qobject_cast<w_mf_main*>(registry->window("w_mf_main"));
    ASSERT_NE(frame, nullptr);
    frame->menuAction("m_mf_s_6")->trigger();
    frame->menuAction("m_mf_s_7")->trigger();
    EXPECT_NE(qobject_cast<w_mf_czqx*>(registry->window("w_mf_czqx")), nullptr);
    EXPECT_NE(qobject_cast<w_mf_ygzl*>(registry->window("w_mf_ygzl")), nullptr);
    // Escape closes each, whatever its state.
    auto* w = qobject_cast<w_mf_czqx*>(registry->window("w_mf_czqx"));
    w->cb_add->triggerClicked();
    pelmo::test::pressKey(vk::Escape, 0, w);
    processEvents();
    EXPECT_EQ(registry->window("w_mf_czqx"), nullptr);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = '权限级别'"), 0);
    registry->window("w_mf_ygzl")->close();
    frame->close();
}

}  // namespace

namespace {

// Every item of every row with its status: what must not change when a typed code is refused.
QStringList grid(DataView* dw) {
    QStringList out;
    const DataStore* ds = dw->dataStore();
    for (long r = 1; r <= ds->rowCount(); ++r) {
        QStringList cells{QString::number(int(ds->getItemStatus(r, QString())))};
        for (const QString& c : ds->columnNames()) cells << ds->getItemString(r, c);
        out << cells.join(u'|');
    }
    return out;
}

}  // namespace

// As on screen: the code typed into a new row repeats another; the message takes the focus away and gives
// it back; what is typed next goes into the item and row where the cursor is shown, and nothing else
// changes.
TEST_F(AccessWindows, AfterARefusedCodeTypingGoesWhereTheCursorIs) {
    exec("INSERT INTO xt_dmb (xm, bm, mc, lb) VALUES ('权限级别', '05', '收银员', '系统')");
    w_mf_czqx* w = levels();
    pelmo::test::activate(w);
    w->cb_add->triggerClicked();
    processEvents();
    ASSERT_EQ(w->dw_1->getRow(), 2);
    const QString first = grid(w->dw_1).first();
    {
        pelmo::test::OnScreenMessages boxes;
        pelmo::test::typeText("05");
        pelmo::test::pressKey(vk::Tab);
        processEvents();
        EXPECT_EQ(boxes.texts, QStringList{"编码不能重复!!!"});
    }
    pelmo::test::activate(w);
    processEvents();
    EXPECT_EQ(w->dw_1->getRow(), 2);
    EXPECT_EQ(w->dw_1->getColumnName(), "bm");
    EXPECT_EQ(w->dw_1->getItemString(2, "bm"), "");
    EXPECT_EQ(grid(w->dw_1).first(), first);

    pelmo::test::typeText("07");
    pelmo::test::pressKey(vk::Tab);
    pelmo::test::typeText("店长");
    pelmo::test::pressKey(vk::Tab);
    processEvents();
    EXPECT_EQ(grid(w->dw_1).first(), first);
    EXPECT_EQ(w->dw_1->getItemString(2, "bm"), "07");
    EXPECT_EQ(w->dw_1->getItemString(2, "mc"), "店长");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = '权限级别' AND bm = '05' AND mc = '收银员'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = '权限级别' AND bm = '07' AND mc = '店长'"), 1);
}

TEST_F(AccessWindows, TheAccountLoggedInIsNotDeletedAndSaIsNotTakenAgainInCapitals) {
    exec("INSERT INTO xt_yhzl (yhbh, yhxm, yhjb) VALUES ('0003', '赵六', '05')");
    session->gs_pcode = "0003";
    w_mf_ygzl* w = accounts();
    w->dw_1->setRow(w->dw_1->find([](const RowRef& r) { return r.str("yhbh") == u"0003"; }, 1, 0));
    w->cb_dele->triggerClicked();  // no question: refused at once
    EXPECT_EQ(messages->texts().last(), "不能删除当前登录的用户!!!");
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhbh = '0003'"), 1);

    // A built-in code in any case is no account's code, even where the built-in account is gone.
    exec("DELETE FROM xt_yhzl WHERE yhbh = 'sa'");
    for (const char* code : {"SA", "Sa", "sa"}) {
        w->cb_add->triggerClicked();
        type(w->dw_1, "yhbh", code);
        EXPECT_EQ(messages->texts().last(),
                  QStringLiteral("用户编码 %1 是系统保留的编码，不能使用!!!").arg(code));
        EXPECT_EQ(w->dw_1->getItemString(w->dw_1->getRow(), "yhbh"), "") << code;
        w->cb_cancel->triggerClicked();
    }
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhbh IN ('SA', 'Sa', 'sa')"), 0);
}

// An operator granted only the accounts window can neither delete nor rename a built-in account, nor
// make one; the built-in rows are listed and their other columns can be changed.
TEST_F(AccessWindows, TheAccountsRightAloneNeverTakesOrLosesABuiltInAccount) {
    ASSERT_NO_FATAL_FAILURE(logInWithOnly("0041", "41", {"m_mf_s_7"}));
    w_mf_ygzl* w = openFromMenu<w_mf_ygzl>("m_mf_s_7", "w_mf_ygzl");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(registry->openWindow("w_mf_czqx"), -1);  // the levels and their rights stay out of reach
    auto rowOf = [&](const char* code) {
        return w->dw_1->find([&](const RowRef& r) { return r.str("yhbh") == QString::fromUtf8(code); }, 1, 0);
    };
    for (const char* code : {"9999", "sa"}) {
        messages->clear();
        w->dw_1->setRow(rowOf(code));
        w->cb_dele->triggerClicked();  // refused at once: no question
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("系统管理员帐号 %1 不能删除!!!").arg(code)});
    }
    w->cb_modi->triggerClicked();
    for (const char* typed : {"sb", ""}) {
        messages->clear();
        w->dw_1->setRow(rowOf("sa"));
        type(w->dw_1, "yhbh", typed);
        EXPECT_EQ(messages->texts(), QStringList{"系统管理员帐号 sa 的编码不能修改!!!"}) << typed;
        EXPECT_EQ(w->dw_1->getItemString(rowOf("sa"), "yhbh"), "sa");
    }
    w->dw_1->setRow(rowOf("sa"));
    type(w->dw_1, "yhxm", "超级用户二");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhbh IN ('9999', 'sa')"), 2);
    EXPECT_EQ(value("SELECT yhxm FROM xt_yhzl WHERE yhbh = 'sa'").toString(), "超级用户二");
}

// With no built-in account left, the rights window does not take the operators-and-rights right from the
// last level that has it, nor does the levels window take the level's rights away or give a level a
// built-in code.
TEST_F(AccessWindows, TheLastRightToGiveRightsStays) {
    w_mf_czqx* lv = levels();
    addLevel(lv, "05", "管理员");
    lv->cb_qx->triggerClicked();
    auto* rights = qobject_cast<w_xt_ygqx*>(registry->window("w_xt_ygqx"));
    ASSERT_NE(rights, nullptr);
    auto itemRow = [&](const QString& item) {
        return rights->dw_1->find([&](const RowRef& x) { return x.str("ywmc") == item; }, 1, 0);
    };
    rights->dw_1->itemchanged(itemRow(rightsWindowItem()), "cdqx", "1");
    rights->cb_save->triggerClicked();
    exec("INSERT INTO xt_yhzl (yhbh, yhxm, yhjb) VALUES ('0005', '管理员', '05')");
    exec("DELETE FROM xt_yhzl WHERE yhbh IN ('9999', 'sa')");

    messages->clear();
    rights->dw_1->itemchanged(itemRow(rightsWindowItem()), "cdqx", "0");
    rights->cb_save->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{noAdministratorLeftText()});
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05' AND ywmc = ? AND cdqx = '1'",
                    {rightsWindowItem()}),
              1);
    rights->close();

    messages->clear();
    messages->answer(1, "确实要刷新操作权限吗？");
    lv->cb_sx->triggerClicked();
    EXPECT_EQ(messages->texts().last(), noAdministratorLeftText());
    EXPECT_GT(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05'"), 0);

    messages->clear();
    lv->cb_add->triggerClicked();
    type(lv->dw_1, "bm", "9999");
    EXPECT_EQ(messages->texts(), QStringList{"级别编码 9999 是系统保留的编码，不能使用!!!"});
    EXPECT_EQ(lv->dw_1->getItemString(lv->dw_1->getRow(), "bm"), "");
}

// No view that lists accounts reads their password hashes.
TEST_F(AccessWindows, NoAccountListCarriesThePassword) {
    w_mf_ygzl* w = accounts();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->dw_1->dataStore()->columnNames().contains("yhmm"));
    for (const QString& name : ViewRegistry::instance().names()) {
        const auto def = ViewRegistry::instance().find(name);
        ASSERT_NE(def, nullptr);
        if (!def->select.contains("xt_yhzl", Qt::CaseInsensitive)) continue;
        EXPECT_FALSE(def->select.contains("yhmm", Qt::CaseInsensitive)) << name.toStdString();
    }
}

// A level renamed in the window keeps its items, rights and accounts: its operators still see their menu.
TEST_F(AccessWindows, ARenamedLevelKeepsItsOperatorsMenu) {
    w_mf_czqx* lv = levels();
    addLevel(lv, "05", "收银员");
    lv->cb_xm->triggerClicked();
    lv->cb_ok->triggerClicked();
    lv->cb_qx->triggerClicked();
    auto* rights = qobject_cast<w_xt_ygqx*>(registry->window("w_xt_ygqx"));
    ASSERT_NE(rights, nullptr);
    const long r = rights->dw_1->find([](const RowRef& x) { return x.str("ywmc") == u"m_mf_s_7"; }, 1, 0);
    rights->dw_1->itemchanged(r, "cdqx", "1");
    rights->cb_save->triggerClicked();
    rights->close();
    exec("INSERT INTO xt_yhzl (yhbh, yhxm, yhjb) VALUES ('0003', '赵六', '05')");
    const long granted = count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05' AND cdqx = '1'");
    ASSERT_GT(granted, 0);

    lv->cb_modi->triggerClicked();
    type(lv->dw_1, "bm", "15");
    lv->cb_ok->triggerClicked();
    EXPECT_EQ(lv->ii_action, 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '15' AND cdqx = '1'"), granted);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX15'"), 2);
    EXPECT_EQ(value("SELECT yhjb FROM xt_yhzl WHERE yhbh = '0003'").toString(), "15");
}

// The rights window left open takes up the next level it is opened for; ticks not saved are asked about.
TEST_F(AccessWindows, TheRightsWindowTakesUpTheNextLevel) {
    w_mf_czqx* lv = levels();
    addLevel(lv, "05", "收银员");
    addLevel(lv, "06", "经理");
    auto rightsFor = [&](const char* code) {
        lv->dw_1->setRow(
            lv->dw_1->find([&](const RowRef& x) { return x.str("bm") == QString::fromLatin1(code); }, 1, 0));
        lv->cb_qx->triggerClicked();
        return qobject_cast<w_xt_ygqx*>(registry->window("w_xt_ygqx"));
    };
    w_xt_ygqx* rights = rightsFor("05");
    ASSERT_NE(rights, nullptr);
    EXPECT_EQ(rights->is_yhbh, "05");
    const long r = rights->dw_1->find([](const RowRef& x) { return x.str("ywmc") == u"m_mf_s_7"; }, 1, 0);
    rights->dw_1->itemchanged(r, "cdqx", "1");

    messages->answer(3, "需要保存修改吗？");  // cancel: level 05 stays, with its tick
    EXPECT_EQ(rightsFor("06"), rights);
    EXPECT_EQ(rights->is_yhbh, "05");
    EXPECT_EQ(rights->dw_1->getItemString(r, "cdqx"), "1");

    messages->answer(1, "需要保存修改吗？");  // yes: saved for 05, then 06 shown
    rightsFor("06");
    EXPECT_EQ(rights->is_yhbh, "06");
    EXPECT_TRUE(rights->st_title->text().contains("经理"));
    EXPECT_GT(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05' AND cdqx = '1'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '06' AND cdqx = '1'"), 0);
    for (long x = 1; x <= rights->dw_1->rowCount(); ++x)
        EXPECT_EQ(rights->dw_1->getItemString(x, "cdqx"), "0");
    rights->dw_1->itemchanged(r, "cdqx", "1");
    rights->cb_save->triggerClicked();
    EXPECT_GT(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '06' AND cdqx = '1'"), 0);
}

// "&X项目" and "&R刷新" tell a failure instead of going on as after success.
TEST_F(AccessWindows, ItemListAndRefreshReportTheirFailures) {
    w_mf_czqx* lv = levels();
    addLevel(lv, "05", "收银员");
    lv->cb_qx->triggerClicked();
    registry->window("w_xt_ygqx")->close();
    const long rights = count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05'");
    ASSERT_GT(rights, 0);

    test::refuseCommits(session->sqlca, "xt_dmb");
    lv->cb_xm->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "授权项目生成失败，原记录保持不变!!!");
    EXPECT_EQ(lv->ii_action, 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = 'QX05'"), 0);

    test::refuseCommits(session->sqlca, "xt_yhqx");
    messages->answer(1, "确实要刷新操作权限吗？");
    lv->cb_sx->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "权限刷新失败，原记录保持不变!!!");
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhqx WHERE yhbh = '05'"), rights);

    test::openCommits(session->sqlca);
    lv->cb_xm->triggerClicked();
    EXPECT_EQ(lv->ii_action, 3);
    EXPECT_EQ(lv->dw_2->rowCount(), 2);
}

// Each new account gets the initial password the administrator typed (twice, masked) for it: a hash of its
// own, marked to be changed at the first login. Two passwords that differ are refused; cancel saves nothing.
TEST_F(AccessWindows, ANewAccountGetsItsOwnTypedInitialPassword) {
    exec("INSERT INTO xt_dmb (xm, bm, mc, lb) VALUES ('权限级别', '05', '收银员', '系统')");
    w_mf_ygzl* w = accounts();
    ASSERT_NE(w, nullptr);
    for (const char* code : {"31", "32"}) {
        w->cb_add->triggerClicked();
        type(w->dw_1, "yhbh", code);
        type(w->dw_1, "yhxm", "新人");
        type(w->dw_1, "yhjb", "05");
        initialPassword("same-pw");
        w->cb_ok->triggerClicked();
        EXPECT_EQ(w->ii_action, 0) << code;
    }
    const QString h31 = value("SELECT yhmm FROM xt_yhzl WHERE yhbh = '0031'").toString();
    const QString h32 = value("SELECT yhmm FROM xt_yhzl WHERE yhbh = '0032'").toString();
    EXPECT_NE(h31, h32);  // salted per account
    EXPECT_NE(h31, value("SELECT dmz FROM xt_jbcs WHERE dmbh = 'XT_CSMM'").toString());
    for (const QString& h : {h31, h32}) {
        EXPECT_TRUE(password::isToChange(h));
        EXPECT_TRUE(password::verify(h, "same-pw"));
    }
    const accounts::LoginResult login = accounts::checkLogin(session->sqlca, "0031", "same-pw");
    EXPECT_EQ(login.outcome, accounts::LoginResult::Outcome::Ok);
    EXPECT_TRUE(login.mustChange);

    // Typed twice differently: told, and asked again in the same window.
    messages->clear();
    w->cb_add->triggerClicked();
    type(w->dw_1, "yhbh", "33");
    type(w->dw_1, "yhjb", "05");
    whenOpened("w_mf_csmm", [](Window& win) {
        auto& d = static_cast<w_mf_csmm&>(win);
        d.sle_mm1->setText("one");
        d.sle_mm2->setText("two");
        d.cb_ok_clicked();
        EXPECT_FALSE(d.isClosed());
        d.cb_ok_clicked();  // both empty now
        EXPECT_FALSE(d.isClosed());
        d.sle_mm1->setText("three");
        d.sle_mm2->setText("three");
        d.cb_ok_clicked();
    });
    w->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList({"两次输入的密码不一致，请重新输入!!!", "初始密码不能为空!!!"}));
    EXPECT_TRUE(password::verify(value("SELECT yhmm FROM xt_yhzl WHERE yhbh = '0033'").toString(), "three"));

    // Cancelled: nothing saved, no failure told, still adding; the next confirm asks again.
    messages->clear();
    w->cb_add->triggerClicked();
    type(w->dw_1, "yhbh", "34");
    type(w->dw_1, "yhjb", "05");
    whenOpened("w_mf_csmm", [](Window& win) { static_cast<w_mf_csmm&>(win).cb_cancel_clicked(); });
    w->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhbh = '0034'"), 0);
    initialPassword("pw-34");
    w->cb_ok->triggerClicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(password::verify(value("SELECT yhmm FROM xt_yhzl WHERE yhbh = '0034'").toString(), "pw-34"));
}

// A code that another workstation saved meanwhile, in the other case, is a repeat all the same: nothing is
// saved, the cursor goes to the row that carries it, and another code then saves.
TEST_F(AccessWindows, ACodeSavedMeanwhileElsewhereIsARepeatInAnyCase) {
    exec("INSERT INTO xt_dmb (xm, bm, mc, lb) VALUES ('权限级别', '05', '收银员', '系统')");
    w_mf_ygzl* ac = accounts();
    ac->cb_add->triggerClicked();
    type(ac->dw_1, "yhbh", "AB1");
    type(ac->dw_1, "yhjb", "05");
    const long row = ac->dw_1->getRow();
    otherWorkstation("INSERT INTO xt_yhzl (yhbh, yhxm) VALUES ('ab1', '别处')");
    initialPassword("pw-ab1");
    ac->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "编码不能重复!!!");
    EXPECT_EQ(ac->ii_action, 1);
    EXPECT_EQ(ac->dw_1->getRow(), row);
    EXPECT_EQ(ac->dw_1->getColumnName(), "yhbh");
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhbh = 'AB1'"), 0);
    type(ac->dw_1, "yhbh", "AB2");
    ac->cb_ok->triggerClicked();  // the password typed before is kept
    EXPECT_EQ(ac->ii_action, 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhbh = 'AB2'"), 1);
    ac->close();

    messages->clear();
    w_mf_czqx* lv = levels();
    lv->cb_add->triggerClicked();
    type(lv->dw_1, "bm", "K5");
    type(lv->dw_1, "mc", "店长");
    otherWorkstation("INSERT INTO xt_dmb (xm, bm, mc, lb) VALUES ('权限级别', 'k5', '别处', '系统')");
    lv->cb_ok->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"编码不能重复!!!"});
    EXPECT_EQ(lv->ii_action, 1);
    EXPECT_EQ(lv->dw_1->getColumnName(), "bm");
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = '权限级别' AND bm = 'K5'"), 0);
    // The same code in another list of the table is no repeat.
    otherWorkstation("DELETE FROM xt_dmb WHERE bm = 'k5'");
    otherWorkstation("INSERT INTO xt_dmb (xm, bm, mc, lb) VALUES ('职位名称', 'k5', '别处', '系统')");
    lv->cb_ok->triggerClicked();
    EXPECT_EQ(lv->ii_action, 0);
    EXPECT_EQ(count("SELECT count(*) FROM xt_dmb WHERE xm = '权限级别' AND bm = 'K5'"), 1);
}

// As a user types and clicks: a level or venue nobody made is refused and the cursor waits in the refused
// cell, where the correction is typed; 取消, or closing the window, drops the new row without refusing it
// again and saves nothing. Closing (by the title bar, or Esc once the refused typing is undone) asks first
// whether to give up the row typed, as every list does.
TEST_F(AccessWindows, ARefusedLevelOrVenueKeepsTheCursorAndCancelOrCloseDropsTheNewRow) {
    exec("INSERT INTO xt_dmb (xm, bm, mc, lb) VALUES ('权限级别', '05', '收银员', '系统')");
    ASSERT_NO_FATAL_FAILURE(logIn("9999"));
    const struct {
        const char* column;
        int tabs;  // from the name to the field
        const char* typed;
        const char* told;
        const char* corrected;
        const char* stored;
        const char* leave;  // "cancel" clicked, "close" by the title bar, "esc" pressed
    } cases[] = {
        {"yhjb", 1, "07", "用户 0041 小李：权限级别 07 不存在，请选择[基本设置]-[操作权限]中设定的级别!!!",
         "05", "05", "cancel"},
        {"bmbh", 2, "09",
         "用户 0041 小李：企业编号 09 不存在，请输入[基本设置]-[企业名称]中门店的编码或名称!!!", "1", "01",
         "cancel"},
        {"yhjb", 1, "07", "用户 0041 小李：权限级别 07 不存在，请选择[基本设置]-[操作权限]中设定的级别!!!",
         nullptr, nullptr, "close"},
        {"bmbh", 2, "09",
         "用户 0041 小李：企业编号 09 不存在，请输入[基本设置]-[企业名称]中门店的编码或名称!!!", nullptr,
         nullptr, "esc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.leave);
        auto* w = openFromMenu<w_mf_ygzl>("m_mf_s_7", "w_mf_ygzl");
        ASSERT_NE(w, nullptr);
        const long accounts = w->dw_1->rowCount();
        pelmo::test::activate(w);
        pelmo::test::clickWithFocus(w->cb_add);
        processEvents();
        ASSERT_EQ(w->ii_action, 1);
        {
            pelmo::test::OnScreenMessages boxes;
            pelmo::test::typeText("41");
            pelmo::test::pressKey(vk::Tab);
            pelmo::test::typeText("小李");
            for (int i = 0; i < c.tabs; ++i) pelmo::test::pressKey(vk::Tab);
            processEvents();
            pelmo::test::typeText(QString::fromLatin1(c.typed));
            pelmo::test::pressKey(vk::Tab);
            processEvents();
            EXPECT_EQ(boxes.texts, QStringList{QString::fromUtf8(c.told)});
        }
        pelmo::test::activate(w);
        processEvents();
        // The keyboard is back in the refused cell, the typing still there.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && w->dw_1->isAncestorOf(focus));
        EXPECT_EQ(focus->objectName(), c.column);
        EXPECT_EQ(w->dw_1->getColumnName(), c.column);
        EXPECT_EQ(w->dw_1->getText(), c.typed);
        if (c.corrected) {
            // What is typed now goes into that cell.
            pelmo::test::OnScreenMessages boxes;
            for (int i = 0; i < 2; ++i) pelmo::test::pressKey(vk::Backspace);
            pelmo::test::typeText(QString::fromLatin1(c.corrected));
            pelmo::test::pressKey(vk::Tab);
            processEvents();
            EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
            EXPECT_EQ(w->dw_1->getItemString(w->dw_1->rowCount(), c.column), c.stored);
            // Typed wrong once more and left in the cell: 取消 gives it up without a word.
            pelmo::test::activate(w);
            ASSERT_TRUE(w->dw_1->setColumn(c.column));
            w->dw_1->setFocus();
            processEvents();
            pelmo::test::typeText(QString::fromLatin1(c.typed));
            processEvents();
            EXPECT_EQ(w->dw_1->getText(), c.typed);
        }
        const QString leave = QString::fromLatin1(c.leave);
        if (leave == u"cancel") {
            pelmo::test::OnScreenMessages boxes;
            pelmo::test::clickWithFocus(w->cb_cancel);
            processEvents();
            EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
        } else {
            messages->clear();
            messages->answer(1, "确实需要放弃当前操作吗？");
            if (leave == u"close")
                w->host()->close();
            else
                for (int i = 0; i < 2; ++i) pelmo::test::pressKey(vk::Escape);  // the typing undone, then out
            processEvents();
            EXPECT_EQ(messages->texts(), QStringList{"确实需要放弃当前操作吗？"})
                << "the row 0041 小李 given up";
        }
        EXPECT_EQ(count("SELECT count(*) FROM xt_yhzl WHERE yhbh = '0041'"), 0);
        if (QString::fromLatin1(c.leave) == u"cancel") {
            EXPECT_EQ(w->ii_action, 0);
            EXPECT_EQ(w->dw_1->rowCount(), accounts);
            EXPECT_TRUE(w->cb_add->isEnabled());
            closeWindow("w_mf_ygzl");
        } else {
            EXPECT_EQ(registry->window("w_mf_ygzl"), nullptr) << "the window closed";
        }
    }
}
