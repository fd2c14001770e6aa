/*
 * Answers which printers can be used, from the fixed list when setFixed() gave one and otherwise
 * from the loaded print support. A fixed list with a spool directory makes its printers virtual:
 * spoolFile() names the PDF file that takes the job.
 */
#include "runtime/ui/printers.h"

#include "runtime/ui/print_system.h"

#include <QDir>
#include <QFileInfo>

namespace pelmo {

namespace {
std::optional<Printers::Fixed> g_fixed;
}

// Without the print support the workstation has no printer to offer.
QStringList Printers::names() {
    if (g_fixed) return g_fixed->names;
    const PrintSystem* system = printSystem();
    return system ? system->printerNames() : QStringList();
}

QString Printers::defaultName() {
    if (g_fixed) return g_fixed->defaultName;
    const PrintSystem* system = printSystem();
    return system ? system->defaultPrinterName() : QString();
}

bool Printers::exists(const QString& name) { return !name.isEmpty() && names().contains(name); }

void Printers::setFixed(std::optional<Fixed> fixed) { g_fixed = std::move(fixed); }

QString Printers::spoolFile(const QString& name) {
    if (!g_fixed || g_fixed->spoolDir.isEmpty() || !exists(name)) return QString();
    const QDir dir(g_fixed->spoolDir);
    // With Lab-1.pdf and Lab-2.pdf present, printer Lab gets Lab-3.pdf. The file is not created
    // here, so asking again before it is written gives the same name.
    for (int n = 1;; ++n) {
        const QString file = dir.filePath(QStringLiteral("%1-%2.pdf").arg(name).arg(n));
        if (!QFileInfo::exists(file)) return file;
    }
}

}  // namespace pelmo
