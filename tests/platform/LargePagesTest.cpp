// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/LargePages.h"

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// Set when AddressSanitizer is active: GCC announces this with __SANITIZE_ADDRESS__, and Clang
// through __has_feature.
#define TAVRI_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRI_ADDRESS_SANITIZER 1
#endif
#endif

TEST(LargePages, PicturesGetZeroedMemoryOnALargePageBoundaryAndAWriteBeyondIsCaught)
{
    // A 24-megapixel picture of four bytes a pixel, and one a byte over two large pages.
    for (const std::size_t bytes : { std::size_t(6000) * 4000 * 4, 2 * LargePageSize + 1 }) {
        auto* memory = static_cast<unsigned char*>(MapLargePages(bytes));
        ASSERT_NE(memory, nullptr);
        // The mapping must start on a multiple of LargePageSize.
        EXPECT_EQ(std::uintptr_t(memory) % LargePageSize, 0u);
        EXPECT_EQ(memory[0], 0);
        // Both ends of a fresh mapping must read as zero.
        EXPECT_EQ(memory[bytes - 1], 0);
        std::memset(memory, 0xA5, bytes);
        EXPECT_EQ(memory[bytes / 2], 0xA5);
#ifdef TAVRI_ADDRESS_SANITIZER
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The write is volatile so that it is not dropped. The byte just past the request must be
        // poisoned, and the threadsafe style re-runs the binary for the death test.
        EXPECT_DEATH(static_cast<volatile unsigned char*>(memory)[bytes] = 1, "use-after-poison");
#endif
        // The same size given to MapLargePages is passed back.
        UnmapLargePages(memory, bytes);
    }
}
