/*
 * Keeps the work folder's path in one string, from which the other paths are built.
 */
#include "core/AppPath.h"

#include "platform/Folders.h"

namespace varnix {

namespace {
std::string& appPath()
{
    // Built on the first call, so static initialisers in other files can already use it.
    static std::string p;
    return p;
}

} // namespace

bool InitAppPath()
{
    appPath() = platform::WorkFolder();
    return platform::MakeFolder(appPath());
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
