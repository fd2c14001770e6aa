/*
 * Builds the organisation tree from database rows and checks its shape, its chosen item and the
 * filter made from that choice. TreeSources retrieves the units into stores, wf_dw_init turns the
 * stores into tree items, and currentUnit reads the selected item back as level, code and lineage.
 * A rebuild needs a new retrieve first, since wf_dw_init works from what the stores hold.
 */
#include "base/org/org_tree.h"

#include "org_fixture.h"
#include "runtime/dataview/datastore.h"
#include "runtime/ui/treeview.h"

using namespace pelmo;

namespace {

class OrgTree : public test::OrgTest {
protected:
    /// The tree as indented lines "label|data|level", children below their parent.
    static QStringList lines(const TreeView& tv, long parent = 0, int depth = 0) {
        // Parent 0 is the top of the tree, so the defaults print it whole. The blanks come from
        // the recursion and the last field from the tree itself: a team at depth 3 has six blanks
        // and level 4.
        QStringList out;
        for (long h : tv.childItems(parent)) {
            out << QString(depth * 2, u' ') + tv.label(h) + u'|' + tv.data(h).toString() + u'|' +
                       QString::number(tv.level(h));
            out << lines(tv, h, depth + 1);
        }
        return out;
    }
    long find(const TreeView& tv, const QString& label) { return tv.findItemByLabel(label); }
};

TEST_F(OrgTree, NestsUnitsAndStaffByTheirCodesInCodeOrder) {
    seedOrganisation();
    department("0103", "", "01");  // nameless: left out with what is under it
    section("010301", "无名部之科", "0103", "01");
    // Fits under neither company: 0102 belongs to 01 while this row says 02, so the tree leaves it
    // out.
    section("010201", "错位科", "0102", "02");  // names another company than its department's
    team("01010103", "", "010101", "0101", "01");
    staff("000009", "0009", "", "01010101");  // nameless staff member
    // Has a name, but an empty team code gives it no item to stand under.
    staff("000008", "0000", "不在组", "");    // no team
    TreeView tv;
    org::TreeSources sources;
    ASSERT_TRUE(sources.retrieve(session->sqlca));
    org::wf_dw_init(tv, sources.stores());
    EXPECT_EQ(lines(tv), (QStringList{
                             "一公司|01|1",
                             "  美发部|0101|2",
                             "    一科|010101|3",
                             "      甲组|01010101|4",
                             "        张三|000001|5",  // left service, still shown; by staff number
                             "        李四|000002|5",
                             "      乙组|01010102|4",
                             "    二科|010102|3",
                             "  销售部|0102|2",
                             "二公司|02|1",
                             "  二部|0201|2",
                         }));
    // Collapsed and nothing chosen; every item shows its level's picture.
    EXPECT_EQ(tv.currentItem(), 0);
    EXPECT_FALSE(tv.isExpanded(find(tv, "一公司")));
    EXPECT_EQ(tv.item(find(tv, "甲组"))->pictureIndex, 4);
    EXPECT_EQ(tv.item(find(tv, "甲组"))->selectedPictureIndex, 4);
    // One picture for each of the five levels, from company to staff.
    EXPECT_EQ(tv.pictureCount(), 5);
    // The stores keep their rows, filter and sort.
    EXPECT_EQ(sources.departments().rowCount(), 4);
    // The nameless 0103 is among the four rows counted above: the tree skips it, but the store
    // does not filter it out.
    EXPECT_EQ(sources.departments().filteredCount(), 0);
}

TEST_F(OrgTree, WithoutCompaniesOnlyThePlaceholder) {
    // Company 01 has no row here, so this department has no parent to appear under.
    department("0101", "美发部", "01");
    TreeView tv;
    org::TreeSources sources;
    sources.retrieve(session->sqlca);
    org::wf_dw_init(tv, sources.stores());
    EXPECT_EQ(lines(tv), QStringList{"请先设置公司资料||1"});
    tv.selectItem(tv.findItem(TreeNavigation::Root));
    const org::UnitChoice c = org::currentUnit(tv);
    EXPECT_EQ(c.level, org::Company);
    // The placeholder stands on level 1 and therefore reads as a company; the empty code tells it
    // from a real one.
    EXPECT_EQ(c.code, "");
}

TEST_F(OrgTree, ARebuildShowsTheUnitsAsTheyNowStandAndKeepsTheChoice) {
    seedOrganisation();
    TreeView tv;
    org::TreeSources sources;
    sources.retrieve(session->sqlca, false);
    org::wf_dw_init(tv, sources.stores());
    // Two companies, three departments, two sections and two teams make nine.
    EXPECT_EQ(tv.itemCount(), 9);  // no staff level
    tv.expandItem(find(tv, "一公司"));
    tv.selectItem(find(tv, "一科"));

    // These two changes reach the database only; the tree shows them after the next retrieve and
    // rebuild.
    department("0104", "新部", "01");
    exec("DELETE FROM rs_kszl WHERE ksbh = '010102'");
    // Only the filtered rows are shown: the tree still reads every row.
    sources.retrieve(session->sqlca, false);
    // Only 二部 passes this filter. A rebuild that read just the filtered rows would lose 新部, and 一科
    // along with its department.
    sources.departments().setFilter("gsbh = ?", {"02"});
    sources.departments().filter();
    org::wf_dw_init(tv, sources.stores());
    // Nine again: 新部 adds one item and the deleted 二科 takes one away.
    EXPECT_EQ(tv.itemCount(), 9);
    EXPECT_TRUE(find(tv, "新部"));
    EXPECT_FALSE(find(tv, "二科"));
    EXPECT_EQ(tv.label(tv.currentItem()), "一科");
    EXPECT_TRUE(tv.isExpanded(find(tv, "一公司")));
    EXPECT_FALSE(tv.isExpanded(find(tv, "二公司")));
}

TEST_F(OrgTree, AChoiceReadsItsLevelCodeAndLineage) {
    seedOrganisation();
    TreeView tv;
    org::TreeSources sources;
    sources.retrieve(session->sqlca);
    org::wf_dw_init(tv, sources.stores());
    EXPECT_EQ(org::currentUnit(tv).level, org::None);
    tv.selectItem(find(tv, "李四"));
    const org::UnitChoice c = org::currentUnit(tv);
    EXPECT_EQ(c.level, org::Staff);
    EXPECT_EQ(c.code, "000002");
    EXPECT_EQ(c.label, "李四");
    EXPECT_EQ(c.gsbh, "01");
    EXPECT_EQ(c.bmbh, "0101");
    EXPECT_EQ(c.ksbh, "010101");
    EXPECT_EQ(c.bzbh, "01010101");
    EXPECT_EQ(c.rylsh, "000002");

    // A list filters by the chosen level's code alone, bound.
    tv.selectItem(find(tv, "美发部"));
    const org::UnitFilter f = org::UnitFilter::of(org::currentUnit(tv));
    EXPECT_EQ(f.bmbh, "0101");
    EXPECT_TRUE(f.gsbh.isEmpty());
    QStringList where;
    Values binds;
    // The condition holds a question mark and its value goes into binds, so a caller has to pass
    // on both together.
    f.where(where, binds, "rs_ygzl");
    EXPECT_EQ(where, QStringList{"rs_ygzl.bmbh = ?"});
    EXPECT_EQ(binds, Values{Value("0101")});
    // Every column but bmbh answers x, so this holds only if the filter compares bmbh and nothing
    // else.
    EXPECT_TRUE(f.matches([](const QString& c) { return c == "bmbh" ? QString("0101") : QString("x"); }));
    EXPECT_FALSE(f.matches([](const QString&) { return QString("0102"); }));
    EXPECT_TRUE(org::UnitFilter().isEmpty());
}

}  // namespace
