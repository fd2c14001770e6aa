// The entry of libpelmoodbc: the ODBC engine, for loadOdbcEngine().
#include "runtime/db/engine.h"

extern "C" pelmo::db::Engine* pelmo_make_odbc_engine() { return pelmo::db::makeOdbcEngine().release(); }
