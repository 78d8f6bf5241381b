#pragma once
// While the reading proper goes through a model with a large COLUMNS section, threads of their
// own go ahead of it through the same file, each through alternate blocks of it (one thread:
// the whole file): a thread splits each data line, reads its values and hashes its names, and
// hands that over through a ring of its own. The reading proper takes a line's digest, and
// with it the line's length, when it is there, and does the work itself when it is not (the
// thread fell behind, or the line has an unusual number of fields); nothing it shows or asks
// changes. The threads keep off the processor the reading proper runs on (beside it they would
// take half its time); on a busy machine they get their fair share of the others, fall behind
// where that is little, and the reading proper then reads on as it would alone.
#include "lpmodel/Checksum.h"
#include "lpmodel/MpsSection.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quillet {

// What the thread ahead read of one data line of its section: the hashes of the names the line looks up (ROWS: its row; COLUMNS: its column
// and rows; RHS, RANGES: its rows; BOUNDS: its column) and its values (COLUMNS, RHS, RANGES:
// one a pair; BOUNDS: the fourth field's). With rowsFound (COLUMNS), the rows' numbers too
// (kNotFound: none of that name).
struct LineDigest {
    std::int64_t start = -1; // where the line starts in the file
    std::uint32_t size = 0;  // the line's length
    Section section = Section::kNone;
    std::uint8_t tokens = 0;
    bool numeric = false;    // every value is a number: values hold them
    std::uint32_t tokenAt[5] = {}, tokenSize[5] = {};
    double values[2] = {0, 0};
    std::uint64_t columnHash = 0, rowHashes[2] = {0, 0};
    bool rowsFound = false;
    std::int32_t rows[2] = {-1, -1};
};

class LineReader;
class NameTable;
class OpenFile;

// How many rows, and whether a column, a digested line of its section looks up.
inline size_t RowsLookedUp(const LineDigest& d)
{
    switch (d.section) {
    case Section::kRows: return 1;
    case Section::kColumns:
    case Section::kRhs:
    case Section::kRanges: return d.tokens == 5 ? 2 : 1;
    default: return 0;
    }
}

inline bool ColumnLookedUp(const LineDigest& d)
{
    return d.section == Section::kColumns || d.section == Section::kBounds;
}

class ReadAhead {
public:
    // Starts the thread on its own reader of `file`. Of `lanes` threads ahead, this one, the
    // `lane`-th, digests the lines that start in every lanes-th block of kBlockBytes from its
    // own (one lane: every line). It looks rows up in `rows` only once rowsAreRead() was
    // called, and never in a file where a ROWS section follows a COLUMNS one.
    ReadAhead(std::shared_ptr<const OpenFile> file, const NameTable& rows, const MpsFileLayout& layout, int lane,
              int lanes);
    // Stops the thread and waits for it: what it read of the file.
    const std::vector<ReadPiece>& stop();
    // The reading proper runs on `processor` now: the thread moves off it.
    void readerOn(int processor) { readerProcessor_.store(processor, std::memory_order_relaxed); }
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The digest of the line that starts at `start`, when the thread has it; digests of lines
    // before it are dropped. Valid until the next call.
    const LineDigest* take(std::int64_t start);
    // The reader had to read the data line at `start` itself: it reads on by itself up to the
    // place returned, without asking for digests, and the thread gets ahead of that place.
    std::int64_t missed(std::int64_t start);
    // A digest `lines` further on than the last taken, when there is one already.
    const LineDigest* peek(size_t lines) const;
    // The reader is through the rows that come before the first COLUMNS section: from now on,
    // in a file with no ROWS section after a COLUMNS one, nothing changes the rows' names.
    void rowsAreRead() { rowsRead_.store(true, std::memory_order_release); }
    // Which of `lanes` threads ahead digests the line that starts at `start`.
    static int laneOf(std::int64_t start, int lanes);
    static constexpr std::int64_t kBlockBytes = std::int64_t(1) << 15;

private:
    // What a thread carries from line to line: the section, and its buffers.
    struct Walk {
        Section section = Section::kNone;
        std::vector<std::string_view> tokens;
        LineDigest digest;
    };
    // Digests the lines from where `file` stands up to the first that starts at `to` or after;
    // false at ENDATA, at the file's end, or when the thread is to stop.
    bool digestLines(LineReader& file, std::int64_t to, Walk& walk);
    static constexpr size_t kRing = 2048;
    // Each side tells the other how far it is every kBatch lines, so that the two counts do
    // not travel between the processors' caches on every line.
    static constexpr size_t kBatch = 16;
    void run(const std::shared_ptr<const OpenFile>& file);
    // Digests the lines of this lane's blocks (one lane: of the whole file).
    void digestBlocks(LineReader& file);
    // Puts a digest of a line of `tokens` in the ring, when there is room or once there is.
    bool put(const LineDigest& digest, const std::vector<std::string_view>& tokens);
    // Looks up the rows of the digests put since the last publish(), and hands them over.
    void publish();

    std::vector<LineDigest> ring_;
    alignas(64) std::atomic<size_t> produced_{0}; // digests put in the ring
    alignas(64) std::atomic<size_t> consumed_{0}; // the ring's places below this are free again
    std::atomic<bool> quit_{false};
    std::atomic<int> readerProcessor_;
    // The thread's own: the processors it may use, and the one it keeps off (-1: none yet).
    std::vector<int> usable_;
    int keptOff_ = -1;
    void keepOffReader();
    std::vector<ReadPiece> piecesRead_; // the thread's, until it ends
    std::atomic<bool> rowsRead_{false};
    // Where the reader found no digest (-1: nowhere yet): it reads the lines from there to
    // kLeadBytes on itself, and the thread goes on past them rather than digest lines the
    // reader has passed.
    alignas(64) std::atomic<std::int64_t> readerAt_{-1};
    static constexpr std::int64_t kLeadBytes = 1 << 12;
    const NameTable& rows_;
    const MpsFileLayout layout_;
    const bool rowsStay_;     // rows may be looked up (no ROWS section after a COLUMNS one)
    const int lane_, lanes_;
    // The thread's own: digests put, and the free places it saw last.
    alignas(64) size_t put_ = 0;
    size_t freeBelow_ = 0;
    // The rows' names of the digests put since the last publish(), in order: (offset, size)
    // in pendingText_.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pendingNames_;
    std::string pendingText_;
    // The reader's own: ring_[taken_ - 1] is the digest it holds; the digests it saw last.
    alignas(64) size_t taken_ = 0;
    size_t seen_ = 0;
    std::thread thread_;
};

} // namespace quillet
