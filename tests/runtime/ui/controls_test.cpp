/*
 * Drives tabs, pictures, texts, check boxes, radio buttons and buttons through clicks and calls,
 * then checks their state and which handlers ran. Handlers write into local lists and counters
 * captured by reference, so the order and number of events can be compared at the end. Where a
 * handler throws, ScriptedMessages records the message box so that the test can read it.
 */
#include "runtime/core/errors.h"
#include "runtime/ui/button.h"
#include "runtime/ui/checkbox.h"
#include "runtime/ui/picture.h"
#include "runtime/ui/radiobutton.h"
#include "runtime/ui/scriptedmessages.h"
#include "runtime/ui/statictext.h"
#include "runtime/ui/tab.h"
#include "runtime/ui/tabpage.h"
#include "support/uitest.h"

#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pelmo;

namespace {

TEST(TabTest, SelectionchangingMayRefuseAPage) {
    Tab tab;
    auto* p1 = new TabPage("基本参数");
    auto* p2 = new TabPage("收银参数");
    auto* p3 = new TabPage("会员卡");
    EXPECT_EQ(tab.addPage(p1), 1);
    EXPECT_EQ(tab.addPage(p2), 2);
    EXPECT_EQ(tab.addPage(p3), 3);
    // Pages count from 1 but tabText counts from 0, so page(2) and tabText(1) speak of the same
    // page.
    EXPECT_EQ(tab.page(2), p2);
    EXPECT_EQ(tab.tabText(1), "收银参数");
    p2->setText("收银");
    EXPECT_EQ(tab.tabText(1), "收银");

    QList<QPair<int, int>> changed;
    // A nonzero result refuses the move. Asking for page 3 therefore returns 2, the page that
    // stays selected.
    tab.onSelectionChanging([](int, int to) -> long { return to == 3 ? 1 : 0; });
    tab.onSelectionChanged([&](int from, int to) { changed.append({from, to}); });
    EXPECT_EQ(tab.selectTab(2), 2);
    EXPECT_EQ(tab.selectTab(3), 2) << "page 3 refused";
    EXPECT_EQ(tab.selectTab(p1), 1);
    // The refused move leaves no entry: only 1 to 2 and 2 to 1 are recorded.
    EXPECT_EQ(changed, (QList<QPair<int, int>>{{1, 2}, {2, 1}}));
}

TEST(PictureTest, AFileThatCannotBeReadLeavesThePictureEmpty) {
    QTemporaryDir dir;
    const QString file = dir.filePath("0001.jpg");
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // A readable picture is loaded first, so that the failed load below has something to clear.
    ASSERT_TRUE(img.save(file, "JPG"));
    Picture p;
    EXPECT_TRUE(p.setPictureName(file));
    EXPECT_TRUE(p.hasPicture());
    EXPECT_FALSE(p.setPictureName(dir.filePath("nosuch.jpg")));
    EXPECT_FALSE(p.hasPicture());
    // The name is kept even though its file could not be loaded.
    EXPECT_EQ(p.pictureName(), dir.filePath("nosuch.jpg"));
    EXPECT_FALSE(p.setPicture(QByteArray("not a picture")));
}

TEST(ControlsTest, ClicksOfTextsChecksAndRadiosRunTheirEvents) {
    QWidget parent;
    auto* layout = new QVBoxLayout(&parent);
    auto* st = new StaticText("员工资料");
    auto* cbx = new CheckBox("在职");
    auto* r1 = new RadioButton("男");
    auto* r2 = new RadioButton("女");
    // Adding the widgets to the layout makes them children of parent, which deletes them at the
    // end of the test and also puts both radio buttons into one exclusive group.
    for (QWidget* w : std::initializer_list<QWidget*>{st, cbx, r1, r2}) layout->addWidget(w);
    parent.show();
    QStringList log;
    st->onClicked([&] { log << "st"; });
    cbx->onClicked([&] { log << (cbx->checked() ? "on" : "off"); });
    r2->onClicked([&] { log << "r2"; });
    pelmo::test::click(st);
    pelmo::test::click(cbx);
    pelmo::test::click(cbx);
    // The first radio button is switched on beforehand, so the click on the second has something
    // to switch off. It has no handler and adds nothing to the log.
    r1->setChecked(true);
    pelmo::test::click(r2);
    EXPECT_EQ(log, (QStringList{"st", "on", "off", "r2"}));
    EXPECT_FALSE(r1->checked()) << "radios of one parent exclude each other";
}

TEST(ControlsTest, AnErrorInAControlEventIsShownAndTheControlGoesOn) {
    ScriptedMessages msgs;
    Button b("&S 保存");
    int runs = 0;
    b.onClicked([&] {
        // Only the first run throws. The second click then shows that the handler is still
        // connected, and the single message shows that it ran without an error.
        if (++runs == 1) throw RuntimeError("数值溢出");
    });
    b.click();
    b.click();
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(msgs.shown().size(), 1);
    EXPECT_EQ(msgs.last()->title, "系统信息");
    EXPECT_EQ(msgs.last()->text, "数值溢出");

    b.setEnabled(false);
    b.triggerClicked();
    EXPECT_EQ(runs, 3) << "a script triggers the event of a disabled button too";
}

}  // namespace
