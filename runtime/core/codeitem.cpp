/*
 * Joins a code and its name into one entry text and splits it again.
 */
#include "runtime/core/codeitem.h"

namespace pelmo::codeitem {

QString format(const QString& code, const QString& name) {
    return QStringLiteral("[") + code.trimmed() + QStringLiteral("] ") + name;
}

Parts parse(const QString& text) {
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    // Also covers a missing bracket (-1) and "[]" (1).
    if (close < 2) return {};
    return {text.mid(1, close - 1).trimmed(), text.mid(close + 1).trimmed()};
}

}  // namespace pelmo::codeitem
