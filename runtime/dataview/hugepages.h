#pragma once

#include <QByteArrayView>

namespace pelmo {

/// What a long list asks of the system for its mapped room, by how the system gives huge pages.
enum class HugePageAdvice {
    Ask,     ///< huge pages asked for: the system gives one where a 2 MB block is free, else pages of 4 KB
    Leave,   ///< nothing asked: the system's own choice takes no stall
    Refuse,  ///< huge pages refused: the system would compact memory for them while the list waits
};

/// The advice for the system's settings of transparent huge pages, the texts of `enabled` and `defrag`
/// (/sys/kernel/mm/transparent_hugepage, the setting in force in brackets: "always [madvise] never").
/// A fault of room asked for huge pages waits while memory is compacted, when no 2 MB block is free,
/// where `defrag` is "always", "madvise" or "defer+madvise" (a stall of tens to hundreds of ms on memory
/// a long-running machine has fragmented), and takes pages of 4 KB at once where it is "defer" or "never":
/// huge pages are asked for only there. Where `defrag` is "always" and `enabled` "always", every fault of
/// room not refused them may stall.
HugePageAdvice hugePageAdvice(QByteArrayView enabled, QByteArrayView defrag);

/// The advice for this system, read once; Leave where the settings cannot be read. Any thread.
HugePageAdvice systemHugePageAdvice();

/// The free blocks of 2^`order` pages or more in the zones ordinary room comes from (all but DMA), as
/// /proc/buddyinfo lists them ("Node 0, zone   Normal   37329  41790 ..." from order 0 up), counted in
/// blocks of 2^`order` pages; 0 for a text it cannot read.
long freeBlocks(QByteArrayView buddyinfo, int order);

/// Free 2 MB blocks the system keeps before room made ahead asks for huge pages (128 MB): other work takes
/// far fewer between the look and the faults.
constexpr long kFreeHugeBlocks = 64;

/// Whether room made ahead of a list on the room thread asks for huge pages where the list asks
/// nothing (`advice` Leave, and `enabled` "madvise" or "always", the setting in force in brackets): only
/// while the system has at least kFreeHugeBlocks free 2 MB blocks (`freeHugeBlocks`), so that its faults
/// take them without compacting memory. A huge page costs a tenth of the 512 faults of its small pages,
/// and that thread's faults keep the list's heap waiting the less.
bool asksHugePagesAhead(HugePageAdvice advice, QByteArrayView enabled, long freeHugeBlocks);

/// asksHugePagesAhead() for this system, its free blocks looked at now. Any thread.
bool systemAsksHugePagesAhead();

}  // namespace pelmo
