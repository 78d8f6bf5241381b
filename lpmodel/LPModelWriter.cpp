// Saving the model as an MPS file: the save dialog, the backup of the model's own file, and
// a write that replaces the target only once the new file is complete.
#include "lpmodel/DialogFolder.h"
#include "lpmodel/FileNames.h"
#include "lpmodel/LPModel.h"
#include "lpmodel/MpsWriter.h"

#include "platform/Prompts.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {

namespace fs = std::filesystem;

namespace {

constexpr std::int16_t kNotWritten = 1;
constexpr std::int16_t kCancelled = 0;

std::string cannotWrite(const std::string& path, const std::string& reason)
{
    return "The file " + path + " could not be written: " + reason + ".";
}

// The file that a save replaces: the target itself, or the file a symbolic link names.
std::string replacedFile(const std::string& target)
{
    std::error_code ec;
    if (fs::is_symlink(target, ec)) {
        fs::path real = fs::canonical(target, ec);
        if (!ec)
            return real.string();
    }
    return target;
}

// A new file written beside the one it will replace, renamed over it when complete.
class ReplacementFile {
public:
    explicit ReplacementFile(const std::string& target) : target_(replacedFile(target))
    {
        fs::path folder = fs::path(target_).parent_path();
        std::string pattern = (folder.empty() ? fs::path(".") : folder).string() + "/."
                              + fs::path(target_).filename().string() + ".XXXXXX";
        path_ = pattern;
        fd_ = ::mkstemp(path_.data());
        if (fd_ < 0) {
            error_ = std::strerror(errno);
            return;
        }
        created_ = true;
        // The new file keeps the old one's permissions, or takes the usual ones.
        struct stat st {};
        mode_t mode;
        if (::stat(target_.c_str(), &st) == 0) {
            mode = st.st_mode & 07777;
        } else {
            mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        ::fchmod(fd_, mode);
    }
    ~ReplacementFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (created_ && !committed_)
            ::unlink(path_.c_str());
    }

    int fd() const { return fd_; }
    const std::string& error() const { return error_; }

    // Closes the new file and puts it in the target's place; false (with error()) if not.
    bool commit()
    {
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 || ::rename(path_.c_str(), target_.c_str()) != 0) {
            error_ = std::strerror(errno);
            return false;
        }
        committed_ = true;
        return true;
    }

private:
    std::string target_;
    std::string path_;
    int fd_ = -1;
    bool created_ = false;
    bool committed_ = false;
    std::string error_;
};

} // namespace

std::int16_t LPModel::SaveAsMPSFile()
{
    platform::FileRequest request;
    request.title = "Save As...";
    request.filter = "MPS files (*.mps)|*.mps|all files (*.*)|*.*";
    request.defaultExt = ".mps";
    request.initialDir = DialogStartFolder();
    std::string path = platform::prompts().saveFile(request).value_or("");
    if (path.empty()) {
        platform::prompts().beep();
        return kCancelled;
    }
    return SaveMPSFile(path);
}

std::int16_t LPModel::SaveMPSFile(const std::string& FileLoc)
{
    if (FileLoc.empty())
        return kNotWritten;
    if (mNumElements == 0) {
        message("No elements in the model.  Aborting save.");
        return kNotWritten;
    }

    // While the model's own file is overwritten, a copy of it is kept; it stays when the
    // save fails.
    std::string backup;
    std::error_code ec;
    if (FileLoc == mFileLocation && fs::exists(mFileLocation, ec)) {
        backup = SiblingName(mFileLocation, "bkp");
        fs::remove(backup, ec);
        if (!ec)
            fs::copy_file(mFileLocation, backup, ec);
        if (ec) {
            message(cannotWrite(backup, ec.message()));
            return kNotWritten;
        }
    }

    ReplacementFile file(FileLoc);
    if (file.fd() < 0) {
        message(cannotWrite(FileLoc, file.error()));
        return kNotWritten;
    }
    MpsWriter writer(*this, file.fd());
    if (!writer.write()) {
        message(writer.refusal().empty() ? cannotWrite(FileLoc, writer.error()) : writer.refusal());
        return kNotWritten;
    }
    if (!file.commit()) {
        message(cannotWrite(FileLoc, file.error()));
        return kNotWritten;
    }

    if (writer.usedFreeForm())
        message("The file written is not a standard MPS file, since at least one of the row or column names or "
                "element values was too long");
    if (!backup.empty())
        fs::remove(backup, ec);
    mFileLocation = FileLoc;
    RememberModelFile(FileLoc);
    return kStatusOK;
}

} // namespace quillet
