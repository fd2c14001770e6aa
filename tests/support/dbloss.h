#pragma once

#include "runtime/ui/scriptedmessages.h"
#include "support/pgserver.h"
#include "support/filesystems.h"
#include "support/testdb.h"
#include "support/uitest.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace pelmo::test {

/// The window fixture `Fixture` (one whose `server` and `sqliteFile` are set before its SetUp) on a
/// database the test makes fail while the windows are open: on the PostgreSQL run a server of the test's
/// own, stopped; on the SQLite run the file on a small disk of the test's own, filled up. A full disk still
/// reads, so a test of a read alone asks for the stopped server (readsFail()).
template <class Fixture>
class OnFailingDatabase : public Fixture {
protected:
    void SetUp() override {
        if (backend() == Backend::PostgreSQL) {
            pg = std::make_unique<PrivateServer>();
            if (pg->skipped()) GTEST_SKIP() << pg->reason().toStdString();
            ASSERT_TRUE(pg->available()) << pg->reason().toStdString();
            this->server = pg->params();
        } else {
            disk = std::make_unique<SmallDisk>();
            if (disk->skipped()) GTEST_SKIP() << disk->reason().toStdString();
            ASSERT_TRUE(disk->available()) << disk->reason().toStdString();
            this->sqliteFile = disk->filePath(QStringLiteral("pelmo.db"));
        }
        Fixture::SetUp();
    }
    void TearDown() override {
        Fixture::TearDown();
        pg.reset();
        disk.reset();
    }

    /// Whether the failure stops reads too (the server stopped), not writes alone (the disk full).
    bool readsFail() const { return pg != nullptr; }

    /// The server stopped, or no room left on the disk: the engine's log emptied into the file first, so
    /// the next change needs new room.
    void fail() {
        if (pg) {
            ASSERT_TRUE(pg->stop());
            return;
        }
        const QList<Values> done = this->session->sqlca.selectAll("PRAGMA wal_checkpoint(TRUNCATE)");
        ASSERT_EQ(done.size(), 1) << this->session->sqlca.sqlerrtext.toStdString();
        ASSERT_EQ(done.first().value(0).toInt(), 0) << "the checkpoint was held up";
        ASSERT_TRUE(disk->fill());
    }
    /// The server started again, or the room given back; what follows is the operator's next action, whose
    /// first statement connects again.
    void recover() {
        if (pg)
            ASSERT_TRUE(pg->start());
        else
            disk->free();
        Transaction::startAction();
    }

    /// The words the operator is told of the failure, naming the database.
    QString plain() const {
        if (pg)
            return QStringLiteral(
                       "无法连接数据库服务器 %1:5432 上的数据库 pelmo，请检查网络和数据库服务器，稍后再试!!!")
                .arg(pg->socketFolder());
        return QStringLiteral("数据库文件 %1 所在的磁盘已满，数据没有保存!!!").arg(*this->sqliteFile);
    }

    /// The one message shown since `messages` was last cleared, questions answered aside: titled
    /// "系统信息", `lead` and then the plain words, the driver's words under its details only.
    void toldOnce(const QString& lead) {
        QList<Message> told;
        for (const Message& m : this->messages->shown())
            if (m.buttons == Buttons::OK) told << m;
        ASSERT_EQ(told.size(), 1) << this->messages->texts().join(u'\n').toStdString();
        EXPECT_EQ(told.first().title, QStringLiteral("系统信息"));
        EXPECT_EQ(told.first().text, lead + u'\n' + plain()) << told.first().text.toStdString();
        EXPECT_FALSE(told.first().details.isEmpty());
    }

    std::unique_ptr<PrivateServer> pg;
    std::unique_ptr<SmallDisk> disk;
};

}  // namespace pelmo::test
