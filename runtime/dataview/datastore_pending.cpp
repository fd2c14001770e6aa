// Weak stand-ins so the library links until the data store's own definitions are in; removed then.
#include "runtime/dataview/datastore.h"

namespace pelmo {
struct DataStore::Private {};
__attribute__((weak)) DataStore::DataStore(QObject* parent) : QObject(parent) {}
__attribute__((weak)) DataStore::~DataStore() = default;
}  // namespace pelmo
