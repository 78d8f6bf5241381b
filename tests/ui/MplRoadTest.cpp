// File > Retrieve MPL Model, end to end: the real component on a small model file, and
// component objects built by the test for the read results, the missing component and the
// failures.
#include "access/Evaluation.h"
#include "access/MplReading.h"
#include "access/MplRoad.h"
#include "core/AppPath.h"
#include "core/Busy.h"
#include "core/frmProgress.h"
#include "core/frmStatistics.h"
#include "tests/access/OptimaxDouble.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/RoadTestSupport.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>

using namespace varnix;
using optimax::Long;
using optimax_double::InstalledDouble;
using optimax_double::Script;
using platform::Answer;
using platform::Icon;
using testing_support::kUnboundedQuestion;
using testing_support::MainWindowFixture;
using testing_support::ScriptedPrompts;
using testing_support::writeText;

namespace {

const char* const kUnloadQuestion =
    "Retrieving a new MPL model will unload the current model.\r\nAre you sure you want to do this?";

// Takes the web pages the program opens.
class PageCatcher : public QObject {
    Q_OBJECT
public:
    // Qt hands each https address given to openUrl to this slot instead of the desktop's browser,
    // so a test can compare the list of pages.
    PageCatcher() { QDesktopServices::setUrlHandler("https", this, "open"); }
    // The handler is registered for the whole program, so it must go before this object does.
    ~PageCatcher() override { QDesktopServices::unsetUrlHandler("https"); }
    QStringList pages;

public slots:
    void open(const QUrl& url) { pages << url.toString(); }
};

// Two variables, one constraint, bounds within 1E+10.
Script smallScript()
{
    // The component numbers variables from 1 and the store from 0: the entries {1, 1} and {2, 1}
    // of constraint c arrive as VarList {0, 1}. Both variables run from 0 to 10, so the question
    // about unbounded variables does not come up.
    Script s;
    s.variables = {{1, "a", 0, 10, 1}, {2, "b", 0, 10}};
    s.constraints = {{1, "c", 32, -1e10, 4, 0, {{1, 1}, {2, 1}}}};
    return s;
}

// A test queues its answers in prompts, puts an InstalledDouble over script if it wants a scripted
// component, and calls startMpl. Without a double the road runs on the real component.
class MplRoadTest : public MainWindowFixture {
protected:
    // The component's objects go before the script they write to.
    void TearDown() override
    {
        // googletest calls TearDown before it destroys the fixture's members, so script still
        // exists while the component's objects are released here.
        ReleaseMplObjects();
        MainWindowFixture::TearDown();
    }
    bool on(const char* name) { return item(name)->isEnabled(); }
    void startMpl() { window->mnuFileStartMPL_Click(); }
    // Loads the script's model through the road.
    void loadScript()
    {
        // The double lasts only until this helper returns. A test that starts the road again
        // afterwards needs its own, or falls back to whatever it had installed before.
        InstalledDouble installed(&script);
        prompts.answerOpenFile("/models/small.mpl");
        startMpl();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(ModelIsLoaded);
    }
    // The state after a road that ended early: the modeling system has already changed to MPL, the
    // store is empty, and the start commands stay enabled so that the user can try again.
    void expectNoModel()
    {
        EXPECT_FALSE(ModelIsLoaded);
        EXPECT_EQ(ModelingSys, kSysMpl);
        EXPECT_TRUE(Vars.empty() && Cons.empty() && Objs.empty());
        EXPECT_FALSE(on("mnuStats"));
        EXPECT_FALSE(on("mnuFileCloseCurrentModel"));
        EXPECT_FALSE(on("mnuFileTraceOpen"));
        EXPECT_TRUE(on("mnuFileStartMPL"));
        EXPECT_TRUE(on("mnuFileStartAmpl"));
        EXPECT_FALSE(frmStatistics::IsLoaded());
        EXPECT_FALSE(IsBusy());
    }

    Script script = smallScript();
    ScriptedPrompts prompts;
};

} // namespace

// No double is installed here, so the real component reads the file, and the expected tables below
// describe its contents.
TEST_F(MplRoadTest, ReadsTheModelFileWithEveryCountAndRecord)
{
    const std::string file = std::string(VARNIX_FIXTURES) + "/mpl/plant.mps";
    prompts.answerOpenFile(file);
    // X has no upper bound and W has none on either side, which brings up the question. After No,
    // the temporary bounds checked below are still equal to the original ones.
    prompts.answer(Answer::No, kUnboundedQuestion);
    startMpl();
    const auto& dialog = prompts.shown().front();
    EXPECT_EQ(dialog.file.title, "Locate the MPL model file.");
    EXPECT_EQ(dialog.file.filter, "all files (*.*)|*.*");
    EXPECT_EQ(dialog.file.initialDir, AppPath());
    EXPECT_EQ(MplModelFile, file);

    ASSERT_TRUE(ModelIsLoaded);
    EXPECT_EQ(ModelingSys, kSysMpl);
    const ModelCounts& m = ModelStats;
    // The whole list is compared at once, in the order of the names. Each of the four constraints
    // holds two variables, which gives nzc = 8; COST holds two, which gives nzo = 2. BAND is the
    // one range, since BALANCE has equal sides and counts as an equality.
    EXPECT_EQ(std::vector<int>({m.n_var, m.nbv, m.niv, m.n_con, m.n_obj, m.nlo, m.nranges, m.nlc, m.nlnc, m.nlvb,
                                m.nlvbi, m.nlvc, m.nlvci, m.nlvo, m.nlvoi, m.lnc, m.nzc, m.nzo}),
              std::vector<int>({4, 1, 1, 4, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 2}));
    // The last column is the reverse of the constraint table's: Y is in CAP, BALANCE and BAND,
    // hence {0, 2, 3}. An absent bound is stored as 1E+10 or -1E+10.
    const struct {
        const char* name;
        std::int16_t type;
        double lower, upper;
        std::vector<std::int32_t> constraints;
    } vars[] = {{"X", c_Real, 0, 1e10, {0, 1}},
                {"Y", c_Binary, 0, 1, {0, 2, 3}},
                {"Z", c_Integer, 0, 5, {2}},
                {"W", c_Real, -1e10, 1e10, {1, 3}}};
    // The size is asserted, not just expected, because the loop indexes four entries.
    ASSERT_EQ(Vars.size(), 4u);
    for (std::size_t j = 0; j < 4; ++j) {
        SCOPED_TRACE(vars[j].name);
        EXPECT_EQ(Vars[j].Name, vars[j].name);
        EXPECT_EQ(Vars[j].VarType, vars[j].type);
        EXPECT_EQ(std::vector<double>({Vars[j].OrigLwrBnd, Vars[j].OrigUprBnd, Vars[j].TempLwrBnd, Vars[j].TempUprBnd}),
                  std::vector<double>({vars[j].lower, vars[j].upper, vars[j].lower, vars[j].upper}));
        EXPECT_EQ(Vars[j].ConList, vars[j].constraints);
    }
    // Both sides are always filled: CAP has only an upper limit of 10, so its low side is -1E+10,
    // and DEMAND has only a lower limit of 2, so its high side is 1E+10.
    const struct {
        const char* name;
        std::int16_t relation;
        double low, high;
        std::vector<std::int32_t> vars;
    } cons[] = {{"CAP", c_LessThan, -1e10, 10, {0, 1}},
                {"DEMAND", c_GreaterThan, 2, 1e10, {0, 3}},
                {"BALANCE", c_Equality, 0, 0, {1, 2}},
                {"BAND", c_Interval, 5, 8, {1, 3}}};
    ASSERT_EQ(Cons.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(cons[i].name);
        EXPECT_EQ(Cons[i].Name, cons[i].name);
        EXPECT_EQ(Cons[i].BoundType, cons[i].relation);
        EXPECT_EQ(Cons[i].RhsLow, cons[i].low);
        EXPECT_EQ(Cons[i].RhsHigh, cons[i].high);
        EXPECT_EQ(Cons[i].VarList, cons[i].vars);
        EXPECT_EQ(Cons[i].AlgShape, c_Linear);
    }
    // BAND holds the binary Y and the real W, one of each.
    EXPECT_EQ(Cons[3].NumBin, 1);
    EXPECT_EQ(Cons[3].NumReal, 1);
    ASSERT_EQ(Objs.size(), 1u) << "the later objective PROFIT is left out";
    EXPECT_EQ(Objs[0].Name, "COST");
    EXPECT_EQ(Objs[0].BoundType, c_Minimize);
    EXPECT_EQ(Objs[0].AlgShape, c_Linear);
    EXPECT_EQ(Objs[0].VarList, (std::vector<std::int32_t>{0, 2}));

    EXPECT_EQ(window->panel(1)->text(), "Model loaded.");
    for (const char* name : {"mnuStats", "mnuWSVariables", "mnuFileCloseCurrentModel", "mnuFileTraceOpen",
                             "mnuFileStartMPL", "mnuFileStartGams"})
        EXPECT_TRUE(on(name)) << name;
    ASSERT_TRUE(frmStatistics::IsLoaded());
    EXPECT_EQ(frmStatistics::Get()->box("bon_var")->text(), "4");
    EXPECT_FALSE(frmProgress::IsLoaded());
    EXPECT_FALSE(IsBusy());

    // The value starts at 3 so that the check after the call shows it was left untouched, which a
    // start at 0 could not tell from a result of 0.
    double value = 3;
    EXPECT_EQ(EvaluateFunction(c_Obj, 0, std::vector<double>(4, 1.0), value), 0) << "an MPL model is not evaluated";
    EXPECT_EQ(value, 3);

    window->mnuFileCloseCurrentModel_Click();
    // Closing the model must also let go of all five component objects, not just empty the store.
    EXPECT_FALSE(MplRoot || MplModel || MplVariables || MplConstraints || MplMatrix);
}

TEST_F(MplRoadTest, ReadResultsAndTheModelFolder)
{
    // Results 0 and 4 load the model. The others do not: 1 ends without a message, 2 puts the
    // component's error text into the message, and 3 reports a missing file.
    const struct {
        Long result;
        const char* message;
        bool loads;
    } cases[] = {
        {0, nullptr, true},
        {1, nullptr, false},
        {2, "MPL error: the model has a bad token. Aborting model read.", false},
        {3, "MPL model file was not found.", false},
        {4, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // The script is set up afresh in each round, so that the list of calls below holds this
        // round's read alone.
        script = smallScript();
        script.readResult = c.result;
        script.errorText = "the model has a bad token";
        InstalledDouble installed(&script);
        // The space and the apostrophe check that the path reaches the component unchanged.
        prompts.answerOpenFile("/models/my plant's.mpl");
        if (c.message)
            prompts.answer(Answer::OK, c.message);
        startMpl();
        if (c.message) {
            EXPECT_EQ(prompts.last().title, "MPL Error");
            EXPECT_EQ(prompts.last().icon, Icon::None);
            EXPECT_EQ(prompts.last().buttons, platform::Buttons::OK);
        }
        // The recorded read names the model folder first and the full path after the bar.
        EXPECT_EQ(script.calls, (std::vector<std::string>{"read /models | /models/my plant's.mpl"}));
        if (c.loads) {
            EXPECT_TRUE(ModelIsLoaded);
            EXPECT_EQ(Cons[0].VarList, (std::vector<std::int32_t>{0, 1}));
            EXPECT_TRUE(on("mnuStats"));
        } else {
            expectNoModel();
        }
        // Without this, the next round would find a model loaded and be asked about unloading it.
        window->mnuFileCloseCurrentModel_Click();
    }
    // A path without a folder is its own model folder.
    script = smallScript();
    InstalledDouble installed(&script);
    prompts.answerOpenFile("plant.mpl");
    startMpl();
    EXPECT_EQ(script.calls.front(), "read plant.mpl | plant.mpl");
}

TEST_F(MplRoadTest, AMissingComponentOpensItsPageAndChangesNothing)
{
    PageCatcher catcher;
    // A null script stands for a component that is not installed.
    InstalledDouble missing(nullptr);
    // The road must find the component missing before it switches the modeling system, so AMPL has
    // to survive the call.
    ModelingSys = kSysAmpl;
    const std::string message = "Optimax is not installed.  It is needed to read MPL files in Varnix.  Please go to "
                                + MplDownloadPage + " to download a free trial version.";
    prompts.answer(Answer::OK, message);
    startMpl();
    EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    EXPECT_EQ(prompts.last().title, "Varnix");
    EXPECT_EQ(catcher.pages, QStringList(QString::fromStdString(MplDownloadPage)));
    // The catcher takes https alone; a page with another scheme would go past it to the desktop.
    EXPECT_EQ(MplDownloadPage.rfind("https://", 0), 0u);
    EXPECT_EQ(ModelingSys, kSysAmpl);
    EXPECT_FALSE(ModelIsLoaded);

    // A loaded model stays loaded, with its menus.
    loadScript();
    // The double inside loadScript is gone, so the component counts as missing again. The message
    // comes without the unload question before it, and the model is kept.
    prompts.answer(Answer::OK, message);
    startMpl();
    EXPECT_TRUE(ModelIsLoaded);
    EXPECT_EQ(Vars.size(), 2u);
    EXPECT_TRUE(on("mnuStats"));
}

TEST_F(MplRoadTest, AsksBeforeUnloadingAndACancelLeavesNoModel)
{
    loadScript();
    InstalledDouble installed(&script);
    // The question is the last prompt shown, so after No the file dialog does not open.
    prompts.answer(Answer::No, kUnloadQuestion);
    startMpl();
    EXPECT_EQ(prompts.last().title, "Are you sure?");
    EXPECT_EQ(prompts.last().icon, Icon::Question);
    EXPECT_TRUE(ModelIsLoaded) << "No: nothing changes";

    // Yes unloads the model before a file is chosen. The empty name brings a message and a second
    // file dialog; cancelling that one ends the road, and the old model is not brought back.
    prompts.answer(Answer::Yes, kUnloadQuestion);
    prompts.answerOpenFile("");
    prompts.answer(Answer::OK, "Must select an MPL model file.");
    prompts.answerOpenFile(std::nullopt);
    prompts.answer(Answer::OK, "Cannot proceed without an MPL model file.");
    startMpl();
    EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    EXPECT_EQ(MplModelFile, "");
    expectNoModel();
}

TEST_F(MplRoadTest, WithoutVariablesAnMplErrorWithoutConstraintsAModel)
{
    // The read itself succeeds here; the road reports the empty variable list in the same form as
    // a read error.
    script.variables.clear();
    InstalledDouble installed(&script);
    prompts.answerOpenFile("/models/empty.mpl");
    prompts.answer(Answer::OK, "MPL error: the model has no variables. Aborting model read.");
    startMpl();
    EXPECT_EQ(prompts.last().title, "MPL Error");
    expectNoModel();

    // The installed double points at this member, so assigning to it in place gives the second
    // read the new contents.
    script = smallScript();
    // The model loads without a message, unlike on the MPS road, which reports that no constraints
    // were found.
    script.constraints.clear();
    prompts.answerOpenFile("/models/free.mpl");
    startMpl();
    EXPECT_TRUE(ModelIsLoaded);
    EXPECT_EQ(ModelStats.n_con, 0);
    EXPECT_EQ(ModelStats.nzo, 1);
}

TEST_F(MplRoadTest, AFileTheReaderRefusesEndsWithTheReadersText)
{
    QTemporaryDir folder;
    const std::string broken = folder.filePath("broken.mps").toStdString();
    // The word "one" stands where a coefficient belongs, on the fourth line of the text, which is
    // the line the message names.
    writeText(broken, "ROWS\n N OBJ\nCOLUMNS\n X OBJ one\nENDATA\n");
    prompts.answerOpenFile(broken);
    prompts.answer(Answer::OK, "MPL error: MPS file read error: needs numeric value (line 4). Aborting model read.");
    startMpl();
    expectNoModel();

    // The folder exists but this file was never written. The real component leads to the same
    // message as result 3 of the scripted one.
    prompts.answerOpenFile(folder.filePath("gone.mps").toStdString());
    prompts.answer(Answer::OK, "MPL model file was not found.");
    startMpl();
    expectNoModel();
}

TEST_F(MplRoadTest, StopInTheProgressWindowLeavesNoModel)
{
    // The object must exist before the road starts and stay until it ends. The same script loads
    // in other tests, so the empty store here comes from the stop.
    engine_test::PressedStop stop;
    InstalledDouble installed(&script);
    prompts.answerOpenFile("/models/small.mpl");
    startMpl(); // no message
    expectNoModel();
}

#include "MplRoadTest.moc"
