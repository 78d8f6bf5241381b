#pragma once
// A scratch file or folder of a benchmark in the temporary folder, named with the process id so
// that benchmarks run at the same time (in two checkouts, say) never share one.
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

inline std::filesystem::path benchScratch(const std::string& name)
{
    return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
}

// Writes a file just made out to the disk and reads it through once, so that no reader pays
// for its write-back or finds it colder than the next.
inline void settleFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return;
    ::fsync(fd);
    std::vector<char> chunk(1 << 20);
    while (::read(fd, chunk.data(), chunk.size()) > 0) {
    }
    ::close(fd);
}
