// The lines of an MPS file as every pass of the reader sees them: tokens, headers, and the
// spellings of column names. Tokens are views of the line as written; names, codes and
// keywords are compared without regard to case and stored in upper case.
#include "lpmodel/MpsReader.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillet {

namespace {

// The character in lower case when it is an upper-case ASCII letter.
char lowerCase(char c)
{
    return static_cast<unsigned char>(c - 'A') < 26 ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `written` is `name` with every letter in lower case.
bool isLowerCaseOf(std::string_view written, std::string_view name)
{
    if (written.size() != name.size())
        return false;
    for (size_t k = 0; k < name.size(); ++k)
        if (written[k] != lowerCase(name[k]))
            return false;
    return true;
}

} // namespace

void Spellings::record(std::int32_t col, std::string_view written, std::string_view name)
{
    const size_t at = static_cast<size_t>(col);
    if (kind_.size() == at)
        kind_.push_back(kAsName); // the usual case: columns come in order
    else if (kind_.size() < at)
        kind_.resize(at + 1, kAsName);
    if (isLowerCaseOf(written, name)) {
        kind_[at] = kAllLower;
        return;
    }
    kind_[at] = kOther;
    start_.emplace_back(col, static_cast<std::uint32_t>(text_.size()));
    text_ += written;
}

std::string_view Spellings::lowerCase(std::string_view name)
{
    lower_.assign(name);
    for (char& c : lower_)
        c = quillet::lowerCase(c);
    return lower_;
}

std::string_view Spellings::of(std::int32_t col, std::string_view name)
{
    const size_t at = static_cast<size_t>(col);
    const std::uint8_t kind = at < kind_.size() ? kind_[at] : std::uint8_t(kAsName);
    if (kind == kAsName)
        return name;
    if (kind == kAllLower)
        return lowerCase(name);
    auto it = std::lower_bound(start_.begin(), start_.end(), std::make_pair(col, std::uint32_t(0)));
    std::uint32_t end = std::next(it) == start_.end() ? static_cast<std::uint32_t>(text_.size()) : std::next(it)->second;
    return std::string_view(text_).substr(it->second, end - it->second);
}

namespace {

// Per character of a chunk of up to 64: which are not blanks, as a bit mask (bit i for
// character i). Characters past `n` count as blanks; the whole 64 characters are read.
std::uint64_t nonBlanks(const char* text, size_t n)
{
    const std::uint64_t inLine = n >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
#if defined(__SSE2__)
    std::uint64_t blanks = 0;
    for (unsigned b = 0; b < 64; b += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + b));
        blanks |= static_cast<std::uint64_t>(static_cast<unsigned>(
                      _mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(' ')))))
                  << b;
    }
    return ~blanks & inLine;
#else
    std::uint64_t nonBlank = 0;
    for (size_t i = 0; i < std::min<size_t>(n, 64); ++i)
        nonBlank |= static_cast<std::uint64_t>(text[i] != ' ') << i;
    return nonBlank & inLine;
#endif
}

} // namespace

void SplitTokens(std::string_view line, std::vector<std::string_view>& tokens)
{
    // 64 characters at a time: a token starts at a non-blank after a blank and ends at a blank
    // after a non-blank, so the k-th start of a chunk pairs with its k-th end (a token left
    // open at a chunk's end is closed by the next chunk's first end).
    tokens.clear();
    const char* text = line.data();
    const size_t n = line.size();
    std::uint64_t before = 0; // 1 when the character before the chunk is not a blank
    size_t openStart = 0;     // where the token left open by the chunk before starts
    for (size_t base = 0; base < n; base += 64) {
        const size_t length = std::min<size_t>(64, n - base);
        const std::uint64_t nonBlank = nonBlanks(text + base, length);
        const std::uint64_t shifted = (nonBlank << 1) | before;
        std::uint64_t starts = nonBlank & ~shifted;
        std::uint64_t ends = ~nonBlank & shifted; // past the line, the characters are blanks
        if (before != 0 && ends != 0) {
            tokens.emplace_back(text + openStart, base + static_cast<size_t>(__builtin_ctzll(ends)) - openStart);
            ends &= ends - 1;
        }
        while (ends != 0) {
            const unsigned s = static_cast<unsigned>(__builtin_ctzll(starts));
            const unsigned e = static_cast<unsigned>(__builtin_ctzll(ends));
            tokens.emplace_back(text + base + s, e - s);
            starts &= starts - 1;
            ends &= ends - 1;
        }
        if (starts != 0)
            openStart = base + static_cast<size_t>(__builtin_ctzll(starts));
        before = length == 64 ? nonBlank >> 63 : 0;
    }
    if (before != 0)
        tokens.emplace_back(text + openStart, n - openStart); // the line ends inside a token
}

std::string_view upperName(std::string_view token, std::string& buffer)
{
    // Most names have no lower-case letter: a short one is looked at, and put in upper case,
    // in one word.
    const size_t n = token.size();
    if (n <= 8) {
        const std::uint64_t written = shortWord(token.data(), n), upper = upperWord(written);
        if (upper == written)
            return token;
        buffer.resize(n);
        if (n >= 4) {
            store32(buffer.data(), static_cast<std::uint32_t>(upper));
            store32(buffer.data() + n - 4, static_cast<std::uint32_t>(upper >> 32));
        } else {
            for (size_t k = 0; k < n; ++k)
                buffer[k] = upperCase(token[k]);
        }
        return buffer;
    }
    size_t k = 0;
    while (k < token.size() && upperCase(token[k]) == token[k])
        ++k;
    if (k == token.size())
        return token;
    buffer.assign(token);
    for (; k < buffer.size(); ++k)
        buffer[k] = upperCase(buffer[k]);
    return buffer;
}

LineKind kindOf(std::string_view line, const std::vector<std::string_view>& tokens)
{
    static const struct {
        const char* keyword;
        Section section;
    } headers[] = {{"ROWS", Section::kRows},
                   {"COLUMNS", Section::kColumns},
                   {"RHS", Section::kRhs},
                   {"RANGES", Section::kRanges},
                   {"BOUNDS", Section::kBounds}};
    LineKind kind;
    if (tokens.empty() || line.empty() || line[0] == ' ')
        return kind;
    const std::string_view first = tokens[0];
    for (const auto& h : headers)
        if (isKeyword(first, h.keyword)) {
            kind.kind = LineKind::Header;
            kind.section = h.section;
        }
    if (isKeyword(first, "ENDATA"))
        kind.kind = LineKind::EndData;
    return kind;
}

} // namespace quillet
