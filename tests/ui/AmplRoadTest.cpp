// File > Start AMPL, end to end. A fake `ampl` (a shell script) takes the model's stem from the
// write line of "genmodel" in its current folder and copies fixture files there, the way AMPL
// writes the model when the user includes the script; it runs without a terminal
// (VARNIX_TERMINAL empty).
#include "access/AmplRoad.h"
#include "access/ModelingProgram.h"
#include "access/frmGetLanguagePath.h"
#include "core/AppPath.h"
#include "core/Busy.h"
#include "core/Settings.h"
#include "core/StatusSimpleText.h"
#include "core/frmStatistics.h"
#include "lpmodel/LPModelFactory.h"
#include "tests/access/DamagedNlFiles.h"
#include "tests/support/FileText.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/RoadTestSupport.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>


using namespace varnix;
using platform::Answer;
using platform::Icon;
using testing_support::exists;
using testing_support::kUnboundedQuestion;
using testing_support::MainWindowFixture;
using testing_support::readFile;
using testing_support::ScriptedPrompts;
using testing_support::writeText;

namespace {

const char* const kCannotProceed = "Cannot proceed without a path to AMPL.exe";
const char* const kRecover = "Model files already exist.  Do you want to recover the model from these files?";
const char* const kStatusText = "To capture current AMPL model: 'include genmodel' or 'include tightmod'";
// The fixed start of the message. Where the reader gives a reason, a line break (\r\n) and that
// reason follow, so tests compare this part as a prefix or append the rest.
const std::string kNlMissing = "The model .nl file is missing: model loading aborted. This indicates difficulty in "
                               "receiving a model file from AMPL.  Run AMPL in a console window to observe the "
                               "messages it produces.  One possibility is infeasibility detected by the AMPL "
                               "presolver.";

std::string fixture(const std::string& name)
{
    return std::string(VARNIX_FIXTURES) + "/ampl/" + name;
}

// Runs each test in a main window with its own work folder, without a terminal. The scripted
// prompts are a member, so they are in place before SetUp builds the window and report unused
// answers only after TearDown.
class AmplRoadTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        previousTerminal = qgetenv("VARNIX_TERMINAL");
        // qgetenv gives an empty array both for an unset and for an empty variable, and the two
        // mean different things here: unset selects the default terminal, empty selects none. The
        // flag lets TearDown restore the right one.
        hadTerminal = qEnvironmentVariableIsSet("VARNIX_TERMINAL");
        qputenv("VARNIX_TERMINAL", "");
        MainWindowFixture::SetUp();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        if (hadTerminal)
            qputenv("VARNIX_TERMINAL", previousTerminal);
        else
            qunsetenv("VARNIX_TERMINAL");
    }

    // Writes the fake AMPL at `path`: it copies each (source, extension) to the model's stem,
    // after `pause` seconds, and leaves a mark beside itself.
    void fakeAmpl(const std::string& path, const std::vector<std::pair<std::string, std::string>>& copies,
                  const char* pause = "0")
    {
        // For the line write 'b/tmp/w/VRXMODEL'; sed prints /tmp/w/VRXMODEL, which becomes the
        // stem. Without such a line the script ends with 3 before it leaves its mark. The mark is
        // made before the pause and the copies, so "ampl.ran" tells that the program was started,
        // not that it wrote a model.
        std::string script = "#!/bin/sh\n"
                             "stem=$(sed -n \"s/^write 'b\\(.*\\)';\\$/\\1/p\" genmodel)\n"
                             "test -n \"$stem\" || exit 3\n"
                             "touch \"$0.ran\"\n"
                             "sleep " + std::string(pause) + "\n";
        for (const auto& [source, extension] : copies)
            script += "cp '" + source + "' \"$stem." + extension + "\"\n";
        writeText(path, script, 0755);
    }
    // The fake at the default program path (the work folder's "ampl"), writing the blocks model.
    void fakeAmplWritingBlocks(const char* pause = "0")
    {
        fakeAmpl(work("ampl"), {{fixture("blocks.nl"), "nl"}, {fixture("blocks.row"), "row"},
                                {fixture("blocks.col"), "col"}},
                 pause);
    }
    // Puts the files in place as an earlier run would have left them. QFile::copy does not
    // overwrite, so a test that wants other content must write it after this call.
    void putModelFiles()
    {
        for (const char* extension : {"nl", "row", "col"})
            QFile::copy(QString::fromStdString(fixture(std::string("blocks.") + extension)),
                        QString::fromStdString(work(std::string("VRXMODEL.") + extension)));
    }
    std::string work(const std::string& name) const { return AppFile(name); }
    bool on(const char* name) { return item(name)->isEnabled(); }
    void startAmpl() { window->mnuFileStartAmpl_Click(); }

    // The state after every failed start: no model and its menu items off, but AMPL still the
    // current source and its start item on, so the user can try again. The simple status text and
    // the busy state must be gone as well.
    void expectNoModel()
    {
        EXPECT_FALSE(ModelIsLoaded);
        EXPECT_EQ(ModelingSys, kSysAmpl);
        EXPECT_FALSE(on("mnuStats"));
        EXPECT_FALSE(on("mnuFileCloseCurrentModel"));
        EXPECT_FALSE(on("mnuFileTraceOpen"));
        EXPECT_TRUE(on("mnuFileStartAmpl"));
        EXPECT_FALSE(window->simpleTextMode());
        EXPECT_FALSE(IsBusy());
    }

    QByteArray previousTerminal;
    bool hadTerminal = false;
    // Lies outside the work folder, so a program put here is not found at the default path and has
    // to be chosen in the dialog or set in AmplPath.
    QTemporaryDir programs;
    ScriptedPrompts prompts;
};

} // namespace

// The probe timer fires inside startAmpl, which has to keep the event loop running while it waits.
// The pause of 0.3 s leaves the 10 ms probe time to see the running state.
TEST_F(AmplRoadTest, RunsAmplAndLoadsTheModelItWrites)
{
    fakeAmplWritingBlocks("0.3");
    // While AMPL runs: the status bar's one text, the source items off, the program busy.
    struct {
        bool seen = false;
        QString text;
        bool sourceOn = true;
        std::string busyReason;
    } during;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (during.seen || !window->simpleTextMode())
            return;
        // Set before the nested start, so that later ticks do not try again: only one refusal is
        // scripted.
        during.seen = true;
        during.text = window->simpleText();
        during.sourceOn = on("mnuFileStartMPS");
        during.busyReason = BusyReason();
        startAmpl(); // a second road is refused
    });
    probe.start(10);
    // The order matters: the nested start in the probe uses up this answer while AMPL runs, and
    // the question about the unbounded model comes only after the files are loaded.
    prompts.answer(Answer::OK, "AMPL is still running. Quit AMPL first.");
    prompts.answer(Answer::Yes, kUnboundedQuestion);
    startAmpl();
    probe.stop();

    ASSERT_TRUE(during.seen);
    EXPECT_EQ(during.text, kStatusText);
    EXPECT_FALSE(during.sourceOn);
    EXPECT_EQ(during.busyReason, "AMPL is still running. Quit AMPL first.");
    EXPECT_EQ(prompts.shown().back().icon, Icon::Question);

    // The fake finds its stem in this same line, so its form ties the scripts to the sed pattern
    // above. The second script differs only in the var_bounds option at its start.
    const std::string write = "write 'b" + work("VRXMODEL") + "';\n";
    EXPECT_EQ(readFile(work("genmodel")), "option auxfiles cr;\noption nl_permute 7;\n" + write + "quit\n");
    EXPECT_EQ(readFile(work("tightmod")),
              "option var_bounds 2;\noption auxfiles cr;\noption nl_permute 7;\n" + write + "quit\n");

    EXPECT_TRUE(ModelIsLoaded);
    EXPECT_EQ(ModelingSys, kSysAmpl);
    EXPECT_EQ(ModelStats.n_var, 6);
    EXPECT_EQ(Cons[4].Name, "balance");
    EXPECT_EQ(window->panel(1)->text(), "Model loaded.");
    EXPECT_FALSE(window->simpleTextMode());
    EXPECT_FALSE(IsBusy());
    for (const char* name : {"mnuStats", "mnuWSVariables", "mnuFileCloseCurrentModel", "mnuFileTraceOpen",
                             "mnuFileStartAmpl", "mnuFileStartMPS"})
        EXPECT_TRUE(on(name)) << name;
    EXPECT_FALSE(on("mnuFileTraceClose"));
    ASSERT_TRUE(frmStatistics::IsLoaded());
    EXPECT_EQ(frmStatistics::Get()->box("bon_var")->text(), "6");
    EXPECT_TRUE(exists(work("VRXMODEL.nl"))) << "the model files stay until the next unload";
}

// Answering Yes must load the files already there. The fake is ready to run, so the absence of its
// mark shows that AMPL was skipped rather than not found.
TEST_F(AmplRoadTest, RecoversTheModelFilesOfAnEarlierRunWithoutAmpl)
{
    fakeAmplWritingBlocks();
    putModelFiles();
    // What a cancelled MPS read left behind is released, not the model files.
    ModelingSys = kSysMps;
    MpsModel = quillet::CreateObject(quillet::kLPModelClassId);
    prompts.answer(Answer::Yes, "Model files already exist.  Do you want to recover the model from these files?");
    prompts.answer(Answer::No, kUnboundedQuestion);
    startAmpl();
    EXPECT_EQ(prompts.shown().front().icon, Icon::Question);
    EXPECT_EQ(prompts.shown().front().title, "Varnix");
    EXPECT_EQ(MpsModel, nullptr);
    EXPECT_TRUE(ModelIsLoaded);
    EXPECT_EQ(ModelingSys, kSysAmpl);
    EXPECT_EQ(Objs[0].Name, "cost");
    EXPECT_FALSE(exists(work("ampl.ran"))) << "AMPL is not started";
    EXPECT_FALSE(exists(work("genmodel"))) << "no scripts are written";
    EXPECT_TRUE(on("mnuStats"));
}

// The first No declines the recovery, the second answers the question about the unbounded model.
// The name "old" written to the .row file would turn up as Cons[0] if the earlier files were still
// the ones read.
TEST_F(AmplRoadTest, DecliningRecoveryStartsAmpl)
{
    fakeAmplWritingBlocks();
    putModelFiles();
    writeText(work("VRXMODEL.row"), "old\n"); // gone with the unload before AMPL runs
    prompts.answer(Answer::No, "Model files already exist.  Do you want to recover the model from these files?");
    prompts.answer(Answer::No, kUnboundedQuestion);
    startAmpl();
    EXPECT_TRUE(exists(work("ampl.ran")));
    EXPECT_TRUE(ModelIsLoaded);
    EXPECT_EQ(Cons[0].Name, "square_sum");
}

// Three starts on a loaded model: one declined, one confirmed, and one with the .nl file gone.
TEST_F(AmplRoadTest, AsksBeforeUnloadingWhenModelFilesArePresent)
{
    fakeAmplWritingBlocks();
    prompts.answer(Answer::No, kUnboundedQuestion);
    startAmpl();
    ASSERT_TRUE(ModelIsLoaded);
    // The first start left this mark; without removing it the checks below could not tell whether
    // the program ran again.
    std::remove(work("ampl.ran").c_str());

    prompts.answer(Answer::No, "Starting AMPL will unload the current model.\r\nAre you sure you want to do this?");
    startAmpl();
    EXPECT_EQ(prompts.last().title, "Are you sure?");
    EXPECT_EQ(prompts.last().icon, Icon::Question);
    EXPECT_TRUE(ModelIsLoaded) << "No: nothing changes";
    EXPECT_EQ(ModelStats.n_con, 5);
    EXPECT_FALSE(exists(work("ampl.ran")));
    EXPECT_TRUE(exists(work("VRXMODEL.nl")));

    // One Yes covers the unload and the next answer belongs to the new model, so confirming the
    // unload must not lead to a recovery question as well.
    prompts.answer(Answer::Yes);
    prompts.answer(Answer::No, kUnboundedQuestion);
    startAmpl();
    EXPECT_TRUE(exists(work("ampl.ran")));
    EXPECT_TRUE(ModelIsLoaded);

    // Without model files a loaded model is unloaded without asking.
    std::remove(work("VRXMODEL.nl").c_str());
    // The fake now writes nothing, and the single OK is meant for the missing-file message. A
    // question before that message would use up the OK, and the test would fail. The old model
    // must be gone although no new one came.
    fakeAmpl(work("ampl"), {});
    prompts.answer(Answer::OK);
    startAmpl();
    EXPECT_EQ(prompts.last().text.substr(0, kNlMissing.size()), kNlMissing);
    expectNoModel();
    EXPECT_TRUE(Vars.empty());
}

// Every damaged .nl comes with good .row and .col files, so the refusal can only be due to the
// .nl. The files of one round stay in the work folder for the next, which also checks that refused
// files are not offered again.
TEST_F(AmplRoadTest, DamagedModelFilesAreRefusedAndKeptAndAGoodModelLoadsNext)
{
    const std::string damaged = programs.filePath("damaged.nl").toStdString();
    for (const auto& f : testing_support::DamagedNlFiles()) {
        SCOPED_TRACE(f.what);
        writeText(damaged, f.content);
        fakeAmpl(work("ampl"), {{damaged, "nl"}, {fixture("blocks.row"), "row"}, {fixture("blocks.col"), "col"}});
        // The files refused before are not offered for recovery: AMPL runs at once.
        prompts.answer(Answer::OK);
        startAmpl();
        // Refers into the list of shown prompts, so it is valid only until the next prompt; each
        // round takes it anew.
        const std::string& text = prompts.last().text;
        // An ASSERT, not an EXPECT: it proves that the text is long enough for the substr below,
        // which skips the fixed part and the two characters of the line break to reach the reason.
        ASSERT_EQ(text.substr(0, kNlMissing.size() + 2), kNlMissing + "\r\n");
        EXPECT_TRUE(testing_support::IsExpectedProblem(f, work("VRXMODEL.nl"), text.substr(kNlMissing.size() + 2)))
            << text;
        EXPECT_EQ(prompts.last().icon, Icon::Critical);
        expectNoModel();
        EXPECT_TRUE(Vars.empty()) << "nothing was read in Varnix's own process";
        EXPECT_EQ(readFile(work("VRXMODEL.nl")), f.content) << "the files stay";
    }
    // The last damaged files are still there and unchanged, so only the question about the
    // unbounded model is scripted. A start that goes well must follow a row of refusals without a
    // new window.
    fakeAmplWritingBlocks();
    prompts.answer(Answer::No, kUnboundedQuestion);
    startAmpl();
    EXPECT_TRUE(ModelIsLoaded);
    EXPECT_EQ(Cons[4].Name, "balance");
}

// Goes through the memory of refused files in three starts: unknown files are offered, changed
// ones are offered again, and unchanged ones are passed over in favour of a new AMPL run.
TEST_F(AmplRoadTest, ARefusedModelIsNotOfferedForRecoveryAgainUntilItsFilesChange)
{
    // Kept in a variable because the search runs over its elements and damaged[0] is used again
    // below. The list must hold an entry marked writesOutOfBounds, as the result of the search is
    // used directly.
    const auto damaged = testing_support::DamagedNlFiles();
    const std::string crashing =
        std::find_if(damaged.begin(), damaged.end(), [](const auto& f) { return f.writesOutOfBounds; })->content;
    putModelFiles();
    writeText(work("VRXMODEL.nl"), crashing);
    fakeAmplWritingBlocks();

    prompts.answer(Answer::Yes, kRecover);
    prompts.answer(Answer::OK);
    startAmpl();
    EXPECT_EQ(prompts.last().text.substr(0, kNlMissing.size()), kNlMissing);
    EXPECT_FALSE(exists(work("ampl.ran"))) << "recovered, without AMPL";
    expectNoModel();
    EXPECT_EQ(readFile(work("VRXMODEL.nl")), crashing);

    // Changed files are offered again.
    writeText(work("VRXMODEL.nl"), damaged[0].content);
    // The expected reason belongs to the first entry of DamagedNlFiles, so that entry must keep
    // its place in the list. The exact line and text also show that the new content was read, not
    // a remembered result.
    prompts.answer(Answer::Yes, kRecover);
    prompts.answer(Answer::OK, kNlMissing + "\r\nbad line 11 of " + work("VRXMODEL.nl") + ": C7");
    startAmpl();
    expectNoModel();

    // Unchanged, they are not: AMPL runs and writes a good model.
    prompts.answer(Answer::No, kUnboundedQuestion);
    startAmpl();
    EXPECT_TRUE(exists(work("ampl.ran")));
    EXPECT_TRUE(ModelIsLoaded);
    EXPECT_EQ(Objs[0].Name, "cost");
}

// The work folder holds no "ampl", so the dialog must come up. The file is named in capitals, and
// the path is stored as chosen, not changed to lower case.
TEST_F(AmplRoadTest, AskedForTheProgramAcceptsItsNameInAnyCase)
{
    const std::string program = programs.filePath("AMPL").toStdString();
    fakeAmpl(program, {{fixture("blocks.nl"), "nl"}, {fixture("blocks.row"), "row"}, {fixture("blocks.col"), "col"}});
    prompts.answerOpenFile(program);
    prompts.answer(Answer::No, kUnboundedQuestion);
    startAmpl();
    const auto& dialog = prompts.shown().front();
    EXPECT_EQ(dialog.file.title, "Where is AMPL.EXE?");
    EXPECT_EQ(dialog.file.filter, "ampl|ampl;ampl.exe|executables (*.*)|*.*");
    EXPECT_EQ(dialog.file.initialDir, AppPath());
    EXPECT_EQ(AmplPath, program);
    EXPECT_TRUE(ModelIsLoaded);
}

// Neither file exists when it is chosen, so the name alone leads to the refusal. The dialog is
// shown twice; after the second wrong choice the road gives up instead of asking a third time.
TEST_F(AmplRoadTest, RefusesAProgramOfAnotherName)
{
    const std::string notes = programs.filePath("notes.txt").toStdString();
    const std::string old = programs.filePath("ampl.old").toStdString();
    prompts.answerOpenFile(notes);
    prompts.answer(Answer::OK, "Select only AMPL.exe!");
    prompts.answerOpenFile(old);
    prompts.answer(Answer::OK, "Select only AMPL.exe!");
    prompts.answer(Answer::OK, kCannotProceed);
    startAmpl();
    // Index 1 is the first refusal, as the prompts alternate: dialog, refusal, dialog, refusal,
    // final message.
    EXPECT_EQ(prompts.shown()[1].icon, Icon::Exclamation);
    EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    EXPECT_EQ(AmplPath, "");
    expectNoModel();

    // A stored path to an existing program of another name is refused without asking.
    writeText(notes, "");
    // The file is created first, so that its name is the reason for the refusal and not its
    // absence. No dialog answer is queued, so asking would fail the test. The refused path is
    // cleared, not kept for the next start.
    AmplPath = notes;
    prompts.answer(Answer::OK, kCannotProceed);
    startAmpl();
    EXPECT_EQ(AmplPath, "");
}

// Cancel is not treated as a wrong choice: there is no "Select only" message and no second dialog,
// and the road ends before it writes the scripts.
TEST_F(AmplRoadTest, CancelOnThePathDialog)
{
    prompts.answerOpenFile(std::nullopt);
    prompts.answer(Answer::OK, kCannotProceed);
    startAmpl();
    EXPECT_EQ(AmplPath, "");
    expectNoModel();
    EXPECT_FALSE(exists(work("genmodel")));
}

// Mode 0644 leaves out the execute permission. The file lies at the default path under the right
// name, so it passes the search and the name check and fails only at the launch.
TEST_F(AmplRoadTest, LaunchFailure)
{
    writeText(work("ampl"), "not a program", 0644);
    prompts.answer(Answer::OK, "AMPL launch failed.");
    startAmpl();
    EXPECT_EQ(prompts.last().icon, Icon::None);
    expectNoModel();
}

// A program the terminal could not run is found out before the terminal starts, so the user
// gets the launch failure, not a terminal that closes at once and the missing-file message.
TEST_F(AmplRoadTest, AProgramThatCannotRunFailsToLaunchBeforeAnyTerminalStarts)
{
    const std::string terminal = programs.filePath("terminal").toStdString();
    writeText(terminal, "#!/bin/sh\ntouch \"$0.ran\"\nexec \"$@\"\n", 0755);
    qputenv("VARNIX_TERMINAL", QByteArray::fromStdString(terminal));
    const std::string folder = programs.filePath("folder/ampl").toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::string text = programs.filePath("ampl").toStdString();
    writeText(text, "#!/bin/sh\n", 0644);
    // A missing file, a folder and a file without execute permission. All are named "ampl", so
    // they pass the name check and reach the check for a program that can run. The path is cleared
    // each round so that the dialog asks again.
    for (const std::string& chosen : {programs.filePath("gone/ampl").toStdString(), folder, text}) {
        AmplPath.clear();
        prompts.answerOpenFile(chosen);
        prompts.answer(Answer::OK, "AMPL launch failed.");
        startAmpl();
        EXPECT_EQ(prompts.last().icon, Icon::None) << chosen;
        EXPECT_FALSE(exists(terminal + ".ran")) << chosen;
        expectNoModel();
    }
}

TEST_F(AmplRoadTest, AmplWritesMissingOrShortFiles)
{
    const std::string shortRow = programs.filePath("short.row").toStdString();
    writeText(shortRow, "a\nb\n");
    const std::string nl = fixture("blocks.nl"), row = fixture("blocks.row"), col = fixture("blocks.col");
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::string message;
    } cases[] = {
        {"nothing", {}, kNlMissing + "\r\n" + AppFile("VRXMODEL.nl") + ": No such file or directory"},
        {"no .row", {{nl, "nl"}, {col, "col"}}, "The model .row file is missing. Model loading aborted."},
        {"no .col", {{nl, "nl"}, {row, "row"}}, "The model .col file is missing. Model loading aborted."},
        {"a short .row", {{nl, "nl"}, {shortRow, "row"}, {col, "col"}},
         "The model .row file is missing. Model loading aborted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* extension : {".nl", ".row", ".col"})
            std::remove(work(std::string("VRXMODEL") + extension).c_str()); // else recovery is offered
        // The fake is written anew for each case, and it copies just the files listed, so a file
        // left out is really absent after the run.
        fakeAmpl(work("ampl"), c.files);
        prompts.answer(Answer::OK, c.message);
        startAmpl();
        EXPECT_EQ(prompts.last().icon, Icon::Critical);
        expectNoModel();
    }
}

// In the command write 'b...'; a quote in the folder's name would end the quoted stem early and a
// line break would split the line, so the road must stop before it writes a script.
TEST_F(AmplRoadTest, RefusesAWorkFolderThatCannotBeNamedInAScript)
{
    // The old window goes before VARNIX_HOME changes and the new one is built after it, so that no
    // window spans two work folders. The fake is written last, as work() has to name the new
    // folder.
    window.reset();
    const QString folder = programs.filePath("it's\nhere");
    ASSERT_TRUE(QDir().mkpath(folder));
    qputenv("VARNIX_HOME", folder.toUtf8());
    window = std::make_unique<frmMain>();
    fakeAmplWritingBlocks();
    prompts.answer(Answer::OK, "The work folder " + folder.toStdString()
                                   + " cannot be named in an AMPL command: its name holds a quote or a line break. "
                                     "Set VARNIX_HOME to another folder.");
    startAmpl();
    EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    EXPECT_FALSE(exists(work("genmodel")));
    EXPECT_FALSE(exists(work("ampl.ran")));
    expectNoModel();
}

// ModelingSys decides which program is asked for and which path is set. None of the chosen files
// is created, so setup goes by the name alone, in any case: "GamsKeep.exe" is accepted for
// GAMSKEEP.EXE. Setting one path must leave the other as it was.
TEST_F(AmplRoadTest, SetupAsksForTheProgramOfTheCurrentSource)
{
    const std::string ampl = programs.filePath("ampl").toStdString();
    ModelingSys = kSysAmpl;
    prompts.answerOpenFile(ampl);
    window->mnuSetModelingSysPath_Click();
    EXPECT_EQ(AmplPath, ampl);

    ModelingSys = kSysGams;
    prompts.answerOpenFile("/opt/gams/notes");
    prompts.answer(Answer::OK, "Select only GAMSKEEP.exe!");
    prompts.answerOpenFile("/opt/gams/GamsKeep.exe");
    window->mnuSetModelingSysPath_Click();
    EXPECT_EQ(prompts.shown()[1].file.title, "Where is GAMSKEEP.EXE?");
    EXPECT_EQ(GamsKeepPath, "/opt/gams/GamsKeep.exe");
    EXPECT_EQ(AmplPath, ampl);

    // Nothing is queued for these sources, so a prompt of any kind would fail the test.
    for (std::int16_t other : {kSysMpl, kSysMps}) {
        ModelingSys = other;
        window->mnuSetModelingSysPath_Click(); // asks nothing
    }
}

// The variable is changed between calls, so the command must be worked out anew each time. Unset
// gives xterm, empty gives an empty list and so no terminal, and quotes keep a space inside one
// argument: "my term" -x becomes two items, not three.
TEST(ModelingProgram, TheTerminalComesFromTheEnvironment)
{
    const QByteArray previous = qgetenv("VARNIX_TERMINAL");
    const bool had = qEnvironmentVariableIsSet("VARNIX_TERMINAL");
    qunsetenv("VARNIX_TERMINAL");
    EXPECT_EQ(TerminalCommand(), QStringList({"xterm", "-e"}));
    const struct {
        const char* value;
        QStringList command;
    } cases[] = {{"", {}}, {"konsole --hold -e", {"konsole", "--hold", "-e"}}, {"\"my term\" -x", {"my term", "-x"}}};
    for (const auto& c : cases) {
        qputenv("VARNIX_TERMINAL", c.value);
        EXPECT_EQ(TerminalCommand(), c.command) << c.value;
    }
    if (had)
        qputenv("VARNIX_TERMINAL", previous);
    else
        qunsetenv("VARNIX_TERMINAL");
}

// The whole last part of the path has to match, in any case and with or without ".exe". A folder
// named ampl does not help "/opt/ampl/solver", and neither a longer name such as "myampl" nor a
// further ending such as ".bak" is accepted. An empty path is refused.
TEST(ModelingProgram, AcceptsTheProgramByItsFileName)
{
    const struct {
        const char* path;
        bool accepted;
    } cases[] = {{"/opt/ampl/ampl", true},  {"/opt/AMPL.EXE", true},      {"ampl.exe", true},
                 {"/opt/Ampl", true},       {"/opt/ampl/solver", false}, {"/opt/ampl.exe.bak", false},
                 {"/opt/myampl", false},    {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsModelingProgram(c.path, "ampl"), c.accepted) << c.path;
}
