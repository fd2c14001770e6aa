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

}  // namespace pelmo
