#include "points/Characters.h"

namespace varnix {

namespace {

bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string_view FirstCharacters(std::string_view text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(text[i]) && i > 0)
            continue;
        if (seen == count)
            return text.substr(0, i);
        ++seen;
    }
    return text;
}

std::string ShortenedText(std::string_view text, std::size_t count)
{
    const std::string_view shown = FirstCharacters(text, count);
    return std::string(shown) + (shown.size() < text.size() ? "..." : "");
}

} // namespace varnix
