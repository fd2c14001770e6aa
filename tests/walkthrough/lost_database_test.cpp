// The windows over the organisation when the database fails under them: a PostgreSQL server of the test's
// own stopped, or the disk of the SQLite file full. Each window opened from its menu item tells a failed
// read once by its reason and never says that there is no company; a list whose delete failed keeps the
// rows it showed; a list read again for the condition it shows keeps its rows, and one queried for a new
// condition says beside it that it could not be read, never that it has no rows.
#include "personnel/org/w_rs_bb_zyzl.h"
#include "personnel/org/w_rs_bmks.h"
#include "personnel/org/w_rs_gszl.h"
#include "personnel/staff/w_rs_zyzl.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/treeview.h"
#include "base/query/w_query.h"
#include "support/dbfaults.h"
#include "support/dbloss.h"
#include "support/program.h"

using namespace pelmo;

namespace {

class LostDatabase : public test::OnFailingDatabase<test::LibrariesTest> {
protected:
    void SetUp() override {
        OnFailingDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        logIn("sa");
        exec("INSERT INTO rs_gszl (gsbh, gsmc) VALUES ('01', '总店'), ('02', '分店')");
        exec(
            "INSERT INTO rs_bmzl (gsbh, bmbh, bmmc) VALUES ('01', '0101', '美发部'), ('01', '0102', "
            "'美容部')");
        exec("INSERT INTO rs_kszl (gsbh, bmbh, ksbh, ksmc) VALUES ('01', '0101', '010101', '一科')");
        exec(
            "INSERT INTO rs_bzzl (gsbh, bmbh, ksbh, bzbh, bzmc) VALUES ('01', '0101', '010101', '01010101', "
            "'甲组')");
        exec(
            "INSERT INTO rs_ygzl (rylsh, gsbh, bmbh, ksbh, bzbh, ygbh, ygxm, lgbz, czrq) VALUES ('000001', "
            "'01', "
            "'0101', '010101', '01010101', '0001', '张三', '1', '20240506'), ('000002', '01', '0101', "
            "'010101', "
            "'01010101', '0002', '李四', '1', '20240506')");
        ASSERT_EQ(registry->openWindow(QStringLiteral("w_mf_main2")), 1);
    }

    static QStringList labels(const TreeView* tree, long parent = 0) {
        QStringList out;
        for (long h : tree->childItems(parent)) out << tree->label(h);
        return out;
    }
    static QStringList column(const DataView* dw, const char* name) {
        QStringList out;
        for (long r = 1; r <= dw->rowCount(); ++r) out << dw->getItemString(r, QString::fromLatin1(name));
        return out;
    }
    /// The name box typed afresh and confirmed with Enter, as the operator starts a search.
    static void search(Window& w, const QString& text) {
        auto* box = w.findChild<SingleLineEdit*>(QStringLiteral("sle_xm"));
        ASSERT_TRUE(box);
        test::activate(&w);
        box->setFocus();
        box->clear();
        test::typeText(text, box);
        test::pressKey(vk::Enter, 0, box);
        test::processEvents();
    }
    /// The count beside the list.
    static QString count(const Window& w) {
        const auto* st_sl = w.findChild<StaticText*>(QStringLiteral("st_sl"));
        return st_sl ? st_sl->text() : QStringLiteral("(no count)");
    }
    /// 删除 answered Yes: the one message after the question, `lead` and the database's plain words.
    void deleteToldOnce(const QString& lead) {
        ASSERT_EQ(messages->shown().size(), 2) << messages->texts().join(u'\n').toStdString();
        EXPECT_EQ(messages->shown().last().text, lead + u'\n' + plain());
    }
};

// Every window that shows the organisation beside its list, opened while the database cannot be read.
TEST_F(LostDatabase, ATreeThatCouldNotBeReadSaysSoOnceAndNeverThatThereIsNoCompany) {
    const struct {
        const char *item, *cls;
    } windows[] = {
        {"m_mf_k_5_e", "w_rs_bb_zyzl"}, {"m_mf_k_e", "w_gz_gzjg"},   {"m_mf_k_2", "w_kq_kqjl"},
        {"m_mf_k_3", "w_kq_kqpb"},      {"m_mf_k_k", "w_gz_bb_gzk"},
    };
    if (!readsFail()) GTEST_SKIP() << "a full disk still reads";
    fail();
    for (const auto& w : windows) {
        SCOPED_TRACE(w.cls);
        Transaction::startAction();
        messages->clear();
        auto* opened = openFromMenu<Window>(w.item, w.cls);
        ASSERT_TRUE(opened);
        toldOnce(QStringLiteral("数据读取失败!!!"));
        auto* tree = opened->findChild<TreeView*>(QStringLiteral("tv_bm"));
        ASSERT_TRUE(tree);
        EXPECT_EQ(labels(tree), QStringList{QStringLiteral("公司资料读取失败")});
        closeWindow(w.cls);
    }
    recover();
    for (const auto& w : windows) {
        SCOPED_TRACE(w.cls);
        messages->clear();
        auto* opened = openFromMenu<Window>(w.item, w.cls);
        ASSERT_TRUE(opened);
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
        auto* tree = opened->findChild<TreeView*>(QStringLiteral("tv_bm"));
        ASSERT_TRUE(tree);
        EXPECT_EQ(labels(tree), (QStringList{"总店", "分店"}));
        closeWindow(w.cls);
    }
}

// A tree opened while the server was away shows the organisation at the operator's next action once it
// is back, in the window built on its own sources and in one on the list windows' base.
TEST_F(LostDatabase, ATreeOpenedWhileTheServerWasAwayShowsTheOrganisationOnceItIsBack) {
    if (!readsFail()) GTEST_SKIP() << "a full disk still reads";
    for (const auto& [item, cls] :
         {std::pair{"m_mf_k_5_e", "w_rs_bb_zyzl"}, std::pair{"m_mf_k_3", "w_kq_kqpb"}}) {
        SCOPED_TRACE(cls);
        fail();
        Transaction::startAction();
        messages->clear();
        auto* w = openFromMenu<Window>(item, cls);
        ASSERT_TRUE(w);
        toldOnce(QStringLiteral("数据读取失败!!!"));
        auto* tree = w->findChild<TreeView*>(QStringLiteral("tv_bm"));
        ASSERT_TRUE(tree);
        recover();
        messages->clear();
        // The query dialog, given up.
        whenOpened("w_query", [](Window& d) { static_cast<w_query&>(d).cb_cancel->triggerClicked(); });
        auto* query = w->findChild<Button*>(QStringLiteral("cb_f"));
        ASSERT_TRUE(query);
        query->click();
        test::processEvents();
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
        EXPECT_EQ(labels(tree), (QStringList{"总店", "分店"}));
        closeWindow(cls);
    }
}

// A delete the database could not do: told once by its reason, and the list keeps the rows it showed
// (the count beside it too); the same delete once the database is back deletes.
TEST_F(LostDatabase, AFailedDeleteKeepsTheListItShowed) {
    auto* companies = openFromMenu<w_rs_gszl>("m_mf_k_5_a", "w_rs_gszl");
    ASSERT_TRUE(companies);
    ASSERT_EQ(column(companies->dw_1, "gsbh"), (QStringList{"01", "02"}));
    const auto deleteCompany = [&] {
        Transaction::startAction();
        messages->clear();
        companies->dw_1->setRow(2);
        messages->answer(1, QStringLiteral("确实要删除当前记录吗？"));
        companies->cb_dele->triggerClicked();
    };
    fail();
    deleteCompany();
    deleteToldOnce(QStringLiteral("删除失败，原记录保持不变!!!"));
    EXPECT_EQ(column(companies->dw_1, "gsmc"), (QStringList{"总店", "分店"}));
    recover();
    deleteCompany();
    EXPECT_EQ(messages->texts(), QStringList{"确实要删除当前记录吗？"});
    EXPECT_EQ(column(companies->dw_1, "gsmc"), QStringList{"总店"});
    closeWindow("w_rs_gszl");

    auto* staff = openFromMenu<w_rs_zyzl>("m_mf_k_5_1", "w_rs_zyzl");
    ASSERT_TRUE(staff);
    ASSERT_EQ(staff->st_sl->text(), "2");
    fail();
    Transaction::startAction();
    messages->clear();
    staff->dw_1->setRow(2);
    messages->answer(1, QStringLiteral("确实要删除当前职员的所有资料吗？"));
    staff->cb_x->triggerClicked();
    deleteToldOnce(QStringLiteral("删除失败，原记录保持不变!!!"));
    EXPECT_EQ(staff->st_sl->text(), "2");
    EXPECT_EQ(column(staff->dw_1, "ygxm"), (QStringList{"张三", "李四"}));
    recover();
    // A row of a page of the staff member: 家庭成员.
    exec("INSERT INTO rs_jtcy (rylsh, xh, cyxm) VALUES ('000002', '1', '成员1'), ('000002', '2', '成员2')");
    staff->dw_1->setRow(2);
    staff->pageButton(9)->triggerClicked();
    ASSERT_EQ(column(staff->dw_9, "cyxm"), (QStringList{"成员1", "成员2"}));
    fail();
    Transaction::startAction();
    messages->clear();
    staff->dw_9->setRow(2);
    messages->answer(1, QStringLiteral("确实要删除当前记录吗？"));
    staff->cb_x->triggerClicked();
    deleteToldOnce(QStringLiteral("删除失败，原记录保持不变!!!"));
    EXPECT_EQ(column(staff->dw_9, "cyxm"), (QStringList{"成员1", "成员2"}));
    recover();
    closeWindow("w_rs_zyzl");

    // The organisation editor: the department grid and the tree beside it.
    auto* units = openFromMenu<w_rs_bmks>("m_mf_k_5_2", "w_rs_bmks");
    ASSERT_TRUE(units);
    const long company = units->tv_bm->findItemByLabel(QStringLiteral("总店"));
    ASSERT_GT(company, 0);
    units->tv_bm->selectItem(company);
    units->tv_bm_doubleclicked();
    ASSERT_EQ(column(units->dw_2, "bmmc"), (QStringList{"美发部", "美容部"}));
    fail();
    Transaction::startAction();
    messages->clear();
    units->dw_2->setRow(2);
    messages->answer(1, QStringLiteral("确实要删除当前记录吗？"));
    units->cb_dele->triggerClicked();
    deleteToldOnce(QStringLiteral("删除失败，原记录保持不变!!!"));
    EXPECT_EQ(column(units->dw_2, "bmmc"), (QStringList{"美发部", "美容部"}));
    EXPECT_EQ(labels(units->tv_bm), QStringList{"总店"});
    EXPECT_EQ(labels(units->tv_bm, units->tv_bm->findItemByLabel(QStringLiteral("总店"))),
              (QStringList{"美发部", "美容部"}));
    recover();
}

// Every window that counts its list beside "记录数:": a search for a new name while the database cannot be
// read is told once by its reason, and the list, empty, says in its count that it could not be read; once
// the server is back the next search reads and counts.
TEST_F(LostDatabase, AListSearchedForANewConditionThatCouldNotBeReadSaysSoInItsCount) {
    const struct {
        const char *item, *cls, *list;
    } windows[] = {
        {"m_mf_k_5_1", "w_rs_zyzl", "dw_1"}, {"m_mf_k_5_j", "w_kq_ygzl", "dw_1"},
        {"m_mf_k_8", "w_kq_kqyb", "dw_6"},   {"m_mf_k_i", "w_kq_kqyb1", "dw_6"},
        {"m_mf_k_9", "w_r_kq_ygzl", "dw_1"}, {"m_mf_k_b", "w_r_kq_bmtjb", "dw_1"},
        {"m_mf_k_c", "w_r_kq_rbb", "dw_6"},  {"m_mf_k_q", "w_r_kq_rbb1", "dw_6"},
        {"m_mf_k_d", "w_r_kq_ybb", "dw_1"},  {"m_mf_k_e", "w_gz_gzjg", "dw_6"},
        {"m_mf_k_f", "w_gz_gzjg1", "dw_1"},  {"m_mf_k_j", "w_gz_bb_gzt", "dw_1"},
        {"m_mf_k_l", "w_gz_bb_qmb", "dw_1"}, {"m_mf_k_m", "w_gz_bb_gzb", "dw_1"},
    };
    if (!readsFail()) GTEST_SKIP() << "a full disk still reads";
    for (const auto& w : windows) {
        SCOPED_TRACE(w.cls);
        auto* opened = openFromMenu<Window>(w.item, w.cls);
        ASSERT_TRUE(opened);
        auto* list = opened->findChild<DataView*>(QString::fromLatin1(w.list));
        ASSERT_TRUE(list);
        fail();
        messages->clear();
        search(*opened, QStringLiteral("张"));
        toldOnce(QStringLiteral("数据读取失败!!!"));
        EXPECT_EQ(count(*opened), QStringLiteral("读取失败"));
        EXPECT_EQ(list->rowCount(), 0);
        recover();
        messages->clear();
        search(*opened, QStringLiteral("李"));
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
        EXPECT_EQ(count(*opened), QString::number(list->rowCount()));
        closeWindow(w.cls);
    }
}

// A window that reads its list as it opens, opened while the database cannot be read: told once, and its
// count says the list could not be read, never that nobody is there.
TEST_F(LostDatabase, AListOpenedWhileTheDatabaseCannotBeReadSaysSoInItsCount) {
    const struct {
        const char *item, *cls;
    } windows[] = {{"m_mf_k_5_1", "w_rs_zyzl"}, {"m_mf_k_5_j", "w_kq_ygzl"}};
    if (!readsFail()) GTEST_SKIP() << "a full disk still reads";
    fail();
    for (const auto& w : windows) {
        SCOPED_TRACE(w.cls);
        Transaction::startAction();
        messages->clear();
        auto* opened = openFromMenu<Window>(w.item, w.cls);
        ASSERT_TRUE(opened);
        toldOnce(QStringLiteral("数据读取失败!!!"));
        EXPECT_EQ(count(*opened), QStringLiteral("读取失败"));
        closeWindow(w.cls);
    }
}

// A staff list read again for the condition it shows (the query dialog given up, the name in the box
// unchanged) while the database cannot be read keeps its rows and its count; a search for another name
// then says it could not be read, and once the server is back the next action shows that name's rows and
// their count.
TEST_F(LostDatabase, AListReadAgainForTheConditionItShowsKeepsItsRowsAndCount) {
    const struct {
        const char *item, *cls, *list, *query;
    } windows[] = {
        {"m_mf_k_5_1", "w_rs_zyzl", "dw_1", "cb_s"},
        {"m_mf_k_5_j", "w_kq_ygzl", "dw_1", "cb_f"},
        {"m_mf_k_9", "w_r_kq_ygzl", "dw_1", "cb_f"},
    };
    if (!readsFail()) GTEST_SKIP() << "a full disk still reads";
    for (const auto& w : windows) {
        SCOPED_TRACE(w.cls);
        auto* opened = openFromMenu<Window>(w.item, w.cls);
        ASSERT_TRUE(opened);
        auto* list = opened->findChild<DataView*>(QString::fromLatin1(w.list));
        auto* query = opened->findChild<Button*>(QString::fromLatin1(w.query));
        ASSERT_TRUE(list && query);
        search(*opened, QStringLiteral("张"));
        ASSERT_EQ(column(list, "ygxm"), QStringList{"张三"});
        ASSERT_EQ(count(*opened), QStringLiteral("1"));
        fail();
        // Given up twice: each read again keeps what the list showed.
        for (int again = 0; again < 2; ++again) {
            messages->clear();
            whenOpened("w_query", [](Window& d) { static_cast<w_query&>(d).cb_cancel->triggerClicked(); });
            query->click();
            test::processEvents();
            toldOnce(QStringLiteral("数据读取失败!!!"));
            EXPECT_EQ(column(list, "ygxm"), QStringList{"张三"});
            EXPECT_EQ(count(*opened), QStringLiteral("1"));
        }

        messages->clear();
        search(*opened, QStringLiteral("李"));
        toldOnce(QStringLiteral("数据读取失败!!!"));
        EXPECT_EQ(list->rowCount(), 0);
        EXPECT_EQ(count(*opened), QStringLiteral("读取失败"));
        recover();
        messages->clear();
        // Another window connects again; the operator's next action here, a key in the list, reads the list
        // on the new connection.
        ASSERT_EQ(value("SELECT COUNT(*) FROM rs_ygzl").toInt(), 2);
        test::pressKey(vk::Down, 0, list);
        test::processEvents();
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
        EXPECT_EQ(column(list, "ygxm"), QStringList{"李四"});
        EXPECT_EQ(count(*opened), QStringLiteral("1"));
        closeWindow(w.cls);
    }
}

// A delete the database refused (at its commit): "删除失败，原记录保持不变!!!" alone, and the list keeps its
// rows and its count; the same delete once it is let through deletes.
TEST_F(LostDatabase, ADeleteTheDatabaseRefusedKeepsTheListAndItsCount) {
    auto* staff = openFromMenu<w_rs_zyzl>("m_mf_k_5_1", "w_rs_zyzl");
    ASSERT_TRUE(staff);
    ASSERT_EQ(staff->st_sl->text(), "2");
    test::refuseCommits(session->sqlca, QStringLiteral("rs_ygzl"));
    const auto deleteStaff = [&] {
        Transaction::startAction();
        messages->clear();
        staff->dw_1->setRow(2);
        messages->answer(1, QStringLiteral("确实要删除当前职员的所有资料吗？"));
        staff->cb_x->triggerClicked();
    };
    deleteStaff();
    EXPECT_EQ(messages->texts(),
              (QStringList{"确实要删除当前职员的所有资料吗？", "删除失败，原记录保持不变!!!"}));
    EXPECT_EQ(staff->st_sl->text(), "2");
    EXPECT_EQ(column(staff->dw_1, "ygxm"), (QStringList{"张三", "李四"}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM rs_ygzl").toInt(), 2);
    test::openCommits(session->sqlca);
    deleteStaff();
    EXPECT_EQ(messages->texts(),
              (QStringList{"确实要删除当前职员的所有资料吗？", "当前职员所有资料已经删除!!!"}));
    EXPECT_EQ(staff->st_sl->text(), "1");
    EXPECT_EQ(column(staff->dw_1, "ygxm"), QStringList{"张三"});
    closeWindow("w_rs_zyzl");

    auto* companies = openFromMenu<w_rs_gszl>("m_mf_k_5_a", "w_rs_gszl");
    ASSERT_TRUE(companies);
    test::refuseCommits(session->sqlca, QStringLiteral("rs_gszl"));
    Transaction::startAction();
    messages->clear();
    companies->dw_1->setRow(2);
    messages->answer(1, QStringLiteral("确实要删除当前记录吗？"));
    companies->cb_dele->triggerClicked();
    EXPECT_EQ(messages->texts(), (QStringList{"确实要删除当前记录吗？", "删除失败，原记录保持不变!!!"}));
    EXPECT_EQ(column(companies->dw_1, "gsmc"), (QStringList{"总店", "分店"}));
    test::openCommits(session->sqlca);
}

}  // namespace
