/*
 * Checks that LoadSettings and SaveSettings carry the globals ModelingSys, AmplPath and
 * GamsKeepPath through settings.vrx in the work folder. A test sets the globals or writes the file
 * by hand, loads or saves, and then compares the globals or the raw bytes. Missing, damaged and
 * unreadable files must give the defaults, while a failed save must show one message and leave
 * what was there. The globals outlive a test, so the fixture sets them on both sides of it.
 */
#include "core/Settings.h"

#include "core/AppPath.h"
#include "core/ModelStore.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace varnix;
using engine_test::readFile;
using engine_test::writeFile;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Zero and empty paths differ from what expectDefaults looks for (1 and two paths in the
        // work folder), so a LoadSettings that did nothing would not pass as one that set the
        // defaults.
        ModelingSys = 0;
        AmplPath.clear();
        GamsKeepPath.clear();
    }
    void TearDown() override
    {
        ModelingSys = kSysAmpl;
        AmplPath.clear();
        GamsKeepPath.clear();
    }
    std::string settingsPath() const { return work.file("settings.vrx"); }
    void expectDefaults() const
    {
        EXPECT_EQ(ModelingSys, 1);
        EXPECT_EQ(AmplPath, work.path() + "/ampl");
        EXPECT_EQ(GamsKeepPath, work.path() + "/gamskeep");
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the work folder is the
    // temporary one for the whole test.
    engine_test::TempWorkFolder work;
};

// The mask drops the file-type bits and keeps the permission, set-id and sticky bits: a regular
// file with mode 0100400 gives 0400.
mode_t permissions(const std::string& path)
{
    struct stat st{};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST_F(SettingsFile, MissingFileGivesTheDefaults)
{
    LoadSettings();
    expectDefaults();
}

TEST_F(SettingsFile, SavedFileHasThreeLinesAndIsReadOnly)
{
    ModelingSys = 4;
    AmplPath = "/opt/ampl/ampl";
    GamsKeepPath = "/opt/gams/gamskeep";
    SaveSettings();
    // Fixes the format byte by byte: the bare number first, then AmplPath as record 1 and
    // GamsKeepPath as record 2, each quoted, with CRLF after each line.
    EXPECT_EQ(readFile(settingsPath()), "4\r\n1,\"/opt/ampl/ampl\"\r\n2,\"/opt/gams/gamskeep\"\r\n");
    EXPECT_EQ(permissions(settingsPath()), 0400u);
    EXPECT_FALSE(engine_test::exists(settingsPath() + ".new"));

    // Other values go in first, so the ones found after the load can come only from the file.
    ModelingSys = 0;
    AmplPath = GamsKeepPath = "x";
    LoadSettings();
    EXPECT_EQ(ModelingSys, 4);
    EXPECT_EQ(AmplPath, "/opt/ampl/ampl");
    EXPECT_EQ(GamsKeepPath, "/opt/gams/gamskeep");
}

TEST_F(SettingsFile, AReadOnlyFileIsStillRewrittenAtTheNextQuit)
{
    ModelingSys = 2;
    SaveSettings();
    ModelingSys = 3;
    AmplPath = "/a b/ampl";
    // The first save left the file with mode 0400, which refuses an ordinary user's plain open for
    // writing. The second save has to get past that and end with the same mode.
    SaveSettings();
    EXPECT_EQ(readFile(settingsPath()), "3\r\n1,\"/a b/ampl\"\r\n2,\"\"\r\n");
    EXPECT_EQ(permissions(settingsPath()), 0400u);
}

TEST_F(SettingsFile, APathTheFileCannotHoldIsWrittenEmptyAndTheRestSurvives)
{
    ModelingSys = 2;
    // A quote inside the path would end the quoted field early, so this path is given up while the
    // number and the other path are kept.
    AmplPath = "/odd\"name/ampl";
    GamsKeepPath = "/g/gamskeep";
    SaveSettings();
    ModelingSys = 0;
    AmplPath = GamsKeepPath = "x";
    LoadSettings();
    EXPECT_EQ(ModelingSys, 2);
    EXPECT_EQ(AmplPath, "");
    EXPECT_EQ(GamsKeepPath, "/g/gamskeep");
}

TEST_F(SettingsFile, OnlyTheFirstLineLeavesBothPathsAsTheyWere)
{
    // A number alone is a valid file, so no defaults are filled in: the paths stay empty as SetUp
    // left them.
    writeFile(settingsPath(), "3\r\n");
    LoadSettings();
    EXPECT_EQ(ModelingSys, 3);
    EXPECT_EQ(AmplPath, "");
    EXPECT_EQ(GamsKeepPath, "");
}

TEST_F(SettingsFile, ARecordWithAnotherNumberIsReadAndDropped)
{
    // The records come as 7, 2, 1, so they must be matched by number and not by position. The save
    // below writes 1 before 2 and has no record 7.
    writeFile(settingsPath(), "2\r\n7,\"/x/other\"\r\n2,\"/g/gamskeep\"\r\n1,\"/a/ampl\"\r\n");
    LoadSettings();
    EXPECT_EQ(ModelingSys, 2);
    EXPECT_EQ(AmplPath, "/a/ampl");
    EXPECT_EQ(GamsKeepPath, "/g/gamskeep");
    SaveSettings();
    EXPECT_EQ(readFile(settingsPath()), "2\r\n1,\"/a/ampl\"\r\n2,\"/g/gamskeep\"\r\n");
}

TEST_F(SettingsFile, LineEndsWithoutCarriageReturnAreRead)
{
    writeFile(settingsPath(), "4\n1,\"/a/ampl\"\n");
    LoadSettings();
    EXPECT_EQ(ModelingSys, 4);
    EXPECT_EQ(AmplPath, "/a/ampl");
}

TEST_F(SettingsFile, ADamagedFileGivesTheDefaults)
{
    const char* damaged[] = {
        "",                                   // empty
        "AMPL\r\n",                           // first value not a number
        "1.5\r\n",                            // not a whole number
        "99999\r\n",                          // beyond 16 bits
        "\"1\"\r\n",                          // a string where the number belongs
        "1\r\n1,\"/a/ampl\r\n",               // no closing quote
        "1\r\n1\r\n",                         // a record without its string
        "1\r\n1,/a/ampl\r\n",                 // the path not quoted
        "1\r\nx,\"/a/ampl\"\r\n",             // a record number that is no number
        "1\r\n1,\"/a/ampl\"junk\r\n",         // text after the closing quote
        "\x7f\x45\x4c\x46\x02\x01\x01\x00",   // not a text file at all
    };
    for (const char* content : damaged) {
        SCOPED_TRACE(content);
        // Without this reset the defaults loaded in one round would still be there to satisfy the
        // next.
        ModelingSys = 0;
        AmplPath = GamsKeepPath = "";
        writeFile(settingsPath(), content);
        LoadSettings();
        expectDefaults();
    }
}

TEST_F(SettingsFile, AnUnreadableFileGivesTheDefaults)
{
    // A folder under the file's name exists but cannot be read as a file, even by root, whom a
    // mode without read rights would not stop.
    std::filesystem::create_directory(settingsPath());
    LoadSettings();
    expectDefaults();
}

TEST_F(SettingsFile, AnUnwritableFileGivesAMessageAndLeavesTheOldFile)
{
    std::filesystem::create_directory(settingsPath());
    testing_support::ScriptedPrompts prompts;
    // Queued before the save, because the message comes up while SaveSettings runs.
    prompts.answer(platform::Answer::OK);
    SaveSettings();
    ASSERT_EQ(prompts.shown().size(), 1u);
    const auto& shown = prompts.last();
    EXPECT_EQ(shown.title, "Varnix");
    EXPECT_EQ(shown.icon, platform::Icon::Exclamation);
    EXPECT_NE(shown.text.find("The settings could not be saved in " + settingsPath()), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(settingsPath()));
    EXPECT_FALSE(engine_test::exists(settingsPath() + ".new"));
}
