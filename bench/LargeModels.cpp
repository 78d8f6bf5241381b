/*
 * Turns a folder of .mps.gz files into plain .mps files in a scratch folder, running gzip where no
 * non-empty copy exists yet, and lists the ones that are ready. A missing source folder gives an
 * empty list. The list follows directory order, which is not sorted.
 */
#include "bench/LargeModels.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// gzip -dc source > target, without a shell.
bool decompress(const std::string& source, const std::string& target)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const char* argv[] = {"gzip", "-dc", source.c_str(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "gzip", &actions, nullptr, const_cast<char* const*>(argv), nullptr);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // After a failed spawn there is no child, so rc is tested before waitpid. The partial target
    // is removed, or the next run would take it for a finished file.
    if (rc != 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fs::remove(target);
        return false;
    }
    return true;
}

} // namespace

std::vector<BenchModel> largePublicModels(const std::string& from, const std::string& scratch)
{
    std::vector<BenchModel> models;
    std::error_code ec;
    if (!fs::is_directory(from, ec))
        return models;
    fs::create_directories(scratch, ec);
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 7 || name.compare(name.size() - 7, 7, ".mps.gz") != 0)
            continue;
        // From afiro.mps.gz, dropping 3 characters gives the file afiro.mps, and dropping 7 gives
        // the title afiro.
        const std::string target = (fs::path(scratch) / name.substr(0, name.size() - 3)).string();
        if ((fs::exists(target) && fs::file_size(target) > 0) || decompress(entry.path().string(), target))
            models.push_back({name.substr(0, name.size() - 7), target});
        else
            std::fprintf(stderr, "could not decompress %s\n", entry.path().c_str());
    }
    return models;
}
