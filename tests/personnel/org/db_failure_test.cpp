// The lists when the database fails under them: a server stopped while the main window is open, a full
// disk, a database that takes no writes. Each list opened from its menu item tells the failure by its
// reason, at its read, its confirm and its delete, never as input it refused; what was typed stays, and
// the next confirm once the database is back saves it.
#include "org_fixture.h"
#include "personnel/org/w_rs_gszl.h"
#include "personnel/org/w_rs_jbbm.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "support/pgserver.h"
#include "support/filesystems.h"

using namespace pelmo;

namespace {

class ListsWhenTheDatabaseFails : public test::OrgTest {
protected:
    w_rs_gszl* openCompanies() { return openFromMenu<w_rs_gszl>("m_mf_k_5_a", "w_rs_gszl"); }
    w_rs_jbbm* openCodes() { return openFromMenu<w_rs_jbbm>("m_mf_k_5_8", "w_rs_jbbm"); }
    static bool showsForm(const w_rs_gszl* w) { return w->dw_2->isVisibleTo(w) && !w->dw_1->isVisibleTo(w); }

    /// 增加 in 公司资料: company 02 二公司 typed into the form, then 确认.
    void addCompany(w_rs_gszl* w) {
        w->cb_add->triggerClicked();
        type(w->dw_2, 1, "gsbh", "2");
        type(w->dw_2, 1, "gsmc", "二公司");
        messages->clear();
        w->cb_ok->triggerClicked();
    }
    /// The one message shown: titled "系统信息", `lead` and then the database's plain words, the driver's
    /// words under its details only.
    void toldOnce(const QString& lead, const QString& plain) {
        ASSERT_EQ(messages->shown().size(), 1) << messages->texts().join("\n").toStdString();
        const Message& m = messages->shown().first();
        EXPECT_EQ(m.title, "系统信息");
        EXPECT_EQ(m.text, lead + u'\n' + plain) << m.text.toStdString();
        EXPECT_FALSE(m.details.isEmpty());
        EXPECT_FALSE(m.text.contains(m.details)) << m.details.toStdString();
    }
    /// The typed company is still in the form being added.
    static void keptInTheForm(w_rs_gszl* w) {
        EXPECT_EQ(w->ii_action, 1);
        EXPECT_TRUE(showsForm(w));
        EXPECT_EQ(w->dw_2->getItemString(1, "gsmc"), "二公司");
    }
    /// Nothing of it was stored; the next 确认 saves it, listed after 01.
    void savesNow(w_rs_gszl* w) {
        EXPECT_EQ(count("SELECT COUNT(*) FROM rs_gszl WHERE gsbh = '02'"), 0);
        messages->clear();
        w->cb_ok->triggerClicked();
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
        EXPECT_EQ(text("SELECT gsmc FROM rs_gszl WHERE gsbh = '02'"), "二公司");
        EXPECT_EQ(w->ii_action, 0);
        EXPECT_EQ(column(w->dw_1, "gsmc"), QStringList({"一公司", "二公司"}));
    }
};

/// On a PostgreSQL server of the test's own, to be stopped and started.
class ListsOnAStoppedServer : public test::OnOwnServer<ListsWhenTheDatabaseFails> {
protected:
    QString unreachable() const {
        return QStringLiteral(
                   "无法连接数据库服务器 %1:5432 上的数据库 pelmo，请检查网络和数据库服务器，稍后再试!!!")
            .arg(pg->socketFolder());
    }
};

TEST_F(ListsOnAStoppedServer, TheCompanyListTellsTheServerAtItsReadAndItsConfirmAndSavesOnceItIsBack) {
    company("01", "一公司");
    ASSERT_EQ(registry->openWindow(QStringLiteral("w_mf_main2")), 1);
    ASSERT_TRUE(pg->stop());
    messages->clear();
    auto* w = openCompanies();
    ASSERT_TRUE(w);
    toldOnce("数据读取失败!!!", unreachable());
    EXPECT_EQ(w->dw_1->rowCount(), 0);

    addCompany(w);
    toldOnce("数据保存失败!!!", unreachable());
    keptInTheForm(w);

    ASSERT_TRUE(pg->start());
    savesNow(w);
}

/// The SQLite file on a small disk of the test's own, to be filled up.
class ListsOnAFullDisk : public ListsWhenTheDatabaseFails {
protected:
    void SetUp() override {
        if (test::backend() != Backend::SQLite) GTEST_SKIP() << "the disk of an SQLite file";
        disk = std::make_unique<test::SmallDisk>();
        if (disk->skipped()) GTEST_SKIP() << disk->reason().toStdString();
        ASSERT_TRUE(disk->available()) << disk->reason().toStdString();
        sqliteFile = disk->filePath(QStringLiteral("pelmo.db"));
        ListsWhenTheDatabaseFails::SetUp();
    }
    void TearDown() override {
        ListsWhenTheDatabaseFails::TearDown();
        disk.reset();
    }
    /// No room left: the engine's log emptied into the file first, so the next change needs new room.
    void fillTheDisk() {
        const QList<Values> done = session->sqlca.selectAll("PRAGMA wal_checkpoint(TRUNCATE)");
        ASSERT_EQ(done.size(), 1) << session->sqlca.sqlerrtext.toStdString();
        ASSERT_EQ(done.first().value(0).toInt(), 0) << "the checkpoint was held up";
        ASSERT_TRUE(disk->fill());
    }
    std::unique_ptr<test::SmallDisk> disk;
};

TEST_F(ListsOnAFullDisk, ACompanyConfirmedIsToldAsNotSavedForTheDiskAndSavedOnceThereIsRoom) {
    company("01", "一公司");
    auto* w = openCompanies();
    ASSERT_TRUE(w);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    fillTheDisk();

    addCompany(w);
    toldOnce("数据保存失败!!!",
             QStringLiteral("数据库文件 %1 所在的磁盘已满，数据没有保存!!!").arg(disk->filePath("pelmo.db")));
    keptInTheForm(w);

    disk->free();
    savesNow(w);
}

/// A database that takes no writes: an SQLite connection set to query only, a PostgreSQL session whose
/// changes are read only.
class ListsOnAReadOnlyDatabase : public ListsWhenTheDatabaseFails {
protected:
    void readOnly(bool on) {
        const bool pg = test::backend() == Backend::PostgreSQL;
        exec(pg ? QStringLiteral("SET default_transaction_read_only = %1").arg(on ? "on" : "off")
                : QStringLiteral("PRAGMA query_only = %1").arg(on ? "ON" : "OFF"));
    }
    QString refused() const { return session->sqlca.label() + QStringLiteral(" 是只读的，不能保存数据!!!"); }
};

// A delete the database refuses keeps the company in the list, also behind the message that tells it.
TEST_F(ListsOnAReadOnlyDatabase, ARefusedDeleteKeepsTheCompanyListedBehindItsMessage) {
    company("01", "一公司");
    company("02", "二公司");
    auto* w = openCompanies();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    readOnly(true);
    w->dw_1->setRow(1);
    messages->clear();
    messages->answer(1, "确实要删除当前记录吗？");
    {
        test::ListBehindMessages behind(w->dw_1);
        w->cb_dele->triggerClicked();
        EXPECT_EQ(behind.shown, (QList<long>{2, 2})) << "the question and the refusal";
    }
    ASSERT_EQ(messages->shown().size(), 2) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(messages->shown().last().text, "删除失败，原记录保持不变!!!\n" + refused());
    EXPECT_EQ(column(w->dw_1, "gsmc"), QStringList({"一公司", "二公司"}));
    readOnly(false);
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_gszl"), 2);
}

TEST_F(ListsOnAReadOnlyDatabase, AConfirmAndADeleteItRefusesAreToldAsReadOnlyAndTheTypingStays) {
    company("01", "一公司");
    auto* w = openCompanies();
    ASSERT_TRUE(w);
    readOnly(true);
    addCompany(w);
    toldOnce("数据保存失败!!!", refused());
    keptInTheForm(w);
    readOnly(false);
    savesNow(w);

    // The code lists, edited in their grid.
    codeEntry("性别", "1", "男");
    w_rs_jbbm* codes = openCodes();
    ASSERT_TRUE(codes);
    readOnly(true);
    codes->cb_add->triggerClicked();
    const long row = codes->dw_bmlb->rowCount();
    type(codes->dw_bmlb, row, "bm", "9");
    type(codes->dw_bmlb, row, "mc", "未说明");
    messages->clear();
    codes->cb_ok->triggerClicked();
    toldOnce("数据保存失败!!!", refused());
    EXPECT_EQ(codes->ii_action, 1);
    EXPECT_EQ(codes->dw_bmlb->getItemString(row, "mc"), "未说明");
    readOnly(false);
    messages->clear();
    codes->cb_ok->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(text("SELECT mc FROM rs_dmb WHERE xm = '性别' AND bm = '9'"), "未说明");

    const long entries = count("SELECT COUNT(*) FROM rs_dmb WHERE xm = '性别'");
    readOnly(true);
    codes->dw_bmlb->setRow(1);
    messages->clear();
    messages->answer(1, "确实要删除当前记录吗？");
    codes->cb_dele->triggerClicked();
    ASSERT_EQ(messages->shown().size(), 2) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(messages->shown().last().text, "删除失败，原记录保持不变!!!\n" + refused());
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_dmb WHERE xm = '性别'"), entries);
    readOnly(false);
}

}  // namespace
