#include "core/AppPath.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace varnix {

namespace {
std::string& appPath()
{
    static std::string p;
    return p;
}

std::string envOrEmpty(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string workFolderFromEnvironment()
{
    std::string home = envOrEmpty("VARNIX_HOME");
    if (home.empty()) {
        std::string data = envOrEmpty("XDG_DATA_HOME");
        if (data.empty() || data.front() != '/') {
            std::string user = envOrEmpty("HOME");
            data = (user.empty() ? std::string("/tmp") : user) + "/.local/share";
        }
        home = data + "/varnix";
    }
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return home;
}

// Creates `path` and its missing parents; the last one with mode 0700.
bool makeFolder(const std::string& path)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const auto slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeFolder(path.substr(0, slash)))
        return false;
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}
} // namespace

bool InitAppPath()
{
    appPath() = workFolderFromEnvironment();
    return makeFolder(appPath());
}

const std::string& AppPath()
{
    if (appPath().empty())
        InitAppPath();
    return appPath();
}

std::string ScratchDir()
{
    return AppFile("VRXMODEL");
}

std::string AppFile(const std::string& name)
{
    return AppPath() + "/" + name;
}

} // namespace varnix
