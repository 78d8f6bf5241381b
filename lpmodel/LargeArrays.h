#pragma once
// Storage for the store's large arrays, which are read and written at random places (name
// slots, element lists, per-row counters): an array of 1.5 MiB and more lives in 2 MiB
// pages where the system offers them, so that a random access does not also miss the
// processor's cache of address translations, and its first touch costs a few page faults
// rather than hundreds; one of 256 KiB and more gets its small pages all at once. Smaller
// arrays start on a cache line.
#include <cstddef>
#include <string>
#include <vector>

namespace quillet {

void* allocateLarge(std::size_t bytes);
void releaseLarge(void* p, std::size_t bytes);

template <typename T>
struct LargeArrayAllocator {
    using value_type = T;
    LargeArrayAllocator() = default;
    template <typename U>
    LargeArrayAllocator(const LargeArrayAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n) { return static_cast<T*>(allocateLarge(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { releaseLarge(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const LargeArrayAllocator<U>&) const noexcept
    {
        return true;
    }
};

template <typename T>
using LargeVector = std::vector<T, LargeArrayAllocator<T>>;
using LargeText = std::basic_string<char, std::char_traits<char>, LargeArrayAllocator<char>>;

} // namespace quillet
