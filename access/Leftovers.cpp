#include "access/Leftovers.h"

#include "platform/DoEvents.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace varnix {

namespace {

// How long a busy file or folder is retried before it is left.
constexpr auto kBusyWait = std::chrono::milliseconds(500);

class Folder {
public:
    // A folder inside `parent`; a link is not opened.
    Folder(int parent, const std::string& name)
        : fd_(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
    {
    }
    // The work folder itself, by its path.
    explicit Folder(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~Folder()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // The names of the entries, "." and ".." left out.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        const int copy = ::dup(fd_);
        if (copy < 0)
            return result;
        DIR* dir = ::fdopendir(copy);
        if (!dir) {
            ::close(copy);
            return result;
        }
        ::rewinddir(dir);
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                result.push_back(name);
        }
        ::closedir(dir);
        return result;
    }

    // True when the entry is a real folder (a link to one is not).
    bool isFolder(const std::string& name) const
    {
        struct stat st{};
        return ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
    }

    bool exists(const std::string& name) const
    {
        struct stat st{};
        return ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    }

    // Removes an entry (a file or link with flags 0, an empty folder with AT_REMOVEDIR),
    // retrying a busy one for a short while, yielding between the tries.
    bool remove(const std::string& name, int flags) const
    {
        const auto deadline = std::chrono::steady_clock::now() + kBusyWait;
        for (;;) {
            if (::unlinkat(fd_, name.c_str(), flags) == 0 || errno == ENOENT)
                return true;
            if ((errno != EBUSY && errno != ETXTBSY) || std::chrono::steady_clock::now() >= deadline)
                return false;
            platform::DoEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Removes every entry that is not a folder, where `match` says so.
    void removeFiles(const std::function<bool(const std::string&)>& match) const
    {
        for (const std::string& name : names())
            if (match(name) && !isFolder(name))
                remove(name, 0);
    }

private:
    int fd_;
};

bool startsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool endsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Deletes the files of the folder `name` in `parent`, then the folder; left as it is when
// something in it cannot be deleted.
void removeFolderWithFiles(const Folder& parent, const std::string& name)
{
    {
        Folder folder(parent.fd(), name);
        if (!folder.isOpen())
            return;
        folder.removeFiles([](const std::string&) { return true; });
    }
    parent.remove(name, AT_REMOVEDIR);
}

} // namespace

void DeleteLeftovers(const std::string& folderPath)
{
    Folder work(folderPath);
    if (!work.isOpen())
        return;

    work.removeFiles([](const std::string& n) { return n == "genmodel"; });
    work.removeFiles([](const std::string& n) { return n == "tightmod"; });
    work.removeFiles([](const std::string& n) { return startsWith(n, "VRXMODEL."); });

    // Folders named 225...: one at a time, searching again after each, skipping those that
    // could not be removed.
    std::set<std::string> left;
    for (;;) {
        std::string next;
        for (const std::string& n : work.names())
            if (startsWith(n, "225") && !left.count(n) && work.isFolder(n)) {
                next = n;
                break;
            }
        if (next.empty())
            break;
        removeFolderWithFiles(work, next);
        if (work.exists(next))
            left.insert(next);
    }

    work.removeFiles([](const std::string& n) { return endsWith(n, ".lst"); });
    if (work.isFolder("VRXMODEL"))
        removeFolderWithFiles(work, "VRXMODEL");
}

} // namespace varnix
