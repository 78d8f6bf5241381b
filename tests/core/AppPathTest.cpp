/*
 * Checks how the application folder is chosen from environment variables, created and reported.
 * Each test works under its own temporary root, points the variables there through Environment and
 * calls InitAppPath again, because the chosen path is global state.
 */
#include "core/AppPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>
#include <sys/stat.h>

using namespace varnix;
namespace fs = std::filesystem;

namespace {
// Sets environment variables for one test and puts them back afterwards.
class Environment {
public:
    void set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        // The old value is saved on every call, so setting a name twice saves it twice; no value
        // at all is kept apart from an empty one.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~Environment()
    {
        // Undone in reverse order, so that for a name set twice the value from before the test is
        // written last.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
        // Recomputes the global path, which would otherwise still point into the removed temporary
        // folder.
        InitAppPath();
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::string tempRoot()
{
    // mkdtemp replaces the X's in place, so the string must be writable; a failure gives an empty
    // root.
    std::string pattern = (fs::temp_directory_path() / "varnix-path-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

mode_t mode(const std::string& path)
{
    struct stat st{};
    ::stat(path.c_str(), &st);
    // Keeps the permission bits and drops the file type that st_mode also holds.
    return st.st_mode & 0777;
}
} // namespace

TEST(AppPath, VarnixHomeIsCreatedForTheUserAlone)
{
    const std::string root = tempRoot();
    Environment env;
    env.set("VARNIX_HOME", (root + "/deep/work/").c_str());
    EXPECT_TRUE(InitAppPath());
    EXPECT_EQ(AppPath(), root + "/deep/work");
    EXPECT_TRUE(fs::is_directory(AppPath()));
    EXPECT_EQ(mode(AppPath()), 0700u);
    EXPECT_EQ(ScratchDir(), root + "/deep/work/VRXMODEL");
    EXPECT_EQ(AppFile("settings.vrx"), root + "/deep/work/settings.vrx");
    fs::remove_all(root);
}

TEST(AppPath, WithoutVarnixHomeThePerUserDataFolderIsUsed)
{
    const std::string root = tempRoot();
    Environment env;
    env.set("VARNIX_HOME", nullptr);
    env.set("XDG_DATA_HOME", (root + "/data").c_str());
    EXPECT_TRUE(InitAppPath());
    EXPECT_EQ(AppPath(), root + "/data/varnix");
    EXPECT_EQ(mode(AppPath()), 0700u);

    env.set("XDG_DATA_HOME", "");
    env.set("HOME", (root + "/home").c_str());
    EXPECT_TRUE(InitAppPath());
    EXPECT_EQ(AppPath(), root + "/home/.local/share/varnix");
    EXPECT_TRUE(fs::is_directory(AppPath()));
    fs::remove_all(root);
}

TEST(AppPath, AFolderThatCannotBeCreatedIsReported)
{
    const std::string root = tempRoot();
    // A regular file stands where a parent folder is needed, so creation fails whatever the user's
    // rights.
    std::ofstream(root + "/file") << "x";
    Environment env;
    env.set("VARNIX_HOME", (root + "/file/work").c_str());
    EXPECT_FALSE(InitAppPath());
    EXPECT_EQ(AppPath(), root + "/file/work");
    fs::remove_all(root);
}
