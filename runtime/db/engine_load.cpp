#include "runtime/core/besidelib.h"
#include "runtime/db/engine.h"

namespace pelmo::db {

std::unique_ptr<Engine> loadPostgresEngine(EngineError& err) {
    using MakeEngine = Engine* (*)();
    QString why;
    const auto make = reinterpret_cast<MakeEngine>(
        besideLibrarySymbol("libpelmopg.so", "pelmo_make_postgres_engine", &why));
    if (!make) {
        err.text = QStringLiteral("PostgreSQL: %1").arg(why);
        err.kind = FailureKind::Unreachable;
        return nullptr;
    }
    return std::unique_ptr<Engine>(make());
}

}  // namespace pelmo::db
