/*
 * Turns a library name and an entry symbol into an Engine. The three loaders differ only in the
 * strings they hand to loadEngine, which resolves the symbol at run time, calls it and passes
 * ownership of the result to the caller.
 */
#include "runtime/core/besidelib.h"
#include "runtime/db/engine.h"

namespace pelmo::db {

namespace {

std::unique_ptr<Engine> loadEngine(const char* file, const char* entry, const char* engine,
                                   EngineError& err) {
    using MakeEngine = Engine* (*)();
    QString why;
    // The cast is unchecked: the symbol must take no arguments and return an Engine that delete
    // can free.
    const auto make = reinterpret_cast<MakeEngine>(besideLibrarySymbol(file, entry, &why));
    if (!make) {
        err.text = QStringLiteral("%1: %2").arg(QLatin1String(engine), why);
        err.kind = FailureKind::Unreachable;
        return nullptr;
    }
    return std::unique_ptr<Engine>(make());
}

}  // namespace

std::unique_ptr<Engine> loadSqliteEngine(EngineError& err) {
    return loadEngine("libpelmosqlite.so", "pelmo_make_sqlite_engine", "SQLite", err);
}

std::unique_ptr<Engine> loadPostgresEngine(EngineError& err) {
    return loadEngine("libpelmopg.so", "pelmo_make_postgres_engine", "PostgreSQL", err);
}

std::unique_ptr<Engine> loadOdbcEngine(EngineError& err) {
    return loadEngine("libpelmoodbc.so", "pelmo_make_odbc_engine", "ODBC", err);
}

}  // namespace pelmo::db
