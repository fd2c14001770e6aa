#include "runtime/db/engine.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace pelmo::db {

namespace {

using MakeEngine = Engine* (*)();

struct Loaded {
    MakeEngine make = nullptr;
    QString error;
};

// libpelmopg lies beside this library (the program's folder); it is loaded once and stays.
Loaded loadPostgresLibrary() {
    Loaded out;
    Dl_info self;
    if (!dladdr(reinterpret_cast<void*>(&loadPostgresEngine), &self) || !self.dli_fname) {
        out.error = QStringLiteral("the folder of the PostgreSQL engine is not known");
        return out;
    }
    const QString path =
        QFileInfo(QString::fromLocal8Bit(self.dli_fname)).absolutePath() + QStringLiteral("/libpelmopg.so");
    void* lib = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        out.error = QString::fromLocal8Bit(dlerror());
        return out;
    }
    out.make = reinterpret_cast<MakeEngine>(dlsym(lib, "pelmo_make_postgres_engine"));
    if (!out.make) out.error = QStringLiteral("%1: no PostgreSQL engine").arg(path);
    return out;
}

}  // namespace

std::unique_ptr<Engine> loadPostgresEngine(EngineError& err) {
    static const Loaded loaded = loadPostgresLibrary();
    if (!loaded.make) {
        err.text = QStringLiteral("PostgreSQL: %1").arg(loaded.error);
        err.kind = FailureKind::Unreachable;
        return nullptr;
    }
    return std::unique_ptr<Engine>(loaded.make());
}

}  // namespace pelmo::db
