/*
 * Turns the kernel's two settings into one piece of advice for the whole process. An unreadable
 * file becomes empty text, which has no bracketed word and so ends as Leave.
 */
#include "runtime/dataview/hugepages.h"

#include <QByteArray>
#include <QFile>

namespace pelmo {

namespace {

// The setting in force: the word in brackets.
QByteArrayView inForce(QByteArrayView text) {
    // In "always [madvise] never" the brackets stand at 7 and 15, so 7 characters from 8 are
    // taken.
    const qsizetype open = text.indexOf('[');
    const qsizetype close = open < 0 ? -1 : text.indexOf(']', open);
    return close < 0 ? QByteArrayView() : text.sliced(open + 1, close - open - 1);
}

QByteArray readSetting(const char* name) {
    QFile f(QStringLiteral("/sys/kernel/mm/transparent_hugepage/") + QLatin1StringView(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

HugePageAdvice hugePageAdvice(QByteArrayView enabled, QByteArrayView defrag) {
    const QByteArrayView on = inForce(enabled), stall = inForce(defrag);
    if (on.isEmpty() || on == "never" || stall.isEmpty()) return HugePageAdvice::Leave;
    if (stall == "defer" || stall == "never") return HugePageAdvice::Ask;
    if (stall == "always" && on == "always") return HugePageAdvice::Refuse;
    // This also covers "always" for defrag with "madvise" for enabled: room that asks for nothing
    // gets no huge pages there.
    return HugePageAdvice::Leave;
}

HugePageAdvice systemHugePageAdvice() {
    static const HugePageAdvice advice = hugePageAdvice(readSetting("enabled"), readSetting("defrag"));
    return advice;
}

}  // namespace pelmo
