#include "LargeAllocator.h"

#if defined(__linux__)
#include <sys/mman.h>

#include <cstdint>

namespace {
std::size_t roundedUp(std::size_t bytes) {
    return (bytes + largeMemory::HugePageBytes - 1) & ~(largeMemory::HugePageBytes - 1);
}
} // namespace

void* largeMemory::allocate(std::size_t bytes) {
    const std::size_t size = roundedUp(bytes);
    // Mapped a huge page larger, then trimmed to a huge page boundary at both ends.
    const std::size_t mapped = size + HugePageBytes;
    void* const start =
        mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) {
        return nullptr;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t aligned = roundedUp(address);
    if (aligned > address) {
        munmap(start, aligned - address);
    }
    if (const std::size_t tail = mapped - (aligned - address) - size; tail > 0) {
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    }
    auto* const memory = reinterpret_cast<void*>(aligned);
    // Only advice: without huge pages the memory is just as good.
    madvise(memory, size, MADV_HUGEPAGE);
    return memory;
}

void largeMemory::release(void* memory, std::size_t bytes) {
    munmap(memory, roundedUp(bytes));
}

#else
void* largeMemory::allocate(std::size_t bytes) {
    return ::operator new(bytes, std::nothrow);
}

void largeMemory::release(void* memory, std::size_t) {
    ::operator delete(memory);
}
#endif
