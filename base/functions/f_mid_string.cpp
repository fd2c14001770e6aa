/*
 * Splits the whole text and picks one part; part 2 of "a,,c" is the empty text.
 */
#include "base/functions/f_mid_string.h"

#include <QStringList>

namespace pelmo {

QString f_mid_string(const QString& text, int part, QChar separator) {
    if (part < 1) return QString();
    const QStringList parts = text.split(separator);
    return part <= parts.size() ? parts[part - 1] : QString();
}

}  // namespace pelmo
