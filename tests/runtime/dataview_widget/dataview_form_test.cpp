#include "fixture.h"

#include "runtime/ui/dataview_editors.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/report.h"

#include <QLabel>

using namespace pelmo;
using namespace pelmo::test;

namespace {

// The field with the focus (the line edit of an editable drop-down stands for the drop-down).
FieldEditor* focusedField() {
    QWidget* w = QApplication::focusWidget();
    if (auto* ed = dynamic_cast<FieldEditor*>(w)) return ed;
    return w ? dynamic_cast<FieldEditor*>(w->parentWidget()) : nullptr;
}

QString focusedColumn() {
    FieldEditor* ed = focusedField();
    return ed ? ed->column() : QStringLiteral("(none)");
}

}  // namespace

TEST_F(DataViewTest, FormFieldsFollowTheTabOrderOfTheDefinition) {
    DataView* dv = makeView("d_dvw_item_w");
    ASSERT_EQ(dv->retrieve({"0100001"}), 1);
    dv->setColumn("lbbm");
    dv->setFocus();
    processEvents();
    QStringList visited{focusedColumn()};
    for (int i = 0; i < 8; ++i) {
        pressKey(i % 2 ? vk::Tab : vk::Enter);
        visited << focusedColumn();
        EXPECT_EQ(dv->getColumnName(), visited.last());
    }
    // ywmc stands in row 3 but comes after zkl in the tab order; after the last field Enter goes round
    // to the first: a form never appends a row.
    EXPECT_EQ(visited, (QStringList{"lbbm", "cpbh", "zwmc", "xsdj", "xsdj1", "zkl", "ywmc", "ylcf", "lbbm"}));
    EXPECT_EQ(dv->rowCount(), 1);
    pressKey(vk::Tab, vk::ShiftFlag);
    EXPECT_EQ(focusedColumn(), "ylcf");
}

TEST_F(DataViewTest, FormEditsCommitThroughItemChangedAndSave) {
    DataView* dv = makeView("d_dvw_item_w");
    QStringList seen;
    dv->onItemChanged([&](long row, const QString& column, const QString& data) -> long {
        seen << QStringLiteral("%1/%2").arg(column, data);
        if (column == u"cpbh") {
            // Completes a code to five digits and keeps its own value.
            QString v = data;
            while (v.size() < 5) v.prepend(u'0');
            dv->setItem(row, column, v);
            return 2;
        }
        if (column == u"lbbm") {
            // A typed text that is no category leaves the field as it was.
            if (data != u"01" && data != u"02" && data != u"03") return 2;
        }
        return 0;
    });
    ASSERT_EQ(dv->retrieve({"0100001"}), 1);
    auto* cpbh = dv->findChild<LineFieldEditor*>("cpbh");
    auto* xsdj = dv->findChild<LineFieldEditor*>("xsdj");
    ASSERT_TRUE(cpbh && xsdj);
    EXPECT_EQ(xsdj->text(), "30.00");

    dv->setColumn("cpbh");
    dv->setFocus();
    processEvents();
    typeText("12");
    pressKey(vk::Enter);
    EXPECT_EQ(dv->getItemString(1, "cpbh"), "00012");
    EXPECT_EQ(cpbh->text(), "00012") << "the field shows the handler's value";
    EXPECT_EQ(focusedColumn(), "zwmc");
    typeText("洗剪吹");
    pressKey(vk::Enter);
    typeText("12.5");
    pressKey(vk::Enter);
    EXPECT_EQ(dv->getItemDecimal(1, "xsdj").toString(), "12.50");
    EXPECT_EQ(focusedColumn(), "xsdj1");

    // The category drop-down takes a typed display text as its stored code.
    dv->setColumn("lbbm");
    processEvents();
    ASSERT_EQ(focusedColumn(), "lbbm");
    typeText("学徒");
    pressKey(vk::Tab);
    EXPECT_EQ(dv->getItemString(1, "lbbm"), "03");
    dv->setColumn("lbbm");
    processEvents();
    typeText("没有这个");
    pressKey(vk::Tab);
    EXPECT_EQ(dv->getItemString(1, "lbbm"), "03");
    auto* lbbm = dv->findChild<ComboFieldEditor*>("lbbm");
    ASSERT_TRUE(lbbm);
    EXPECT_EQ(lbbm->currentText(), "学徒") << "the refused text gave way to the stored value";

    EXPECT_EQ(seen, (QStringList{"cpbh/12", "zwmc/洗剪吹", "xsdj/12.5", "lbbm/03", "lbbm/没有这个"}));
    ASSERT_EQ(dv->update(), 1) << dv->dataStore()->lastError().toStdString();
    ASSERT_EQ(session->sqlca.commit(), 0);
    const Values row = session->sqlca.selectAll("SELECT cpbh, zwmc, xsdj, lbbm FROM dvw_item").value(0);
    ASSERT_EQ(row.size(), 4);
    EXPECT_EQ(row[0].toString(), "00012");
    EXPECT_EQ(row[1].toString(), "洗剪吹");
    EXPECT_EQ(row[2].toDecimal().rounded(2).toString(), "12.50");
    EXPECT_EQ(row[3].toString(), "03");
}

TEST_F(DataViewTest, FormLabelsAreTextObjectsThatWindowsSet) {
    DataView* dv = makeView("d_dvw_item_w");
    dv->retrieve({"0100001"});
    auto* label = dv->findChild<QLabel*>("t_bzj");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "标准价:");
    ASSERT_TRUE(dv->setText("t_bzj", "会员一价"));
    EXPECT_EQ(label->text(), "会员一价");
    EXPECT_EQ(dv->text("t_bzj"), "会员一价");
    EXPECT_EQ(dv->findChild<QLabel*>("lbbm_t")->text(), "类别:");
    QStringList clicks;
    dv->onClicked(
        [&](long row, const QString& object) { clicks << QStringLiteral("%1/%2").arg(row).arg(object); });
    click(label);
    EXPECT_EQ(clicks, QStringList{"1/t_bzj"});
}

TEST_F(DataViewTest, ReadOnlyFormShowsButTakesNothing) {
    DataView* dv = makeView("d_dvw_item_w");
    dv->retrieve({"0100001"});
    dv->setReadOnly(true);
    dv->setColumn("zwmc");
    dv->setFocus();
    processEvents();
    typeText("改");
    pressKey(vk::Tab);
    EXPECT_EQ(dv->getItemString(1, "zwmc"), "洗发");
    EXPECT_EQ(dv->modifiedCount(), 0);
    dv->setReadOnly(false);
    dv->setColumn("zwmc");
    processEvents();
    typeText("改");
    EXPECT_EQ(dv->acceptText(), 1);
    EXPECT_EQ(dv->getItemString(1, "zwmc"), "改");
}

// A drop-down of a child view lists entries another window added after the child was read, once it is
// opened; a stored code it did not know shows as its name; a print reads the child again.
TEST_F(DataViewTest, ADropDownTakesInEntriesAddedAfterItWasRead) {
    DataView* dv = makeView("d_dvw_item_w");
    ASSERT_EQ(dv->retrieve({"0100001"}), 1);
    auto* lbbm = dv->findChild<ComboFieldEditor*>("lbbm");
    ASSERT_TRUE(lbbm);
    ASSERT_EQ(lbbm->count(), 3);
    exec("INSERT INTO dvw_zw (bm, mc) VALUES ('04', '经理')");
    EXPECT_EQ(lbbm->count(), 3) << "read once, until the list is opened";
    lbbm->showPopup();
    EXPECT_EQ(lbbm->count(), 4);
    lbbm->hidePopup();
    exec("INSERT INTO dvw_zw (bm, mc) VALUES ('05', '顾问')");
    dv->setItem(1, "lbbm", QStringLiteral("05"));
    EXPECT_EQ(lbbm->currentText(), "顾问");
    exec("INSERT INTO dvw_zw (bm, mc) VALUES ('06', '前台')");
    dv->setItem(1, "lbbm", QStringLiteral("06"));
    ASSERT_EQ(dv->saveAsPdf(db->dir() + QStringLiteral("/item.pdf")), 1);
    EXPECT_TRUE(dv->document()->pageText(0).contains(QStringLiteral("前台")));
}
