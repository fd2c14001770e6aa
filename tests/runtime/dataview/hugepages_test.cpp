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
