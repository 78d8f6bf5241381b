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

inline void store32(char* p, std::uint32_t v) { std::memcpy(p, &v, 4); }
inline void store64(char* p, std::uint64_t v) { std::memcpy(p, &v, 8); }

// Copies a name of n characters in words, writing none past `to + n`; the two must not overlap.
inline void copyName(char* to, const char* from, size_t n)
{
    if (n >= 8) {
        const std::uint64_t last = load64(from + n - 8);
        for (size_t i = 0; i + 8 < n; i += 8)
            store64(to + i, load64(from + i));
        store64(to + n - 8, last);
    } else if (n >= 4) {
        const std::uint32_t first = static_cast<std::uint32_t>(load32(from));
        store32(to + n - 4, static_cast<std::uint32_t>(load32(from + n - 4)));
        store32(to, first);
    } else {
        for (size_t i = 0; i < n; ++i)
            to[i] = from[i];
    }
}

// The character in upper case when it is a lower-case ASCII letter.
inline char upperCase(char c)
{
    return static_cast<unsigned char>(c - 'a') < 26 ? static_cast<char>(c - 'a' + 'A') : c;
}

// The word with its lower-case ASCII letters in upper case, all eight bytes at once.
inline std::uint64_t upperWord(std::uint64_t w)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    const std::uint64_t seven = w & (0x7F * kOnes);
    // A byte's top bit says: at least 'a' (and not beyond 'z'); bytes of 128 and over are no letters.
    const std::uint64_t atLeastA = seven + (0x80 - 'a') * kOnes;
    const std::uint64_t beyondZ = seven + (0x80 - 'z' - 1) * kOnes;
    const std::uint64_t lower = atLeastA & ~beyondZ & ~w & (0x80 * kOnes);
    return w ^ (lower >> 2);
}

// Equal names, compared in words; with AnyCase, lower-case ASCII letters count as upper case.
template <bool AnyCase>
bool sameWords(std::string_view a, std::string_view b)
{
    const auto word = [](std::uint64_t w) {
        if constexpr (AnyCase)
            return upperWord(w);
        else
            return w;
    };
    const size_t n = a.size();
    if (n != b.size())
        return false;
    if (n <= 8)
        return word(shortWord(a.data(), n)) == word(shortWord(b.data(), n));
    for (size_t i = 0; i + 8 <= n; i += 8)
        if (word(load64(a.data() + i)) != word(load64(b.data() + i)))
            return false;
    return word(load64(a.data() + n - 8)) == word(load64(b.data() + n - 8));
}

inline bool sameName(std::string_view a, std::string_view b) { return sameWords<false>(a, b); }
inline bool sameNameAnyCase(std::string_view a, std::string_view b) { return sameWords<true>(a, b); }

} // namespace quillet
