#pragma once
// Names as the MPS format counts them: in characters of their UTF-8 text.
#include <cstddef>
#include <string_view>

namespace quillet {

inline size_t characterCount(std::string_view s)
{
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// At most 8 characters: the name fits a name field of the fixed form.
inline bool fitsNameField(std::string_view name)
{
    return name.size() <= 8 || characterCount(name) <= 8;
}

} // namespace quillet
