#pragma once
// UTF-8 texts from files: cutting one to a number of characters without splitting a character,
// showing one in a message, and passing over a byte-order mark.
#include <cstddef>
#include <string>
#include <string_view>

namespace varnix {

// The first `count` characters of `text` (all of it when it is shorter). A character is a byte
// other than a continuation byte (10xxxxxx) together with the continuation bytes after it, so a
// cut never falls inside a multi-byte character, whatever the bytes are.
std::string_view FirstCharacters(std::string_view text, std::size_t count);

// A text from a file as a message shows it: its first `count` characters, followed by "..."
// when it is longer (a damaged file may hold a word of any length); a NUL byte, which would end
// the text wherever it is passed on as a C string, is shown as "\0".
std::string ShortenedText(std::string_view text, std::size_t count);

// The text without the UTF-8 byte-order mark it may begin with (some editors write one).
std::string_view WithoutByteOrderMark(std::string_view text);

} // namespace varnix
