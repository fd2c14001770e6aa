// The entry of libpelmosqlite: the SQLite engine, for loadSqliteEngine().
#include "runtime/db/engine.h"

extern "C" pelmo::db::Engine* pelmo_make_sqlite_engine() { return pelmo::db::makeSqliteEngine().release(); }
