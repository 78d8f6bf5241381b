/*
 * Keeps one folder for the whole process, set by RememberModelFile and read by DialogStartFolder.
 */
#include "lpmodel/DialogFolder.h"

#include "platform/Folders.h"

#include <filesystem>

namespace quillet {

namespace {
std::string& lastFolder()
{
    static std::string folder;
    return folder;
}
} // namespace

std::string DialogStartFolder()
{
    return lastFolder().empty() ? platform::StartFolder() : lastFolder();
}

void RememberModelFile(const std::string& path)
{
    std::error_code ec;
    // Made absolute first, so that a bare file name gives the current folder, not an empty one.
    std::filesystem::path folder = std::filesystem::absolute(path, ec).parent_path();
    if (!ec && !folder.empty())
        lastFolder() = folder.string();
}

} // namespace quillet
