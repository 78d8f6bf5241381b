#pragma once
// The whole content of a file, byte for byte ("" when it cannot be read), for tests that check
// what the program wrote; and a file written with a given content.
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace testing_support
