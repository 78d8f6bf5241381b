#pragma once
// The simplification log on disk: plain-text lines, each ended by CR LF.
//
// A log that cannot take every line the run may write must be found out before the run
// changes the model, not after. So the log is opened with the room it may need: the file
// system sets that much aside (on a regular file), and the first line is written at once, so
// a full disk, or a log that is a link to a device that takes nothing, refuses the run at the
// start. Every later write and the close are checked as well. A refused log leaves the file as
// it was: an earlier log keeps its lines, and a file the log created goes again.
#include <cstdint>
#include <string>
#include <string_view>

namespace quillet {

class SimplificationLog {
public:
    // Opens (or creates) the file at `path`; see failure().
    explicit SimplificationLog(const std::string& path);
    // Closes the file unchecked when close() was not called.
    ~SimplificationLog();
    SimplificationLog(const SimplificationLog&) = delete;
    SimplificationLog& operator=(const SimplificationLog&) = delete;

    // Sets aside `room` bytes for the lines to come and writes `firstLine` through to the
    // file; false (see failure()) when the log cannot take them. The file is left as it was.
    bool begin(std::uint64_t room, std::string_view firstLine);
    void writeLine(std::string_view line);
    // Writes what is left, cuts the file to the lines written and closes it; false when any
    // write or the close failed.
    bool close();

    // What failed first: "could not be created: " or "could not be written: " and the
    // system's reason; empty while all is well.
    const std::string& failure() const { return failure_; }

private:
    void flush();
    void fail(const char* what, int error);
    void giveUp();

    std::string path_;
    int fd_ = -1;
    bool created_ = false; // the file was made by this log
    bool regular_ = false;
    std::uint64_t size_ = 0;    // of a regular file when it was opened
    std::uint64_t written_ = 0; // bytes written from the file's start
    std::string buffer_;
    std::string failure_;
};

} // namespace quillet
