#include "base/base_views.h"
#include "base/w_query.h"
#include "runtime/app/windowregistry.h"

// The personnel and payroll library's window classes and data views, registered when the program loads it.
extern "C" void pelmo_register_library(pelmo::WindowRegistry& registry) {
    using namespace pelmo;
    base::registerViews();
    registry.registerViews(QStringLiteral(":/views/venka"));
    // Outside dialogs the library's windows open (the first library to register one provides it).
    registry.registerWindow<w_query>(QStringLiteral("w_query"));
}
