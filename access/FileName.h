#pragma once
// FileName(path): the file name of `path`, what follows its last "/" (the whole path when it
// has none).
#include <string>

namespace varnix {

inline std::string FileName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace varnix
