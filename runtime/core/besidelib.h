#pragma once

#include <QString>

namespace pelmo {

/// The address of `symbol` in the library `file` (a bare file name, "libpelmopg.so") that lies beside this
/// one in the program's folder. The library is loaded on the first call for it and stays loaded; a later
/// call finds it again without loading. nullptr, with the reason in `error`, when the library cannot be
/// loaded or lacks the symbol; the failure is kept, so a missing library is not searched for again. Any
/// thread.
void* besideLibrarySymbol(const char* file, const char* symbol, QString* error);

/// The table of functions a library beside this one gives through its entry (`entry`, a function of no
/// arguments returning it); `table` is nullptr, with the reason in `error`, when it cannot be had.
template <class Table>
struct BesideTable {
    const Table* table = nullptr;
    QString error;
};

/// The table of `Table` from `entry` of `file`, looked up on the first call and kept (one library and entry
/// for each table type). Any thread.
template <class Table>
const BesideTable<Table>& besideLibraryTable(const char* file, const char* entry) {
    static const BesideTable<Table> loaded = [&] {
        BesideTable<Table> t;
        using Entry = const Table* (*)();
        if (const auto f = reinterpret_cast<Entry>(besideLibrarySymbol(file, entry, &t.error))) t.table = f();
        return t;
    }();
    return loaded;
}

}  // namespace pelmo
