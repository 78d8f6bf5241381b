// A model file is read whole in a child process (varnix-nlcheck, built beside the test program)
// before a bridge reads it in the program's own: good files pass, damaged ones are refused with
// what went wrong and stay as they were, a child that dies, runs too long or cannot start is a
// refusal too, and a refused model is remembered until its files change.
#include "access/ModelFileCheck.h"
#include "tests/access/DamagedNlFiles.h"
#include "tests/core/StoreHelpers.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <utime.h>

using namespace varnix;
using testing_support::DamagedNlFiles;
using testing_support::IsExpectedProblem;

namespace {

class ModelFileCheckTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        SetModelCheckProgram("");
        SetModelCheckTimeLimit(0);
    }

    // Puts the model files at the stem: `nl` and the blocks model's name files.
    void put(const std::string& nl)
    {
        engine_test::writeFile(stem + ".nl", nl);
        engine_test::writeFile(stem + ".row", "a\nb\nc\nd\ne\nf\n");
        engine_test::writeFile(stem + ".col", "x\ny\nz\nfree\nflag\ncount\n");
    }
    // A child of the test's own making: a shell script with `body`.
    void fakeChild(const std::string& body)
    {
        const std::string path = programs.filePath("child").toStdString();
        engine_test::writeFile(path, "#!/bin/sh\n" + body + "\n");
        ::chmod(path.c_str(), 0755);
        SetModelCheckProgram(path);
    }
    std::string problemOf()
    {
        std::string problem = "untouched";
        EXPECT_FALSE(CheckModelFile(stem, problem));
        return problem;
    }

    engine_test::TempWorkFolder work{false};
    const std::string stem = work.file("VRXMODEL");
    QTemporaryDir programs;
};

// A linear model of `variables` variables, ten to a constraint, each below 10: large enough
// that reading it takes the child a while.
std::string largeLinearNl(int variables)
{
    const int constraints = variables / 10;
    std::ostringstream nl;
    nl << "g3 1 1 0\n " << variables << " " << constraints << " 1 0 0\n 0 0\n 0 0\n 0 0 0\n 0 0 0 1\n 0 0 0 0 0\n "
       << variables << " " << variables << "\n 0 0\n 0 0 0 0 0\n";
    for (int i = 0; i < constraints; ++i)
        nl << "C" << i << "\nn0\n";
    nl << "O0 0\nn0\nr\n";
    for (int i = 0; i < constraints; ++i)
        nl << "1 10\n";
    nl << "b\n";
    for (int j = 0; j < variables; ++j)
        nl << "0 0 10\n";
    nl << "k" << variables - 1 << "\n";
    for (int j = 1; j < variables; ++j)
        nl << j << "\n";
    for (int i = 0; i < constraints; ++i) {
        nl << "J" << i << " 10\n";
        for (int j = 10 * i; j < 10 * i + 10; ++j)
            nl << j << " 1\n";
    }
    nl << "G0 " << variables << "\n";
    for (int j = 0; j < variables; ++j)
        nl << j << " 1\n";
    return nl.str();
}

// The fields of /proc/PID/stat after the program's name: its state, then its parent.
bool processState(pid_t pid, char& state, pid_t& parent)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
        return false;
    std::istringstream(line.substr(line.rfind(')') + 1)) >> state >> parent;
    return true;
}

// A child of `parent` running the model check program, or 0.
pid_t modelCheckChildOf(pid_t parent)
{
    DIR* proc = ::opendir("/proc");
    pid_t found = 0;
    while (dirent* entry = proc ? ::readdir(proc) : nullptr) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        char state = 0;
        pid_t itsParent = 0;
        if (pid > 0 && processState(pid, state, itsParent) && itsParent == parent
            && engine_test::readFile("/proc/" + std::to_string(pid) + "/comm") == "varnix-nlcheck\n")
            found = pid;
    }
    if (proc)
        ::closedir(proc);
    return found;
}

// Gone, or ended and waiting to be collected.
bool ended(pid_t pid)
{
    char state = 0;
    pid_t parent = 0;
    return !processState(pid, state, parent) || state == 'Z' || state == 'X';
}

// Waits up to `seconds` for `done`.
bool within(double seconds, const std::function<bool()>& done)
{
    for (int waited = 0; waited < seconds * 1000; waited += 2) {
        if (done())
            return true;
        QThread::msleep(2);
    }
    return done();
}

const char* const kCheckStem = "VARNIX_TEST_CHECK_STEM";

} // namespace

// Not a test of its own: the parent that TheChildEndsWithItsParent starts and kills.
TEST(ModelFileCheckParent, DISABLED_ChecksTheModelInItsEnvironment)
{
    const char* stem = std::getenv(kCheckStem);
    ASSERT_NE(stem, nullptr);
    std::string problem;
    CheckModelFile(stem, problem);
}

TEST_F(ModelFileCheckTest, TheChildEndsWithItsParent)
{
    engine_test::writeFile(stem + ".nl", largeLinearNl(1'000'000));
    QProcess parent;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kCheckStem, QString::fromStdString(stem));
    parent.setProcessEnvironment(environment);
    parent.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=ModelFileCheckParent.DISABLED_ChecksTheModelInItsEnvironment",
                  "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(parent.waitForStarted());
    pid_t child = 0;
    within(60, [&] { return (child = modelCheckChildOf(static_cast<pid_t>(parent.processId()))) != 0
                            || parent.state() == QProcess::NotRunning; });
    ASSERT_NE(child, 0) << "the child was not seen reading";
    // Held mid-read, the child can now end only through its parent's end.
    ::kill(child, SIGSTOP);
    parent.kill();
    parent.waitForFinished();
    const bool childEnded = within(20, [child] { return ended(child); });
    if (!childEnded)
        ::kill(child, SIGKILL);
    EXPECT_TRUE(childEnded) << "the model check child outlived its parent";
}

TEST_F(ModelFileCheckTest, GoodModelsAreReadWhole)
{
    const std::string example = std::string(VARNIX_EXAMPLES) + "/ampl/tanks.nl";
    for (const std::string& nl : {testing_support::BlocksNl(), testing_support::readFile(example)}) {
        put(nl);
        std::string problem = "untouched";
        EXPECT_TRUE(CheckModelFile(stem, problem));
        EXPECT_EQ(problem, "");
        EXPECT_FALSE(RefusedUnchanged(stem));
    }
}

TEST_F(ModelFileCheckTest, DamagedFilesAreRefusedWithWhatWentWrongAndStayAsTheyWere)
{
    for (const auto& f : DamagedNlFiles()) {
        SCOPED_TRACE(f.what);
        put(f.content);
        const std::string problem = problemOf();
        EXPECT_TRUE(IsExpectedProblem(f, stem + ".nl", problem)) << problem;
        EXPECT_EQ(engine_test::readFile(stem + ".nl"), f.content) << "the file is neither deleted nor changed";
        EXPECT_TRUE(RefusedUnchanged(stem));
    }
    put(testing_support::BlocksNl());
    std::string problem;
    EXPECT_TRUE(CheckModelFile(stem, problem)) << "the next good file reads: " << problem;
}

TEST_F(ModelFileCheckTest, AChildThatDiesRunsTooLongOrCannotStartIsARefusal)
{
    put(testing_support::BlocksNl());
    const std::string stopped = "the AMPL Solver Library stopped while reading VRXMODEL.nl";
    const struct {
        const char* what;
        const char* body;
        std::string problem;
    } cases[] = {
        {"killed by a signal", "ulimit -c 0; kill -SEGV $$", stopped},
        {"aborted", "ulimit -c 0; kill -ABRT $$", stopped},
        {"another status", "exit 7", stopped},
        {"refused without a reason", "exit 1", stopped},
        {"refused with a reason", "echo 'VRXMODEL.nl is damaged: so it is'; echo more; exit 1",
         "VRXMODEL.nl is damaged: so it is"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fakeChild(c.body);
        EXPECT_EQ(problemOf(), c.problem);
        EXPECT_TRUE(RefusedUnchanged(stem));
    }

    // Past its time limit the child is killed; meanwhile events are handled.
    fakeChild("exec sleep 30");
    SetModelCheckTimeLimit(300);
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(20);
    EXPECT_EQ(problemOf(), "the AMPL Solver Library did not finish reading VRXMODEL.nl within 0.3 seconds");
    EXPECT_GT(ticks, 2);

    // A program that cannot be started is named; the model is not held against the files.
    SetModelCheckProgram(programs.filePath("missing").toStdString());
    put(testing_support::BlocksNl() + " ");
    const std::string problem = problemOf();
    EXPECT_EQ(problem.rfind("the model check program " + programs.filePath("missing").toStdString()
                                + " could not be started: ", 0),
              0u)
        << problem;
    EXPECT_FALSE(RefusedUnchanged(stem));
}

TEST_F(ModelFileCheckTest, TheChildIsGivenTheStemAsOneArgument)
{
    engine_test::TempWorkFolder odd(false);
    const std::string folder = odd.file("a b'c\"d");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string args = programs.filePath("args").toStdString();
    fakeChild("printf '%s|' \"$@\" > '" + args + "'");
    std::string problem;
    EXPECT_TRUE(CheckModelFile(folder + "/VRXMODEL", problem));
    EXPECT_EQ(engine_test::readFile(args), folder + "/VRXMODEL|");
}

TEST_F(ModelFileCheckTest, ARefusedModelIsRememberedUntilItsFilesChange)
{
    const std::string damaged = testing_support::DamagedNlFiles().front().content;
    put(damaged);
    EXPECT_FALSE(RefusedUnchanged(stem)) << "nothing refused yet";
    problemOf();
    EXPECT_TRUE(RefusedUnchanged(stem));
    EXPECT_FALSE(RefusedUnchanged(work.file("OTHER")));

    const struct {
        const char* what;
        void (*change)(const std::string& stem);
    } changes[] = {
        {"a name file rewritten", [](const std::string& s) { engine_test::writeFile(s + ".row", "other\n"); }},
        {"a name file removed", [](const std::string& s) { std::remove((s + ".col").c_str()); }},
        {"the model file touched", [](const std::string& s) {
             struct stat st{};
             ::stat((s + ".nl").c_str(), &st);
             const utimbuf later{st.st_atime, st.st_mtime + 5};
             ::utime((s + ".nl").c_str(), &later);
         }},
        {"the model file replaced by a copy", [](const std::string& s) {
             const std::string nl = engine_test::readFile(s + ".nl");
             std::remove((s + ".nl").c_str());
             engine_test::writeFile(s + ".nl.new", nl);
             std::rename((s + ".nl.new").c_str(), (s + ".nl").c_str());
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.change(stem);
        EXPECT_FALSE(RefusedUnchanged(stem));
        problemOf();
        EXPECT_TRUE(RefusedUnchanged(stem)) << "refused again as it is now";
    }
    put(testing_support::BlocksNl());
    std::string problem;
    EXPECT_TRUE(CheckModelFile(stem, problem));
    EXPECT_FALSE(RefusedUnchanged(stem));
}
