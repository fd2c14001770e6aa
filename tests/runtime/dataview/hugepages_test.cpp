#include "runtime/dataview/hugepages.h"

#include <gtest/gtest.h>

using namespace pelmo;

// Huge pages are asked for only where a fault that finds no free 2 MB block takes small pages at once;
// where it would compact memory first, the list asks nothing, or refuses them where the system would
// compact for room nobody asked.
TEST(HugePageAdvice, AsksOnlyWhereTheSystemGivesThemWithoutCompacting) {
    const struct {
        const char* enabled;
        const char* defrag;
        HugePageAdvice advice;
    } cases[] = {
        {"always [madvise] never", "always defer defer+madvise [madvise] never", HugePageAdvice::Leave},
        {"always [madvise] never", "always defer [defer+madvise] madvise never", HugePageAdvice::Leave},
        {"always [madvise] never", "[always] defer defer+madvise madvise never", HugePageAdvice::Leave},
        {"always [madvise] never", "always [defer] defer+madvise madvise never", HugePageAdvice::Ask},
        {"always [madvise] never", "always defer defer+madvise madvise [never]", HugePageAdvice::Ask},
        {"[always] madvise never", "always defer defer+madvise [madvise] never", HugePageAdvice::Leave},
        {"[always] madvise never", "always [defer] defer+madvise madvise never", HugePageAdvice::Ask},
        {"[always] madvise never", "[always] defer defer+madvise madvise never", HugePageAdvice::Refuse},
        {"always madvise [never]", "[always] defer defer+madvise madvise never", HugePageAdvice::Leave},
        {"always madvise [never]", "always [defer] defer+madvise madvise never", HugePageAdvice::Leave},
        // Settings that cannot be read, or read otherwise, leave the system its choice.
        {"", "", HugePageAdvice::Leave},
        {"always [madvise] never", "", HugePageAdvice::Leave},
        {"always madvise never", "always [defer]", HugePageAdvice::Leave},
        {"always [madvise] never\n", "always [defer] defer+madvise madvise never\n", HugePageAdvice::Ask},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hugePageAdvice(c.enabled, c.defrag), c.advice) << c.enabled << " / " << c.defrag;
}

// The free 2 MB blocks are counted from the system's list, each larger block as the 2 MB blocks it holds,
// the zone of DMA left out; a text read otherwise counts none.
TEST(HugePageAdvice, CountsTheFreeBlocksOfAnOrderAndMore) {
    const char* kBuddyinfo =
        "Node 0, zone      DMA      0      0      0      0      0      0      0      0      1      1      3 "
        "\n"
        "Node 0, zone    DMA32    475   5275   2698   2706   1354    598    193     55     30     49    581 "
        "\n"
        "Node 0, zone   Normal  37329  41790 105547  65307  17383   4773   2088    239     10      0      2 "
        "\n";
    EXPECT_EQ(freeBlocks(kBuddyinfo, 9), 49 + 2 * 581 + 0 + 2 * 2);
    EXPECT_EQ(freeBlocks(kBuddyinfo, 10), 581 + 2);
    EXPECT_EQ(freeBlocks(kBuddyinfo, 8), 30 + 2 * 49 + 4 * 581 + 10 + 4 * 2);
    EXPECT_EQ(freeBlocks("", 9), 0);
    EXPECT_EQ(freeBlocks("Node 0, zone Normal 1 2 x 4\n", 1), 0);
    EXPECT_EQ(freeBlocks("Node 0, zone Normal 1 2 3\n", 9), 0);
}

// Room made ahead asks for huge pages where the list asks nothing and the system gives them on asking,
// and only while it has free blocks enough for them.
TEST(HugePageAdvice, RoomMadeAheadAsksWhileTheSystemHasFreeBlocks) {
    const struct {
        HugePageAdvice advice;
        const char* enabled;
        long free;
        bool asks;
    } cases[] = {
        {HugePageAdvice::Leave, "always [madvise] never", kFreeHugeBlocks, true},
        {HugePageAdvice::Leave, "[always] madvise never", 1000, true},
        {HugePageAdvice::Leave, "always [madvise] never", kFreeHugeBlocks - 1, false},
        {HugePageAdvice::Leave, "always [madvise] never", 4, false},  // memory fragmented
        {HugePageAdvice::Leave, "always madvise [never]", 1000, false},
        {HugePageAdvice::Leave, "", 1000, false},
        {HugePageAdvice::Ask, "always [madvise] never", 1000, false},  // asked for anyway
        {HugePageAdvice::Refuse, "[always] madvise never", 1000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(asksHugePagesAhead(c.advice, c.enabled, c.free), c.asks) << c.enabled << " " << c.free;
}
