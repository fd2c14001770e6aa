#include "runtime/dataview/hugepages.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <unistd.h>

namespace pelmo {

namespace {

// The setting in force: the word in brackets.
QByteArrayView inForce(QByteArrayView text) {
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
    return HugePageAdvice::Leave;
}

HugePageAdvice systemHugePageAdvice() {
    static const HugePageAdvice advice = hugePageAdvice(readSetting("enabled"), readSetting("defrag"));
    return advice;
}

long freeBlocks(QByteArrayView buddyinfo, int order) {
    if (order < 0) return 0;
    long blocks = 0;
    for (const QByteArray& line : buddyinfo.toByteArray().split('\n')) {
        // "Node 0, zone   Normal   12 5 ...": the zone's name, then its free blocks of each order.
        const qsizetype zone = line.indexOf("zone");
        if (zone < 0) continue;
        const QList<QByteArray> words = line.sliced(zone + 4).simplified().split(' ');
        if (words.size() < 2 || words[0] == "DMA") continue;
        for (qsizetype o = order; o + 1 < words.size(); ++o) {
            bool ok = false;
            const long n = words[o + 1].toLong(&ok);
            if (!ok || n < 0 || o - order >= 20) return 0;
            blocks += n << (o - order);
        }
    }
    return blocks;
}

bool asksHugePagesAhead(HugePageAdvice advice, QByteArrayView enabled, long freeHugeBlocks) {
    const QByteArrayView on = inForce(enabled);
    return advice == HugePageAdvice::Leave && (on == "madvise" || on == "always") &&
           freeHugeBlocks >= kFreeHugeBlocks;
}

bool systemAsksHugePagesAhead() {
    // The order of a 2 MB block in pages of the system's size; -1 where huge pages are of another size.
    static const int order = [] {
        const long page = ::sysconf(_SC_PAGESIZE);
        const QByteArray huge = readSetting("hpage_pmd_size").trimmed();
        if (page <= 0 || huge.toLong() != 2L << 20) return -1;
        int o = 0;
        while ((long(page) << o) < (2L << 20)) ++o;
        return (long(page) << o) == (2L << 20) ? o : -1;
    }();
    static const QByteArray enabled = readSetting("enabled");
    const HugePageAdvice advice = systemHugePageAdvice();
    if (order < 0 || !asksHugePagesAhead(advice, enabled, kFreeHugeBlocks)) return false;
    QFile f(QStringLiteral("/proc/buddyinfo"));
    return f.open(QIODevice::ReadOnly) && asksHugePagesAhead(advice, enabled, freeBlocks(f.readAll(), order));
}

}  // namespace pelmo
