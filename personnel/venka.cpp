#include "personnel/register_windows.h"
#include "runtime/app/windowregistry.h"

// The personnel and payroll library's window classes and data views, registered when the program loads it.
extern "C" void pelmo_register_library(pelmo::WindowRegistry& registry) {
    pelmo::venka::registerLibrary(registry);
}
