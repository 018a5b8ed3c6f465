// A vector on large memory grows through the small and the huge-page sizes and back without
// losing or moving a value out of place.

#include "LargeAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(LargeAllocatorTest, AVectorKeepsItsValuesAcrossEverySize) {
    std::vector<std::uint64_t, LargeAllocator<std::uint64_t>> values;
    // Past one huge page by a few bytes, then several: every boundary of the rounding.
    constexpr std::uint64_t Count = 3 * largeMemory::HugePageBytes / sizeof(std::uint64_t) + 5;
    for (std::uint64_t i = 0; i < Count; ++i) {
        values.push_back(i * 2654435761U);
    }
    const auto address = reinterpret_cast<std::uintptr_t>(values.data());
    EXPECT_EQ(address % largeMemory::HugePageBytes, 0U) << "large memory starts on a huge page";
    for (std::uint64_t i = 0; i < Count; ++i) {
        ASSERT_EQ(values[i], i * 2654435761U) << i;
    }
    values.resize(1000);
    values.shrink_to_fit();
    for (std::uint64_t i = 0; i < values.size(); ++i) {
        ASSERT_EQ(values[i], i * 2654435761U) << i;
    }
    // Exactly one huge page is no smaller than the limit.
    values.reserve(largeMemory::HugePageBytes / sizeof(std::uint64_t));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(values.data()) % largeMemory::HugePageBytes, 0U);
    EXPECT_EQ(values[999], std::uint64_t{999} * 2654435761U);
}
