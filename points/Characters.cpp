/*
 * Cuts UTF-8 text at character boundaries by counting bytes that do not continue a character; the
 * encoding itself is not checked.
 */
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
        // The cut waits for the start of the next character, so the last one kept has all its
        // bytes: "éa" with count 1 is cut at index 2.
        if (seen == count)
            return text.substr(0, i);
        ++seen;
    }
    return text;
}

std::string ShortenedText(std::string_view text, std::size_t count)
{
    const std::string_view first = FirstCharacters(text, count);
    std::string shown;
    shown.reserve(first.size() + 3);
    for (char c : first) {
        // A zero byte is spelled out, as it would end the text wherever it is read as a C string.
        if (c == '\0')
            shown += "\\0";
        else
            shown += c;
    }
    return shown + (first.size() < text.size() ? "..." : "");
}

std::string_view WithoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.substr(0, kMark.size()) == kMark ? text.substr(kMark.size()) : text;
}

} // namespace varnix
