// The trace file: its name check, opening (new, overwrite, append, switch), the writers' exact
// lines, TracingIsOn's answers, FileErrors, and the sound handling of a failed reopen or write.
#include "core/Busy.h"
#include "core/MainWindowHooks.h"
#include "core/Trace.h"
#include "tests/support/FileText.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

using namespace varnix;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::readFile;
using testing_support::ScriptedPrompts;

namespace {

// Binary mode keeps CRLF as written. The temporary stream closes at the end of the statement, so
// the content is in the file on return.
void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// Gives each test an empty current folder, so that trace files can be opened by relative names,
// and counts the calls to the main-window hooks. The trace state itself is global, which is why
// TearDown closes the file.
class TraceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Kept so that TearDown can leave the temporary folder before QTemporaryDir removes it.
        previousDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // The two menu counters are named for the state of the trace and not for the hook:
        // enabling the open menu goes with having no trace file, disabling it with having one.
        MainWindowHooks hooks;
        hooks.openTraceDialog = [this] { ++dialogsOpened; };
        hooks.enableOpenTraceMenu = [this] { ++noFileMenus; };
        hooks.disableOpenTraceMenu = [this] { ++fileOpenMenus; };
        SetMainWindowHooks(hooks);
    }
    void TearDown() override
    {
        // Closed while the hooks are still installed, since closing calls one of them. The hooks
        // go next because their lambdas hold a pointer to this fixture, which is destroyed after
        // TearDown.
        CloseTraceFile();
        SetMainWindowHooks({});
        QDir::setCurrent(previousDir);
    }
    // Gives a full path, so checks find the file even after a test has changed the current folder.
    std::string path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }

    // Opens `name` as a new trace file (no prompt expected).
    void openNew(std::string name)
    {
        // A failed ASSERT in a helper leaves the helper but not the test, which then runs on
        // without a trace file.
        ASSERT_NE(OpenTraceFile(name), 0);
    }

    QTemporaryDir dir;
    QString previousDir;
    int dialogsOpened = 0;
    int noFileMenus = 0;
    int fileOpenMenus = 0;
};

} // namespace

TEST_F(TraceTest, EveryIllegalCharacterIsRefusedAndNoFileIsOpened)
{
    // One name for each refused character: blank, semicolon, less, equals, greater, question mark,
    // both square brackets and asterisk.
    for (const std::string name : {"two words", "a;b", "a<b", "a=b", "a>b", "a?b", "a[b", "a]b", "a*b"}) {
        SCOPED_TRACE(name);
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "That filename is illegal.");
        // The loop variable is const, so the call gets a copy it may change.
        std::string n = name;
        EXPECT_EQ(OpenTraceFile(n), 0);
        EXPECT_EQ(prompts.last().title, "File Error");
        EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
        EXPECT_EQ(prompts.last().buttons, Buttons::OK);
        EXPECT_TRUE(TraceFileName.empty());
        EXPECT_FALSE(std::filesystem::exists(path(name)));
    }
}

TEST_F(TraceTest, ColonsAndBackslashesAreLegal)
{
    ScriptedPrompts prompts;
    // On Linux both characters are ordinary parts of a file name, so this makes a single file in
    // the test's folder and not one in a subfolder.
    openNew("run:1\\trace.txt");
    EXPECT_EQ(TraceFileName, "run:1\\trace.txt");
    EXPECT_TRUE(std::filesystem::exists(path("run:1\\trace.txt")));
}

TEST_F(TraceTest, WritersWriteWholeCrLfLinesThatReachTheDiskAtOnce)
{
    ScriptedPrompts prompts;
    openNew("t.txt");
    TraceLine("first");
    TraceSeparator();
    std::string a = "3", b = "0.5", c = "17";
    TraceColumns(a, b, c);
    // Still open: what is on disk is what was written.
    EXPECT_EQ(readFile(path("t.txt")),
              "first\r\n" + std::string(69, '=') + "\r\n" + std::string(8, ' ') + "3" +
                  std::string(25, ' ') + "0.5" + std::string(26, ' ') + "17\r\n");
}

TEST_F(TraceTest, TraceColumnsPadsInPlaceAndKeepsLongTextsWhole)
{
    ScriptedPrompts prompts;
    openNew("t.txt");
    // The first two texts are longer than their columns, 10 characters against 9 and 30 against
    // 28, so they get no padding and are not cut. "x" is filled up to 28.
    std::string a = "1234567890", b = std::string(30, 'b'), c = "x";
    TraceColumns(a, b, c);
    EXPECT_EQ(a, "1234567890");
    EXPECT_EQ(b, std::string(30, 'b'));
    EXPECT_EQ(c, std::string(27, ' ') + "x");
    // The strings were padded in place by the call, so joined together they are the expected line.
    EXPECT_EQ(readFile(path("t.txt")), a + b + c + "\r\n");
}

namespace {
// Has no base class, so TraceHistogram has to accept any type with a PrintHistogram method. The
// method writes through TraceColumns, into the file that is open at the time.
struct FakeHistogram {
    void PrintHistogram()
    {
        std::string a = "1", b = "2", c = "3";
        TraceColumns(a, b, c);
    }
};
} // namespace

TEST_F(TraceTest, TraceHistogramFramesTheHistogramsBlock)
{
    ScriptedPrompts prompts;
    openNew("t.txt");
    FakeHistogram h;
    TraceHistogram(h, "Slope histogram");
    // The frame is a blank line and the title before the block and one blank line after it.
    EXPECT_EQ(readFile(path("t.txt")), "\r\nSlope histogram\r\n" + std::string(8, ' ') + "1" +
                                           std::string(27, ' ') + "2" + std::string(27, ' ') +
                                           "3\r\n\r\n");
}

TEST_F(TraceTest, AnExistingFileIsOverwrittenAppendedOrLeftAlone)
{
    // opened is compared just as zero or not zero, since the file number itself is not fixed.
    struct Case {
        Answer answer;
        std::int32_t opened;
        std::string content;
    };
    for (const Case& k : {Case{Answer::Yes, 1, "new\r\n"}, Case{Answer::No, 1, "old\r\nnew\r\n"},
                          Case{Answer::Cancel, 0, "old\r\n"}}) {
        SCOPED_TRACE(static_cast<int>(k.answer));
        // Written anew in each round, because the round before may have overwritten or extended
        // it.
        writeFile(path("t.txt"), "old\r\n");
        {
            ScriptedPrompts prompts;
            prompts.answer(k.answer, "t.txt already exists. Do you want to overwrite it? YES to "
                                     "overwrite, NO to append new trace text, CANCEL to exit.");
            std::string name = "t.txt";
            EXPECT_EQ(OpenTraceFile(name) != 0, k.opened != 0);
            EXPECT_EQ(prompts.last().buttons, Buttons::YesNoCancel);
            EXPECT_EQ(prompts.last().icon, Icon::Question);
            EXPECT_EQ(prompts.last().title, "Varnix");
        }
        // After Cancel no trace file is open, so this line goes nowhere and the old content stays.
        // After No it lands behind the old line, after Yes it stands alone.
        TraceLine("new");
        EXPECT_EQ(readFile(path("t.txt")), k.content);
        // Without this the next round would find t.txt already open and get that message in place
        // of the overwrite question.
        CloseTraceFile();
    }
}

TEST_F(TraceTest, TheOpenFileUnderAnotherSpellingIsAlreadyOpen)
{
    ScriptedPrompts prompts;
    openNew("t.txt");
    const std::int32_t num = TraceFileNum;
    // The plain name, the dotted one and the full path lead to the same file, so the comparison
    // cannot rest on the spelling. The message repeats the name as typed, while TraceFileName
    // keeps the first one and the call returns the number already in use.
    for (const std::string& other : {std::string("t.txt"), std::string("./t.txt"), path("t.txt")}) {
        prompts.answer(Answer::OK, other + " is already open for tracing.");
        std::string name = other;
        EXPECT_EQ(OpenTraceFile(name), num);
        EXPECT_EQ(TraceFileName, "t.txt");
    }
}

TEST_F(TraceTest, OpeningAnotherFileClosesTheOldOneAndSaysSo)
{
    ScriptedPrompts prompts;
    openNew("a.txt");
    TraceLine("to a");
    // The message names both files, so the old name has to be kept until it is shown.
    prompts.answer(Answer::OK, "Closed trace file: a.txt and opened: b.txt as new trace file.");
    std::string b = "b.txt";
    EXPECT_NE(OpenTraceFile(b), 0);
    EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    TraceLine("to b");
    // Each file holds just its own line: what was written before the switch stays in a.txt, and
    // later lines go to b.txt.
    EXPECT_EQ(readFile(path("a.txt")), "to a\r\n");
    EXPECT_EQ(readFile(path("b.txt")), "to b\r\n");
    EXPECT_EQ(TraceFileName, "b.txt");
}

TEST_F(TraceTest, AFailedSwitchLeavesNoTraceFileOpen)
{
    ScriptedPrompts prompts;
    openNew("a.txt");
    // The answers are queued in the order the messages come: the switch is announced before the
    // new file fails to open. By then a.txt is closed, and it is not opened again.
    prompts.answer(Answer::OK, "Closed trace file: a.txt and opened: nodir/b.txt as new trace file.");
    prompts.answer(Answer::OK, "That path doesn't exist.");
    std::string b = "nodir/b.txt";
    EXPECT_EQ(OpenTraceFile(b), 0);
    // Name, full path and number are cleared together, and the menu hook is called once for the
    // loss of the file.
    EXPECT_TRUE(TraceFileName.empty());
    EXPECT_TRUE(TraceFilePath().empty());
    EXPECT_EQ(TraceFileNum, 0);
    EXPECT_EQ(noFileMenus, 1);
}

TEST_F(TraceTest, AMissingFolderIsAPathThatDoesNotExist)
{
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "That path doesn't exist.");
    // The missing folder is not created on the way; the open fails and no name is kept.
    std::string name = "nodir/t.txt";
    EXPECT_EQ(OpenTraceFile(name), 0);
    EXPECT_EQ(prompts.last().title, "File Error");
    EXPECT_TRUE(TraceFileName.empty());
}

TEST_F(TraceTest, AnEmptyNameOpensNothingSilently)
{
    ScriptedPrompts prompts;
    std::string name;
    EXPECT_EQ(OpenTraceFile(name), 0);
    // An empty name gives 0 like a failed open but shows no message, so a caller cannot tell the
    // two apart by the result.
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(TraceTest, TheTraceStaysInItsFileWhenTheCurrentFolderChanges)
{
    ScriptedPrompts prompts;
    openNew("t.txt");
    QTemporaryDir elsewhere;
    // From here the relative name t.txt would lead into the other folder. Resuming must therefore
    // use the full path settled at opening, or the line would land in a second file.
    QDir::setCurrent(elsewhere.path());
    SuspendTraceForViewing();
    ASSERT_TRUE(ResumeTraceAfterViewing());
    TraceLine("still here");
    EXPECT_EQ(readFile(path("t.txt")), "still here\r\n");
    EXPECT_FALSE(std::filesystem::exists(elsewhere.filePath("t.txt").toStdString()));
    EXPECT_EQ(TraceEnabled, 1);
    // One call over opening, suspending and resuming together.
    EXPECT_EQ(fileOpenMenus, 1);
}

TEST_F(TraceTest, AFileThatCannotBeReopenedLeavesNoTraceFileAndSaysSo)
{
    ScriptedPrompts prompts;
    // A subfolder is used because it can be removed later while the test's current folder stays in
    // place.
    std::filesystem::create_directory(path("sub"));
    openNew("sub/t.txt");
    SuspendTraceForViewing();
    // Removed between suspending and resuming, so the reopening has no folder to find the file in.
    std::filesystem::remove_all(path("sub"));
    // Given without a text, so it answers this message whatever its wording; the parts that matter
    // are checked below, among them the full path.
    prompts.answer(Answer::OK);
    EXPECT_FALSE(ResumeTraceAfterViewing());
    EXPECT_NE(prompts.last().text.find("could not be opened again"), std::string::npos);
    EXPECT_NE(prompts.last().text.find(path("sub/t.txt")), std::string::npos);
    EXPECT_EQ(prompts.last().title, "File Error");
    EXPECT_TRUE(TraceFileName.empty());
    EXPECT_EQ(TraceEnabled, 0);
    EXPECT_EQ(noFileMenus, 1);
}

TEST_F(TraceTest, AFailedWriteStopsTracingWithOneMessage)
{
    // /dev/full is a Linux device that opens normally and fails on writing with "no space left",
    // which gives a full disk on demand. Systems without it skip the test.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    ScriptedPrompts prompts;
    prompts.answer(Answer::Yes); // /dev/full exists: overwrite it
    std::string name = "/dev/full";
    ASSERT_NE(OpenTraceFile(name), 0);
    // Set by hand so that the fall to 0 after the failed write can be seen.
    TraceEnabled = 1;
    // One answer for two TraceLine calls: the first failure drops the trace file, so the second
    // call has nowhere to write and shows nothing.
    prompts.answer(Answer::OK, "The disk is full.");
    TraceLine("lost");
    TraceLine("not tried again");
    EXPECT_TRUE(TraceFileName.empty());
    EXPECT_EQ(TraceEnabled, 0);
    EXPECT_EQ(noFileMenus, 1);
}

TEST_F(TraceTest, ABlockReachesTheDiskWhenItEnds)
{
    ScriptedPrompts prompts;
    openNew("t.txt");
    {
        // Blocks may be nested. The file is read after the outer one has ended, and the three
        // lines must be there in the order they were written, across the inner block's end.
        TraceBlock block;
        TraceLine("one");
        {
            TraceBlock inner;
            TraceLine("two");
        }
        TraceLine("three");
    }
    EXPECT_EQ(readFile(path("t.txt")), "one\r\ntwo\r\nthree\r\n");
}

TEST_F(TraceTest, TracingIsOnGivesItsThreeAnswers)
{
    ScriptedPrompts prompts;
    // No trace file: says so and opens the dialog.
    prompts.answer(Answer::OK, "Cannot trace: No trace file open.  Create a trace file then click "
                               "the trace button again");
    EXPECT_FALSE(TracingIsOn());
    EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    EXPECT_EQ(dialogsOpened, 1);

    openNew("t.txt");
    // The file stays open and just the switch is off. This answer has its own message and does not
    // open the dialog, so dialogsOpened stays at 1.
    TraceEnabled = 0;
    prompts.answer(Answer::OK, "Tracing is currently disabled (by user, or the trace file may be "
                               "open for viewing).");
    EXPECT_FALSE(TracingIsOn());
    EXPECT_EQ(dialogsOpened, 1);

    TraceEnabled = 1;
    // Both earlier messages are in this count, so the check is that it does not grow: a true
    // answer is silent.
    const size_t shown = prompts.shown().size();
    EXPECT_TRUE(TracingIsOn());
    EXPECT_EQ(prompts.shown().size(), shown);
}

TEST_F(TraceTest, CloseTraceFileForgetsTheFileAndResetsTheMenu)
{
    ScriptedPrompts prompts;
    openNew("t.txt");
    TraceEnabled = 1;
    CloseTraceFile();
    EXPECT_TRUE(TraceFileName.empty());
    EXPECT_EQ(TraceEnabled, 0);
    EXPECT_EQ(noFileMenus, 1);
    TraceLine("nowhere"); // no file: nothing happens
    // Opening created the file empty, and the line sent after closing must not reach it.
    EXPECT_EQ(readFile(path("t.txt")), "");
}

TEST(FileErrors, MessagesButtonsAndCodes)
{
    // One row for each message and answer. Code 0 comes from Retry alone, which is offered just
    // for kErrDeviceUnavailable; Cancel there and OK on the other errors give 2.
    struct Case {
        std::int32_t number;
        std::string text;
        Buttons buttons;
        Answer answer;
        std::int16_t code;
    };
    const Case cases[] = {
        {kErrBadFileName, "That filename is illegal.", Buttons::OK, Answer::OK, 2},
        {kErrBadFileNameOrNumber, "That filename is illegal.", Buttons::OK, Answer::OK, 2},
        {kErrBadFileMode, "Can't open your file for that type of access.", Buttons::OK, Answer::OK, 2},
        {kErrFileAlreadyOpen, "That file is already open.", Buttons::OK, Answer::OK, 2},
        {kErrDiskFull, "The disk is full.", Buttons::OK, Answer::OK, 2},
        {kErrInputPastEnd,
         "This file has a nonstandard end-of-file marker,or an attempt was made to read beyond the "
         "end-of-file marker.",
         Buttons::OK, Answer::OK, 2},
        {kErrDeviceUnavailable, "That device appears to be unavailable.", Buttons::RetryCancel,
         Answer::Retry, 0},
        {kErrDeviceUnavailable, "That device appears to be unavailable.", Buttons::RetryCancel,
         Answer::Cancel, 2},
        {kErrDiskNotReady, "The disk is not ready.", Buttons::OK, Answer::OK, 2},
        {kErrPathNotFound, "That path doesn't exist.", Buttons::OK, Answer::OK, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.number);
        // A new one in each round, so last() cannot return a message from the round before.
        ScriptedPrompts prompts;
        prompts.answer(k.answer, k.text);
        EXPECT_EQ(FileErrors(platform::Error(k.number, "test", "")), k.code);
        EXPECT_EQ(prompts.last().buttons, k.buttons);
        EXPECT_EQ(prompts.last().title, "File Error");
        EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    }
    ScriptedPrompts none;
    // Error 11 is not one of the file errors in the table: it gives 3 and shows no message, which
    // leaves the error to the caller.
    EXPECT_EQ(FileErrors(platform::Error(11, "test", "division by zero")), 3);
    EXPECT_TRUE(none.shown().empty());
}

// A BusyScope holds its reason for as long as it lives, and RefuseWhileBusy shows the reason of
// the newest one still alive. When the inner scope ends the outer reason applies again, and after
// the last one commands are let through without a message.
TEST(Busy, GuardedCommandsAreRefusedWithTheInnermostReason)
{
    ScriptedPrompts prompts;
    EXPECT_FALSE(RefuseWhileBusy());
    {
        BusyScope outer("Outer is running.");
        {
            BusyScope inner("Inner is running.");
            prompts.answer(Answer::OK, "Inner is running.");
            EXPECT_TRUE(RefuseWhileBusy());
            EXPECT_EQ(prompts.last().title, "Varnix");
            EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
        }
        prompts.answer(Answer::OK, "Outer is running.");
        EXPECT_TRUE(RefuseWhileBusy());
    }
    EXPECT_FALSE(IsBusy());
    EXPECT_FALSE(RefuseWhileBusy());
}
