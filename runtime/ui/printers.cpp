#include "runtime/ui/printers.h"

#include <QPrinterInfo>

namespace pelmo {

namespace {
std::optional<Printers::Fixed> g_fixed;
}

QStringList Printers::names() { return g_fixed ? g_fixed->names : QPrinterInfo::availablePrinterNames(); }

QString Printers::defaultName() {
    return g_fixed ? g_fixed->defaultName : QPrinterInfo::defaultPrinterName();
}

bool Printers::exists(const QString& name) { return !name.isEmpty() && names().contains(name); }

void Printers::setFixed(std::optional<Fixed> fixed) { g_fixed = std::move(fixed); }

}  // namespace pelmo
