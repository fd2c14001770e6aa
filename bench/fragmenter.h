#pragma once

// Memory fragmented as a machine that has run for hours has it: few free blocks of 2 MB, many free pages
// of 4 KB between pages in use. It takes the free 2 MB blocks the kernel has, each as a huge page of its
// own mappings, and gives back every other 4 KB page of each, which can then be joined again only by
// moving the pages it keeps (compaction). What it keeps is bounded: at most the cap given, and never so
// much that less than the floor of the machine's memory stays available (whatever else the machine
// runs meanwhile; refresh() gives room back when the machine needs it). Everything is given back when
// it goes, and by the system when the benchmark ends in any way. For benchmarks only.
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sys/mman.h>
#include <vector>

namespace pelmo::bench {

/// A figure of /proc/vmstat ("compact_stall": the times a process waited for memory to be compacted
/// for it, on the whole machine), or -1 when it cannot be read.
inline long long vmstat(const char* name) {
    QFile f(QStringLiteral("/proc/vmstat"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(name) + ' ';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).toLongLong();
    return -1;
}

class MemoryFragmenter {
public:
    /// Holds at most `capBytes`.
    explicit MemoryFragmenter(size_t capBytes) : m_cap(capBytes) { refresh(); }
    ~MemoryFragmenter() {
        for (void* c : m_chunks) ::munmap(c, kChunk);
    }
    MemoryFragmenter(const MemoryFragmenter&) = delete;
    MemoryFragmenter& operator=(const MemoryFragmenter&) = delete;

    /// Gives back room while the machine has less than the floor available, then fragments the free 2 MB
    /// blocks the kernel has (again: its own compaction joins pages in the background), as far as the
    /// cap and the floor let it.
    void refresh() {
        const size_t floor = floorBytes();
        while (!m_chunks.empty() && available() < floor) {
            ::munmap(m_chunks.back(), kChunk);
            m_chunks.pop_back();
        }
        while (held() + kChunk / 2 <= m_cap && available() >= floor + kChunk && freeBlocks() > kLeftBlocks)
            if (!takeChunk()) break;
    }
    /// The bytes it holds.
    size_t held() const { return m_chunks.size() * kChunk / 2; }
    /// The free 2 MB blocks of the kernel (a larger one counted for the 2 MB it holds), from
    /// /proc/buddyinfo.
    static long freeBlocks() {
        QFile f(QStringLiteral("/proc/buddyinfo"));
        if (!f.open(QIODevice::ReadOnly)) return 0;
        long blocks = 0;
        for (const QByteArray& line : f.readAll().split('\n')) {
            // "Node 0, zone   Normal   4881 6748 ...": the free blocks of each order from 0 up.
            const QList<QByteArray> parts = line.simplified().split(' ');
            for (qsizetype i = 4; i < parts.size(); ++i)
                if (const qsizetype order = i - 4; order >= kHugeOrder)
                    blocks += parts[i].toLong() << (order - kHugeOrder);
        }
        return blocks;
    }
    /// What the machine has available (MemAvailable of /proc/meminfo), 0 when it cannot be read.
    static size_t available() { return meminfo("MemAvailable:"); }

private:
    static constexpr size_t kHuge = size_t(2) << 20;
    static constexpr size_t kChunk = 16 * kHuge;  // taken at a time
    static constexpr int kHugeOrder = 9;          // a 2 MB block of 4 KB pages
    static constexpr long kLeftBlocks = 4;        // free 2 MB blocks left to the kernel
    static constexpr size_t kPage = 4096;

    static size_t meminfo(const char* key) {
        QFile f(QStringLiteral("/proc/meminfo"));
        if (!f.open(QIODevice::ReadOnly)) return 0;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith(key))
                return size_t(line.mid(qsizetype(qstrlen(key))).trimmed().split(' ')[0].toULongLong()) << 10;
        return 0;
    }
    /// Several GB left available whatever else the machine runs: a quarter of its memory, at least 4 GB.
    static size_t floorBytes() { return std::max(size_t(4) << 30, meminfo("MemTotal:") / 4); }

    /// Takes a chunk in huge pages and gives back every other 4 KB page of it; false when the kernel gives
    /// it no huge pages.
    bool takeChunk() {
        void* raw =
            ::mmap(nullptr, kChunk + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) return false;
        const auto at = reinterpret_cast<std::uintptr_t>(raw);
        const std::uintptr_t start = (at + kHuge - 1) & ~std::uintptr_t(kHuge - 1);
        if (start > at) ::munmap(raw, start - at);
        ::munmap(reinterpret_cast<void*>(start + kChunk), at + kHuge - start);
        auto* p = reinterpret_cast<char*>(start);
        ::madvise(p, kChunk, MADV_HUGEPAGE);
        ::madvise(p, kChunk, MADV_DONTFORK);  // the benchmark's new programs take none of it
        const long long before = vmstat("thp_fault_alloc");
        for (size_t o = 0; o < kChunk; o += kPage) p[o] = 1;
        if (vmstat("thp_fault_alloc") - before < static_cast<long long>(kChunk / kHuge / 2)) {
            // The kernel gave it pages of 4 KB (huge pages off, or none free): it would only hold them.
            ::munmap(p, kChunk);
            return false;
        }
        for (size_t h = 0; h < kChunk; h += kHuge) {
            // A huge page is split into its pages by a page-out of part of it (which, without swap,
            // pages nothing out); only then does a page given back go back to the system.
#ifdef MADV_PAGEOUT
            ::madvise(p + h, kPage, MADV_PAGEOUT);
#endif
            for (size_t o = h + kPage; o < h + kHuge; o += 2 * kPage) ::madvise(p + o, kPage, MADV_DONTNEED);
        }
        m_chunks.push_back(p);
        return true;
    }

    size_t m_cap;
    std::vector<void*> m_chunks;  // owned: mappings of kChunk, every other page of them given back
};

}  // namespace pelmo::bench
