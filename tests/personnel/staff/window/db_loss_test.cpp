// A staff card issued while the database fails (a server stopped, a full disk): the card is told as not
// saved by the reason, nothing is stored, and the same card issued once the database is back is stored.
#include "personnel/staff/w_rs_fkxx.h"
#include "runtime/ui/singlelineedit.h"
#include "staff_window_fixture.h"
#include "support/dbloss.h"

namespace pelmo::test {
namespace {

class StaffCardsWhenTheDatabaseFails : public OnFailingDatabase<StaffWindowTest> {
protected:
    void SetUp() override {
        OnFailingDatabase::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        seed();
        staff("000001", "0001", "张三");
    }
    /// 发卡 for the one staff member listed: C1 typed and confirmed, then no further card.
    void issueC1(w_rs_zyzl* w, const char* question) {
        messages->clear();
        whenOpened("w_rs_fkxx", [](Window& dlg) {
            auto* d = qobject_cast<w_rs_fkxx*>(&dlg);
            ASSERT_TRUE(d);
            d->sle_kh->setText("C1");
            d->cb_1_clicked();
        });
        messages->answer(2, QString::fromUtf8(question));
        w->cb_l->triggerClicked();
    }
    QString card() { return text("SELECT ygkh FROM rs_ygzl WHERE rylsh = '000001'"); }
};

TEST_F(StaffCardsWhenTheDatabaseFails, ACardIsToldAsNotSavedByTheReasonAndStoredOnceTheDatabaseIsBack) {
    w_rs_zyzl* w = openStaff();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->dw_1->rowCount(), 1);

    fail();
    issueC1(w, "C1 号卡发卡失败, 需要继续发卡吗？");
    EXPECT_EQ(messages->texts(), (QStringList{"C1 号卡保存失败!!!\n" + plain(),
                                              "C1 号卡发卡失败, 需要继续发卡吗？", "共发员工卡 0 张!!!"}));
    ASSERT_FALSE(messages->shown().isEmpty());
    EXPECT_FALSE(messages->shown().first().details.isEmpty());
    recover();
    EXPECT_EQ(card(), "");

    issueC1(w, "C1 号卡已经发给 张三, 需要继续发卡吗？");
    EXPECT_EQ(messages->texts(),
              (QStringList{"C1 号卡已经发给 张三, 需要继续发卡吗？", "共发员工卡 1 张!!!"}));
    EXPECT_EQ(card(), "C1");
}

// The checks a typed code or number makes at once ask the database; on a stopped server each is told by
// the reason, keeps what was typed, and the form saves it once the server is back.
TEST_F(StaffCardsWhenTheDatabaseFails, ALookupWhileTypingIsToldByTheReasonAndKeepsWhatWasTyped) {
    if (!readsFail()) GTEST_SKIP() << "a full disk still reads";
    w_rs_zyzl* w = modifyStaff(1);
    ASSERT_NE(w, nullptr);
    DataView* f = w->dw_2;
    fail();
    struct Typed {
        const char* column;
        const char* text;
        const char* kept;
    };
    for (const Typed& t : {Typed{"ygbh", "2", "0002"}, Typed{"sfzh", "440301850101003", "440301850101003"},
                           Typed{"bmbh", "0102", "0102"}, Typed{"mz", "05", "05"}}) {
        SCOPED_TRACE(t.column);
        Transaction::startAction();
        messages->clear();
        type(f, 1, t.column, QString::fromUtf8(t.text));
        toldOnce("数据读取失败!!!");
        EXPECT_EQ(f->getItemString(1, QString::fromLatin1(t.column)), QString::fromUtf8(t.kept));
    }
    recover();
    messages->clear();
    w->cb_yes->triggerClicked();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join("; ").toStdString();
    EXPECT_EQ(text("SELECT ygbh FROM rs_ygzl WHERE rylsh = '000001'"), "0002");
    EXPECT_EQ(text("SELECT sfzh FROM rs_ygzl WHERE rylsh = '000001'"), "440301850101003");
    EXPECT_EQ(text("SELECT mz FROM rs_ygzl WHERE rylsh = '000001'"), "05");
}

}  // namespace
}  // namespace pelmo::test
