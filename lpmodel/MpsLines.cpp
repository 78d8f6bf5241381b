// The lines of an MPS file as every pass of the reader sees them: tokens, headers, and the
// spellings of column names.
#include "lpmodel/MpsReader.h"

#include <algorithm>

namespace quillet {

void Spellings::record(std::int32_t col, std::string_view written)
{
    start_.emplace_back(col, static_cast<std::uint32_t>(text_.size()));
    text_ += written;
}

std::string_view Spellings::of(std::int32_t col, std::string_view name) const
{
    auto it = std::lower_bound(start_.begin(), start_.end(), std::make_pair(col, std::uint32_t(0)));
    if (it == start_.end() || it->first != col)
        return name;
    std::uint32_t end = std::next(it) == start_.end() ? static_cast<std::uint32_t>(text_.size()) : std::next(it)->second;
    return std::string_view(text_).substr(it->second, end - it->second);
}

void SplitTokens(std::string_view line, std::vector<std::string_view>& tokens)
{
    tokens.clear();
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && line[i] == ' ')
            ++i;
        size_t start = i;
        while (i < n && line[i] != ' ')
            ++i;
        if (i > start)
            tokens.push_back(line.substr(start, i - start));
    }
}

void splitUpper(std::string_view line, std::string& buffer, std::vector<std::string_view>& tokens)
{
    tokens.clear();
    if (buffer.size() < line.size())
        buffer.resize(line.size());
    char* out = buffer.data();
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && line[i] == ' ')
            ++i;
        char* start = out;
        for (; i < n && line[i] != ' '; ++i) {
            char c = line[i];
            *out++ = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
        if (out > start)
            tokens.emplace_back(start, static_cast<size_t>(out - start));
    }
}

LineKind kindOf(std::string_view line, const std::vector<std::string_view>& upperTokens)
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
    if (upperTokens.empty() || line.empty() || line[0] == ' ')
        return kind;
    const std::string_view first = upperTokens[0];
    for (const auto& h : headers)
        if (first == h.keyword) {
            kind.kind = LineKind::Header;
            kind.section = h.section;
        }
    if (first == "ENDATA")
        kind.kind = LineKind::EndData;
    return kind;
}

} // namespace quillet
