/*
 * Swaps the extension through std::filesystem, and appends it instead when the swap would change
 * nothing.
 */
#include "lpmodel/FileNames.h"

#include <filesystem>

namespace quillet {

std::string SiblingName(const std::string& path, const std::string& extension)
{
    std::string name = std::filesystem::path(path).replace_extension(extension).string();
    return name == path ? path + "." + extension : name;
}

} // namespace quillet
