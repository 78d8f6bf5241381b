// The reader's quick first pass, which sizes the store, and its last pass, which puts every
// coefficient into its row's list. Both keep the windows alive; only the reading proper
// reports its progress and sees Stop.
#include "lpmodel/LineReader.h"
#include "lpmodel/MpsReader.h"

#include "platform/DoEvents.h"
#include "platform/NumberFormat.h"

#include <exception>
#include <optional>
#include <sched.h>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace quillet {

namespace {

// The processors this process may run on (not those of the machine: a container or a task set
// may allow fewer).
int usableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return CPU_COUNT(&set);
}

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
    if (m_.mNumElements != 0) {
        // When every column's lines follow each other, the column lists hold the elements in
        // file order, and the second half of the COLUMNS section can be placed by a thread of
        // its own while this one places the first.
        const bool split = earlierColumns_.empty() && cut_.offset >= 0 && cut_.line < stored_.size()
                           && usableProcessors() > 1;
        std::optional<std::thread> helper;
        PlaceCursor second;
        std::exception_ptr failed;
        if (split) {
            second = cursorAt(cut_.line);
            try {
                helper.emplace([&] {
                    try {
                        LineReader file(path);
                        if (!file.ok() || !file.rewind(cut_.offset))
                            fileChanged();
                        placeLines(file, Section::kColumns, second, stored_.size(), false);
                    } catch (...) {
                        failed = std::current_exception();
                    }
                });
            } catch (const std::system_error&) {
                // No thread to be had: this one places the whole section.
            }
        }
        if (helper) {
            try {
                placeFrom(path, cut_.line);
            } catch (...) {
                helper->join();
                throw;
            }
            helper->join();
            if (failed)
                std::rethrow_exception(failed);
        } else {
            placeFrom(path, stored_.size());
        }
    }
    stored_ = {};
    earlierColumns_ = {};
}

MpsReader::PlaceCursor MpsReader::cursorAt(size_t line) const
{
    PlaceCursor cursor;
    for (size_t l = 0; l < line; ++l) {
        const std::uint8_t stored = stored_[l];
        cursor.newColumns += (stored & kNewColumn) ? 1 : 0;
        cursor.element += (stored & kFirstPair ? 1 : 0) + (stored & kSecondPair ? 1 : 0);
    }
    cursor.line = line;
    cursor.col = cursor.newColumns - 1;
    return cursor;
}

void MpsReader::placeFrom(const std::string& path, size_t to)
{
    LineReader file(path);
    if (!file.ok())
        fileChanged();
    placeLines(file, Section::kNone, PlaceCursor{}, to, true);
}

void MpsReader::placeLines(LineReader& file, Section section, PlaceCursor cursor, size_t to, bool keepAlive)
{
    std::int32_t* columnOf = m_.rowLists_.indexData();
    double* valueOf = m_.rowLists_.payloadData();
    const auto& columns = m_.colLists_;
    const std::int32_t* rowOf = columns.indexData();
    const std::int32_t* placeOf = columns.payloadData();
    const size_t elements = m_.colLists_.stored();
    // Per column, its next element, while columns are gone back to; else the elements lie
    // in file order and cursor.element is the next one's place.
    std::vector<std::int32_t> next;
    if (!earlierColumns_.empty())
        next.assign(static_cast<size_t>(m_.NumCols()), 0);
    size_t earlier = 0;
    std::string upper;
    std::vector<std::string_view> tokens;
    std::string_view line;
    std::int64_t lines = 0;
    while (cursor.line < to && file.next(line)) {
        if (keepAlive && ++lines % kProgressEvery == 0)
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
        const size_t here = cursor.line++;
        const std::uint8_t stored = stored_[here];
        if (stored & kNewColumn)
            cursor.col = cursor.newColumns++;
        if (stored & kEarlierColumn) {
            if (earlier >= earlierColumns_.size() || earlierColumns_[earlier].first != here)
                fileChanged();
            cursor.col = earlierColumns_[earlier++].second;
        }
        const std::int32_t col = cursor.col;
        for (size_t p = 0; p < 2; ++p) {
            if ((stored & (1u << p)) == 0)
                continue;
            double value = 0;
            if (col < 0 || col >= m_.NumCols() || tokens.size() < 3 + 2 * p
                || !platform::ParseNumber(tokens[2 + 2 * p], value))
                fileChanged();
            size_t e = cursor.element++;
            if (!next.empty()) {
                if (next[col] >= m_.colLists_.count(col))
                    fileChanged();
                e = m_.colLists_.at(col, next[col]++);
            }
            if (e >= elements)
                fileChanged();
            const size_t at = m_.rowLists_.at(rowOf[e], placeOf[e]);
            columnOf[at] = col;
            valueOf[at] = value;
        }
    }
    if (cursor.line != to)
        fileChanged();
}

} // namespace quillet
