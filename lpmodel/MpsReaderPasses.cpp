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
        // Only a line that starts in column 1 can be a header; rows are counted untokenized.
        if (line[0] == ' ' && section != Section::kColumns) {
            if (section == Section::kRows) {
                ++counts.rows;
                counts.rowNameBytes += line.size();
            }
            continue;
        }
        splitUpper(line, upper, tokens);
        if (tokens.empty())
            continue;
        const LineKind kind = kindOf(line, tokens);
        if (kind.kind == LineKind::Header)
            section = kind.section;
        if (kind.kind == LineKind::EndData)
            break;
        if (kind.kind != LineKind::Data)
            continue;
        if (section == Section::kRows) {
            ++counts.rows;
            counts.rowNameBytes += tokens.back().size();
        } else if (section == Section::kColumns) {
            ++counts.columnLines;
            counts.elements += tokens.size() >= 5 ? 2 : 1;
            if (tokens[0] != previousColumn) {
                ++counts.columns;
                counts.columnNameBytes += tokens[0].size();
                previousColumn.assign(tokens[0]);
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
    if (m_.mNumElements == 0)
        return;
    LineReader file(path);
    if (!file.ok())
        fileChanged();
    std::int32_t* columnOf = m_.rowLists_.indexData();
    double* valueOf = m_.rowLists_.payloadData();
    std::vector<std::int32_t> next(static_cast<size_t>(m_.NumCols()), 0); // per column, its next element
    Section section = Section::kNone;
    size_t columnLine = 0, earlier = 0;
    std::int32_t col = -1, newColumns = 0;
    std::string upper;
    std::vector<std::string_view> tokens;
    std::string_view line;
    std::int64_t lines = 0;
    while (columnLine < stored_.size() && file.next(line)) {
        if (++lines % kProgressEvery == 0)
            platform::DoEvents(); // the window stays alive; Stop is polled by the reading proper
        if (file.tooLong() || line.empty() || (line[0] == ' ' && section != Section::kColumns))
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
        const size_t here = columnLine++;
        const std::uint8_t stored = stored_[here];
        if (stored & kNewColumn)
            col = newColumns++;
        if (stored & kEarlierColumn) {
            if (earlier >= earlierColumns_.size() || earlierColumns_[earlier].first != here)
                fileChanged();
            col = earlierColumns_[earlier++].second;
        }
        for (size_t p = 0; p < 2; ++p) {
            if ((stored & (1u << p)) == 0)
                continue;
            double value = 0;
            if (col < 0 || col >= m_.NumCols() || tokens.size() < 3 + 2 * p
                || !platform::ParseNumber(tokens[2 + 2 * p], value) || next[col] >= m_.colLists_.count(col))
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
    earlierColumns_ = {};
}

} // namespace quillet
