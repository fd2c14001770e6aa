/*
 * Finds the folder of the binary holding this code by asking dladdr about one of its own
 * functions, opens the named file there by full path, and keeps the outcome, good or bad, under
 * the file name. Lookup and load share one mutex, so two threads cannot load the same file twice.
 */
#include "runtime/core/besidelib.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <dlfcn.h>
#include <mutex>

namespace pelmo {

namespace {

struct Loaded {
    void* handle = nullptr;
    QString error;
};

Loaded load(const char* file) {
    Loaded out;
    Dl_info self;
    if (!dladdr(reinterpret_cast<void*>(&besideLibrarySymbol), &self) || !self.dli_fname) {
        out.error = QStringLiteral("the program's folder is not known");
        return out;
    }
    const QString path =
        QFileInfo(QString::fromLocal8Bit(self.dli_fname)).absolutePath() + u'/' + QString::fromLatin1(file);
    // RTLD_NOW makes unresolved functions fail here, where the reason can be kept, not at a later
    // call.
    out.handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!out.handle) out.error = QString::fromLocal8Bit(dlerror());
    return out;
}

}  // namespace

void* besideLibrarySymbol(const char* file, const char* symbol, QString* error) {
    static std::mutex lock;
    static QHash<QByteArray, Loaded> loaded;
    Loaded lib;
    {
        std::lock_guard guard(lock);
        auto it = loaded.find(QByteArray(file));
        if (it == loaded.end()) it = loaded.insert(QByteArray(file), load(file));
        // Copied under the lock, since another thread's insert may move the entries.
        lib = *it;
    }
    if (!lib.handle) {
        if (error) *error = lib.error;
        return nullptr;
    }
    void* address = dlsym(lib.handle, symbol);
    if (!address && error)
        *error = QStringLiteral("%1: no %2").arg(QString::fromLatin1(file), QString::fromLatin1(symbol));
    return address;
}

}  // namespace pelmo
