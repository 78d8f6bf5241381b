/*
 * Reads a file through one buffer and hands out its lines, ended by CR, LF or CR LF, as views into
 * that buffer. OpenFile owns the descriptor and what was measured at opening; LineReader reads
 * through it with pread at an offset of its own. The reading methods move begin_ towards end_ and
 * call refill when the buffer holds no line end, while peek just looks. A view lasts until a later
 * call refills or moves the buffer. While noting is on, reads are recorded with checksums, in the
 * form that OpenFile::unchanged compares.
 */
#include "lpmodel/LineReader.h"

#include "lpmodel/Checksum.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillet {

namespace {

constexpr size_t kChunk = 1 << 18; // grows to hold the longest line read whole

// The first CR or LF of text[0, n), or n; reads up to 15 characters past n.
size_t lineEnd(const char* text, size_t n)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (size_t i = 0; i < n; i += 16) {
        // The last block may reach past n, which the padding behind the buffer's contents allows
        // for.
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const unsigned hits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf))));
        // The lowest set bit is the first hit. One past the end is cut back: with n = 20, a hit at
        // byte 9 of the block at 16 gives 25, and min makes it 20, meaning none.
        if (hits != 0)
            return std::min(n, i + static_cast<size_t>(__builtin_ctz(hits)));
    }
    return n;
#else
    for (size_t i = 0; i < n; ++i)
        if (text[i] == '\r' || text[i] == '\n')
            return i;
    return n;
#endif
}

// The last CR or LF of text[0, n), or n.
size_t lastLineEnd(const char* text, size_t n)
{
    const void* lf = ::memrchr(text, '\n', n);
    const void* cr = ::memrchr(text, '\r', n);
    // A character not found gives null, which ranks below a found position, so max picks the later
    // of the two ends.
    const char* last = static_cast<const char*>(std::max(lf, cr));
    return last ? static_cast<size_t>(last - text) : n;
}

} // namespace

std::shared_ptr<const OpenFile> OpenFile::open(const std::string& path, std::string& error)
{
    // The file opened is the file measured: its size is asked of the open file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    const bool measured = ::fstat(fd, &st) == 0;
    if (!measured || S_ISDIR(st.st_mode)) {
        // The text is made before the close, which could change errno.
        error = measured ? "it is a folder, not a file" : std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::shared_ptr<const OpenFile>(new OpenFile(fd, st));
}

OpenFile::~OpenFile()
{
    ::close(fd_);
}

// A changed size settles the matter, and so do equal times. When just the times differ, the pieces
// noted are read again, so a file rewritten with the same bytes there still counts as unchanged.
bool OpenFile::unchanged(const std::vector<ReadPiece>& pieces) const
{
    struct stat now {};
    const auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
    if (::fstat(fd_, &now) != 0 || now.st_size != opened_.st_size)
        return false;
    if (same(now.st_mtim, opened_.st_mtim) && same(now.st_ctim, opened_.st_ctim))
        return true;
    return piecesUnchanged(pieces);
}

bool OpenFile::piecesUnchanged(const std::vector<ReadPiece>& pieces) const
{
    std::vector<char> bytes;
    for (const ReadPiece& piece : pieces) {
        bytes.resize(piece.size);
        size_t got = 0;
        // pread may deliver less than asked, so it is repeated until the piece is whole; a result
        // of 0 means the file now ends too early.
        while (got < piece.size) {
            const ssize_t n = ::pread(fd_, bytes.data() + got, piece.size - got, static_cast<off_t>(piece.offset) + got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            got += static_cast<size_t>(n);
        }
        if (Checksum(bytes.data(), piece.size) != piece.sum)
            return false;
    }
    return true;
}

LineReader::LineReader(const std::string& path)
{
    file_ = OpenFile::open(path, error_);
    start();
}

LineReader::LineReader(std::shared_ptr<const OpenFile> file) : file_(std::move(file))
{
    start();
}

void LineReader::start()
{
    if (!file_)
        return;
    // One character more than the file holds: a file of 100 gets room for 101, so reading it whole
    // does not fill the buffer, and the refill that finds the end moves nothing.
    buffer_.resize(std::min<size_t>(kChunk, static_cast<size_t>(file_->size()) + 1) + kPadding, ' ');
}

void LineReader::noteReads(bool on)
{
    noting_ = on;
    // What is already in the buffer will not pass through refill again, so it is noted here as one
    // piece.
    if (on && end_ > 0)
        pieces_.push_back({bufferStart_, end_, Checksum(buffer_.data(), end_)});
}

// Moves to a file offset, which should be the start of a line, since a pending LF after a CR is
// forgotten. An offset equal to the buffer's end still counts as inside it.
bool LineReader::rewind(std::int64_t offset)
{
    if (!file_)
        return false;
    // SIZE_MAX matches no begin_, so next will not use the length of an old peek.
    peekBegin_ = SIZE_MAX;
    skipLf_ = tooLong_ = false;
    length_ = 0;
    if (offset >= bufferStart_ && offset <= bufferStart_ + static_cast<std::int64_t>(end_)) {
        begin_ = static_cast<size_t>(offset - bufferStart_); // still in the buffer: nothing is read again
        return true;
    }
    if (offset < 0)
        return false;
    readAt_ = bufferStart_ = offset;
    begin_ = end_ = 0;
    eof_ = false;
    return true;
}

bool LineReader::refill()
{
    if (eof_)
        return false;
    // A full buffer keeps its unread tail (less than kMaxLine) at the front and fills the rest;
    // one with room left fills that, so that a file shorter than the buffer stays whole in it
    // (and a rewind reads nothing again).
    if (end_ == capacity()) {
        const size_t tail = end_ - begin_;
        // Keeps the rule that bufferStart_ plus an index is a file offset: with begin_ at 70 of
        // 100, the tail of 30 moves to the front and bufferStart_ grows by 70.
        bufferStart_ += static_cast<std::int64_t>(begin_);
        peekBegin_ = SIZE_MAX;
        if (begin_ > 0 && tail > 0)
            std::memmove(buffer_.data(), buffer_.data() + begin_, tail);
        begin_ = 0;
        end_ = tail;
        // Still full means that begin_ was 0 and nothing could be dropped, so the buffer doubles
        // to make room.
        if (end_ == capacity())
            buffer_.resize(capacity() * 2 + kPadding, ' ');
    }
    ssize_t got;
    do
        got = ::pread(file_->descriptor(), buffer_.data() + end_, capacity() - end_, static_cast<off_t>(readAt_));
    while (got < 0 && errno == EINTR);
    // A read error ends the reading like the end of the file does; failed_ and error_ tell the two
    // apart.
    if (got <= 0) {
        if (got < 0) {
            failed_ = true;
            error_ = std::strerror(errno);
        }
        eof_ = true;
        return false;
    }
    if (noting_)
        pieces_.push_back({readAt_, static_cast<size_t>(got), Checksum(buffer_.data() + end_, static_cast<size_t>(got))});
    end_ += static_cast<size_t>(got);
    readAt_ += got;
    return true;
}

// The LF of a CR LF may come with the next read, so the flag stays set until there is a character
// to look at.
void LineReader::skipLfOfCrLf()
{
    if (skipLf_ && begin_ < end_) {
        if (buffer_[begin_] == '\n')
            ++begin_;
        skipLf_ = false;
    }
}

bool LineReader::next(std::string_view& line)
{
    if (!file_)
        return false;
    tooLong_ = false;
    std::int64_t passedOver = 0; // characters of a too long line already dropped
    for (;;) {
        skipLfOfCrLf();
        const char* start = buffer_.data() + begin_;
        size_t avail = end_ - begin_;
        // A line just peeked at is not searched again. Its length still holds after a refill that
        // appends, as its end was already found.
        const size_t length = begin_ == peekBegin_ ? peekLength_ : lineEnd(start, avail);
        if (length < avail) {
            // Dropped characters belong to the line: with 5000 dropped and begin_ at offset 8000,
            // it started at 3000.
            lineStart_ = bufferStart_ + static_cast<std::int64_t>(begin_) - passedOver;
            line = std::string_view(start, length);
            begin_ += length + 1;
            skipLf_ = start[length] == '\r';
            return finish(line, passedOver);
        }
        if (avail >= kMaxLine) {
            // Too long to keep: drop what there is and look for the line's end further on.
            if (passedOver == 0)
                firstOfLong_ = *start;
            passedOver += static_cast<std::int64_t>(avail);
            begin_ = end_;
        }
        if (!refill()) {
            // Nothing left and nothing dropped is the end. Otherwise the file's last line lacks a
            // line end and is still delivered.
            if (begin_ == end_ && passedOver == 0)
                return false;
            lineStart_ = bufferStart_ + static_cast<std::int64_t>(begin_) - passedOver;
            line = std::string_view(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            return finish(line, passedOver);
        }
    }
}

// Hands out as many whole lines as the buffer holds, in one view without the last line end. From
// "A\nB\nC" comes "A\nB", and C waits for the next call. If the last end is CR LF, its CR stays in
// the view. A line too long to keep is passed over without being reported, unlike in next.
bool LineReader::nextLines(std::string_view& lines)
{
    if (!file_)
        return false;
    peekBegin_ = SIZE_MAX;
    tooLong_ = false;
    bool passingOver = false; // inside a line too long to keep
    for (;;) {
        skipLfOfCrLf();
        const char* start = buffer_.data() + begin_;
        const size_t avail = end_ - begin_;
        const size_t end = passingOver ? lineEnd(start, avail) : lastLineEnd(start, avail);
        if (end < avail) {
            begin_ += end + 1;
            skipLf_ = start[end] == '\r';
            // The end found while passing over closes the dropped line, so the loop goes on with
            // what follows it.
            if (!std::exchange(passingOver, false)) {
                lineStart_ = bufferStart_ + static_cast<std::int64_t>(start - buffer_.data());
                lines = std::string_view(start, end);
                return true;
            }
            continue;
        }
        if (passingOver || avail >= kMaxLine) {
            begin_ = end_;
            passingOver = true;
        }
        if (!refill()) {
            if (begin_ == end_)
                return false;
            lineStart_ = bufferStart_ + static_cast<std::int64_t>(begin_);
            lines = std::string_view(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            return true;
        }
    }
}

// Looks at the buffer alone: -1 means that it has no unread character, which can also be so before
// a refill.
std::int64_t LineReader::nextStart() const
{
    size_t begin = begin_;
    if (skipLf_ && begin < end_ && buffer_[begin] == '\n')
        ++begin;
    return begin < end_ ? bufferStart_ + static_cast<std::int64_t>(begin) : -1;
}

// A shortcut for a caller that expects the line's length. Just the character at that place is
// tested, so the caller must know that no line end comes earlier. If the guess does not fit, next
// takes over from an unchanged state.
bool LineReader::nextOfLength(size_t length, std::string_view& line)
{
    size_t begin = begin_;
    if (skipLf_ && begin < end_ && buffer_[begin] == '\n')
        ++begin;
    if (!file_ || begin >= end_ || length >= end_ - begin
        || (buffer_[begin + length] != '\r' && buffer_[begin + length] != '\n'))
        return next(line);
    const char* start = buffer_.data() + begin;
    lineStart_ = bufferStart_ + static_cast<std::int64_t>(begin);
    line = std::string_view(start, length);
    begin_ = begin + length + 1;
    skipLf_ = start[length] == '\r';
    return finish(line, 0);
}

// Does not refill, so false may just mean that the line's end is not in the buffer yet. The
// remembered start lies behind a pending LF, where begin_ will stand once next has skipped it.
bool LineReader::peek(std::string_view& line) const
{
    size_t begin = begin_;
    if (skipLf_ && begin < end_ && buffer_[begin] == '\n')
        ++begin;
    const size_t avail = end_ - begin;
    const size_t length = lineEnd(buffer_.data() + begin, avail);
    if (length >= avail)
        return false;
    line = std::string_view(buffer_.data() + begin, length);
    peekBegin_ = begin;
    peekLength_ = length;
    return true;
}

// A line over kMaxLine is handed out empty with tooLong_ set, while length_ keeps its full length,
// dropped characters included.
bool LineReader::finish(std::string_view& line, std::int64_t passedOver)
{
    length_ = passedOver + static_cast<std::int64_t>(line.size());
    tooLong_ = length_ > static_cast<std::int64_t>(kMaxLine);
    if (tooLong_)
        line = {};
    return true;
}

} // namespace quillet
