// Rows a window holds are read again once the connection they were read on has been made again: after
// the action, with the same arguments, the current row kept by its key; never over changes not saved.
#include "fixture.h"

#include "runtime/ui/button.h"
#include "runtime/ui/dataview_display.h"
#include "runtime/ui/dataview_editors.h"
#include "runtime/ui/window.h"
#include "support/dbfaults.h"
#include "support/pgserver.h"

#include <QVBoxLayout>

using namespace pelmo;
using namespace pelmo::test;

namespace {

bool onPostgres() { return backend() == Backend::PostgreSQL; }

// The staff in service or not (:zt), with the position's name from a drop-down of its own.
const char* const kView = R"(name: d_rc_staff
select: SELECT fwyh, fwyxm, zwjb FROM dvw_staff WHERE zt = :zt ORDER BY fwyh
args: [zt char(1)]
columns:
  - {name: fwyh, type: char(4), key: true, heading: 编号}
  - {name: fwyxm, type: char(20), heading: 姓名}
  - {name: zwjb, type: char(10), heading: 职位, edit: {view: d_dvw_zw, display: mc, data: bm}}
update: dvw_staff
)";

// A window holding one list, and a button whose click is an action of the window.
class ListHolder : public Window {
public:
    explicit ListHolder(Session& s) : Window(s, WindowKind::Sheet) {
        auto* layout = new QVBoxLayout(this);
        dw_1 = create<DataView>(QStringLiteral("dw_1"), QStringLiteral("d_dvw_zw"));
        QString error;
        dw_1->setDefinition(parseViewDef(QString::fromUtf8(kView), QStringLiteral("d_rc_staff"), &error));
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        dw_1->setTransObject(&s.sqlca);
        cb_1 = create<Button>(QStringLiteral("cb_1"), QStringLiteral("&N 下一步"));
        cb_1->onClicked([this] {
            if (clicked) clicked();
        });
        layout->addWidget(dw_1);
        layout->addWidget(cb_1);
        resize(600, 300);
    }
    void rowsReadAgain(const QList<DataStore*>& stores) override { readAgain << stores; }

    DataView* dw_1;
    Button* cb_1;
    std::function<void()> clicked;
    QList<DataStore*> readAgain;
};

class ReadAgain : public DataViewTest {
protected:
    void SetUp() override {
        DataViewTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        openHolder();
        ASSERT_TRUE(w->dw_1->setRow(2));
    }
    /// The window, shown, its list read: 0001 and 0003 are in service.
    void openHolder() {
        w = std::make_unique<ListHolder>(*session);
        w->show();
        activate(w.get());
        ASSERT_EQ(w->dw_1->retrieve({QStringLiteral("1")}), 2);
    }
    void TearDown() override {
        w.reset();
        DataViewTest::TearDown();
    }
    /// The next action: a click that reads nothing, and what it leaves queued.
    void act() {
        w->cb_1->click();
        processEvents();
    }
    QString ids() { return column(w->dw_1, QStringLiteral("fwyh")); }

    std::unique_ptr<ListHolder> w;
};

}  // namespace

TEST_F(ReadAgain, AfterTheSessionEndedTheNextActionReadsTheRowsAgainWithTheSameArgumentsOnTheSameRow) {
    DataView* dw = w->dw_1;
    std::vector<long> shown;
    dw->onRowFocusChanged([&shown](long row) { shown.push_back(row); });
    execElsewhere("UPDATE dvw_staff SET fwyxm = '王小五' WHERE fwyh = '0003'");
    // On the connection the rows were read on, an action reads nothing again.
    act();
    EXPECT_EQ(dw->getItemString(2, "fwyxm"), "王五");
    EXPECT_TRUE(w->readAgain.isEmpty());
    if (!onPostgres()) GTEST_SKIP() << "an SQLite file has no session to end";

    const quint64 before = session->sqlca.connectionNumber();
    endSession(db->params(), session->sqlca);
    execElsewhere("INSERT INTO dvw_staff (fwyh, fwyxm, zt, zwjb) VALUES ('0000', '赵六', '1', '02')");
    execElsewhere("INSERT INTO dvw_staff (fwyh, fwyxm, zt) VALUES ('0004', '不在职', '0')");
    execElsewhere("UPDATE dvw_zw SET mc = '首席' WHERE bm = '01'");
    act();
    EXPECT_EQ(session->sqlca.connectionNumber(), before + 1);
    EXPECT_EQ(ids(), "0000|0001|0003") << "the same argument: those in service";
    EXPECT_EQ(dw->getItemString(3, "fwyxm"), "王小五");
    EXPECT_EQ(dw->getRow(), 3) << "the row of 0003 stays current under its new number";
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 3);
    EXPECT_EQ(dw->display()->text(3, QStringLiteral("zwjb")), "首席") << "the drop-down read again too";
    EXPECT_EQ(w->readAgain, QList<DataStore*>{dw->dataStore()});
    EXPECT_TRUE(messages->shown().isEmpty());

    // Read once: the next action reads nothing again.
    execElsewhere("UPDATE dvw_staff SET fwyxm = '赵小六' WHERE fwyh = '0000'");
    act();
    EXPECT_EQ(dw->getItemString(1, "fwyxm"), "赵六");
    EXPECT_EQ(w->readAgain.size(), 1);
}

TEST_F(ReadAgain, ChangesNotSavedAreNeverReadOverAndTheirSaveGoesOnTheNewConnection) {
    if (!onPostgres()) GTEST_SKIP() << "an SQLite file has no session to end";
    auto none = [](DataView*) {};
    const struct {
        const char* what;
        std::function<void(DataView*)> change;
        const char* ids;  // the rows held after the action
        std::function<void(DataView*)> beforeSave;
        const char* stored0001;  // 0001's name once saved
    } cases[] = {
        {"a changed item", [](DataView* dw) { dw->setItem(1, "fwyxm", QStringLiteral("张三丰")); },
         "0001|0003", none, "张三丰"},
        {"a row added, not yet filled", [](DataView* dw) { dw->insertRow(0); }, "0001|0003|",
         [](DataView* dw) { ASSERT_TRUE(dw->deleteRow(3)); }, "张三"},
        {"a deleted row", [](DataView* dw) { dw->deleteRow(1); }, "0003", none, nullptr},
        {"a name typed, not yet taken",
         [](DataView* dw) {
             ASSERT_TRUE(dw->setRow(1));
             ASSERT_TRUE(dw->setColumn(QStringLiteral("fwyxm")));
             dw->setFocus();
             processEvents();
             auto* editor = dynamic_cast<FieldEditor*>(QApplication::focusWidget());
             ASSERT_TRUE(editor);
             editor->setText(QString());
             typeText(QStringLiteral("Zhang"));  // each key is an action of the window
             processEvents();
         },
         "0001|0003",
         [](DataView* dw) {
             EXPECT_EQ(dw->getText(), "Zhang");
             ASSERT_EQ(dw->acceptText(), 1);
         },
         "Zhang"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        session->sqlca.execute(QStringLiteral("DELETE FROM dvw_staff WHERE fwyh <> '0002'"));
        exec("INSERT INTO dvw_staff (fwyh, fwyxm, zt) VALUES ('0001', '张三', '1'), ('0003', '王五', '1')");
        openHolder();
        DataView* dw = w->dw_1;
        c.change(dw);
        endSession(db->params(), session->sqlca);
        execElsewhere("INSERT INTO dvw_staff (fwyh, fwyxm, zt) VALUES ('0005', '孙七', '1')");
        act();
        EXPECT_EQ(ids(), c.ids);
        EXPECT_TRUE(w->readAgain.isEmpty());
        c.beforeSave(dw);
        ASSERT_EQ(dw->update(), 1) << dw->dataStore()->lastError().toStdString();
        ASSERT_EQ(session->sqlca.commit(), 0) << session->sqlca.sqlerrtext.toStdString();
        EXPECT_EQ(committedValue("SELECT max(fwyxm) FROM dvw_staff WHERE fwyh = '0001'").toString(),
                  c.stored0001 ? QString::fromUtf8(c.stored0001) : QString());
        // Saved, the rows are read on the new connection at the next action.
        act();
        EXPECT_TRUE(ids().endsWith(QStringLiteral("0005"))) << ids().toStdString();
        EXPECT_EQ(w->readAgain.size(), 1);
        EXPECT_TRUE(messages->shown().isEmpty()) << messages->texts().join("\n").toStdString();
    }
}

namespace {

/// The same on a PostgreSQL server of the test's own, to be stopped and started.
class ReadAgainServer : public OnOwnServer<ReadAgain> {};

}  // namespace

TEST_F(ReadAgainServer, WhileTheServerIsDownTheRowsStayAndAReadThatFailedIsMadeOnceItIsBack) {
    DataView* dw = w->dw_1;
    ASSERT_TRUE(pg->stop());
    act();
    EXPECT_EQ(ids(), "0001|0003") << "nothing shown is taken away";
    EXPECT_EQ(dw->getRow(), 2);

    // A read while it is down fails and empties the list.
    w->clicked = [dw] { EXPECT_EQ(dw->retrieve({QStringLiteral("1")}), -1); };
    act();
    EXPECT_EQ(dw->rowCount(), 0);

    ASSERT_TRUE(pg->start());
    execElsewhere("UPDATE dvw_staff SET fwyxm = '王小五' WHERE fwyh = '0003'");
    // The first action that uses the database connects again; the list is read after it.
    w->clicked = [this] {
        EXPECT_TRUE(session->sqlca.selectValue(QStringLiteral("SELECT count(*) FROM dvw_zw")));
    };
    act();
    EXPECT_EQ(ids(), "0001|0003");
    EXPECT_EQ(dw->getItemString(2, "fwyxm"), "王小五");
    EXPECT_EQ(w->readAgain.size(), 1);
}
