#pragma once
// A scratch file or folder of a benchmark in the temporary folder, named with the process id so
// that benchmarks run at the same time (in two checkouts, say) never share one.
#include <filesystem>
#include <string>
#include <unistd.h>

inline std::filesystem::path benchScratch(const std::string& name)
{
    return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
}
