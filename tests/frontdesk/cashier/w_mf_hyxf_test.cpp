#include "cashier_fixture.h"
#include "frontdesk/cashier/w_mf_hyxf.h"
#include "runtime/ui/button.h"
#include "runtime/ui/keys.h"
#include "runtime/ui/singlelineedit.h"
#include "runtime/ui/statictext.h"
#include "support/dbloss.h"

#include <vector>

using namespace pelmo;
using namespace pelmo::test;

namespace {

class CountCard : public CashierWindowTest {
protected:
    void SetUp() override {
        CashierWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        row("cy_hyzl", {{"yzbm", "8001"}, {"kh", "8001"}, {"xm", "张三"}, {"xfcs", 3}});
        // Two unused washes, one unused perm, one wash used before.
        card("01", "0100001", "0");
        card("02", "0100001", "0");
        card("03", "0100003", "0");
        card("04", "0100001", "1");
    }
    void card(const char* n, const char* item, const char* used) {
        row("cy_hykjl", {{"lsh", QStringLiteral("0000000000000000") + QString::fromLatin1(n)},
                         {"kh", "8001"},
                         {"xm", "张三"},
                         {"skjh", item},
                         {"skmc", item},
                         {"jffs", used},
                         {"czrq", "20240101"},
                         {"czsj", "10:00:00"}});
    }
    /// Opens the dialog for the settlement of the bill, as the checkout does.
    void openCountCard(std::function<void(w_mf_hyxf&)> script) {
        session->gs_find.scode = QStringLiteral("8001");
        session->gs_find.sname = QString::fromLatin1(kBill);
        whenOpened(QStringLiteral("w_mf_hyxf"), [script](Window& w) { script(static_cast<w_mf_hyxf&>(w)); });
        EXPECT_EQ(registry->openWindow(QStringLiteral("w_mf_hyxf")), 1);
        processEvents();
    }
    QStringList used() {
        QStringList out;
        for (const Values& r :
             session->sqlca.selectAll(QStringLiteral("SELECT lsh, skwz, skjh, skyh, hzkh, skrq FROM cy_hykjl "
                                                     "WHERE jffs = '1' AND skwz IS NOT NULL ORDER BY lsh")))
            out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                       .arg(r[0].toString().right(2), r[1].toString(), r[2].toString(), r[3].toString(),
                            r[4].toString(), r[5].toString());
        return out;
    }
};

TEST_F(CountCard, PreTicksOneUsePerLineServedAndBooksTheTicked) {
    storedLine("001", "00001", 1, 30);
    storedLine("002", "00001", 3, 30);
    openCountCard([&](w_mf_hyxf& w) {
        EXPECT_EQ(w.sle_kh->text(), "8001");
        EXPECT_EQ(w.sle_xm->text(), "张三");
        EXPECT_EQ(w.dw_1->rowCount(), 3);
        // Two lines of the wash take both washes, the first ones first; the perm stays free.
        EXPECT_EQ(column(*w.dw_1, "bz"), QStringList({"选择", "选择", ""}));
        EXPECT_EQ(w.dw_1->getItemString(1, "lsh").right(2), "01");
        EXPECT_EQ(w.dw_1->getItemString(2, "lsh").right(2), "02");
        EXPECT_EQ(w.st_footer->text(), "  按F2键可选择消费项目   共有 3 个项目尚未消费。");
        // F2 in the grid ticks the perm and unticks it again.
        w.dw_1->setRow(3);
        w.wf_toggle();
        EXPECT_EQ(w.dw_1->getItemString(3, "bz"), "选择");
        w.wf_toggle();
        w.cb_f8_clicked();
    });
    EXPECT_EQ(session->gs_find.scode, "OK");
    // The booking waits for the checkout's commit, and so does the word that it is done.
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    EXPECT_TRUE(session->sqlca.inTransaction());
    EXPECT_EQ(committedValue("SELECT COUNT(*) FROM cy_hykjl WHERE jffs = '1'").toInt(), 1);
    ASSERT_EQ(session->sqlca.commit(), 0);
    const QString bill = QString::fromLatin1(kBill);
    // A used row keeps its item; the operator's code and name stand beside it.
    EXPECT_EQ(used(), QStringList({"01 " + bill + " 0100001 0001 王五 20240506",
                                   "02 " + bill + " 0100001 0001 王五 20240506"}));
    EXPECT_EQ(committedValue("SELECT xfcs FROM cy_hyzl WHERE yzbm = '8001'").toInt(), 5);
    EXPECT_EQ(committedValue("SELECT cz FROM cy_hyzl WHERE yzbm = '8001'").toString(), "2024050609:30:00");
}

// The card holds two washes and a perm: what each bill's lines tick, and what saving says.
TEST_F(CountCard, EachLineServedTakesAUseAsFarAsTheCardHoldsThem) {
    const struct {
        const char* case_;
        std::vector<std::pair<const char*, const char*>> lines;  // item number, mark
        QStringList ticks;                                       // of the card's rows, in list order
        const char* refused;                                     // "" books
    } cases[] = {
        {"two washes and a perm",
         {{"00001", ""}, {"00003", ""}, {"00001", ""}},
         {"选择", "选择", "选择"},
         ""},
        {"three washes",
         {{"00001", ""}, {"00001", ""}, {"00001", ""}},
         {"选择", "选择", ""},
         "此卡的“洗发 10 分钟”只剩 2 次，本次消费 3 次，不能结帐!!!"},
        {"a cancelled wash serves nothing",
         {{"00001", ""}, {"00001", "取消"}, {"00001", ""}},
         {"选择", "选择", ""},
         ""},
        {"an item the card lacks besides",
         {{"00001", ""}, {"00001", ""}, {"00001", ""}, {"00010", ""}},
         {"选择", "选择", ""},
         "消费中存在此卡（8001）未包含的项目“染发”，不能结帐!!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.case_);
        ASSERT_NE(session->sqlca.execute("DELETE FROM cy_cpxf"), -1);
        ASSERT_EQ(session->sqlca.commit(), 0);
        int n = 0;
        for (const auto& [item, mark] : c.lines) {
            const QByteArray xh = QByteArray::number(++n).rightJustified(3, '0');
            const bool onCard = QByteArray(item) != "00010";
            storedLine(xh.constData(), item, 1, 30,
                       {{"zwmc", onCard ? QStringLiteral("洗发 10 分钟") : QStringLiteral("染发")}});
            if (*mark)
                exec("UPDATE cy_cpxf SET chr = ? WHERE xh = ?",
                     {QString::fromUtf8(mark), QString::fromLatin1(xh)});
        }
        messages->clear();
        openCountCard([&](w_mf_hyxf& w) {
            EXPECT_EQ(column(*w.dw_1, "bz"), c.ticks);
            w.cb_f8_clicked();
            if (!w.isClosed()) w.cb_esc_clicked();
        });
        const QString refused = QString::fromUtf8(c.refused);
        EXPECT_EQ(messages->texts(), refused.isEmpty() ? QStringList() : QStringList({refused}));
        EXPECT_EQ(session->gs_find.scode, refused.isEmpty() ? "OK" : "");
        session->sqlca.rollback();
    }
}

// The refusal names each item the card lacks once, and the card.
TEST_F(CountCard, ALineTheCardDoesNotCoverRefusesTheBooking) {
    storedLine("001", "00010", 1, 80, {{"zwmc", "烫发"}});
    storedLine("002", "00011", 1, 80, {{"zwmc", "染发"}});
    storedLine("003", "00010", 1, 80, {{"zwmc", "烫发"}});
    openCountCard([&](w_mf_hyxf& w) {
        w.dw_1->setRow(1);
        w.wf_toggle();
        w.cb_f8_clicked();
        EXPECT_FALSE(w.isClosed());
        w.cb_esc_clicked();
    });
    EXPECT_EQ(messages->texts(),
              QStringList({"消费中存在此卡（8001）未包含的项目“烫发”、“染发”，不能结帐!!!"}));
    EXPECT_EQ(session->gs_find.scode, "");
    EXPECT_FALSE(session->sqlca.inTransaction());
    EXPECT_EQ(committedValue("SELECT COUNT(*) FROM cy_hykjl WHERE jffs = '1'").toInt(), 1);
}

TEST_F(CountCard, NothingTickedIsRefused) {
    openCountCard([&](w_mf_hyxf& w) {
        EXPECT_EQ(column(*w.dw_1, "bz"), QStringList({"", "", ""}));
        w.cb_f8_clicked();
        // Unticking what was ticked is the same.
        w.dw_1->setRow(3);
        w.wf_toggle();
        w.wf_toggle();
        w.cb_f8_clicked();
        EXPECT_FALSE(w.isClosed());
        w.dw_1->setRow(3);
        w.wf_toggle();
        w.cb_f8_clicked();
    });
    EXPECT_EQ(messages->texts(), QStringList({"未选择消费项目，不能结帐!!!", "未选择消费项目，不能结帐!!!"}));
    EXPECT_EQ(session->gs_find.scode, "OK");
    session->sqlca.rollback();
}

TEST_F(CountCard, AnItemBookedMeanwhileElsewhereFailsTheWholeBooking) {
    storedLine("001", "00001", 1, 30);
    storedLine("002", "00003", 1, 200);
    openCountCard([&](w_mf_hyxf& w) {
        // Another workstation uses the perm between the opening and the save.
        Transaction other(QStringLiteral("other"));
        ASSERT_EQ(other.connect(db->params()), 0);
        ASSERT_EQ(other.execute("UPDATE cy_hykjl SET jffs = '1' WHERE lsh LIKE '%03'"), 0);
        ASSERT_EQ(other.commit(), 0);
        w.cb_f8_clicked();
        EXPECT_FALSE(w.isClosed());
        // The list is read again: the perm is gone, its line is no longer covered.
        EXPECT_EQ(w.dw_1->rowCount(), 2);
        EXPECT_EQ(w.ii_ok, 0);
        w.cb_esc_clicked();
    });
    EXPECT_EQ(messages->texts(), QStringList({"消费项目已经被使用或数据保存失败，请重新选择!!!"}));
    EXPECT_FALSE(session->sqlca.inTransaction());
    EXPECT_EQ(committedValue("SELECT COUNT(*) FROM cy_hykjl WHERE skwz IS NOT NULL").toInt(), 0);
    EXPECT_EQ(committedValue("SELECT xfcs FROM cy_hyzl WHERE yzbm = '8001'").toInt(), 3);
}

TEST_F(CountCard, KeysAndClosingWithoutAnAnswer) {
    storedLine("001", "00001", 1, 30);
    openCountCard([&](w_mf_hyxf& w) {
        activate(&w);
        w.dw_1->setFocus();
        w.dw_1->setRow(1);
        pressKey(vk::F2);
        processEvents();
        EXPECT_EQ(w.dw_1->getItemString(1, "bz"), "");
        // Closed through the window's own close: the opener's card number stays.
        w.close();
    });
    EXPECT_EQ(session->gs_find.scode, "8001");
}

}  // namespace

namespace {

/// The dialog on a server stopped while it is open (a full disk is met at the checkout's commit, not
/// here).
class CountCardOnAStoppedServer : public test::OnFailingDatabase<CountCard> {};

TEST_F(CountCardOnAStoppedServer, ABookingIsToldByTheReasonKeepsItsTicksAndBooksOnceTheServerIsBack) {
    if (!readsFail()) GTEST_SKIP() << "the booking is written at the checkout's commit";
    storedLine("001", "00001", 1, 30);
    openCountCard([&](w_mf_hyxf& w) {
        ASSERT_EQ(column(*w.dw_1, "bz"), QStringList({"选择", "", ""}));
        fail();
        messages->clear();
        w.cb_f8->triggerClicked();
        toldOnce("数据保存失败!!!");
        EXPECT_FALSE(w.isClosed());
        EXPECT_EQ(column(*w.dw_1, "bz"), QStringList({"选择", "", ""}));

        recover();
        messages->clear();
        w.cb_f8->triggerClicked();
        EXPECT_TRUE(w.isClosed());
    });
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'\n').toStdString();
    EXPECT_EQ(session->gs_find.scode, "OK");
    ASSERT_EQ(session->sqlca.commit(), 0);
    EXPECT_EQ(used().size(), 1);
}

}  // namespace
