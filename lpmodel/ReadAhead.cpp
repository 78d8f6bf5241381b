#include "lpmodel/ReadAhead.h"

#include "lpmodel/LineReader.h"
#include "lpmodel/MpsReader.h"
#include "lpmodel/NameTable.h"

#include "platform/NumberFormat.h"

#include <chrono>

namespace quillet {

namespace {

// The values and the rows of a line of (row, value) pairs after a first name: COLUMNS, RHS
// and RANGES lines.
void digestPairs(const std::vector<std::string_view>& tokens, LineDigest& d)
{
    const size_t pairs = tokens.size() == 5 ? 2 : 1;
    for (size_t p = 0; p < pairs && d.numeric; ++p)
        d.numeric = platform::ParseNumber(tokens[2 + 2 * p], d.values[p]);
    for (size_t p = 0; p < pairs; ++p)
        d.rowHashes[p] = NameTable::hashOf(tokens[1 + 2 * p]);
}

// The digest of a data line of `section`, or false when the reading proper should read it
// itself (a lower-case letter, or fields in a number the section does not take).
bool digest(std::string_view line, Section section, std::vector<std::string_view>& tokens, std::string& upper,
            LineDigest& d)
{
    if (splitUpper(line, upper, tokens))
        return false;
    const size_t n = tokens.size();
    const bool pairs = n == 3 || n == 5;
    d.section = section;
    d.numeric = true;
    d.rowsFound = false;
    switch (section) {
    case Section::kRows:
        if (n != 2)
            return false;
        d.rowHashes[0] = NameTable::hashOf(tokens[1]);
        break;
    case Section::kColumns:
        if (!pairs)
            return false;
        digestPairs(tokens, d);
        d.columnHash = NameTable::hashOf(tokens[0]);
        break;
    case Section::kRhs:
    case Section::kRanges:
        if (!pairs)
            return false;
        digestPairs(tokens, d);
        break;
    case Section::kBounds:
        if (n < 3 || n > 5)
            return false;
        if (n == 4)
            d.numeric = platform::ParseNumber(tokens[3], d.values[0]);
        d.columnHash = NameTable::hashOf(tokens[2]);
        break;
    case Section::kNone: return false;
    }
    d.tokens = static_cast<std::uint8_t>(n);
    for (size_t k = 0; k < n; ++k) {
        d.tokenAt[k] = static_cast<std::uint32_t>(tokens[k].data() - line.data());
        d.tokenSize[k] = static_cast<std::uint32_t>(tokens[k].size());
    }
    return true;
}

} // namespace

ReadAhead::ReadAhead(const std::string& path, const NameTable& rows) : ring_(kRing), rows_(rows)
{
    thread_ = std::thread([this, path] { run(path); });
}

ReadAhead::~ReadAhead()
{
    quit_.store(true, std::memory_order_relaxed);
    thread_.join();
}

void ReadAhead::run(const std::string& path)
{
    try {
        LineReader file(path);
        Section section = Section::kNone;
        std::string upper;
        std::vector<std::string_view> tokens;
        LineDigest d;
        std::string_view line;
        // Rows are looked up from when the reader is through the first ROWS section until a
        // ROWS section after a COLUMNS one: the reader, behind this thread, adds no row between.
        bool columnsSeen = false, rowsMayChange = false;
        while (!quit_.load(std::memory_order_relaxed) && file.next(line)) {
            if (line.empty() || file.tooLong())
                continue;
            if (line[0] != ' ') {
                splitUpper(line, upper, tokens);
                const LineKind kind = kindOf(line, tokens);
                if (kind.kind == LineKind::EndData)
                    break;
                if (kind.kind == LineKind::Header) {
                    section = kind.section;
                    columnsSeen = columnsSeen || section == Section::kColumns;
                    rowsMayChange = rowsMayChange || (columnsSeen && section == Section::kRows);
                }
                continue;
            }
            if (section == Section::kNone)
                continue;
            const std::int64_t readerAt = readerAt_.load(std::memory_order_relaxed);
            if (readerAt >= 0 && file.lineStart() < readerAt + kLeadBytes)
                continue; // the reader is here already: get ahead of it
            if (!digest(line, section, tokens, upper, d))
                continue;
            d.start = file.lineStart();
            d.size = static_cast<std::uint32_t>(line.size());
            d.rowsFound = section == Section::kColumns && !rowsMayChange && rowsRead_.load(std::memory_order_acquire);
            if (d.rowsFound)
                for (size_t p = 0; 1 + 2 * p < d.tokens; ++p)
                    rows_.prefetch(d.rowHashes[p]);
            if (!put(d, tokens))
                return;
        }
    } catch (...) {
        // Nothing more comes ahead: the reading proper reads the rest itself.
    }
    publish();
}

bool ReadAhead::put(const LineDigest& digest, const std::vector<std::string_view>& tokens)
{
    // The reader may be held up for long (a question waits for the user): after a few turns
    // the thread sleeps between looks rather than keep a processor busy.
    for (int turns = 0; put_ - freeBelow_ >= kRing; ++turns) {
        publish();
        freeBelow_ = consumed_.load(std::memory_order_acquire);
        if (put_ - freeBelow_ < kRing)
            break;
        if (quit_.load(std::memory_order_relaxed))
            return false;
        if (turns < 64)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ring_[put_ % kRing] = digest;
    if (digest.rowsFound)
        for (size_t p = 0; 1 + 2 * p < digest.tokens; ++p) {
            pendingNames_.emplace_back(static_cast<std::uint32_t>(pendingText_.size()),
                                       static_cast<std::uint32_t>(tokens[1 + 2 * p].size()));
            pendingText_ += tokens[1 + 2 * p];
        }
    if (++put_ % kBatch == 0)
        publish();
    return true;
}

void ReadAhead::publish()
{
    // The rows' slots were fetched when the digests were put; now their names, then the look-ups.
    const size_t from = produced_.load(std::memory_order_relaxed);
    for (size_t at = from; at < put_; ++at) {
        const LineDigest& d = ring_[at % kRing];
        if (d.rowsFound)
            for (size_t p = 0; 1 + 2 * p < d.tokens; ++p)
                rows_.prefetchName(d.rowHashes[p]);
    }
    size_t name = 0;
    for (size_t at = from; at < put_; ++at) {
        LineDigest& d = ring_[at % kRing];
        if (!d.rowsFound)
            continue;
        for (size_t p = 0; 1 + 2 * p < d.tokens; ++p, ++name) {
            if (name >= pendingNames_.size()) { // a name could not be kept: the reader looks it up
                d.rowsFound = false;
                break;
            }
            const auto [offset, size] = pendingNames_[name];
            d.rows[p] = rows_.find(std::string_view(pendingText_).substr(offset, size), d.rowHashes[p]);
        }
    }
    pendingNames_.clear();
    pendingText_.clear();
    produced_.store(put_, std::memory_order_release);
}

const LineDigest* ReadAhead::take(std::int64_t start)
{
    // The digest held so far is given back to the ring with this call.
    for (;; ++taken_) {
        if (taken_ == seen_) {
            seen_ = produced_.load(std::memory_order_acquire);
            if (taken_ == seen_)
                break;
        }
        const LineDigest& d = ring_[taken_ % kRing];
        if (d.start < start)
            continue;
        if (d.start > start)
            break;
        if (taken_ % kBatch == 0)
            consumed_.store(taken_, std::memory_order_release);
        return &ring_[taken_++ % kRing];
    }
    consumed_.store(taken_, std::memory_order_release);
    readerAt_.store(start, std::memory_order_relaxed);
    return nullptr;
}

const LineDigest* ReadAhead::peek(size_t lines) const
{
    const size_t at = taken_ + lines - 1;
    return at < seen_ ? &ring_[at % kRing] : nullptr;
}

} // namespace quillet
