/*
 * Gives tests a folder where writes fail, either because the disk is full or because it is
 * read-only. Both classes first try to mount a small tmpfs over their temporary folder and keep
 * the reason when they cannot; an empty reason means mounted. Without a mount, FullDisk falls back
 * to links to /dev/full and ReadOnlyFolder to file permissions. In both, the files are put in
 * place before the folder is made to refuse writes, and the destructor undoes the mount or the
 * permissions before the temporary folder is removed.
 */
#include "support/filesystems.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <system_error>
#include <unistd.h>

namespace pelmo::test {

namespace {

const QString kFiller = QStringLiteral(".filler");  // what takes the room left

QString systemWords(int error) { return QString::fromLocal8Bit(std::generic_category().message(error)); }

/// Mounts a small file system of the test's own on `dir`; "" when mounted, else why not.
QString mountOwn(const QString& dir, unsigned long flags = 0) {
    if (::geteuid() != 0) return QStringLiteral("a file system of the test's own is mounted by root only");
    // The small size keeps filling short: 512 KiB is at most 8 of the 64 KiB blocks that fill()
    // writes.
    if (::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs",
                MS_NOSUID | MS_NODEV | MS_NOEXEC | flags, "size=512k,mode=0777") != 0)
        return QStringLiteral("mount: ") + systemWords(errno);
    return QString();
}

// QFile buffers what it is given, so a full disk may show only at the flush; without it a lost
// write could count as done.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

/// Writes into `path` until the disk holds no more; true when it ended on a full disk.
bool fill(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const QByteArray block(65536, 'x');
    // A short write still counts as progress. With 100 KiB left, the first write takes 65536
    // bytes, the second 36864, and the third fails with ENOSPC.
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    // Read before close(), which may change errno.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

}  // namespace

FullDisk::FullDisk(FileContents existing, QStringList fresh, FileContents readable)
    : m_existing(std::move(existing)), m_fresh(std::move(fresh)) {
    m_why = mountOwn(m_dir.path());
    m_mounted = m_why.isEmpty();
    // Written before the filler takes the room, and as plain files in the temporary folder when
    // nothing is mounted.
    for (const auto& [name, content] : readable)
        EXPECT_TRUE(writeFile(filePath(name), content)) << name.toStdString();
    if (m_mounted) {
        for (const auto& [name, content] : m_existing)
            EXPECT_TRUE(writeFile(filePath(name), content)) << name.toStdString();
        EXPECT_TRUE(fill(filePath(kFiller))) << "the disk did not fill up";
    } else {
        QStringList names = m_fresh;
        for (const auto& file : m_existing) names << file.first;
        for (const QString& name : names)
            EXPECT_TRUE(QFile::link(QStringLiteral("/dev/full"), filePath(name))) << name.toStdString();
    }
    // Added only now, so that the readable files are not turned into links above, yet
    // expectUntouched() checks them with the rest.
    m_existing += readable;
}

FullDisk::~FullDisk() {
    // MNT_DETACH takes the mount away even while a file on it is still open, which leaves the
    // temporary folder free to be removed.
    if (m_mounted) ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

QString FullDisk::filePath(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

void FullDisk::expectUntouched() const {
    if (!m_mounted) return;
    // Hidden and system entries are listed too, so a leftover dot file or broken link shows up.
    QStringList names =
        QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(kFiller);
    QStringList expected;
    for (const auto& file : m_existing) expected << file.first;
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << "what the folder holds: " << names.join(' ').toStdString();
    // A missing file reads as empty here; the comparison of names above is what tells it from a
    // file expected to be empty.
    for (const auto& [name, content] : m_existing)
        EXPECT_EQ(fileContent(filePath(name)), content) << name.toStdString();
}

ReadOnlyFolder::ReadOnlyFolder(const FileContents& files) {
    m_why = mountOwn(m_dir.path());
    m_mounted = m_why.isEmpty();
    for (const auto& [name, content] : files)
        EXPECT_TRUE(writeFile(QDir(m_dir.path()).filePath(name), content)) << name.toStdString();
    if (m_mounted) {
        // A remount replaces the mount's flags, so the earlier ones are repeated to keep them.
        m_ready = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                          MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) == 0;
        m_why = m_ready ? QString() : QStringLiteral("mount -o remount,ro: ") + systemWords(errno);
    } else {
        m_ready = true;
        // The call stands before `&& m_ready`, so each file is still changed after one has failed,
        // and the failure is kept.
        for (const auto& file : files)
            m_ready = QFile::setPermissions(QDir(m_dir.path()).filePath(file.first),
                                            QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther) &&
                      m_ready;
        // The execute rights stay, since no file in the folder could be opened without them.
        m_ready =
            QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther) &&
            m_ready;
        m_why = m_ready ? QString() : QStringLiteral("the folder's rights cannot be taken away");
    }
}

ReadOnlyFolder::~ReadOnlyFolder() {
    // Removing files needs write permission on their folder, so the owner gets it back before the
    // temporary folder is cleaned up.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    else
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray fileContent(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace pelmo::test
