/*
 * Runs a short queue of digests ahead of the reader. take() drops those the reader has passed,
 * refills the ring through digestNext(), prefetches names for a line further on, and hands out the
 * front digest if it belongs to the line asked for. digestNext() follows the section headers
 * itself, so scanAt_, section_ and ended_ must be reset together.
 */
#include "lpmodel/DigestAhead.h"

#include "lpmodel/LineReader.h"
#include "lpmodel/MpsReader.h"
#include "lpmodel/NameTable.h"

namespace quillet {

const LineDigest* DigestAhead::take(const LineReader& file, std::int64_t start, Section section)
{
    if (scanAt_ < start) {
        // Behind the reader (a line was not whole in the buffer): start again where it is.
        first_ = end_ = 0;
        // The first call comes here too, as scanAt_ begins at -1.
        scanAt_ = start;
        section_ = section;
        ended_ = false;
    }
    while (first_ < end_ && ring_[first_ % ring_.size()].start < start)
        ++first_;
    while (end_ - first_ < kLines && digestNext(file)) {
    }
    // The slots were prefetched when this line was digested; the names are reached through them,
    // so they come later.
    if (end_ - first_ > kNamesAhead)
        fetchNames(ring_[(first_ + kNamesAhead) % ring_.size()]);
    // The front digest may be of a later line, when this one gave none; it then stays queued for
    // its turn.
    if (first_ == end_ || ring_[first_ % ring_.size()].start != start)
        return nullptr;
    return &ring_[first_++ % ring_.size()];
}

bool DigestAhead::digestNext(const LineReader& file)
{
    for (;;) {
        std::string_view line;
        std::int64_t after = 0;
        if (ended_ || !file.lineAt(scanAt_, line, after))
            return false;
        const std::int64_t start = scanAt_;
        scanAt_ = after;
        if (line.empty())
            continue;
        if (line[0] != ' ') {
            SplitTokens(line, tokens_);
            const LineKind kind = kindOf(line, tokens_);
            ended_ = kind.kind == LineKind::EndData;
            if (kind.kind == LineKind::Header)
                section_ = kind.section;
            continue;
        }
        // Filled in place but counted only by ++end_, so a line that yields no digest leaves the
        // slot to the next one.
        LineDigest& d = ring_[end_ % ring_.size()];
        if (section_ == Section::kNone || !DigestLine(line, section_, tokens_, d))
            continue;
        d.start = start;
        d.size = static_cast<std::uint32_t>(line.size());
        ++end_;
        fetchSlots(d);
        return true;
    }
}

void DigestAhead::fetchSlots(const LineDigest& d) const
{
    for (size_t p = 0; p < RowsLookedUp(d); ++p)
        rows_.prefetch(d.rowHashes[p]);
    if (ColumnLookedUp(d))
        columns_.prefetch(d.columnHash);
}

void DigestAhead::fetchNames(const LineDigest& d) const
{
    for (size_t p = 0; p < RowsLookedUp(d); ++p)
        rows_.prefetchName(d.rowHashes[p]);
    if (d.section == Section::kBounds)
        columns_.prefetchName(d.columnHash);
}

} // namespace quillet
