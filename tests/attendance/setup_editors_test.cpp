#include "attendance/punch/time_clock.h"
#include "attendance/punch/w_kq_kqj.h"
#include "base/schema/attendance_settings.h"
#include "attendance/setup/w_kq_bcsj.h"
#include "attendance/setup/w_kq_jbcs.h"
#include "attendance/setup/w_kq_jjrq.h"
#include "attendance/setup/w_kq_kqxm.h"
#include "attendance_fixture.h"
#include "base/settings/secret_settings.h"
#include "runtime/dataview/datastore.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dataview_grid.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/statictext.h"
#include "frontdesk/app/initdb.h"
#include "support/dbfaults.h"

#include <QApplication>

using namespace pelmo;

namespace {

/// A key pressed, and what it posts delivered before the next one, as between a user's keys.
void key(int vk) {
    test::pressKey(vk);
    test::processEvents();
}

DataViewGrid* gridOf(DataView* dw) { return dw->findChild<DataViewGrid*>(); }

/// Where a cell of a data view's grid shows, in its viewport (outside it when the cell is out of sight).
QRect cellRect(DataView* dw, long row, const QString& column) {
    DataViewGrid* table = gridOf(dw);
    auto* model = qobject_cast<DataViewModel*>(table->model());
    return table->visualRect(model->index(int(row - 1), model->columnOf(column)));
}

/// A click on a cell of a data view's grid, scrolled into sight first, as the user's mouse.
void clickCell(DataView* dw, long row, const QString& column) {
    DataViewGrid* table = gridOf(dw);
    ASSERT_TRUE(table);
    auto* model = qobject_cast<DataViewModel*>(table->model());
    const QModelIndex cell = model->index(int(row - 1), model->columnOf(column));
    ASSERT_TRUE(cell.isValid()) << column.toStdString();
    table->scrollTo(cell);
    test::click(table->viewport(), table->visualRect(cell).center());
    test::processEvents();
}

class SetupEditorTest : public test::AttendanceWindowTest {
protected:
    template <class W>
    W* openItem(const char* item, const char* className) {
        return openFromMenu<W>(item, className);
    }
    static bool browsing(const KqCodeListWindow* w) {
        return w->ii_action == 0 && w->cb_add->isEnabled() && w->cb_modi->isEnabled() &&
               w->cb_dele->isEnabled() && w->cb_quit->isEnabled() && (!w->cb_prn || w->cb_prn->isEnabled()) &&
               !w->cb_ok->isEnabled() && !w->cb_cancel->isEnabled() && w->dw_1->isReadOnly();
    }
    static bool editing(const KqCodeListWindow* w) {
        return w->ii_action != 0 && !w->cb_add->isEnabled() && !w->cb_modi->isEnabled() &&
               !w->cb_dele->isEnabled() && !w->cb_quit->isEnabled() &&
               (!w->cb_prn || !w->cb_prn->isEnabled()) && w->cb_ok->isEnabled() &&
               w->cb_cancel->isEnabled() && !w->dw_1->isReadOnly();
    }
    static QStringList column(const DataView* dw, const char* c) {
        QStringList out;
        for (long r = 1; r <= dw->rowCount(); ++r) out << dw->getItemString(r, QString::fromLatin1(c));
        return out;
    }
    // 考勤参数 opened from its menu and its defaults set with "P 参数", as a clerk starts on a new salon.
    w_kq_jbcs* parametersWithDefaults() {
        auto* w = openItem<w_kq_jbcs>("m_mf_k_5_9", "w_kq_jbcs");
        if (!w) return nullptr;
        test::activate(w);
        messages->answer(1, "确实需要重新设定系统参数吗？");
        test::click(w->cb_prn);
        test::processEvents();
        return w;
    }
    QStringList stored(const QString& sql) {
        QStringList out;
        Transaction other("other");
        EXPECT_EQ(other.connect(db->params()), 0);
        for (const Values& r : other.selectAll(sql)) out << r.value(0).toString();
        return out;
    }
};

TEST_F(SetupEditorTest, TheFiveListsOpenFromTheMenuBrowsing) {
    const struct {
        const char* item;
        const char* cls;
        const char* title;
        const char* action;
    } cases[] = {{"m_mf_k_5_7", "w_kq_jjrq", "节假日期", nullptr},
                 {"m_mf_k_5_5", "w_kq_kqxm", "考勤项目", "&P 项目"},
                 {"m_mf_k_5_9", "w_kq_jbcs", "基本参数", "&P 参数"},
                 {"m_mf_k_5_4", "w_kq_kqj", "考勤设备", "&P 测试"}};
    for (const auto& c : cases) {
        auto* w = openItem<KqCodeListWindow>(c.item, c.cls);
        ASSERT_TRUE(w) << c.cls;
        EXPECT_EQ(w->st_title->text(), c.title);
        EXPECT_TRUE(browsing(w)) << c.cls;
        EXPECT_EQ(w->cb_prn ? w->cb_prn->text() : QString(),
                  c.action ? QString::fromUtf8(c.action) : QString());
        closeWindow(c.cls);
    }
    auto* w = openItem<w_kq_bcsj>("m_mf_k_5_6", "w_kq_bcsj");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->st_title->text(), "班次时间");
    EXPECT_TRUE(w->dw_1->isVisibleTo(w));
    EXPECT_FALSE(w->dw_2->isVisibleTo(w));
    EXPECT_EQ(w->focusWidget(), w->cb_add);  // an empty list
}

// --- holidays: the code-list skeleton --------------------------------------------------------------

TEST_F(SetupEditorTest, HolidaysAreAddedByMonthAndDayAndRepeatsRefused) {
    auto* w = openItem<w_kq_jjrq>("m_mf_k_5_7", "w_kq_jjrq");
    ASSERT_TRUE(w);
    w->cb_add_clicked();
    EXPECT_TRUE(editing(w));
    type(w->dw_1, 1, "rq", "1001");
    type(w->dw_1, 1, "mc", "国庆");
    type(w->dw_1, 1, "bz", "");
    // Enter in the note of the last row appends the next row, which starts in the date.
    w->dw_1->setColumn("bz");
    EXPECT_EQ(w->dw_1->key(vk::Enter, 0), 1);
    ASSERT_EQ(w->dw_1->rowCount(), 2);
    EXPECT_EQ(w->dw_1->getColumnName(), "rq");
    type(w->dw_1, 2, "rq", " 1001 ");
    EXPECT_EQ(messages->texts(), QStringList{"日期不能重复!!!"});
    EXPECT_EQ(w->dw_1->getItemString(2, "rq"), "");
    type(w->dw_1, 2, "rq", "0101");
    type(w->dw_1, 2, "mc", "元旦");
    w->dw_1->insertRow(0);  // a third row left without a date
    w->cb_ok_clicked();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(stored("SELECT rq FROM kq_jjrq ORDER BY rq"), (QStringList{"0101", "1001"}));
    EXPECT_EQ(column(w->dw_1, "mc"), (QStringList{"元旦", "国庆"}));  // by month and day
    EXPECT_EQ(w->dw_1->getRow(), 2);                                  // the last row current
    EXPECT_TRUE(w->dw_1->isSelected(2));
}

// 取消 in 考勤参数 leaves the clerk on the row he was on: the one he modified, or the one current before
// he added a row; his typing is given up.
TEST_F(SetupEditorTest, CancelInTheParametersKeepsTheRowTheClerkWasOn) {
    auto* w = parametersWithDefaults();
    ASSERT_TRUE(w);
    ASSERT_TRUE(browsing(w));
    const QStringList keys = column(w->dw_1, "dmbh");
    ASSERT_GE(keys.size(), 5);
    // The digits of the year in a punch file's line: a plain number, neither secret nor a code.
    const QString key = QStringLiteral("RS_KQYML");
    const long middle = keys.indexOf(key) + 1;
    ASSERT_GT(middle, 2);
    ASSERT_LT(middle, keys.size());
    const QString value = w->dw_1->getItemString(middle, "dmz");
    w->dw_1->setRow(middle);
    w->cb_modi_clicked();
    ASSERT_TRUE(editing(w));
    type(w->dw_1, w->dw_1->getRow(), "dmz", "9");
    w->cb_cancel_clicked();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(w->dw_1->getItemString(w->dw_1->getRow(), "dmbh"), key) << "after 修改";
    EXPECT_TRUE(w->dw_1->isSelected(w->dw_1->getRow()));
    EXPECT_EQ(w->dw_1->getItemString(w->dw_1->getRow(), "dmz"), value);

    w->dw_1->setRow(2);
    const QString second = w->dw_1->getItemString(2, "dmbh");
    w->cb_add_clicked();
    ASSERT_TRUE(editing(w));
    type(w->dw_1, w->dw_1->rowCount(), "dmbh", "RS_NEW");
    w->cb_cancel_clicked();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(column(w->dw_1, "dmbh"), keys);
    EXPECT_EQ(w->dw_1->getItemString(w->dw_1->getRow(), "dmbh"), second) << "after 增加";
}

// 确认 in 考勤参数 leaves the clerk on the row he confirmed, the one he modified or the one he added, where
// the list read again puts it.
TEST_F(SetupEditorTest, ConfirmInTheParametersKeepsTheConfirmedRowCurrent) {
    auto* w = parametersWithDefaults();
    ASSERT_TRUE(w);
    ASSERT_TRUE(browsing(w));
    const QStringList keys = column(w->dw_1, "dmbh");
    const QString key = QStringLiteral("RS_KQYML");
    const long middle = keys.indexOf(key) + 1;
    ASSERT_GT(middle, 2);
    ASSERT_LT(middle, keys.size());
    w->dw_1->setRow(middle);
    w->cb_modi_clicked();
    ASSERT_TRUE(editing(w));
    type(w->dw_1, w->dw_1->getRow(), "dmz", "3");
    messages->clear();
    w->cb_ok_clicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("; ").toStdString();
    ASSERT_TRUE(browsing(w));
    EXPECT_EQ(stored("SELECT dmz FROM xt_jbcs WHERE dmbh = 'RS_KQYML'"), QStringList{"3"});
    EXPECT_EQ(w->dw_1->getItemString(w->dw_1->getRow(), "dmbh"), key) << "after 修改";
    EXPECT_TRUE(w->dw_1->isSelected(w->dw_1->getRow()));

    // A row added: read again, it stands among the others by its code, and is the current one.
    w->dw_1->setRow(2);
    w->cb_add_clicked();
    ASSERT_TRUE(editing(w));
    const long added = w->dw_1->rowCount();
    type(w->dw_1, added, "dmbh", "KQ_NOTE");
    type(w->dw_1, added, "dmmc", "备注");
    w->cb_ok_clicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("; ").toStdString();
    ASSERT_TRUE(browsing(w));
    ASSERT_EQ(count("SELECT count(*) FROM xt_jbcs WHERE dmbh = 'KQ_NOTE'"), 1);
    EXPECT_LT(column(w->dw_1, "dmbh").indexOf("KQ_NOTE") + 1, w->dw_1->rowCount()) << "not the last row";
    EXPECT_EQ(w->dw_1->getItemString(w->dw_1->getRow(), "dmbh"), "KQ_NOTE") << "after 增加";
    EXPECT_TRUE(w->dw_1->isSelected(w->dw_1->getRow()));
}

TEST_F(SetupEditorTest, AStoredRowIsNeverDeletedByClearingItsCode) {
    exec("INSERT INTO kq_jjrq (rq, mc) VALUES ('0501', '劳动节'), ('1001', '国庆')");
    auto* w = openItem<w_kq_jjrq>("m_mf_k_5_7", "w_kq_jjrq");
    ASSERT_TRUE(w);
    w->dw_1->setRow(1);
    w->cb_modi_clicked();
    EXPECT_TRUE(editing(w));
    type(w->dw_1, 1, "rq", "1001");  // the other row's date: refused, the cell left empty
    w->cb_ok_clicked();
    EXPECT_EQ(messages->texts(), (QStringList{"日期不能重复!!!", "日期不能为空!!!"}));
    EXPECT_TRUE(editing(w));
    EXPECT_EQ(count("SELECT count(*) FROM kq_jjrq"), 2);
    w->cb_cancel_clicked();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(column(w->dw_1, "rq"), (QStringList{"0501", "1001"}));
}

TEST_F(SetupEditorTest, DeleteAsksAndAFailedSaveKeepsTheRowAndTellsWhy) {
    exec("INSERT INTO kq_jjrq (rq, mc) VALUES ('0501', '劳动节'), ('1001', '国庆'), ('1225', '圣诞')");
    auto* w = openItem<w_kq_jjrq>("m_mf_k_5_7", "w_kq_jjrq");
    ASSERT_TRUE(w);
    w->dw_1->setRow(2);
    messages->answer(2, "确实要删除当前记录吗？");
    w->cb_dele_clicked();
    EXPECT_EQ(count("SELECT count(*) FROM kq_jjrq"), 3);
    EXPECT_TRUE(w->dw_1->isSelected(2));
    messages->answer(1, "确实要删除当前记录吗？");
    w->cb_dele_clicked();
    EXPECT_EQ(stored("SELECT rq FROM kq_jjrq ORDER BY rq"), (QStringList{"0501", "1225"}));
    EXPECT_EQ(w->dw_1->getRow(), 2);  // the last row of the list read again

    test::refuseCommits(session->sqlca, "kq_jjrq");
    messages->answer(1, "确实要删除当前记录吗？");
    w->cb_dele_clicked();
    EXPECT_EQ(messages->last()->text, "删除失败，原记录保持不变!!!");
    EXPECT_EQ(w->dw_1->rowCount(), 2);
    test::openCommits(session->sqlca);
    EXPECT_EQ(count("SELECT count(*) FROM kq_jjrq"), 2);
}

TEST_F(SetupEditorTest, AFailedConfirmKeepsWhatWasTypedAndASecondPressSaves) {
    auto* w = openItem<w_kq_jjrq>("m_mf_k_5_7", "w_kq_jjrq");
    ASSERT_TRUE(w);
    test::refuseCommits(session->sqlca, "kq_jjrq");
    w->cb_add_clicked();
    type(w->dw_1, 1, "rq", "0308");
    type(w->dw_1, 1, "mc", "妇女节");
    w->cb_ok_clicked();
    EXPECT_EQ(messages->texts(), QStringList{"数据保存失败，输入数据无效!!!"});
    EXPECT_TRUE(editing(w));
    test::openCommits(session->sqlca);
    w->cb_ok_clicked();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(count("SELECT count(*) FROM kq_jjrq WHERE rq = '0308'"), 1);
}

// Only a real month and day is a holiday: a date typed as the user types it is refused naming the field,
// the typing kept and the cursor in it; 29 February is a day. The date column shows its whole value.
TEST_F(SetupEditorTest, AHolidayIsARealMonthAndDayShownWhole) {
    auto* w = openItem<w_kq_jjrq>("m_mf_k_5_7", "w_kq_jjrq");
    ASSERT_TRUE(w);
    test::activate(w);
    test::click(w->cb_add);
    test::processEvents();
    ASSERT_TRUE(editing(w));
    const QString refused = "日期必须是有效的月和日(月.日, 如 10.01)!!!";
    const struct {
        const char* typed;
        bool taken;
    } cases[] = {{"2026", false}, {"1300", false}, {"0431", false},
                 {"0001", false}, {"0229", true},  {"1001", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages->clear();
        const long row = w->dw_1->rowCount();
        clickCell(w->dw_1, row, "rq");
        test::typeText(QString::fromLatin1(c.typed));
        key(vk::Tab);
        if (c.taken) {
            EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
            EXPECT_EQ(w->dw_1->getItemString(row, "rq"), c.typed);
            EXPECT_EQ(w->dw_1->getColumnName(), "mc");
            test::typeText("节日");
            w->dw_1->setColumn("bz");
            key(vk::Enter);  // the next row
        } else {
            EXPECT_EQ(messages->texts(), QStringList{refused});
            EXPECT_EQ(w->dw_1->getRow(), row);
            EXPECT_EQ(w->dw_1->getColumnName(), "rq");
            EXPECT_EQ(w->dw_1->getText().remove(u'.').trimmed(), c.typed);
            key(vk::Escape);  // the typing given up
        }
    }
    test::click(w->cb_ok);
    test::processEvents();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(stored("SELECT rq FROM kq_jjrq ORDER BY rq"), (QStringList{"0229", "1001"}));

    // The column is wide enough for the whole date, as the grid draws it.
    DataViewGrid* table = gridOf(w->dw_1);
    const QRect cell = cellRect(w->dw_1, 1, "rq");
    const QString shown = table->model()->index(0, 0).data().toString();
    EXPECT_EQ(shown, "02.29");
    // Room for the date as typed, with the editor's frame and its cursor on either side: two digits each.
    EXPECT_GE(cell.width(), table->fontMetrics().horizontalAdvance(shown + QStringLiteral("0000")));
}

// --- attendance items ------------------------------------------------------------------------------

// A new installation has the built-in attendance items, as it has the settings' defaults; the
// initialisation run again on a salon's own items changes nothing.
TEST_F(SetupEditorTest, ANewInstallationHasTheBuiltInItemsAndASalonKeepsItsOwn) {
    ASSERT_EQ(count("SELECT count(*) FROM kq_kqxm"), 0);  // as before the initialisation
    QStringList lines;
    QString error;
    ASSERT_TRUE(initDatabase(session->sqlca, &lines, &error, {QStringLiteral("admin-pw")}))
        << error.toStdString();
    EXPECT_TRUE(lines.contains("inserted 21 attendance items")) << lines.join(u'\n').toStdString();
    auto* w = openItem<w_kq_kqxm>("m_mf_k_5_5", "w_kq_kqxm");
    ASSERT_TRUE(w);
    QStringList expected;
    for (const kqsetup::Item& i : kqsetup::builtInItems()) expected << i.kqbm + u' ' + i.kqmc;
    QStringList shown;
    for (long r = 1; r <= w->dw_1->rowCount(); ++r)
        shown << w->dw_1->getItemString(r, "kqbm") + u' ' + w->dw_1->getItemString(r, "kqmc");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown.first(), "01 正常上班");
    EXPECT_TRUE(browsing(w));
    EXPECT_TRUE(messages->texts().isEmpty());
    closeWindow("w_kq_kqxm");

    exec("DELETE FROM kq_kqxm");
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('01', '上班'), ('30', '自定')");
    lines.clear();
    ASSERT_TRUE(initDatabase(session->sqlca, &lines, &error, {QStringLiteral("admin-pw")}))
        << error.toStdString();
    EXPECT_TRUE(lines.filter("attendance items").isEmpty()) << lines.join(u'\n').toStdString();
    w = openItem<w_kq_kqxm>("m_mf_k_5_5", "w_kq_kqxm");
    ASSERT_TRUE(w);
    EXPECT_EQ(column(w->dw_1, "kqmc"), (QStringList{"上班", "自定"}));
}

TEST_F(SetupEditorTest, TheItemResetLeavesExactlyTheBuiltInItemsStamped) {
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('30', '自定一'), ('31', '自定二'), ('01', '旧名')");
    auto* w = openItem<w_kq_kqxm>("m_mf_k_5_5", "w_kq_kqxm");
    ASSERT_TRUE(w);
    messages->answer(2, "确实需要重新设定考勤项目吗？");
    w->cb_prn_clicked();
    EXPECT_EQ(count("SELECT count(*) FROM kq_kqxm"), 3);

    messages->answer(1, "确实需要重新设定考勤项目吗？");
    w->cb_prn_clicked();
    QStringList expected;
    for (const kqsetup::Item& i : kqsetup::builtInItems()) expected << i.kqbm + u' ' + i.kqmc;
    EXPECT_EQ(expected.size(), 21);
    QStringList got;
    for (const Values& r : session->sqlca.selectAll("SELECT kqbm, kqmc FROM kq_kqxm ORDER BY kqbm"))
        got << r.value(0).toString() + u' ' + r.value(1).toString();
    EXPECT_EQ(got, expected);
    EXPECT_EQ(
        count("SELECT count(*) FROM kq_kqxm WHERE czrq = '20240506' AND czsj = '093000' AND czy = '王五' "
              "AND jssj = 0 AND jsdj = 0 AND jsbl = 0"),
        21);
    EXPECT_EQ(w->dw_1->rowCount(), 21);
    EXPECT_TRUE(browsing(w));
}

TEST_F(SetupEditorTest, ItemCodesGetTheirZerosAndAppendedRowsAFixedAmount) {
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('05', '周六日加班')");
    auto* w = openItem<w_kq_kqxm>("m_mf_k_5_5", "w_kq_kqxm");
    ASSERT_TRUE(w);
    w->cb_modi_clicked();
    type(w->dw_1, 1, "kqbm", "5");  // the row's own code again: no repeat
    EXPECT_EQ(w->dw_1->getItemString(1, "kqbm"), "05");
    EXPECT_TRUE(messages->texts().isEmpty());
    w->cb_cancel_clicked();

    w->cb_add_clicked();
    EXPECT_EQ(w->dw_1->getItemString(2, "jsfx"), "");  // a row of "增加" starts empty
    type(w->dw_1, 2, "kqbm", "5");
    EXPECT_EQ(messages->texts(), QStringList{"编码不能重复!!!"});
    type(w->dw_1, 2, "kqbm", "7");
    EXPECT_EQ(w->dw_1->getItemString(2, "kqbm"), "07");
    type(w->dw_1, 2, "kqmc", "早退");
    w->dw_1->setColumn("bz");
    EXPECT_EQ(w->dw_1->key(vk::Enter, 0), 1);
    ASSERT_EQ(w->dw_1->rowCount(), 3);
    EXPECT_EQ(w->dw_1->getItemString(3, "jsfx"), "+");
    EXPECT_EQ(w->dw_1->getItemString(3, "jsfs"), "1");
    type(w->dw_1, 3, "kqbm", "");  // emptied: "00"
    EXPECT_EQ(w->dw_1->getItemString(3, "kqbm"), "00");
    type(w->dw_1, 3, "kqmc", "其它");
    w->cb_ok_clicked();
    EXPECT_EQ(stored("SELECT kqbm FROM kq_kqxm ORDER BY kqbm"), (QStringList{"00", "05", "07"}));
    EXPECT_EQ(text("SELECT jsfs FROM kq_kqxm WHERE kqbm = '00'"), "1");
}

// --- attendance parameters -------------------------------------------------------------------------

TEST_F(SetupEditorTest, TheSeederAddsTheMissingAttendanceSettingsOnly) {
    setting("RS_KQBB", "1");
    // Settings deleted since the database was made, which the seeder puts back.
    for (const char* key : {"XT_TJRQ", "RS_KQYML"}) clearSetting(key);
    auto* w = openItem<w_kq_jbcs>("m_mf_k_5_9", "w_kq_jbcs");
    ASSERT_TRUE(w);
    // The initial password's hash is a secret: not listed.
    EXPECT_FALSE(column(w->dw_1, "dmbh").contains("XT_CSMM"));
    const long before = count("SELECT count(*) FROM xt_jbcs");
    messages->answer(1, "确实需要重新设定系统参数吗？");
    w->cb_prn_clicked();
    for (const kqsetup::Setting& s : kqsetup::attendanceSettings())
        EXPECT_EQ(count("SELECT count(*) FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = ?", {s.dmbh}), 1)
            << s.dmbh.toStdString();
    EXPECT_EQ(kqsetup::attendanceSettings().size(), 40);
    EXPECT_EQ(text("SELECT dmz FROM xt_jbcs WHERE dmbh = 'RS_KQBB'"), "1");
    EXPECT_EQ(text("SELECT dmz FROM xt_jbcs WHERE dmbh = 'XT_TJRQ'"), "20240506");
    EXPECT_EQ(text("SELECT czy FROM xt_jbcs WHERE dmbh = 'RS_KQYML'"), "王五");
    EXPECT_EQ(text("SELECT czsj FROM xt_jbcs WHERE dmbh = 'RS_KQYML'"), "09:30:00");
    EXPECT_GT(count("SELECT count(*) FROM xt_jbcs"), before);
    QStringList listed;
    for (const Values& r : session->sqlca.selectAll("SELECT dmbh, dmz FROM xt_jbcs WHERE dmlb = '系统'"))
        if (!secrets::isSecretKey(r.value(0).toString()) && !r.value(1).toString().startsWith("$argon2"))
            listed << r.value(0).toString();
    EXPECT_EQ(w->dw_1->rowCount(), listed.size());

    const long after = count("SELECT count(*) FROM xt_jbcs");
    messages->answer(1, "确实需要重新设定系统参数吗？");
    w->cb_prn_clicked();
    EXPECT_EQ(count("SELECT count(*) FROM xt_jbcs"), after);

    // A new setting typed in the list: a one-digit code gets its zero.
    w->cb_add_clicked();
    type(w->dw_1, w->dw_1->rowCount(), "dmbh", "7");
    EXPECT_EQ(w->dw_1->getItemString(w->dw_1->rowCount(), "dmbh"), "07");
    type(w->dw_1, w->dw_1->rowCount(), "dmz", "x");
    w->cb_ok_clicked();
    EXPECT_EQ(text("SELECT dmlb FROM xt_jbcs WHERE dmbh = '07'"), "系统");
}

// Opening lists the time clock's settings: the missing ones are added with their defaults (the clock
// type "ZK"), a stored one keeps its value, and nothing else is added.
TEST_F(SetupEditorTest, OpeningAddsTheTimeClockSettingsThatAreMissing) {
    for (const char* key : {"RS_FWQ", "RS_ZP", "RS_DATA", "RS_KQJ", "RS_KQYML"}) clearSetting(key);
    setting("RS_IP", "10.0.0.9");
    auto* w = openItem<w_kq_jbcs>("m_mf_k_5_9", "w_kq_jbcs");
    ASSERT_TRUE(w);
    const auto shown = [&](const char* key) {
        const long row = long(column(w->dw_1, "dmbh").indexOf(key) + 1);
        return row > 0 ? w->dw_1->getItemString(row, "dmmc") + "=" + w->dw_1->getItemString(row, "dmz")
                       : QStringLiteral("(none)");
    };
    EXPECT_EQ(shown("RS_KQJ"), "考勤机类型=ZK");
    EXPECT_EQ(shown("RS_ZP"), "照片文件夹=zpdata");
    EXPECT_EQ(shown("RS_DATA"), "考勤数据库名=");
    EXPECT_EQ(shown("RS_FWQ"), "服务器名称=localhost");
    EXPECT_EQ(shown("RS_IP").section(u'=', 1), "10.0.0.9");
    EXPECT_EQ(shown("RS_KQYML"), "(none)") << "the other settings wait for the seeder";
    EXPECT_EQ(committedValue("SELECT dmz FROM xt_jbcs WHERE dmlb = '系统' AND dmbh = 'RS_KQJ'").toString(),
              "ZK");
    EXPECT_EQ(text("SELECT czy FROM xt_jbcs WHERE dmbh = 'RS_KQJ'"), "王五");
    EXPECT_TRUE(browsing(w));
    EXPECT_TRUE(messages->texts().isEmpty());
    closeWindow("w_kq_jbcs");

    setting("RS_KQJ", "XK");
    const long before = count("SELECT count(*) FROM xt_jbcs");
    w = openItem<w_kq_jbcs>("m_mf_k_5_9", "w_kq_jbcs");
    ASSERT_TRUE(w);
    EXPECT_EQ(shown("RS_KQJ").section(u'=', 1), "XK");
    EXPECT_EQ(count("SELECT count(*) FROM xt_jbcs"), before);
}

// An operator who may use the attendance parameters but not the settings window sees the settings that
// decide rights and cannot change them by any means of the list; no secret is listed. With the settings
// right as well, the same operator can.
TEST_F(SetupEditorTest, SettingsThatDecideRightsChangeOnlyWithTheSettingsRight) {
    exec("UPDATE xt_jbcs SET dmz = 'dial-pw' WHERE dmlb = '系统' AND dmbh = 'XT_SWMM'");
    setting("RS_KQBB", "0");
    ASSERT_NO_FATAL_FAILURE(logInWithOnly("0031", "31", {"m_mf_k_5_9"}));
    auto* w = openItem<w_kq_jbcs>("m_mf_k_5_9", "w_kq_jbcs");
    ASSERT_TRUE(w);
    const QStringList codes = column(w->dw_1, "dmbh");
    for (const char* secret : {"XT_SWMM", "XT_CSMM"}) EXPECT_FALSE(codes.contains(secret)) << secret;
    EXPECT_FALSE(column(w->dw_1, "dmz").contains("dial-pw"));
    for (const char* guarded : {"RS_TQBM", "XT_XSJG", "XT_SKYDZ"})
        EXPECT_TRUE(codes.contains(guarded)) << guarded;
    auto rowOf = [&](const char* code) { return long(column(w->dw_1, "dmbh").indexOf(code) + 1); };
    const QString refused = "参数 %1 决定操作权限，只有可以使用[系统参数]的用户才能修改!!!";

    // Typing into a guarded row, its value or its code, is refused; an ordinary row takes it.
    w->cb_modi_clicked();
    ASSERT_TRUE(editing(w));
    type(w->dw_1, rowOf("RS_TQBM"), "dmz", "0031");
    EXPECT_EQ(messages->texts().last(), refused.arg("RS_TQBM"));
    type(w->dw_1, rowOf("XT_XSJG"), "dmbh", "XT_XSJ9");
    EXPECT_EQ(messages->texts().last(), refused.arg("XT_XSJG"));
    type(w->dw_1, rowOf("RS_KQBB"), "dmz", "1");
    w->cb_ok_clicked();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(text("SELECT dmz FROM xt_jbcs WHERE dmbh = 'RS_TQBM'"), "02");
    EXPECT_EQ(count("SELECT count(*) FROM xt_jbcs WHERE dmbh = 'XT_XSJG'"), 1);
    EXPECT_EQ(text("SELECT dmz FROM xt_jbcs WHERE dmbh = 'RS_KQBB'"), "1");

    // Deleting one is refused before the question; a new row takes neither a guarded nor a secret key.
    messages->clear();
    w->dw_1->setRow(rowOf("XT_SKYDZ"));
    w->cb_dele_clicked();
    EXPECT_EQ(messages->texts(), QStringList{refused.arg("XT_SKYDZ")});
    EXPECT_EQ(count("SELECT count(*) FROM xt_jbcs WHERE dmbh = 'XT_SKYDZ'"), 1);
    clearSetting("XT_SKYZK");
    w->dw_1->retrieve();
    const struct {
        const char* code;
        QString message;
    } newRows[] = {{"xt_skyzk", refused.arg("xt_skyzk")},
                   {"XT_SWMM", "参数 XT_SWMM 是保密参数，不能在这里设定!!!"}};
    for (const auto& c : newRows) {
        w->cb_add_clicked();
        type(w->dw_1, w->dw_1->rowCount(), "dmbh", c.code);
        EXPECT_EQ(messages->texts().last(), c.message);
        EXPECT_EQ(w->dw_1->getItemString(w->dw_1->rowCount(), "dmbh"), "") << c.code;
        w->cb_cancel_clicked();
    }
    EXPECT_EQ(count("SELECT count(*) FROM xt_jbcs WHERE UPPER(dmbh) = 'XT_SKYZK'"), 0);
    EXPECT_EQ(text("SELECT dmz FROM xt_jbcs WHERE dmbh = 'XT_SWMM'"), "dial-pw");
    closeWindow("w_kq_jbcs");
    closeWindow("w_mf_main2");

    // The settings right as well: the same changes go through.
    ASSERT_NO_FATAL_FAILURE(grantOnly("31", {"m_mf_k_5_9", "m_mf_s_b"}));
    ASSERT_NO_FATAL_FAILURE(logIn("0031", "pw-0031"));
    w = openItem<w_kq_jbcs>("m_mf_k_5_9", "w_kq_jbcs");
    ASSERT_TRUE(w);
    messages->clear();
    w->cb_modi_clicked();
    type(w->dw_1, rowOf("RS_TQBM"), "dmz", "05");
    w->cb_ok_clicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
    EXPECT_EQ(text("SELECT dmz FROM xt_jbcs WHERE dmbh = 'RS_TQBM'"), "05");
}

// Closing a setup list from its title bar while a row added is not confirmed asks first: No keeps the
// window and what was typed, Yes closes it and nothing is stored. While browsing it closes unasked.
TEST_F(SetupEditorTest, ClosingWithARowTypedAndNotConfirmedAsksBeforeGivingItUp) {
    const struct {
        const char* item;
        const char* cls;
        const char* view;  // where the row is typed
        const char* column;
        const char* typed;
        const char* table;
    } cases[] = {{"m_mf_k_5_6", "w_kq_bcsj", "dw_2", "bcmc", "白班", "kq_bcsj"},
                 {"m_mf_k_5_7", "w_kq_jjrq", "dw_1", "rq", "1001", "kq_jjrq"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        const long long before = count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table));
        auto* w = openItem<Window>(c.item, c.cls);
        ASSERT_TRUE(w);
        auto* typedInto = w->findChild<DataView*>(QString::fromLatin1(c.view));
        ASSERT_TRUE(typedInto);
        w->findChild<Button*>(QStringLiteral("cb_add"))->triggerClicked();
        type(typedInto, typedInto->rowCount(), c.column, c.typed);
        messages->clear();
        messages->answer(2);
        EXPECT_FALSE(w->host()->close());
        EXPECT_EQ(messages->texts(), QStringList{"确实需要放弃当前操作吗？"});
        ASSERT_FALSE(w->isClosed());
        EXPECT_EQ(typedInto->getItemString(typedInto->rowCount(), c.column), c.typed);
        messages->answer(1);
        EXPECT_TRUE(w->host()->close());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table)), before);

        w = openItem<Window>(c.item, c.cls);
        ASSERT_TRUE(w);
        messages->clear();
        EXPECT_TRUE(w->host()->close());
        EXPECT_TRUE(messages->texts().isEmpty());
    }
}

// After a confirm of the last row it stays current, the list scrolled to it; a setting chosen with the
// mouse and changed with "修改" is the one changed: the list stays where it stands with the chosen row
// highlighted, and what is typed into the cell the screen shows goes into that setting.
TEST_F(SetupEditorTest, ModifyChangesTheSettingChosenWhereTheListStands) {
    auto* w = parametersWithDefaults();
    ASSERT_TRUE(w);
    const auto rowOf = [&](const char* code) { return long(column(w->dw_1, "dmbh").indexOf(code) + 1); };
    const long kqj = rowOf("RS_KQJ");
    ASSERT_GT(kqj, 0);
    ASSERT_GT(rowOf("XT_TRAN"), 0);
    const QString tran = text("SELECT dmz FROM xt_jbcs WHERE dmbh = 'XT_TRAN'");
    w->dw_1->setRow(w->dw_1->rowCount());
    test::click(w->cb_modi);
    test::processEvents();
    test::click(w->cb_ok);
    test::processEvents();
    ASSERT_TRUE(browsing(w));
    ASSERT_EQ(w->dw_1->getRow(), w->dw_1->rowCount());
    ASSERT_FALSE(gridOf(w->dw_1)->viewport()->rect().intersects(cellRect(w->dw_1, 1, "dmz")))
        << "the list is longer than the window shows";

    messages->clear();
    clickCell(w->dw_1, kqj, "dmz");
    EXPECT_EQ(w->dw_1->getRow(), kqj);
    const QRect chosen = cellRect(w->dw_1, kqj, "dmz");
    test::click(w->cb_modi);
    test::processEvents();
    ASSERT_TRUE(editing(w));
    // The row stays where it was seen; the cursor is in its first column, as a change starts there.
    EXPECT_EQ(cellRect(w->dw_1, kqj, "dmbh").top(), chosen.top()) << "the list stays where it stands";
    EXPECT_EQ(w->dw_1->getColumnName(), "dmbh");
    EXPECT_EQ(w->dw_1->getRow(), kqj);
    EXPECT_TRUE(w->dw_1->isSelected(kqj));
    EXPECT_EQ(w->dw_1->getSelectedRow(0), kqj);
    EXPECT_EQ(w->dw_1->getSelectedRow(kqj), 0);

    clickCell(w->dw_1, kqj, "dmz");
    EXPECT_EQ(cellRect(w->dw_1, kqj, "dmz").top(), chosen.top());
    test::typeText("XK");
    key(vk::Enter);
    test::click(w->cb_ok);
    test::processEvents();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
    EXPECT_TRUE(browsing(w));
    EXPECT_EQ(text("SELECT dmz FROM xt_jbcs WHERE dmbh = 'RS_KQJ'"), "XK");
    EXPECT_EQ(text("SELECT dmz FROM xt_jbcs WHERE dmbh = 'XT_TRAN'"), tran);
}

// A setting its readers take as a number, a date, a time or one of a few codes refuses anything else as
// it is typed, naming the setting; the typing stays in the cell, the cursor in it. What fits is stored
// (a code as its readers spell it).
TEST_F(SetupEditorTest, ASettingRefusesAValueItsReadersCannotTakeNamingIt) {
    auto* w = parametersWithDefaults();
    ASSERT_TRUE(w);
    const auto rowOf = [&](const char* code) { return long(column(w->dw_1, "dmbh").indexOf(code) + 1); };
    const struct {
        const char* key;
        const char* typed;
        const char* refused;  // "" taken
        const char* stored;
    } cases[] = {
        {"XT_TRAN", "XK", "参数 XT_TRAN(自动传送间隔时间)必须是整数!!!", nullptr},
        {"XT_A4HS", "0", "参数 XT_A4HS(A4纸行数)不能小于1!!!", nullptr},
        {"XT_TJRQ", "20241340", "参数 XT_TJRQ(统计日期)必须是有效的日期!!!", nullptr},
        {"XT_TJKS", "25:00:00", "参数 XT_TJKS(统计开始)必须是有效的时间(时:分:秒)!!!", nullptr},
        {"RS_KQJ", "AB", "参数 RS_KQJ(考勤机类型)只能是 ZK 或 XK!!!", nullptr},
        {"RS_EXCEL", "2", "参数 RS_EXCEL(数据导出方式(0-文件 1-模板))只能是 0 或 1!!!", nullptr},
        {"XT_TRAN", "30", "", "30"},
        {"XT_TJKS", "07:30:00", "", "07:30:00"},
        {"RS_KQJ", "xk", "", "XK"},
        {"RS_FILE", "kq.txt", "", "kq.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + std::string(" ") + c.typed);
        const long row = rowOf(c.key);
        ASSERT_GT(row, 0);
        const QString before = text("SELECT dmz FROM xt_jbcs WHERE dmbh = ?", {c.key});
        clickCell(w->dw_1, row, "dmz");
        test::click(w->cb_modi);
        test::processEvents();
        ASSERT_TRUE(editing(w));
        clickCell(w->dw_1, row, "dmz");
        messages->clear();
        test::typeText(QString::fromUtf8(c.typed));
        key(vk::Tab);
        if (*c.refused) {
            EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.refused)});
            EXPECT_EQ(w->dw_1->getRow(), row);
            EXPECT_EQ(w->dw_1->getColumnName(), "dmz");
            EXPECT_EQ(w->dw_1->getText(), QString::fromUtf8(c.typed));
            test::click(w->cb_cancel);
            test::processEvents();
            EXPECT_TRUE(browsing(w));
            EXPECT_EQ(text("SELECT dmz FROM xt_jbcs WHERE dmbh = ?", {c.key}), before);
        } else {
            EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
            test::click(w->cb_ok);
            test::processEvents();
            EXPECT_TRUE(browsing(w));
            EXPECT_EQ(text("SELECT dmz FROM xt_jbcs WHERE dmbh = ?", {c.key}), c.stored);
        }
    }
}

// --- shifts ---------------------------------------------------------------------------------------

TEST_F(SetupEditorTest, AShiftIsAddedInTheFormWithItsNumberCompletedAndItsTimesChecked) {
    auto* w = openItem<w_kq_bcsj>("m_mf_k_5_6", "w_kq_bcsj");
    ASSERT_TRUE(w);
    w->cb_add_clicked();
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_TRUE(w->dw_2->isVisibleTo(w));
    EXPECT_FALSE(w->dw_1->isVisibleTo(w));
    EXPECT_FALSE(w->cb_quit->isEnabled());
    type(w->dw_2, 1, "bcbh", " 1 ");
    EXPECT_EQ(w->dw_2->getItemString(1, "bcbh"), "01");
    type(w->dw_2, 1, "bcmc", "白班");
    type(w->dw_2, 1, "bcdm", "A");
    type(w->dw_2, 1, "tsb1", "0830");
    type(w->dw_2, 1, "txb1", "2561");  // no time of day
    EXPECT_EQ(messages->texts(), QStringList{"下班<1>:时间不正确!!!"});
    type(w->dw_2, 1, "txb1", "1730");
    type(w->dw_2, 1, "szt1", "提前");
    type(w->dw_2, 1, "xq6", "30");
    w->cb_ok_clicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(w->dw_1->isVisibleTo(w));
    EXPECT_EQ(text("SELECT tsb1 FROM kq_bcsj WHERE bcbh = '01'"), "0830");
    EXPECT_EQ(text("SELECT txb1 FROM kq_bcsj WHERE bcbh = '01'"), "1730");
    EXPECT_EQ(text("SELECT szt1 FROM kq_bcsj WHERE bcbh = '01'"), "提前");
    EXPECT_EQ(count("SELECT xq6 FROM kq_bcsj WHERE bcbh = '01'"), 30);

    // The same number again is said by name; a new shift without a number writes nothing.
    messages->clear();
    w->cb_add_clicked();
    type(w->dw_2, 1, "bcbh", "1");
    w->cb_ok_clicked();
    EXPECT_EQ(messages->texts(), QStringList{"编码不能重复!!!"});
    EXPECT_EQ(w->ii_action, 1);
    w->cb_cancel_clicked();
    w->cb_add_clicked();
    w->cb_ok_clicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(count("SELECT count(*) FROM kq_bcsj"), 1);
}

// After a new number is typed, a click into another field of the form puts the cursor there: the next
// text typed lands in that field, and the number stays as completed.
TEST_F(SetupEditorTest, AClickLeavesTheShiftNumberForTheFieldClicked) {
    auto* w = openItem<w_kq_bcsj>("m_mf_k_5_6", "w_kq_bcsj");
    ASSERT_TRUE(w);
    test::activate(w);
    w->cb_add_clicked();
    test::processEvents();
    auto* number = w->dw_2->findChild<QWidget*>("bcbh");
    auto* name = w->dw_2->findChild<QWidget*>("bcmc");
    ASSERT_TRUE(number && name);
    ASSERT_EQ(QApplication::focusWidget(), number);
    test::typeText("1");
    name->setFocus(Qt::MouseFocusReason);  // what a mouse press on the field does
    test::click(name);
    test::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(w->dw_2->getColumnName(), "bcmc");
    EXPECT_EQ(w->dw_2->getItemString(1, "bcbh"), "01");
    test::typeText("白班");
    w->dw_2->acceptText();
    EXPECT_EQ(w->dw_2->getItemString(1, "bcmc"), "白班");
    EXPECT_EQ(w->dw_2->getItemString(1, "bcbh"), "01");
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
}

// Punches per day left empty are one for each period time entered; a count typed stays as typed.
TEST_F(SetupEditorTest, AShiftWithoutPunchesPerDayExpectsOneForEachTime) {
    auto* w = openItem<w_kq_bcsj>("m_mf_k_5_6", "w_kq_bcsj");
    ASSERT_TRUE(w);
    const struct {
        const char* bcbh;
        QStringList times;  // tsb1, txb1, tsb2, txb2
        const char* dkcs;   // typed; "" left empty
        const char* stored;
    } cases[] = {
        {"01", {"0900", "1800", "", ""}, "", "2"},
        {"02", {"0800", "1200", "1330", "1730"}, "", "4"},
        {"03", {"0900", "1800", "", ""}, "0", "0"},
        {"04", {"", "", "", ""}, "", ""},
    };
    for (const auto& c : cases) {
        w->cb_add_clicked();
        type(w->dw_2, 1, "bcbh", c.bcbh);
        const char* columns[] = {"tsb1", "txb1", "tsb2", "txb2"};
        for (int i = 0; i < 4; ++i) type(w->dw_2, 1, columns[i], c.times[i]);
        if (*c.dkcs) type(w->dw_2, 1, "dkcs", c.dkcs);
        w->cb_ok_clicked();
        EXPECT_EQ(w->ii_action, 0) << c.bcbh;
        EXPECT_EQ(text("SELECT dkcs FROM kq_bcsj WHERE bcbh = ?", {c.bcbh}), c.stored) << c.bcbh;
    }
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(SetupEditorTest, AShiftIsViewedModifiedAndDeletedFromTheList) {
    test::insertShift(session->sqlca, "01", "白班", "A", 2, 480);
    test::insertShift(session->sqlca, "02", "夜班", "B", 4, 480);
    auto* w = openItem<w_kq_bcsj>("m_mf_k_5_6", "w_kq_bcsj");
    ASSERT_TRUE(w);
    EXPECT_EQ(column(w->dw_1, "bcmc"), (QStringList{"白班", "夜班"}));
    w->dw_1->setRow(2);
    EXPECT_EQ(w->dw_1->key(vk::Enter, 0), 1);  // view
    EXPECT_TRUE(w->dw_2->isVisibleTo(w));
    EXPECT_EQ(w->dw_2->getItemString(1, "bcmc"), "夜班");
    EXPECT_EQ(w->ii_action, 0);
    w->dw_1->setRow(1);
    EXPECT_EQ(w->dw_2->key(vk::Escape, 0), 1);  // back, on the viewed shift
    EXPECT_TRUE(w->dw_1->isVisibleTo(w));
    EXPECT_EQ(w->dw_1->getRow(), 2);

    w->dw_1->setRow(1);
    w->cb_modi_clicked();
    EXPECT_EQ(w->ii_action, 2);
    EXPECT_EQ(w->dw_2->key(vk::Escape, 0), 0);  // Esc while changing does nothing
    EXPECT_TRUE(w->dw_2->isVisibleTo(w));
    type(w->dw_2, 1, "bcmc", "早班");
    type(w->dw_2, 1, "bcbh", "");  // the number of a stored shift cleared: refused, not deleted
    EXPECT_EQ(w->dw_2->getItemString(1, "bcbh"), "00");
    type(w->dw_2, 1, "bcbh", "1");
    w->cb_ok_clicked();
    EXPECT_EQ(text("SELECT bcmc FROM kq_bcsj WHERE bcbh = '01'"), "早班");
    EXPECT_EQ(w->dw_1->getRow(), 2);  // the last row after a save

    w->dw_1->setRow(1);
    messages->answer(1, "确实要删除当前记录吗？");
    w->cb_dele_clicked();
    EXPECT_EQ(stored("SELECT bcbh FROM kq_bcsj"), QStringList{"02"});
}

// Another workstation changes the row between the window's read and its save: the save writes nothing
// over it, says so, and the window shows what is stored now.
TEST_F(SetupEditorTest, ARowAnotherWorkstationChangedIsReadAgainNotWrittenOver) {
    exec("INSERT INTO kq_jjrq (rq, mc) VALUES ('1001', '国庆')");
    test::insertShift(session->sqlca, "01", "白班", "A", 2, 480);

    auto* list = openItem<w_kq_jjrq>("m_mf_k_5_7", "w_kq_jjrq");
    ASSERT_TRUE(list);
    list->cb_modi_clicked();
    type(list->dw_1, 1, "mc", "国庆节");
    execElsewhere("UPDATE kq_jjrq SET mc = '国庆日' WHERE rq = '1001'");
    list->cb_ok_clicked();
    EXPECT_EQ(messages->texts(), QStringList{DataStore::rowChangedMessage()});
    EXPECT_TRUE(browsing(list));
    EXPECT_EQ(column(list->dw_1, "mc"), QStringList{"国庆日"});
    EXPECT_EQ(stored("SELECT mc FROM kq_jjrq"), QStringList{"国庆日"});

    messages->clear();
    auto* shifts = openItem<w_kq_bcsj>("m_mf_k_5_6", "w_kq_bcsj");
    ASSERT_TRUE(shifts);
    shifts->dw_1->setRow(1);
    shifts->cb_modi_clicked();
    type(shifts->dw_2, 1, "bcmc", "早班");
    execElsewhere("UPDATE kq_bcsj SET bcmc = '中班' WHERE bcbh = '01'");
    shifts->cb_ok_clicked();
    EXPECT_EQ(messages->texts(), QStringList{DataStore::rowChangedMessage()});
    EXPECT_EQ(shifts->ii_action, 0);
    EXPECT_TRUE(shifts->dw_1->isVisibleTo(shifts));
    EXPECT_EQ(column(shifts->dw_1, "bcmc"), QStringList{"中班"});
    EXPECT_EQ(stored("SELECT bcmc FROM kq_bcsj"), QStringList{"中班"});
}

// --- time clocks -----------------------------------------------------------------------------------

class TimeClockTest : public SetupEditorTest {
protected:
    void SetUp() override {
        SetupEditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec(
            "INSERT INTO kq_sbmc (sbbh, sbmc, txfs, btl, dkh, ipdz, ztbz) VALUES "
            "('1', '前门', 'TCP/IP', '', '4370', '192.168.1.20', ''), "
            "('2', '后门', 'RS232/RS485', '9600', '1', '', ''), "
            "('3', '仓库', 'USB', '', '', '', '旧'), "
            "('4', '楼上', 'TCP/IP', '', '4370', '192.168.1.21', '')");
    }
    SimulatedTimeClock clocks;
};

TEST_F(TimeClockTest, WithoutADriverTheTestSaysTheControlIsNotAvailable) {
    auto* w = openItem<w_kq_kqj>("m_mf_k_5_4", "w_kq_kqj");
    ASSERT_TRUE(w);
    w->cb_prn_clicked();
    EXPECT_EQ(messages->texts(), QStringList{"考勤机通讯控件没有安装，不能测试!!!"});
    EXPECT_EQ(column(w->dw_1, "ztbz"), (QStringList{"", "", "旧", ""}));
}

TEST_F(TimeClockTest, TheTestConnectsToSerialAndNetworkClocksAndCountsThoseThatAnswer) {
    TimeClock::install(&clocks);
    clocks.addNetworkClock("192.168.1.20", 4370);
    clocks.addSerialClock(1, 2, 9600);
    auto* w = openItem<w_kq_kqj>("m_mf_k_5_4", "w_kq_kqj");
    ASSERT_TRUE(w);
    w->cb_prn_clicked();
    EXPECT_EQ(messages->texts(), QStringList{"已经测试完毕  共有 2 台机正常通讯"});
    EXPECT_EQ(column(w->dw_1, "ztbz"), (QStringList{"正常", "正常", "旧", "未连接"}));
    EXPECT_EQ(clocks.calls(), (QStringList{"disconnect", "net 192.168.1.20 4370", "disconnect",
                                           "com 1 2 9600", "disconnect", "net 192.168.1.21 4370"}));
    EXPECT_EQ(count("SELECT count(*) FROM kq_sbmc WHERE ztbz = '正常'"), 0);  // the grid only
}

TEST_F(TimeClockTest, ThePasswordIsASecretSettingShownAsStarsAndGoneWithItsClock) {
    auto* w = openItem<w_kq_kqj>("m_mf_k_5_4", "w_kq_kqj");
    ASSERT_TRUE(w);
    w->dw_1->setRow(1);
    w->cb_modi_clicked();
    type(w->dw_1, 1, "txmm", "s3cret");
    w->cb_ok_clicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u' ').toStdString();
    const QString stored = text("SELECT dmz FROM xt_jbcs WHERE dmbh = 'KQJ_TXMM_1'");
    EXPECT_FALSE(stored.contains("s3cret"));
    EXPECT_TRUE(secrets::matches(session->sqlca, "KQJ_TXMM_1", "s3cret"));
    EXPECT_EQ(text("SELECT COALESCE(txmm, '') FROM kq_sbmc WHERE sbbh = '1'"), "");
    EXPECT_EQ(w->dw_1->getItemString(1, "txmm"), "******");
    EXPECT_EQ(w->dw_1->getItemString(2, "txmm"), "");

    // A renumbered clock keeps its password; a deleted one takes it with it.
    w->dw_1->setRow(1);
    w->cb_modi_clicked();
    type(w->dw_1, 1, "sbbh", "9");
    w->cb_ok_clicked();
    EXPECT_TRUE(secrets::matches(session->sqlca, "KQJ_TXMM_9", "s3cret"));
    EXPECT_FALSE(secrets::isSet(session->sqlca, "KQJ_TXMM_1"));
    const long row = w->dw_1->find([](const RowRef& r) { return r.str("sbbh") == "9"; }, 1, 0);
    ASSERT_GT(row, 0);
    w->dw_1->setRow(row);
    messages->answer(1, "确实要删除当前记录吗？");
    w->cb_dele_clicked();
    EXPECT_FALSE(secrets::isSet(session->sqlca, "KQJ_TXMM_9"));
    EXPECT_EQ(count("SELECT count(*) FROM kq_sbmc"), 3);
}

TEST_F(TimeClockTest, EnterAtThePasswordOfTheLastRowAddsAClock) {
    auto* w = openItem<w_kq_kqj>("m_mf_k_5_4", "w_kq_kqj");
    ASSERT_TRUE(w);
    w->cb_add_clicked();
    const long row = w->dw_1->rowCount();
    w->dw_1->setColumn("txmm");
    EXPECT_EQ(w->dw_1->key(vk::Enter, 0), 0);  // no number yet: moves on
    type(w->dw_1, row, "sbbh", " 5 ");
    EXPECT_EQ(w->dw_1->getItemString(row, "sbbh"), "5");
    w->dw_1->setColumn("txmm");
    EXPECT_EQ(w->dw_1->key(vk::Enter, 0), 1);
    EXPECT_EQ(w->dw_1->rowCount(), row + 1);
    w->cb_ok_clicked();  // the empty row is dropped
    EXPECT_EQ(stored("SELECT sbbh FROM kq_sbmc ORDER BY sbbh"), (QStringList{"1", "2", "3", "4", "5"}));
}

}  // namespace
