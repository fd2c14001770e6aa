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

    /// Tests: answer with this list and default instead of the workstation's (nullopt ends it).
    struct Fixed {
        QStringList names;
        QString defaultName;
    };
    static void setFixed(std::optional<Fixed> fixed);
};

}  // namespace pelmo
