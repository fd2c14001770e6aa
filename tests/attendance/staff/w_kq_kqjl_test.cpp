/*
 * Drives the registration window w_kq_kqjl and its item dialog w_kq_kqxx as a clerk would, then
 * compares the widgets, the message texts and the rows of kq_kqjl. The window has two lists: the
 * staff in dw_6 under rb_1, where ticks are set, and the registrations in dw_7 under rb_2. A press
 * on cb_r opens the dialog, which hands its answer back through session->gs_find. The dialog's
 * handler therefore has to be set with whenOpened before the press. Message texts pile up in
 * messages, so a test clears them between steps whose texts it compares.
 */
#include "base/staff/registrations.h"
#include "attendance/register/w_kq_kqjl.h"
#include "attendance/register/w_kq_kqxx.h"
#include "runtime/core/clock.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/radiobutton.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "support/frame_shots.h"
#include "staff_fixture.h"

using namespace pelmo;

namespace {

// Adds a small item table to the staff fixture, plus helpers that load a list, tick staff, answer
// the dialog and seed registrations.
class RegistrationWindowTest : public test::StaffWindowTest {
protected:
    void SetUp() override {
        StaffWindowTest::SetUp();
        // A skip or fatal failure inside the base SetUp ends that function alone, not this one, so
        // it has to be asked for before the insert touches the database.
        if (IsSkipped() || HasFatalFailure()) return;
        // The codes lie on both sides of the dialog's limit: 01 and 08 are not offered, 09 and 19
        // are.
        exec(
            "INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('01', '正常上班'), ('08', '旷工'), ('09', '事假'), "
            "('19', '出差')");
    }
    w_kq_kqjl* openRegistrations() { return openFromMenu<w_kq_kqjl>("m_mf_k_2", "w_kq_kqjl"); }
    // Choosing the node and loading its list are separate steps. The double click handler is
    // called directly and fills the list that the radio buttons choose.
    void node(w_kq_kqjl* w, const QString& label) {
        chooseNode(w->tv_bm, label);
        w->tv_bm_doubleclicked();
    }
    // Leaves the staff list sorted by ygbh with a tick on each row. rb_1 has to be set before the
    // node is opened, or the node would load registrations instead of staff. Ticks come last
    // because they sit in the loaded rows, in column bz as "1". Rows count from 1.
    void tickAll(w_kq_kqjl* w) {
        w->rb_1->setChecked(true);
        node(w, "总店");
        w->dw_6->setSort("ygbh A");
        w->dw_6->sort();
        for (long r = 1; r <= w->dw_6->rowCount(); ++r) w->dw_6->setItem(r, "bz", "1");
    }
    /// Presses "&R 登记" and answers the dialog with the item and range.
    void registerItem(w_kq_kqjl* w, const QString& item, const QString& from, const QString& fromTime,
                      const QString& to, const QString& toTime) {
        // The item is given as the full list entry, such as "[09] 事假"; the dialog takes the code
        // 09 out of it.
        whenOpened("w_kq_kqxx", [=](Window& dlg) {
            auto& d = static_cast<w_kq_kqxx&>(dlg);
            d.em_ksrq->setText(from);
            d.em_kssj->setText(fromTime);
            d.em_jsrq->setText(to);
            d.em_jssj->setText(toTime);
            d.ddlb_xm->setText(item);
            d.cb_1->triggerClicked();
        });
        w->cb_r_clicked();
    }
    // Writes a registration straight into the table, past the window and its checks. Dates are
    // eight digits, as in "20240502", and the times are fixed at 08:00:00 and 17:00:00, so ranges
    // differ by their days alone.
    void registration(const QString& rylsh, const QString& ygbh, const QString& name, const QString& qsrq,
                      const QString& zzrq, const QString& kqbm = "09", const QString& bmbh = "0101") {
        exec(
            "INSERT INTO kq_kqjl (rylsh, ygbh, ygxm, kqbm, gsbh, bmbh, qsrq, qssj, zzrq, zzsj) VALUES (?, ?, "
            "?, ?, "
            "'01', ?, ?, '08:00:00', ?, '17:00:00')",
            {rylsh, ygbh, name, kqbm, bmbh, qsrq, zzrq});
    }
};

// The edit fields show dates with dots, while is_ksrq and is_jsrq hold the same days as eight
// digits, the form the table uses. The period runs from the first of the month to today.
TEST_F(RegistrationWindowTest, OpensFromTheMenuOnTheMonthSoFar) {
    w_kq_kqjl* w = openRegistrations();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->em_ksrq->text(), "2024.05.01");
    EXPECT_EQ(w->em_jsrq->text(), "2024.05.06");
    EXPECT_EQ(w->is_ksrq, "20240501");
    EXPECT_EQ(w->is_jsrq, "20240506");
    EXPECT_TRUE(w->rb_1->isChecked());
    EXPECT_EQ(w->st_sl->text(), "");
    EXPECT_FALSE(w->dw_8->isVisibleTo(w));
}

TEST_F(RegistrationWindowTest, TheItemDialogOffersItemsAbove08AndAnswersTheRange) {
    w_kq_kqjl* w = openRegistrations();
    ASSERT_TRUE(w);
    whenOpened("w_kq_kqxx", [this](Window& dlg) {
        auto& d = static_cast<w_kq_kqxx&>(dlg);
        EXPECT_EQ(d.em_ksrq->text(), "2024.05.06");
        EXPECT_EQ(d.em_kssj->text(), "00:00:00");
        // The blank entry, 09 and 19. Entries count from 1 with the blank first, so entry 2 is 09.
        EXPECT_EQ(d.ddlb_xm->totalItems(), 3);
        EXPECT_EQ(d.ddlb_xm->text(2), "[09] 事假");
        d.cb_1->triggerClicked();  // the blank entry: said, and the dialog stays
        EXPECT_FALSE(d.isClosed());
        EXPECT_EQ(messages->texts(), QStringList{"请先选择需要登记的考勤项目!!!"});
        messages->clear();
        d.em_ksrq->setText("2024.03.01");
        d.em_kssj->setText("08:30:00");
        d.em_jsrq->setText("2024.03.02");
        d.em_jssj->setText("17:00:00");
        d.ddlb_xm->setText("[09] 事假");
        d.cb_1->triggerClicked();
    });
    w->openWindow("w_kq_kqxx");
    // A reference, so the checks after the second dialog read the current answer and not a copy of
    // the first.
    const str_data& g = session->gs_find;
    // A confirmed answer carries "1" in scode, the two days in sname and svalue, their times in
    // sfilter and wtitle, and the bare item code in dwname. Dates lose their dots on the way:
    // 2024.03.01 becomes 20240301.
    EXPECT_EQ(g.scode, "1");
    EXPECT_EQ(g.sname, "20240301");
    EXPECT_EQ(g.svalue, "20240302");
    EXPECT_EQ(g.sfilter, "08:30:00");
    EXPECT_EQ(g.wtitle, "17:00:00");
    EXPECT_EQ(g.dwname, "09");
    whenOpened("w_kq_kqxx", [](Window& dlg) { static_cast<w_kq_kqxx&>(dlg).cb_3->triggerClicked(); });
    w->openWindow("w_kq_kqxx");
    // Cancelling has to empty what the first answer left behind; otherwise the old range and item
    // would read as a fresh confirmation.
    EXPECT_TRUE(g.scode.isEmpty() && g.sname.isEmpty() && g.dwname.isEmpty() && g.sfilter.isEmpty());
}

// "&R 登记" opens the item dialog on the period the window shows: today (2024.05.06) while the period holds
// it, else the period's first day.
TEST_F(RegistrationWindowTest, TheItemDialogOpensOnTheDaysTheWindowShows) {
    // At least one staff member must be there to tick, since cb_r refuses before opening the
    // dialog when nobody is ticked.
    staff("000001", "0001", "张三");
    w_kq_kqjl* w = openRegistrations();
    ASSERT_TRUE(w);
    // Today is the last day of the first period and lies inside the fourth, so both offer it. It
    // comes after the whole of March and before 10 May, so those two offer their first day,
    // 2024.03.01 and 2024.05.10.
    const struct {
        const char* from;
        const char* to;
        const char* offered;
    } cases[] = {{"2024.05.01", "2024.05.06", "2024.05.06"},
                 {"2024.03.01", "2024.03.31", "2024.03.01"},
                 {"2024.05.10", "2024.05.31", "2024.05.10"},
                 {"2024.04.20", "2024.05.20", "2024.05.06"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        w->em_ksrq->setText(c.from);
        // The handler is called by hand after the text is set; it takes the field over into the
        // window's period.
        w->em_ksrq_modified();
        w->em_jsrq->setText(c.to);
        w->em_jsrq_modified();
        tickAll(w);
        // Starts empty in each pass, so a dialog that did not open fails the comparison below.
        QString shown;
        whenOpened("w_kq_kqxx", [&shown](Window& dlg) {
            auto& d = static_cast<w_kq_kqxx&>(dlg);
            shown = d.em_ksrq->text() + u' ' + d.em_kssj->text() + u'-' + d.em_jsrq->text() + u' ' +
                    d.em_jssj->text();
            d.cb_3->triggerClicked();
        });
        w->cb_r_clicked();
        // One arg call fills both %1, so the offered day is expected as start and end alike, each
        // at midnight: "2024.05.06 00:00:00-2024.05.06 00:00:00" for the first case.
        EXPECT_EQ(shown, QStringLiteral("%1 00:00:00-%1 00:00:00").arg(QString::fromLatin1(c.offered)));
        EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqjl"), 0);
    }
}

// A new installation has no attendance item: the dialog gives it the built-in ones to choose from;
// an item table that has items keeps them as they are.
TEST_F(RegistrationWindowTest, TheItemDialogOnANewInstallationOffersTheBuiltInItems) {
    // Takes out the four items from SetUp, so the dialog finds an empty table.
    exec("DELETE FROM kq_kqxm");
    w_kq_kqjl* w = openRegistrations();
    ASSERT_TRUE(w);
    QStringList offered;
    whenOpened("w_kq_kqxx", [&](Window& dlg) {
        auto& d = static_cast<w_kq_kqxx&>(dlg);
        for (long i = 1; i <= d.ddlb_xm->totalItems(); ++i) offered << d.ddlb_xm->text(i);
        d.cb_3->triggerClicked();
    });
    w->openWindow("w_kq_kqxx");
    ASSERT_EQ(offered.size(), 14) << offered.join(u'|').toStdString();  // the blank, 09 to 20 and 55
    EXPECT_EQ(offered.value(1), "[09] 事假");
    EXPECT_EQ(offered.last(), "[55] 其它");
    // The table holds 21 items while the dialog offered 13 besides the blank; the other eight are
    // stored but not offered.
    EXPECT_EQ(committedValue("SELECT COUNT(*) FROM kq_kqxm").toInt(), 21);

    // One item is enough to count as a filled table. Were the built-in ones added again, the
    // second dialog would list 14 entries instead of two.
    exec("DELETE FROM kq_kqxm WHERE kqbm <> '10'");
    offered.clear();
    whenOpened("w_kq_kqxx", [&](Window& dlg) {
        auto& d = static_cast<w_kq_kqxx&>(dlg);
        for (long i = 1; i <= d.ddlb_xm->totalItems(); ++i) offered << d.ddlb_xm->text(i);
        // A refused confirmation leaves the dialog open, so the handler has to cancel it
        // afterwards to let openWindow return.
        d.cb_1->triggerClicked();  // nothing chosen
        d.cb_3->triggerClicked();
    });
    messages->clear();
    w->openWindow("w_kq_kqxx");
    EXPECT_EQ(offered, (QStringList{"", "[10] 病假"}));
    EXPECT_EQ(messages->texts(), QStringList{"请先选择需要登记的考勤项目!!!"});
}

// A range that covers no minute (the dialog's defaults, today 00:00:00 twice, or an end before the start)
// is said in the dialog, which stays for the times: nothing is registered until the end lies after the
// start, and then the whole day registers as the clerk typed it.
TEST_F(RegistrationWindowTest, ARangeThatCoversNoMinuteIsSaidAndTheDialogStaysForTheTimes) {
    staff("000001", "0001", "张三");
    staff("000002", "0002", "李四", true);
    staff("000003", "0003", "王五");
    // The row of null pointers must come first, because the later rows overwrite the fields and
    // nothing puts the defaults back. In the third row the end time 17:00 is later than 08:00 but
    // the end day is earlier, so comparing times alone would let it through.
    const struct {
        const char* from;
        const char* fromTime;
        const char* to;
        const char* toTime;
    } empty[] = {{nullptr, nullptr, nullptr, nullptr},  // the defaults as the dialog opens
                 {"2024.05.06", "12:00:00", "2024.05.06", "09:00:00"},
                 {"2024.05.07", "08:00:00", "2024.05.06", "17:00:00"}};
    w_kq_kqjl* w = openRegistrations();
    ASSERT_TRUE(w);
    tickAll(w);
    // The count is compared as a difference, before and after the one accepted range.
    const long long before = count("SELECT COUNT(*) FROM kq_kqjl");
    QStringList said;
    whenOpened("w_kq_kqxx", [&](Window& dlg) {
        auto& d = static_cast<w_kq_kqxx&>(dlg);
        d.ddlb_xm->setText("[09] 事假");
        for (const auto& c : empty) {
            if (c.from) {
                d.em_ksrq->setText(c.from);
                d.em_kssj->setText(c.fromTime);
                d.em_jsrq->setText(c.to);
                d.em_jssj->setText(c.toTime);
            }
            messages->clear();
            d.cb_1->triggerClicked();
            // Notes the text together with whether the dialog is still open, so each of the three
            // refusals is checked for both at once.
            said << messages->texts().join(u'|') + (d.isClosed() ? " closed" : " stays");
            // Once the dialog has closed there is nothing left to fill in, so the handler stops
            // and the shorter list fails the check below.
            if (d.isClosed()) return;
        }
        d.em_ksrq->setText("2024.05.06");
        d.em_kssj->setText("00:00:00");
        d.em_jsrq->setText("2024.05.06");
        // The last second of the day. 00:00:00 on the same day would be an empty range again.
        d.em_jssj->setText("23:59:59");
        messages->clear();
        d.cb_1->triggerClicked();
    });
    w->cb_r_clicked();
    // Three refusals with the same text, one for each row of the table above.
    EXPECT_EQ(said,
              QStringList(3, "结束时间必须晚于开始时间!!!\n一整天请登记为当天 00:00:00 至 23:59:59。 stays"));
    EXPECT_EQ(messages->texts(), QStringList{"共有3个员工的事假记录已经登记成功!!!"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqjl"), before + 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqjl WHERE qsrq = '20240506' AND qssj = '00:00:00' AND "
                    "zzrq = '20240506' AND zzsj = '23:59:59'"),
              3);
}

TEST_F(RegistrationWindowTest, ThreeTickedStaffWithOneDuplicateRegisterTwo) {
    staff("000001", "0001", "张三");
    staff("000002", "0002", "李四", true);
    staff("000003", "0003", "王五");
    // Values that differ from the other staff, so the row read back below shows that klx and bz
    // are copied from the staff record.
    exec("UPDATE rs_ygzl SET klx = '2', bz = '注' WHERE rylsh = '000003'");
    // Same range, another item: a duplicate all the same.
    exec(
        "INSERT INTO kq_kqjl (rylsh, kqbm, qsrq, qssj, zzrq, zzsj) VALUES ('000002', '19', '20240301', "
        "'08:30:00', "
        "'20240302', '17:00:00')");
    w_kq_kqjl* w = openRegistrations();
    ASSERT_TRUE(w);
    // Nobody is ticked yet, so the press is refused without a dialog.
    w->cb_r_clicked();
    EXPECT_EQ(messages->texts(), QStringList{"请先选择需要登记考勤事项的员工!!!"});
    messages->clear();
    tickAll(w);
    w->rb_2->setChecked(true);  // ticks exist, but the records are chosen
    w->cb_r_clicked();
    EXPECT_EQ(messages->texts(), QStringList{"请先选择需要登记考勤事项的员工!!!"});
    messages->clear();
    w->rb_1->setChecked(true);
    // Three are ticked and 000002 already holds this exact range, so two are inserted and the
    // message counts two.
    registerItem(w, "[09] 事假", "2024.03.01", "08:30:00", "2024.03.02", "17:00:00");
    EXPECT_EQ(messages->texts(), QStringList{"共有2个员工的事假记录已经登记成功!!!"});
    // The seeded row and the two new ones.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqjl"), 3);
    const QList<Values> row = session->sqlca.selectAll(
        "SELECT rylsh, ygbh, kqbm, gsbh, bmbh, ksbh, bzbh, bcbh, klx, ygxm, qsrq, qssj, zzrq, zzsj, czrq, "
        "czsj, czy, "
        "bz FROM kq_kqjl WHERE rylsh = '000003'");
    // The unit codes, klx, ygxm and bz come from the staff record, the range from the dialog, and
    // czrq and czsj from the fixed clock. ygxm and czy happen to hold the same name; the schedule
    // tests find the same czy on another person's row, so it is the operator's stamp.
    EXPECT_EQ(row, (QList<Values>{{"000003", "0003", "09", "01", "0101", "010101", "01010101", "01", "2",
                                   "王五", "20240301", "08:30:00", "20240302", "17:00:00", "20240506",
                                   "09:30:00", "王五", "注"}}));
    // The registrations list is shown, and the choice says so; the period does not hold March, so
    // nothing is listed.
    EXPECT_TRUE(w->dw_7->isVisibleTo(w));
    EXPECT_TRUE(w->rb_2->isChecked());
    EXPECT_FALSE(w->rb_1->isChecked());
    EXPECT_TRUE(test::keepShot(*w, "w_kq_kqjl-registered"));

    // Back to the staff, again, any item: nothing is inserted and the staff list comes back.
    w->rb_1->triggerClicked();
    EXPECT_TRUE(w->dw_6->isVisibleTo(w));
    // The staff list is loaded afresh and has to be ticked again.
    tickAll(w);
    messages->clear();
    // By now each of the three holds this range, under 19 or 09, so another item finds nobody left
    // to register.
    registerItem(w, "[19] 出差", "2024.03.01", "08:30:00", "2024.03.02", "17:00:00");
    EXPECT_EQ(messages->texts(), QStringList{"没有选定可以登记出差信息的员工!!!"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqjl"), 3);
    EXPECT_TRUE(w->dw_6->isVisibleTo(w));
    EXPECT_TRUE(w->rb_1->isChecked());

    // One second later at the end is another range.
    messages->clear();
    tickAll(w);
    // Ranges are compared for equality, not overlap: 17:00:01 against 17:00:00 is a new range, and
    // all three register although the periods nearly coincide.
    registerItem(w, "[09] 事假", "2024.03.01", "08:30:00", "2024.03.02", "17:00:01");
    EXPECT_EQ(messages->texts(), QStringList{"共有3个员工的事假记录已经登记成功!!!"});
    EXPECT_TRUE(w->rb_2->isChecked());
}

// Both ends have to lie in the period, and its bounds count as inside. For March, 000001 starts on
// 28 February and 000003 ends on 1 April, so both drop out. 000002 lies within, and 000004 on the
// 31st itself still belongs.
TEST_F(RegistrationWindowTest, ThePeriodListHoldsRegistrationsWhollyInsideThePeriod) {
    registration("000001", "0015", "张三", "20240228", "20240302");
    registration("000002", "2115", "李四", "20240305", "20240306");
    registration("000003", "1502", "王五", "20240330", "20240401");
    registration("000004", "0004", "赵15", "20240331", "20240331", "09", "0102");
    registration("000005", "0005", "钱七", "20230105", "20230105");
    w_kq_kqjl* w = openRegistrations();
    ASSERT_TRUE(w);
    w->em_ksrq->setText("2024.03.01");
    w->em_ksrq_modified();
    w->em_jsrq->setText("2024.03.31");
    w->em_jsrq_modified();
    w->rb_2->setChecked(true);
    // setChecked makes the choice; the click is what loads the list.
    w->rb_2->triggerClicked();
    EXPECT_EQ(column(w->dw_7, "rylsh"), (QStringList{"000002", "000004"}));
    EXPECT_EQ(w->st_sl->text(), "2");
    // dw_8 is the list for printing. It is filled along with dw_7 and carries the period in its
    // heading.
    EXPECT_EQ(w->dw_8->rowCount(), 2);
    EXPECT_EQ(w->dw_8->text("t_rq"), "2024.03.01---2024.03.31");
    EXPECT_EQ(w->dw_8->text("t_xfmc"), "职员考勤记录表");
    // 000004 was seeded with bmbh 0102, 000002 with the default 0101, so the department's node
    // keeps one of the two.
    node(w, "美容部");
    EXPECT_EQ(column(w->dw_7, "rylsh"), QStringList{"000004"});
    // A cleared period field keeps the period.
    w->em_jsrq->setText("");
    w->em_jsrq_modified();
    EXPECT_EQ(w->is_jsrq, "20240331");
    // The search ignores period and node.
    w->sle_xm->setText(" 15 ");
    w->sle_xm_modified();
    EXPECT_EQ(sorted(column(w->dw_7, "rylsh")), (QStringList{"000001", "000002", "000004"}));
}

// The row to be deleted is highlighted and the question names the staff member, the items the range's
// deletion removes and its days.
TEST_F(RegistrationWindowTest, ADoubleClickDeletesEveryRegistrationOfTheRowsRange) {
    registration("000001", "0001", "张三", "20240502", "20240503", "09");
    registration("000001", "0001", "张三", "20240502", "20240503", "19");
    registration("000001", "0001", "张三", "20240504", "20240504", "09");
    registration("000002", "0002", "李四", "20240505", "20240505", "21");  // an item without a name
    w_kq_kqjl* w = openRegistrations();
    ASSERT_TRUE(w);
    w->rb_2->setChecked(true);
    w->rb_2->triggerClicked();
    ASSERT_EQ(w->dw_7->rowCount(), 4);
    // Row 1 is for item 09, yet the question names both items, because the deletion goes by person
    // and range.
    const QString both =
        "确实要删除张三(0001)的事假、出差登记(2024.05.02 08:00:00 至 2024.05.03 17:00:00)吗？";
    // Row 3 becomes the current row and selectRow(0, false) takes the highlight off every row, so
    // the highlight checked below has to come from the double click.
    w->dw_7->setRow(3);
    w->dw_7->selectRow(0, false);
    // The answer is set before the double click that asks. 2 declines, so four rows remain.
    messages->answer(2, both);
    w->dw_7->setRow(1);
    w->dw_7_doubleclicked();
    EXPECT_TRUE(w->dw_7->isSelected(1));
    EXPECT_FALSE(w->dw_7->isSelected(3));
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqjl"), 4);
    w->dw_7->setRow(4);
    // Without a name in the item table the question falls back to the bare code, 21.
    messages->answer(2, "确实要删除李四(0002)的21登记(2024.05.05 08:00:00 至 2024.05.05 17:00:00)吗？");
    w->dw_7_doubleclicked();
    EXPECT_TRUE(w->dw_7->isSelected(4) && !w->dw_7->isSelected(1));
    messages->clear();
    w->dw_7->setRow(1);
    messages->answer(1, both);
    w->dw_7_doubleclicked();
    EXPECT_EQ(messages->texts(), (QStringList{both, "当前登记项目已经删除!!!"}));
    // One confirmed double click removes both rows of the range, leaving two of four.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kq_kqjl"), 2);
    EXPECT_EQ(w->dw_7->rowCount(), 3);  // the row leaves the list and its count; the printed list keeps it
    EXPECT_EQ(w->st_sl->text(), "3");
    EXPECT_EQ(w->dw_8->rowCount(), 4);
}

TEST_F(RegistrationWindowTest, PrintingAsksOnlyWithRegistrationsShown) {
    registration("000001", "0001", "张三", "20240502", "20240503");
    w_kq_kqjl* w = openRegistrations();
    ASSERT_TRUE(w);
    // No answer is prepared here. A question in staff mode would turn up in the texts compared at
    // the end, which hold exactly one.
    w->cb_print_clicked();  // staff mode
    w->rb_2->setChecked(true);
    w->rb_2->triggerClicked();
    // 2 declines, so the question is checked without anything being printed.
    messages->answer(2, "需要打印考勤记录吗？");
    w->cb_print_clicked();
    EXPECT_EQ(messages->texts(), QStringList{"需要打印考勤记录吗？"});
}

}  // namespace
