#pragma once
// Memory for a vector that grows to megabytes, such as a year of readings. From 2 MiB on it
// comes straight from the kernel, aligned to and marked for huge pages where the system
// offers them, so filling it costs a few page faults instead of one per 4 KiB page.

#include <cstddef>
#include <memory>
#include <new>

namespace largeMemory {
inline constexpr std::size_t HugePageBytes = std::size_t{2} << 20;
// Null when the kernel has no memory for it.
void* allocate(std::size_t bytes);
void release(void* memory, std::size_t bytes);
} // namespace largeMemory

template <class T> struct LargeAllocator {
    using value_type = T;

    LargeAllocator() = default;
    template <class U> explicit LargeAllocator(const LargeAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        if (n * sizeof(T) < largeMemory::HugePageBytes) {
            return std::allocator<T>{}.allocate(n);
        }
        void* memory = largeMemory::allocate(n * sizeof(T));
        if (memory == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t n) noexcept {
        if (n * sizeof(T) < largeMemory::HugePageBytes) {
            std::allocator<T>{}.deallocate(memory, n);
        } else {
            largeMemory::release(memory, n * sizeof(T));
        }
    }

    friend bool operator==(const LargeAllocator&, const LargeAllocator&) { return true; }
};
