#pragma once

#include <QString>

namespace pelmo {

/// The part `part` (1-based) of a text whose parts are separated by `separator`; the empty text when the
/// text has fewer parts or `part` is below 1.
QString f_mid_string(const QString& text, int part, QChar separator = QLatin1Char(','));

}  // namespace pelmo
