#pragma once

#include <QString>

namespace pelmo {

/// The address of `symbol` in the library `file` (a bare file name, "libpelmopg.so") that lies beside this
/// one in the program's folder. The library is loaded on the first call for it and stays loaded; a later
/// call finds it again without loading. nullptr, with the reason in `error`, when the library cannot be
/// loaded or lacks the symbol; the failure is kept, so a missing library is not searched for again. Any
/// thread.
void* besideLibrarySymbol(const char* file, const char* symbol, QString* error);

}  // namespace pelmo
