#pragma once
// What the tests of the model roads share: the unbounded-variables question and small file
// helpers.
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace testing_support {

inline const char* const kUnboundedQuestion =
    "WARNING. The model has at least one unbounded variable, which may cause problems in analyzing functions. "
    "It is strongly recommended that you use the Variable Workshop to set smaller temporary bounds.\r\n"
    " Do you wish to see the list of unbounded variables?";

// Writes `text` to `path` with the file mode `mode`.
inline void writeText(const std::string& path, const std::string& text, mode_t mode = 0644)
{
    std::ofstream(path, std::ios::binary) << text;
    ::chmod(path.c_str(), mode);
}

inline bool exists(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace testing_support
