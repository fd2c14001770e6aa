// Two workstations opening bills at the same moment, as two processes on one database.
#include "frontdesk/cashier/bill_rules.h"

#include "sygl_db_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>

using namespace pelmo;
using namespace pelmo::cashier;

namespace {

constexpr int kBillsEach = 15;
constexpr int kWaitMs = 90000;  // bound of a run; a few seconds are the rule

QString envOf(const char* name) { return qEnvironmentVariable(name); }

bool waitForFile(const QString& path, int ms) {
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(path)) {
        if (t.elapsed() > ms) return false;
        QThread::msleep(5);
    }
    return true;
}

class TwoWorkstations : public test::SyglDbTest {};

TEST_F(TwoWorkstations, OpeningBillsAtOnceGivesEveryBillItsOwnNumber) {
    for (int w = 1; w <= 2; ++w)
        for (int i = 1; i <= kBillsEach; ++i) room("01", QStringLiteral("W%1-%2").arg(w).arg(i), QString());
    ASSERT_EQ(sqlca.commit(), 0);
    const QString dir = db->dir();
    const ConnectParams& p = db->params();
    QList<QProcess*> workers;
    for (int w = 1; w <= 2; ++w) {
        auto* proc = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PELMO_WORKER", QString::number(w));
        env.insert("PELMO_WORKER_DIR", dir);
        env.insert("PELMO_WORKER_DBMS", p.dbms);
        env.insert("PELMO_WORKER_DATABASE", p.database);
        env.insert("PELMO_WORKER_SERVER", p.serverName);
        env.insert("PELMO_WORKER_LOGID", p.logId);
        env.insert("PELMO_WORKER_DBPARM", p.dbParm);
        proc->setProcessEnvironment(env);
        proc->setProcessChannelMode(QProcess::MergedChannels);
        proc->start(
            QCoreApplication::applicationFilePath(),
            {"--gtest_also_run_disabled_tests", "--gtest_filter=DISABLED_CashierWorkstation.OpensBills"});
        workers << proc;
    }
    // Both connect first; then they start together.
    for (int w = 1; w <= 2; ++w)
        EXPECT_TRUE(waitForFile(QDir(dir).filePath(QStringLiteral("ready%1").arg(w)), kWaitMs))
            << "worker " << w;
    QFile start(QDir(dir).filePath("start"));
    ASSERT_TRUE(start.open(QIODevice::WriteOnly));
    start.close();
    for (QProcess* proc : workers) {
        const bool finished = proc->waitForFinished(kWaitMs);
        if (!finished) proc->kill(), proc->waitForFinished(5000);
        EXPECT_TRUE(finished && proc->exitCode() == 0) << proc->readAll().toStdString();
        delete proc;
    }

    const QList<Values> rows = sqlca.selectAll("SELECT cydh, jzdh, th FROM cy_ctxf ORDER BY cydh");
    ASSERT_EQ(rows.size(), 2 * kBillsEach);
    QSet<QString> numbers;
    for (int i = 0; i < rows.size(); ++i) {
        const QString cydh = rows[i][0].toString();
        numbers.insert(cydh);
        // Both workstations share a prefix (no terminal code): the serials run on without a gap.
        EXPECT_EQ(cydh, QStringLiteral("MF2405060100%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        EXPECT_EQ(rows[i][1].toString(), cydh);
    }
    EXPECT_EQ(numbers.size(), 2 * kBillsEach);
    EXPECT_EQ(num("SELECT count(*) FROM cy_bfmc WHERE zt00 = 'OC'"), 2 * kBillsEach);
}

// The workstation the test above starts twice; it does nothing when run on its own.
TEST(DISABLED_CashierWorkstation, OpensBills) {
    const QString worker = envOf("PELMO_WORKER");
    if (worker.isEmpty()) GTEST_SKIP() << "started by TwoWorkstations only";
    const QString dir = envOf("PELMO_WORKER_DIR");
    ConnectParams p;
    p.dbms = envOf("PELMO_WORKER_DBMS");
    p.database = envOf("PELMO_WORKER_DATABASE");
    p.serverName = envOf("PELMO_WORKER_SERVER");
    p.logId = envOf("PELMO_WORKER_LOGID");
    p.dbParm = envOf("PELMO_WORKER_DBPARM");
    Transaction tr(QStringLiteral("sqlca"));
    ASSERT_EQ(tr.connect(p), 0) << tr.sqlerrtext.toStdString();
    QFile ready(QDir(dir).filePath(QStringLiteral("ready") + worker));
    ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
    ready.close();
    ASSERT_TRUE(waitForFile(QDir(dir).filePath("start"), kWaitMs));
    for (int i = 1; i <= kBillsEach; ++i) {
        NewBill b;
        b.ctbm = QStringLiteral("01");
        b.th = QStringLiteral("W%1-%2").arg(worker).arg(i);
        b.opened = {QStringLiteral("20240506"), QStringLiteral("09:30:00")};
        b.bcbh = QStringLiteral("01");
        const OpenResult r = openBill(tr, b, false);
        ASSERT_EQ(r.outcome, OpenResult::Opened) << r.error.toStdString();
    }
}

}  // namespace
