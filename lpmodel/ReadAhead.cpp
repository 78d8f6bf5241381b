#include "lpmodel/ReadAhead.h"

#include "lpmodel/LineReader.h"
#include "lpmodel/MpsReader.h"
#include "lpmodel/NameTable.h"

#include "platform/NumberFormat.h"

#include <chrono>
#include <pthread.h>
#include <sched.h>

namespace quillet {

namespace {

// The values and the rows of a line of (row, value) pairs after a first name: COLUMNS, RHS
// and RANGES lines.
void digestPairs(const std::vector<std::string_view>& tokens, LineDigest& d)
{
    const size_t pairs = tokens.size() == 5 ? 2 : 1;
    for (size_t p = 0; p < pairs && d.numeric; ++p)
        d.numeric = platform::ReadNumber(tokens[2 + 2 * p], d.values[p]);
    for (size_t p = 0; p < pairs; ++p)
        d.rowHashes[p] = NameTable::hashOf(tokens[1 + 2 * p]);
}

// The digest of a data line of `section` (its tokens into `tokens`), or false when the reading
// proper should read it itself (fields in a number the section does not take). Leaves start
// and size, and the rows' numbers, to the caller.
bool DigestLine(std::string_view line, Section section, std::vector<std::string_view>& tokens, LineDigest& d)
{
    SplitTokens(line, tokens);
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
            d.numeric = platform::ReadNumber(tokens[3], d.values[0]);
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

// Whether the rows' names stay as they are once the first ROWS section is read: not when a
// ROWS section follows a COLUMNS one, where the reading proper adds rows while threads ahead
// may be reading the names.
bool rowsStayAfterFirstRows(const MpsFileLayout& layout)
{
    bool columns = false;
    for (const auto& [offset, section] : layout.headers) {
        if (columns && section == Section::kRows)
            return false;
        columns = columns || section == Section::kColumns;
    }
    return true;
}

// The section a line at `offset` belongs to: the one of the last header before it.
Section sectionAt(const MpsFileLayout& layout, std::int64_t offset)
{
    Section section = Section::kNone;
    for (const auto& [at, header] : layout.headers) {
        if (at >= offset)
            break;
        section = header;
    }
    return section;
}

} // namespace

ReadAhead::ReadAhead(std::shared_ptr<const OpenFile> file, const NameTable& rows, const MpsFileLayout& layout,
                     int lane, int lanes)
    : ring_(kRing), readerProcessor_(sched_getcpu()), rows_(rows), layout_(layout),
      rowsStay_(rowsStayAfterFirstRows(layout)), lane_(lane), lanes_(lanes)
{
    thread_ = std::thread([this, file = std::move(file)] { run(file); });
}

const std::vector<ReadPiece>& ReadAhead::stop()
{
    quit_.store(true, std::memory_order_relaxed);
    if (thread_.joinable())
        thread_.join();
    return piecesRead_;
}

ReadAhead::~ReadAhead()
{
    stop();
}

int ReadAhead::laneOf(std::int64_t start, int lanes)
{
    return lanes == 1 ? 0 : static_cast<int>((start / kBlockBytes) % lanes);
}

void ReadAhead::run(const std::shared_ptr<const OpenFile>& opened)
{
    pthread_setname_np(pthread_self(), "quillet ahead");
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &set))
                usable_.push_back(c);
    keepOffReader();
    try {
        LineReader file(opened);
        try {
            digestBlocks(file);
        } catch (...) {
            // Nothing more comes ahead: the reading proper reads the rest itself.
        }
        piecesRead_ = file.takePiecesRead();
    } catch (...) {
        // No reader of its own: nothing comes ahead.
    }
    publish();
}

void ReadAhead::keepOffReader()
{
    const int reader = readerProcessor_.load(std::memory_order_relaxed);
    if (reader == keptOff_ || usable_.size() < 2)
        return;
    keptOff_ = reader;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int c : usable_)
        if (c != reader)
            CPU_SET(c, &set);
    sched_setaffinity(0, sizeof set, &set); // a wish: where it cannot be had, the thread stays
}

void ReadAhead::digestBlocks(LineReader& file)
{
    Walk walk;
    if (lanes_ == 1) {
        digestLines(file, INT64_MAX, walk);
        return;
    }
    // Every lanes_-th block, from this lane's first: each starts at the first line that
    // begins in it, in the section the file's headers say.
    std::string_view line;
    for (std::int64_t block = lane_;; block += lanes_) {
        const std::int64_t from = block * kBlockBytes;
        if (from >= file.size() || (layout_.endData >= 0 && from > layout_.endData))
            break;
        if (from + kBlockBytes <= readerAt_.load(std::memory_order_relaxed))
            continue; // the reader is past the whole block
        if (from == 0 ? !file.rewind(0) : (!file.rewind(from - 1) || !file.next(line)))
            break;
        walk.section = sectionAt(layout_, from);
        if (!digestLines(file, from + kBlockBytes, walk))
            break;
    }
}

bool ReadAhead::digestLines(LineReader& file, std::int64_t to, Walk& walk)
{
    std::string_view line;
    while (!quit_.load(std::memory_order_relaxed) && file.next(line)) {
        if (file.lineStart() >= to)
            return true;
        if (line.empty() || file.tooLong())
            continue;
        if (line[0] != ' ') {
            SplitTokens(line, walk.tokens);
            const LineKind kind = kindOf(line, walk.tokens);
            if (kind.kind == LineKind::EndData)
                return false;
            if (kind.kind == LineKind::Header)
                walk.section = kind.section;
            continue;
        }
        if (walk.section == Section::kNone)
            continue;
        const std::int64_t readerAt = readerAt_.load(std::memory_order_relaxed);
        if (readerAt >= to)
            return true; // the reader is past the rest of the block
        if (readerAt >= 0 && file.lineStart() < readerAt + kLeadBytes)
            continue; // the reader is here already: get ahead of it
        LineDigest& d = walk.digest;
        if (!DigestLine(line, walk.section, walk.tokens, d))
            continue;
        d.start = file.lineStart();
        d.size = static_cast<std::uint32_t>(line.size());
        d.rowsFound = walk.section == Section::kColumns && rowsStay_ && rowsRead_.load(std::memory_order_acquire);
        if (d.rowsFound)
            for (size_t p = 0; p < RowsLookedUp(d); ++p)
                rows_.prefetch(d.rowHashes[p]);
        if (!put(d, walk.tokens))
            return false;
    }
    return false;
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
        for (size_t p = 0; p < RowsLookedUp(digest); ++p) {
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
    keepOffReader();
    // The rows' slots were fetched when the digests were put; now their names, then the look-ups.
    const size_t from = produced_.load(std::memory_order_relaxed);
    for (size_t at = from; at < put_; ++at) {
        const LineDigest& d = ring_[at % kRing];
        if (d.rowsFound)
            for (size_t p = 0; p < RowsLookedUp(d); ++p)
                rows_.prefetchName(d.rowHashes[p]);
    }
    size_t name = 0;
    for (size_t at = from; at < put_; ++at) {
        LineDigest& d = ring_[at % kRing];
        if (!d.rowsFound)
            continue;
        for (size_t p = 0; p < RowsLookedUp(d); ++p, ++name) {
            if (name >= pendingNames_.size()) { // a name could not be kept: the reader looks it up
                d.rowsFound = false;
                break;
            }
            const auto [offset, size] = pendingNames_[name];
            d.rows[p] = rows_.findAnyCase(std::string_view(pendingText_).substr(offset, size), d.rowHashes[p]);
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
    return nullptr;
}

std::int64_t ReadAhead::missed(std::int64_t start)
{
    readerAt_.store(start, std::memory_order_relaxed);
    return start + kLeadBytes;
}

const LineDigest* ReadAhead::peek(size_t lines) const
{
    const size_t at = taken_ + lines - 1;
    return at < seen_ ? &ring_[at % kRing] : nullptr;
}

} // namespace quillet
