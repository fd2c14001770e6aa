#include "runtime/core/savefile.h"

#include "runtime/core/heldfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace pelmo {

namespace {

bool fail(QString* reason, int error) {
    if (reason) *reason = QString::fromLocal8Bit(std::generic_category().message(error));
    return false;
}

bool failHeld(QString* reason) {
    if (reason) *reason = QStringLiteral("本系统正在使用该数据库文件");
    return false;
}

/// Writes all of `bytes`; false with errno set. `written` counts what reached the file.
bool writeAll(int fd, const QByteArray& bytes, qint64& written) {
    written = 0;
    const char* p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        p += n;
        left -= n;
        written += n;
    }
    return true;
}

/// The file a path names: a link followed to what it names.
QString realPath(const QString& path) {
    const QFileInfo info(path);
    if (info.exists()) return info.canonicalFilePath();
    if (info.isSymLink()) return info.symLinkTarget();
    return info.absoluteFilePath();
}

/// Writes a device or other file that is not a regular one as it is: nothing can take its place.
bool writeInPlace(const QByteArray& name, const QByteArray& bytes, QString* reason) {
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return fail(reason, errno);
    qint64 written = 0;
    bool ok = writeAll(fd, bytes, written);
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok || fail(reason, error);
}

}  // namespace

bool saveFile(const QString& path, const QByteArray& bytes, QString* reason) {
    const QString target = realPath(path);
    if (heldfiles::isHeld(path) || heldfiles::isHeld(target)) return failHeld(reason);
    const QByteArray name = QFile::encodeName(target);
    struct stat st {};
    const bool exists = ::stat(name.constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) return writeInPlace(name, bytes, reason);
    // A file its owner keeps from being written is not replaced either.
    if (exists && ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0) return fail(reason, errno);

    // The new content goes into a file of its own beside the target; the target is replaced only once all
    // of it is on the disk.
    const QFileInfo info(target);
    const QByteArray base = QFile::encodeName(info.fileName());
    const QByteArray prefix = QFile::encodeName(info.absolutePath()) + "/." +
                              (base.size() > 200 ? QByteArray("pelmo") : base) + '.';
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = prefix + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 100)) return fail(reason, errno);
    }
    if (exists) {
        // A file written again keeps its owner (where this process may say so) and its permissions.
        [[maybe_unused]] const int owner = ::fchown(fd, st.st_uid, st.st_gid);
        [[maybe_unused]] const int mode = ::fchmod(fd, st.st_mode & 07777);
    }
    qint64 written = 0;
    bool ok = writeAll(fd, bytes, written) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.constData(), name.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) ::unlink(temp.constData());
    return ok || fail(reason, error);
}

bool appendFile(const QString& path, const QByteArray& bytes, QString* reason) {
    if (heldfiles::isHeld(path)) return failHeld(reason);
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return fail(reason, errno);
    qint64 written = 0;
    bool ok = writeAll(fd, bytes, written);
    int error = errno;
    if (!ok && written > 0) {
        // What went in is taken back, unless something was appended after it meanwhile.
        struct stat st {};
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        if (end >= written && ::fstat(fd, &st) == 0 && st.st_size == end) {
            [[maybe_unused]] const int cut = ::ftruncate(fd, end - written);
        }
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok || fail(reason, error);
}

QString notWrittenMessage(const QString& path, const QString& reason) {
    return QStringLiteral("文件 %1 无法写入：%2!!!").arg(path, reason);
}

}  // namespace pelmo
