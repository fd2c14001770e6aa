/*
 * Opens the card-swipe window, feeds it card numbers and checks both what it displays and which
 * rows reach the punch table of the clock's year. The fixture first seeds three staff rows, one
 * department and two shifts, and the tests then read results back through the same session. Time
 * comes from the shared Clock, so the date, the second of a punch and the table's year can be set
 * exactly.
 */
#include "attendance/punch/w_kq_kqsk.h"
#include "attendance_fixture.h"
#include "base/schema/yearly_tables.h"
#include "runtime/core/clock.h"
#include "runtime/ui/dataview.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"

using namespace pelmo;

namespace {

class CardSwipeTest : public test::AttendanceWindowTest {
protected:
    void SetUp() override {
        test::AttendanceWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts would run on a session that may not be set up.
        if (IsSkipped() || HasFatalFailure()) return;
        Transaction& tr = session->sqlca;
        exec("INSERT INTO rs_bmzl (gsbh, bmbh, bmmc) VALUES ('01', '0101', '美发部')");
        test::StaffRow a;
        a.rylsh = "000001";
        a.ygbh = "0001";
        a.ygxm = "张三";
        a.ygkh = "8001";
        test::insertStaff(tr, a);
        test::StaffRow left = a;  // has left, same card
        left.rylsh = "000002";
        left.ygbh = "0002";
        left.ygxm = "离职";
        // An lgbz of "0" marks the leaver. The copy keeps ygkh 8001, so a lookup by card number
        // alone would match two people.
        left.lgbz = "0";
        test::insertStaff(tr, left);
        test::StaffRow b;
        b.rylsh = "000003";
        b.ygbh = "0003";
        b.ygxm = "李四";
        b.ygkh = "8003";
        b.bmbh = "0102";  // no department row
        test::insertStaff(tr, b);
        // The letter is what a schedule's day column holds, and the last argument ends up in a
        // punch's dkcs: a day marked B is stored as shift 02 with dkcs 4.
        test::insertShift(tr, "01", "白班", "A", 2);
        test::insertShift(tr, "02", "夜班", "B", 4);
    }
    w_kq_kqsk* openStation() {
        EXPECT_EQ(registry->openWindow("w_kq_kqsk"), 1);
        // The cast gives null if the window is missing or of another class, and the EXPECT above
        // does not stop the test, so callers assert the pointer before using it.
        return qobject_cast<w_kq_kqsk*>(registry->window("w_kq_kqsk"));
    }
    /// The reader types the card number and Enter.
    static void swipe(w_kq_kqsk* w, const QString& card) {
        // Calls the handler directly, without key events or focus; the keyboard path has its own
        // test below.
        w->sle_kh->setText(card);
        w->sle_kh_modified();
    }
    long long punches(const QString& where = "1 = 1") {
        // The condition is pasted in as it stands and must be valid SQL. The year is fixed, which
        // is why the new-year test counts kq_jl2025 by itself.
        return count(QStringLiteral("SELECT count(*) FROM kq_jl2024 WHERE ") + where);
    }
};

TEST_F(CardSwipeTest, OpensEmptyAndTheFirstTickReadiesTheCardBox) {
    w_kq_kqsk* w = openStation();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->st_title->text(), "考勤刷卡");
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    EXPECT_EQ(w->dw_1->getItemString(1, "ygxm"), "");
    EXPECT_EQ(w->is_gsbh, "0001");
    // The interval is 1 until the first tick, which empties the box, gives it the focus and slows
    // the timer to 30.
    EXPECT_DOUBLE_EQ(w->timerInterval(), 1);
    w->sle_kh->setText("80");  // typed before the station was ready, without Enter
    w->triggerTimer();
    EXPECT_EQ(w->sle_kh->text(), "");
    EXPECT_EQ(w->focusWidget(), w->sle_kh);
    EXPECT_DOUBLE_EQ(w->timerInterval(), 30);
}

TEST_F(CardSwipeTest, ASwipeShowsTheStaffMemberAndWritesOnePunchWithTheShiftOfTheDay) {
    ASSERT_TRUE(yearly::ensure(session->sqlca, "kq_pb", 2024));
    // Column rq06 of month 202405 is the clock's day, 6 May 2024.
    exec("INSERT INTO kq_pb2024 (rylsh, kqyf, rq06) VALUES ('000001', '202405', 'B')");
    exec("UPDATE xt_jbcs SET dmz = '0312' WHERE dmlb = '系统' AND dmbh = 'XT_GSBH'");
    w_kq_kqsk* w = openStation();
    ASSERT_TRUE(w);
    // The blanks around the number must not take part in the lookup.
    swipe(w, "  8001 ");
    EXPECT_EQ(w->dw_1->getItemString(1, "ygxm"), "张三");
    EXPECT_EQ(w->dw_1->getItemString(1, "zkrq"), "09:30:00");
    EXPECT_EQ(w->dw_1->getItemString(1, "bcbh"), "01");  // shown: the default shift
    EXPECT_EQ(w->st_xx->text(), "美发部");
    EXPECT_EQ(w->sle_kh->text(), "");
    EXPECT_DOUBLE_EQ(w->timerInterval(), 30);
    ASSERT_EQ(punches(), 1);
    EXPECT_EQ(text("SELECT rylsh FROM kq_jl2024"), "000001");  // not the one who left
    EXPECT_EQ(text("SELECT bcbh FROM kq_jl2024"), "02");       // stored: the scheduled shift
    EXPECT_EQ(count("SELECT dkcs FROM kq_jl2024"), 4);
    // Comes from the 0312 set above, of which the last two digits are kept.
    EXPECT_EQ(text("SELECT skjh FROM kq_jl2024"), "12");
    EXPECT_EQ(text("SELECT skrq FROM kq_jl2024"), "20240506");
    EXPECT_EQ(text("SELECT hzsj FROM kq_jl2024"), "09:30:00");
    EXPECT_EQ(text("SELECT czy FROM kq_jl2024"), "王五");

    // The same second again: nothing more; a second later: another punch.
    swipe(w, "8001");
    EXPECT_EQ(punches(), 1);
    EXPECT_EQ(w->dw_1->getItemString(1, "ygxm"), "张三");
    // From 09:30:00 to 09:30:01, which makes serial, date and time a new combination.
    Clock::instance().advance(1);
    swipe(w, "8001");
    EXPECT_EQ(punches(), 2);
    EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(CardSwipeTest, UnknownAndLeftCardsAndBlankInputWriteNothing) {
    w_kq_kqsk* w = openStation();
    ASSERT_TRUE(w);
    swipe(w, "8003");
    EXPECT_EQ(w->st_xx->text(), "");  // no department row
    EXPECT_EQ(punches(), 1);
    swipe(w, "9999");
    EXPECT_EQ(w->dw_1->rowCount(), 1);
    // The previous swipe displayed 李四, so an empty name proves that an unknown card clears the
    // last person from the screen.
    EXPECT_EQ(w->dw_1->getItemString(1, "ygxm"), "");
    swipe(w, "   ");
    EXPECT_EQ(punches(), 1);
    exec("UPDATE rs_ygzl SET lgbz = '0' WHERE rylsh = '000001'");
    // Both rows holding card 8001 now have lgbz "0", so no current staff member matches.
    swipe(w, "8001");
    EXPECT_EQ(punches(), 1);
    EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(CardSwipeTest, TheCardReaderTypesIntoTheCardBoxAndEscCloses) {
    w_kq_kqsk* w = openStation();
    ASSERT_TRUE(w);
    test::activate(w);
    // The tick has to come before the typing: it empties the box and would wipe digits entered
    // earlier.
    w->triggerTimer();
    test::typeText("8001", w->sle_kh);
    test::pressKey(vk::Enter, 0, w->sle_kh);
    test::processEvents();
    EXPECT_EQ(punches(), 1);
    EXPECT_EQ(w->focusWidget(), w->sle_kh);
    test::pressKey(vk::Escape, 0, w->sle_kh);
    test::processEvents();
    EXPECT_FALSE(registry->window("w_kq_kqsk"));
}

TEST_F(CardSwipeTest, ACardOfFourteenCharactersIsSwipedAndStored) {
    test::StaffRow c;
    c.rylsh = "000004";
    c.ygbh = "0004";
    c.ygxm = "王六";
    c.ygkh = "C2024050600014";
    test::insertStaff(session->sqlca, c);
    w_kq_kqsk* w = openStation();
    ASSERT_TRUE(w);
    swipe(w, "C2024050600014");
    EXPECT_EQ(w->dw_1->getItemString(1, "ygxm"), "王六");
    // Comparing the whole number shows that none of its fourteen characters is cut off on the way
    // to the table.
    EXPECT_EQ(punches("rylsh = '000004' AND ygkh = 'C2024050600014'"), 1);
    EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(CardSwipeTest, APunchOfANewYearCreatesItsTable) {
    Clock::instance().setFixed(QDateTime(QDate(2025, 1, 1), QTime(0, 0, 5)));
    w_kq_kqsk* w = openStation();
    ASSERT_TRUE(w);
    swipe(w, "8001");
    EXPECT_EQ(count("SELECT count(*) FROM kq_jl2025"), 1);
}

}  // namespace
