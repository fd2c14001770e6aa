/*
 * Checks that a typed date or month is taken only when the calendar has it, first in the parsing
 * functions alone, then through the edits and the form of opened windows. A text that passes comes
 * back as bare digits, and one that fails comes back as no value. In the windows a refusal must
 * show one message quoting the typed text and leave the earlier content standing. The window tests
 * share the fixture's message record, so it is cleared wherever earlier messages would blur the
 * next check.
 */
#include "attendance_fixture.h"
#include "base/dialogs/date_entry.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/editmask.h"
#include "runtime/ui/keys.h"

using namespace pelmo;

namespace {

TEST(DateEntry, ARealDayOrMonthOnlyInEitherForm) {
    const struct {
        const char* text;
        const char* day;  // "" when it is none
    } days[] = {{"2024.02.29", "20240229"}, {"20240229", "20240229"}, {" 2026.12.31 ", "20261231"},
                {"2023.02.29", ""},         {"2026.02.30", ""},       {"2026.13.01", ""},
                {"2026.04.31", ""},         {"2026.00.10", ""},       {"2026.02.  ", ""},
                {"0999.01.01", ""},         {"2026-01-01", ""},       {"", ""}};
    // A refusal becomes an empty string here, so one comparison serves both outcomes: "2024.02.29"
    // gives "20240229", while "2023.02.29", not a leap year, gives "".
    for (const auto& c : days)
        EXPECT_EQ(dateentry::day(QString::fromUtf8(c.text)).value_or(QString()), c.day) << c.text;
    const struct {
        const char* text;
        const char* month;
    } months[] = {{"2026.12", "202612"}, {"202601", "202601"}, {"2026.13", ""},
                  {"2026.00", ""},       {"2026.1", ""},       {"", ""}};
    // The month needs both digits: "2026.12" gives "202612", but "2026.1" is refused just as month
    // 13 or 00 is.
    for (const auto& c : months)
        EXPECT_EQ(dateentry::month(QString::fromUtf8(c.text)).value_or(QString()), c.month) << c.text;
}

class DateEditTest : public test::AttendanceWindowTest {
protected:
    /// Types into an edit as the user does and leaves it with Enter.
    static void enter(EditMask* edit, const QString& text) {
        edit->setFocus();
        edit->setText(text);
        // Marked after the text is set, so that Enter finds an edit changed by the user.
        edit->setModified(true);
        test::pressKey(vk::Enter, 0, edit);
    }
};

TEST_F(DateEditTest, EveryPeriodEditOfTheAttendanceAndPayListsRefusesWhatIsNoDayOrMonth) {
    const struct {
        const char* window;
        const char* edit;
        const char* typed;
        const char* told;
    } cases[] = {
        {"w_kq_kqrb", "em_ksrq", "2026.02.30", "开始日期\"2026.02.30\"不是有效的日期，请重新输入!!!"},
        {"w_kq_kqrb", "em_jsrq", "2026.02.30", "结束日期\"2026.02.30\"不是有效的日期，请重新输入!!!"},
        {"w_kq_sjhz", "em_ksrq", "2026.02.30", "开始日期\"2026.02.30\"不是有效的日期，请重新输入!!!"},
        {"w_kq_kqjl", "em_jsrq", "2026.11.31", "结束日期\"2026.11.31\"不是有效的日期，请重新输入!!!"},
        {"w_kq_qqdj", "em_ksrq", "2026.02.30", "开始日期\"2026.02.30\"不是有效的日期，请重新输入!!!"},
        {"w_kq_kqpb", "em_ny", "2026.13", "年月\"2026.13\"不是有效的年月，请重新输入!!!"},
        {"w_kq_kqyb", "em_ny", "2026.13", "年月\"2026.13\"不是有效的年月，请重新输入!!!"},
        {"w_gz_gzjg", "em_ny", "2026.13", "年月\"2026.13\"不是有效的年月，请重新输入!!!"},
        {"w_gz_gzjg1", "em_ny", "2026.00", "年月\"2026.00\"不是有效的年月，请重新输入!!!"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(registry->openWindow(QString::fromLatin1(c.window)), 1) << c.window;
        Window* w = registry->window(QString::fromLatin1(c.window));
        ASSERT_TRUE(w);
        auto* edit = w->findChild<EditMask*>(QString::fromLatin1(c.edit));
        ASSERT_TRUE(edit) << c.window;
        // Read before typing, since the period a window opens with is not fixed by the test.
        const QString before = edit->text();
        messages->clear();
        enter(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(messages->texts(), QStringList{QString::fromUtf8(c.told)}) << c.window;
        // The period in force is shown again: nothing was read for a day that is none.
        EXPECT_EQ(edit->text(), before) << c.window;
        // w_kq_kqrb comes twice in the table; closing it lets the second case start from a newly
        // opened window.
        closeWindow(c.window);
    }
}

TEST_F(DateEditTest, TheCompanysOpeningDateIsARealDayOrNothing) {
    ASSERT_EQ(registry->openWindow(QStringLiteral("w_rs_gszl")), 1);
    Window* w = registry->window(QStringLiteral("w_rs_gszl"));
    ASSERT_TRUE(w);
    w->findChild<Button*>("cb_add")->triggerClicked();
    DataView* form = w->findChild<DataView*>("dw_2");
    type(form, 1, "gsbh", "1");
    type(form, 1, "gsmc", "总店");
    type(form, 1, "kysj", "2026.02.30");
    // Nothing was cleared since the window opened, so this also proves that the number and name
    // raised no message.
    EXPECT_EQ(messages->texts(), QStringList{"开业时间\"2026.02.30\"不是有效的日期，请重新输入!!!"});
    EXPECT_EQ(form->getItemString(1, "kysj"), "");
    // Drops the refusal just checked; otherwise the empty list expected after saving could not be
    // met.
    messages->clear();
    type(form, 1, "kysj", "2026.02.28");
    w->findChild<Button*>("cb_ok")->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('\n').toStdString();
    // The number typed as "1" is looked up as '01', the form in which the row is stored.
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_gszl WHERE gsbh = '01' AND kysj IS NOT NULL"), 1);
}

}  // namespace
