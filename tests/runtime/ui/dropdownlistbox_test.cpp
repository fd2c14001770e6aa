/*
 * Checks how DropDownListBox orders, finds and selects its entries and when it runs its handlers.
 * Positions count from 1, and 0 means no entry in the results of findItem, selectItem and
 * selectedIndex. Choices made by calls are set against a key press, since only the key press runs
 * the selection handler. Entries such as "[01] 总店" carry a code in brackets, which code() takes
 * from the shown entry.
 */
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/keys.h"
#include "support/uitest.h"

#include <gtest/gtest.h>

using namespace pelmo;

namespace {

// Reads the list back through its public calls; the loop includes totalItems because positions
// start at 1.
QStringList items(const DropDownListBox& d) {
    QStringList out;
    for (int i = 1; i <= d.totalItems(); ++i) out << d.text(i);
    return out;
}

TEST(DropDownListBoxTest, ASortedListKeepsTextOrderAndShowsNothingUntilChosen) {
    DropDownListBox ddlb;
    ddlb.setSorted(true);
    ddlb.addItem("");
    ddlb.addItem("[02] 二店");
    ddlb.addItem("[01] 总店");
    // The result is the position after sorting, which is 4 here because this text sorts last.
    EXPECT_EQ(ddlb.addItem("[03] 三店"), 4);
    EXPECT_EQ(items(ddlb), (QStringList{"", "[01] 总店", "[02] 二店", "[03] 三店"}));
    EXPECT_EQ(ddlb.text(), "");
    // An empty entry stands at position 1, yet the index is 0: an empty display does not mean that
    // the empty entry was chosen.
    EXPECT_EQ(ddlb.selectedIndex(), 0);

    ddlb.setText("[02] 二店");
    EXPECT_EQ(ddlb.selectedIndex(), 3);
    EXPECT_EQ(ddlb.code(), "02");
    ddlb.addItem("[015] 分店");  // inserting before the shown item keeps it shown
    EXPECT_EQ(ddlb.text(), "[02] 二店");
    // In a list that cannot be edited, a text matching no entry clears the display instead of
    // keeping the former choice.
    ddlb.setText("[09] 没有");
    EXPECT_EQ(ddlb.text(), "");
    EXPECT_EQ(ddlb.selectedIndex(), 0);
}

TEST(DropDownListBoxTest, AnUnsortedListKeepsInsertionOrder) {
    DropDownListBox ddlb;
    ddlb.addItem("乙");
    ddlb.addItem("甲");
    // Inserting at 1 pushes the others down, so the entry deleted at position 2 below is 乙, the
    // first one added.
    EXPECT_EQ(ddlb.insertItem("丙", 1), 1);
    EXPECT_EQ(items(ddlb), (QStringList{"丙", "乙", "甲"}));
    EXPECT_TRUE(ddlb.deleteItem(2));
    EXPECT_FALSE(ddlb.deleteItem(5));
    EXPECT_EQ(items(ddlb), (QStringList{"丙", "甲"}));
    ddlb.reset();
    EXPECT_EQ(ddlb.totalItems(), 0);
}

TEST(DropDownListBoxTest, SelectingAndFindingByTheStartOfTheText) {
    DropDownListBox ddlb;
    for (const char* t : {"[01] 总店", "[02] 二店", "[A1] 外店"}) ddlb.addItem(t);
    EXPECT_EQ(ddlb.findItem("[0"), 1);
    // The second argument is the position to search after: with 1 the search begins at entry 2.
    EXPECT_EQ(ddlb.findItem("[0", 1), 2);
    EXPECT_EQ(ddlb.findItem("[a1]"), 3) << "case is ignored";
    EXPECT_EQ(ddlb.findItem("[9"), 0);
    EXPECT_EQ(ddlb.selectItem("[02"), 2);
    EXPECT_EQ(ddlb.text(), "[02] 二店");
    EXPECT_EQ(ddlb.selectItem("[9"), 0);
    EXPECT_EQ(ddlb.text(), "[02] 二店") << "no match leaves the shown item";
    EXPECT_EQ(ddlb.selectItem(1), 1);
    // Selecting 0 clears the choice, whereas a text without a match leaves it alone.
    EXPECT_EQ(ddlb.selectItem(0), 0);
    EXPECT_EQ(ddlb.text(), "");
}

TEST(DropDownListBoxTest, SelectionchangedComesFromTheUserOnly) {
    DropDownListBox ddlb;
    for (const char* t : {"[01] 总店", "[02] 二店"}) ddlb.addItem(t);
    QList<int> changed;
    ddlb.onSelectionChanged([&](int i) { changed.append(i); });
    ddlb.selectItem(1);
    ddlb.setText("[02] 二店");
    EXPECT_TRUE(changed.isEmpty());
    // Going back to entry 1 gives the Down key an entry to move to; the only change recorded is
    // then the one to 2.
    ddlb.selectItem(1);
    pelmo::test::pressKey(vk::Down, 0, &ddlb);
    EXPECT_EQ(changed, QList<int>{2});
    EXPECT_EQ(ddlb.code(), "02");
}

TEST(DropDownListBoxTest, CodesOfItems) {
    // Blanks inside the brackets are trimmed, and a text without a closing bracket has no code.
    const struct {
        const char* text;
        const char* code;
    } cases[] = {{"[01] 总店", "01"}, {"[ 03 ] 三店", "03"}, {"总店", ""}, {"", ""}, {"[04 未完", ""}};
    for (const auto& c : cases) EXPECT_EQ(DropDownListBox::codeOf(c.text), c.code) << c.text;
}

TEST(DropDownListBoxTest, AnEditableListTakesATypedText) {
    DropDownListBox ddlb;
    ddlb.setAllowEdit(true);
    ddlb.addItem("[01] 总店");
    EXPECT_EQ(ddlb.text(), "");
    // With editing allowed, a text that matches no entry is kept, though the index stays 0.
    ddlb.setText("自由文本");
    EXPECT_EQ(ddlb.text(), "自由文本");
    EXPECT_EQ(ddlb.selectedIndex(), 0);
    int modified = 0;
    ddlb.onModified([&] { ++modified; });
    // Typing a letter and pressing Enter count as one modification together.
    pelmo::test::typeText("x", &ddlb);
    pelmo::test::pressKey(vk::Enter, 0, &ddlb);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(ddlb.text(), "自由文本x");
}

}  // namespace
