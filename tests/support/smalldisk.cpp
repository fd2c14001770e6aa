#include "support/smalldisk.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace pelmo::test {

namespace {
const char* kFiller = "filler";
}

SmallDisk::SmallDisk(qint64 bytes) {
    if (!m_dir.isValid()) {
        m_reason = QStringLiteral("no folder to mount a small disk on");
        return;
    }
    if (::geteuid() != 0) {
        m_skip = true;
        m_reason = QStringLiteral("a small disk of the test's own is mounted by root only");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        // A machine that lets no process mount (a container without the right) cannot run the test.
        m_skip = true;
        m_reason =
            QStringLiteral("cannot mount a small disk: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk() {
    if (m_mounted) ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool SmallDisk::fill() {
    if (!m_mounted) return false;
    const int fd = ::open(QFile::encodeName(filePath(QString::fromLatin1(kFiller))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0) return false;
    // Large pieces first, then pages, then single bytes, so that no room is left over.
    bool full = false;
    for (const size_t piece : {size_t(1) << 20, size_t(4096), size_t(1)}) {
        const std::vector<char> bytes(piece, 'x');
        for (;;) {
            const ssize_t written = ::write(fd, bytes.data(), piece);
            if (written > 0) continue;  // all of it or a part fitted: on with the next
            if (written < 0 && errno != ENOSPC) {
                ::close(fd);
                return false;
            }
            full = full || written < 0;
            break;
        }
    }
    ::close(fd);
    return full;
}

void SmallDisk::free() { QFile::remove(filePath(QString::fromLatin1(kFiller))); }

}  // namespace pelmo::test
