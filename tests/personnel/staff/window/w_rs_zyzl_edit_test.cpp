#include "base/schema/yearly_tables.h"
#include "personnel/staff/rules/sub_records.h"
#include "runtime/ui/dataview_editors.h"
#include "runtime/ui/dataview_form.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/picture.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "staff_window_fixture.h"
#include "support/frame_shots.h"

#include <QAbstractItemView>

namespace pelmo::test {
namespace {

class StaffEditTest : public StaffWindowTest {
protected:
    void SetUp() override {
        StaffWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        seed();
        row("rs_ygss", {{"ssbh", "S01"}, {"cwsl", 4}, {"ssrs", 1}, {"cwxm", "[1:张三]"}});
        staff("000001", "0001", "张三",
              {{"ygkh", "K01"}, {"ssbh", "S01"}, {"cwbh", "1"}, {"czrq", "20240301"}});
        staff("000002", "0002", "李四", {{"czrq", "20240506"}});
        QString err;
        ASSERT_TRUE(yearly::checkThisYear(session->sqlca, &err)) << err.toStdString();
        row("kq_rr2024", {{"rylsh", "000001"}, {"kqrq", "20240506"}, {"ygbh", "0001"}, {"ygxm", "张三"}});
        row("kq_rr2024", {{"rylsh", "000001"}, {"kqrq", "20240406"}, {"ygbh", "0001"}, {"ygxm", "张三"}});
    }
    QString beds() { return text("SELECT cwxm FROM rs_ygss WHERE ssbh = 'S01'"); }
    // 李四's family page of `members` rows, its last row current.
    w_rs_zyzl* openFamilyPage(int members) {
        for (int xh = 1; xh <= members; ++xh)
            row("rs_jtcy", {{"rylsh", "000002"},
                            {"xh", QString::number(xh)},
                            {"cyxm", QStringLiteral("成员%1").arg(xh)}});
        w_rs_zyzl* w = openStaff();
        if (!w) return nullptr;
        w->dw_1->setRow(listRow(w, "000002"));
        w->pageButton(9)->triggerClicked();
        w->dw_9->setRow(2);
        return w;
    }
};

TEST_F(StaffEditTest, AddingAStaffRecordNumbersItFillsItsDefaultsAndSavesItWithItsPayItems) {
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    w->cb_a->triggerClicked();
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_EQ(w->ii_table, 2);
    EXPECT_EQ(w->is_rylsh, "000003");
    EXPECT_EQ(w->st_xx->text(), "[新增]: 基本资料");
    EXPECT_EQ(shown(w), (QStringList{"dw_2", "dw_10"}));
    EXPECT_EQ(enabled(w), (QStringList{"cb_no", "cb_yes"}));
    EXPECT_FALSE(w->dw_2->isReadOnly());
    EXPECT_EQ(w->dw_2->getColumnName(), "ygbh");
    DataView* f = w->dw_2;
    for (const auto& [c, v] : {std::pair{"ygbh", "0003"},
                               {"rylsh", "000003"},
                               {"mz", "01"},
                               {"hyzk", ""},  // 婚姻状况 holds no "1" here
                               {"kqbz", "上下班"},
                               {"zlxx", "休息"},
                               {"zrxx", "休息"},
                               {"lgbz", "1"},
                               {"czrq", "20240506"},
                               {"czsj", "09:30:00"},
                               {"czy", "王五"}})
        EXPECT_EQ(f->getItemString(1, c), QString::fromUtf8(v)) << c;
    EXPECT_EQ(f->getItemNumber(1, "dkcs"), 2);
    // Pay items entered per staff member, not the computed ones.
    EXPECT_EQ(column(w->dw_10, "gzbh"), (QStringList{"0001", "0002"}));
    EXPECT_EQ(column(w->dw_10, "xh"), (QStringList{"1", "2"}));
    EXPECT_EQ(column(w->dw_10, "jsfs"), (QStringList{"按固定数值", "按固定数值"}));
    // A second add while adding only takes the focus.
    w->cb_a_clicked();
    EXPECT_EQ(w->is_rylsh, "000003");

    type(f, 1, "ygxm", QStringLiteral("赵六"));
    type(f, 1, "ssbh", QStringLiteral("S01"));
    type(f, 1, "cwbh", QStringLiteral("2"));
    type(f, 1, "ygkh", QStringLiteral("K06"));
    w->dw_10->setItem(2, "gzje", 300);
    w->cb_yes->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("; ").toStdString();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(w->ii_table, 1);
    EXPECT_EQ(shown(w), QStringList{"dw_1"});
    EXPECT_EQ(w->st_xx->text(), "[0003]赵六: 基本资料") << "the heading names what was saved";
    EXPECT_TRUE(keepShot(*w, "w_rs_zyzl-added"));
    EXPECT_EQ(text("SELECT ygxm FROM rs_ygzl WHERE rylsh = '000003' AND ygbh = '0003'"), "赵六");
    EXPECT_EQ(text("SELECT jbdwsj FROM rs_ygzl WHERE rylsh = '000003'"), "20240506");
    EXPECT_EQ(column("SELECT gzbh FROM rs_gzxm WHERE rylsh = '000003' ORDER BY xh"),
              (QStringList{"0001", "0002"}));
    EXPECT_EQ(beds(), "[1:张三][2:赵六]");
    EXPECT_EQ(count("SELECT ssrs FROM rs_ygss WHERE ssbh = 'S01'"), 2);
    // The list shows the new record, selected.
    const long r = listRow(w, "000003");
    ASSERT_GT(r, 0);
    EXPECT_EQ(w->dw_1->getRow(), r);
    EXPECT_TRUE(w->dw_1->isSelected(r));
}

// A new staff member's form shows the joining date that will be saved (today), so the clerk sees it and
// can put in the real one; what the form shows is what is stored, with a card number or without.
TEST_F(StaffEditTest, ANewStaffMembersFormShowsTheJoiningDateItSaves) {
    const struct {
        const char* typed;  // into 入职时间; null: left as shown
        const char* card;
        const char* stored;
    } cases[] = {{nullptr, "K07", "20240506"}, {"20240401", "K08", "20240401"}, {nullptr, "", "20240506"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "as shown");
        w_rs_zyzl* w = openStaff();
        ASSERT_NE(w, nullptr);
        w->cb_a->triggerClicked();
        const QString rylsh = w->is_rylsh;
        DataView* f = w->dw_2;
        auto* form = f->findChild<DataViewForm*>();
        ASSERT_NE(form, nullptr);
        FieldEditor* date = form->editor("jbdwsj");
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->text(), "2024.05.06");
        if (c.typed) type(f, 1, "jbdwsj", QString::fromUtf8(c.typed));
        type(f, 1, "ygxm", QStringLiteral("新人"));
        if (*c.card) type(f, 1, "ygkh", QString::fromUtf8(c.card));
        w->cb_yes->triggerClicked();
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("; ").toStdString();
        EXPECT_EQ(text("SELECT jbdwsj FROM rs_ygzl WHERE rylsh = ?", {rylsh}), c.stored);
        closeWindow("w_rs_zyzl");
    }
}

// Choosing a shift in 考勤班次 fills 刷卡次数 with the shift's swipes per day, for a new staff member and
// for one modified; the clerk may still type another number, which is stored. A shift that sets none
// leaves the number as it stands.
TEST_F(StaffEditTest, ChoosingAShiftFillsItsSwipesWhichTheClerkMayChange) {
    row("kq_bcsj", {{"bcbh", "01"}, {"bcmc", "白班"}, {"dkcs", 2}});
    row("kq_bcsj", {{"bcbh", "03"}, {"bcmc", "早班"}, {"dkcs", 4}});
    row("kq_bcsj", {{"bcbh", "04"}, {"bcmc", "计时班"}});
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    activate(w->host()->window());
    DataView* f = w->dw_2;
    const auto form = [&] { return f->findChild<DataViewForm*>(); };
    // The shift chosen from the drop-down by key, as the clerk does.
    const auto choose = [&](const char* name) {
        auto* box = dynamic_cast<ComboFieldEditor*>(form()->editor("bcbh"));
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::OtherFocusReason);
        processEvents();
        pressKey(vk::Down, vk::AltFlag, box);
        processEvents();
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(list->isVisible());
        const int entry = box->findText(QString::fromUtf8(name));
        ASSERT_GE(entry, 0) << name;
        for (int i = 0; i < box->count() && list->currentIndex().row() != entry; ++i)
            pressKey(list->currentIndex().row() < entry ? vk::Down : vk::Up, 0, list);
        pressKey(vk::Enter, 0, list);
        processEvents();
    };
    const auto swipesShown = [&] { return form()->editor("dkcs")->text().trimmed(); };

    w->cb_a->triggerClicked();
    ASSERT_EQ(w->ii_action, 1);
    const QString added = w->is_rylsh;
    ASSERT_EQ(f->getItemNumber(1, "dkcs"), 2);
    type(f, 1, "ygxm", QStringLiteral("赵六"));
    choose("早班");
    EXPECT_EQ(f->getItemString(1, "bcbh"), "03");
    EXPECT_EQ(f->getItemNumber(1, "dkcs"), 4);
    EXPECT_EQ(swipesShown(), "4");
    type(f, 1, "dkcs", QStringLiteral("3"));
    w->cb_yes->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("; ").toStdString();
    EXPECT_EQ(text("SELECT bcbh FROM rs_ygzl WHERE rylsh = ?", {added}), "03");
    EXPECT_EQ(count("SELECT dkcs FROM rs_ygzl WHERE rylsh = ?", {added}), 3);

    w->dw_1->setRow(listRow(w, "000001"));
    w->cb_b->triggerClicked();
    ASSERT_EQ(w->ii_action, 2);
    choose("早班");
    EXPECT_EQ(f->getItemNumber(1, "dkcs"), 4);
    choose("计时班");
    EXPECT_EQ(f->getItemString(1, "bcbh"), "04");
    EXPECT_EQ(f->getItemNumber(1, "dkcs"), 4) << "a shift without swipes leaves the number";
    choose("白班");
    EXPECT_EQ(f->getItemNumber(1, "dkcs"), 2);
    EXPECT_EQ(swipesShown(), "2");
    w->cb_yes->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("; ").toStdString();
    EXPECT_EQ(text("SELECT bcbh FROM rs_ygzl WHERE rylsh = '000001'"), "01");
    EXPECT_EQ(count("SELECT dkcs FROM rs_ygzl WHERE rylsh = '000001'"), 2);
}

// A new salon's staff form shows names, never raw codes: the codes its code lists name show by name (the
// sex an identity card gives and the in-service flag, which a new installation holds), and a default code
// its list holds no name for shows nothing. A salon's own list is left as it is by a later --init-db.
TEST_F(StaffEditTest, ANewStaffFormShowsNamesAndNothingForACodeItsListDoesNotName) {
    EXPECT_EQ(column("SELECT mc FROM rs_dmb WHERE lb = '人事' AND xm = '性别' ORDER BY bm"),
              (QStringList{"男", "女"}));
    EXPECT_EQ(column("SELECT bm || ':' || mc FROM rs_dmb WHERE lb = '人事' AND xm = '在职标志' ORDER BY bm"),
              (QStringList{"1:在职", "4:离职"}));
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    w->cb_a->triggerClicked();
    ASSERT_EQ(w->ii_action, 1);
    DataView* f = w->dw_2;
    auto* form = f->findChild<DataViewForm*>();
    ASSERT_NE(form, nullptr);
    const auto shown = [&](const char* column) { return form->editor(column)->text().trimmed(); };
    // 民族 "01" is 汉族 in this salon's list; 政治面貌, 文化程度 and 人员类别 hold no entries, so the
    // form holds no code there either.
    EXPECT_EQ(shown("mz"), "汉族");
    for (const char* c : {"zzmm", "whcd", "rylb"}) {
        EXPECT_EQ(f->getItemString(1, c), "") << c;
        EXPECT_EQ(shown(c), "") << c;
    }
    EXPECT_EQ(shown("lgbz"), "在职");
    type(f, 1, "sfzh", QStringLiteral("110101199001011234"));
    EXPECT_EQ(f->getItemString(1, "xb"), "1");
    EXPECT_EQ(shown("xb"), "男");
    type(f, 1, "ygxm", QStringLiteral("赵六"));
    w->cb_yes->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("; ").toStdString();
    EXPECT_EQ(text("SELECT zzmm FROM rs_ygzl WHERE rylsh = ?", {w->is_rylsh}), "") << "nobody chose one";

    // The salon renames its in-service flag and drops 离职: the installation keeps its list.
    exec("UPDATE rs_dmb SET mc = '在岗' WHERE xm = '在职标志' AND bm = '1'");
    exec("DELETE FROM rs_dmb WHERE xm = '在职标志' AND bm = '4'");
    QString err;
    ASSERT_TRUE(initDatabase(session->sqlca, nullptr, &err, {QStringLiteral("admin-pw")}))
        << err.toStdString();
    EXPECT_EQ(column("SELECT bm || ':' || mc FROM rs_dmb WHERE lb = '人事' AND xm = '在职标志' ORDER BY bm"),
              QStringList{"1:在岗"});
}

// A new record saved without touching its code fields stores the usual code only where its list holds
// it, shown by name on the form before the save; every other code field stays empty, so no list and no
// report later shows a code nobody chose.
TEST_F(StaffEditTest, ANewRecordSavedUntouchedStoresNoCodeNobodyChose) {
    codeEntry("政治面貌", "01", "群众");
    codeEntry("文化程度", "02", "大专");  // the list has entries, but none "01"
    codeEntry("职务名称", "01", "店员");
    const struct {
        const char* column;
        const char* stored;
        const char* shown;
    } cases[] = {
        {"mz", "01", "汉族"}, {"zzmm", "01", "群众"}, {"xzzw", "01", "店员"}, {"htlx", "01", "固定期限"},
        {"whcd", "", ""},     {"rylb", "", ""},       {"hyzk", "", ""},       {"xw", "", ""},
        {"sxzy", "", ""},     {"jszc", "", ""},       {"hkxz", "", ""},       {"lgbz", "1", "在职"},
    };
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    w->cb_a->triggerClicked();
    ASSERT_EQ(w->ii_action, 1);
    DataView* f = w->dw_2;
    auto* form = f->findChild<DataViewForm*>();
    ASSERT_NE(form, nullptr);
    for (const auto& c : cases) {
        EXPECT_EQ(f->getItemString(1, c.column), c.stored) << c.column;
        EXPECT_EQ(form->editor(c.column)->text().trimmed(), QString::fromUtf8(c.shown)) << c.column;
    }
    type(f, 1, "ygxm", QStringLiteral("赵六"));
    w->cb_yes->triggerClicked();
    ASSERT_TRUE(messages->texts().isEmpty()) << messages->texts().join("; ").toStdString();
    Values stored;
    QStringList columns;
    for (const auto& c : cases) columns << QString::fromLatin1(c.column);
    ASSERT_EQ(session->sqlca.selectInto(
                  QStringLiteral("SELECT %1 FROM rs_ygzl WHERE ygxm = ?").arg(columns.join(u", ")),
                  {QStringLiteral("赵六")}, stored),
              0);
    for (qsizetype i = 0; i < columns.size(); ++i)
        EXPECT_EQ(stored.value(i).toString(), QString::fromUtf8(cases[i].stored)) << cases[i].column;
}

// An addition given up leaves the heading of the staff member shown before it.
TEST_F(StaffEditTest, AnAdditionGivenUpLeavesTheHeadingItFound) {
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    w->dw_1->setRow(listRow(w, "000001"));
    w->cb_m_clicked();
    EXPECT_EQ(w->st_xx->text(), "[0001]张三: 基本资料");
    w->dw_2_key(vk::Escape);
    ASSERT_EQ(shown(w), QStringList{"dw_1"});
    w->cb_a->triggerClicked();
    EXPECT_EQ(w->st_xx->text(), "[新增]: 基本资料");
    w->cb_no->triggerClicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(w->st_xx->text(), "[0001]张三: 基本资料");
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_ygzl"), 2);
}

TEST_F(StaffEditTest, ModifyingKeepsItsNumberRefusesAnothersAndRewritesTheYearlyTables) {
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    w->dw_1->setRow(listRow(w, "000001"));
    w->cb_b->triggerClicked();
    ASSERT_EQ(w->ii_action, 2);
    EXPECT_EQ(w->st_xx->text(), "[0001]张三: 基本资料");
    type(w->dw_2, 1, "ygbh", QStringLiteral("2"));
    messages->clear();
    w->cb_yes->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"工号重复不能录入!!!"});
    EXPECT_EQ(w->ii_action, 2);  // still editing, nothing written
    EXPECT_EQ(text("SELECT ygbh FROM rs_ygzl WHERE rylsh = '000001'"), "0001");

    messages->clear();
    type(w->dw_2, 1, "ygbh", QStringLiteral("1"));
    type(w->dw_2, 1, "ygxm", QStringLiteral("张三丰"));
    type(w->dw_2, 1, "cwbh", QStringLiteral("3"));
    w->cb_yes->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("; ").toStdString();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(text("SELECT ygxm FROM rs_ygzl WHERE rylsh = '000001'"), "张三丰");
    EXPECT_EQ(text("SELECT czrq FROM rs_ygzl WHERE rylsh = '000001'"), "20240506");
    EXPECT_EQ(beds(), "[3:张三丰]");
    // This month's rows follow the record; last month's keep their copy.
    EXPECT_EQ(text("SELECT ygxm FROM kq_rr2024 WHERE kqrq = '20240506'"), "张三丰");
    EXPECT_EQ(text("SELECT ygxm FROM kq_rr2024 WHERE kqrq = '20240406'"), "张三");
}

// A card typed with the departure, up to the 20 characters the form takes, is kept whole and wrapped
// once in the record however often it is saved again, and the form shows it whole; this month's yearly
// rows get it plain.
TEST_F(StaffEditTest, AStaffMemberWhoLeftHasTheCardWrappedOnce) {
    codeEntry("在职标志", "4", "辞职");
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    for (const QString& card : {QStringLiteral("K01"), QStringLiteral("K1234567890123456789")}) {
        SCOPED_TRACE(card.toStdString());
        for (int i = 0; i < 2; ++i) {
            w->sle_xm->setText(QStringLiteral("0001"));
            w->wf_dw_find();
            ASSERT_EQ(w->dw_1->rowCount(), 1);
            w->cb_b->triggerClicked();
            if (i == 0) {
                type(w->dw_2, 1, "ygkh", card);
                type(w->dw_2, 1, "lgbz", QStringLiteral("4"));
            } else {
                w->dw_2->setColumn(QStringLiteral("ygkh"));
                EXPECT_EQ(w->dw_2->getText(), u'[' + card + u']');
            }
            messages->clear();
            w->cb_yes->triggerClicked();
            EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("; ").toStdString();
            EXPECT_EQ(w->ii_action, 0);
            EXPECT_EQ(text("SELECT ygkh FROM rs_ygzl WHERE rylsh = '000001'"), u'[' + card + u']');
            EXPECT_EQ(text("SELECT lgsj FROM rs_ygzl WHERE rylsh = '000001'"), "20240506");
        }
        EXPECT_EQ(text("SELECT ygkh FROM kq_rr2024 WHERE kqrq = '20240506'"), card);
    }
}

// The card field takes 20 typed characters, also in the record of one who left, whose wrapped card is
// longer than that.
TEST_F(StaffEditTest, TheCardTakesTwentyTypedCharacters) {
    codeEntry("在职标志", "4", "辞职");
    const QString twenty = QStringLiteral("K1234567890123456789");
    staff("000003", "0003", "王六", {{"ygkh", u'[' + twenty + u']'}, {"lgbz", "4"}});
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    w->dw_1->setRow(listRow(w, "000002"));
    w->cb_b->triggerClicked();
    ASSERT_EQ(w->ii_action, 2);
    type(w->dw_2, 1, "ygkh", twenty + u'X');
    messages->clear();
    w->cb_yes->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("; ").toStdString();
    EXPECT_EQ(text("SELECT ygkh FROM rs_ygzl WHERE rylsh = '000002'"), twenty);

    w->sle_xm->setText(QStringLiteral("0003"));
    w->wf_dw_find();
    ASSERT_EQ(w->dw_1->rowCount(), 1);
    w->cb_b->triggerClicked();
    ASSERT_EQ(w->ii_action, 2);
    messages->clear();
    type(w->dw_2, 1, "ygkh", QStringLiteral("L1234567890123456789X"));
    EXPECT_EQ(messages->texts(), QStringList{"员工卡号最多20个字符!!!"});
    type(w->dw_2, 1, "ygkh", QStringLiteral("L1234567890123456789"));
    messages->clear();
    w->cb_yes->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("; ").toStdString();
    EXPECT_EQ(text("SELECT ygkh FROM rs_ygzl WHERE rylsh = '000003'"), "[L1234567890123456789]");
}

TEST_F(StaffEditTest, AnEmptyNameIsRefusedAndKeepsTheEdit) {
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    w->cb_a->triggerClicked();
    w->cb_yes->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"职员姓名不能为空!!!"});
    EXPECT_EQ(w->ii_action, 1);
    EXPECT_EQ(w->dw_2->getColumnName(), "ygxm");
    EXPECT_EQ(count("SELECT count(*) FROM rs_ygzl"), 2);
    w->cb_no->triggerClicked();
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_EQ(count("SELECT count(*) FROM rs_ygzl"), 2);
}

// Every page: the add gives an empty page its first row, the modify opens the stored rows, Enter appends,
// and the confirm saves, numbered; the window is back on the list afterwards.
TEST_F(StaffEditTest, EveryPageAddsModifiesAndSaves) {
    codeEntry("技术职称", "01", "高级");
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    const long staffRow = listRow(w, "000002");
    for (const staffrec::SubRecordPage& p : staffrec::subRecordPages()) {
        SCOPED_TRACE(p.table.toStdString());
        // What is typed into the page's main column, and what is stored (lookups store the code).
        QString mainValue = QStringLiteral("一"), stored = mainValue;
        if (p.mainColumn == u"gzmc") mainValue = stored = QStringLiteral("基本工资");
        if (p.mainColumn == u"htlx") mainValue = QStringLiteral("固定期限"), stored = QStringLiteral("01");
        if (p.mainColumn == u"jszg") mainValue = QStringLiteral("高级"), stored = QStringLiteral("01");
        if (p.mainColumn.endsWith(u"rq")) mainValue = stored = QStringLiteral("20240101");
        w->dw_1->setRow(staffRow);
        w->pageButton(p.number)->triggerClicked();
        ASSERT_EQ(w->ii_table, p.number);
        DataView* g = w->grid(p.number);
        w->cb_a->triggerClicked();
        EXPECT_EQ(w->ii_action, 1);
        ASSERT_EQ(g->rowCount(), 1);
        EXPECT_EQ(g->getItemString(1, "rylsh"), "000002");
        EXPECT_EQ(g->getItemString(1, "xh"), "1");
        EXPECT_EQ(g->getItemString(1, "czrq"), "20240506");
        EXPECT_EQ(g->getColumnName(), p.entryColumn);
        EXPECT_EQ(enabled(w), (QStringList{"cb_no", "cb_yes"}));
        type(g, 1, p.mainColumn.toLatin1().constData(), mainValue);
        w->cb_yes->triggerClicked();
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("; ").toStdString();
        EXPECT_EQ(w->ii_action, 0);
        EXPECT_EQ(w->ii_table, 1);
        EXPECT_EQ(shown(w), QStringList{"dw_1"});
        EXPECT_EQ(
            column(QStringLiteral("SELECT %1 FROM %2 WHERE rylsh = '000002'").arg(p.mainColumn, p.table)),
            QStringList{stored});

        // Modify: the stored row, and a second one appended by Enter in the append column.
        w->dw_1->setRow(staffRow);
        w->pageButton(p.number)->triggerClicked();
        w->cb_b->triggerClicked();
        EXPECT_EQ(w->ii_action, 2);
        ASSERT_EQ(g->rowCount(), 1);
        g->setRow(1);
        g->setColumn(p.appendColumn);
        if (g->getItem(1, p.requiredColumn).isNull()) g->setItem(1, p.requiredColumn, QStringLiteral("x"));
        w->grid_key(p.number, vk::Enter);
        ASSERT_EQ(g->rowCount(), 2);
        EXPECT_EQ(g->getItemString(2, "xh"), "2");
        EXPECT_EQ(g->getColumnName(), p.focusColumn);
        type(g, 2, p.mainColumn.toLatin1().constData(), mainValue);
        w->cb_yes->triggerClicked();
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("; ").toStdString();
        EXPECT_EQ(column(QStringLiteral("SELECT xh FROM %1 WHERE rylsh = '000002' ORDER BY xh").arg(p.table)),
                  (QStringList{"1", "2"}));
    }
    // The pay items of the record page are the pay page's.
    w->dw_1->setRow(staffRow);
    w->cb_m_clicked();
    EXPECT_EQ(column(w->dw_10, "gzmc"), (QStringList{"基本工资", "基本工资"}));
}

TEST_F(StaffEditTest, ConfirmingAnUntouchedNewRowDropsIt) {
    row("rs_jtcy", {{"rylsh", "000002"}, {"xh", "3"}, {"cyxm", "乙"}});
    row("rs_jtcy", {{"rylsh", "000002"}, {"xh", "1"}, {"cyxm", "甲"}});
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    w->dw_1->setRow(listRow(w, "000002"));
    w->pageButton(9)->triggerClicked();
    w->cb_a->triggerClicked();
    EXPECT_EQ(w->dw_9->rowCount(), 2);  // a page with rows gets none
    w->cb_yes->triggerClicked();
    EXPECT_EQ(column("SELECT xh || cyxm FROM rs_jtcy ORDER BY xh"), (QStringList{"1甲", "2乙"}));
}

TEST_F(StaffEditTest, DeletingAWholeRecordFollowsTheDayRule) {
    for (const QString& t : staffrec::subRecordTables()) row(t, {{"rylsh", "000001"}, {"xh", "1"}});
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    // Last saved on another day: refused for department 05.
    w->dw_1->setRow(listRow(w, "000001"));
    messages->answer(1, QStringLiteral("确实要删除当前职员的所有资料吗？"));
    w->cb_x->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "原始资料不能删除!!!");
    EXPECT_EQ(count("SELECT count(*) FROM rs_ygzl WHERE rylsh = '000001'"), 1);
    // Answering No deletes nothing.
    messages->answer(2, QStringLiteral("确实要删除当前职员的所有资料吗？"));
    w->cb_x->triggerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM rs_ygzl WHERE rylsh = '000001'"), 1);

    // The privileged department deletes it, its sub-records and its bed, from the record page.
    session->gs_pbmbh = QStringLiteral("02");
    w->dw_1->setRow(listRow(w, "000001"));
    w->cb_m_clicked();
    messages->clear();
    messages->answer(1);
    w->cb_x->triggerClicked();
    EXPECT_EQ(messages->texts().last(), "当前职员所有资料已经删除!!!");
    EXPECT_EQ(count("SELECT count(*) FROM rs_ygzl WHERE rylsh = '000001'"), 0);
    for (const QString& t : staffrec::subRecordTables())
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(t)), 0) << t.toStdString();
    EXPECT_EQ(beds(), "");
    EXPECT_EQ(count("SELECT ssrs FROM rs_ygss WHERE ssbh = 'S01'"), 0);
    EXPECT_EQ(w->ii_table, 1);
    EXPECT_EQ(column(w->dw_1, "rylsh"), QStringList{"000002"});
    // The attendance rows stay.
    EXPECT_EQ(count("SELECT count(*) FROM kq_rr2024 WHERE rylsh = '000001'"), 2);

    // Saved today: department 05 may delete it from the list.
    session->gs_pbmbh = QStringLiteral("05");
    w->dw_1->setRow(1);
    messages->answer(1);
    w->cb_x->triggerClicked();
    EXPECT_EQ(count("SELECT count(*) FROM rs_ygzl"), 0);
}

TEST_F(StaffEditTest, DeletingARowOfAPageKeepsThePosition) {
    w_rs_zyzl* w = openFamilyPage(3);
    ASSERT_NE(w, nullptr);
    messages->answer(1, QStringLiteral("确实要删除当前记录吗？"));
    w->cb_x->triggerClicked();
    EXPECT_EQ(column("SELECT cyxm FROM rs_jtcy ORDER BY xh"), (QStringList{"成员1", "成员3"}));
    EXPECT_EQ(column(w->dw_9, "cyxm"), (QStringList{"成员1", "成员3"}));
    EXPECT_EQ(w->dw_9->getRow(), 2);
    EXPECT_EQ(w->ii_table, 9);
    EXPECT_EQ(w->ii_action, 0);
}

// A delete the database refuses keeps the row on its page, behind the message that tells it as after it.
TEST_F(StaffEditTest, ARefusedDeleteOfAPagesRowKeepsItShownBehindItsMessage) {
    w_rs_zyzl* w = openFamilyPage(2);
    ASSERT_NE(w, nullptr);
    const bool pg = backend() == Backend::PostgreSQL;
    const auto readOnly = [&](bool on) {
        exec(pg ? QStringLiteral("SET default_transaction_read_only = %1").arg(on ? "on" : "off")
                : QStringLiteral("PRAGMA query_only = %1").arg(on ? "ON" : "OFF"));
    };
    readOnly(true);
    messages->clear();
    messages->answer(1, QStringLiteral("确实要删除当前记录吗？"));
    {
        ListBehindMessages behind(w->dw_9);
        w->cb_x->triggerClicked();
        EXPECT_EQ(behind.shown, (QList<long>{2, 2})) << "the question and the refusal";
    }
    ASSERT_EQ(messages->shown().size(), 2) << messages->texts().join("\n").toStdString();
    EXPECT_TRUE(messages->shown().last().text.startsWith("删除失败，原记录保持不变!!!"))
        << messages->shown().last().text.toStdString();
    readOnly(false);
    EXPECT_EQ(column(w->dw_9, "cyxm"), (QStringList{"成员1", "成员2"}));
    EXPECT_EQ(count("SELECT count(*) FROM rs_jtcy"), 2);
}

}  // namespace
}  // namespace pelmo::test
