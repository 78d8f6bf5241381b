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
    if (keepValues_)
        placeKeptValues();
    else if (m_.mNumElements != 0)
        placeFromFile(path);
    keptValues_ = {};
    stored_ = {};
    earlierColumns_ = {};
}

void MpsReader::placeFromFile(const std::string& path)
{
    // When every column's lines follow each other, the column lists hold the elements in file
    // order, and the parts of the COLUMNS section can be placed side by side.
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

MpsReader::PlaceState MpsReader::placeState() const
{
    PlaceState state;
    if (!earlierColumns_.empty())
        state.next.assign(static_cast<size_t>(m_.NumCols()), 0);
    return state;
}

std::uint8_t MpsReader::nextPlaceLine(PlaceCursor& cursor, PlaceState& state) const
{
    const size_t here = cursor.line++;
    const std::uint8_t stored = stored_[here];
    if (stored & kNewColumn)
        cursor.col = cursor.newColumns++;
    if (stored & kEarlierColumn) {
        if (state.earlier >= earlierColumns_.size() || earlierColumns_[state.earlier].first != here)
            fileChanged();
        cursor.col = earlierColumns_[state.earlier++].second;
    }
    if ((stored & (kFirstPair | kSecondPair)) != 0 && (cursor.col < 0 || cursor.col >= m_.NumCols()))
        fileChanged();
    return stored;
}

void MpsReader::placeValue(PlaceCursor& cursor, PlaceState& state, double value)
{
    const std::int32_t col = cursor.col;
    size_t e = cursor.element++;
    if (!state.next.empty()) {
        if (state.next[col] >= m_.colLists_.count(col))
            fileChanged();
        e = m_.colLists_.at(col, state.next[col]++);
    }
    const size_t elements = m_.colLists_.stored();
    if (e >= elements)
        fileChanged();
    const std::int32_t* rowOf = m_.colLists_.indexData();
    const std::int32_t* placeOf = m_.colLists_.payloadData();
    const size_t at = m_.rowLists_.at(rowOf[e], placeOf[e]);
    m_.rowLists_.indexData()[at] = col;
    m_.rowLists_.payloadData()[at] = value;
    // The writes land all over the rows' lists: while the elements come in file order, the
    // places of those a few lines on are fetched now (the lists of a small model are in the
    // cache already).
    constexpr size_t kAhead = 16, kFetchFrom = size_t(1) << 16;
    if (elements >= kFetchFrom && state.next.empty() && e + kAhead < elements && rowOf[e + kAhead] < m_.NumRows()) {
        const size_t later = m_.rowLists_.at(rowOf[e + kAhead], placeOf[e + kAhead]);
        __builtin_prefetch(m_.rowLists_.indexData() + later, 1);
        __builtin_prefetch(m_.rowLists_.payloadData() + later, 1);
    }
}

void MpsReader::placeKeptValues()
{
    PlaceState state = placeState();
    PlaceCursor cursor;
    size_t kept = 0;
    while (cursor.line < stored_.size()) {
        const std::uint8_t stored = nextPlaceLine(cursor, state);
        for (unsigned p = 0; p < 2; ++p)
            if (stored & (1u << p))
                placeValue(cursor, state, keptValues_.at(kept++));
    }
}

void MpsReader::placeLines(LineReader& file, Section section, PlaceCursor cursor, size_t to, bool keepAlive)
{
    PlaceState state = placeState();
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
        const std::uint8_t stored = nextPlaceLine(cursor, state);
        for (unsigned p = 0; p < 2; ++p) {
            if ((stored & (1u << p)) == 0)
                continue;
            double value = 0;
            if (tokens.size() < 3 + 2 * p || !platform::ParseNumber(tokens[2 + 2 * p], value))
                fileChanged();
            placeValue(cursor, state, value);
        }
    }
    if (cursor.line != to)
        fileChanged();
}

} // namespace quillet
