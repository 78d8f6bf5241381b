/*
 * Finds and creates folders, with an empty string or false for failure. The start folder is read
 * once into a constant; the work folder is only named, not created.
 */
#include "platform/Folders.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace platform {

namespace {

std::string envOrEmpty(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string currentFolder()
{
    std::error_code ec;
    std::string path = std::filesystem::current_path(ec).string();
    return ec ? std::string() : path;
}

// Taken while the library loads, before main() runs.
const std::string startFolder = currentFolder();

} // namespace

std::string WorkFolder()
{
    std::string home = envOrEmpty("VARNIX_HOME");
    if (home.empty()) {
        std::string data = envOrEmpty("XDG_DATA_HOME");
        // A relative XDG_DATA_HOME counts as unset.
        if (data.empty() || data.front() != '/') {
            std::string user = envOrEmpty("HOME");
            data = (user.empty() ? std::string("/tmp") : user) + "/.local/share";
        }
        home = data + "/varnix";
    }
    // The length test keeps a lone "/" from becoming empty.
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return home;
}

bool MakeFolder(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const auto slash = path.find_last_of('/');
    // Parents come first: with only "/a" there, "/a/b/c" makes "/a/b" in the inner call.
    if (slash != std::string::npos && slash > 0 && !MakeFolder(path.substr(0, slash)))
        return false;
    // EEXIST is success: for "a/b/" the inner call has just made the folder.
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

const std::string& StartFolder()
{
    return startFolder;
}

} // namespace platform
