/*
 * Checks that PictureListBox numbers its entries from 1, that selectItem does not run the
 * selection handler while a change of the current row does, and that keys and the loss of focus
 * reach their handlers.
 */
#include "runtime/ui/picturelistbox.h"
#include "runtime/ui/keys.h"
#include "support/uitest.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

TEST(PictureListBoxTest, EntriesKeepTheirOrderAndOnlyTheUsersChoiceRunsSelectionChanged) {
    PictureListBox plb;
    EXPECT_EQ(plb.addPicture(QIcon()), 1);
    plb.addItem("性别", 1);
    plb.addItem("民族", 1);
    EXPECT_EQ(plb.addItem("文化程度", 1), 3);
    EXPECT_EQ(plb.text(2), "民族");
    EXPECT_EQ(plb.text(9), "");
    QList<int> chosen;
    plb.onSelectionChanged([&](int i) { chosen << i; });
    EXPECT_EQ(plb.selectItem(1), 1);
    EXPECT_EQ(plb.selectedIndex(), 1);
    EXPECT_TRUE(chosen.isEmpty());
    // Rows of the underlying list count from 0, so row 2 is reported as entry 3.
    plb.setCurrentRow(2);  // as a click or an arrow key does
    EXPECT_EQ(chosen, QList<int>{3});
    // A position past the end clears the selection and returns 0.
    EXPECT_EQ(plb.selectItem(7), 0);
    EXPECT_EQ(plb.selectedIndex(), 0);
}

TEST(PictureListBoxTest, KeysAndLosingTheFocusReachTheirEvents) {
    QWidget top;
    auto* plb = new PictureListBox(&top);
    auto* other = new QLineEdit(&top);
    plb->addItem("性别");
    int lost = 0;
    QList<int> keys;
    plb->onLoseFocus([&] { ++lost; });
    // The parameter vk does not hide the namespace in vk::Enter, because ordinary variables are
    // ignored when a name before :: is looked up.
    plb->onKey([&](int vk, int) -> long {
        keys << vk;
        return vk == vk::Enter ? 1 : 0;
    });
    top.show();
    // The window has to be active before setFocus, or the list would not really hold the focus
    // that it loses below.
    test::activate(&top);
    plb->setFocus();
    test::pressKey(vk::Enter, 0, plb);
    EXPECT_EQ(keys, QList<int>{vk::Enter});
    other->setFocus();
    test::processEvents();
    EXPECT_EQ(lost, 1);
}

}  // namespace
