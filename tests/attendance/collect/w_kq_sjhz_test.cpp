/*
 * Drives the attendance collection window the way a user would, through menu, buttons, keys and
 * dialogs, and checks the punch rows in the yearly tables, the messages shown and the lists on
 * display. Every test starts from the same four staff members and opens the window from the
 * frame's menu. Message answers, file choices and dialog handlers are queued before the click that
 * needs them, because the click runs straight through to its outcome. Most tests add their punches
 * by hand entry or file import first, then count rows with SQL, so list and table are checked
 * separately. Two tests depend on the database backend and skip themselves on the other one.
 */
#include "attendance/collect/w_kq_sjhz.h"
#include "attendance/punch/w_kq_bkxx1.h"
#include "attendance/punch/w_kq_kqrq.h"
#include "attendance/staff/staff_fixture.h"
#include "base/query/w_query.h"
#include "base/schema/shipped_schema.h"
#include "base/schema/yearly_tables.h"
#include "frontdesk/frame/w_mf_main.h"
#include "runtime/core/clock.h"
#include "runtime/core/gbk.h"
#include "runtime/db/schema.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/radiobutton.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "support/dbfaults.h"
#include "support/frame_shots.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>

using namespace pelmo;

namespace {

const QString kTitle = QStringLiteral("系统信息");

// Holds the shared staff and the helpers that turn a user's action into one call. Row numbers in
// the helpers count from 1, as in the lists themselves.
class CollectWindowTest : public test::StaffWindowTest {
protected:
    // A skip or fatal failure in the base SetUp only returns from that function, so it is checked
    // here; otherwise the inserts would run on a fixture that was not set up.
    void SetUp() override {
        StaffWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The flags matter to the counts below: 000002 belongs to the second department, and
        // 000003 has left, so neither the staff list nor an import accepts him. That leaves three
        // people in service.
        staff("000001", "0001", "张三");
        staff("000002", "0002", "李四", true);
        staff("000003", "0003", "王五", false, true);
        // A card number in Chinese characters: a file read in the wrong code page would miss it.
        test::StaffRow s;
        s.rylsh = "000004";
        s.ygbh = "0004";
        s.ygxm = "赵六";
        s.ygkh = "甲卡04";
        test::insertStaff(session->sqlca, s);
    }
    w_kq_sjhz* openCollection() { return openFromMenu<w_kq_sjhz>("m_mf_k_6", "w_kq_sjhz"); }
    // Counts in the 2024 table only; punches of another year need their own query. The condition
    // is pasted into the SQL as it stands.
    long long punches(const QString& where = "1 = 1") {
        return count("SELECT COUNT(*) FROM kq_jl2024 WHERE " + where);
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value and so need a void
    // function. The path therefore comes back even when writing failed.
    QString writeFile(const QString& name, const QString& text, TextEncoding encoding = TextEncoding::Utf8) {
        const QString path = QDir(db->dir()).filePath(name);
        EXPECT_TRUE(writeTextFile(path, text, encoding));
        return path;
    }
    /// Presses "&I 文件导入", picks the file and confirms.
    void import(w_kq_sjhz* w, const QString& path) {
        // Both answers are queued before the click. The question contains the full path, so the
        // expected text is built from the same string that the file dialog hands back.
        files->answer(path);
        messages->answer(1, "确实需要从文件" + path + "中导入打卡记录吗？");
        w->cb_i->triggerClicked();
    }
    /// Punches of the two staff in service, 08:00 on the 1st to the 5th of May, by hand.
    void fiveDays(w_kq_sjhz* w) {
        // The sort fixes which rows get ticked: by ygbh, rows 1 and 2 are 000001 and 000002. Two
        // people over five days give the ten punches that later tests count on.
        w->rb_1->triggerClicked();
        w->dw_6->setSort("ygbh A");
        w->dw_6->sort();
        tick(w->dw_6, {1, 2});
        hand(w, "2024.05.01", "2024.05.05", "080000");
        // Drops the completion message of the hand entry, so a test sees only the messages of its
        // own steps.
        messages->clear();
    }
    // Fills in and confirms the hand entry dialog for the ticked staff. The handler has to be
    // registered before cb_k is clicked, and it captures by value so that it keeps its own copies
    // of the texts.
    void hand(w_kq_sjhz* w, const QString& from, const QString& to, const QString& time) {
        whenOpened("w_kq_bkxx1", [=](Window& dlg) {
            auto& d = static_cast<w_kq_bkxx1&>(dlg);
            type(d.dw_1, 1, "skrq", from);
            type(d.dw_1, 1, "czrq", to);
            type(d.dw_1, 1, "sksj", time);
            d.cb_1->triggerClicked();
        });
        w->cb_k->triggerClicked();
    }
    /// The punch list of May.
    void may(w_kq_sjhz* w) {
        w->em_ksrq->setText("2024.05.01");
        // The handler is called explicitly after the text is set, so the test does not rely on
        // setText to pass the new date on to the window.
        w->em_ksrq_modified();
        w->em_jsrq->setText("2024.05.31");
        w->em_jsrq_modified();
        w->rb_2->setChecked(true);
        w->rb_2->triggerClicked();
    }
    // Sends a key to the punch list. Row 0 leaves the current row where it is, which suits F4 and
    // F9, as they work on the marked range and not on one row.
    static void key(w_kq_sjhz* w, long row, int vk, int keyflags = 0) {
        if (row > 0) w->dw_7->setRow(row);
        w->dw_7_key(vk, keyflags);
    }
};

TEST_F(CollectWindowTest, OpensFromTheMenuOnYesterdayAndTodayWithTheSettingsDefaults) {
    clearSetting("RS_KQJ");  // the clock type not set: the window's own default
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "美发店管理系统 --- [考勤记录汇总]");
    // The fixture's clock stands at 6 May 2024, so the default period runs from the day before to
    // that day.
    EXPECT_EQ(w->is_ksrq, "20240505");
    EXPECT_EQ(w->is_jsrq, "20240506");
    EXPECT_EQ(w->em_ksrq->text(), "2024.05.05");
    EXPECT_EQ(w->em_jsrq->text(), "2024.05.06");
    EXPECT_EQ(w->is_ip, "127.0.0.1");
    EXPECT_EQ(w->is_kqj, "");
    EXPECT_EQ(w->is_data, "");
    EXPECT_TRUE(w->rb_1->isChecked());
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    EXPECT_EQ(w->dw_7->rowCount(), 0);
    EXPECT_EQ(w->st_sl->text(), "");
    // The object for the clock's database exists from the start but is not connected; opening the
    // window must not depend on that database being reachable.
    EXPECT_TRUE(w->kq_sql && !w->kq_sql->isConnected());
    // These two buttons can't be clicked, which is why the tests of upload and staff import call
    // their clicked handlers directly.
    for (Button* off : {w->cb_u, w->cb_r}) {
        EXPECT_FALSE(off->isVisible());
        EXPECT_FALSE(off->isEnabled());
    }
    EXPECT_TRUE(session->sqlca.tableExists("kq_jl2024"));
    EXPECT_GT(w->tv_bm->findItemByLabel("张三"), 0);
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(CollectWindowTest, TheSettingsAreReadAsStoredAndEmptyOnesTakeTheDefaults) {
    const struct {
        const char *kqj, *ip, *data;
        const char *is_kqj, *is_ip, *is_data;
    } cases[] = {
        {"XK", "10.0.0.7", "kqdb", "XK", "10.0.0.7", "kqdb"},
        {"", "", "", "", "127.0.0.1", ""},
    };
    for (const auto& c : cases) {
        setting("RS_KQJ", c.kqj);
        setting("RS_IP", c.ip);
        setting("RS_DATA", c.data);
        w_kq_sjhz* w = openCollection();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->is_kqj, c.is_kqj);
        EXPECT_EQ(w->is_ip, c.is_ip);
        EXPECT_EQ(w->is_data, c.is_data);
        // Closed in each round so that the next one opens a new window and reads the settings just
        // stored.
        closeWindow("w_kq_sjhz");
    }
}

TEST_F(CollectWindowTest, OnNewYearsDayTheListReadsTheNewYearsTable) {
    // Set before the window opens, since the default period is worked out at opening.
    Clock::instance().setFixed(QDateTime(QDate(2025, 1, 1), QTime(8, 0)));
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->is_ksrq, "20241231");
    EXPECT_EQ(w->is_jsrq, "20250101");
    EXPECT_TRUE(session->sqlca.tableExists("kq_jl2025"));
    w->rb_1->triggerClicked();
    w->dw_6->setSort("ygbh A");
    w->dw_6->sort();
    tick(w->dw_6, {1});
    hand(w, "2024.12.31", "2024.12.31", "080000");
    // Row 1 needs its tick again because hand entry reloads the staff list and loses the marks.
    tick(w->dw_6, {1});  // the list was read again
    hand(w, "2025.01.01", "2025.01.01", "080000");
    // The punch of 31 December went to the table of its own year, not to that of the current year.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_jl2024"), 1);
    w->rb_2->setChecked(true);
    w->rb_2->triggerClicked();
    // The period covers both days, yet only 1 January is listed: the list reads a single yearly
    // table, here that of 2025, and the punch in kq_jl2024 does not show.
    EXPECT_EQ(column(w->dw_7, "skrq"), QStringList({"20250101"}));
    EXPECT_EQ(w->st_sl->text(), "1");
}

TEST_F(CollectWindowTest, TheHiddenUploadIsRefusedToThePrivilegedDepartmentAndNeedsTheTypeAndAYes) {
    clearSetting("RS_KQJ");  // the clock type not set
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    // The checks run in a fixed order: department, then clock type, then the question. Each step
    // below clears one hurdle and expects just the next message, so a changed order would fail
    // here.
    session->gs_pbmbh = "02";
    w->cb_u_clicked();
    EXPECT_EQ(messages->texts(), QStringList({"权限受限,不能上传员工资料!!!"}));
    messages->clear();
    session->gs_pbmbh = "01";
    w->cb_u_clicked();
    EXPECT_EQ(messages->texts(), QStringList({"未设置考勤机类型,不能上传员工资料!!!"}));
    messages->clear();
    setting("RS_KQJ", "ZK");  // read by the button
    messages->answer(2, "确实需要上传员工资料吗？");
    w->cb_u_clicked();
    EXPECT_EQ(messages->texts(), QStringList({"确实需要上传员工资料吗？"}));
    // Button 2 is No, and it is the default, so pressing Enter by habit does not start the upload.
    EXPECT_EQ(messages->shown().last().defaultButton, 2);
}

TEST_F(CollectWindowTest, TheHiddenImportNeedsThePrivilegedDepartmentAYesAndThePersonnelDatabase) {
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    // The department rule is the reverse of the upload's: here 01 is refused and 02 may go on.
    session->gs_pbmbh = "01";
    w->cb_r_clicked();
    EXPECT_TRUE(messages->texts().value(0).startsWith("权限受限,不能导入员工资料!!!"));
    // The refusal has to name the setting RS_TQBM, so the user can tell where the permission comes
    // from.
    EXPECT_TRUE(messages->texts().value(0).contains("RS_TQBM")) << messages->texts().value(0).toStdString();
    messages->clear();
    session->gs_pbmbh = "02";
    messages->answer(2, "确实需要导入员工资料吗？");
    w->cb_r_clicked();
    EXPECT_EQ(messages->texts(), QStringList({"确实需要导入员工资料吗？"}));
    EXPECT_EQ(messages->shown().last().defaultButton, 2);
    messages->clear();
    // No personnel database is configured here: the default data source does not exist.
    messages->answer(1, "确实需要导入员工资料吗？");
    w->cb_r_clicked();
    EXPECT_EQ(messages->texts(), QStringList({"确实需要导入员工资料吗？", "未能连接到可以导入的数据!!!"}));
}

// Of the five lines, K0001, 甲卡04 and K0002 are stored, the last after its blanks are trimmed.
// K0003 belongs to someone who has left and K9999 to nobody, which makes the two that are reported
// as not imported.
TEST_F(CollectWindowTest, AGbkFileAndTheSameFileInUtf8StoreThePunchesOnceAndCountTheUnknownCards) {
    // Stored in small letters on purpose: the window must take it as XK, as checked after the
    // import.
    setting("RS_KQJ", "xk");
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    // A name left in the filter box must be cleared by the import, so one is typed in first.
    w->sle_xm->setText("张");
    const QString text =
        "美发部\tK0001\t20240505083000\t07\t\t\t\t\n"
        "美发部\t甲卡04\t20240505083500\t07\t\t\t\t\n"
        "美发部\tK0003\t20240505084000\t07\t\t\t\t\n"  // left the salon
        "美发部\tK9999\t20240505084000\t07\t\t\t\t\n"  // nobody's card
        "美发部\t K0002 \t20240505084500\t07\t1\t2\t3\t4\n";
    const QString gbkPath = writeFile("punch-gbk.txt", text, TextEncoding::Gbk);
    QFile raw(gbkPath);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // Makes sure the test file really is not valid UTF-8; otherwise the import could succeed
    // without ever taking the GBK path.
    ASSERT_FALSE(gbk::isUtf8(raw.readAll()));
    import(w, gbkPath);
    EXPECT_EQ(w->is_kqj, "XK");
    EXPECT_EQ(messages->texts().size(), 2);  // the question, then the count
    EXPECT_EQ(messages->texts().last(), "共导入考勤记录: 3 条, 卡号未对应在职员工的记录 2 条未导入");
    EXPECT_EQ(punches(), 3);
    EXPECT_EQ(punches("rylsh = '000004' AND sksj = '08:35:00'"), 1);
    EXPECT_EQ(w->dw_12->rowCount(), 5);
    // Progress counts the lines read, including the two that were not stored.
    EXPECT_EQ(w->st_sl->text(), "5/5");
    EXPECT_EQ(w->sle_xm->text(), "");

    messages->clear();
    import(w, writeFile("punch-utf8.txt", text));
    // The same three punches are found again and not counted as new, so the count is 0, while the
    // two unknown cards are reported as before.
    EXPECT_EQ(messages->texts().last(), "共导入考勤记录: 0 条, 卡号未对应在职员工的记录 2 条未导入");
    EXPECT_EQ(punches(), 3);
}

TEST_F(CollectWindowTest, AFileWithAMalformedLineIsRefusedNamingItAndStoresNothing) {
    setting("RS_KQJ", "XK");
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    import(w, writeFile("before.txt", "0101\tK0001\t20240504080000\t07\t\t\t\t\n"));
    // One punch from an earlier, valid file is in the table first. A refused file must leave the
    // count at exactly 1, neither adding to it nor removing what was there.
    ASSERT_EQ(punches(), 1);
    // Dated a day after the punch already stored, so if this line slipped in it would be a new row
    // and raise the count.
    const QByteArray good = "0101\tK0001\t20240505083000\t07\t\t\t\t\r\n";
    const struct {
        // Raw bytes, because some cases are valid in no encoding. The literal with \xff is split
        // in two since a hex escape would otherwise swallow the digits 02 that follow it.
        QByteArray second;
        const char* why;
    } cases[] = {
        {"0101\tK0002\t202405050845\t07\t\t\t\t\r\n", "twelve digits"},
        {"0101\tK0002\t20240505084500\t07\r\n", "four fields"},
        // 0xFF is no byte of UTF-8 and no lead byte of GBK; 0x81 0x20 no GBK character.
        {"0101\tK\xff"
         "02\t20240505084500\t07\t\t\t\t\r\n",
         "a byte of neither code page"},
        {"\xd6\xd0\x81 \tK0002\t20240505084500\t07\t\t\t\t\r\n", "a GBK lead byte without its trail"},
    };
    for (const auto& c : cases) {
        messages->clear();
        const QString path = QDir(db->dir()).filePath("bad.txt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(good + c.second + good);
        file.close();
        import(w, path);
        ASSERT_EQ(messages->texts().size(), 2) << c.why;
        const QString told = messages->texts().last();
        EXPECT_TRUE(told.startsWith("文件第 2 行格式不正确")) << c.why << ": " << told.toStdString();
        EXPECT_TRUE(told.endsWith("没有导入任何记录!!!")) << c.why;
        EXPECT_EQ(punches(), 1) << c.why;
    }
}

// The file of the imports that are cut short: four punches of three staff members.
const QString kFourPunches = QStringLiteral(
    "美发部\tK0001\t20240505083000\t07\t\t\t\t\n"
    "美发部\t甲卡04\t20240505083500\t07\t\t\t\t\n"
    "美发部\tK0002\t20240505084500\t07\t\t\t\t\n"
    "美发部\tK0001\t20240505173000\t07\t\t\t\t\n");

TEST_F(CollectWindowTest, AnImportWhoseConnectionIsCutKeepsNothingSaysSoAndTheSameFileAgainStoresItOnce) {
    if (test::backend() != Backend::PostgreSQL) GTEST_SKIP() << "an SQLite file has no session to end";
    // Set before the window opens, along with the trigger afterwards: the table must exist before
    // a trigger can be put on it.
    setting("RS_KQJ", "XK");
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    // The server ends the session as the third punch is written.
    exec(
        "CREATE FUNCTION cut_session() RETURNS trigger AS $$ BEGIN IF NEW.ygkh = 'K0002' THEN "
        "PERFORM pg_terminate_backend(pg_backend_pid()); END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
    exec("CREATE TRIGGER cut_session BEFORE INSERT ON kq_jl2024 FOR EACH ROW EXECUTE FUNCTION cut_session()");
    const QString path = writeFile("cut.txt", kFourPunches);
    import(w, path);
    ASSERT_EQ(messages->texts().size(), 2) << messages->texts().join("\n").toStdString();
    const Message& told = messages->shown().last();
    EXPECT_TRUE(told.text.startsWith("考勤记录保存失败, 没有导入任何记录!!!\n与数据库服务器 "))
        << told.text.toStdString();
    EXPECT_TRUE(told.text.contains("连接已经中断")) << told.text.toStdString();
    // A lost connection must be reported as such and not mistaken for a failure to create the
    // yearly table.
    EXPECT_FALSE(told.text.contains("创建表")) << "the table is there: nothing failed to make it";
    EXPECT_FALSE(told.details.isEmpty());
    EXPECT_EQ(punches(), 0);

    // The trigger has to go first, or the same file would end the session again at its third
    // punch.
    execElsewhere("DROP TRIGGER cut_session ON kq_jl2024");
    messages->clear();
    import(w, path);
    EXPECT_EQ(messages->texts().size(), 2) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(messages->texts().last(), "共导入考勤记录: 4 条");
    EXPECT_EQ(punches(), 4);
    // Four different combinations of person, date and time beside four rows mean that no punch is
    // stored twice. The two punches of K0001 differ in time, 08:30 and 17:30.
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT DISTINCT rylsh, skrq, sksj FROM kq_jl2024) AS d"), 4);
}

TEST_F(CollectWindowTest, AnImportWhileAnotherProgramHoldsTheFileWaitsOnceKeepsNothingAndAgainStoresAll) {
    if (test::backend() != Backend::SQLite) GTEST_SKIP() << "a lock on the SQLite file";
    setting("RS_KQJ", "XK");
    ConnectParams p = db->params();
    // The session is connected again with a short lock wait, so that the import gives up quickly
    // and the time limit below means something.
    p.lockWait = 1;
    ASSERT_EQ(session->sqlca.connect(p), 0);
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    Transaction other(QStringLiteral("other"));
    ASSERT_EQ(other.connect(db->params()), 0);
    // Writes the column back to itself: no value changes, but the open transaction holds SQLite's
    // write lock until the rollback. It starts after the window is open, so only the import runs
    // into it.
    ASSERT_EQ(other.execute("UPDATE rs_ygzl SET bz = bz WHERE rylsh = '000001'"), 0);
    const QString path = writeFile("held.txt", kFourPunches);
    QElapsedTimer t;
    t.start();
    import(w, path);
    EXPECT_LT(t.elapsed(), 5000) << "one wait, not one a punch";
    ASSERT_EQ(messages->texts().size(), 2) << messages->texts().join("\n").toStdString();
    EXPECT_TRUE(messages->texts()[1].startsWith("考勤记录保存失败, 没有导入任何记录!!!\n数据库文件 "))
        << messages->texts()[1].toStdString();
    EXPECT_TRUE(messages->texts()[1].endsWith("正被其他工作站或程序使用，请稍后再试!!!"));
    EXPECT_EQ(punches(), 0);

    // Releases the lock. The same file must then go in completely, which shows that the failed
    // attempt left nothing behind that would count as a duplicate.
    ASSERT_EQ(other.rollback(), 0);
    messages->clear();
    import(w, path);
    EXPECT_EQ(messages->texts().size(), 2) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(messages->texts().last(), "共导入考勤记录: 4 条");
    EXPECT_EQ(punches(), 4);
}

TEST_F(CollectWindowTest, TheImportAndTheDownloadSayWhatTheClockTypeAllowsAndWhereItIsSet) {
    // Takes the place of %1 in the texts below, so every refusal tells the user where to change
    // the type.
    const QString place = "请在[考勤管理]-[基础资料]-[考勤参数]中把RS_KQJ(考勤机类型)设为";
    // The type decides both buttons: XK allows file import and download, ZK only the download, and
    // an empty or unknown type neither. Small letters must give the same result as capitals.
    const struct {
        const char* kqj;
        const char* import;    // the file import's refusal; empty: the file dialog opens
        const char* download;  // the download's refusal; empty: the date dialog opens
    } cases[] = {
        {"", "未设置考勤机类型,不能导入考勤数据文件。%1XK!!!",
         "未设置考勤机类型,不能下载考勤数据。%1ZK或XK!!!"},
        {"ZK",
         "考勤机类型为ZK:打卡记录由\"下载记录\"从考勤机数据库下载,文件导入只用于XK类考勤机。如需导入文件,%"
         "1XK!!!",
         ""},
        {"AB", "考勤机类型\"AB\"无效。%1ZK或XK!!!", "考勤机类型\"AB\"无效。%1ZK或XK!!!"},
        {"xk", "", ""},
        {"zk",
         "考勤机类型为ZK:打卡记录由\"下载记录\"从考勤机数据库下载,文件导入只用于XK类考勤机。如需导入文件,%"
         "1XK!!!",
         ""},
    };
    for (const auto& c : cases) {
        setting("RS_KQJ", c.kqj);
        w_kq_sjhz* w = openCollection();
        ASSERT_TRUE(w);
        w->sle_xm->setText("张");
        messages->clear();
        if (!*c.import) files->cancel();
        // The request list grows over all the cases, so the number before the click is kept and a
        // new dialog shows as exactly one more.
        const long dialogs = files->requests().size();
        w->cb_i->triggerClicked();
        if (*c.import) {
            EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.import).arg(place)}) << c.kqj;
            EXPECT_EQ(files->requests().size(), dialogs) << c.kqj;
            EXPECT_EQ(w->sle_xm->text(), "张") << "a refusal changes nothing";
        } else {
            EXPECT_TRUE(messages->texts().isEmpty()) << c.kqj;
            ASSERT_EQ(files->requests().size(), dialogs + 1) << c.kqj;
            EXPECT_EQ(files->requests().last().title, "选择考勤数据文件");
        }
        messages->clear();
        bool asked = false;
        // The handler is registered only where the date dialog is expected. Capturing by reference
        // works because the dialog opens and closes within the click, while asked is still in
        // scope.
        if (!*c.download)
            whenOpened("w_kq_kqrq", [&](Window& d) {
                asked = true;
                qobject_cast<w_kq_kqrq*>(&d)->cb_2->triggerClicked();
            });
        w->cb_d->triggerClicked();
        if (*c.download) {
            EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.download).arg(place)}) << c.kqj;
        } else {
            EXPECT_TRUE(asked) << c.kqj;
            EXPECT_TRUE(messages->texts().isEmpty()) << c.kqj;
        }
        closeWindow("w_kq_sjhz");
    }
}

// The clock type is read when a button needs it: a type changed while the window is open counts at the
// next click.
TEST_F(CollectWindowTest, AClockTypeChangedWhileTheWindowIsOpenCountsAtTheNextClick) {
    setting("RS_KQJ", "ZK");
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    messages->clear();
    w->cb_i->triggerClicked();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().first().startsWith("考勤机类型为ZK"))
        << messages->texts().first().toStdString();

    setting("RS_KQJ", "XK");
    messages->clear();
    files->cancel();
    w->cb_i->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
    // One request in all: the first click, refused under ZK, did not open the file dialog.
    ASSERT_EQ(files->requests().size(), 1);
    EXPECT_EQ(files->requests().last().title, "选择考勤数据文件");
    EXPECT_EQ(w->is_kqj, "XK");

    clearSetting("RS_KQJ");
    w->cb_d->triggerClicked();
    EXPECT_TRUE(messages->texts().value(0).startsWith("未设置考勤机类型,不能下载考勤数据"))
        << messages->texts().join(u'|').toStdString();
    // The field follows the setting at every click, so removing the setting empties it again and
    // XK is not kept from before.
    EXPECT_EQ(w->is_kqj, "");
}

// A file is one change: when the database refuses one of its punches, none of them is kept, and the
// window says so, naming the file's line and, where the database names it, the field; the database's own
// words go to the details.
TEST_F(CollectWindowTest, AFileTheDatabaseRefusesStoresNothingAndNamesTheLine) {
    setting("RS_KQJ", "XK");
    // The window is not open yet, so the table is made here for the refusal to be attached to.
    ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_jl", 2024));
    test::refuseRows(session->sqlca, "kq_jl2024", "rylsh", "000002");
    // A table of an earlier version whose card column is narrower than the staff record's.
    ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_jl", 2023));
    exec("DROP TABLE kq_jl2023");
    Schema narrow;
    // A copy of the template, so narrowing the column leaves the shipped schema as it is.
    TableDef old = *shippedSchema().yearlyTemplate("kq_jl");
    // With four characters the card K01 fits and K0002 does not, so in the 2023 case the first
    // line is accepted and the second refused.
    for (TableColumn& c : old.columns)
        if (c.name == u"ygkh") c.type.length = 4;
    for (const QString& sql : Schema::createStatements(old, session->sqlca.dialect(), "kq_jl2023")) exec(sql);
    struct Case {
        const char* card;  // of 000001
        const char* file;
        const char* told;
        const char* driver;  // in the details
    } cases[] = {
        {"K0001",
         "0101\tK0001\t20240505083000\t07\t\t\t\t\n"
         "\n"
         "0101\tK0001\t20240505173000\t07\t\t\t\t\n"
         "0101\tK0002\t20240505084500\t07\t\t\t\t\n",
         "考勤记录保存失败: 文件第 4 行不能存入数据库, 没有导入任何记录!!!", "row refused"},
        {"K01",
         "0101\tK01\t20230505083000\t07\t\t\t\t\n"
         "0101\tK0002\t20230505083000\t07\t\t\t\t\n",
         "考勤记录保存失败: 文件第 2 行的卡号不能存入数据库, 没有导入任何记录!!!", "ygkh"},
    };
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    for (const Case& c : cases) {
        // The card of 000001 is changed to the one in the file; otherwise the first line would
        // count as an unknown card and nothing would be written before the refusal.
        exec("UPDATE rs_ygzl SET ygkh = ? WHERE rylsh = '000001'", {QString::fromLatin1(c.card)});
        messages->clear();
        import(w, writeFile("refused.txt", c.file));
        ASSERT_EQ(messages->shown().size(), 2) << c.told;
        const Message& told = messages->shown().last();
        EXPECT_EQ(told.text, QString::fromUtf8(c.told));
        EXPECT_EQ(told.icon, Icon::StopSign);
        EXPECT_TRUE(told.details.contains(QString::fromUtf8(c.driver))) << told.details.toStdString();
        EXPECT_EQ(punches(), 0);
        // Checked for both years, since the line accepted before the refusal went to the 2023
        // table in the second case and must be gone as well.
        EXPECT_EQ(count("SELECT COUNT(*) FROM kq_jl2023"), 0);
    }
}

TEST_F(CollectWindowTest, HandEntryOverAMonthForTheTickedStaffAddsNothingTheSecondTime) {
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    w->rb_1->triggerClicked();
    w->cb_k->triggerClicked();  // nobody ticked: no dialog
    EXPECT_EQ(messages->texts(), QStringList({"请先选择需要补卡的员工!!!"}));
    messages->clear();
    w->dw_6->setSort("ygbh A");
    w->dw_6->sort();
    // 000003 is missing because he has left, so the three rows are the staff in service.
    ASSERT_EQ(column(w->dw_6, "rylsh"), QStringList({"000001", "000002", "000004"}));
    tick(w->dw_6, {1, 2});
    hand(w, "2024.05.01", "2024.05.31", "083000");
    // Two people times the 31 days of May give 62.
    EXPECT_EQ(messages->texts(), QStringList({"共有62条考勤记录已经补录完毕!!!"}));
    EXPECT_EQ(punches(), 62);
    // The digits 083000 typed in the dialog are stored as 08:30:00, and all the rows carry the
    // same clock number, operator and shift.
    EXPECT_EQ(punches("sksj = '08:30:00' AND skjh = '00' AND czy = '王五' AND bcbh = '01'"), 62);
    EXPECT_EQ(punches("rylsh = '000004'"), 0);
    // The staff list is read again: the ticks are gone.
    EXPECT_TRUE(w->dw_6->isVisible());
    EXPECT_TRUE(w->list->tickedRows().isEmpty());
    EXPECT_FALSE(w->st_keys->isVisible());

    messages->clear();
    tick(w->dw_6, {1, 2});
    hand(w, "2024.05.01", "2024.05.31", "083000");
    // The message counts the days handled, not the rows added: it says 62 again although the table
    // still holds 62.
    EXPECT_EQ(messages->texts(), QStringList({"共有62条考勤记录已经补录完毕!!!"}));
    EXPECT_EQ(punches(), 62);

    messages->clear();
    tick(w->dw_6, {1});
    // A period that ends before it starts contains no day, so nothing is entered and the window
    // gives this message instead of a count.
    hand(w, "2024.05.09", "2024.05.08", "083000");
    EXPECT_EQ(messages->texts(), QStringList({"没有选定可以补卡的员工!!!"}));
}

TEST_F(CollectWindowTest, ARangeMarkedWithF7AndF8LessF2IsDeletedWithF4) {
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    fiveDays(w);
    may(w);
    ASSERT_EQ(w->dw_7->rowCount(), 10);
    EXPECT_EQ(w->st_sl->text(), "10");
    EXPECT_TRUE(w->dw_7->isVisible());
    EXPECT_FALSE(w->dw_6->isVisible());
    EXPECT_TRUE(w->st_keys->isVisible());
    EXPECT_EQ(w->st_keys->text(),
              "      F2--单选     F7--开始行     F8--结束行     F9--取消选择     F4--删除");
    // Rows 1 to 5 are now 000001 on 1 to 5 May and rows 6 to 10 are 000002, which makes the marked
    // rows below known dates.
    w->dw_7->setSort("ygbh A, skrq A");
    w->dw_7->sort();

    key(w, 8, vk::F4);  // no range: no question
    key(w, 5, vk::F8);  // no start: nothing
    EXPECT_EQ(w->il_cnt, 0);
    // The range runs from row 2 to row 5, so once F8 is accepted it counts 5 - 2 + 1 = 4 rows. The
    // F8 on row 1 in between is ignored and leaves il_end at 0.
    key(w, 2, vk::F7);
    key(w, 1, vk::F8);  // above the start: nothing
    EXPECT_EQ(w->il_end, 0);
    key(w, 5, vk::F8);
    EXPECT_EQ(w->il_cnt, 4);
    EXPECT_EQ(w->st_sl->text(), "4");
    key(w, 7, vk::F7);  // a range is marked: nothing
    EXPECT_EQ(w->il_start, 2);
    // F2 toggles the mark of one row, so here it takes row 3, the punch of 3 May, out of the
    // range.
    key(w, 3, vk::F2);
    // Marked rows are red and unmarked ones white, while a column outside the marking, such as
    // czy, has no background of its own.
    EXPECT_EQ(w->dw_7->columnBackground(2, "ygbh"), QColor(255, 0, 0));
    EXPECT_EQ(w->dw_7->columnBackground(3, "skrq"), QColor(255, 255, 255));
    EXPECT_EQ(w->dw_7->columnBackground(2, "czy"), std::nullopt);

    messages->answer(1, "确实要批量删除当前所选记录吗？");
    key(w, 0, vk::F4);
    EXPECT_EQ(messages->texts().last(), "所选记录已经成功删除!!!");
    EXPECT_EQ(w->il_start, 0);
    // Rows 2, 4 and 5 are deleted, those of 2, 4 and 5 May, which leaves 10 - 3 = 7. The punch of
    // row 3 survives though it lies inside the range.
    EXPECT_EQ(punches(), 7);
    EXPECT_EQ(punches("rylsh = '000001' AND skrq IN ('20240502', '20240504', '20240505')"), 0);
    EXPECT_EQ(punches("rylsh = '000001' AND skrq = '20240503'"), 1);
    EXPECT_EQ(w->dw_7->rowCount(), 7);
    EXPECT_EQ(w->st_sl->text(), "7");
}

TEST_F(CollectWindowTest, F9UnmarksTheRangeAndCountsDownAndNoKeepsEverything) {
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    fiveDays(w);
    may(w);
    key(w, 1, vk::F7);
    key(w, 3, vk::F8);
    EXPECT_EQ(w->st_sl->text(), "3");
    key(w, 0, vk::F9);
    EXPECT_EQ(w->st_sl->text(), "0");
    // The mark is kept in the column bz, so taking back the range must empty it in each of the
    // three rows.
    for (long r = 1; r <= 3; ++r) EXPECT_EQ(w->dw_7->getItemString(r, "bz"), "");
    // A single mark on row 6, outside the range of rows 1 to 4 set next, shows what a No clears:
    // the range goes, this mark does not.
    key(w, 6, vk::F2);
    key(w, 1, vk::F7);
    key(w, 4, vk::F8);
    messages->answer(2, "确实要批量删除当前所选记录吗？");
    key(w, 0, vk::F4, vk::Shift);
    EXPECT_EQ(punches(), 10);
    EXPECT_EQ(w->dw_7->getItemString(6, "bz"), "选择");  // an F2 mark outside the range stays
    EXPECT_EQ(w->il_cnt, 0);
}

TEST_F(CollectWindowTest, ADoubleClickDeletesTheCurrentPunchAndAFailedDeletionKeepsIt) {
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    fiveDays(w);
    may(w);
    w->dw_7->setRow(3);
    // Day and person are read before anything is deleted, because afterwards row 3 is a different
    // punch.
    const QString day = w->dw_7->getItemString(3, "skrq");
    const QString who = w->dw_7->getItemString(3, "rylsh");
    messages->answer(2, "确实要删除当前记录吗？");
    w->dw_7_doubleclicked();
    EXPECT_EQ(w->dw_7->rowCount(), 10);

    // Lets the deletion run but makes its commit fail. The row must stay in the list then, or the
    // list would no longer match the table.
    test::refuseCommits(session->sqlca, "kq_jl2024");
    messages->answer(1, "确实要删除当前记录吗？");
    w->dw_7_doubleclicked();
    EXPECT_TRUE(messages->texts().last().startsWith("当前记录未能删除"))
        << messages->texts().last().toStdString();
    EXPECT_EQ(w->dw_7->rowCount(), 10);
    test::openCommits(session->sqlca);
    EXPECT_EQ(punches(), 10);

    messages->answer(1, "确实要删除当前记录吗？");
    w->dw_7_doubleclicked();
    EXPECT_EQ(messages->texts().last(), "当前记录已经成功删除!!!");
    EXPECT_EQ(w->dw_7->rowCount(), 9);
    EXPECT_EQ(w->st_sl->text(), "9");
    EXPECT_EQ(punches(), 9);
    EXPECT_EQ(punches(QString("rylsh = '%1' AND skrq = '%2'").arg(who, day)), 0);
}

TEST_F(CollectWindowTest, TheNameTheTreeAndTheQueryDialogNarrowThePunchList) {
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    fiveDays(w);
    may(w);
    ASSERT_EQ(w->dw_7->rowCount(), 10);
    // A node of the second department.
    chooseNode(w->tv_bm, "美容部");
    w->tv_bm_doubleclicked();
    QStringList who = column(w->dw_7, "rylsh");
    who.removeDuplicates();
    // 000002 is the one with punches in this department, so narrowing by the node leaves just that
    // person.
    EXPECT_EQ(who, QStringList({"000002"}));
    // A name typed shows the staff list, even while "记录" is chosen; the punch list then ignores the node.
    w->sle_xm->setText("张");
    w->sle_xm_modified();
    EXPECT_TRUE(w->dw_6->isVisible());
    EXPECT_TRUE(w->rb_2->isChecked());
    w->wf_dw_skjl();
    // The node still stands on 美容部, yet the five punches of 张三 from the other department appear: a
    // typed name takes the place of the node.
    EXPECT_EQ(w->dw_7->rowCount(), 5);
    w->sle_xm->setText("'); DELETE FROM kq_jl2024; --");
    w->wf_dw_skjl();
    // The text is compared as a name, quote included, so it matches nobody and the table keeps its
    // ten rows.
    EXPECT_EQ(w->dw_7->rowCount(), 0);
    EXPECT_EQ(punches(), 10);
    // With the name box empty the node chosen in the tree counts again.
    w->sle_xm->clear();

    // The query dialog over the punch list's columns; the node still applies.
    chooseNode(w->tv_bm, "总店");
    w->tv_bm_doubleclicked();
    whenOpened("w_query", [](Window& q) {
        auto& dlg = static_cast<w_query&>(q);
        dlg.ddlb_col[0]->setText("日期");
        dlg.ddlb_op[0]->setText("等于");
        dlg.sle_value[0]->setText("20240503");
        dlg.cb_ok->triggerClicked();
    });
    w->cb_f_clicked();
    // One punch of 3 May for each of the two people.
    EXPECT_EQ(w->dw_7->rowCount(), 2);
    // The condition stays for the next punch query.
    w->rb_2->triggerClicked();
    EXPECT_EQ(w->dw_7->rowCount(), 2);
    whenOpened("w_query", [](Window& q) {
        auto& dlg = static_cast<w_query&>(q);
        dlg.ddlb_col[0]->setText("姓名");
        dlg.ddlb_op[0]->setText("等于");
        dlg.sle_value[0]->setText("张三' OR '1'='1");
        dlg.cb_ok->triggerClicked();
    });
    w->cb_f_clicked();
    // The quote is part of the value searched for. If it ended the string in the SQL, the OR would
    // match every row, so an empty list shows that it does not.
    EXPECT_EQ(w->dw_7->rowCount(), 0);
    EXPECT_EQ(punches(), 10);
}

TEST_F(CollectWindowTest, TheDateHeadingSortsAscendingAndTheTimeHeadingDoesNot) {
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    fiveDays(w);
    may(w);
    // Starts from descending order, so that the ascending sort makes a visible difference and the
    // time heading can be seen to change nothing.
    w->dw_7->setSort("skrq D");
    w->dw_7->sort();
    const QStringList before = column(w->dw_7, "skrq");
    w->dw_7_clicked("sksj_t");
    EXPECT_EQ(column(w->dw_7, "skrq"), before);
    // Clicked twice: the second click must keep the ascending order and not turn it round. The
    // blanks around the heading's name must not matter either.
    for (int i = 0; i < 2; ++i) {
        w->dw_7_clicked(" skrq_t ");
        EXPECT_EQ(column(w->dw_7, "skrq"), sorted(before));
        // Within one date the rows are ordered by ygbh, so the first two, both of 1 May, are 0001
        // and 0002.
        EXPECT_EQ(column(w->dw_7, "ygbh").mid(0, 2), QStringList({"0001", "0002"}));
    }
}

TEST_F(CollectWindowTest, TheDownloadAsksForThePeriodAndHandsTheWindowsValuesOn) {
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    w->sle_xm->setText("张");
    setting("RS_KQJ", "ZK");  // read by the button
    whenOpened("w_kq_kqrq", [](Window& dlg) {
        auto& d = static_cast<w_kq_kqrq&>(dlg);
        d.em_ks->setText("2024.04.01");
        d.em_js->setText("2024.04.30");
        d.cb_1->triggerClicked();
    });
    w->cb_d->triggerClicked();
    // The period chosen in the dialog replaces the window's own, in the fields as well as in the
    // date boxes, and the name filter is cleared.
    EXPECT_EQ(w->is_ksrq, "20240401");
    EXPECT_EQ(w->is_jsrq, "20240430");
    EXPECT_EQ(w->em_jsrq->text(), "2024.04.30");
    EXPECT_EQ(w->sle_xm->text(), "");
    EXPECT_FALSE(messages->texts().isEmpty());  // the exchange tells its own outcome
}

TEST_F(CollectWindowTest, TheCollectorCardLoopEndsOnlyOnYes) {
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    fiveDays(w);
    may(w);
    messages->clear();
    // Three times No and then Yes: each No leads to another prompt for the card, so the prompt
    // appears four times before the loop ends.
    for (int i = 0; i < 3; ++i) messages->answer(2, "读卡不成功, 需要取消汇总操作吗?");
    messages->answer(1, "读卡不成功, 需要取消汇总操作吗?");
    w->wf_card_make();
    EXPECT_EQ(messages->texts().count("请将汇总卡插入读写机，按任意键开始读卡!!!"), 4);
    EXPECT_EQ(w->dw_7->rowCount(), 0);
    // The loop empties the list on display only; the punches in the table are untouched.
    EXPECT_EQ(punches(), 10);
    EXPECT_EQ(w->wf_card_read() + w->wf_card_write() + w->wf_card_wkbz(), 0);
    EXPECT_EQ(w->wf_getpos("1B2A"), 4);
}

// The window fits the frame's work area at 1366x768 with the punch list on display; the shot is kept for
// a look.
TEST_F(CollectWindowTest, FitsTheFrameAt1366x768) {
    w_mf_main* frame = test::showFrameAt1366x768(*registry);
    ASSERT_TRUE(frame);
    QMainWindow* main = frame->mainWindow();
    w_kq_sjhz* w = openCollection();
    ASSERT_TRUE(w);
    fiveDays(w);
    may(w);
    // Lets the pending layout and paint events run, so that the fit is measured and the picture
    // taken in the final state.
    test::processEvents();
    EXPECT_TRUE(test::fitsWorkArea(*frame, *w));
    EXPECT_TRUE(test::keepShot(*main, "w_kq_sjhz"));
}

}  // namespace
