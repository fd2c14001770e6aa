/*
 * Drives a DataView shown as a grid with simulated keys, clicks and edits, then checks the row
 * buffer, the cursor, the messages and, after update and commit, the database. A typical test
 * retrieves, opens a cell's editor with enterCell, types, and commits by a key, a click or a
 * change of focus. The text is checked against its column first, then offered to the itemchanged
 * handler, whose answer settles the stored value and the cursor. Edits stay in the view until
 * update and commit, so a plain retrieve brings the old rows back. Rows count from 1 in the view,
 * from 0 in the table's model.
 */
#include "fixture.h"

#include "runtime/ui/dataview_display.h"
#include "runtime/ui/dataview_editors.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/messagebox.h"
#include "support/qtmessages.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

using namespace pelmo;
using namespace pelmo::test;

namespace {

// Searches the view's descendants and finds the table even while it is hidden, which the test that
// swaps the grid for a form relies on.
QTableView* tableOf(DataView* dv) { return dv->findChild<QTableView*>(); }

// Null when no widget of the application has the focus; the dynamic_casts put on the result turn
// that into a null editor.
QWidget* focused() { return QApplication::focusWidget(); }

// Puts the cursor on a cell of the grid with the keyboard focus in its editor.
void enterCell(DataView* dv, long row, const QString& column) {
    // An ASSERT in a helper leaves the helper and not the test, so after a failure here the
    // calling test still runs on. It also forces the void return type.
    ASSERT_TRUE(dv->setRow(row));
    ASSERT_TRUE(dv->setColumn(column));
    dv->setFocus();
    processEvents();
    // The cast gives null both when nothing has the focus and when the focus rests on something
    // else, such as the table itself, so this one check covers a cell that opened no editor.
    ASSERT_TRUE(dynamic_cast<FieldEditor*>(focused()))
        << "no editor has the focus on " << column.toStdString();
}

// Completes a staff number to four digits and refuses one that another row holds, as the service staff
// grid does: it writes the value itself and answers 2.
long staffNumberRule(DataView* dv, long row, const QString& column, const QString& data) {
    // For the other columns 0 lets the view store the text as typed.
    if (column != u"fwyh") return 0;
    QString v = data.trimmed();
    while (v.size() < 4) v.prepend(u'0');
    // The padded value is compared, so a typed 2 becomes 0002 and meets the row that holds 0002.
    // The row being edited is left out, or entering its own number again would count as a
    // duplicate. A result above 0 is the row found.
    const long other =
        dv->find([&](const RowRef& r) { return r.row() != row && r.str("fwyh") == v; }, 1, dv->rowCount());
    // Scrolling to a row also makes it the current one, so the setColumn and setFocus below act on
    // the row that was edited.
    dv->scrollToRow(row);
    if (other > 0) {
        messageBox(QStringLiteral("系统信息"), QStringLiteral("编码不能重复!!!"));
        // The number is emptied before the return, so the duplicate is not left in the buffer and
        // the user starts again from a blank field.
        dv->setItem(row, QStringLiteral("fwyh"), QString());
    } else {
        dv->setItem(row, QStringLiteral("fwyh"), v);
    }
    // Runs for an accepted number as well as for a refused one. The tests expect the cursor to
    // rest here only after the message; after an accepted number Enter still goes on to fwyxm.
    dv->setColumn(QStringLiteral("fwyh"));
    dv->setFocus();
    // With 0 the typed text would be stored over the value set above, and 7 would replace 0007;
    // with 2 the view drops the text and keeps what the handler wrote.
    return 2;
}

}  // namespace

TEST_F(DataViewTest, EnterMovesToTheNextFieldAndTheSavedGridReachesTheDatabase) {
    DataView* dv = makeView("d_dvw_staff");
    dv->onItemChanged(
        [dv](long row, const QString& c, const QString& d) { return staffNumberRule(dv, row, c, d); });
    ASSERT_EQ(dv->retrieve(), 3);
    // Row 0 means append: with three rows read, the new one gets number 4.
    const long n = dv->insertRow(0);
    ASSERT_EQ(n, 4);
    enterCell(dv, n, "fwyh");

    typeText("7");
    pressKey(vk::Enter);
    EXPECT_EQ(dv->getItemString(n, "fwyh"), "0007") << "the handler's value stays, not the typed 7";
    EXPECT_EQ(dv->getColumnName(), "fwyxm") << "Enter went on to the next field";
    typeText("赵六");
    pressKey(vk::Enter);
    EXPECT_EQ(dv->getItemString(n, "fwyxm"), "赵六");
    EXPECT_EQ(dv->getColumnName(), "fwkh");
    // The card is left with Tab where the two fields before it were left with Enter, so both keys
    // are shown to commit and to move on by one field.
    typeText("9");
    pressKey(vk::Tab);
    EXPECT_EQ(dv->getColumnName(), "rylb");
    EXPECT_TRUE(messages->shown().isEmpty());

    // update sends the rows through the session's transaction but does not end it; the commit
    // below is a step of its own, needed before the committed values are looked up.
    ASSERT_EQ(dv->update(), 1) << dv->dataStore()->lastError().toStdString();
    ASSERT_EQ(session->sqlca.commit(), 0);
    EXPECT_EQ(committedValue("SELECT fwyxm FROM dvw_staff WHERE fwyh = ?", {"0007"}).toString(), "赵六");
    EXPECT_EQ(committedValue("SELECT fwkh FROM dvw_staff WHERE fwyh = ?", {"0007"}).toString(), "9");
    // Nothing was typed into zt, so the 1 can come only from the value a fresh row starts with.
    EXPECT_EQ(committedValue("SELECT zt FROM dvw_staff WHERE fwyh = ?", {"0007"}).toString(), "1")
        << "the initial value of the new row was written";
}

TEST_F(DataViewTest, AHandlerThatReportsARefusalKeepsTheCursorInTheField) {
    DataView* dv = makeView("d_dvw_staff");
    dv->onItemChanged(
        [dv](long row, const QString& c, const QString& d) { return staffNumberRule(dv, row, c, d); });
    dv->retrieve();
    const long n = dv->insertRow(0);
    enterCell(dv, n, "fwyh");
    typeText("2");  // 0002 is row 2's number
    pressKey(vk::Enter);
    EXPECT_EQ(messages->texts(), QStringList{"编码不能重复!!!"});
    EXPECT_EQ(dv->getItemString(n, "fwyh"), "");
    EXPECT_EQ(dv->getColumnName(), "fwyh") << "the cursor rests in the emptied field";
    EXPECT_EQ(dv->getRow(), n);
    auto* ed = dynamic_cast<FieldEditor*>(focused());
    ASSERT_TRUE(ed);
    EXPECT_EQ(ed->column(), "fwyh");
    EXPECT_EQ(ed->text(), "");

    // The second try pads to 0012, which no other row holds, so the handler stores it without a
    // message and the count checked below stays at the one from the first try.
    typeText("12");  // the user types another number
    pressKey(vk::Enter);
    EXPECT_EQ(dv->getItemString(n, "fwyh"), "0012");
    EXPECT_EQ(dv->getColumnName(), "fwyxm");
    EXPECT_EQ(messages->shown().size(), 1);
}

TEST_F(DataViewTest, ItemChangedReturnCodesDecideValueAndCursor) {
    // The typed text is 赵六 in each case, the row starts as 张三 and the handler writes 钱七 just for
    // answer 2. The three names differ, so the stored one tells whether the typed, the old or the
    // handler's value won.
    struct Case {
        long answer;
        const char* stored;      // fwyxm of row 1 afterwards
        const char* column;      // current column afterwards
        const char* editorText;  // what the field shows when the cursor stayed ("" when it moved)
    } cases[] = {
        {0, "赵六", "fwkh", ""},       // taken as typed, cursor moves on
        {1, "张三", "fwyxm", "赵六"},  // refused, the typed text stays for correction
        {2, "钱七", "fwkh", ""},       // typed text dropped, the handler's value kept, cursor moves on
    };
    DataView* dv = makeView("d_dvw_staff");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        QStringList seen;
        // seen and c are held by reference and belong to one pass of the loop, so the handler must
        // not outlive the pass.
        dv->onItemChanged([&](long row, const QString& column, const QString& data) -> long {
            seen << QStringLiteral("%1/%2/%3").arg(row).arg(column, data);
            if (c.answer == 2) dv->setItem(row, column, QStringLiteral("钱七"));
            return c.answer;
        });
        // Reads the rows afresh for each case. The first case leaves 赵六 in the buffer but never
        // updates, so the second finds 张三 again.
        dv->retrieve();
        enterCell(dv, 1, "fwyxm");
        typeText("赵六");
        pressKey(vk::Enter);
        EXPECT_EQ(seen, QStringList{"1/fwyxm/赵六"});
        EXPECT_EQ(dv->getItemString(1, "fwyxm"), c.stored);
        EXPECT_EQ(dv->getColumnName(), c.column);
        // An empty string marks the cases in which the cursor moved on, where there is no refused
        // text to look for.
        if (*c.editorText) {
            auto* ed = dynamic_cast<FieldEditor*>(focused());
            ASSERT_TRUE(ed);
            EXPECT_EQ(ed->text(), c.editorText);
            // The editor still holds a text the handler refuses, so acceptText answers -1; it
            // answers 1 once a pending text has been taken.
            EXPECT_EQ(dv->acceptText(), -1) << "the refused text is still pending";
        }
        // Takes the handler off while the variables it refers to still exist, and before reset
        // touches the view.
        dv->onItemChanged({});
        dv->reset();
    }
}

TEST_F(DataViewTest, ValuesThatDoNotFitTheColumnRaiseItemError) {
    // Answers 0 and 1 both keep the cursor in the field and differ in whether the runtime shows
    // its message; 3 is silent too but lets the cursor go on, here from tcje to bz.
    struct Case {
        const char* column;
        const char* typed;
        long answer;          // of itemerror
        bool runtimeMessage;  // the runtime's own message shown
        const char* columnAfter;
    } cases[] = {
        {"tcje", "abc", 0, true, "tcje"},       // default: message, cursor stays
        {"tcje", "1x", 1, false, "tcje"},       // refused without the runtime's message
        {"tcje", "abc", 3, false, "bz"},        // refused, stored value restored, cursor moves on
        {"rzrq", "20230230", 0, true, "rzrq"},  // no such date
    };
    DataView* dv = makeView("d_dvw_staff");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        messages->clear();
        int changed = 0, errors = 0;
        // The comma operator counts the call and then yields 0 as the answer; the itemerror
        // handler below works the same way with the answer of its case.
        dv->onItemChanged([&](long, const QString&, const QString&) -> long { return ++changed, 0; });
        dv->onItemError([&](long, const QString&, const QString&) -> long { return ++errors, c.answer; });
        dv->retrieve();
        // Taken after the retrieve and before typing, so the comparison below holds whatever the
        // row contains.
        const QString before = dv->getItemString(1, c.column);
        enterCell(dv, 1, c.column);
        typeText(c.typed);
        pressKey(vk::Enter);
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(changed, 0) << "a value of the wrong kind never reaches itemchanged";
        EXPECT_EQ(dv->getItemString(1, c.column), before);
        EXPECT_EQ(messages->shown().size(), c.runtimeMessage ? 1 : 0);
        EXPECT_EQ(dv->getColumnName(), c.columnAfter);
        dv->reset();
    }
}

TEST_F(DataViewTest, ARefusedItemNamesItsFieldAndWhatIsWrong) {
    // Each text breaks one rule while keeping those checked earlier: 150 is a number but above
    // 100, and 12.345 lies within the range but has three decimals. The very long number is above
    // 100 as well, yet the digit limit is reported, so that check comes before the range.
    struct Case {
        const char* column;
        const char* typed;
        // Empty for a text that must be accepted. The one such case has three characters that take
        // nine bytes in UTF-8, so a length counted in bytes would refuse it.
        const char* message;
    } cases[] = {
        {"tcje", "abc", "提成必须是数字!!!"},
        {"tcje", "150", "提成必须在0到100之间!!!"},
        {"tcje", "12.345", "提成最多只能有2位小数!!!"},
        {"tcje", "1000000000000000000000", "提成超出范围，最多16位整数!!!"},
        {"fwkh", "1234", "工牌号最多3个字符!!!"},
        {"fwkh", "工牌号", ""},  // three characters fit varchar(3) on every backend
        {"fwyxm", "  ", "姓名不能为空!!!"},
        {"rzrq", "20230230", "入职日期的格式不正确!!!"},
    };
    DataView* dv = makeView("d_dvw_staff");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        messages->clear();
        dv->retrieve();
        // The baseline for the refused cases: a refusal must leave the stored value as the
        // retrieve brought it.
        const QString before = dv->getItemString(1, c.column);
        enterCell(dv, 1, c.column);
        typeText(c.typed);
        pressKey(vk::Enter);
        if (*c.message) {
            EXPECT_EQ(messages->texts(), QStringList({QString::fromUtf8(c.message)}));
            EXPECT_EQ(dv->getItemString(1, c.column), before);
            EXPECT_EQ(dv->getColumnName(), c.column) << "the cursor stays in the refused field";
        } else {
            EXPECT_TRUE(messages->texts().isEmpty());
            EXPECT_EQ(dv->getItemString(1, c.column), QString::fromUtf8(c.typed));
        }
        dv->reset();
    }
    // The heading a window set at run time names the field.
    ASSERT_TRUE(dv->setText("t_xm", "熟客提成(%)"));
    messages->clear();
    dv->retrieve();
    enterCell(dv, 1, "tcje");
    // 101 is a plain whole number just past the upper limit, so the range message is the one
    // expected, now led by the new heading.
    typeText("101");
    pressKey(vk::Enter);
    EXPECT_EQ(messages->texts(), QStringList({"熟客提成(%)必须在0到100之间!!!"}));
}

TEST_F(DataViewTest, UpdateRefusesANewRowWithoutARequiredItemAndShowsIt) {
    DataView* dv = makeView("d_dvw_staff");
    ASSERT_EQ(dv->retrieve(), 3);
    const long row = dv->insertRow(0);
    // Fills the number alone, so the name is the required item that is missing when update runs.
    ASSERT_EQ(dv->setItem(row, "fwyh", "0004"), 1);
    messages->clear();
    // The refusal also moves the cursor: the two checks after the message expect the new row and
    // the column that has to be filled.
    EXPECT_EQ(dv->update(), -1);
    EXPECT_EQ(messages->texts(), QStringList({"姓名不能为空!!!"}));
    EXPECT_EQ(dv->getRow(), row);
    EXPECT_EQ(dv->getColumnName(), "fwyxm");
    // Drops whatever the transaction may hold, so the count of 3 shows that the refused update
    // left no row committed.
    session->sqlca.rollback();
    EXPECT_EQ(session->sqlca.selectValue("SELECT count(*) FROM dvw_staff")->toInt(), 3);
    // Typed, the row saves.
    ASSERT_EQ(dv->setItem(row, "fwyxm", "赵六"), 1);
    // The rollback touched the database and not the view's buffer, where the row is still new.
    // With the name filled in it is inserted, and the count goes from 3 to 4.
    EXPECT_EQ(dv->update(), 1) << dv->dataStore()->lastError().toStdString();
    ASSERT_EQ(session->sqlca.commit(), 0);
    EXPECT_EQ(session->sqlca.selectValue("SELECT count(*) FROM dvw_staff")->toInt(), 4);
}

TEST_F(DataViewTest, MaskedFieldStoresWhatTheMaskDefines) {
    DataView* dv = makeView("d_dvw_staff");
    dv->retrieve();
    // The index is read again after the edit. That works because the edit changes a value and adds
    // or removes no rows; a plain QModelIndex must not be kept across such changes.
    const QModelIndex cell = tableOf(dv)->model()->index(0, 5);  // rzrq of row 1
    EXPECT_EQ(cell.data().toString(), "2023.01.05");
    enterCell(dv, 1, "rzrq");
    // Eight digits without the dots: the buffer keeps 20240229 and the cell shows 2024.02.29. The
    // year is a leap year, so the day exists and passes the check that refuses 20230230.
    typeText("20240229");
    pressKey(vk::Enter);
    EXPECT_EQ(dv->getItemString(1, "rzrq"), "20240229");
    EXPECT_EQ(cell.data().toString(), "2024.02.29");
    EXPECT_EQ(dv->getColumnName(), "zwjb");
}

TEST_F(DataViewTest, DropDownsShowTheirDisplayTextAndStoreTheirValue) {
    DataView* dv = makeView("d_dvw_staff");
    QStringList seen;
    dv->onItemChanged([&](long row, const QString& column, const QString& data) -> long {
        seen << QStringLiteral("%1/%2/%3").arg(row).arg(column, data);
        return 0;
    });
    ASSERT_EQ(dv->retrieve(), 3);
    QAbstractItemModel* model = tableOf(dv)->model();
    // Value list: stored 1 and 0 show their texts; child view: the code shows the child's name.
    EXPECT_EQ(model->index(0, 4).data().toString(), "打折");
    EXPECT_EQ(model->index(1, 4).data().toString(), "不打折");
    EXPECT_EQ(model->index(0, 6).data().toString(), "技师");
    EXPECT_EQ(model->index(2, 6).data().toString(), "店长");
    DataStore* child = dv->getChild("zwjb");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->rowCount(), 3) << "the child retrieved through the view's transaction";

    enterCell(dv, 2, "zwjb");
    auto* combo = dynamic_cast<ComboFieldEditor*>(focused());
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->currentText(), "学徒");
    const int i = combo->findText("店长");
    // findText gives -1 when the entry is missing, which setCurrentIndex would take as no
    // selection.
    ASSERT_GE(i, 0);
    combo->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand to start the commit.
    emit combo->activated(i);  // the user picks an entry: committed at once
    // The handler is given the stored code 01, not the text 店长 that was picked.
    EXPECT_EQ(seen, QStringList{"2/zwjb/01"});
    EXPECT_EQ(dv->getItemString(2, "zwjb"), "01");
    EXPECT_EQ(model->index(1, 6).data().toString(), "店长");

    // A check box toggles in place with its on and off values.
    const QModelIndex zt = model->index(1, 7);
    EXPECT_EQ(zt.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // The check state goes through the model without an editor being opened. It still passes the
    // itemchanged handler, which gets the on value 1 rather than the check state.
    ASSERT_TRUE(model->setData(zt, int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_EQ(dv->getItemString(2, "zt"), "1");
    EXPECT_EQ(seen.last(), "2/zt/1");

    ASSERT_EQ(dv->update(), 1);
    ASSERT_EQ(session->sqlca.commit(), 0);
    EXPECT_EQ(committedValue("SELECT zwjb FROM dvw_staff WHERE fwyh = '0002'").toString(), "01");
    EXPECT_EQ(committedValue("SELECT zt FROM dvw_staff WHERE fwyh = '0002'").toString(), "1");
}

TEST_F(DataViewTest, EnterAfterTheLastFieldAppendsARowWhenAsked) {
    DataView* dv = makeView("d_dvw_staff");
    dv->retrieve();
    // bz is the last field of the grid, so Enter has no further field in this row, and row 3 has
    // no row after it.
    enterCell(dv, 3, "bz");
    pressKey(vk::Enter);
    EXPECT_EQ(dv->rowCount(), 3) << "no row is appended unless the view asks for it";
    EXPECT_EQ(dv->getRow(), 3);

    dv->setEnterAppendsRow(true);
    enterCell(dv, 3, "bz");
    pressKey(vk::Enter);
    EXPECT_EQ(dv->rowCount(), 4);
    EXPECT_EQ(dv->getRow(), 4);
    EXPECT_EQ(dv->getColumnName(), "fwyh");
    // Row 2 of now four rows, with appending still switched on: Enter goes to the first field of
    // row 3 and the count stays at 4.
    enterCell(dv, 2, "bz");
    pressKey(vk::Enter);
    EXPECT_EQ(dv->rowCount(), 4) << "Enter on a row that is not the last moves to the next row";
    EXPECT_EQ(dv->getRow(), 3);
    EXPECT_EQ(dv->getColumnName(), "fwyh");
}

TEST_F(DataViewTest, KeyHandlerSeesEveryKeyAndCanTakeIt) {
    DataView* dv = makeView("d_dvw_staff");
    dv->retrieve();
    QList<int> keys;
    // Answer 0 lets the view handle the key, 1 takes it away from the view. The posted Tab comes
    // back through this handler and gets 0; if it were answered like Enter, the cursor would never
    // move.
    dv->onKey([&](int key, int) -> long {
        keys << key;
        if (key != vk::Enter) return 0;
        dv->postKey(vk::Tab);  // as the windows do: Enter goes on as Tab
        return 1;
    });
    enterCell(dv, 1, "fwyxm");
    typeText("A");
    pressKey(vk::Enter);
    EXPECT_EQ(dv->getColumnName(), "fwyxm") << "the posted Tab has not been handled yet";
    processEvents();
    EXPECT_EQ(dv->getColumnName(), "fwkh");
    EXPECT_EQ(dv->getItemString(1, "fwyxm"), "A");
    // A letter arrives as its upper-case character code, and the Tab stands last because it was
    // posted and not handled within Enter.
    EXPECT_EQ(keys, (QList<int>{'A', vk::Enter, vk::Tab}));
    pressKey(vk::F1);
    EXPECT_EQ(keys.last(), vk::F1);
}

TEST_F(DataViewTest, RowHighlightFollowsTheCurrentRow) {
    DataView* dv = makeView("d_dvw_staff");
    QList<long> events;
    dv->setReadOnly(true);
    // Clears the highlight of all rows through row 0 and then marks the current one, so one row at
    // most stays selected. With no rows there is nothing to mark, hence the early return.
    dv->onRowFocusChanged([&](long row) {
        events << row;
        if (dv->rowCount() == 0) return;
        dv->selectRow(0, false);
        dv->selectRow(row, true);
    });
    auto selected = [dv]() {
        QList<long> out;
        // Each call looks for the next selected row after r, starting from 0, and a result that is
        // not above 0 ends the walk.
        for (long r = dv->getSelectedRow(0); r > 0; r = dv->getSelectedRow(r)) out << r;
        return out;
    };
    ASSERT_EQ(dv->retrieve(), 3);
    EXPECT_EQ(events, QList<long>{1}) << "the retrieve made row 1 current";
    EXPECT_EQ(selected(), QList<long>{1});

    QTableView* table = tableOf(dv);
    // visualRect gives viewport coordinates, so the click has to go to the viewport and not to the
    // table, whose origin lies outside the headings.
    click(table->viewport(), table->visualRect(table->model()->index(2, 1)).center());
    EXPECT_EQ(dv->getRow(), 3);
    EXPECT_EQ(selected(), QList<long>{3});
    const QBrush highlight = QApplication::palette().brush(QPalette::Active, QPalette::Highlight);
    EXPECT_EQ(table->model()->index(2, 0).data(Qt::BackgroundRole).value<QBrush>(), highlight);
    // A row that is not selected hands out no brush at all, which leaves its background to the
    // table.
    EXPECT_FALSE(table->model()->index(0, 0).data(Qt::BackgroundRole).isValid());

    table->setFocus();
    pressKey(vk::Up);
    EXPECT_EQ(dv->getRow(), 2);
    EXPECT_EQ(selected(), QList<long>{2});
    EXPECT_EQ(events, (QList<long>{1, 3, 2}));

    // The row number stays 2, yet the event is expected again, because another record now stands
    // under the cursor: 0003 moved up from row 3.
    dv->deleteRow(2);  // the row under the cursor goes: the next one takes its number
    EXPECT_EQ(dv->getRow(), 2);
    EXPECT_EQ(events.last(), 2);
    EXPECT_EQ(dv->getItemString(2, "fwyh"), "0003");
}

TEST_F(DataViewTest, AReadOnlyGridTakesNoTypingAndReportsClicks) {
    DataView* dv = makeView("d_dvw_staff");
    dv->retrieve();
    dv->setReadOnly(true);
    QStringList clicks;
    QList<int> keys;
    dv->onClicked(
        [&](long row, const QString& object) { clicks << QStringLiteral("c%1/%2").arg(row).arg(object); });
    dv->onDoubleClicked(
        [&](long row, const QString& object) { clicks << QStringLiteral("d%1/%2").arg(row).arg(object); });
    dv->onKey([&](int key, int) -> long { return keys << key, 0; });
    QTableView* table = tableOf(dv);
    dv->setFocus();
    processEvents();
    // The table takes the focus itself, so keys still reach the key handler although nothing can
    // be typed.
    EXPECT_EQ(focused(), table) << "no editor opens in a read-only grid";
    typeText("X");
    pressKey(vk::Enter);
    EXPECT_EQ(dv->getItemString(1, "fwyxm"), "张三");
    EXPECT_EQ(keys, (QList<int>{'X', vk::Enter}));
    const QPoint p = table->visualRect(table->model()->index(1, 1)).center();
    click(table->viewport(), p);
    doubleClick(table->viewport(), p);
    // Looks for the entries instead of comparing the whole list, since the double click may report
    // single clicks of its own.
    EXPECT_TRUE(clicks.contains("c2/fwyxm"));
    EXPECT_TRUE(clicks.contains("d2/fwyxm"));
    EXPECT_FALSE(dynamic_cast<FieldEditor*>(focused()));
}

TEST_F(DataViewTest, HeadingsAreTextObjectsThatWindowsSetAndClick) {
    DataView* dv = makeView("d_dvw_staff");
    dv->retrieve();
    QTableView* table = tableOf(dv);
    QHeaderView* header = table->horizontalHeader();
    QAbstractItemModel* model = table->model();
    EXPECT_EQ(model->headerData(8, Qt::Horizontal).toString(), "提成");
    // The heading object of a column cannot be told from the column's name: tcje has t_xm while
    // fwyh has fwyh_t, so it is asked for.
    EXPECT_EQ(dv->headingObject("tcje"), "t_xm");
    EXPECT_TRUE(dv->setText("t_xm", "项目提成(%)"));
    EXPECT_EQ(model->headerData(8, Qt::Horizontal).toString(), "项目提成(%)");
    EXPECT_EQ(dv->text("t_ry"), "人员");
    EXPECT_GE(header->sizeHint().height(), 2 * header->fontMetrics().height()) << "two heading rows";

    QStringList clicks;
    dv->onClicked(
        [&](long row, const QString& object) { clicks << QStringLiteral("%1/%2").arg(row).arg(object); });
    // Aims at the middle of a column, a quarter or three quarters down the header. At a height of
    // 40 that is y 10 for the upper heading row and y 30 for the lower.
    auto at = [&](int column, bool upper) {
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        return QPoint(x, upper ? header->height() / 4 : header->height() * 3 / 4);
    };
    click(header->viewport(), at(0, true));   // a heading without group spans both rows
    click(header->viewport(), at(1, true));   // the group caption over fwyxm and fwkh
    click(header->viewport(), at(2, false));  // fwkh's own heading under it
    // A click on a heading is reported with row 0, which no data row has.
    EXPECT_EQ(clicks, (QStringList{"0/fwyh_t", "0/t_ry", "0/fwkh_t"}));
}

TEST_F(DataViewTest, FiftyThousandRowsScrollWithoutWidgetsPerRow) {
    DataView* dv = makeView("d_dvw_staff");
    QString text;
    const int n = 50000;
    // Builds one tab-separated line per row in column order, with both uses of %1 filled by one
    // arg call. The remainders keep the values within the columns' limits: card numbers have three
    // digits, and i % 97 gives at most 96 for a commission limited to 100.
    for (int i = 1; i <= n; ++i)
        text += QStringLiteral("%1\t员工%1\t%2\t技师\t1\t20240101\t02\t1\t%3\t\n")
                    .arg(i, 5, 10, QChar(u'0'))
                    .arg(i % 1000, 3, 10, QChar(u'0'))
                    .arg(i % 97);
    // Loads the rows into the data store directly, without the database; the table's model must
    // follow by itself.
    ASSERT_EQ(dv->dataStore()->importString(text), n);
    QTableView* table = tableOf(dv);
    EXPECT_EQ(table->model()->rowCount(), n);
    ASSERT_TRUE(dv->scrollToRow(n - 1));
    processEvents();
    EXPECT_EQ(dv->getRow(), n - 1);
    EXPECT_GT(dv->firstVisibleRow(), n - 100);
    // Row n - 1 of the view is index n - 2 of the model, so the last row but one must show
    // 员工49999.
    EXPECT_EQ(table->model()->index(n - 2, 1).data().toString(),
              QStringLiteral("员工%1").arg(n - 1, 5, 10, QChar(u'0')));
    // The limit is a fixed number far below the row count, so even one widget per row would break
    // it.
    EXPECT_LT(table->findChildren<QWidget*>().size(), 40) << "no widget is made per row or cell";
}

TEST_F(DataViewTest, TheDefinitionChangesAtRunTime) {
    DataView* dv = makeView("d_dvw_staff");
    ASSERT_EQ(dv->retrieve(), 3);
    ASSERT_TRUE(tableOf(dv)->isVisible());
    // An unknown name is refused before anything is given up: the view keeps its present
    // definition.
    EXPECT_FALSE(dv->setDataObject("d_none_such"));
    EXPECT_EQ(dv->dataObject(), "d_dvw_staff");

    ASSERT_TRUE(dv->setDataObject("d_dvw_item_w"));
    EXPECT_EQ(dv->rowCount(), 0);
    // The table is hidden and not destroyed, otherwise tableOf would return null here and in the
    // switch back below.
    EXPECT_FALSE(tableOf(dv)->isVisible()) << "a form shows in the grid's place";
    EXPECT_EQ(dv->shownColumns().first(), "lbbm");
    ASSERT_EQ(dv->retrieve({"0100001"}), 1) << "the transaction stays bound";
    auto* zwmc = dv->findChild<LineFieldEditor*>("zwmc");
    ASSERT_TRUE(zwmc);
    EXPECT_TRUE(zwmc->isVisible());
    EXPECT_EQ(zwmc->text(), "洗发");

    ASSERT_TRUE(dv->setDataObject("d_dvw_staff"));
    EXPECT_TRUE(tableOf(dv)->isVisible());
    EXPECT_EQ(dv->retrieve(), 3);
    // The position shows as a name again, so the child view behind the drop-down was filled anew
    // with the grid's definition.
    EXPECT_EQ(tableOf(dv)->model()->index(0, 6).data().toString(), "技师");
}

TEST_F(DataViewTest, ZoomScalesTheGrid) {
    DataView* dv = makeView("d_dvw_staff");
    dv->retrieve();
    QTableView* table = tableOf(dv);
    const int width = table->horizontalHeader()->sectionSize(1);
    const int height = table->verticalHeader()->defaultSectionSize();
    dv->setZoom(200);
    EXPECT_EQ(dv->zoom(), 200);
    // Asks for more than one and a half times the size, not exactly double, which leaves room for
    // rounding.
    EXPECT_GT(table->horizontalHeader()->sectionSize(1), width * 3 / 2);
    EXPECT_GT(table->verticalHeader()->defaultSectionSize(), height * 3 / 2);
    dv->setZoom(100);
    // Back at 100 the width must match exactly, so zooming there and back may not pile up rounding
    // errors.
    EXPECT_EQ(table->horizontalHeader()->sectionSize(1), width);
}

TEST_F(DataViewTest, ClickingElsewhereOrLeavingTheViewCommitsTheField) {
    auto* other = new QLineEdit(host.get());
    host->layout()->addWidget(other);
    DataView* dv = makeView("d_dvw_staff");
    // The handler reads this by reference, so the test turns from refusing to accepting without
    // setting a new handler.
    long answer = 0;
    QStringList seen;
    dv->onItemChanged([&](long row, const QString& column, const QString& data) -> long {
        seen << QStringLiteral("%1/%2/%3").arg(row).arg(column, data);
        return answer;
    });
    dv->retrieve();
    QTableView* table = tableOf(dv);
    // Worked out once and used for both clicks: the refused click must not scroll or move the
    // cells. Column 3 is rylb, where the cursor lands in the end.
    const QPoint row3 = table->visualRect(table->model()->index(2, 3)).center();

    // A click on another row commits first; a refusal keeps the cursor where it was.
    answer = 1;
    enterCell(dv, 1, "fwyxm");
    typeText("赵六");
    click(table->viewport(), row3);
    EXPECT_EQ(seen, QStringList{"1/fwyxm/赵六"});
    EXPECT_EQ(dv->getRow(), 1);
    EXPECT_EQ(dv->getColumnName(), "fwyxm");
    answer = 0;
    // Nothing is typed again. The refused text was still in the editor, and this second click
    // commits it before the cursor moves.
    click(table->viewport(), row3);
    EXPECT_EQ(dv->getItemString(1, "fwyxm"), "赵六");
    EXPECT_EQ(dv->getRow(), 3);
    EXPECT_EQ(dv->getColumnName(), "rylb");

    // The focus going to another control commits too.
    enterCell(dv, 3, "bz");
    typeText("休假");
    // No key is pressed in the grid; losing the focus is all that tells the view to commit.
    other->setFocus();
    processEvents();
    EXPECT_EQ(seen.last(), "3/bz/休假");
    EXPECT_EQ(dv->getItemString(3, "bz"), "休假");
    EXPECT_EQ(QApplication::focusWidget(), other);
}

TEST_F(DataViewTest, TextTypedAfterTheRowsWereReadAgainGoesToTheCellTheCursorIsOn) {
    DataView* dv = makeView("d_dvw_zw");
    ASSERT_EQ(dv->retrieve(), 3);
    // The editor was on a row that is deleted, then the rows are read again.
    enterCell(dv, 1, "bm");
    // Deletes in the buffer without an update, so the next retrieve reads three rows again while
    // the editor's old row is gone.
    ASSERT_TRUE(dv->deleteRow(1));
    ASSERT_EQ(dv->retrieve(), 3);
    enterCell(dv, 1, "mc");
    auto* editor = dynamic_cast<FieldEditor*>(focused());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->column(), "mc");
    // Sets the text in the editor itself, so the outcome depends on the cell this editor is tied
    // to. If it still belonged to the earlier cell, 主管 would land in bm or be lost.
    editor->setText(QStringLiteral("主管"));
    ASSERT_EQ(dv->acceptText(), 1);
    EXPECT_EQ(column(dv, "mc"), "主管|技师|学徒");
    EXPECT_EQ(column(dv, "bm"), "01|02|03");
}

// One cell editor at a time, closed once and by the grid: moving on with Enter, Tab and the arrows, a click
// on another row, the row under the editor deleted, the rows read again. Qt has nothing to complain of, and
// no editor is left standing over a cell the cursor has left.
TEST_F(DataViewTest, EachCellEditorIsClosedOnceAndNoneStaysOverACellTheCursorLeft) {
    DataView* dv = makeView("d_dvw_staff");
    ASSERT_EQ(dv->retrieve(), 3);
    QTableView* table = tableOf(dv);
    // Created before the first editor opens, so that it is in place for all the moves whose
    // warnings are looked for at the end.
    const QtMessages qt;
    // Qt makes cell editors children of the viewport, so its children are searched. Hidden ones
    // are passed over, since the check is about editors the user can still see.
    auto shown = [table] {
        QStringList columns;
        for (QObject* o : table->viewport()->children())
            if (auto* ed = dynamic_cast<FieldEditor*>(o); ed && ed->widget()->isVisible())
                columns << ed->column();
        return columns;
    };
    enterCell(dv, 1, "fwyxm");
    typeText("赵六");
    for (int key : {vk::Enter, vk::Tab, vk::Down, vk::Up}) {
        pressKey(key);
        processEvents();
    }
    EXPECT_EQ(dv->getItemString(1, "fwyxm"), "赵六");
    // Compares with the current column instead of a fixed name: the point is that the one visible
    // editor stands in the cursor's column, wherever the four keys led.
    EXPECT_EQ(shown(), QStringList{dv->getColumnName()});
    click(table->viewport(), table->visualRect(table->model()->index(2, 3)).center());
    processEvents();
    EXPECT_EQ(dv->getRow(), 3);
    EXPECT_EQ(shown(), QStringList{"rylb"});

    // Row 3 is the last, so the cursor falls back to row 2, and the editor must move along with it
    // while keeping its column.
    ASSERT_TRUE(dv->deleteRow(3));
    processEvents();
    EXPECT_EQ(dv->getRow(), 2);
    EXPECT_EQ(shown(), QStringList{"rylb"});
    ASSERT_EQ(dv->retrieve(), 3);
    processEvents();
    EXPECT_EQ(shown(), QStringList{dv->getColumnName()});
    // Typing goes on in the editor the cursor's cell has.
    ASSERT_TRUE(dv->setColumn("bz"));
    processEvents();
    EXPECT_EQ(shown(), QStringList{"bz"});
    typeText("休假");
    pressKey(vk::Enter);
    processEvents();
    // The text is in row 1, where the retrieve put the cursor, and the other two rows stay empty.
    EXPECT_EQ(column(dv, "bz"), "休假||");
    EXPECT_EQ(qt.containing(QStringLiteral("QAbstractItemView")), QStringList());
}

TEST_F(DataViewTest, ColumnsTheDefinitionShowsForDisplayOnlyTakeNoTypingInAGridBeingEdited) {
    DataView* dv = makeView("d_dvw_staff_shown");
    ASSERT_EQ(dv->retrieve(), 3);
    ASSERT_FALSE(dv->isReadOnly());
    // Enter passes the display-only number, card and position by.
    enterCell(dv, 1, "fwyxm");
    pressKey(vk::Enter);
    EXPECT_EQ(dv->getColumnName(), "bz");
    typeText("新");
    pressKey(vk::Enter);
    EXPECT_EQ(dv->getRow(), 2);
    EXPECT_EQ(dv->getColumnName(), "fwyxm") << "on to the next row's first field that takes typing";
    EXPECT_EQ(dv->getItemString(1, "bz"), "新");

    // Put on a display-only cell by the window or by a click, the grid opens no editor there.
    QTableView* table = tableOf(dv);
    // With no editor open setText has nothing to write to and answers false. Whether the typed 9
    // got through is checked for all three columns together further down.
    for (const char* shown : {"fwyh", "fwkh", "zwjb"}) {
        ASSERT_TRUE(dv->setColumn(shown));
        dv->setFocus();
        processEvents();
        EXPECT_FALSE(dynamic_cast<FieldEditor*>(focused())) << shown;
        EXPECT_FALSE(dv->setText("9")) << shown;
        typeText("9");
        pressKey(vk::Enter);
    }
    // Tab from a display-only cell goes on to the fields beside it that take typing, within the grid.
    ASSERT_TRUE(dv->setRow(3));
    ASSERT_TRUE(dv->setColumn("fwkh"));
    dv->setFocus();
    processEvents();
    pressKey(vk::Tab);
    EXPECT_EQ(dv->getColumnName(), "bz");
    ASSERT_TRUE(dv->setColumn("zwjb"));
    dv->setFocus();
    processEvents();
    pressKey(vk::Tab, vk::ShiftFlag);
    EXPECT_EQ(dv->getColumnName(), "fwyxm");
    EXPECT_EQ(dv->getRow(), 3);
    ASSERT_TRUE(dv->setColumn("fwyh"));
    dv->setFocus();
    processEvents();
    // fwyh is the first column, so there is no field before it in row 3 and the cursor goes back a
    // row.
    pressKey(vk::Tab, vk::ShiftFlag);
    EXPECT_EQ(dv->getRow(), 2);
    EXPECT_EQ(dv->getColumnName(), "bz") << "back to the last field of the row before";
    ASSERT_TRUE(dv->setRow(3));
    const QPoint card = table->visualRect(table->model()->index(2, 2)).center();
    doubleClick(table->viewport(), card);
    processEvents();
    EXPECT_FALSE(dynamic_cast<FieldEditor*>(focused()));
    // Switching read-only on and off must not open up the columns that the definition itself
    // protects.
    dv->setReadOnly(true);
    dv->setReadOnly(false);
    ASSERT_TRUE(dv->setRow(3));
    ASSERT_TRUE(dv->setColumn("fwkh"));
    dv->setFocus();
    processEvents();
    EXPECT_FALSE(dynamic_cast<FieldEditor*>(focused())) << "editing again protects them still";
    EXPECT_EQ(column(dv, "fwyh"), "0001|0002|0003");
    EXPECT_EQ(column(dv, "fwkh"), "001|002|003");
    EXPECT_EQ(column(dv, "zwjb"), "02|03|01");

    // A value the window sets is written; a window can let a column be typed into.
    ASSERT_EQ(dv->setItem(2, "fwkh", "077"), 1);
    ASSERT_EQ(dv->update(), 1) << dv->dataStore()->lastError().toStdString();
    ASSERT_EQ(session->sqlca.commit(), 0);
    // Protection stops the user's typing and not setItem, so the value set by the window is saved
    // like any other.
    EXPECT_EQ(committedValue("SELECT fwkh FROM dvw_staff WHERE fwyh = '0002'").toString(), "077");
    EXPECT_EQ(committedValue("SELECT bz FROM dvw_staff WHERE fwyh = '0001'").toString(), "新");
    dv->setProtected("fwkh", false);
    // This call is the check itself: enterCell fails unless an editor opens, which it refused to
    // do on this column before.
    enterCell(dv, 3, "fwkh");
    // Set again, the definition protects the column again.
    ASSERT_TRUE(dv->setDataObject("d_dvw_staff_shown"));
    // The setProtected call above belongs to the definition that was loaded then; loading it
    // again, even under the same name, discards that change.
    EXPECT_TRUE(dv->isProtected("fwkh"));
    EXPECT_TRUE(messages->shown().isEmpty());
}
