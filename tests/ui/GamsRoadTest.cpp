// File > Retrieve GAMS Model, end to end. A fake `gamskeep` (a shell script) writes its
// arguments and its current folder beside itself, copies the ".nl", ".row" and ".col" files
// beside the chosen model file into the scratch folder as model.*, and leaves the leftovers of
// a GAMS run (a folder "225a" and a file "x.lst") in its current folder. The real bridge
// libbrindo.so reads what it leaves.
#include "access/Bridges.h"
#include "access/GamsRoad.h"
#include "core/AppPath.h"
#include "core/Busy.h"
#include "core/Settings.h"
#include "core/frmStatistics.h"
#include "lpmodel/LPModelFactory.h"
#include "tests/access/DamagedNlFiles.h"
#include "tests/support/FileText.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/RoadTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <cstring>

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

// The expected prompt texts are compared as written, so the two blanks after the first sentence
// here and the "\r\n" in the unload question belong to them.
const char* const kRecover = "Model files already exist.  Do you want to recover the model from these files?";
const char* const kUnloadQuestion = "Starting GAMS will unload the current model.\r\nAre you sure you want to do this?";
// Serves as the complete message when gamskeep leaves no model files, and as the first line of a
// longer one when the model file is damaged.
const char* const kStatistics = "Error in retrieving statistics. Aborting.";

// The extension carries its own dot: blocks(".nl") gives the path of "ampl/blocks.nl" among the
// fixtures.
std::string blocks(const char* extension)
{
    return std::string(VARNIX_FIXTURES) + "/ampl/blocks" + extension;
}

// Gives each test a model file with the three solver files beside it, a work folder that holds the
// fake gamskeep, and a script of answers to the prompts. The model folder lies apart from the work
// folder, so clean-up in the one must not reach the other.
class GamsRoadTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The blank and the single quote in the name would split or unbalance a command line put
        // together without quoting.
        modelFile = models.filePath("a b'c.gms").toStdString();
        writeText(modelFile, "* a GAMS model\n");
        // The path without ".gms", which is also what the fake gamskeep makes of its first
        // argument when it looks for the files to copy.
        const std::string stem = models.filePath("a b'c").toStdString();
        for (const char* extension : {".nl", ".row", ".col"})
            QFile::copy(QString::fromStdString(blocks(extension)), QString::fromStdString(stem + extension));
    }

    // The fake gamskeep at `path` (the default program path unless given); with `copies`, it
    // copies the model files into the scratch folder after `pause` seconds.
    void fakeGamskeep(bool copies = true, const char* pause = "0", std::string path = std::string())
    {
        // An empty path stands for the default because a default argument cannot call the member
        // function work().
        if (path.empty())
            path = work("gamskeep");
        // `$0` is the path the script was started by, so the records land beside it. The arguments
        // are written one to a line before the sleep, which lets a test take the ".args" file as
        // the sign that gamskeep is running. The leftovers go to whatever folder the road made
        // current.
        std::string script = "#!/bin/sh\n"
                             "printf '%s\\n' \"$@\" > \"$0.args\"\n"
                             "pwd > \"$0.pwd\"\n"
                             "sleep " + std::string(pause) + "\n"
                             "mkdir -p 225a && touch 225a/listing x.lst\n";
        // `${1%.*}` cuts the last extension, "a b'c.gms" becoming "a b'c", and `${5#scrdir=}`
        // takes the folder out of the fifth argument. The copy therefore relies on the order of
        // the road's arguments, and on the scratch folder being there already, as the script does
        // not make it.
        if (copies)
            script += "stem=\"${1%.*}\"\n"
                      "scratch=\"${5#scrdir=}\"\n"
                      "for e in nl row col; do cp \"$stem.$e\" \"$scratch/model.$e\"; done\n";
        // The execute bits make the script startable; the launch failure test writes its file with
        // 0644 for the opposite effect.
        writeText(path, script, 0755);
    }
    // Leaves the scratch folder as a finished gamskeep run would. QFile::copy does not overwrite,
    // so a model file already in the folder would stay as it is.
    void putScratchFiles()
    {
        QDir().mkpath(QString::fromStdString(ScratchDir()));
        for (const char* extension : {".nl", ".row", ".col"})
            QFile::copy(QString::fromStdString(blocks(extension)),
                        QString::fromStdString(ScratchDir() + "/model" + extension));
    }
    std::string work(const std::string& name) const { return AppFile(name); }
    bool on(const char* name) { return item(name)->isEnabled(); }
    void startGams() { window->mnuFileStartGams_Click(); }
    // Runs the road on the model file, declining the offer of the unbounded variables.
    void loadModel()
    {
        // The answers are queued before the road starts, in the order the prompts are expected,
        // because startGams() returns only when the road has ended.
        prompts.answerOpenFile(modelFile);
        prompts.answer(Answer::No, kUnboundedQuestion);
        startGams();
        // A fatal assertion in a helper leaves only the helper; the calling test goes on after it.
        ASSERT_TRUE(ModelIsLoaded);
    }

    // The state each refused or failed road must leave: no model, no statistics window, the busy
    // mark gone and the GAMS menu item ready for another try.
    void expectNoModel()
    {
        EXPECT_FALSE(ModelIsLoaded);
        // The source stays set to GAMS even though nothing is loaded, so ModelingSys alone does
        // not tell whether there is a model.
        EXPECT_EQ(ModelingSys, kSysGams);
        EXPECT_FALSE(on("mnuStats"));
        EXPECT_FALSE(on("mnuFileCloseCurrentModel"));
        EXPECT_FALSE(on("mnuFileTraceOpen"));
        EXPECT_TRUE(on("mnuFileStartGams"));
        EXPECT_FALSE(IsBusy());
        EXPECT_FALSE(frmStatistics::IsLoaded());
    }

    QTemporaryDir models;
    std::string modelFile;
    ScriptedPrompts prompts;
};

} // namespace

TEST_F(GamsRoadTest, RunsGamskeepOnTheModelFileAndLoadsWhatItLeaves)
{
    // A work folder, a program path and a model file with a blank and a quote.
    window.reset();
    const QString folder = home.filePath("work 'here\"");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Set after the old window is gone and before the new one is made, so the new window starts
    // with this work folder. The calls of work() below come later for the same reason.
    qputenv("VARNIX_HOME", folder.toUtf8());
    window = std::make_unique<frmMain>();
    GamsKeepPath = work("my gams'").append("/gamskeep");
    QDir().mkpath(QString::fromStdString(work("my gams'")));
    // The pause of 0.3 seconds leaves room for about thirty ticks of the 10 ms probe while
    // gamskeep runs.
    fakeGamskeep(true, "0.3", GamsKeepPath);

    // The starting values are the opposite of what is expected below, so a probe that never looks
    // cannot let the test pass.
    struct {
        bool seen = false;
        bool sourceOn = true;
        bool simpleText = true;
        std::string busyReason;
    } during;
    QTimer probe;
    // The probe can fire only because the road keeps handling events while it waits for gamskeep.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (during.seen || !exists(GamsKeepPath + ".args"))
            return;
        // Set before the nested startGams(), so a tick that comes during that call returns at the
        // guard and does not start a third road.
        during.seen = true;
        during.sourceOn = on("mnuFileStartMPL");
        during.simpleText = window->simpleTextMode();
        during.busyReason = BusyReason();
        startGams(); // a second road is refused
    });
    probe.start(10);
    prompts.answerOpenFile(modelFile);
    // This answer belongs to the nested road started by the probe; it comes between the file
    // dialog and the question of the first road, which is asked once the model is read.
    prompts.answer(Answer::OK, "GAMSKEEP is still running. Wait until it ends.");
    prompts.answer(Answer::Yes, kUnboundedQuestion);
    startGams();
    probe.stop();

    // The first prompt is already the one for the model file: the stored program path names an
    // existing gamskeep, so the road does not ask for it.
    const auto& dialog = prompts.shown().front();
    EXPECT_EQ(dialog.file.title, "Locate the GAMS model file.");
    EXPECT_EQ(dialog.file.filter, "all files (*.*)|*.*");
    EXPECT_EQ(dialog.file.initialDir, AppPath());
    ASSERT_TRUE(during.seen);
    EXPECT_FALSE(during.sourceOn);
    EXPECT_FALSE(during.simpleText) << "no status text while gamskeep runs";
    EXPECT_EQ(during.busyReason, "GAMSKEEP is still running. Wait until it ends.");
    EXPECT_EQ(prompts.last().icon, Icon::Question);

    // The model file and the scratch folder each arrive as one argument, with their blanks and
    // quotes unchanged. The order matters too, since the script reads the folder from the fifth
    // place.
    EXPECT_EQ(readFile(GamsKeepPath + ".args"),
              modelFile + "\nlo=3\nlp=varnix\nnlp=varnix\nscrdir=" + folder.toStdString() + "/VRXMODEL\n");
    // gamskeep runs in the work folder and not in its own folder "my gams'", which is why the
    // leftovers are looked for there.
    EXPECT_EQ(readFile(GamsKeepPath + ".pwd"), folder.toStdString() + "\n");
    EXPECT_EQ(GamsModelFile, modelFile);
    EXPECT_TRUE(ModelIsLoaded);
    EXPECT_EQ(ModelingSys, kSysGams);
    // The fixture has five constraints, so index 4 below is the last one, and its name shows that
    // the ".row" file was read to the end.
    EXPECT_EQ(ModelStats.n_con, 5);
    EXPECT_EQ(Cons[4].Name, "balance");
    EXPECT_EQ(Vars[3].OrigLwrBnd, -1e10);
    EXPECT_EQ(window->panel(1)->text(), "Model loaded.");
    EXPECT_FALSE(IsBusy());
    for (const char* name : {"mnuStats", "mnuWSVariables", "mnuFileCloseCurrentModel", "mnuFileTraceOpen",
                             "mnuFileStartGams", "mnuFileStartMPS"})
        EXPECT_TRUE(on(name)) << name;
    EXPECT_FALSE(on("mnuFileTraceClose"));
    ASSERT_TRUE(frmStatistics::IsLoaded());
    EXPECT_EQ(frmStatistics::Get()->box("bon_var")->text(), "6");

    // The scratch folder and the leftovers stay until the unload.
    for (const char* left : {"VRXMODEL/model.nl", "225a/listing", "x.lst"})
        EXPECT_TRUE(exists(work(left))) << left;
    window->mnuFileCloseCurrentModel_Click();
    for (const char* left : {"VRXMODEL", "225a", "x.lst"})
        EXPECT_FALSE(exists(work(left))) << left;
    // The unload clears the work folder only; the user's model file is left alone.
    EXPECT_TRUE(exists(modelFile));
}

TEST_F(GamsRoadTest, RecoversTheScratchFolderOfAnEarlierRunWithoutGamskeep)
{
    // The program is put in place although it must not run: only then does the missing ".args"
    // file below prove that recovery bypassed it.
    fakeGamskeep();
    putScratchFiles();
    // What a cancelled MPS read left behind is released, not the scratch folder.
    ModelingSys = kSysMps;
    MpsModel = quillet::CreateObject(quillet::kLPModelClassId);
    // After Yes the road reads the scratch folder directly, so no answer for a model file dialog
    // is queued.
    prompts.answer(Answer::Yes, kRecover);
    prompts.answer(Answer::No, kUnboundedQuestion);
    startGams();
    EXPECT_EQ(prompts.shown().front().title, "Varnix");
    EXPECT_EQ(prompts.shown().front().icon, Icon::Question);
    EXPECT_EQ(MpsModel, nullptr);
    EXPECT_TRUE(ModelIsLoaded);
    EXPECT_EQ(ModelingSys, kSysGams);
    EXPECT_EQ(Objs[0].Name, "cost");
    EXPECT_FALSE(exists(work("gamskeep.args"))) << "gamskeep is not run";
    EXPECT_TRUE(on("mnuStats"));
}

TEST_F(GamsRoadTest, DecliningRecoveryRunsGamskeep)
{
    fakeGamskeep();
    putScratchFiles();
    writeText(ScratchDir() + "/model.row", "old\n"); // gone with the unload before gamskeep runs
    // After No the road goes on to the file dialog as in a first run; loadModel() adds the answers
    // for that part behind this one.
    prompts.answer(Answer::No, kRecover);
    loadModel();
    EXPECT_TRUE(exists(work("gamskeep.args")));
    EXPECT_EQ(Cons[0].Name, "square_sum");
}

TEST_F(GamsRoadTest, AsksBeforeUnloadingOnlyWhenTheScratchFolderIsThere)
{
    fakeGamskeep();
    loadModel();
    // Removes the record of the first run, so that its presence later tells whether gamskeep was
    // started again.
    std::remove(work("gamskeep.args").c_str());

    // With a model loaded the road asks about unloading, and not about recovery, though the
    // scratch folder holds model files.
    prompts.answer(Answer::No, kUnloadQuestion);
    startGams();
    EXPECT_EQ(prompts.last().title, "Are you sure?");
    EXPECT_EQ(prompts.last().icon, Icon::Question);
    EXPECT_TRUE(ModelIsLoaded) << "No: nothing changes";
    EXPECT_EQ(ModelingSys, kSysGams);
    EXPECT_FALSE(exists(work("gamskeep.args")));
    EXPECT_TRUE(exists(ScratchDir()));

    prompts.answer(Answer::Yes, kUnloadQuestion);
    loadModel();
    EXPECT_TRUE(exists(work("gamskeep.args")));

    // Without the scratch folder a loaded model is unloaded without asking.
    ModelingSys = kSysMps; // as if another source had loaded it
    // With the folder gone no question comes before the file dialog, so loadModel() queues the
    // only two answers needed.
    QDir(QString::fromStdString(ScratchDir())).removeRecursively();
    loadModel();
    EXPECT_EQ(ModelingSys, kSysGams);
}

TEST_F(GamsRoadTest, RefusesAProgramOfAnotherName)
{
    // A stored path to an existing program of another name: refused without asking.
    GamsKeepPath = work("notes");
    // The file exists, so the refusal rests on its name and comes before any attempt to start it.
    writeText(GamsKeepPath, "");
    prompts.answer(Answer::OK, "Cannot proceed without a path to GAMSKEEP.exe");
    startGams();
    EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    // The refused path is forgotten, which makes the next road look for the program anew instead
    // of meeting the same refusal.
    EXPECT_EQ(GamsKeepPath, "");
    expectNoModel();

    // No program there: the path dialog asks; a cancel is refused.
    prompts.answerOpenFile(std::nullopt);
    prompts.answer(Answer::OK, "Cannot proceed without a path to GAMSKEEP.exe");
    startGams();
    // Index 0 is the refusal from the first road, index 1 the path dialog of the second and index
    // 2 its refusal.
    EXPECT_EQ(prompts.shown()[1].file.title, "Where is GAMSKEEP.EXE?");
    expectNoModel();
}

TEST_F(GamsRoadTest, CancellingTheModelFileEndsTheRoad)
{
    fakeGamskeep();
    // A first successful run fills GamsModelFile, so the check below can show that a cancel
    // empties it. The close then removes the scratch folder and with it the recovery question.
    loadModel();
    window->mnuFileCloseCurrentModel_Click();
    prompts.answerOpenFile(std::nullopt);
    prompts.answer(Answer::OK, "Cannot proceed with a GAMS model file.");
    startGams();
    EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    EXPECT_EQ(GamsModelFile, "") << "the earlier model file is not used again";
    EXPECT_FALSE(exists(ScratchDir()));
    expectNoModel();

    // An empty name is not a cancel: the road reports it and opens the file dialog again, and only
    // the cancel after that ends it.
    prompts.answerOpenFile("");
    prompts.answer(Answer::OK, "Must select a GAMS data file.");
    prompts.answerOpenFile(std::nullopt);
    prompts.answer(Answer::OK, "Cannot proceed with a GAMS model file.");
    startGams();
}

TEST_F(GamsRoadTest, LaunchFailure)
{
    // The name is right, so the program passes the name check; the launch fails later, after the
    // model file has been chosen.
    writeText(work("gamskeep"), "not a program", 0644);
    prompts.answerOpenFile(modelFile);
    prompts.answer(Answer::OK, "GAMSKEEP launch failed.");
    startGams();
    EXPECT_EQ(prompts.last().icon, Icon::None);
    expectNoModel();
}

TEST_F(GamsRoadTest, AMissingProgramOrAFolderFailsToLaunch)
{
    // The folder is itself called "gamskeep", so the name check lets it through and the launch has
    // to fail on it.
    const std::string folder = models.filePath("folder/gamskeep").toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    for (const std::string& chosen : {models.filePath("gone/gamskeep").toStdString(), folder}) {
        // Without clearing, the second round could start from the path chosen in the first and
        // would not ask for the program.
        GamsKeepPath.clear();
        QDir(QString::fromStdString(ScratchDir())).removeRecursively(); // no earlier run to recover
        // Two file dialogs follow one another: the first asks for the program, the second for the
        // model.
        prompts.answerOpenFile(chosen);
        prompts.answerOpenFile(modelFile);
        prompts.answer(Answer::OK, "GAMSKEEP launch failed.");
        startGams();
        EXPECT_EQ(prompts.last().icon, Icon::None) << chosen;
        expectNoModel();
    }
}

TEST_F(GamsRoadTest, GamskeepLeavingNothingEndsWithTheStatisticsMessage)
{
    // The script runs and ends normally but copies nothing, so the failure shows only when the
    // road reads the scratch folder.
    fakeGamskeep(false);
    prompts.answerOpenFile(modelFile);
    prompts.answer(Answer::OK, kStatistics);
    startGams();
    EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    expectNoModel();
    EXPECT_TRUE(exists(ScratchDir())) << "kept, so that the next run offers to recover from it";

    // The folder is enough for the offer, even though gamskeep put no model files in it; accepting
    // leads to the same message again.
    prompts.answer(Answer::Yes, kRecover);
    prompts.answer(Answer::OK, kStatistics);
    startGams();
    expectNoModel();
}

TEST_F(GamsRoadTest, ADamagedModelIsRefusedKeptAndNotOfferedAgainUntilItChanges)
{
    const std::string model = ScratchDir() + "/model.nl";
    const std::string stem = models.filePath("a b'c").toStdString();
    for (const auto& f : testing_support::DamagedNlFiles()) {
        // rfind with position 0 is a test for a prefix: it gives 0 if the text starts with
        // "{file}" and npos otherwise. Kept are the files that write out of bounds and those whose
        // problem starts with the file's name.
        if (!f.writesOutOfBounds && f.problem.rfind("{file}", 0) != 0)
            continue; // the library's own refusals read the same through either road
        SCOPED_TRACE(f.what);
        writeText(stem + ".nl", f.content);
        fakeGamskeep();
        // A scratch folder refused before is not offered for recovery: gamskeep runs at once.
        prompts.answerOpenFile(modelFile);
        // No text is given here because it differs from file to file; it is checked in two parts
        // below.
        prompts.answer(Answer::OK);
        startGams();
        const std::string& text = prompts.last().text;
        // Must be a fatal check: the prefix has 41 characters and the line end two, so the detail
        // starts at 43, and substr throws on a shorter text.
        ASSERT_EQ(text.rfind(std::string(kStatistics) + "\r\n", 0), 0u) << text;
        EXPECT_TRUE(testing_support::IsExpectedProblem(f, model, text.substr(std::strlen(kStatistics) + 2))) << text;
        EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
        expectNoModel();
        EXPECT_TRUE(Vars.empty()) << "nothing was read in Varnix's own process";
        EXPECT_EQ(readFile(model), f.content) << "the scratch folder stays";
    }

    // Changed, the scratch folder is offered again; a good model read from it loads.
    QFile::remove(QString::fromStdString(model));
    // The old file is removed first because QFile::copy refuses to replace one. The ".row" and
    // ".col" files from the last gamskeep run are still there and supply the names.
    QFile::copy(QString::fromStdString(blocks(".nl")), QString::fromStdString(model));
    prompts.answer(Answer::Yes, kRecover);
    prompts.answer(Answer::No, kUnboundedQuestion);
    startGams();
    EXPECT_TRUE(ModelIsLoaded);
    EXPECT_EQ(Cons[4].Name, "balance");
}

TEST_F(GamsRoadTest, AScratchFolderThatCannotBeMadeOrAMissingBridgeEndTheRoad)
{
    fakeGamskeep();
    // A plain file in the folder's place makes its creation fail with the system's "File exists",
    // which the message quotes.
    writeText(ScratchDir(), "a file where the scratch folder goes");
    prompts.answerOpenFile(modelFile);
    prompts.answer(Answer::OK,
                   "The scratch folder " + ScratchDir() + " could not be made: File exists. Model loading aborted.");
    startGams();
    EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    // The scratch folder is made before the launch, so a failure there means gamskeep never
    // starts.
    EXPECT_FALSE(exists(work("gamskeep.args")));
    expectNoModel();
    std::remove(ScratchDir().c_str());

    // The bridge folder outlives this test's window, so it is put back right after the road and
    // before the checks.
    const std::string bridges = BridgeFolder();
    SetBridgeFolder(models.path().toStdString());
    prompts.answerOpenFile(modelFile);
    prompts.answer(Answer::OK);
    startGams();
    SetBridgeFolder(bridges);
    // Only the beginning is compared; what the message says after it is left open.
    EXPECT_EQ(prompts.last().text.rfind("The GAMS bridge libbrindo.so could not be loaded.", 0), 0u);
    EXPECT_EQ(prompts.last().icon, Icon::Critical);
    expectNoModel();
}
