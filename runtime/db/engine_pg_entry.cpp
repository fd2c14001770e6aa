// The entry of libpelmopg: the PostgreSQL engine, for loadPostgresEngine().
#include "runtime/db/engine.h"

extern "C" pelmo::db::Engine* pelmo_make_postgres_engine() {
    return pelmo::db::makePostgresEngine().release();
}
