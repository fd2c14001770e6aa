/*
 * Checks a dormitory's bed list, a string of entries such as "[1:甲][3:乙]" that pairs a bed with
 * its occupant. The string functions are tried alone first. Then wf_dw_sscw applies the same
 * changes to rows of rs_ygss, where cwxm holds the list and ssrs the number of entries. It leaves
 * the transaction open, so a commit or rollback has to follow it.
 */
#include "personnel/staff/rules/bed_list.h"
#include "staff_fixture.h"

namespace pelmo::test {
namespace {

using namespace staffrec;

TEST(BedList, EntriesAreFoundTakenAndReleasedByTheirBed) {
    const QString list = QStringLiteral("[1:甲][10:戊][3:乙]");
    EXPECT_EQ(beds::occupant(list, QStringLiteral("1")), QStringLiteral("甲"));
    EXPECT_EQ(beds::occupant(list, QStringLiteral(" 10 ")), QStringLiteral("戊"));
    EXPECT_EQ(beds::occupant(list, QStringLiteral("2")), QString());
    // A name ends at the first "]", so what follows it is not part of the entry.
    EXPECT_EQ(beds::occupant(QStringLiteral("[1:A]B]"), QStringLiteral("1")), QStringLiteral("A"));

    struct Case {
        const char* list;
        const char* bed;
        const char* name;  // empty: release
        const char* result;
    } cases[] = {
        {"[1:甲][3:乙]", "1", "", "[3:乙]"},
        {"[1:甲][3:乙]", "2", "", "[1:甲][3:乙]"},
        {"[1:甲][3:乙]", "2", "丙", "[1:甲][3:乙][2:丙]"},
        {"[1:甲][3:乙]", "1", " 丙 ", "[3:乙][1:丙]"},
        {"[1:A][2:B]", "2", "D", "[1:A][2:D]"},
        {"[10:戊][1:甲]", "1", "", "[10:戊]"},
        {"", " 4 ", "丁", "[4:丁]"},
        {"[1:甲", "1", "", "[1:甲"},  // an entry without its "]" is none
    };
    // An empty name selects release, any other selects take. Taking drops the bed's old entry and
    // appends the new one at the end, so bed 1 in "[1:甲][3:乙]" gives "[3:乙][1:丙]". Bed numbers are
    // compared whole: releasing 1 leaves "[10:戊]" alone.
    for (const Case& c : cases) {
        const QString l = QString::fromUtf8(c.list), bed = QString::fromUtf8(c.bed),
                      name = QString::fromUtf8(c.name);
        const QString got = name.isEmpty() ? beds::release(l, bed) : beds::take(l, bed, name);
        EXPECT_EQ(got, QString::fromUtf8(c.result)) << c.list << " " << c.bed << " " << c.name;
    }
    EXPECT_EQ(beds::entryCount(QStringLiteral("[1:甲][10:戊][3:乙]")), 3);
    EXPECT_EQ(beds::entryCount(QString()), 0);
    EXPECT_EQ(beds::entryCount(QStringLiteral("[1:甲")), 0);
}

class BedTest : public StaffRulesTest {
protected:
    void SetUp() override {
        StaffRulesTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so it has to
        // be checked again before rows are inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        row("rs_ygss", {{"ssbh", "S01"}, {"cwsl", 4}, {"ssrs", 2}, {"cwxm", "[1:甲][3:乙]"}});
        row("rs_ygss", {{"ssbh", "S02"}, {"cwsl", 4}});  // list and count null
        // The stored count of 0 disagrees with the one entry in the list.
        row("rs_ygss", {{"ssbh", "S03"}, {"cwsl", 4}, {"ssrs", 0}, {"cwxm", "[2:丁]"}});
    }
    // Commits on success, so a test that needs a rollback has to call wf_dw_sscw itself.
    bool sscw(const char* ssbh, const char* cwbh, const char* name) {
        QString err;
        const bool ok = beds::wf_dw_sscw(sqlca, QString::fromUtf8(ssbh), QString::fromUtf8(cwbh),
                                         QString::fromUtf8(name), &err);
        EXPECT_TRUE(ok) << err.toStdString();
        return ok && sqlca.commit() == 0;
    }
    std::pair<QString, long long> dormitory(const char* ssbh) {
        const QList<Values> r = sqlca.selectAll(
            QStringLiteral("SELECT cwxm, ssrs FROM rs_ygss WHERE ssbh = ?"), {QString::fromLatin1(ssbh)});
        // An unknown dormitory gives an empty list and 0, the same pair as an emptied one, so this
        // result cannot tell them apart.
        return r.isEmpty() ? std::pair<QString, long long>{} : std::pair{r[0][0].toString(), r[0][1].toInt()};
    }
};

TEST_F(BedTest, CountFollowsTheEntries) {
    ASSERT_TRUE(sscw("S01", "2", "丙"));
    EXPECT_EQ(dormitory("S01"), (std::pair<QString, long long>{"[1:甲][3:乙][2:丙]", 3}));
    // Taking a bed that has an entry replaces it: the count stays.
    ASSERT_TRUE(sscw("S01", "1", "戊"));
    EXPECT_EQ(dormitory("S01"), (std::pair<QString, long long>{"[3:乙][2:丙][1:戊]", 3}));
    ASSERT_TRUE(sscw("S01", "3", ""));
    EXPECT_EQ(dormitory("S01"), (std::pair<QString, long long>{"[2:丙][1:戊]", 2}));
    // A null list and count: one entry, one occupant.
    ASSERT_TRUE(sscw("S02", "1", "甲"));
    EXPECT_EQ(dormitory("S02"), (std::pair<QString, long long>{"[1:甲]", 1}));
    // A count that had gone wrong is set right by the next change.
    ASSERT_TRUE(sscw("S03", "2", ""));
    // The count is taken from the new list. Subtracting one from the stored 0 would have given -1.
    EXPECT_EQ(dormitory("S03"), (std::pair<QString, long long>{"", 0}));
}

TEST_F(BedTest, NothingIsWrittenWithoutDormitoryBedOrEntry) {
    // Each of these calls succeeds and changes nothing: no dormitory, no bed, a release of bed 4
    // that has no entry, and a dormitory S99 that has no row. The last one must not create a row,
    // hence the count of 3.
    ASSERT_TRUE(sscw("", "1", ""));
    ASSERT_TRUE(sscw("S01", "", "甲"));
    ASSERT_TRUE(sscw("S01", "4", ""));
    ASSERT_TRUE(sscw("S99", "1", "甲"));
    EXPECT_EQ(dormitory("S01"), (std::pair<QString, long long>{"[1:甲][3:乙]", 2}));
    EXPECT_EQ(count("SELECT count(*) FROM rs_ygss"), 3);
}

TEST_F(BedTest, BedChangeRollsBackWithItsChange) {
    QString err;
    ASSERT_TRUE(beds::wf_dw_sscw(sqlca, QStringLiteral("S01"), QStringLiteral("1"), QString(), &err));
    ASSERT_EQ(sqlca.rollback(), 0);
    EXPECT_EQ(dormitory("S01"), (std::pair<QString, long long>{"[1:甲][3:乙]", 2}));
}

}  // namespace
}  // namespace pelmo::test
