/*
 * Checks how typed text is resolved to a stored code or name. lookup searches one Source by code
 * or by name, with a list name to narrow CodeList, and lookupTeam also returns the codes of the
 * units a team belongs to. For sub-record pages, pageLookup finds the rule of a column and
 * lookupWrites turns that rule and the text into the column values to store. The last test checks
 * the table of form code columns and needs no database.
 */
#include "personnel/staff/rules/lookups.h"
#include "personnel/staff/rules/sub_records.h"
#include "staff_fixture.h"

namespace pelmo::test {
namespace {

using namespace staffrec;

class LookupTest : public StaffRulesTest {
protected:
    void SetUp() override {
        StaffRulesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto code = [&](const char* xm, const char* bm, const char* mc) {
            row("rs_dmb", {{"lb", "人事"}, {"xm", xm}, {"bm", bm}, {"mc", mc}});
        };
        code("合同类型", "02", "固定期限");
        code("合同类型", "01", "无固定期限");
        code("合同类型", "A1", "02");  // a name that is another entry's code
        code("岗位工种", "03", "发型师");
        code("民族", "05", "回族");
        code("民族", "06", "回族");
        row("xt_jyxh", {{"jybh", "0001"}, {"jymc", "基本工资"}, {"xhqz", "工资项目"}, {"bz", "输入"}});
        row("xt_jyxh", {{"jybh", "0002"}, {"jymc", "奖金"}, {"xhqz", "工资项目"}, {"bz", "计算"}});
        // Code 0001 now exists under two xhqz values, so a search by code finds the right name
        // only if it also looks at the group.
        row("xt_jyxh", {{"jybh", "0001"}, {"jymc", "一类"}, {"xhqz", "工资类别"}});
        row("rs_bmzl", {{"bmbh", "0101"}, {"bmmc", "美发部"}, {"gsbh", "01"}});
        row("rs_kszl", {{"ksbh", "010101"}, {"ksmc", "一科"}, {"bmbh", "0101"}, {"gsbh", "01"}});
        row("rs_bzzl",
            {{"bzbh", "01010101"}, {"bzmc", "甲组"}, {"ksbh", "010101"}, {"bmbh", "0101"}, {"gsbh", "01"}});
    }
    // An empty result means that nothing matched. Only the CodeList calls pass a list name.
    QString code(Source s, const char* text, const char* list = "") {
        return lookup(sqlca, s, QString::fromUtf8(text), QString::fromUtf8(list)).code;
    }
};

TEST_F(LookupTest, EntriesAreFoundByCodeOrName) {
    EXPECT_EQ(code(Source::CodeList, "02", "合同类型"), "02");  // the code wins over the name "02"
    EXPECT_EQ(code(Source::CodeList, " 无固定期限 ", "合同类型"), "01");
    EXPECT_EQ(code(Source::CodeList, "a1", "合同类型"), "A1");  // codes in any case
    EXPECT_EQ(code(Source::CodeList, "临时", "合同类型"), "");
    EXPECT_EQ(code(Source::CodeList, "回族", "民族"), "05");      // one name twice: the lowest code
    EXPECT_EQ(code(Source::CodeList, "发型师", "合同类型"), "");  // another list's entry
    EXPECT_EQ(code(Source::PayItem, "奖金"), "0002");
    EXPECT_EQ(lookup(sqlca, Source::PayItem, QStringLiteral("0001")).name, "基本工资");
    EXPECT_EQ(lookup(sqlca, Source::PayCategory, QStringLiteral("0001")).name, "一类");
    EXPECT_EQ(lookup(sqlca, Source::Department, QStringLiteral("0101")).name, "美发部");
    EXPECT_EQ(code(Source::Section, "一科"), "010101");
    // Text made of blanks alone finds nothing, rather than matching some row.
    EXPECT_FALSE(lookup(sqlca, Source::Team, QStringLiteral("   ")).found);

    const TeamLineage t = lookupTeam(sqlca, QStringLiteral("甲组"));
    EXPECT_TRUE(t.found);
    EXPECT_EQ(QStringList({t.bzbh, t.ksbh, t.bmbh, t.gsbh}),
              (QStringList{"01010101", "010101", "0101", "01"}));
    EXPECT_FALSE(lookupTeam(sqlca, QStringLiteral("乙组")).found);
}

TEST_F(LookupTest, PageLookupsWriteCodesNamesOrBoth) {
    auto writes = [&](int page, const char* column, const char* text) {
        // The page is dereferenced without a check, so the number must be one that subRecordPage
        // knows. A column without a lookup gives null, which fails the expectation and leaves the
        // list empty.
        const PageLookup* l = pageLookup(*subRecordPage(page), QString::fromLatin1(column));
        EXPECT_TRUE(l) << column;
        QStringList out;
        if (l)
            for (const auto& [c, v] : lookupWrites(sqlca, *l, QString::fromUtf8(text))) out << c + u'=' + v;
        return out;
    };
    // The column decides what is written. Here htlx takes the code, gwmc, bmmc and bzmc take the
    // name, and gzmc takes the name along with the code in gzbh. So "03" typed in gwmc is stored
    // as 发型师.
    EXPECT_EQ(writes(7, "htlx", "固定期限"), (QStringList{"htlx=02"}));
    EXPECT_EQ(writes(6, "gwmc", "03"), (QStringList{"gwmc=发型师"}));
    EXPECT_EQ(writes(6, "bmmc", "0101"), (QStringList{"bmmc=美发部"}));
    EXPECT_EQ(writes(6, "bzmc", "甲组"), (QStringList{"bzmc=甲组"}));
    EXPECT_EQ(writes(10, "gzmc", "0002"), (QStringList{"gzbh=0002", "gzmc=奖金"}));
    // Unmatched text blanks both columns, so the code of an earlier item cannot stay behind beside
    // an empty name.
    EXPECT_EQ(writes(10, "gzmc", "不存在"), (QStringList{"gzbh=", "gzmc="}));
    EXPECT_EQ(pageLookup(*subRecordPage(8), QStringLiteral("jclx")), nullptr);
}

TEST(FormCodeMembers, EveryCodeColumnHasItsListAndWidth) {
    // The number is fixed, so adding or removing a form code column means changing it here too.
    EXPECT_EQ(formCodeMembers().size(), 19);
    EXPECT_EQ(formCodeMember(QStringLiteral("mz"))->width, 2);
    EXPECT_EQ(formCodeMember(QStringLiteral("gzjb"))->source, Source::PayCategory);
    // Four characters match pay category codes such as 0001, as two match the codes of mz such as
    // 05. A width of 0 also occurs, for xb, so a member that is found need not have a width.
    EXPECT_EQ(formCodeMember(QStringLiteral("gzjb"))->width, 4);
    EXPECT_EQ(formCodeMember(QStringLiteral("wyjb"))->list, QStringLiteral("外语语种"));
    EXPECT_EQ(formCodeMember(QStringLiteral("xb"))->width, 0);
    EXPECT_EQ(formCodeMember(QStringLiteral("ygbh")), nullptr);
}

}  // namespace
}  // namespace pelmo::test
