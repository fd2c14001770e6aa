/*
 * Checks the register of held files: hold and release are counted, isHeld answers for a path, and
 * open refuses while the file is held. The folder is first given a linked folder and a hard link,
 * so that one file can be reached by several names.
 */
#include "runtime/core/heldfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace pelmo;

// A held file is known by every name that reaches it, and only while it is held.
TEST(HeldFileNames, EveryNameOfAHeldFileIsHeldUntilReleasedAsOftenAsHeld) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString db = dir.filePath(QStringLiteral("pelmo.db"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QFile f(db);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath(QStringLiteral("sub/folder"))));
    // A hard link cannot be resolved to the first name as a symbolic link can; only the identity
    // of the file itself shows that both are one.
    ASSERT_EQ(::link(QFile::encodeName(db).constData(),
                     QFile::encodeName(dir.filePath(QStringLiteral("sub/hard.db"))).constData()),
              0);

    heldfiles::hold(db);
    heldfiles::hold(db + QStringLiteral("-wal"));  // not there yet
    // This second hold needs a second release below.
    heldfiles::hold(db);
    const struct {
        QString path;
        bool held;
    } cases[] = {
        {db, true},
        {dir.filePath(QStringLiteral("sub/../pelmo.db")), true},
        {dir.filePath(QStringLiteral("sub/folder/pelmo.db")), true},  // through a linked folder
        {dir.filePath(QStringLiteral("sub/hard.db")), true},          // another name of the file
        {dir.filePath(QStringLiteral("sub/folder/pelmo.db-wal")), true},
        {dir.filePath(QStringLiteral("pelmo.db-shm")), false},
        {dir.filePath(QStringLiteral("pelmo.db.pdf")), false},
        {dir.filePath(QStringLiteral("sub/pelmo.db")), false},
        {QString(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(heldfiles::isHeld(c.path), c.held) << c.path.toStdString();

    QFile other(dir.filePath(QStringLiteral("sub/hard.db")));
    // The refused file stays closed, though it is opened under a name that was not itself passed
    // to hold.
    EXPECT_FALSE(heldfiles::open(other, QIODevice::ReadOnly));
    EXPECT_FALSE(other.isOpen());

    heldfiles::release(db);
    EXPECT_TRUE(heldfiles::isHeld(db)) << "held twice, released once";
    heldfiles::release(db);
    // The table also lists a -wal path, which is held separately, so it must be released before
    // the loop.
    heldfiles::release(db + QStringLiteral("-wal"));
    for (const auto& c : cases) EXPECT_FALSE(heldfiles::isHeld(c.path)) << c.path.toStdString();
    EXPECT_TRUE(heldfiles::open(other, QIODevice::ReadOnly));
}
