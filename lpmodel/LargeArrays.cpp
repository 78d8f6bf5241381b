#include "lpmodel/LargeArrays.h"

#include <cstdint>
#include <new>
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace quillet {

namespace {

constexpr std::size_t kPage = std::size_t(2) << 20;
// A large page is worth the part of it that no element uses while that part is small: a first
// touch of a small page costs about as much as of a large one (some 20 microseconds on a
// virtual machine), and a large array touches hundreds of them.
constexpr std::size_t kFullEnough = kPage * 3 / 4;
constexpr std::size_t kLarge = kFullEnough; // from here on an array gets pages of its own
constexpr std::size_t kSmallPage = 4096;
constexpr std::size_t kTouchFrom = std::size_t(1) << 18; // from here on, small pages all at once
// A smaller array starts on a cache line, so that a group of eight name slots is one line.
constexpr std::align_val_t kLine{64};

// The mapping of an array: whole large pages where its last large page would be full enough,
// else its last part stays in small pages.
std::size_t mapped(std::size_t bytes)
{
    if (bytes % kPage >= kFullEnough)
        return (bytes + kPage - 1) / kPage * kPage;
    return (bytes + kSmallPage - 1) / kSmallPage * kSmallPage;
}

} // namespace

void* allocateLarge(std::size_t bytes)
{
#if defined(__linux__)
    if (bytes >= kLarge) {
        // Map a large page more than needed, keep the part that starts on its boundary.
        const std::size_t size = mapped(bytes);
        void* mapped = ::mmap(nullptr, size + kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        const auto begin = reinterpret_cast<std::uintptr_t>(mapped);
        const std::uintptr_t aligned = (begin + kPage - 1) / kPage * kPage;
        if (aligned > begin)
            ::munmap(mapped, aligned - begin);
        if (aligned + size < begin + size + kPage)
            ::munmap(reinterpret_cast<void*>(aligned + size), begin + size + kPage - aligned - size);
        ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE); // a wish: without it, small pages
        return reinterpret_cast<void*>(aligned);
    }
    if (bytes >= kTouchFrom) {
        // Small pages touched one by one cost a page fault each; asked for all at once, about
        // half as much. Such an array is filled whole: the reader sizes it to the file.
        void* mapped = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
#if defined(MADV_POPULATE_WRITE)
        ::madvise(mapped, bytes, MADV_POPULATE_WRITE); // a wish: else the pages come as touched
#endif
        return mapped;
    }
#endif
    return ::operator new(bytes, kLine);
}

void releaseLarge(void* p, std::size_t bytes)
{
#if defined(__linux__)
    if (bytes >= kTouchFrom) {
        ::munmap(p, mapped(bytes));
        return;
    }
#endif
    ::operator delete(p, kLine);
}

} // namespace quillet
