#include "lpmodel/SimplificationLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {

namespace {
constexpr size_t kFlushAt = size_t(1) << 16;
} // namespace

SimplificationLog::SimplificationLog(const std::string& path) : path_(path)
{
    // A file made here can go again; an existing one (an earlier log, or a link the user
    // made) is written over from its start and cut to length at the close, never removed.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    created_ = fd_ >= 0;
    if (fd_ < 0 && errno == EEXIST)
        fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) {
        fail("could not be created: ", errno);
        return;
    }
    struct stat st {};
    regular_ = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    size_ = regular_ ? static_cast<std::uint64_t>(st.st_size) : 0;
}

SimplificationLog::~SimplificationLog()
{
    close();
}

bool SimplificationLog::begin(std::uint64_t room, std::string_view firstLine)
{
    if (fd_ < 0)
        return false;
    if (regular_) {
        const int error = ::posix_fallocate(fd_, 0, static_cast<off_t>(room + firstLine.size() + 2));
        // A file system that cannot set room aside leaves the checked writes.
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL)
            fail("could not be written: ", error);
    }
    if (failure_.empty()) {
        writeLine(firstLine);
        flush();
    }
    if (failure_.empty())
        return true;
    giveUp();
    return false;
}

void SimplificationLog::writeLine(std::string_view line)
{
    if (fd_ < 0 || !failure_.empty())
        return;
    buffer_.append(line);
    buffer_.append("\r\n");
    if (buffer_.size() >= kFlushAt)
        flush();
}

bool SimplificationLog::close()
{
    if (fd_ < 0)
        return failure_.empty();
    flush();
    // The room set aside and not used goes, and so does the rest of an earlier, longer log.
    if (regular_ && ::ftruncate(fd_, static_cast<off_t>(written_)) != 0)
        fail("could not be written: ", errno);
    if (::close(fd_) != 0)
        fail("could not be written: ", errno);
    fd_ = -1;
    return failure_.empty();
}

void SimplificationLog::flush()
{
    const char* p = buffer_.data();
    size_t left = failure_.empty() ? buffer_.size() : 0;
    while (left > 0) {
        const ssize_t done = ::write(fd_, p, left);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            fail("could not be written: ", done < 0 ? errno : EIO);
            break;
        }
        p += done;
        left -= static_cast<size_t>(done);
        written_ += static_cast<std::uint64_t>(done);
    }
    buffer_.clear();
}

void SimplificationLog::fail(const char* what, int error)
{
    if (failure_.empty())
        failure_ = what + std::string(std::strerror(error));
}

// A log refused at its start leaves the file as it found it.
void SimplificationLog::giveUp()
{
    if (regular_ && !created_ && ::ftruncate(fd_, static_cast<off_t>(size_)) != 0) {
        // The earlier log keeps its lines and some room after them.
    }
    ::close(fd_);
    fd_ = -1;
    if (created_)
        ::unlink(path_.c_str());
}

} // namespace quillet
