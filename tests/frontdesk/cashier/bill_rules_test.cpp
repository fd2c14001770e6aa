/*
 * Checks the bill rules of the cashier, first as plain functions on texts and decimals, then
 * against a test database through the statements that open, transfer, revoke and repair bills. The
 * database tests share a fixture whose helpers insert rooms, staff and bills and read single
 * values back, so each test seeds its rows, makes a call and compares the stored rows as well as
 * the returned outcome. Bills and positions must change together: a bill in state "0" goes with a
 * position marked "OC", and closing it puts the position back to "VC". The transfer tests add a
 * fixed set of bills on top, linked through the group number jzdh.
 */
#include "frontdesk/cashier/bill_rules.h"

#include "sygl_db_fixture.h"
#include "runtime/core/clock.h"

using namespace pelmo;
using namespace pelmo::cashier;

namespace {

TEST(BillNumber, PrefixAndSerials) {
    EXPECT_EQ(billPrefix("20240305", "01", "02"), "MF2403050102");
    // Longer codes keep their first two characters: "0105" gives "01", not "05". The century of
    // the date is dropped as well, so 20240305 becomes 240305.
    EXPECT_EQ(billPrefix("20240305", "0105", "0201"), "MF2403050102");
    EXPECT_EQ(billPrefix("20240305", "01", ""), "MF2403050100");  // every prefix has 12 characters
    // Shorter codes are filled with zeros on the left, which keeps the length fixed and the
    // four-digit serial at the same place.
    EXPECT_EQ(billPrefix("20240305", "1", "7"), "MF2403050107");
    const QString p = QStringLiteral("MF2403050102");
    const struct {
        // The greatest number stored under the prefix. Null and empty both mean that there is none
        // yet, so the serial starts at 0001.
        Value greatest;
        const char* next;
    } cases[] = {{Value(), "MF24030501020001"},
                 {Value(""), "MF24030501020001"},
                 {Value("MF24030501020009"), "MF24030501020010"},
                 {Value("MF24030501020017"), "MF24030501020018"},
                 {Value("MF24030501020999"), "MF24030501021000"}};
    for (const auto& c : cases) EXPECT_EQ(nextBillNumber(p, c.greatest).toString(), c.next);
    // After 9999 the result is null, since a fifth digit would break the 16-character form.
    EXPECT_TRUE(nextBillNumber(p, Value("MF24030501029999")).isNull());
}

// Both bounds belong to the span. When the start is later than the end, the span runs over
// midnight: 1800 to 0200 takes in 2300 and 0130 but not 0201 or 1759.
TEST(ShiftSpan, BoundsAndNightShifts) {
    const struct {
        const char* at;
        const char* start;
        const char* end;
        bool in;
    } cases[] = {{"0900", "0900", "1800", true},  {"1800", "0900", "1800", true},
                 {"1801", "0900", "1800", false}, {"2300", "1800", "0200", true},
                 {"0130", "1800", "0200", true},  {"0200", "1800", "0200", true},
                 {"0201", "1800", "0200", false}, {"1759", "1800", "0200", false}};
    for (const auto& c : cases)
        EXPECT_EQ(inSpan(QString::fromLatin1(c.at), QString::fromLatin1(c.start), QString::fromLatin1(c.end)),
                  c.in)
            << c.at << " in " << c.start << "-" << c.end;
}

// The first rate wins only inside the open interval; 0 and 1 both count as no slot rate and give
// way to the second one.
TEST(BillRates, SlotRateOnlyStrictlyBetweenZeroAndOne) {
    EXPECT_EQ(chooseRate(Decimal::fromString("0.5"), Decimal::fromString("0.9")), Decimal::fromString("0.5"));
    EXPECT_EQ(chooseRate(Decimal(0), Decimal::fromString("0.9")), Decimal::fromString("0.9"));
    EXPECT_EQ(chooseRate(Decimal(1), Decimal::fromString("0.9")), Decimal::fromString("0.9"));
}

class BillRulesTest : public test::SyglDbTest {
protected:
    // With the default terminal these values give the prefix MF2403050102. The seeded numbers
    // below rely on that.
    NewBill newBill(const QString& th, const QString& terminal = QStringLiteral("02")) {
        NewBill b;
        b.ctbm = QStringLiteral("01");
        b.skjh = terminal;
        b.skyh = QStringLiteral("9999");
        b.skyxm = QStringLiteral("王五");
        b.th = th;
        b.mc = QStringLiteral("房") + th;
        b.opened = {QStringLiteral("20240305"), QStringLiteral("10:15:00")};
        b.bcbh = QStringLiteral("01");
        b.yhl = Decimal::fromString("0.9");
        return b;
    }
};

TEST_F(BillRulesTest, TheShiftOfANightMatchesAfterMidnight) {
    // The two shifts of venue 01 leave a gap from 0301 to 0759, which 0400 falls into. The row of
    // venue 02 covers the whole day, so a lookup that ignored the venue could answer "05" there.
    exec(
        "INSERT INTO cy_bcsj (ctbm, bcbh, qssj, jssj) VALUES ('01', '01', '0800', '1759'), "
        "('01', '02', '1800', '0300'), ('02', '05', '0000', '2359')");
    EXPECT_EQ(shiftAt(sqlca, "01", "1000"), "01");
    EXPECT_EQ(shiftAt(sqlca, "01", "2330"), "02");
    EXPECT_EQ(shiftAt(sqlca, "01", "0130"), "02");
    EXPECT_EQ(shiftAt(sqlca, "01", "0400"), "01");  // no shift: "01"
    EXPECT_EQ(shiftAt(sqlca, "03", "1000"), "01");
}

TEST_F(BillRulesTest, OpensWithTheNextSerialAndTakesThePosition) {
    room("01", "A1", "一号");
    room("01", "A2", "二号");
    bill("MF24030501020007", "01", "X9", "9");  // a revoked bill still counts for the serial
    // Its serial 0020 is higher than 0007, so counting it would give 0021 instead of 0008.
    bill("MF24030401020020", "01", "X8", "8");  // another day
    const OpenResult first = openBill(sqlca, newBill("A1"), false);
    ASSERT_EQ(first.outcome, OpenResult::Opened) << first.error.toStdString();
    EXPECT_EQ(first.cydh, "MF24030501020008");
    const OpenResult second = openBill(sqlca, newBill("A2"), false);
    EXPECT_EQ(second.cydh, "MF24030501020009");
    // A new bill is its own group: jzdh holds its own number until a transfer points it at another
    // bill.
    EXPECT_EQ(str("SELECT jzdh FROM cy_ctxf WHERE cydh = ?", {first.cydh}), first.cydh);
    EXPECT_EQ(state(first.cydh), "0");
    EXPECT_TRUE(test::sameValue(one("SELECT rs FROM cy_ctxf WHERE cydh = ?", {first.cydh}), "1"));
    EXPECT_TRUE(test::sameValue(one("SELECT ysje FROM cy_ctxf WHERE cydh = ?", {first.cydh}), "0"));
    EXPECT_TRUE(test::sameValue(one("SELECT yhl FROM cy_ctxf WHERE cydh = ?", {first.cydh}), "0.9"));
    EXPECT_EQ(roomState("01", "A1"), "OC");
    EXPECT_EQ(
        str("SELECT ddrq FROM cy_bfmc WHERE th = 'A1'") + str("SELECT ddsj FROM cy_bfmc WHERE th = 'A1'"),
        "2024030510:15:00");
    // A terminal without a code numbers as "00", and the next of that prefix follows.
    EXPECT_EQ(openBill(sqlca, newBill("B1", ""), false).cydh, "MF24030501000001");
    EXPECT_EQ(openBill(sqlca, newBill("B2", ""), false).cydh, "MF24030501000002");
}

// A position is identified by venue and code together, so "A1" can hold one open bill at each
// venue.
TEST_F(BillRulesTest, ASecondBillOnAPositionIsRefusedOnlyAtTheSameVenue) {
    room("01", "A1", "一号");
    bill("MF24030502010001", "02", "A1", "0");  // the same code at another venue
    const OpenResult first = openBill(sqlca, newBill("A1"), false);
    EXPECT_EQ(first.outcome, OpenResult::Opened);
    const OpenResult again = openBill(sqlca, newBill("A1"), false);
    EXPECT_EQ(again.outcome, OpenResult::Taken);
    // The refused second attempt must not leave a row behind.
    EXPECT_EQ(num("SELECT count(*) FROM cy_ctxf WHERE ctbm = '01'"), 1);
    EXPECT_EQ(findOpenBill(sqlca, "01", "A1").cydh, first.cydh);
    EXPECT_EQ(findOpenBill(sqlca, "02", "A1").cydh, "MF24030502010001");
    EXPECT_FALSE(findOpenBill(sqlca, "03", "A1").found());
}

// The last argument of openBill selects the table that is marked: cy_fwyk for staff, cy_bfmc for
// rooms. Both hold the code "0003" here, so marking the wrong one would show.
TEST_F(BillRulesTest, AStaffPositionIsMarkedOnTheStaffRow) {
    staff("01", "0003", "李三", "K03");
    room("01", "0003", "同号的房间");
    ASSERT_EQ(openBill(sqlca, newBill("0003"), true).outcome, OpenResult::Opened);
    EXPECT_EQ(str("SELECT ztbz FROM cy_fwyk WHERE fwyh = '0003'"), "OC");
    EXPECT_EQ(roomState("01", "0003"), "VC");
}

// The bill row and the mark on the position stand or fall together. With the "OC" mark refused, a
// bill left in cy_ctxf would be open on a position that looks free.
TEST_F(BillRulesTest, AFailedOpeningLeavesNothing) {
    room("01", "A1", "一号");
    test::refuseRows(sqlca, "cy_bfmc", "zt00", "OC");
    const OpenResult r = openBill(sqlca, newBill("A1"), false);
    EXPECT_EQ(r.outcome, OpenResult::Failed);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(num("SELECT count(*) FROM cy_ctxf"), 0);
    EXPECT_EQ(roomState("01", "A1"), "VC");
}

// Bills S and T are open on positions 12 and 15 of venue 01. M already belongs to the group of S,
// and O shares the position code of T at another venue.
class TransferTest : public BillRulesTest {
protected:
    void SetUp() override {
        BillRulesTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before rows are written.
        if (IsSkipped() || HasFatalFailure()) return;
        room("01", "12", "十二", "OC");
        room("01", "15", "十五", "OC");
        exec("UPDATE cy_bfmc SET ddrq = '20240305', ddsj = '10:00:00'");
        bill("S", "01", "12", "0", "S", Decimal::fromString("30.50"), Decimal(5));
        bill("T", "01", "15", "0", "T", Decimal(100), Value(), Value("早到"));
        bill("M", "01", "13", "6", "S", Decimal(5));  // merged into the source before
        bill("O", "02", "15", "0");                   // an open bill of another venue
    }
    // Looks the target up within venue 01 and passes the result on unchecked, so refusing an
    // unusable target is left to transferBill.
    ChangeResult move(const QString& target, const QString& source = QStringLiteral("S")) {
        return transferBill(sqlca, "01", source, "12", findTransferTarget(sqlca, "01", target), "0002",
                            "赵六", false);
    }
};

TEST_F(TransferTest, MovesAmountNotesStatesAndFreesTheSource) {
    ASSERT_EQ(move("T").outcome, ChangeResult::Done);
    // 35.5 is 30.50 plus 5; the target's own 100 stays out of zzje.
    EXPECT_TRUE(test::sameValue(one("SELECT zzje FROM cy_ctxf WHERE cydh = 'T'"), "35.5"));
    // The target's earlier note is kept and the new text follows after a space, naming the
    // position and number of the source.
    EXPECT_EQ(str("SELECT bz FROM cy_ctxf WHERE cydh = 'T'"), "早到 12号转帐,帐号:S");
    EXPECT_EQ(state("S"), "6");
    EXPECT_EQ(str("SELECT jzdh FROM cy_ctxf WHERE cydh = 'S'"), "T");
    EXPECT_EQ(str("SELECT bz FROM cy_ctxf WHERE cydh = 'S'"), "转入15号,帐号:T");
    EXPECT_EQ(str("SELECT skyxm FROM cy_ctxf WHERE cydh = 'S'"), "赵六");
    // Without this M would still point at S, which is no longer open.
    EXPECT_EQ(str("SELECT jzdh FROM cy_ctxf WHERE cydh = 'M'"), "T");  // the merged bill follows
    EXPECT_EQ(state("T"), "0");
    EXPECT_EQ(roomState("01", "12"), "VC");
    EXPECT_EQ(str("SELECT ddrq FROM cy_bfmc WHERE th = '12'"), "");
    EXPECT_EQ(roomState("01", "15"), "OC");
}

// The first transfer brings the note to 80 + 11 = 91 characters and the second adds 12, making
// 103. The cut at 100 drops the final ":S2", while the amount still grows by the full 10 to 45.5.
TEST_F(TransferTest, TwoTransfersIntoOneTargetCutItsNoteAtAHundred) {
    exec("UPDATE cy_ctxf SET bz = ? WHERE cydh = 'T'", {QString(80, u'备')});
    ASSERT_EQ(move("T").outcome, ChangeResult::Done);
    bill("S2", "01", "12", "0", "S2", Decimal(10));
    ASSERT_EQ(move("T", "S2").outcome, ChangeResult::Done);
    EXPECT_TRUE(test::sameValue(one("SELECT zzje FROM cy_ctxf WHERE cydh = 'T'"), "45.5"));
    const QString note = str("SELECT bz FROM cy_ctxf WHERE cydh = 'T'");
    EXPECT_EQ(note.size(), 100);
    EXPECT_EQ(note, (QString(80, u'备') + QStringLiteral(" 12号转帐,帐号:S 12号转帐,帐号:S2")).left(100));
}

TEST_F(TransferTest, RefusedTargetsChangeNothing) {
    const QStringList before = dump("cy_ctxf", "cydh");
    EXPECT_EQ(move("O").outcome, ChangeResult::Refused);  // another venue
    EXPECT_EQ(move("M").outcome, ChangeResult::Refused);  // not open
    EXPECT_EQ(move("S").outcome, ChangeResult::Refused);  // itself
    exec("UPDATE cy_ctxf SET jzbz = '8' WHERE cydh = 'T'");
    // Built by hand to stand for a target that was picked while open and closed since.
    // transferBill has to check the state again itself.
    const TransferTarget gone{QStringLiteral("T"), QStringLiteral("15"), QStringLiteral("十五")};
    EXPECT_EQ(transferBill(sqlca, "01", "S", "12", gone, "0002", "赵六", false).outcome,
              ChangeResult::Refused);
    // Puts back the state changed above, so that the comparison shows only what the refused calls
    // did.
    exec("UPDATE cy_ctxf SET jzbz = '0' WHERE cydh = 'T'");
    EXPECT_EQ(dump("cy_ctxf", "cydh"), before);
    EXPECT_EQ(roomState("01", "12"), "OC");
}

// Freeing the position is the statement that fails, so the amounts, notes and states of S, T and M
// must all be as before.
TEST_F(TransferTest, AFailedStatementRollsTheWholeMoveBack) {
    test::refuseRows(sqlca, "cy_bfmc", "zt00", "VC");
    const QStringList before = dump("cy_ctxf", "cydh");
    const ChangeResult r = move("T");
    EXPECT_EQ(r.outcome, ChangeResult::Failed);
    EXPECT_EQ(dump("cy_ctxf", "cydh"), before);
}

// Only bills of the group that are not settled become "9": S and its merged M do, Z keeps "8"
// despite the same group number, and T is a group of its own.
TEST_F(TransferTest, RevokeTakesTheGroupAndFreesThePosition) {
    bill("Z", "01", "14", "8", "S");  // settled long ago under the same group number
    ASSERT_EQ(revokeBill(sqlca, "01", "S", "12", {"20240306", "08:00:00"}, false).outcome,
              ChangeResult::Done);
    EXPECT_EQ(state("S"), "9");
    EXPECT_EQ(state("M"), "9");
    EXPECT_EQ(
        str("SELECT jzrq FROM cy_ctxf WHERE cydh = 'M'") + str("SELECT jzsj FROM cy_ctxf WHERE cydh = 'M'"),
        "2024030608:00:00");
    EXPECT_EQ(state("T"), "0");
    EXPECT_EQ(state("Z"), "8");
    EXPECT_EQ(roomState("01", "12"), "VC");
    EXPECT_EQ(str("SELECT ddrq FROM cy_bfmc WHERE th = '12'"), "20240305");  // the arrival stays
    // S is in state "9" by now, so a second revoke finds no open bill and is refused.
    EXPECT_EQ(revokeBill(sqlca, "01", "S", "12", {"20240306", "08:00:00"}, false).outcome,
              ChangeResult::Refused);
}

// Covers the repair for one venue: bills numbered "0" or empty go together with their lines, a
// bill merged into itself is opened again, and rooms with an open bill are marked taken.
TEST_F(BillRulesTest, TheRepairWhenTheCashierOpens) {
    room("01", "A", "a", "VC");
    room("01", "B", "b", "VC");
    room("01", "C", "c", "OC");
    room("01", "D", "d", "VC");
    room("02", "A", "a", "VC");
    bill("0", "01", "X", "0");
    // This open bill sits on room D, which must still end as "VC": a bill that is removed may not
    // mark its room.
    exec("INSERT INTO cy_ctxf (cydh, ctbm, th, jzbz) VALUES ('', '01', 'D', '0')");
    exec(
        "INSERT INTO cy_cpxf (cydh, cpbm, xh) VALUES ('0', 'I', '001'), ('', 'I', '001'), ('K', 'I', '001')");
    bill("K", "01", "A", "0");
    bill("L", "01", "B", "6", "L");  // merged into itself: open again, and keeps its room taken
    bill("N", "01", "D", "6", "K");  // moved away: its room stays free
    bill("P", "02", "Q", "6", "P");  // another venue keeps its state
    repairBills(sqlca, "01");
    EXPECT_EQ(num("SELECT count(*) FROM cy_ctxf WHERE cydh IN ('0', '')"), 0);
    // Of the three lines only the one of K is left.
    EXPECT_EQ(num("SELECT count(*) FROM cy_cpxf"), 1);
    EXPECT_EQ(state("L"), "0");
    EXPECT_EQ(state("N"), "6");
    EXPECT_EQ(state("P"), "6");
    EXPECT_EQ(roomState("01", "A"), "OC");
    EXPECT_EQ(roomState("01", "B"), "OC");
    EXPECT_EQ(roomState("01", "C"), "OC");  // never freed by the repair
    EXPECT_EQ(roomState("01", "D"), "VC");
    EXPECT_EQ(roomState("02", "A"), "VC");
}

}  // namespace
