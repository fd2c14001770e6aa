#pragma once

#include <QString>
#include <stdexcept>

namespace pelmo {

/// The runtime error of the system: it ends the current event with a message and leaves the database
/// as the last commit left it. Thrown for decimal division by zero, overflow, a bad identifier in a
/// built statement and similar faults that a script cannot go on from.
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

}  // namespace pelmo
