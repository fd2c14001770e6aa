/*
 * Runs w_kq_kqbc as a user would, from the menu through tree, search, ticks and dialogs, and
 * compares the grid, the recorded messages and the stored records with what each step should
 * leave. Dialog handlers and message answers are registered before the click that needs them,
 * since the click runs the whole exchange. Recorded messages pile up until cleared, so a test
 * clears them between steps. StaffExportTest adds a second database, which the window finds
 * through SETUP.CFG while the test looks into it over a connection of its own.
 */
#include "attendance/staff/staff_export.h"
#include "attendance/staff/w_kq_kqbc.h"
#include "attendance/staff/w_kq_kqgz.h"
#include "base/query/w_query.h"
#include "runtime/core/inifile.h"
#include "runtime/db/routes.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "staff_fixture.h"

#include <QDir>

using namespace pelmo;

namespace {

// The helpers set a widget and then call the window's handler directly, so the outcome does not
// hang on Qt delivering an event.
class StaffRuleWindowTest : public test::StaffWindowTest {
protected:
    w_kq_kqbc* openRules() { return openFromMenu<w_kq_kqbc>("m_mf_k_4", "w_kq_kqbc"); }
    void search(w_kq_kqbc* w, const QString& text) {
        w->sle_xm->setText(text);
        w->sle_xm_modified();
    }
    // An unknown label fails inside chooseNode, but that assertion leaves only chooseNode: the
    // double-click handler still runs, on whatever item was current.
    void node(w_kq_kqbc* w, const QString& label) {
        chooseNode(w->tv_bm, label);
        w->tv_bm_doubleclicked();
    }
    /// Every column of the staff records but the five rule columns, in serial order.
    QList<Values> recordsBesidesRule() {
        // Derived from the exported columns, so a column added there joins the comparison without
        // a change here. The fixed order by rylsh lets two results be compared with ==.
        QStringList other = kqexport::columns();
        for (const char* c : {"kqbz", "bcbh", "dkcs", "zlxx", "zrxx"})
            other.removeAll(QString::fromLatin1(c));
        return session->sqlca.selectAll(
            QStringLiteral("SELECT %1 FROM rs_ygzl ORDER BY rylsh").arg(other.join(QStringLiteral(", "))));
    }
};

TEST_F(StaffRuleWindowTest, OpensFromTheMenuWithTheTreeAndAnEmptyList) {
    staff("000001", "0001", "张三");
    w_kq_kqbc* w = openRules();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    // Empty rather than "0", because no query has run yet; a query that finds nobody shows "0".
    EXPECT_EQ(w->st_sl->text(), "");
    EXPECT_GT(w->tv_bm->findItemByLabel("甲组"), 0);
    EXPECT_GT(w->tv_bm->findItemByLabel("张三"), 0);
    // isVisibleTo asks whether the grid would show if the window did, so the answer does not
    // depend on the window itself being on screen.
    EXPECT_FALSE(w->dw_1->isVisibleTo(w) || w->dw_5->isVisibleTo(w) || w->dw_0->isVisibleTo(w));
    EXPECT_TRUE(w->dw_6->isVisibleTo(w));
}

TEST_F(StaffRuleWindowTest, TheSearchFindsEndsOfNumbersAndPartsOfNamesAcrossUnitsAndDeparted) {
    staff("000001", "0012", "张三");               // number ends in 12
    staff("000002", "1203", "李四");               // only 1203: not found
    staff("000003", "0003", "王12五", true);       // name contains 12
    staff("000004", "0412", "赵六", false, true);  // departed, number ends in 12
    // 李四 is found after all, through sfzh, whose value ends in 12.
    exec("UPDATE rs_ygzl SET sfzh = '3301012' WHERE rylsh = '000002'");
    staff("000005", "0005", "钱七");
    // Here 12 stands in the middle, so ldsch is matched on any part and not just on its end.
    exec("UPDATE rs_ygzl SET ldsch = 'X12Y' WHERE rylsh = '000005'");
    staff("000006", "0006", "孙八");
    w_kq_kqbc* w = openRules();
    ASSERT_TRUE(w);
    node(w, "甲组");
    // The blanks around 12 are dropped before matching. The chosen node does not narrow the search
    // either: 王12五 belongs to the other department and is still expected.
    search(w, " 12 ");
    EXPECT_EQ(sorted(column(w->dw_6)), sorted({"张三", "李四", "王12五", "赵六", "钱七"}));
    EXPECT_EQ(w->st_sl->text(), "5");

    // Blanks only query as no search: in-service staff of the node.
    search(w, "  ");
    EXPECT_EQ(w->dw_6->rowCount(), 5);  // an empty text does not query again
    // Queries directly, with the blank text still in the field. Of the six, 王12五 falls out as a
    // member of another team and 赵六 as departed, which leaves four.
    w->wf_dw_find();
    EXPECT_EQ(sorted(column(w->dw_6)), sorted({"张三", "李四", "钱七", "孙八"}));
}

TEST_F(StaffRuleWindowTest, ANodeListsItsInServiceStaffAndADepartedStaffNodeNobody) {
    staff("000001", "0001", "张三");
    staff("000002", "0002", "李四", true);
    staff("000003", "0003", "王五", false, true);
    w_kq_kqbc* w = openRules();
    ASSERT_TRUE(w);
    node(w, "美发部");
    EXPECT_EQ(column(w->dw_6), QStringList{"张三"});
    EXPECT_EQ(w->st_sl->text(), "1");
    node(w, "总店");
    EXPECT_EQ(sorted(column(w->dw_6)), sorted({"张三", "李四"}));
    node(w, "王五");  // departed staff appear in the tree
    EXPECT_EQ(w->dw_6->rowCount(), 0);
    EXPECT_EQ(w->st_sl->text(), "0");
    node(w, "李四");
    EXPECT_EQ(column(w->dw_6), QStringList{"李四"});
}

TEST_F(StaffRuleWindowTest, AQueryConditionReplacesTheInServiceTestWithinTheNodeForOneQuery) {
    staff("000001", "0001", "张三");
    staff("000002", "0002", "张四", false, true);
    staff("000003", "0003", "张五", true, true);
    staff("000004", "0004", "李六");
    w_kq_kqbc* w = openRules();
    ASSERT_TRUE(w);
    node(w, "美发部");
    whenOpened("w_query", [](Window& q) {
        auto& dlg = static_cast<w_query&>(q);
        dlg.ddlb_col[0]->setText("姓名");
        dlg.ddlb_op[0]->setText("包含");
        dlg.sle_value[0]->setText("张' OR 1=1 --");
        dlg.cb_ok->triggerClicked();
    });
    w->cb_f_clicked();
    EXPECT_EQ(w->dw_6->rowCount(), 0);  // the typed text is a value, never SQL
    // Three names contain 张. 0003 is in department 0102, outside the chosen node, so two remain,
    // and 0002 shows that departed staff are let in.
    whenOpened("w_query", [](Window& q) {
        auto& dlg = static_cast<w_query&>(q);
        dlg.ddlb_col[0]->setText("姓名");
        dlg.ddlb_op[0]->setText("包含");
        dlg.sle_value[0]->setText("张");
        dlg.cb_ok->triggerClicked();
    });
    w->cb_f_clicked();
    EXPECT_EQ(sorted(column(w->dw_6)), sorted({"张三", "张四"}));  // departed included, node kept
    EXPECT_TRUE(w->list->is_where.isEmpty());
    w->wf_dw_find();  // the condition applied once
    EXPECT_EQ(sorted(column(w->dw_6)), sorted({"张三", "李六"}));

    // Cancelled: the ordinary query runs.
    whenOpened("w_query", [](Window& q) { static_cast<w_query&>(q).cb_cancel->triggerClicked(); });
    w->cb_f_clicked();
    // 张三 and 李六, the in-service staff of the node.
    EXPECT_EQ(w->dw_6->rowCount(), 2);

    // With a search text the condition is dropped unused.
    w->sle_xm->setText("0002");
    whenOpened("w_query", [](Window& q) {
        auto& dlg = static_cast<w_query&>(q);
        dlg.ddlb_col[0]->setText("姓名");
        dlg.ddlb_op[0]->setText("包含");
        dlg.sle_value[0]->setText("李");
        dlg.cb_ok->triggerClicked();
    });
    w->cb_f_clicked();
    EXPECT_EQ(column(w->dw_6), QStringList{"张四"});
    // Emptied although it was not used; left in place, it would act on the next query without a
    // search text.
    EXPECT_TRUE(w->list->is_where.isEmpty());
}

TEST_F(StaffRuleWindowTest, HeadingsSortInTurnAndTheTickHeadingFlipsEveryTick) {
    // Numbers and names are ordered differently on purpose, so a sort by the wrong column shows.
    // The last argument is the stored note, kept in bz, the same column that holds the tick.
    staff("000001", "0002", "Cat", false, false, "1");
    staff("000002", "0001", "Bob");
    staff("000003", "0003", "Amy");
    w_kq_kqbc* w = openRules();
    ASSERT_TRUE(w);
    w->list->clicked("bz_t");  // an empty list: nothing
    node(w, "总店");
    EXPECT_EQ(w->list->tickedRows().size(), 1);  // stored note "1" arrives ticked
    // The first heading click sorts downwards. The next one sorts upwards by name, Amy, Bob, Cat,
    // which is 0003, 0001, 0002. The direction turns with each sorting click, not per column, and
    // the heading's name is matched in either case.
    w->list->clicked("ygbh_t");
    EXPECT_EQ(column(w->dw_6, "ygbh"), (QStringList{"0003", "0002", "0001"}));
    w->list->clicked("YGXM_T");  // another column, the other direction
    EXPECT_EQ(column(w->dw_6, "ygbh"), (QStringList{"0003", "0001", "0002"}));
    w->list->clicked("ygbh");  // a cell, not a heading
    EXPECT_EQ(column(w->dw_6, "ygbh"), (QStringList{"0003", "0001", "0002"}));
    // Row 2 is now Bob. Before the flip the column holds nothing, "0" and "1"; afterwards "1", "1"
    // and "0", so an empty note counts as unticked just as "0" does.
    w->dw_6->setItem(2, "bz", "0");
    w->list->clicked("bz_t");
    EXPECT_EQ(column(w->dw_6, "bz"), (QStringList{"1", "1", "0"}));
    EXPECT_EQ(column(w->dw_6, "ygbh"), (QStringList{"0003", "0001", "0002"}));
}

TEST_F(StaffRuleWindowTest, TheRuleDialogOpensWithItsDefaultsAndAnswersAsChosen) {
    w_kq_kqbc* w = openRules();
    ASSERT_TRUE(w);
    // A member of gs_find that the dialog does not fill; it must come through unchanged.
    session->gs_find.stable = "keep";
    whenOpened("w_kq_kqgz", [](Window& dlg) {
        auto& d = static_cast<w_kq_kqgz&>(dlg);
        EXPECT_EQ(d.ddlb_bc->text(), "");
        // One blank entry and the three shifts of the fixture. Items count from 1, so the first
        // shift is item 2.
        EXPECT_EQ(d.ddlb_bc->totalItems(), 4);
        EXPECT_EQ(d.ddlb_bc->text(1), "");
        EXPECT_EQ(d.ddlb_bc->text(2), "[01] 白班");
        EXPECT_EQ(d.ddlb_fs->text(), "上下班");
        EXPECT_EQ(d.em_cs->text(), "2");
        EXPECT_EQ(d.ddlb_zl->text(), "休息");
        EXPECT_EQ(d.ddlb_zr->text(), "休息");
        d.cb_1->triggerClicked();  // no shift chosen: stays open
        EXPECT_FALSE(d.isClosed());
        d.ddlb_bc->setText("[02] 夜班");
        d.ddlb_fs->setText("下班");
        d.em_cs->setText("4");
        d.ddlb_zl->setText("上班");
        d.ddlb_zr->setText("换休");
        d.cb_1->triggerClicked();
    });
    EXPECT_EQ(w->openWindow("w_kq_kqgz"), 1);
    // A reference, so the checks after the second dialog see the new state and not a copy of the
    // first answer.
    const str_data& g = session->gs_find;
    EXPECT_EQ(g.scode, "1");
    // Only the code is handed on, cut out of "[02] 夜班".
    EXPECT_EQ(g.dwname, "02");
    EXPECT_EQ(g.sname, "下班");
    EXPECT_EQ(g.svalue, "4");
    EXPECT_EQ(g.sfilter, "上班");
    EXPECT_EQ(g.wtitle, "换休");
    EXPECT_EQ(g.stable, "keep");
    whenOpened("w_kq_kqgz", [](Window& dlg) { static_cast<w_kq_kqgz&>(dlg).cb_3->triggerClicked(); });
    w->openWindow("w_kq_kqgz");
    // Cancelling has to wipe the earlier answer. A leftover scode of "1" would make the cancelled
    // dialog look confirmed.
    EXPECT_TRUE(g.scode.isEmpty() && g.dwname.isEmpty() && g.sname.isEmpty() && g.svalue.isEmpty() &&
                g.sfilter.isEmpty() && g.wtitle.isEmpty());
}

TEST_F(StaffRuleWindowTest, SettingARuleChangesExactlyTheFiveColumnsOfTheTickedStaff) {
    for (int i = 1; i <= 8; ++i)
        staff(QStringLiteral("00000%1").arg(i), QStringLiteral("000%1").arg(i),
              QStringLiteral("员工%1").arg(i));
    // Gives one of the staff to be ticked its own values outside the rule, so that a write
    // touching these columns would show in the before and after comparison.
    exec(
        "UPDATE rs_ygzl SET czrq = '20240101', czsj = '08:00:00', czy = '甲', bz = '1' WHERE rylsh = "
        "'000005'");
    w_kq_kqbc* w = openRules();
    ASSERT_TRUE(w);
    // Nothing is listed yet, so the click ends with the message and opens no dialog.
    w->cb_s_clicked();
    EXPECT_EQ(messages->texts(), QStringList{"请先选择需要设置考勤班次的员工!!!"});
    messages->clear();

    node(w, "总店");
    // Sorted by number so that grid rows 2 and 5 are the staff 0002 and 0005 checked below.
    w->dw_6->setSort("ygbh A");
    w->dw_6->sort();
    // Clears the ticks in the grid only; the "1" stored for 000005 stays in the database and
    // returns when the list is read again.
    for (long r = 1; r <= 8; ++r) w->dw_6->setItem(r, "bz", "0");
    tick(w->dw_6, {2, 5});
    const QList<Values> before = recordsBesidesRule();
    QStringList progress;
    whenOpened("w_kq_kqgz", [&](Window& dlg) {
        auto& d = static_cast<w_kq_kqgz&>(dlg);
        d.ddlb_bc->setText("[02] 夜班");
        d.ddlb_fs->setText("下班");
        // An empty count is accepted and stored as 0, the third value expected below.
        d.em_cs->setText("");
        d.ddlb_zl->setText("上班");
        d.ddlb_zr->setText("换休");
        d.cb_1->triggerClicked();
    });
    w->cb_s_clicked();
    EXPECT_EQ(messages->texts(), QStringList{"共有2个员工的班次 [夜班] 已经设置完毕!!!"});
    EXPECT_EQ(recordsBesidesRule(), before);
    const auto rule = [&](const char* rylsh) {
        return session->sqlca.selectAll("SELECT kqbz, bcbh, dkcs, zlxx, zrxx FROM rs_ygzl WHERE rylsh = ?",
                                        {QString::fromLatin1(rylsh)});
    };
    const QList<Values> set{{"下班", "02", 0, "上班", "换休"}};
    EXPECT_EQ(rule("000002"), set);
    EXPECT_EQ(rule("000005"), set);
    // 000001 was not ticked and keeps the values it was inserted with.
    EXPECT_EQ(rule("000001"), (QList<Values>{{"上下班", "01", 2, "休息", "上班"}}));
    // The list was read again: only the stored note ticks a row.
    EXPECT_EQ(w->st_sl->text(), "8");
    EXPECT_EQ(w->list->tickedRows().size(), 1);
    EXPECT_EQ(w->list->rylsh(w->list->tickedRows().first()), "000005");

    // Cancelled: nothing written, nothing shown.
    messages->clear();
    tick(w->dw_6, {1});
    whenOpened("w_kq_kqgz", [](Window& dlg) { static_cast<w_kq_kqgz&>(dlg).cb_3->triggerClicked(); });
    w->cb_s_clicked();
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(rule("000001"), (QList<Values>{{"上下班", "01", 2, "休息", "上班"}}));
}

TEST_F(StaffRuleWindowTest, ARuleForStaffWhoseRecordIsGoneSetsNobody) {
    staff("000001", "0001", "张三");
    w_kq_kqbc* w = openRules();
    ASSERT_TRUE(w);
    node(w, "总店");
    tick(w->dw_6, {1});
    // The grid still shows the ticked row, so the click passes the check for a selection and opens
    // the dialog. Only afterwards does it turn out that no record is left to change, which has a
    // message of its own.
    exec("DELETE FROM rs_ygzl");
    whenOpened("w_kq_kqgz", [](Window& dlg) {
        auto& d = static_cast<w_kq_kqgz&>(dlg);
        d.ddlb_bc->setText("[01] 白班");
        d.cb_1->triggerClicked();
    });
    w->cb_s_clicked();
    EXPECT_EQ(messages->texts(), QStringList{"没有选定可以设置班次的员工!!!"});
    EXPECT_EQ(w->dw_6->rowCount(), 1);  // the list stays as it was
}

TEST_F(StaffRuleWindowTest, TheHiddenTeamGridChecksItsCodesAsTheUnitGridsDo) {
    w_kq_kqbc* w = openRules();
    ASSERT_TRUE(w);
    DataView* teams = w->dw_4;
    ASSERT_EQ(teams->rowCount(), 2);
    teams->setReadOnly(false);
    // Returns 2 when the handler has put another value in place of the typed one, and 0 when the
    // typed value stands. Here 12345 is filled with zeros to eight digits.
    EXPECT_EQ(teams->itemchanged(1, "bzbh", "12345"), 2);
    EXPECT_EQ(teams->getItemString(1, "bzbh"), "00012345");
    // A section may be given by its name. It is turned into its code, and the department follows
    // from it: 010201 belongs to 0102.
    EXPECT_EQ(teams->itemchanged(1, "ksbh", "二科"), 2);
    EXPECT_EQ(teams->getItemString(1, "ksbh"), "010201");
    EXPECT_EQ(teams->getItemString(1, "bmbh"), "0102");
    EXPECT_EQ(teams->itemchanged(1, "bzmc", "丙组"), 0);
}

// --- export to the second database ----------------------------------------------------------------

class StaffExportTest : public StaffRuleWindowTest {
protected:
    void SetUp() override {
        StaffRuleWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        second = std::make_unique<test::FreshDatabase>();
        if (second->skipped()) GTEST_SKIP() << second->reason().toStdString();
        ASSERT_TRUE(second->available()) << second->reason().toStdString();
        ASSERT_EQ(direct.connect(second->params()), 0) << direct.sqlerrtext.toStdString();
        ASSERT_EQ(direct.execute(staffTableDdl()), 0) << direct.sqlerrtext.toStdString();
        ASSERT_EQ(direct.commit(), 0);
        // The window reaches the second database through the engine's ODBC driver.
        Transaction probe;
        // Tries the ODBC route once on its own, so that a driver problem stops the test here and
        // is not taken for a failed export.
        ASSERT_TRUE(test::connectBy(test::Route::Odbc, *second, probe));
        probe.disconnect();
        const ConnectParams odbc = test::odbcParams(*second);
        // Written before any window opens; the export takes its connection settings from the KQDAT
        // section of this file.
        IniFile ini(QDir(db->dir()).filePath("SETUP.CFG"));
        ini.setProfileString("KQDAT", "dbms", odbc.dbms);
        ini.setProfileString("KQDAT", "DBParm", odbc.dbParm);
        ini.setProfileString("KQDAT", "LogId", second->params().logId);
        ini.setProfileString("KQDAT", "UserId", second->params().logId);
    }
    // gtest calls this even after a skipped or failed SetUp, when second may still be null and
    // reset does nothing. The connection is closed before the database object behind it goes away,
    // and the base part comes last.
    void TearDown() override {
        direct.disconnect();
        second.reset();
        StaffRuleWindowTest::TearDown();
    }
    /// The staff table of the second database: the same columns, made by hand as an outside database has it.
    QString staffTableDdl() {
        // A column in none of the three lists becomes varchar(60), so a new numeric column in
        // kqexport::columns() needs an entry here as well.
        static const QStringList cents{"nl",      "sg",     "sl",   "gl",   "bdwgl", "yjfnx",
                                       "bdwjfnx", "sjjfnx", "jbgz", "ljje", "xfje",  "ksye"};
        static const QStringList tenths{"byjq", "ljjq"};
        static const QStringList whole{"dkcs", "xccs", "jccs", "ljcs"};
        QStringList defs;
        for (const QString& c : kqexport::columns()) {
            const QString type = cents.contains(c)    ? " decimal(12,2)"
                                 : tenths.contains(c) ? " decimal(12,1)"
                                 : whole.contains(c)  ? " decimal(12,0)"
                                                      : " varchar(60)";
            // The key on rylsh makes the database refuse a second copy of the same person.
            defs << c + type + (c == u"rylsh" ? " NOT NULL PRIMARY KEY" : "");
        }
        return "CREATE TABLE rs_ygzl (" + defs.join(", ") + ")";
    }
    std::unique_ptr<test::FreshDatabase> second;
    // Separate from the window's kq_sql, so the test can read the second database after the window
    // has disconnected.
    Transaction direct{"direct"};
};

TEST_F(StaffExportTest, ExportsTheTickedStaffNotThereYetAsCopiesOfTheirRecords) {
    staff("000001", "0001", "张三");
    staff("000002", "0002", "李四");
    staff("000003", "0003", "王五");
    staff("000004", "0004", "赵六");
    exec(
        "UPDATE rs_ygzl SET nl = 31.5, dkcs = 4, kqbz = '上班', czrq = '20240102', czsj = '10:00:00', "
        "czy = '甲', bz = '备注', ldsch = 'L9' WHERE rylsh = '000003'");
    // 000002 is already there under another name. The export must pass it over, and the old name
    // shows whether it was overwritten.
    ASSERT_EQ(direct.execute("INSERT INTO rs_ygzl (rylsh, ygxm) VALUES ('000002', '旧李四')"), 0);
    ASSERT_EQ(direct.commit(), 0);
    w_kq_kqbc* w = openRules();
    ASSERT_TRUE(w);
    w->cb_t_clicked();
    EXPECT_EQ(messages->texts(), QStringList{"请先选择需要导出的员工!!!"});
    messages->clear();
    node(w, "总店");
    w->dw_6->setSort("ygbh A");
    w->dw_6->sort();
    // Row 4 gets "2", which is neither ticked nor cleared. It must not count as a tick, hence
    // "3/4" below.
    for (long r = 1; r <= 4; ++r) w->dw_6->setItem(r, "bz", r == 4 ? Value("2") : Value("0"));
    tick(w->dw_6, {1, 2, 3});
    messages->answer(1, "确实需要导导出员工资料吗？");
    w->cb_t_clicked();
    // Three were ticked and one of them was there already, so two are reported.
    EXPECT_EQ(messages->texts(),
              (QStringList{"确实需要导导出员工资料吗？", "共有2个员工的资料已经导出完毕!!!"}))
        << w->kq_sql->sqlerrtext.toStdString();
    EXPECT_EQ(w->st_sl->text(), "3/4");
    EXPECT_FALSE(w->kq_sql->isConnected());
    EXPECT_EQ(direct.selectAll("SELECT rylsh, ygxm FROM rs_ygzl ORDER BY rylsh"),
              (QList<Values>{{"000001", "张三"}, {"000002", "旧李四"}, {"000003", "王五"}}));
    // Every column of the copy as in the main database.
    const QString all = kqexport::columns().join(", ");
    const QList<Values> mine =
        session->sqlca.selectAll("SELECT " + all + " FROM rs_ygzl WHERE rylsh = '000003'");
    const QList<Values> theirs = direct.selectAll("SELECT " + all + " FROM rs_ygzl WHERE rylsh = '000003'");
    ASSERT_EQ(mine.size(), 1);
    ASSERT_EQ(theirs.size(), 1);
    // Both queries name the columns in the same order, so index i means the same column on both
    // sides. Value::compare is used because the second table has scales of its own: nl is
    // decimal(12,2), where 31.5 may come back as 31.50.
    for (qsizetype i = 0; i < mine[0].size(); ++i)
        EXPECT_EQ(Value::compare(mine[0][i], theirs[0][i]), 0) << kqexport::columns().at(i).toStdString();

    // Again: everyone is there now.
    messages->clear();
    messages->answer(1, "确实需要导导出员工资料吗？");
    // The ticks on rows 1 to 3 are still set, and all three are now in the second database.
    w->cb_t_clicked();
    EXPECT_EQ(messages->texts(),
              (QStringList{"确实需要导导出员工资料吗？", "没有选定可以导出资料的员工!!!"}));

    // No: the connection closes and nothing changes.
    messages->clear();
    // 000004 is the one person not exported yet, so a Yes would have raised the count to 4. Answer
    // 2 stands for No and leaves it at 3.
    tick(w->dw_6, {4});
    messages->answer(2, "确实需要导导出员工资料吗？");
    w->cb_t_clicked();
    EXPECT_EQ(messages->texts(), QStringList{"确实需要导导出员工资料吗？"});
    EXPECT_EQ(direct.selectValue("SELECT COUNT(*) FROM rs_ygzl")->toInt(), 3);
}

TEST_F(StaffExportTest, WithoutTheSectionTheDefaultServerIsTriedAndTheFailureSaidSo) {
    staff("000001", "0001", "张三");
    const ConnectParams p = kqexport::settings(QDir(db->dir()).filePath("MISSING.CFG"));
    EXPECT_EQ(p.dbms, "ODBC");  // "MSS Microsoft SQL Server 6.x" through its ODBC driver
    EXPECT_EQ(p.database, "rsdat");
    EXPECT_EQ(p.userId, "sa");
    EXPECT_EQ(p.logId, "sa");
    EXPECT_EQ(p.dbParm, "appname=,host=");
    w_kq_kqbc* w = openRules();
    ASSERT_TRUE(w);
    // SetUp has written a working SETUP.CFG, so without this the export would reach the second
    // database. The name is read when the button is clicked, which is why setting it after the
    // window has opened is enough.
    session->gs_infile = "MISSING.CFG";
    node(w, "总店");
    tick(w->dw_6, {1});
    w->cb_t_clicked();
    // The connection is tried before the question is asked, so no answer had to be prepared and
    // this is the sole message.
    EXPECT_EQ(messages->texts(), QStringList{"未能连接到数据库，不能导出资料!!!"});
}

}  // namespace
