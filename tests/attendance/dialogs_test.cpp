/*
 * Opens the attendance dialogs as modal windows, works their controls from a script and checks
 * what comes back in gs_find, the session record that dialog and caller share. Values put there
 * before opening act as presets or as leftovers to be cleared; those read after the window has
 * closed are its answer, with scode telling the outcome. The manual punch window is also checked
 * by the rows it writes to the yearly punch table. Message texts pile up in order, so a test that
 * opens several dialogs clears them before counting again.
 */
#include "attendance/punch/w_kq_bkxx.h"
#include "attendance/punch/w_kq_bkxx1.h"
#include "attendance/punch/w_kq_kqrq.h"
#include "attendance/register/w_kq_kqxx.h"
#include "attendance/schedule/w_kq_pbxx.h"
#include "attendance_fixture.h"
#include "base/reports/w_kq_dyxx.h"
#include "personnel/payroll/w_gz_gzny.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/printers.h"

#include <QApplication>

using namespace pelmo;

namespace {

class DialogTest : public test::AttendanceWindowTest {
protected:
    // A reference, not a copy: what a test writes here is what the next dialog finds, and the
    // window's own session().gs_find is the same record.
    str_data& find() { return session->gs_find; }
    /// Opens the response window and runs `script` inside its modal loop.
    template <class W>
    void open(const char* className, std::function<void(W&)> script) {
        // The script has to be registered before the window opens, because openWindow does not
        // come back while the modal loop runs. The closure keeps its own copy of the script. A
        // failed ASSERT_TRUE leaves only this lambda, which is enough to keep a window of the
        // wrong class from being dereferenced.
        whenOpened(QString::fromLatin1(className), [script](Window& w) {
            auto* typed = qobject_cast<W*>(&w);
            ASSERT_TRUE(typed);
            script(*typed);
        });
        // Returns once the window is closed, so each script must end by closing it, through a
        // button, a key or close(). Checks placed after open() therefore see the final answer.
        EXPECT_EQ(registry->openWindow(QString::fromLatin1(className)), 1);
    }
    // Row and column come first because setText writes into the current cell; acceptText then
    // commits it, which sets off the field's check or staff lookup. Static, so scripts that
    // capture nothing can call it.
    static void type(DataView* dw, const QString& column, const QString& text) {
        dw->setRow(1);
        dw->setColumn(column);
        dw->setText(text);
        dw->acceptText();
    }
};

// --- the date-range dialog -------------------------------------------------------------------------

TEST_F(DialogTest, TheDateDialogAnswersTheTwoDatesAsShownAndTouchesNothingElse) {
    // All five fields get a recognisable value: the first three must be replaced by the answer,
    // while wtitle and sfilter must come through unchanged.
    find().scode = "old";
    find().sname = "x";
    find().svalue = "y";
    find().wtitle = "标题";
    find().sfilter = "f";
    open<w_kq_kqrq>("w_kq_kqrq", [](w_kq_kqrq& w) {
        EXPECT_EQ(w.em_ks->text(), "2024.05.06");
        EXPECT_EQ(w.em_js->text(), "2024.05.06");
        EXPECT_EQ(w.focusWidget(), w.cb_1);
        EXPECT_EQ(w.session().gs_find.scode, "");  // cleared as it opens
        w.em_ks->setText("2024.05.09");            // a start after the end goes back as it is
        w.em_js->setText("2024.05.01");
        w.cb_1->triggerClicked();
    });
    // The range comes back unswapped, start 2024.05.09 in sname and end 2024.05.01 in svalue, so a
    // caller cannot take start <= end for granted.
    EXPECT_EQ(find().scode, "1");
    EXPECT_EQ(find().sname, "2024.05.09");
    EXPECT_EQ(find().svalue, "2024.05.01");
    EXPECT_EQ(find().wtitle, "标题");
    EXPECT_EQ(find().sfilter, "f");
}

TEST_F(DialogTest, TheDateDialogCancelledOrClosedAnswersNothing) {
    for (int how = 0; how < 3; ++how) {
        // Seeded like an earlier confirmed answer, so the empty fields checked below show that the
        // dialog clears them and does not merely leave them alone.
        find().scode = "1";
        find().sname = "2024.01.01";
        find().svalue = "2024.01.02";
        open<w_kq_kqrq>("w_kq_kqrq", [how](w_kq_kqrq& w) {
            if (how == 0) w.cb_2->triggerClicked();
            if (how == 1) w.close();
            if (how == 2) {
                // Enter and Esc on the dialog neither confirm nor cancel it.
                test::pressKey(vk::Enter, 0, w.em_ks);
                test::pressKey(vk::Escape, 0, &w);
                EXPECT_FALSE(w.isClosed());
                // Neither key has ended the modal loop, so the script must close the window
                // itself.
                w.close();
            }
        });
        EXPECT_EQ(find().scode, "") << how;
        EXPECT_EQ(find().sname, "") << how;
        EXPECT_EQ(find().svalue, "") << how;
    }
}

// --- the printer dialog ----------------------------------------------------------------------------

class PrinterDialogTest : public DialogTest {
protected:
    // The fixed printer list is static and would outlive the test; nullopt takes it away again
    // before the base fixture is torn down.
    void TearDown() override {
        Printers::setFixed(std::nullopt);
        DialogTest::TearDown();
    }
};

TEST_F(PrinterDialogTest, ShowsTheDefaultPrinterAndAnswersTheChoiceWithoutChangingAnySetting) {
    // The names come first, then the default's name. The default is deliberately not the first of
    // the sorted list, so the shown printer and dwname can be told apart.
    Printers::setFixed(Printers::Fixed{{"前台打印机", "Office Laser", "财务"}, "财务"});
    find().stable = "t";
    open<w_kq_dyxx>("w_kq_dyxx", [](w_kq_dyxx& w) {
        EXPECT_EQ(w.ddlb_printer->totalItems(), 3);
        EXPECT_EQ(w.ddlb_printer->text(), "财务");
        EXPECT_EQ(w.ddlb_xm->text(), "全刀");
        EXPECT_EQ(w.em_ks->text().trimmed(), "1");
        EXPECT_EQ(w.em_js->text().trimmed(), "999999");
        // The first of the sorted list, whichever printer is shown.
        EXPECT_EQ(w.session().gs_find.dwname, w.ddlb_printer->text(1));
        EXPECT_NE(w.ddlb_printer->text(1), "财务");
        w.ddlb_xm->setText("A4");
        w.cb_1->triggerClicked();
    });
    // On confirming, sname takes the printer, svalue the text of em_ks, sfilter that of em_js and
    // wtitle that of ddlb_xm; stable is not touched.
    EXPECT_EQ(find().scode, "1");
    EXPECT_EQ(find().sname, "财务");
    EXPECT_EQ(find().svalue, "1");
    EXPECT_EQ(find().sfilter, "999999");
    EXPECT_EQ(find().wtitle, "A4");
    EXPECT_EQ(find().stable, "t");
    EXPECT_EQ(Printers::defaultName(), "财务");
}

TEST_F(PrinterDialogTest, WithoutADefaultTheFirstPrinterIsOfferedAndCancelKeepsTheListsFirst) {
    // Given in reverse order, so that offering "A 打印机" proves the list is sorted before its first
    // entry is taken.
    Printers::setFixed(Printers::Fixed{{"B 打印机", "A 打印机"}, QString()});
    open<w_kq_dyxx>("w_kq_dyxx", [](w_kq_dyxx& w) {
        EXPECT_EQ(w.ddlb_printer->text(), "A 打印机");
        w.cb_3->triggerClicked();
    });
    EXPECT_EQ(find().scode, "");
    EXPECT_EQ(find().sname, "");
    EXPECT_EQ(find().wtitle, "");
    // dwname is filled as the dialog opens, not on confirming, so it survives a cancel that leaves
    // scode, sname and wtitle empty.
    EXPECT_EQ(find().dwname, "A 打印机");
    EXPECT_EQ(Printers::defaultName(), "");  // never made the default

    // With no printer at all the dialog can still be confirmed: scode is "1" and sname empty, so
    // scode alone does not tell a caller that a printer was chosen.
    Printers::setFixed(Printers::Fixed{{}, QString()});
    open<w_kq_dyxx>("w_kq_dyxx", [](w_kq_dyxx& w) { w.cb_1->triggerClicked(); });
    EXPECT_EQ(find().scode, "1");
    EXPECT_EQ(find().sname, "");
    EXPECT_EQ(find().dwname, "");
}

// 预览 answers the same choice as 打印, marked to be shown first.
TEST_F(PrinterDialogTest, PreviewAnswersTheChoiceToBeShownFirst) {
    Printers::setFixed(Printers::Fixed{{"前台打印机", "财务"}, "财务"});
    open<w_kq_dyxx>("w_kq_dyxx", [](w_kq_dyxx& w) {
        EXPECT_EQ(w.cb_2->text(), "预览");
        w.em_ks->setText("2");
        w.ddlb_xm->setText("A4");
        w.cb_2->triggerClicked();
    });
    // scode "2" stands for preview where 打印 gives "1"; the "2" in svalue is the separate value
    // typed into em_ks.
    EXPECT_EQ(find().scode, "2");
    EXPECT_EQ(find().sname, "财务");
    EXPECT_EQ(find().svalue, "2");
    EXPECT_EQ(find().wtitle, "A4");
}

TEST_F(PrinterDialogTest, EnterMovesFromFieldToField) {
    Printers::setFixed(Printers::Fixed{{"P1"}, "P1"});
    open<w_kq_dyxx>("w_kq_dyxx", [](w_kq_dyxx& w) {
        // QApplication::focusWidget() is null unless a window of the application is active, so the
        // dialog is activated before focus is followed.
        test::activate(&w);
        const QList<QWidget*> order{w.em_ks, w.em_js, w.ddlb_printer, w.ddlb_xm, w.cb_1};
        w.em_ks->setFocus();
        // Four presses for five controls: the loop stops before the last, so Enter is never
        // pressed on cb_1 and the dialog must still be open afterwards.
        for (int i = 0; i + 1 < order.size(); ++i) {
            EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
            test::pressKey(vk::Enter);
            test::processEvents();
        }
        EXPECT_EQ(QApplication::focusWidget(), w.cb_1);
        EXPECT_FALSE(w.isClosed());
        w.cb_3->triggerClicked();
    });
}

// --- the manual punch window -----------------------------------------------------------------------

class ManualPunchTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so it is tested
        // again here before the session's database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Serial, staff number, name and card number all differ, so a lookup by one of them cannot
        // pass by matching another.
        test::StaffRow a;
        a.rylsh = "000001";
        a.ygbh = "0001";
        a.ygxm = "张三";
        a.ygkh = "8001";
        test::insertStaff(session->sqlca, a);
        test::StaffRow b;
        b.rylsh = "000002";
        b.ygbh = "0002";
        b.ygxm = "李四";
        b.ygkh = "8002";
        b.lgbz = "0";  // has left
        b.bcbh = "02";
        test::insertStaff(session->sqlca, b);
    }
};

TEST_F(ManualPunchTest, OpensEmptyOnTodayOrWithThePresetStaffDateAndTime) {
    find().scode = "";
    open<w_kq_bkxx>("w_kq_bkxx", [](w_kq_bkxx& w) {
        EXPECT_EQ(w.dw_1->getItemString(1, "ygbh"), "");
        EXPECT_EQ(w.dw_1->getItemString(1, "skrq"), "20240506");
        EXPECT_EQ(w.dw_1->getItemString(1, "sksj"), "00:00:00");
        EXPECT_EQ(w.dw_1->getColumnName(), "ygbh");
        w.cb_4->triggerClicked();
    });
    EXPECT_EQ(find().scode, "");

    // The preset: scode holds the rylsh, not the staff number, sname the date and sfilter the time
    // as six digits, so "073015" shows as 07:30:15.
    find().scode = "000002";
    find().sname = "20240101";
    find().sfilter = "073015";
    open<w_kq_bkxx>("w_kq_bkxx", [](w_kq_bkxx& w) {
        EXPECT_EQ(w.dw_1->getItemString(1, "ygbh"), "0002");
        EXPECT_EQ(w.dw_1->getItemString(1, "ygxm"), "李四");
        EXPECT_EQ(w.dw_1->getItemString(1, "bcbh"), "02");
        EXPECT_EQ(w.dw_1->getItemString(1, "skrq"), "20240101");
        EXPECT_EQ(w.dw_1->getItemString(1, "sksj"), "07:30:15");
        w.cb_4->triggerClicked();
    });
}

TEST_F(ManualPunchTest, TheStaffFieldFindsByNumberNameOrCardAndClearsOnAMiss) {
    open<w_kq_bkxx>("w_kq_bkxx", [this](w_kq_bkxx& w) {
        type(w.dw_1, "ygbh", "8002");  // a card number, of someone who has left
        EXPECT_EQ(w.dw_1->getItemString(1, "ygbh"), "0002");
        EXPECT_EQ(w.dw_1->getItemString(1, "rylsh"), "000002");
        EXPECT_EQ(w.dw_1->getItemString(1, "ygkh"), "8002");
        type(w.dw_1, "ygbh", "张三");
        EXPECT_EQ(w.dw_1->getItemString(1, "ygbh"), "0001");
        type(w.dw_1, "ygbh", "   ");  // blanks: no lookup
        EXPECT_EQ(w.dw_1->getItemString(1, "ygbh"), "0001");
        type(w.dw_1, "ygbh", "nobody");
        // A miss empties every staff column, not just the typed one; otherwise the rylsh of 张三,
        // found before, would stay behind a number that names nobody.
        for (const char* c : {"rylsh", "ygbh", "ygxm", "ygkh", "bmbh", "ksbh", "bzbh", "gsbh", "bcbh"})
            EXPECT_EQ(w.dw_1->getItemString(1, c), "") << c;
        w.cb_4->triggerClicked();
    });
}

TEST_F(ManualPunchTest, SavesIntoThePunchDatesYearAndTellsARepeatedPunch) {
    open<w_kq_bkxx>("w_kq_bkxx", [this](w_kq_bkxx& w) {
        w.cb_1->triggerClicked();  // no staff yet
        EXPECT_FALSE(w.isClosed());
        type(w.dw_1, "ygbh", "0001");
        type(w.dw_1, "skrq", "2023.12.31");
        type(w.dw_1, "sksj", "08:30:00");
        w.cb_1->triggerClicked();
    });
    // Only the press without staff is told; the successful save adds no message.
    EXPECT_EQ(messages->texts(), QStringList{"考勤时间不完整，不能保存!!!"});
    EXPECT_EQ(find().scode, "000001");
    // The year table follows the punch date: 2023.12.31 goes into kq_jl2023 although today is in
    // 2024. hzrq and czsj hold the day and time of entry instead.
    EXPECT_EQ(
        text("SELECT skjh FROM kq_jl2023 WHERE rylsh = '000001' AND skrq = '20231231' AND sksj = '08:30:00'"),
        "00");
    EXPECT_EQ(text("SELECT hzrq FROM kq_jl2023"), "20240506");
    EXPECT_EQ(text("SELECT czsj FROM kq_jl2023"), "09:30:00");

    messages->clear();
    // The same staff member and moment as the saved row, given as a preset; the script presses
    // only cb_1, and the row count must stay at 1.
    find().scode = "000001";
    find().sname = "20231231";
    find().sfilter = "083000";
    open<w_kq_bkxx>("w_kq_bkxx", [](w_kq_bkxx& w) { w.cb_1->triggerClicked(); });
    EXPECT_EQ(messages->texts(), QStringList{"该员工此时刻的打卡记录已经存在，不能重复!!!"});
    EXPECT_EQ(find().scode, "000001");
    EXPECT_EQ(count("SELECT count(*) FROM kq_jl2023"), 1);
}

TEST_F(ManualPunchTest, EscClosesWithoutAnAnswer) {
    find().scode = "";
    open<w_kq_bkxx>("w_kq_bkxx", [](w_kq_bkxx& w) {
        // Set while the window is open, after any clearing on opening, so finding "keep"
        // afterwards shows that Esc itself writes no answer.
        w.session().gs_find.scode = "keep";
        test::pressKey(vk::Escape, 0, &w);
        EXPECT_TRUE(w.isClosed());
    });
    EXPECT_EQ(find().scode, "keep");
    // Opening and leaving must not create the year's punch table.
    EXPECT_FALSE(session->sqlca.tableExists("kq_jl2024"));
}

// --- every dialog that takes a date or a month ---------------------------------------------------

TEST_F(DialogTest, EveryDateOrMonthDialogRefusesOneThatIsNoneNamingTheFieldAndStaysOpen) {
    exec("INSERT INTO kq_kqxm (kqbm, kqmc) VALUES ('09', '事假')");
    // Both helpers return a function that finds its control by name, so one table can cover
    // dialogs of different classes. The captured pointers are to string literals, which live as
    // long as the program.
    auto edit = [](const char* name, const char* text) {
        return [=](Window& w) { w.findChild<EditMask*>(QString::fromLatin1(name))->setText(text); };
    };
    auto field = [](const char* column, const char* text) {
        return [=](Window& w) { type(w.findChild<DataView*>("dw_1"), QString::fromLatin1(column), text); };
    };
    // Values that look right but do not exist: 2026 is no leap year, so 02.29 fails, April ends on
    // the 30th, and months 00 and 13 are out of range.
    const struct {
        const char* dialog;
        std::function<void(Window&)> mistype;
        const char* told;
    } cases[] = {
        {"w_kq_kqrq", edit("em_ks", "2026.02.30"), "开始日期\"2026.02.30\"不是有效的日期，请重新输入!!!"},
        {"w_kq_kqrq", edit("em_js", "2026.13.01"), "结束日期\"2026.13.01\"不是有效的日期，请重新输入!!!"},
        {"w_kq_kqxx", edit("em_jsrq", "2026.02.29"), "结束日期\"2026.02.29\"不是有效的日期，请重新输入!!!"},
        {"w_kq_pbxx", edit("em_ksrq", "2026.04.31"), "开始日期\"2026.04.31\"不是有效的日期，请重新输入!!!"},
        {"w_gz_gzny", edit("em_ny", "2026.13"), "年月\"2026.13\"不是有效的年月，请重新输入!!!"},
        {"w_gz_gzny", edit("em_ny", "2026.00"), "年月\"2026.00\"不是有效的年月，请重新输入!!!"},
        // A date field of a data view refuses what is no day as it is typed.
        {"w_kq_bkxx1", field("czrq", "2026.02.30"), "结束日期的格式不正确!!!"},
        {"w_kq_bkxx", field("skrq", "2026.02.30"), "打卡日期的格式不正确!!!"},
    };
    for (const auto& c : cases) {
        messages->clear();
        find().scode.clear();
        whenOpened(QString::fromLatin1(c.dialog), [&](Window& w) {
            // Where the dialog has an item list, an item is chosen first, so that the first
            // message can be the one about the date.
            if (auto* items = w.findChild<DropDownListBox*>("ddlb_xm")) items->selectItem(2);
            c.mistype(w);
            w.findChild<Button*>("cb_1")->triggerClicked();
            EXPECT_FALSE(w.isClosed()) << c.dialog;
            ASSERT_FALSE(messages->texts().isEmpty()) << c.dialog;
            // Only the first message is compared: a data view refuses the text as it is typed,
            // before cb_1 is pressed, and the press may add a message of its own.
            EXPECT_EQ(messages->texts().first(), QString::fromUtf8(c.told)) << c.dialog;
            w.close();
        });
        // Opened directly, not through open(), because the window class varies from case to case
        // and the script needs only the base Window.
        registry->openWindow(QString::fromLatin1(c.dialog));
        EXPECT_NE(find().scode, "1") << c.dialog;
    }
}

// --- the manual punch dialog -----------------------------------------------------------------------

TEST_F(DialogTest, TheManualPunchDialogAnswersDaysOfOneMonthAndATime) {
    open<w_kq_bkxx1>("w_kq_bkxx1", [](w_kq_bkxx1& w) {
        EXPECT_EQ(w.dw_1->getItemString(1, "skrq"), "20240506");
        EXPECT_EQ(w.dw_1->getItemString(1, "czrq"), "20240506");
        EXPECT_EQ(w.dw_1->getItemString(1, "sksj"), "00:00:00");
        EXPECT_EQ(w.dw_1->getColumnName(), "skrq");
        // 31 May and 1 June are one day apart but lie in two months, which is refused; 5 to 31 May
        // below is longer and accepted.
        type(w.dw_1, "skrq", "2024.05.31");
        type(w.dw_1, "czrq", "2024.06.01");
        w.cb_1->triggerClicked();  // two months: refused
        EXPECT_FALSE(w.isClosed());
        type(w.dw_1, "skrq", "2024.05.05");
        type(w.dw_1, "czrq", "2024.05.31");
        type(w.dw_1, "sksj", "08:00:00");
        w.cb_1->triggerClicked();
    });
    EXPECT_EQ(messages->texts(), QStringList{"考勤时间不完整，不能补卡!!!"});
    EXPECT_EQ(find().scode, "1");
    // Dates come back as eight digits without dots, but the time keeps its colons, unlike the
    // six-digit sfilter preset of w_kq_bkxx.
    EXPECT_EQ(find().sname, "20240505");
    EXPECT_EQ(find().svalue, "20240531");
    EXPECT_EQ(find().sfilter, "08:00:00");

    // scode still holds "1" from the confirmed run, so the empty value shows that this dialog
    // clears an old answer too.
    open<w_kq_bkxx1>("w_kq_bkxx1", [](w_kq_bkxx1& w) { w.cb_4->triggerClicked(); });
    EXPECT_EQ(find().scode, "");
}

}  // namespace
