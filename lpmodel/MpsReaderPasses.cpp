// The reader's last pass, which puts every coefficient into its row's list. It keeps the
// windows alive; only the reading proper reports its progress and sees Stop.
#include "lpmodel/LineReader.h"
#include "lpmodel/MpsReader.h"
#include "lpmodel/Parallel.h"

#include "platform/NumberFormat.h"

#include <functional>
#include <stdexcept>

namespace quillet {

namespace {

constexpr std::int64_t kProgressEvery = 100;

[[noreturn]] void fileChanged()
{
    throw std::runtime_error("the file changed while it was read");
}

} // namespace

void MpsReader::placeCoefficients(const std::string& path)
{
    m_.rowLists_.layOut(std::move(rowElements_));
    rowElements_ = {};
    if (m_.mNumElements != 0) {
        // When every column's lines follow each other, the column lists hold the elements in
        // file order, and the parts of the COLUMNS section can be placed side by side.
        const size_t cuts = earlierColumns_.empty() ? cutsReached_ : 0;
        const std::vector<PlaceCursor> cursors = cursorsAtCuts(cuts);
        auto partEnd = [&](size_t part) { return part < cuts ? cuts_[part].line : stored_.size(); };
        std::vector<std::function<void()>> jobs{[&] {
            LineReader file(path);
            if (!file.ok())
                fileChanged();
            placeLines(file, Section::kNone, PlaceCursor{}, partEnd(0), true);
        }};
        for (size_t part = 1; part <= cuts; ++part)
            jobs.emplace_back([&, part] {
                LineReader file(path);
                if (!file.ok() || !file.rewind(cuts_[part - 1].offset))
                    fileChanged();
                placeLines(file, Section::kColumns, cursors[part - 1], partEnd(part), false);
            });
        RunSideBySide(jobs);
    }
    stored_ = {};
    earlierColumns_ = {};
}

std::vector<MpsReader::PlaceCursor> MpsReader::cursorsAtCuts(size_t cuts) const
{
    std::vector<PlaceCursor> cursors;
    PlaceCursor cursor;
    for (size_t c = 0; c < cuts; ++c) {
        for (; cursor.line < cuts_[c].line; ++cursor.line) {
            const std::uint8_t stored = stored_[cursor.line];
            cursor.newColumns += (stored & kNewColumn) ? 1 : 0;
            cursor.element += (stored & kFirstPair ? 1 : 0) + (stored & kSecondPair ? 1 : 0);
        }
        cursor.col = cursor.newColumns - 1;
        cursors.push_back(cursor);
    }
    return cursors;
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
            pump_(); // the windows stay alive; Stop is polled by the reading proper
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
