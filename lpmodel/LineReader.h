#pragma once
// Reads a text file line by line through a large buffer. A line ends at LF, CR LF or a lone
// CR; the ends are not part of the line. Sizes are 64-bit, so files over 2 GiB read. A line
// longer than kMaxLine characters is passed over without being held in memory: next() gives
// it as an empty line, and tooLong() tells it from a truly empty one. At least kPadding
// characters after the end of every line it gives may be read (they are not part of it).
//
// Several readers may read one open file side by side, each from where it stands: they read
// the file that was opened, whatever becomes of its path meanwhile.
#include "lpmodel/Checksum.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace quillet {

// A file opened for reading, as it was when it was opened.
class OpenFile {
public:
    // Opens `path`; on failure, nullptr and the reason in `error`.
    static std::shared_ptr<const OpenFile> open(const std::string& path, std::string& error);
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int descriptor() const { return fd_; }
    std::int64_t size() const { return static_cast<std::int64_t>(opened_.st_size); }
    // The `pieces` read are still the file's. When the file's size, modification time and status
    // change time are as they were when it was opened, nobody wrote to it; when only its times
    // moved (a change of its mode, its names or its access time moves the status change time),
    // the pieces are read again and compared.
    bool unchanged(const std::vector<ReadPiece>& pieces) const;

private:
    OpenFile(int fd, const struct stat& opened) : fd_(fd), opened_(opened) {}
    bool piecesUnchanged(const std::vector<ReadPiece>& pieces) const;

    int fd_;
    struct stat opened_;
};

class LineReader {
public:
    // Opens `path`; ok() tells whether it could be opened, error() why not.
    explicit LineReader(const std::string& path);
    // Another reader of a file open already, from its first line.
    explicit LineReader(std::shared_ptr<const OpenFile> file);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool ok() const { return file_ != nullptr; }
    const std::string& error() const { return error_; }
    std::int64_t size() const { return file_ ? file_->size() : 0; }
    const std::shared_ptr<const OpenFile>& file() const { return file_; }
    // A read of the file failed (error() says why); the lines stop there.
    bool failed() const { return failed_; }
    // Whether what is read from now on is noted among the pieces read (it is unless turned
    // off); on again, the buffer's characters are noted too.
    void noteReads(bool on);
    const std::vector<ReadPiece>& piecesRead() const { return pieces_; }
    std::vector<ReadPiece> takePiecesRead() { return std::move(pieces_); }

    static constexpr size_t kMaxLine = size_t(1) << 20;
    static constexpr size_t kPadding = 64;

    // Back to the first line, or to the line that starts `offset` characters into the file.
    bool rewind(std::int64_t offset = 0);

    // The next line, valid until the next call; false at the end of the file.
    bool next(std::string_view& line);
    // The whole lines the buffer holds from where the reader stands, at least one: the text up
    // to the last line end in it (without that end), valid until the next call; lineStart() is
    // where the text starts. Lines longer than kMaxLine are passed over. False at the end.
    bool nextLines(std::string_view& lines);
    // Where the next line starts, when the buffer shows it already; -1 when it does not.
    std::int64_t nextStart() const;
    // next() for a line known to be `length` characters long (another reader of the same file
    // found it so): when the buffer holds it whole with its end right after it, it is taken
    // without looking for its end.
    bool nextOfLength(size_t length, std::string_view& line);
    // The next line, when it is whole in the buffer already; it stays valid through the next
    // call of next(), which gives it again. False when it is not (nothing is read to see it).
    bool peek(std::string_view& line) const;
    // The last line given was longer than kMaxLine; length() is its length and firstOfLong()
    // its first character.
    bool tooLong() const { return tooLong_; }
    char firstOfLong() const { return firstOfLong_; }
    std::int64_t length() const { return length_; }
    // Where the last line given starts in the file.
    std::int64_t lineStart() const { return lineStart_; }

private:
    void start();
    bool refill();
    // Passes over the LF of a CR LF whose CR ended the last line given, once it is read.
    void skipLfOfCrLf();
    size_t capacity() const { return buffer_.size() - kPadding; }
    bool finish(std::string_view& line, std::int64_t passedOver);

    std::shared_ptr<const OpenFile> file_;
    std::string error_;
    bool failed_ = false;
    bool noting_ = true;
    std::vector<ReadPiece> pieces_;
    std::vector<char> buffer_;
    std::int64_t bufferStart_ = 0; // where buffer_[0] stands in the file
    std::int64_t readAt_ = 0;      // where the next read of the file starts
    std::int64_t lineStart_ = 0;
    size_t begin_ = 0; // first unread character
    size_t end_ = 0;   // end of the characters in the buffer
    bool eof_ = false;
    bool skipLf_ = false; // the last line ended with CR: an LF right after it belongs to it
    bool tooLong_ = false;
    char firstOfLong_ = 0;
    std::int64_t length_ = 0;
    // The line peek() found: where it begins in the buffer (SIZE_MAX: none) and its length, so
    // that next() need not look for its end again.
    mutable size_t peekBegin_ = SIZE_MAX;
    mutable size_t peekLength_ = 0;
};

} // namespace quillet
