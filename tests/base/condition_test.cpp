/*
 * Checks a query condition as tab-separated text, as an SQL fragment with bound values, and as the
 * rows of the dialog w_query. The plain tests parse text against the view d_dvw_staff, which
 * settles the columns and value types a term may have, and inspect the fragment with its binds.
 * The dialog tests put a database table behind that view, so a condition composed in the window or
 * parsed from text is run and judged by the rows it finds.
 */
#include "base/query/condition.h"

#include "base/query/w_query.h"
#include "runtime/dataview/datastore.h"
#include "runtime/dataview/viewdef.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dropdownlistbox.h"
#include "runtime/ui/singlelineedit.h"
#include "support/uitest.h"

using namespace pelmo;

namespace {

// The static makes the folder load run once, for whichever test calls first; later calls only look
// the view up in the registry.
const ViewDef& staffView() {
    static const bool loaded = ViewRegistry::instance().loadFolder(PELMO_FIXTURES "/views") > 0;
    EXPECT_TRUE(loaded);
    return *ViewRegistry::instance().find("d_dvw_staff");
}

// One line of text is one term: join, column, operator and value, parted by tabs. A text with an
// unfit term gives no condition at all, while empty text gives a condition without terms, so
// callers can tell the two apart.
TEST(ConditionText, ReadsBackOnlyWhatTheViewHas) {
    const ViewDef& v = staffView();
    const auto c = Condition::fromText("and\tfwyxm\tlike%\t张\nor\ttcje\t>=\t12.5", v);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->terms.size(), 2);
    EXPECT_TRUE(c->mentions("tcje"));
    EXPECT_FALSE(c->mentions("bz"));
    EXPECT_EQ(Condition::fromText(c->toText(), v)->toText(), c->toText());
    EXPECT_TRUE(Condition::fromText("", v)->isEmpty());

    const char* invalid[] = {
        "and\tnosuch\t=\t1",    // not a column of the view
        "and\ttcje\t=\tabc",    // not a number
        "and\ttcje\tlike%\t1",  // a pattern on a number
        "xor\tfwyxm\t=\t1",     // no join
        "and\tfwyxm\t~\t1",     // no operator
        "and\tfwyxm\t=",        // a field short
    };
    for (const char* text : invalid) EXPECT_FALSE(Condition::fromText(text, v)) << text;
    // A value is any text: it is bound, never written into the statement.
    EXPECT_TRUE(Condition::fromText("and\tfwyxm\t=\t1'; DROP TABLE x", v));
}

// The first term's join is not written, and no inner brackets are added, so SQL's precedence
// applies: the AND pair is one alternative, tcje < 5 the other. Binds follow the order of the
// question marks. like% puts a per cent sign on both sides of the value, and fwkh is bound as
// text, so 001 keeps its zeros.
TEST(ConditionText, WritesCheckedColumnsAndBindsEveryValue) {
    const auto c =
        Condition::fromText("and\tfwyxm\tlike%\tO'Neil\nand\tfwkh\t=\t001\nor\ttcje\t<\t5", staffView());
    ASSERT_TRUE(c);
    Values binds;
    EXPECT_EQ(c->toSql(binds, dialectFor(Backend::SQLite), "dvw_staff"),
              "(dvw_staff.fwyxm LIKE ? AND dvw_staff.fwkh = ? OR dvw_staff.tcje < ?)");
    ASSERT_EQ(binds.size(), 3);
    EXPECT_EQ(binds[0].toString(), "%O'Neil%");
    EXPECT_EQ(binds[1].toString(), "001");
    EXPECT_TRUE(binds[2].isNumber());
    Values none;
    EXPECT_EQ(Condition().toSql(none, dialectFor(Backend::SQLite)), "");
    EXPECT_TRUE(none.isEmpty());
}

class QueryDialog : public test::WindowTest {
protected:
    void SetUp() override {
        test::WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The views must be registered before a dialog or DataStore asks for d_dvw_staff by name.
        staffView();
        registry->registerWindow<w_query>("w_query");
        registry->registerWindow("w_host", [](Session& s) -> Window* { return new Window(s); });
        exec(
            "CREATE TABLE dvw_staff (fwyh varchar(4), fwyxm varchar(20), fwkh varchar(3), rylb varchar(10), "
            "zkl decimal(12,2), rzrq varchar(8), zwjb varchar(10), zt varchar(1), tcje decimal(12,2), bz "
            "varchar(60))");
        exec(
            "INSERT INTO dvw_staff (fwyh, fwyxm, tcje) VALUES ('0001', '张三', 10), ('0002', 'O''Neil', 20), "
            "('0003', '李四', 30)");
        ASSERT_EQ(registry->openWindow("w_host"), 1);
        host = registry->window("w_host");
    }
    Window* host = nullptr;
};

TEST_F(QueryDialog, AnswersTheComposedConditionWhichSelectsBound) {
    // The handler has to be in place before ask is called, because the window is filled in and
    // closed within that call.
    whenOpened("w_query", [](Window& w) {
        auto& q = static_cast<w_query&>(w);
        EXPECT_EQ(q.ddlb_col[0]->text(2), "编号");
        q.ddlb_col[0]->setText("姓名");
        q.ddlb_op[0]->setText("包含");
        q.sle_value[0]->setText("'");
        q.ddlb_join[1]->setText("或者");
        q.ddlb_col[1]->setText("提成");
        q.ddlb_op[1]->setText("大于");
        q.sle_value[1]->setText("25");
        q.cb_ok->triggerClicked();
    });
    const auto c = w_query::ask(*host, "d_dvw_staff");
    ASSERT_TRUE(c);
    Values binds;
    DataStore ds("d_dvw_staff");
    ds.setTransObject(&session->sqlca);
    // toSql fills binds here, before retrieve passes them on. The quote finds O'Neil (0002), 提成
    // above 25 finds 0003 with its 30, and 0001 with 10 meets neither.
    ds.setSqlSelect("SELECT fwyh, fwyxm, fwkh, rylb, zkl, rzrq, zwjb, zt, tcje, bz FROM dvw_staff WHERE " +
                    c->toSql(binds, session->sqlca.dialect()) + " ORDER BY fwyh");
    ASSERT_EQ(ds.retrieve(binds), 2) << ds.lastError().toStdString();
    EXPECT_EQ(ds.getItemString(1, "fwyh"), "0002");
    EXPECT_EQ(ds.getItemString(2, "fwyh"), "0003");
}

// Some databases take a backslash as LIKE's escape character by default, so the dialect has to
// make it stand for itself. In these C++ literals two backslashes are one character: the stored
// name is a, backslash, b. Each pattern must find exactly one row.
TEST_F(QueryDialog, ContainsAndStartsWithMatchLatinLettersWithoutCaseAndABackslashAsItself) {
    exec("INSERT INTO dvw_staff (fwyh, fwyxm) VALUES ('0004', 'a\\b')");
    const struct {
        const char* text;
        const char* found;
    } cases[] = {
        {"and\tfwyxm\tlike%\tneil", "0002"}, {"and\tfwyxm\tlike\to'N", "0002"},
        {"and\tfwyxm\tlike%\t\\", "0004"},   {"and\tfwyxm\tlike\tA\\", "0004"},
        {"and\tfwyxm\tlike%\tn_il", "0002"},  // "_" stays a wildcard
    };
    for (const auto& c : cases) {
        const auto cond = Condition::fromText(QString::fromUtf8(c.text), staffView());
        ASSERT_TRUE(cond) << c.text;
        Values binds;
        const QString where = cond->toSql(binds, session->sqlca.dialect());
        const QList<Values> found =
            session->sqlca.selectAll("SELECT fwyh FROM dvw_staff WHERE " + where, binds);
        ASSERT_EQ(found.size(), 1) << c.text;
        EXPECT_EQ(found.at(0).at(0).toString(), c.found) << c.text;
    }
}

TEST_F(QueryDialog, RefusesAValueThatDoesNotFitItsColumnAndCancelAnswersNothing) {
    whenOpened("w_query", [this](Window& w) {
        auto& q = static_cast<w_query&>(w);
        q.ddlb_col[0]->setText("提成");
        q.sle_value[0]->setText("abc");
        q.cb_ok->triggerClicked();
        // A refused value leaves the window open with a message naming the column, so the user can
        // correct it; here Cancel closes it and ask returns no condition.
        EXPECT_FALSE(q.isClosed());
        EXPECT_EQ(messages->texts(), QStringList{"提成的条件无效!!!"});
        q.cb_cancel->triggerClicked();
    });
    EXPECT_FALSE(w_query::ask(*host, "d_dvw_staff"));
}

}  // namespace
