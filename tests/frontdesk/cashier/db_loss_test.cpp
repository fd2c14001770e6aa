// The cashier when the database goes away or cannot be had: the server stopped and started, the session
// ended from elsewhere, another program holding the SQLite file, a file that takes no writes. Each case
// checks the message shown, that the bill is whole (open or settled once) and that the next action works.
#include "base/bills/w_cy_jzsk.h"
#include "confirm_fixture.h"
#include "runtime/ui/button.h"
#include "runtime/ui/dbmessage.h"
#include "support/dbfaults.h"
#include "support/pgserver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QThread>
#include <atomic>
#include <thread>

using namespace pelmo;
using pelmo::test::processEvents;

namespace {

bool onPostgres() { return test::backend() == Backend::PostgreSQL; }

class CashierDbLoss : public test::Confirm {
protected:
    /// A whole cash checkout of A1's bill: no member card, cash, 100.00 handed.
    void cashCheckout() {
        answer("w_cy_hykh", QString());
        paymentInfo("1");
        cash("100.00");
    }
    /// F7 pressed as the cashier presses it: an event of its own.
    void pressF7(w_mf_sygl* w) {
        w->cb_f7->click();
        processEvents();
    }
    QString state() { return committedValue("SELECT jzbz FROM cy_ctxf WHERE cydh = 'BA1'").toString(); }
    long long payments() { return committedValue("SELECT count(*) FROM cy_symx WHERE cydh = 'BA1'").toInt(); }
    /// The bill is whole and open after a failed checkout; the position chosen again, the next checkout
    /// settles it once.
    void settlesOnceNow(w_mf_sygl* w) {
        EXPECT_EQ(state(), "0");
        EXPECT_EQ(payments(), 0);
        messages->clear();
        clickTile(w, "A1");
        cashCheckout();
        pressF7(w);
        EXPECT_TRUE(failures().isEmpty()) << failures().join("\n").toStdString();
        EXPECT_EQ(state(), "8");
        EXPECT_EQ(payments(), 1);
    }
    /// A click on the free room A2 opens one bill there, without a word of any failure.
    void opensOneBillOnA2(w_mf_sygl* w) {
        messages->clear();
        messages->answer(1, QStringLiteral("需要登记使用吗？"));
        answer("w_cy_hykh", QString());
        itemDialog();
        clickTile(w, "A2");
        EXPECT_TRUE(failures().isEmpty()) << failures().join("\n").toStdString();
        EXPECT_EQ(committedValue("SELECT count(*) FROM cy_ctxf WHERE th = 'A2' AND jzbz = '0'").toInt(), 1);
    }
    QStringList failures() const {
        QStringList out;
        for (const Message& m : messages->shown())
            if (m.text.contains(QStringLiteral("!!!\n")) || !m.details.isEmpty()) out << m.text;
        return out;
    }
};

/// The same on a PostgreSQL server of the test's own, to be stopped and started.
class CashierServerLoss : public test::OnOwnServer<CashierDbLoss> {
protected:
    // A busy machine may take seconds to stop the server: the checkout's lock wait must outlast it.
    CashierServerLoss() { lockWait = 120; }
};

TEST_F(CashierServerLoss, AnUnreachableServerIsToldByNameAndTheFirstActionAfterItsReturnChecksOut) {
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    clickTile(w, "A1");
    ASSERT_EQ(w->is_xfdh, "BA1");
    const long tiles = w->dw_7->dataStore()->rowCount();
    ASSERT_GT(tiles, 0);

    ASSERT_TRUE(pg->stop());
    pressF7(w);
    ASSERT_EQ(messages->shown().size(), 1) << messages->texts().join("\n").toStdString();
    const Message& m = messages->shown().first();
    EXPECT_EQ(m.title, "系统信息");
    EXPECT_TRUE(
        m.text.startsWith(QStringLiteral("帐单读取失败!!!\n无法连接数据库服务器 ") + pg->socketFolder()))
        << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(QStringLiteral("上的数据库 pelmo"))) << m.text.toStdString();
    EXPECT_FALSE(m.details.isEmpty());
    EXPECT_FALSE(m.text.contains(m.details));
    // The positions stay to be chosen; nothing waits half done.
    EXPECT_EQ(w->dw_7->dataStore()->rowCount(), tiles);
    EXPECT_EQ(w->ii_action, 0);
    EXPECT_TRUE(w->cb_f7->isEnabled());

    ASSERT_TRUE(pg->start());
    messages->clear();
    cashCheckout();
    pressF7(w);
    EXPECT_TRUE(failures().isEmpty()) << failures().join("\n").toStdString();
    EXPECT_EQ(state(), "8");
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(committedValue("SELECT zt00 FROM cy_bfmc WHERE th = 'A1'").toString(), "VC");

    // Stopped and started between two actions: the next one goes on as if nothing happened.
    ASSERT_TRUE(pg->stop());
    ASSERT_TRUE(pg->start());
    opensOneBillOnA2(w);
    EXPECT_EQ(w->dw_7->dataStore()->rowCount(), tiles);
}

TEST_F(CashierServerLoss, AServerStoppedWhileACheckoutWaitsForALockLeavesTheBillOpenAndTheNextSettlesItOnce) {
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    clickTile(w, "A1");
    // Another workstation holds the bill's row: the checkout waits there, inside its change.
    Transaction holder(QStringLiteral("holder"));
    ASSERT_EQ(holder.connect(db->params()), 0);
    ASSERT_EQ(holder.execute("UPDATE cy_ctxf SET bz = bz WHERE cydh = 'BA1'"), 0);
    const auto holderPid = holder.selectValue("SELECT pg_backend_pid()");
    ASSERT_TRUE(holderPid);
    const auto cashierPid = session->sqlca.selectValue("SELECT pg_backend_pid()");
    ASSERT_TRUE(cashierPid);
    // The server is stopped once the checkout's own statement settling the bill waits for the holder, and
    // only then; never while another statement of the action (a read of the tiles) runs.
    const QString checkoutWaits =
        QStringLiteral(
            "SELECT count(*) FROM pg_stat_activity WHERE pid = %1 AND %2 = ANY(pg_blocking_pids(pid)) "
            "AND query LIKE 'UPDATE cy_ctxf SET jzdh%'")
            .arg(cashierPid->toInt())
            .arg(holderPid->toInt());
    std::atomic<bool> over{false};  // the checkout is over: nothing will wait any more
    std::atomic<bool> waited{false};
    std::atomic<bool> stopped{false};
    std::thread stopper([this, &over, &waited, &stopped, checkoutWaits] {
        Transaction watch(QStringLiteral("watch"));
        while (!over && watch.connect(pg->params()) != 0) QThread::msleep(50);
        while (!over && !waited) {
            waited = watch.selectValue(checkoutWaits).value_or(Value(0)).toInt() > 0;
            if (!waited) QThread::msleep(20);
        }
        watch.disconnect();
        if (waited) stopped = pg->stop();
    });
    answer("w_cy_hykh", QString());
    paymentInfo("1");
    cash("100.00");
    pressF7(w);
    over = true;
    stopper.join();
    EXPECT_TRUE(waited) << "the checkout did not wait for the holder";
    ASSERT_TRUE(stopped);
    const QStringList told = failures();
    ASSERT_EQ(told.size(), 1) << told.join("\n").toStdString();
    // The loss meets the payment window's statement or, where it got through first, the checkout's own.
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("收款失败，帐单没有结帐!!!\n与数据库服务器 ")) ||
                told.first().startsWith(QStringLiteral("结帐失败!!!\n与数据库服务器 ")))
        << told.first().toStdString();
    EXPECT_TRUE(told.first().contains(QStringLiteral("连接已经中断"))) << told.first().toStdString();
    EXPECT_TRUE(told.first().endsWith(QStringLiteral("!!!")));
    EXPECT_EQ(w->ii_action, 0);

    ASSERT_TRUE(pg->start());
    settlesOnceNow(w);
}

TEST_F(CashierServerLoss, TheServerLostOnceTheCheckoutSettledIsToldAsTheTilesNotReadAgainAndTheBillSettled) {
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    clickTile(w, "A1");
    // The receipt prints once the bill is settled: the server goes then, before the tiles are read again.
    cashier::receipt::setSink([this](DataView&, const PrintOptions&) { return pg->stop() ? 1 : -1; });
    cashCheckout();
    pressF7(w);
    const QStringList told = failures();
    ASSERT_EQ(told.size(), 1) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(told.first(),
              QStringLiteral("帐单已经结帐，房台刷新失败!!!\n与数据库服务器 %1:5432 上的数据库 pelmo "
                             "的连接已经中断，已经保存的数据不受影响，显示的数据没有刷新!!!")
                  .arg(pg->socketFolder()));
    EXPECT_EQ(w->ii_action, 0);

    ASSERT_TRUE(pg->start());
    EXPECT_EQ(state(), "8");
    EXPECT_EQ(payments(), 1);
    // The next action reads what the refresh could not: the room is free again.
    opensOneBillOnA2(w);
    EXPECT_EQ(committedValue("SELECT zt00 FROM cy_bfmc WHERE th = 'A1'").toString(), "VC");
}

TEST_F(CashierDbLoss, ASessionEndedFromElsewhereIsMadeAgainAndTheSettlementItCutIsToldAndNotHalfDone) {
    if (!onPostgres()) GTEST_SKIP() << "an SQLite file has no session to end";
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    clickTile(w, "A1");
    // Between two actions: the next action finds it and goes on.
    test::endSession(db->params(), session->sqlca);
    answer("w_cy_hykh", QString());
    paymentInfo(QString());  // the cashier changes the mind
    pressF7(w);
    EXPECT_TRUE(failures().isEmpty()) << failures().join("\n").toStdString();
    EXPECT_EQ(state(), "0");

    // While the payment is being settled.
    clickTile(w, "A1");
    answer("w_cy_hykh", QString());
    paymentInfo("1");
    meanwhile = [this] { test::endSession(db->params(), session->sqlca); };
    cash("100.00");
    pressF7(w);
    const QStringList told = failures();
    ASSERT_EQ(told.size(), 1) << told.join("\n").toStdString();
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("收款失败，帐单没有结帐!!!\n与数据库服务器 ")))
        << told.first().toStdString();
    EXPECT_FALSE(told.first().contains(QStringLiteral("server closed")))
        << "the driver's words stay in the details";
    EXPECT_EQ(state(), "0");
    EXPECT_EQ(payments(), 0);

    settlesOnceNow(w);
}

TEST_F(CashierDbLoss, AnotherProgramHoldingTheFileIsWaitedForVisiblyThenToldAndTheNextTryOpensTheBill) {
    if (onPostgres()) GTEST_SKIP() << "a lock on the SQLite file";
    ConnectParams p = db->params();
    p.lockWait = 1;
    ASSERT_EQ(session->sqlca.connect(p), 0);
    ASSERT_EQ(registry->openWindow(QStringLiteral("w_mf_main2")), 1);
    // What the window shows while a statement waits.
    QStringList notices;
    const Transaction::WaitListener indicator = Transaction::setWaitListener({});
    ASSERT_TRUE(indicator);
    Transaction::setWaitListener([&notices, indicator](const Transaction& tr, int waitedMs, bool over) {
        indicator(tr, waitedMs, over);
        if (over) return;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* label = top->findChild<QLabel*>(QString::fromLatin1(kDbWaitNotice)))
                if (label->isVisible()) notices << label->text();
    });

    Transaction other(QStringLiteral("other"));
    ASSERT_EQ(other.connect(db->params()), 0);
    ASSERT_EQ(other.execute("UPDATE cy_bfmc SET mc = mc WHERE th = 'A3'"), 0);  // holds the file's write lock

    QElapsedTimer t;
    t.start();
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    EXPECT_LT(t.elapsed(), 6000);
    ASSERT_EQ(messages->shown().size(), 1) << messages->texts().join("\n").toStdString();
    const Message& opening = messages->shown().first();
    EXPECT_TRUE(opening.text.startsWith(QStringLiteral("数据库文件 "))) << opening.text.toStdString();
    EXPECT_TRUE(opening.text.endsWith(QStringLiteral("正被其他工作站或程序使用，请稍后再试!!!")))
        << opening.text.toStdString();
    EXPECT_TRUE(opening.details.contains(QStringLiteral("database is locked")))
        << opening.details.toStdString();
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_TRUE(notices.first().contains(QStringLiteral("正被其他工作站或程序使用，正在等待")))
        << notices.first().toStdString();
    EXPECT_GT(w->dw_7->dataStore()->rowCount(), 0);

    // F1 on a free room while the file is held.
    messages->clear();
    notices.clear();
    messages->answer(1, QStringLiteral("需要登记使用吗？"));
    answer("w_cy_hykh", QString());
    clickTile(w, "A2");
    ASSERT_EQ(failures().size(), 1) << messages->texts().join("\n").toStdString();
    EXPECT_TRUE(failures().first().startsWith(QStringLiteral("开单失败，没有保存!!!\n数据库文件 ")))
        << failures().first().toStdString();
    EXPECT_TRUE(failures().first().contains(QStringLiteral("正被其他工作站或程序使用")));
    EXPECT_FALSE(notices.isEmpty());
    EXPECT_EQ(committedValue("SELECT count(*) FROM cy_ctxf WHERE th = 'A2'").toInt(), 0);

    // The other program is done: the next try opens the bill.
    ASSERT_EQ(other.rollback(), 0);
    opensOneBillOnA2(w);
    Transaction::setWaitListener(indicator);
}

TEST_F(CashierDbLoss, ACheckoutTheFileRefusesIsToldAsReadOnlyAndTheBillStaysOpen) {
    if (onPostgres()) GTEST_SKIP() << "a file of SQLite";
    w_mf_sygl* w = openCashier();
    ASSERT_TRUE(w);
    clickTile(w, "A1");
    ASSERT_EQ(session->sqlca.execute("PRAGMA query_only = ON"), 0);
    answer("w_cy_hykh", QString());
    paymentInfo("1");
    cash("100.00");
    pressF7(w);
    const QStringList told = failures();
    ASSERT_EQ(told.size(), 1) << messages->texts().join("\n").toStdString();
    EXPECT_EQ(told.first(),
              QStringLiteral("收款失败，帐单没有结帐!!!\n数据库文件 %1 是只读的，不能保存数据!!!")
                  .arg(QFileInfo(db->params().database).absoluteFilePath()));
    ASSERT_EQ(session->sqlca.execute("PRAGMA query_only = OFF"), 0);
    settlesOnceNow(w);
}

}  // namespace
