#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pelmo {

/// The printers of the workstation as the system lists them. Read only: the program prints to a named
/// printer and never changes the workstation's default printer.
class Printers {
public:
    /// Names of the installed printers.
    static QStringList names();
    /// The workstation's default printer; empty when there is none.
    static QString defaultName();
    static bool exists(const QString& name);

    /// A stand-in for the workstation's printers (nullopt ends it): this list and default are answered
    /// instead. With `spoolDir` set, the listed printers are virtual: each job on one of them is written
    /// as a PDF file into that folder ("<printer>-<n>.pdf", n counting from 1), every copy in turn;
    /// without it, a job on a listed printer fails as on a printer that is not there.
    struct Fixed {
        QStringList names;
        QString defaultName;
        QString spoolDir;
    };
    static void setFixed(std::optional<Fixed> fixed);
    /// The file the next job on a virtual printer goes to; "" for a printer of the workstation.
    static QString spoolFile(const QString& name);
};

}  // namespace pelmo
