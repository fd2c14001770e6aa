#include "runtime/ui/printers.h"

#include <QDir>
#include <QFileInfo>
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

QString Printers::spoolFile(const QString& name) {
    if (!g_fixed || g_fixed->spoolDir.isEmpty() || !exists(name)) return QString();
    const QDir dir(g_fixed->spoolDir);
    for (int n = 1;; ++n) {
        const QString file = dir.filePath(QStringLiteral("%1-%2.pdf").arg(name).arg(n));
        if (!QFileInfo::exists(file)) return file;
    }
}

}  // namespace pelmo
