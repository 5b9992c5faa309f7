// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/LargePages.h"

#include <cstdint>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define TAVRI_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRI_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef TAVRI_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

void* MapLargePages(std::size_t bytes)
{
    // Mapped a large page longer than needed, so that it can start on a
    // large page's boundary; what lies before and after is given back.
    const std::size_t length = LargePagesFor(bytes);
    void* mapped
        = ::mmap(nullptr, length + LargePageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = std::uintptr_t(mapped);
    const std::uintptr_t begin = (start + LargePageSize - 1) / LargePageSize * LargePageSize;
    if (begin > start)
        ::munmap(mapped, begin - start);
    if (start + LargePageSize > begin)
        ::munmap(reinterpret_cast<void*>(begin + length), start + LargePageSize - begin);
#if defined(MADV_HUGEPAGE)
    ::madvise(reinterpret_cast<void*>(begin), length, MADV_HUGEPAGE);
#endif
#ifdef TAVRI_ADDRESS_SANITIZER
    // The sanitizer watches the heap only: what lies past the bytes asked
    // for is marked, so that a picture written past its end is caught here too.
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(begin) + bytes, length - bytes);
#endif
    return reinterpret_cast<void*>(begin);
}

void UnmapLargePages(void* begin, std::size_t bytes)
{
    if (!begin)
        return;
#ifdef TAVRI_ADDRESS_SANITIZER
    // Memory mapped here later must not find the marks still on it.
    ASAN_UNPOISON_MEMORY_REGION(begin, LargePagesFor(bytes));
#endif
    ::munmap(begin, LargePagesFor(bytes));
}
