/*
 * Drives card issuing in the staff window from button press to stored row, then tests the storing
 * function by itself. Each press of the issue button walks the listed staff, and queued scripts
 * and message answers stand in for the operator at each dialog and question. Both must therefore
 * be queued before the press, since the walk runs to its end inside it. The last two tests work as
 * a pair: one seeds the database and starts workers, the other is the body each worker runs.
 */
#include "personnel/staff/staff_cards.h"
#include "personnel/staff/w_rs_fkxx.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"
#include "staff_window_fixture.h"
#include "support/workers.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

namespace pelmo::test {
namespace {

// The four members cover the cases: 000001 and 000003 carry no card, 000002 already has C9, and C7
// belongs to someone out of service.
class StaffCardTest : public StaffWindowTest {
protected:
    void SetUp() override {
        StaffWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        seed();
        staff("000001", "0001", "张三");
        staff("000002", "0002", "李四", {{"ygkh", "C9"}});
        staff("000003", "0003", "王五");
        staff("000004", "0004", "赵六", {{"lgbz", "0"}, {"ygkh", "C7"}});  // left: not listed
    }
    using Script = std::function<void(w_rs_fkxx&)>;
    /// Runs one script in each card dialog that opens, in turn.
    void dialogs(QList<Script> scripts) {
        if (scripts.isEmpty()) return;
        const Script first = scripts.takeFirst();
        whenOpened("w_rs_fkxx", [this, first, scripts](Window& w) {
            // The next dialog's handler is registered before this script runs, because the script
            // may close the dialog and let the walk go on. The shrinking list is captured by
            // value, so it outlives this call.
            dialogs(scripts);
            auto* dlg = qobject_cast<w_rs_fkxx*>(&w);
            ASSERT_TRUE(dlg);
            first(*dlg);
        });
    }
    /// The dialog as the operator sees it, for a look by eye; it fits any screen the program runs on.
    static void shoot(w_rs_fkxx& d) {
        processEvents();
        const QImage shot = d.host()->grab().toImage();
        EXPECT_LE(shot.width(), 1366);
        EXPECT_LE(shot.height(), 768);
        // The path starts from the test program's directory, so the working directory doesn't
        // matter, and the backend name keeps one backend's picture from replacing another's.
        const QString dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(shot.save(dir + QStringLiteral("/w_rs_fkxx-%1.png").arg(backendName())));
    }
    QString card(const char* rylsh) { return text("SELECT ygkh FROM rs_ygzl WHERE rylsh = ?", {rylsh}); }
};

TEST_F(StaffCardTest, IssuesAFreeNumberPerListedStaffMemberAndCountsWhatItIssued) {
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(column(w->dw_1, "rylsh"), (QStringList{"000001", "000002", "000003"}));
    // Copied while the first dialog is open and checked after the walk, to show that the request
    // left these three fields empty.
    str_data seen;
    dialogs({
        [&](w_rs_fkxx& d) {
            // The request shows number and name, and the answer starts empty.
            EXPECT_EQ(d.sle_gh->text(), "0001");
            EXPECT_EQ(d.sle_xm->text(), "张三");
            seen = session->gs_find;
            shoot(d);
            EXPECT_EQ(w->dw_1->getRow(), 1);
            d.cb_1_clicked();  // nothing typed: the dialog stays
            EXPECT_FALSE(d.isClosed());
            // The blanks must be trimmed: the message and the stored number below are both plain
            // C1.
            d.sle_kh->setText("  C1 ");
            pressKey(vk::Enter, 0, d.sle_kh);
        },
        [](w_rs_fkxx& d) {
            d.sle_kh->setText("C7");  // carried by a staff member who left
            d.cb_1_clicked();
        },
        [](w_rs_fkxx& d) { d.cb_4_clicked(); },
    });
    messages->answer(1, "C1 号卡已经发给 张三, 需要继续发卡吗？");
    messages->answer(1, "C7 号卡发卡失败, 需要继续发卡吗？");
    // The third dialog was closed without a number, so the question starts with a blank where the
    // number would stand. It is asked even after the last row.
    messages->answer(1, " 号卡发卡失败, 需要继续发卡吗？");
    w->cb_l->triggerClicked();
    EXPECT_TRUE(seen.sname.isEmpty() && seen.sfilter.isEmpty() && seen.scode.isEmpty());
    EXPECT_EQ(messages->texts(),
              (QStringList{"C1 号卡已经发给 张三, 需要继续发卡吗？", "C7 号卡已经发出，不要重复发卡!!!",
                           "C7 号卡发卡失败, 需要继续发卡吗？", " 号卡发卡失败, 需要继续发卡吗？",
                           "共发员工卡 1 张!!!"}));
    EXPECT_EQ(card("000001"), "C1");
    EXPECT_EQ(card("000002"), "C9");
    EXPECT_EQ(card("000003"), "");
    EXPECT_EQ(w->dw_1->getItemString(1, "ygkh"), "C1");
    EXPECT_EQ(w->dw_1->getRow(), 3);

    // No after the first dialog ends the walk; the own number counts as taken.
    messages->clear();
    dialogs({[](w_rs_fkxx& d) {
        d.sle_kh->setText("C1");
        d.cb_1_clicked();
    }});
    // Answer 2 stops at the first row, so one script is enough although three members are listed.
    messages->answer(2, "C1 号卡发卡失败, 需要继续发卡吗？");
    w->cb_l->triggerClicked();
    EXPECT_EQ(messages->texts(), (QStringList{"C1 号卡已经发出，不要重复发卡!!!",
                                              "C1 号卡发卡失败, 需要继续发卡吗？", "共发员工卡 0 张!!!"}));
}

TEST_F(StaffCardTest, EscapeAnswersNothingAndAnEmptyListIssuesNone) {
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    dialogs({[](w_rs_fkxx& d) {
        d.sle_kh->setText("C5");
        pressKey(vk::Escape, 0, d.sle_kh);
    }});
    messages->answer(2, " 号卡发卡失败, 需要继续发卡吗？");
    w->cb_l->triggerClicked();
    EXPECT_EQ(card("000001"), "");
    EXPECT_TRUE(session->gs_find.scode.isEmpty() && session->gs_find.svalue.isEmpty());

    messages->clear();
    // With no rows there is no dialog and no question, so nothing is queued and only the total
    // appears.
    w->dw_1->reset();
    w->cb_l->triggerClicked();
    EXPECT_EQ(messages->texts(), QStringList{"共发员工卡 0 张!!!"});
}

TEST_F(StaffCardTest, ANumberIsStoredOnlyWhileNobodyCarriesIt) {
    Transaction& tr = session->sqlca;
    EXPECT_EQ(staffcards::storeCard(tr, "000003", "C9"), staffcards::Outcome::Taken);
    EXPECT_EQ(staffcards::storeCard(tr, "000003", "C3"), staffcards::Outcome::Issued);
    // Depends on the line before, which gave C3 to 000003.
    EXPECT_EQ(staffcards::storeCard(tr, "000001", "C3"), staffcards::Outcome::Taken);
    EXPECT_EQ(staffcards::storeCard(tr, "999999", "C8"), staffcards::Outcome::Failed);  // no such staff
    EXPECT_FALSE(tr.inTransaction());
    EXPECT_EQ(card("000003"), "C3");
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_ygzl WHERE ygkh = 'C8'"), 0);
}

// Six workstations issuing one number to six staff members at the same moment: one of them gets it.
TEST_F(StaffCardTest, ANumberIssuedOnSeveralWorkstationsAtOnceGoesToOneStaffMember) {
    if (backend() != Backend::PostgreSQL) GTEST_SKIP() << "workstations share the PostgreSQL server";
    // Together with the four from SetUp these make serials 000001 to 000006, one for each worker.
    staff("000005", "0005", "孙七");
    staff("000006", "0006", "周八");
    const WorkerRun run = runWorkers(db->params(), "StaffCardWorker.IssueTheSameNumber", 6);
    EXPECT_EQ(run.failed, 0) << run.output.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM rs_ygzl WHERE ygkh = 'C5'"), 1);
}

TEST(StaffCardWorker, IssueTheSameNumber) {
    auto params = workerParams();
    if (!params) GTEST_SKIP() << "run by the concurrency tests only";
    Transaction tr(QStringLiteral("worker"));
    ASSERT_EQ(tr.connect(*params), 0) << tr.sqlerrtext.toStdString();
    // Worker indexes start at 0, so index 0 takes 000001 and index 5 takes 000006.
    const QString rylsh = QStringLiteral("00000%1").arg(workerIndex() + 1);
    // Waiting comes after connecting, so that differing connection times don't spread out the
    // attempts.
    waitForStart();
    const staffcards::Outcome o = staffcards::storeCard(tr, rylsh, QStringLiteral("C5"));
    // A worker can't know whether it wins, so both outcomes pass here; the parent's count proves
    // there was a single winner.
    EXPECT_TRUE(o == staffcards::Outcome::Issued || o == staffcards::Outcome::Taken) << int(o);
}

}  // namespace
}  // namespace pelmo::test
