#include "runtime/core/heldfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <sys/stat.h>

namespace pelmo::heldfiles {

namespace {

struct Held {
    QString name;  // the file's name in its folder, the folder's links resolved
    int count = 0;
};

QMutex g_mutex;
QList<Held> g_held;  // a handful: one database and its companions per connected file

/// The name of `path` in its folder, with the folder's links resolved (a folder that does not exist is
/// taken as written).
QString folderName(const QString& path) {
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
}

bool statOf(const QString& path, struct stat& st) {
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

}  // namespace

void hold(const QString& path) {
    if (path.isEmpty()) return;
    const QString name = folderName(path);
    const QMutexLocker lock(&g_mutex);
    for (Held& h : g_held) {
        if (h.name == name) {
            ++h.count;
            return;
        }
    }
    g_held.append(Held{name, 1});
}

void release(const QString& path) {
    if (path.isEmpty()) return;
    const QString name = folderName(path);
    const QMutexLocker lock(&g_mutex);
    for (qsizetype i = 0; i < g_held.size(); ++i) {
        if (g_held[i].name == name) {
            if (--g_held[i].count == 0) g_held.removeAt(i);
            return;
        }
    }
}

bool isHeld(const QString& path) {
    if (path.isEmpty()) return false;
    const QMutexLocker lock(&g_mutex);
    if (g_held.isEmpty()) return false;
    const QString name = folderName(path);
    for (const Held& h : g_held)
        if (h.name == name) return true;
    struct stat st {};
    if (!statOf(path, st)) return false;
    for (const Held& h : g_held) {
        struct stat held {};
        if (statOf(h.name, held) && held.st_dev == st.st_dev && held.st_ino == st.st_ino) return true;
    }
    return false;
}

bool open(QFile& file, QIODevice::OpenMode mode) {
    if (isHeld(file.fileName())) return false;
    return file.open(mode);
}

}  // namespace pelmo::heldfiles
