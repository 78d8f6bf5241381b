// The reader's quick first pass, which sizes the store, and its last pass, which puts every
// coefficient into its row's list. Both keep the windows alive; only the reading proper
// reports its progress and sees Stop.
#include "lpmodel/LineReader.h"
#include "lpmodel/MpsReader.h"

#include "platform/DoEvents.h"
#include "platform/NumberFormat.h"

#include <stdexcept>

namespace quillet {

namespace {

constexpr std::int64_t kProgressEvery = 100;

// The number of blank-separated tokens of a line, counted up to `most`; and its first token.
size_t countTokens(std::string_view line, size_t most, std::string_view& first)
{
    size_t tokens = 0, i = 0, n = line.size();
    while (i < n && tokens < most) {
        while (i < n && line[i] == ' ')
            ++i;
        const size_t start = i;
        while (i < n && line[i] != ' ')
            ++i;
        if (i > start && tokens++ == 0)
            first = line.substr(start, i - start);
    }
    return tokens;
}

[[noreturn]] void fileChanged()
{
    throw std::runtime_error("the file changed while it was read");
}

} // namespace

MpsReader::FileCounts MpsReader::countLines(LineReader& file)
{
    FileCounts counts;
    Section section = Section::kNone;
    std::string upper, previousColumn;
    std::vector<std::string_view> tokens;
    std::string_view line;
    std::int64_t lines = 0;
    while (file.next(line)) {
        if (++lines % kProgressEvery == 0)
            platform::DoEvents();
        if (file.tooLong() || line.empty())
            continue;
        if (line[0] != ' ') {
            splitUpper(line, upper, tokens);
            const LineKind kind = kindOf(line, tokens);
            if (kind.kind == LineKind::Header)
                section = kind.section;
            if (kind.kind == LineKind::EndData)
                break;
            if (kind.kind != LineKind::Data)
                continue;
        }
        if (section == Section::kRows) {
            ++counts.rows;
            counts.rowNameBytes += line.size();
        } else if (section == Section::kColumns) {
            std::string_view first;
            const size_t n = countTokens(line, 5, first);
            ++counts.columnLines;
            counts.elements += n >= 5 ? 2 : 1;
            if (first != previousColumn) {
                ++counts.columns;
                counts.columnNameBytes += first.size();
                previousColumn.assign(first);
            }
        }
    }
    file.rewind();
    return counts;
}

void MpsReader::placeCoefficients(const std::string& path)
{
    m_.rowLists_.layOut(std::move(rowElements_));
    rowElements_ = {};
    if (stored_.empty())
        return;
    LineReader file(path);
    if (!file.ok())
        fileChanged();
    std::int32_t* columnOf = m_.rowLists_.indexData();
    double* valueOf = m_.rowLists_.payloadData();
    std::vector<std::int32_t> next(static_cast<size_t>(m_.NumCols()), 0); // per column, its next element
    Section section = Section::kNone;
    size_t columnLine = 0;
    std::int32_t col = -1;
    std::string upper;
    std::vector<std::string_view> tokens;
    std::string_view line;
    std::int64_t lines = 0;
    while (columnLine < stored_.size() && file.next(line)) {
        if (++lines % kProgressEvery == 0)
            platform::DoEvents(); // the window stays alive; Stop is polled by the reading proper
        if (file.tooLong() || line.empty())
            continue;
        splitUpper(line, upper, tokens);
        if (tokens.empty())
            continue;
        const LineKind kind = kindOf(line, tokens);
        if (kind.kind == LineKind::Header) {
            section = kind.section;
            continue;
        }
        if (kind.kind == LineKind::EndData)
            break;
        if (section != Section::kColumns)
            continue;
        const std::uint8_t stored = stored_[columnLine++];
        if (stored == 0)
            continue;
        if (col < 0 || m_.colName(col) != tokens[0])
            col = m_.cols_.names.find(tokens[0]);
        for (size_t p = 0; p < 2; ++p) {
            if ((stored & (1u << p)) == 0)
                continue;
            double value = 0;
            if (col < 0 || tokens.size() < 3 + 2 * p || !platform::ParseNumber(tokens[2 + 2 * p], value)
                || next[col] >= m_.colLists_.count(col))
                fileChanged();
            const std::int32_t e = next[col]++;
            const size_t at = m_.rowLists_.at(m_.colLists_.index(col)[e], m_.colLists_.payload(col)[e]);
            columnOf[at] = col;
            valueOf[at] = value;
        }
    }
    if (columnLine != stored_.size())
        fileChanged();
    stored_ = {};
}

} // namespace quillet
