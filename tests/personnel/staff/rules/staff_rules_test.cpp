/*
 * Pins the rules that decide on plain values first: codes and numbers, the identity number, the
 * card, the right to delete, and the photo. These tests need no database; the date that counts as
 * today is passed in, and the photo search works in a temporary folder. The tests built on
 * StaffListQueryTest then run the generated list query and the repeat count against six stored
 * staff rows. Their expected serials therefore check the filter, the binds and the order together,
 * not the text of the SQL.
 */
#include "personnel/staff/rules/staff_rules.h"
#include "staff_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace pelmo::test {
namespace {

using namespace staffrec;

// Blanks around the code are cut first, and only a code made of digits is filled with zeros: " 7 "
// at width 4 gives 0007, while A12 stays as it is. An empty code counts as digits and becomes
// 0000. A code already longer than the width is returned whole, so 12345 is not cut to four.
TEST(StaffRules, PadCodeFillsShortCodesBelowTheNines) {
    struct Case {
        const char* typed;
        int width;
        const char* padded;
    } cases[] = {
        {"12", 4, "0012"},  {" 7 ", 4, "0007"},  {"", 4, "0000"}, {"12345", 4, "12345"}, {"A12", 4, "A12"},
        {"5", 2, "05"},     {"A", 2, "A"},       {"民", 2, "民"}, {"7", 4, "0007"},      {"99", 4, "0099"},
        {"999", 4, "0999"}, {"1234", 4, "1234"}, {"A1", 4, "A1"}, {"12", 8, "00000012"}, {"张三", 4, "张三"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(padCode(QString::fromUtf8(c.typed), c.width), QString::fromUtf8(c.padded)) << c.typed;
}

// Serials are filled to six characters and staff numbers to four, from the same greatest value:
// 0099 gives 000100 and 0100. Null, empty or non-numeric input starts the count at 1. The width is
// a minimum, so 999999 runs on to 1000000 instead of wrapping round or being cut.
TEST(StaffRules, NextNumbersFollowTheGreatestFilledToTheirWidth) {
    struct Case {
        Value greatest;
        const char* serial;
        const char* number;
    } cases[] = {
        {Value(), "000001", "0001"},           {Value(""), "000001", "0001"},
        {Value("000041"), "000042", "0042"},   {Value("0099"), "000100", "0100"},
        {Value("999998"), "999999", "999999"}, {Value("0999"), "001000", "1000"},
        {Value("A12"), "000001", "0001"},      {Value("999999"), "1000000", "1000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nextSerial(c.greatest), QString::fromLatin1(c.serial))
            << toDebugString(c.greatest).toStdString();
        EXPECT_EQ(nextStaffNumber(c.greatest), QString::fromLatin1(c.number))
            << toDebugString(c.greatest).toStdString();
    }
}

// The length decides the layout. With 15 characters the year has two digits and the century is
// chosen from it: 00 to 19 fall in this century and 20 onwards in the last, so 19 gives 2019 and
// 20 gives 1920. The last digit then carries the sex, odd for "1" and even for "2". A number of
// any other length than 15 or 18 shown here is invalid and leaves both derived fields empty.
TEST(StaffRules, IdentityNumberGivesBirthDateAndSex) {
    struct Case {
        const char* sfzh;
        bool valid;
        const char* csrq;
        const char* xb;
    } cases[] = {
        {"440301850101003", true, "19850101", "1"},  // 15 characters, year 85, odd
        {"440301190101004", true, "20190101", "2"},  // year 19: this century
        {"440301200101004", true, "19200101", "2"},  // year 20: the last one
        {"440301000229005", true, "20000229", "1"},
        {"44030119851231001X", true, "19851231", "1"},  // 18: characters 7-14, sex 17
        {"440301199001010020", true, "19900101", "2"},
        {"4403011990010100", false, "", ""},  // 16 characters
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        const Identity id = deriveFromIdentity(QString::fromLatin1(c.sfzh));
        EXPECT_EQ(id.valid, c.valid) << c.sfzh;
        EXPECT_EQ(id.csrq, QString::fromLatin1(c.csrq)) << c.sfzh;
        EXPECT_EQ(id.xb, QString::fromLatin1(c.xb)) << c.sfzh;
    }
}

// An empty flag becomes "1" only when there is a card; without a card the flag stays empty, as the
// first case shows. Dates already present are kept, so today is filled in only where the date
// belonging to the flag is empty. A card that already has brackets is not given a second pair.
TEST(StaffRules, CardOfStaffWhoLeftIsWrappedOnce) {
    const QString today = QStringLiteral("20240506");
    struct Case {
        const char* ygkh;
        const char* lgbz;
        const char* jbdwsj;
        const char* lgsj;
        CardCompletion want;
    } cases[] = {
        // No card: nothing is completed.
        {"", "", "", "", {"", "", "", ""}},
        {"", "0", "", "", {"0", "", "", ""}},
        // In service (or flag empty): the joining date when empty.
        {"123", "", "", "", {"1", "20240506", "123", ""}},
        {"123", "1", "20200101", "", {"1", "20200101", "123", ""}},
        // Left: the card wrapped and the leaving date when empty.
        {"123", "4", "20200101", "", {"4", "20200101", "[123]", "20240506"}},
        {"[123]", "4", "", "20240101", {"4", "", "[123]", "20240101"}},
    };
    for (const Case& c : cases) {
        const CardCompletion got =
            completeCard(QString::fromUtf8(c.ygkh), QString::fromUtf8(c.lgbz), QString::fromUtf8(c.jbdwsj),
                         QString::fromUtf8(c.lgsj), today);
        EXPECT_EQ(got.lgbz, c.want.lgbz) << c.ygkh << "/" << c.lgbz;
        EXPECT_EQ(got.jbdwsj, c.want.jbdwsj) << c.ygkh << "/" << c.lgbz;
        EXPECT_EQ(got.ygkh, c.want.ygkh) << c.ygkh << "/" << c.lgbz;
        EXPECT_EQ(got.lgsj, c.want.lgsj) << c.ygkh << "/" << c.lgbz;
    }
    // Wrapping must be repeatable because a record of someone who left is saved again with the
    // card already in brackets. Taking the brackets off likewise leaves a plain card unchanged.
    EXPECT_EQ(wrapCard(wrapCard(QStringLiteral("123"))), QStringLiteral("[123]"));
    EXPECT_EQ(plainCard(QStringLiteral("[123]")), QStringLiteral("123"));
    EXPECT_EQ(plainCard(QStringLiteral("123")), QStringLiteral("123"));
}

// Without the privilege the stored date must equal today exactly, and a null date refuses the
// delete. With the privilege the date is not a condition at all.
TEST(StaffRules, DeleteOnTheDayOfTheLastSaveOrByThePrivilegedDepartment) {
    const QString today = QStringLiteral("20240506");
    EXPECT_TRUE(mayDeleteStaff(Value("20240506"), today, false));
    EXPECT_FALSE(mayDeleteStaff(Value("20240505"), today, false));
    EXPECT_FALSE(mayDeleteStaff(Value(), today, false));
    EXPECT_TRUE(mayDeleteStaff(Value("20240505"), today, true));
    EXPECT_TRUE(mayDeleteStaff(Value(), today, true));
}

// The list is in order of preference: flag "1" puts the staff number first, any other flag, the
// empty one included, puts the serial first. The name follows and abcd closes the list. Blank
// entries are left out and the others trimmed.
TEST(StaffRules, PhotoNamesAreChosenByServiceAndNeverLeaveTheFolder) {
    auto names = [](const char* lgbz, const char* ygbh, const char* ygxm, const char* rylsh) {
        return photoNames(QString::fromUtf8(lgbz), QString::fromUtf8(ygbh), QString::fromUtf8(ygxm),
                          QString::fromUtf8(rylsh));
    };
    EXPECT_EQ(names("1", "0012", "N", "000005"), (QStringList{"0012", "N", "abcd"}));
    EXPECT_EQ(names("1", "  ", " 张三 ", "000005"), (QStringList{"张三", "abcd"}));
    EXPECT_EQ(names("0", "0012", "N", "000123"), (QStringList{"000123", "N", "abcd"}));
    EXPECT_EQ(names("", "0012", "N", "000123"), (QStringList{"000123", "N", "abcd"}));
    // Entries holding a slash, a backslash or a colon, and the entry "..", are dropped instead of
    // repaired, because each name becomes part of a file path. Only the fixed last name remains
    // here.
    EXPECT_EQ(names("1", "../../etc/x", "a\\b", "000001"), (QStringList{"abcd"}));
    EXPECT_EQ(names("1", "..", "C:x", "000001"), (QStringList{"abcd"}));

    // The first host wins unless it is blank, then the second is used; both are trimmed. Without a
    // host or without a share name the result is empty, so no half-built path is returned.
    EXPECT_EQ(photoShare(" 10.0.0.5 ", "srv", " zp "), QStringLiteral("\\\\10.0.0.5\\zp"));
    EXPECT_EQ(photoShare("   ", " srv ", "zp"), QStringLiteral("\\\\srv\\zp"));
    EXPECT_EQ(photoShare("10.0.0.5", "srv", "  "), QString());
    EXPECT_EQ(photoShare("", "", "zp"), QString());
    // A relative folder is resolved against the second argument and an absolute one is kept. An
    // empty setting gives an empty result, not the base folder itself.
    EXPECT_EQ(photoFolder(" zpdata ", "/work/x"), QStringLiteral("/work/x/zpdata"));
    EXPECT_EQ(photoFolder("/srv/zp", "/work/x"), QStringLiteral("/srv/zp"));
    EXPECT_EQ(photoFolder("", "/work/x"), QString());
}

TEST(StaffRules, PhotoFileIsTakenByItsSizeAndPlace) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("zp"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The lambda returns void because ASSERT_TRUE needs that, and a failure in it leaves only the
    // lambda, not the test.
    auto write = [](const QString& path, qint64 size) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
    };
    // This size and the 300000 of big.JPG stand on both sides of the limit: 299999 bytes are still
    // shown, 300000 are not.
    write(folder + QStringLiteral("/0012.JPG"), 299999);
    write(folder + QStringLiteral("/N.JPG"), 10);
    write(folder + QStringLiteral("/big.JPG"), 300000);
    write(folder + QStringLiteral("/empty.JPG"), 0);
    write(folder + QStringLiteral("/abcd.JPG"), 5);
    write(dir.filePath(QStringLiteral("outside.JPG")), 5);
    // The link's own path lies in the folder and its target does not, so the place has to be
    // judged by where the link leads.
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("outside.JPG")), folder + QStringLiteral("/link.JPG")));

    EXPECT_EQ(findPhoto(folder, {"0012", "N", "abcd"}), folder + QStringLiteral("/0012.JPG"));
    EXPECT_EQ(findPhoto(folder, {"0013", "N", "abcd"}), folder + QStringLiteral("/N.JPG"));
    EXPECT_EQ(findPhoto(folder, {"0013", "M", "abcd"}), folder + QStringLiteral("/abcd.JPG"));
    // The first file that exists decides: too large, empty or outside the folder shows nothing.
    EXPECT_EQ(findPhoto(folder, {"big", "abcd"}), QString());
    EXPECT_EQ(findPhoto(folder, {"empty", "abcd"}), QString());
    EXPECT_EQ(findPhoto(folder, {"link", "abcd"}), QString());
    // Without any matching file, or without a folder, the answer is an empty path and not an
    // error.
    EXPECT_EQ(findPhoto(folder, {"0013"}), QString());
    EXPECT_EQ(findPhoto(QString(), {"0012"}), QString());
}

// The six rows differ in just the columns the query looks at: 000003 is out of service, and 000001
// and 000004 stand in another department or gsbh than the rest.
class StaffListQueryTest : public StaffRulesTest {
protected:
    void SetUp() override {
        StaffRulesTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that method only, so the state is tested
        // again before rows are inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        staff("000001", "0012", "张三", {{"ygkh", "K12"}, {"bmbh", "0102"}});
        staff("000002", "0120", "李四", {{"sfzh", "440301199001010012"}});
        staff("000003", "0003", "王12", {{"lgbz", "0"}});
        staff("000004", "0004", "赵六", {{"ldsch", "X12Y"}, {"gsbh", "02"}});
        staff("000005", "0005", "O'Brien", {{"ygkh", "ab%"}});
        staff("000006", "0006", "钱七");
    }
    // Returns the first column of the rows in the order the query gives them. The sqlcode check
    // tells a failed statement from an empty list, which would otherwise look the same to tests
    // that expect no rows.
    QStringList serials(const QString& search, const QString& condition = QString(), const Values& binds = {},
                        bool namesLgbz = false) {
        const ListQuery q = staffListQuery(sqlca.dialect(), search, condition, binds, namesLgbz);
        QStringList out;
        for (const Values& r : sqlca.selectAll(q.sql, q.binds)) out << r.value(0).toString();
        EXPECT_EQ(sqlca.sqlcode, 0) << sqlca.sqlerrtext.toStdString();
        return out;
    }
};

// 000003 is missing because its flag is "0". 000004 comes last through gsbh 02, 000001 before it
// through bmbh 0102, and the other three follow their staff numbers 0005, 0006 and 0120. A search
// text of blanks counts as no search.
TEST_F(StaffListQueryTest, DefaultListsStaffInServiceInOrganisationOrder) {
    EXPECT_EQ(serials(QString()), (QStringList{"000005", "000006", "000002", "000001", "000004"}));
    EXPECT_EQ(serials(QStringLiteral("   ")), serials(QString()));
}

TEST_F(StaffListQueryTest, SearchFindsEndingsAndContentsAlsoOfStaffWhoLeft) {
    // 12 ends the staff number 0012, the card K12 and the identity number; the name 王12 and the
    // certificate X12Y hold it; 0120 holds it elsewhere only.
    EXPECT_EQ(serials(QStringLiteral(" 12 ")), (QStringList{"000003", "000002", "000001", "000004"}));
    EXPECT_EQ(serials(QStringLiteral("o'b")), (QStringList{"000005"}));  // quotes are searched literally
    EXPECT_EQ(serials(QStringLiteral("k12")), (QStringList{"000001"}));  // Latin letters in any case
}

// The condition is added to the in-service filter, so 王12, who left, is not found by name. When
// the last argument says that the condition itself names lgbz, the filter is dropped and the same
// person is listed.
TEST_F(StaffListQueryTest, DialogConditionJoinsOrReplacesTheInServiceDefault) {
    EXPECT_EQ(serials(QString(), QStringLiteral("ygxm = ?"), {Value("王12")}), QStringList());
    EXPECT_EQ(serials(QString(), QStringLiteral("bmbh = ?"), {Value("0102")}), (QStringList{"000001"}));
    EXPECT_EQ(serials(QString(), QStringLiteral("lgbz = ?"), {Value("0")}, true), (QStringList{"000003"}));
    // A search sets the dialog's condition aside.
    EXPECT_EQ(serials(QStringLiteral("王"), QStringLiteral("bmbh = ?"), {Value("0102")}),
              (QStringList{"000003"}));
}

TEST_F(StaffListQueryTest, RepeatsCountOtherStaffInServiceWithoutRegardToCase) {
    staff("000007", "A12", "甲");
    staff("000008", "A12", "乙", {{"lgbz", "0"}});
    // A failed count becomes -1, so it cannot pass for the 0 that means no repeat.
    auto holders = [&](const char* column, const char* value, const char* self) {
        return inServiceHolders(sqlca, QString::fromLatin1(column), QString::fromLatin1(value),
                                QString::fromLatin1(self))
            .value_or(-1);
    };
    EXPECT_EQ(holders("ygbh", "a12", ""), 1);        // adding: the one in service
    EXPECT_EQ(holders("ygbh", "A12", "000007"), 0);  // modifying it: its own number is no repeat
    EXPECT_EQ(holders("ygbh", "0012", "000007"), 1);
    EXPECT_EQ(holders("sfzh", "440301199001010012", ""), 1);
    EXPECT_EQ(holders("sfzh", "440301199001010012", "000002"), 0);
}

}  // namespace
}  // namespace pelmo::test
