#pragma once
// Names read and compared a word at a time: most names are a few characters long, and a call
// to the library's comparison costs more than comparing them.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quillet {

inline std::uint64_t load32(const char* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline std::uint64_t load64(const char* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// The bytes of a name of at most 8 characters as one word, reading none past its end.
inline std::uint64_t shortWord(const char* p, size_t n)
{
    if (n >= 4)
        return load32(p) | (load32(p + n - 4) << 32);
    if (n > 0)
        return static_cast<unsigned char>(p[0]) | (std::uint64_t(static_cast<unsigned char>(p[n / 2])) << 8)
               | (std::uint64_t(static_cast<unsigned char>(p[n - 1])) << 16);
    return 0;
}

// Equal names, compared in words.
inline bool sameName(std::string_view a, std::string_view b)
{
    const size_t n = a.size();
    if (n != b.size())
        return false;
    if (n <= 8)
        return shortWord(a.data(), n) == shortWord(b.data(), n);
    for (size_t i = 0; i + 8 <= n; i += 8)
        if (load64(a.data() + i) != load64(b.data() + i))
            return false;
    return load64(a.data() + n - 8) == load64(b.data() + n - 8);
}

} // namespace quillet
