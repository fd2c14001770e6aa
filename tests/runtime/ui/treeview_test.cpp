/*
 * Checks how the handles, levels, navigation, selection, events and deletion of TreeView behave on
 * one small category tree, which the fixture builds anew for each test. Items are addressed by the
 * handles that the insert calls return, so a parent has to be inserted before its children. Handle
 * 0 means "no item" as a result and the top of the tree as a parent. Event handlers receive these
 * handles, which the tests compare with the ones kept in the fixture.
 */
#include "runtime/core/errors.h"
#include "runtime/ui/scriptedmessages.h"
#include "runtime/ui/treeview.h"
#include "support/uitest.h"

#include <gtest/gtest.h>

using namespace pelmo;

namespace {

// The category tree of the catalogue: a root, first-level categories, one second and one third level.
class TreeViewTest : public ::testing::Test {
protected:
    // The result is root with the children a and b, then a1 below a and a11 below a1. That makes a
    // chain four levels deep beside a leaf, b, on the second level.
    void SetUp() override {
        for (int i = 1; i <= 5; ++i) tv.addPicture(TreeView::stockPicture(i));
        root = tv.insertItemLast(0, "项目类别", Value("00"), 1);
        a = tv.insertItemLast(root, "美发", Value("01"), 2);
        b = tv.insertItemLast(root, "美容", Value("02"), 2);
        a1 = tv.insertItemLast(a, "剪发", Value("0101"), 3);
        // The item form of the insert allows a separate picture for the selected state: 4
        // normally, 5 while selected. Both must be among the five pictures added above.
        TreeViewItem node;
        node.label = "男士剪发";
        node.data = Value("010101");
        node.pictureIndex = 4;
        node.selectedPictureIndex = 5;
        a11 = tv.insertItemLast(a1, node);
        tv.resize(300, 300);
    }

    TreeView tv;
    long root = 0, a = 0, b = 0, a1 = 0, a11 = 0;
};

TEST_F(TreeViewTest, LevelsFollowFromWhereItemsStand) {
    const struct {
        long* handle;
        const char* label;
        const char* data;
        int level;
        int picture;
        bool children;
    } cases[] = {
        {&root, "项目类别", "00", 1, 1, true},     {&a, "美发", "01", 2, 2, true},
        {&b, "美容", "02", 2, 2, false},           {&a1, "剪发", "0101", 3, 3, true},
        {&a11, "男士剪发", "010101", 4, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto item = tv.item(*c.handle);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->label, QString::fromUtf8(c.label));
        EXPECT_EQ(item->data.toString(), c.data);
        EXPECT_EQ(item->level, c.level);
        EXPECT_EQ(item->pictureIndex, c.picture);
        // The flag tells whether the item has children of its own, so it is false for the leaves b
        // and a11.
        EXPECT_EQ(item->children, c.children);
        EXPECT_FALSE(item->expanded) << "items start collapsed";
    }
    EXPECT_EQ(tv.itemCount(), 5);
    EXPECT_EQ(tv.childItems(root), (QList<long>{a, b}));
    // An unknown parent handle gives -1, not 0 and not a new top-level item's handle.
    EXPECT_EQ(tv.insertItemLast(9999, "x", Value(), 1), -1);
}

TEST_F(TreeViewTest, NavigationAndFinding) {
    EXPECT_EQ(tv.findItem(TreeNavigation::Root), root);
    EXPECT_EQ(tv.findItem(TreeNavigation::Child, 0), root);
    EXPECT_EQ(tv.findItem(TreeNavigation::Child, root), a);
    EXPECT_EQ(tv.findItem(TreeNavigation::Next, a), b);
    // Next stays among siblings: b is the last child of root, so the answer is 0.
    EXPECT_EQ(tv.findItem(TreeNavigation::Next, b), 0);
    EXPECT_EQ(tv.findItem(TreeNavigation::Previous, b), a);
    EXPECT_EQ(tv.findItem(TreeNavigation::Parent, a11), a1);
    EXPECT_EQ(tv.findItem(TreeNavigation::Parent, root), 0);
    EXPECT_EQ(tv.findItem(TreeNavigation::Current), 0);
    EXPECT_EQ(tv.findItemByData(Value("0101")), a1);
    // The search begins after the given item and does not wrap round. As a1 is the only item with
    // this data, nothing is found.
    EXPECT_EQ(tv.findItemByData(Value("0101"), a1), 0);
    EXPECT_EQ(tv.findItemByLabel("美容"), b);

    const long first = tv.insertItemFirst(root, TreeViewItem{"烫发", Value("03"), 0, 2});
    EXPECT_EQ(tv.childItems(root), (QList<long>{first, a, b}));
}

TEST_F(TreeViewTest, ExpandCollapseAndSelection) {
    EXPECT_TRUE(tv.expandItem(root));
    EXPECT_TRUE(tv.isExpanded(root));
    EXPECT_FALSE(tv.isExpanded(a));
    // Only root is open at this point, so the next visible item after a is its sibling b. Once a
    // is expanded the same question leads to a1.
    EXPECT_EQ(tv.findItem(TreeNavigation::NextVisible, a), b) << "a's children are hidden";
    EXPECT_TRUE(tv.expandAll(a));
    EXPECT_TRUE(tv.isExpanded(a1));
    EXPECT_EQ(tv.findItem(TreeNavigation::NextVisible, a), a1);
    EXPECT_TRUE(tv.collapseItem(a));
    EXPECT_FALSE(tv.isExpanded(a));

    QList<QPair<long, long>> changes;
    // Each change reports the old and the new handle. Nothing was selected before, so the first
    // pair starts with 0 and the second with a11.
    tv.onSelectionChanged([&](long from, long to) { changes.append({from, to}); });
    EXPECT_TRUE(tv.selectItem(a11));
    EXPECT_TRUE(tv.selectItem(b));
    EXPECT_EQ(tv.currentItem(), b);
    EXPECT_EQ(changes, (QList<QPair<long, long>>{{0, a11}, {a11, b}}));
    EXPECT_FALSE(tv.selectItem(12345));
}

TEST_F(TreeViewTest, ClicksReachTheEventsWithTheItemAndErrorsStayInTheirEvent) {
    // An item inside a collapsed branch or an unshown tree has no usable rectangle, so the tree is
    // expanded, shown and laid out before click positions are computed.
    tv.expandAll();
    tv.show();
    pelmo::test::processEvents();
    QList<long> clicked, doubled;
    tv.onClicked([&](long h) { clicked.append(h); });
    tv.onDoubleClicked([&](long h) {
        doubled.append(h);
        throw RuntimeError("坏数据");
    });
    // The error thrown by the double-click handler ends up as a message, so the scripted service
    // must be in place before the click.
    ScriptedMessages msgs;
    // The order of insertion makes b the second child of root, index 1.
    QTreeWidgetItem* itemB = tv.topLevelItem(0)->child(1);
    const QPoint at = tv.visualItemRect(itemB).center();
    pelmo::test::click(tv.viewport(), at);
    EXPECT_EQ(clicked, QList<long>{b});
    EXPECT_EQ(tv.currentItem(), b);
    pelmo::test::doubleClick(tv.viewport(), at);
    EXPECT_EQ(doubled, QList<long>{b});
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.last()->text, "坏数据");
    // A further click after the failed handler shows that the tree still delivers events.
    pelmo::test::click(tv.viewport(), tv.visualItemRect(tv.topLevelItem(0)).center());
    EXPECT_EQ(clicked.last(), root);
}

TEST_F(TreeViewTest, DeletingAnItemTakesItsChildren) {
    // This is a copy, so the changes reach the tree only through setItem.
    TreeViewItem changed = *tv.item(b);
    changed.label = "美容护理";
    changed.data = Value("02X");
    EXPECT_TRUE(tv.setItem(b, changed));
    EXPECT_EQ(tv.label(b), "美容护理");
    EXPECT_EQ(tv.data(b).toString(), "02X");

    EXPECT_TRUE(tv.deleteItem(a));
    EXPECT_FALSE(tv.item(a1));
    EXPECT_FALSE(tv.item(a11));
    // Deleting a takes a1 and a11 with it, so of five items root and b remain.
    EXPECT_EQ(tv.itemCount(), 2);
    EXPECT_EQ(tv.childItems(root), QList<long>{b});
    EXPECT_FALSE(tv.deleteItem(a));
    // Handle 0 stands for the whole tree here, so this empties it and succeeds, while the repeated
    // delete of a above fails because its handle is gone.
    EXPECT_TRUE(tv.deleteItem(0));
    EXPECT_EQ(tv.itemCount(), 0);
    EXPECT_EQ(tv.findItem(TreeNavigation::Root), 0);
}

}  // namespace
