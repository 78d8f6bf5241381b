// The Points Workshop's point actions without the window: random sampling with its progress,
// main window and report; the x% box rule, its entry checks and warnings; the guards on a point
// that is not defined; objective flatness; reading a point into the user-defined list; the
// near-feasible search through the consensus dialog's protocol.
#include "points/PointActions.h"

#include "analysis/AnalysisSettings.h"
#include "analysis/ConstraintConsensus.h"
#include "analysis/FeasibleDialog.h"
#include "analysis/FunctionAnalysis.h"
#include "core/Busy.h"
#include "core/MainWindowHooks.h"
#include "core/ModelStore.h"
#include "lpmodel/LPModel.h"
#include "platform/Random.h"
#include "points/RandomPointSampler.h"
#include "points/XPercentBox.h"
#include "tests/core/StoreHelpers.h"
#include "tests/points/LinearModel.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace varnix;
using namespace points_test;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::ScriptedPrompts;

namespace {

// A library model that keeps every point at which its first row (the first constraint) is
// evaluated: one per point offered to the special points.
class RecordingModel : public quillet::LPModel {
public:
    std::int16_t RowBodyValue(std::int32_t row, std::span<const double> point, double& answer) override
    {
        // setLinearModel puts constraint rows ahead of objective rows, so row 0 of a model that
        // starts empty is the first constraint. A point is stored once however many rows are
        // evaluated at it.
        if (row == 0)
            points.emplace_back(point.begin(), point.end());
        // The base class still computes the value, so the run under test behaves as it would
        // without the recording.
        return LPModel::RowBodyValue(row, point, answer);
    }
    std::vector<std::vector<double>> points;
};

// The progress window as a run uses it; Stop is pressed at the look `stopAtLook` (1-based,
// 0: never).
class RecordingProgress : public ProgressDisplay {
public:
    // Installs itself for its own lifetime and puts the previous display back at the end, so
    // objects of this class must be destroyed in the reverse order of their creation.
    RecordingProgress() : previous_(progressDisplay()) { SetProgressDisplay(this); }
    ~RecordingProgress() override { SetProgressDisplay(previous_); }
    void start(const std::string& c, float minimum, float maximum, const std::string& message, bool visible) override
    {
        // The limits are cut to whole numbers to keep the expected strings short, and " hidden" is
        // added when the window is started without being shown.
        log.push_back("start " + c + " " + std::to_string(static_cast<int>(minimum)) + " " +
                      std::to_string(static_cast<int>(maximum)) + (visible ? "" : " hidden"));
        messages.push_back(message);
    }
    // Notes how many prompts had been shown at this moment, which lets a test check the order of
    // window and question. Without a `prompted` function the count is 0.
    void show() override { log.push_back("show after " + std::to_string(prompted ? prompted() : 0) + " prompts"); }
    void setValue(float v) override { values.push_back(static_cast<int>(v)); }
    void setMessage(const std::string& m) override { messages.push_back(m); }
    // Looks are counted only when stopAtLook is positive. From the chosen look on the answer stays
    // true, as a pressed button would: with 4, looks 1 to 3 give false and look 4 gives true.
    bool stopRequested() override { return stopAtLook > 0 && ++looks >= stopAtLook; }
    void finish() override { log.push_back("finish"); }
    float maximum() override { return 1; }

    int stopAtLook = 0;
    int looks = 0;
    std::function<std::size_t()> prompted; // how many prompts were shown so far
    std::vector<std::string> log;
    std::vector<int> values;
    std::vector<std::string> messages;

private:
    ProgressDisplay* previous_;
};

// Gives each test an empty store, default analysis settings, and hooks that write the name of each
// window action into a list. `mainWindow` collects what is done to the main window and `calls`
// what is asked of the Points Workshop, so a test can compare whole sequences, including the case
// that nothing happened.
class PointActionsTest : public ::testing::Test {
protected:
    PointActionsTest()
    {
        InitAnalysisSettings();
        MainWindowHooks hooks;
        hooks.disableGettingAModel = [this] { mainWindow.push_back("disable"); };
        hooks.enableGettingAModel = [this] { mainWindow.push_back("enable"); };
        hooks.minimize = [this] { mainWindow.push_back("minimise"); };
        hooks.restoreMaximized = [this] { mainWindow.push_back("maximise"); };
        SetMainWindowHooks(hooks);
        // Reads the member at the time of the call, so a test may change shownChoice after the
        // view is set up.
        view.shownChoice = [this] { return shownChoice; };
        view.reloadShownPoint = [this] { calls.push_back("reload"); };
        view.showClosestPoint = [this] { calls.push_back("closest"); };
        view.activate = [this] { calls.push_back("activate"); };
        view.xPercentBox = [this] { calls.push_back("box"); };
        view.fillPointGrid = [this] { calls.push_back("grid"); };
    }
    ~PointActionsTest() override
    {
        // The hooks are global and capture this fixture, so they must be cleared before it is
        // gone; otherwise a later test would call into a destroyed object.
        SetMainWindowHooks({});
        SetFeasibleDialogHooks({});
        InitAnalysisSettings();
    }

    // x in [0, 10], y in [-5, 5]; x + y >= enough; COST min x + y.
    void setModel(bool recording = false, double enough = 4)
    {
        // Without recording a null model is passed and setLinearModel creates the library's own.
        model = recording ? std::make_shared<RecordingModel>() : nullptr;
        setLinearModel({{"x", 0, 10}, {"y", -5, 5}}, {{"ENOUGH", c_GreaterThan, enough, 0, {{0, 1}, {1, 1}}}},
                       {{"COST", c_Minimize, {{0, 1}, {1, 1}}}}, model);
    }

    // Needs a recording model: after setModel() without arguments `model` is null.
    std::size_t offered() const { return model->points.size(); }

    // The order of these two members matters: `points` is constructed after `store` and destroyed
    // before it, so the point data are cleared while the test's model store is still in place.
    engine_test::FreshStore store;
    FreshPoints points;
    std::shared_ptr<RecordingModel> model;
    std::vector<std::string> mainWindow;
    std::vector<std::string> calls;
    std::int32_t shownChoice = 0;
    PointActionsView view;
};

const char* const kInteriorQuestion = "Would you like to use interior points?  Doing so will generate more points "
                                      "toward the centre of the temp variable bounds";
// After a run whose every point is feasible.
const char* const kAllNew = "A new point closest to feasibility has been recorded.\r\n"
                            "There were new best found points\r\n"
                            "There were new best found feasible points";

} // namespace

// Sampling -----------------------------------------------------------------------------------

TEST_F(PointActionsTest, ASegmentOffersItsEndsThenItsInteriorPointsInTheDrawOrder)
{
    setModel(true);
    platform::Randomize(7);
    RandomPointSampler sampler;
    sampler.SampleSegment(3);
    // Three interior points and the two ends make five.
    ASSERT_EQ(offered(), 5u);
    // The same seed again, so the draws below repeat those the sampler made.
    platform::Randomize(7);
    // Each variable takes two draws in a row, one for each end of the segment, before the next
    // variable has its turn. A draw order of point by point would give other ends.
    const double rx1 = platform::Rnd(), rx2 = platform::Rnd(), ry1 = platform::Rnd(), ry2 = platform::Rnd();
    const std::vector<double> a = {0 + rx1 * 10, -5 + ry1 * 10};
    const std::vector<double> b = {0 + rx2 * 10, -5 + ry2 * 10};
    EXPECT_EQ(model->points[0], a);
    EXPECT_EQ(model->points[1], b);
    // Three interior points cut the segment into four equal parts. Between 0 and 8 they would lie
    // at 2, 4 and 6. The comparison is exact, so the expression has to round just as the sampler's
    // does.
    for (int k = 1; k <= 3; ++k)
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(model->points[static_cast<std::size_t>(1 + k)][static_cast<std::size_t>(i)],
                      a[static_cast<std::size_t>(i)] + k * (b[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i)]) / 4)
                << k << " " << i;
    EXPECT_TRUE(ClosestPoint.Defined) << "the points were offered to the special points";
}

TEST_F(PointActionsTest, EqualBoundsAreKeptAndDiscreteCoordinatesSnapped)
{
    model = std::make_shared<RecordingModel>();
    setLinearModel({{"fixed", 0, 10}, {"i", 0, 10}, {"b", 0, 1}, {"r", 0, 10}},
                   {{"ANY", c_GreaterThan, -100, 0, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}}}, {}, model);
    // Only the temporary bounds are made equal; the original ones stay at [0, 10]. The fixed value
    // thus also shows that sampling goes by the temporary bounds, and 2.25 would reveal any
    // rounding.
    Vars[0].TempLwrBnd = Vars[0].TempUprBnd = 2.25;
    Vars[1].VarType = c_Integer;
    Vars[2].VarType = c_Binary;
    SnapDiscrete = true;
    platform::Randomize(11);
    RandomPointSampler sampler;
    // 20 segments of 2 ends and 3 interior points give the 100 points expected below.
    for (int s = 0; s < 20; ++s)
        sampler.SampleSegment(3);
    ASSERT_EQ(offered(), 100u);
    // One fractional value is enough: a single real coordinate may be whole by chance, but not all
    // 100 unless they were snapped.
    bool fractionalReal = false;
    for (const std::vector<double>& p : model->points) {
        EXPECT_EQ(p[0], 2.25);
        EXPECT_EQ(p[1], std::floor(p[1])) << p[1];
        EXPECT_TRUE(p[2] == 0 || p[2] == 1) << p[2];
        fractionalReal = fractionalReal || p[3] != std::floor(p[3]);
    }
    EXPECT_TRUE(fractionalReal) << "real coordinates are not snapped";
}

TEST_F(PointActionsTest, ARunOffersTwoPointsPerSegmentOrMoreWithInteriorPoints)
{
    // The smallest x + y within the bounds is -5, so with -100 as the limit each point is feasible
    // and the report is the one in kAllNew.
    setModel(true, -100);
    NumLineSegments = 20;
    NumPtsPerLine = 3;
    for (Answer interior : {Answer::No, Answer::Yes}) {
        // Both passes share the fixture, so what the first one recorded is cleared before the
        // second is counted.
        model->points.clear();
        mainWindow.clear();
        calls.clear();
        ResetPointStore();
        RecordingProgress progress;
        ScriptedPrompts prompts;
        // A value the run cannot produce: if the main window were never minimised, the check for 0
        // below would fail instead of passing unnoticed.
        std::size_t promptsWhenMinimised = 99;
        // Replaces the fixture's hooks, because these also look at this pass's prompts and
        // progress window. They refer to local objects, so they may be called only within the
        // pass.
        MainWindowHooks hooks;
        hooks.disableGettingAModel = [&] { mainWindow.push_back("disable"); };
        hooks.enableGettingAModel = [&] { mainWindow.push_back("enable"); };
        hooks.minimize = [&] {
            mainWindow.push_back("minimise");
            promptsWhenMinimised = prompts.shown().size();
        };
        // Adds the length of the progress log at this moment. The expected 3 means that start,
        // show and finish were all logged before the main window came back.
        hooks.restoreMaximized = [&] { mainWindow.push_back("maximise " + std::to_string(progress.log.size())); };
        SetMainWindowHooks(hooks);
        progress.prompted = [&] { return prompts.shown().size(); };
        prompts.answer(interior, kInteriorQuestion);
        prompts.answer(Answer::OK, kAllNew);
        shownChoice = 9;
        RandomPointSampling(view);

        // With No, 20 segments offer 2 ends each, 40 points; with Yes, NumPtsPerLine adds 3 to
        // each, so 20 * 5 = 100.
        EXPECT_EQ(offered(), interior == Answer::Yes ? 100u : 40u);
        EXPECT_EQ(prompts.shown()[0].buttons, Buttons::YesNo);
        EXPECT_EQ(prompts.shown()[0].icon, Icon::None);
        EXPECT_EQ(promptsWhenMinimised, 0u) << "the question comes after the minimising";
        EXPECT_EQ(progress.log, (std::vector<std::string>{"start Progress: Random Point Sampling 0 20 hidden",
                                                          "show after 1 prompts", "finish"}))
            << "the window shows once the question is answered";
        EXPECT_EQ(progress.values, (std::vector<int>{10, 20})) << "the bar every 10 segments";
        EXPECT_EQ(mainWindow, (std::vector<std::string>{"disable", "minimise", "enable", "maximise 3"}))
            << "restored after the progress window is gone";
        EXPECT_EQ(calls, std::vector<std::string>{"reload"}) << "item 9 shows its point again";
        EXPECT_FALSE(IsBusy());
    }
}

TEST_F(PointActionsTest, StopEndsTheRunAtTheNextSegmentWithAPartialReport)
{
    setModel(true, -100);
    NumLineSegments = 50;
    // Stopping at look 1 leaves no segment done, hence no points and no report. At look 4 three
    // segments are done, which offer 3 * 2 = 6 points, and the report appears although the run was
    // cut short.
    const struct {
        int stopAtLook;
        std::size_t offered;
        bool message;
    } cases[] = {{1, 0, false}, {4, 6, true}};
    for (const auto& c : cases) {
        model->points.clear();
        mainWindow.clear();
        calls.clear();
        ResetPointStore();
        RecordingProgress progress;
        progress.stopAtLook = c.stopAtLook;
        ScriptedPrompts prompts;
        prompts.answer(Answer::No, kInteriorQuestion);
        if (c.message)
            prompts.answer(Answer::OK, kAllNew);
        shownChoice = 0;
        RandomPointSampling(view);
        EXPECT_EQ(offered(), c.offered) << "Stop is read once per segment, before it";
        // The main window is restored after a stopped run too, even when no point was sampled.
        EXPECT_EQ(mainWindow, (std::vector<std::string>{"disable", "minimise", "enable", "maximise"}));
        EXPECT_TRUE(calls.empty()) << "item 0 is no special point";
    }
}

TEST_F(PointActionsTest, SamplingIsRefusedWhileTheProgramIsBusy)
{
    setModel(true);
    BusyScope busy("The trace viewer is still open. Close it first.");
    ScriptedPrompts prompts;
    // The text given to the scope is what the user sees. The interior-points question has no
    // answer queued, so asking it would fail the test.
    prompts.answer(Answer::OK, "The trace viewer is still open. Close it first.");
    RandomPointSampling(view);
    EXPECT_EQ(offered(), 0u);
    EXPECT_TRUE(mainWindow.empty());
}

// The x% box ------------------------------------------------------------------------------------

TEST_F(PointActionsTest, BoxEdgesByTruncatingAndShifting)
{
    // The half-width h is percent / 200 of the range, 0.5 for 10 % of [0, 10]. Truncating cuts off
    // what lies outside: 9.8 gives [9.3, 10.3] and so [9.3, 10]. Shifting keeps the full width of
    // 1 and moves the box to [9, 10]. A point beyond a bound by more than h is treated as lying on
    // it, so 12 truncates to [9.5, 10], while 10.25 is not moved first and gives [9.75, 10].
    const struct {
        double x, lower, upper, percent;
        BoxEdges truncate, shift;
    } cases[] = {
        {5, 0, 10, 10, {4.5, 5.5}, {4.5, 5.5}},       // the worked example
        {9.8, 0, 10, 10, {9.3, 10}, {9, 10}},
        {0.2, 0, 10, 10, {0, 0.7}, {0, 1}},
        {12, 0, 10, 10, {9.5, 10}, {9, 10}},          // beyond the upper bound by more than h
        {-3, 0, 10, 10, {0, 0.5}, {0, 1}},            // below the lower bound by more than h
        {10.25, 0, 10, 10, {9.75, 10}, {9, 10}},      // beyond, by less than h
        {4, 4, 4, 50, {4, 4}, {4, 4}},                // no range
        {0, 0, 10, 99.9, {0, 4.995}, {0, 9.99}},      // 99.9 % at a bound
        {10, 0, 10, 99.9, {5.005, 10}, {0.01, 10}},
    };
    for (const auto& c : cases) {
        for (bool shift : {false, true}) {
            // The function takes the half-width as a fraction of the range, hence 200 and not 100.
            const BoxEdges box = XPercentEdges(c.x, c.lower, c.upper, c.percent / 200, shift);
            const BoxEdges expected = shift ? c.shift : c.truncate;
            EXPECT_NEAR(box.lo, expected.lo, 1e-12) << c.x << (shift ? " shift" : " truncate");
            EXPECT_NEAR(box.hi, expected.hi, 1e-12) << c.x << (shift ? " shift" : " truncate");
            EXPECT_LE(box.lo, box.hi);
        }
    }
}

TEST_F(PointActionsTest, ThePercentageMustBeANumberStrictlyBetween0And100)
{
    const struct {
        const char* text;
        const char* message;   // nullptr: accepted
    } cases[] = {
        {"50", nullptr},
        {"99.9", nullptr},
        {"0.5", nullptr},
        {"100", "Please enter a real number between 0 and 100"},
        {"0", "Please enter a real number between 0 and 100"},
        {"-5", "Please enter a real number between 0 and 100"},
        {"abc", "Please enter a number"},
        {"", "Please enter a number"},
    };
    for (const auto& c : cases) {
        ScriptedPrompts prompts;
        if (c.message)
            prompts.answer(Answer::OK, c.message);
        // Lies outside the accepted range, so a refused text that still wrote a number would be
        // noticed.
        double p = -1;
        EXPECT_EQ(CheckBoxPercent(c.text, p), c.message == nullptr) << c.text;
        if (c.message) {
            EXPECT_EQ(prompts.last().icon, Icon::None);
            EXPECT_EQ(prompts.last().title, "Varnix");
            EXPECT_EQ(p, -1) << "nothing read";
        }
    }
}

TEST_F(PointActionsTest, TheBoxReplacesEveryTemporaryBoundWithoutRounding)
{
    setLinearModel({{"x", 0, 10}, {"i", 0, 10}, {"z", -4, 4}}, {}, {});
    Vars[1].VarType = c_Integer;
    // Differs from the original [0, 10], so the two calls below must give different boxes for x.
    Vars[0].TempLwrBnd = 2;
    Vars[0].TempUprBnd = 6;
    PointData p;
    p.Defined = true;
    p.Values = {5, 3.3, 0};
    ApplyXPercentBox(p, 10, true, false);
    EXPECT_DOUBLE_EQ(Vars[0].TempLwrBnd, 4.8);   // temporary range 4: h = 0.2
    EXPECT_DOUBLE_EQ(Vars[0].TempUprBnd, 5.2);
    // The range is 10, so h = 0.5 around 3.3; rounding would have given whole numbers.
    EXPECT_DOUBLE_EQ(Vars[1].TempLwrBnd, 2.8) << "an integer variable's box is not rounded";
    EXPECT_DOUBLE_EQ(Vars[1].TempUprBnd, 3.8);
    // The range is 8, so h = 0.4 around 0.
    EXPECT_DOUBLE_EQ(Vars[2].TempLwrBnd, -0.4);
    // Against the original bounds.
    ApplyXPercentBox(p, 10, false, false);
    // The first call left the temporary bounds at [4.8, 5.2]. Had they been used again, h would be
    // 0.02; with the original range of 10 it is 0.5.
    EXPECT_DOUBLE_EQ(Vars[0].TempLwrBnd, 4.5);
    EXPECT_DOUBLE_EQ(Vars[0].TempUprBnd, 5.5);
}

TEST_F(PointActionsTest, CoordinatesOutsideTheTemporaryBoundsWarnUntilTheUserSaysNo)
{
    const auto warning = [](const char* name) {
        return std::string("The value of variable ") + name +
               " at this point is outside the current temp bounds\r\nDo you wish to continue receiving this error message?";
    };
    for (Answer first : {Answer::Yes, Answer::No}) {
        // Built anew for each answer, because applying the box overwrites the temporary bounds
        // that make the coordinates fall outside.
        setLinearModel({{"a", 0, 10}, {"b", 0, 10}, {"c", 0, 10}}, {}, {});
        for (VarData& v : Vars) {
            v.TempLwrBnd = 0;
            v.TempUprBnd = 1;
        }
        PointData p;
        p.Defined = true;
        p.Values = {5, 6, 7};
        ScriptedPrompts prompts;
        // Yes keeps the warnings coming, so b and c need answers too. No silences the rest, and a
        // second warning would then be an unexpected prompt.
        prompts.answer(first, warning("a"));
        if (first == Answer::Yes)
            prompts.answer(Answer::Yes, warning("b")).answer(Answer::Yes, warning("c"));
        ApplyXPercentBox(p, 10, true, true);
        EXPECT_EQ(prompts.shown().size(), first == Answer::Yes ? 3u : 1u);
        EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
        EXPECT_EQ(prompts.last().buttons, Buttons::YesNo);
        // 7 lies outside [0, 1], so h is taken from [0, 10] as 0.5. This holds after No as well:
        // the answer stops the messages, not the work on the remaining variables.
        EXPECT_DOUBLE_EQ(Vars[2].TempLwrBnd, 6.5) << "the original bounds are the reference then";
        EXPECT_DOUBLE_EQ(Vars[2].TempUprBnd, 7.5);
    }
}

TEST_F(PointActionsTest, APointThatIsNotDefinedGetsNoBoxAndNoFile)
{
    setModel();
    CurrentPoint.Defined = false;
    // Usable coordinates are present, so the refusal can only rest on the Defined flag.
    CurrentPoint.Values = {1, 2};
    platform::FileRequest dialog;
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "Can not set a box around this point.  This point is currently invalid.");
        prompts.answer(Answer::OK, "Can not write this point to a file.  This point is currently invalid.");
        SetBoxAroundCurrentPoint(view);
        // No answer for a file dialog is queued, since the refusal has to come before one opens.
        WriteCurrentPointToFile(dialog);
        for (const auto& shown : prompts.shown()) {
            EXPECT_EQ(shown.icon, Icon::Exclamation);
            EXPECT_EQ(shown.title, "Varnix");
        }
    }
    EXPECT_TRUE(calls.empty()) << "no dialog, and the grid stays hidden behind the description";

    // A defined point opens the dialog.
    calls.clear();
    CurrentPoint.Defined = true;
    SetBoxAroundCurrentPoint(view);
    // The grid is filled after the dialog, when the bounds it may have changed are in place.
    EXPECT_EQ(calls, (std::vector<std::string>{"box", "grid"}));
}

TEST_F(PointActionsTest, FlatnessNeedsAnObjectiveAndAnalysesItWithinTheBoundsInForce)
{
    setModel();
    // Stands for no selected objective. The point is not touched yet, and the empty `calls` below
    // shows that this check comes before the box dialog.
    CurrentObj = -1;
    // The analysis rewrites this text, so comparing it later tells whether an analysis took place.
    const std::string before = Objs[0].StatText;
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "Please select an objective from the Objectives Workshop (ctrl+o)");
        LookAtObjFlatness(view);
        EXPECT_EQ(prompts.last().icon, Icon::None);
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Objs[0].StatText, before);

    // With the point not defined: the notice, then the analysis within the unchanged bounds.
    CurrentObj = 0;
    CurrentPoint.Defined = false;
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "Can not set a box around this point.  This point is currently invalid.");
        LookAtObjFlatness(view);
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Vars[0].TempUprBnd, 10);
    EXPECT_TRUE(SlopeHistogram) << "the objective was analysed";
    EXPECT_NE(Objs[0].StatText, before);

    // A defined point: the box dialog, the grid, then the analysis inside the box in force.
    CurrentPoint.Defined = true;
    CurrentPoint.Values = {5, 0};
    // The previous analysis left a histogram behind; without clearing it the last check would pass
    // even if nothing were analysed now.
    ClearHistograms();
    // Plays the user accepting 10 % in the dialog. The box is applied inside the hook, so the
    // analysis that follows already finds the narrowed bounds.
    view.xPercentBox = [this] {
        calls.push_back("box");
        ApplyXPercentBox(CurrentPoint, 10, true, false);
    };
    LookAtObjFlatness(view);
    EXPECT_EQ(calls, (std::vector<std::string>{"box", "grid"}));
    EXPECT_DOUBLE_EQ(Vars[0].TempLwrBnd, 4.5);
    ASSERT_TRUE(SlopeHistogram);
}

TEST_F(PointActionsTest, AReadPointBecomesTheLastUserDefinedPoint)
{
    setModel();
    engine_test::TempWorkFolder folder;
    const std::string path = folder.file("p.txt");
    engine_test::writeFile(path, "x, 1\ny, 2\n");
    // Two points are there already, so the new one gets index 2. That index is both the returned
    // value and the number in its name.
    UserPoints.assign(2, PointData{});
    for (PointData& p : UserPoints) {
        p.Defined = true;
        p.Name = "kept";
    }
    platform::FileRequest dialog;
    ScriptedPrompts prompts;
    prompts.answerOpenFile(path);
    EXPECT_EQ(ReadPointIntoUserPoints(dialog, {}), 2);
    ASSERT_EQ(UserPoints.size(), 3u);
    EXPECT_EQ(UserPoints[2].Name, "user-defined point number 2");
    EXPECT_EQ(UserPoints[2].Values, (std::vector<double>{1, 2}));
    EXPECT_TRUE(UserPoints[2].Defined);
    EXPECT_EQ(UserPoints[0].Name, "kept");

    // An empty result means the file dialog was cancelled. It is reported in the same way as a
    // failed read, with -1 returned and the list left as it was.
    prompts.answerOpenFile(std::nullopt);
    prompts.answer(Answer::OK, "Error while reading point.  Reading aborted.");
    EXPECT_EQ(ReadPointIntoUserPoints(dialog, {}), -1) << "cancelled";
    EXPECT_EQ(UserPoints.size(), 3u);
}

// The near-feasible search ------------------------------------------------------------------------

namespace {
// The consensus dialog's side of the protocol: Go with the given parameters, or Cancel.
void answerDialog(bool go, int& requests, std::int32_t starts = 5, std::int32_t iterations = 50)
{
    // The returned answer says only whether to go on; the parameters travel through globals, which
    // must be set before the hook returns. On Cancel they are left alone. The hook keeps a
    // reference to `requests`, so the caller's counter has to outlive the search.
    FeasibleDialogHooks hooks;
    hooks.wait = [go, starts, iterations, &requests](const ConsensusRequest& r) {
        ++requests;
        EXPECT_EQ(r.calledFrom, "GetNearFeasPt");
        EXPECT_EQ(r.prompt, "Set parameters for finding a near-feasible point.");
        ConsensusAnswer answer;
        answer.go = go;
        if (go) {
            FeasDistTol = 0.001;
            MoveTol = 1e-6;
            MaxItns = iterations;
            NumRandomPts = starts;
        }
        return answer;
    };
    SetFeasibleDialogHooks(hooks);
}
} // namespace

TEST_F(PointActionsTest, WithoutConstraintsEveryPointIsFeasible)
{
    setLinearModel({{"x", 0, 1}}, {}, {{"COST", c_Minimize, {{0, 1}}}});
    int requests = 0;
    answerDialog(true, requests);
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "There are no constraints, so all points are feasible");
    GetNearFeasiblePoint(view);
    EXPECT_EQ(prompts.last().icon, Icon::None);
    // The dialog would have answered Go, so the count of 0 shows that the search ended before
    // asking for parameters.
    EXPECT_EQ(requests, 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(PointActionsTest, AFeasiblePointFoundAlreadyIsAskedAbout)
{
    setModel();
    BestPointsInitialized = true;
    BestFoundPoints.assign(1, PointData{});
    BestFeasiblePoints.assign(1, PointData{});
    BestFeasiblePoints[0].Defined = true;
    int requests = 0;
    // Cancel ends the search right after the dialog, so a single request is enough to tell that
    // Yes led there.
    answerDialog(false, requests);
    for (Answer a : {Answer::No, Answer::Yes}) {
        ScriptedPrompts prompts;
        prompts.answer(a, "A feasible point has already been found.\r\nDo you still wish to look for a near-feasible point?");
        GetNearFeasiblePoint(view);
        EXPECT_EQ(prompts.last().buttons, Buttons::YesNo);
        EXPECT_EQ(prompts.last().icon, Icon::None);
    }
    // The counter runs over both passes: No adds nothing and Yes adds one.
    EXPECT_EQ(requests, 1) << "only after Yes";
}

TEST_F(PointActionsTest, CancelInTheDialogChangesAndShowsNothing)
{
    setModel();
    int requests = 0;
    answerDialog(false, requests);
    RecordingProgress progress;
    FindNearFeasiblePoint(view);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"closest"}) << "the closest point was shown before the dialog";
    // Neither the closest point nor the best-point lists may be set up by a cancelled search.
    EXPECT_FALSE(ClosestPoint.Defined);
    EXPECT_FALSE(BestPointsInitialized);
    EXPECT_TRUE(progress.log.empty());
}

TEST_F(PointActionsTest, ANearFeasiblePointFoundBecomesTheClosestPointAndIsShown)
{
    setModel();
    // The constraint needs x + y >= 4, so each start misses it by at least 4 and the search has to
    // move the point beyond the temporary bounds to succeed.
    for (VarData& v : Vars) {   // every start infeasible: x + y <= 0 inside these bounds
        v.TempLwrBnd = -5;
        v.TempUprBnd = 0;
    }
    int requests = 0;
    answerDialog(true, requests);
    RecordingProgress progress;
    bool busyDuringWait = false;
    // Replaces the fixture's function to note as well whether the program counts as busy while the
    // search is under way.
    view.showClosestPoint = [&] {
        calls.push_back("closest");
        busyDuringWait = IsBusy();
    };
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Near-feasible point found.");
    prompts.answer(Answer::OK, "This point has been made the point closest to feasibility.\r\n"
                               "This point was made the best found point for 1 of 1 Objectives.\r\n"
                               "This point was made the best found feasible point for 1 of 1 Objectives.");
    FindNearFeasiblePoint(view);
    EXPECT_TRUE(busyDuringWait);
    // The closest point is shown before the dialog; the window is activated only because the point
    // found turned out to matter.
    EXPECT_EQ(calls, (std::vector<std::string>{"closest", "activate"}));
    ASSERT_TRUE(ClosestPoint.Defined);
    EXPECT_EQ(ClosestPoint.NINF, 0);
    EXPECT_GE(ClosestPoint.Values[0] + ClosestPoint.Values[1], 4 - 0.001);
    EXPECT_EQ(progress.log.front(), "start Progress: Finding Near-Feasible Point 0 1");
    // The 5 is the number of starts from answerDialog, not the limit of 50 iterations for each.
    EXPECT_EQ(progress.messages.front(), "On iteration 1 of a possible 5.  Often less than 1% of the 1st iteration is required.");
    EXPECT_EQ(progress.log.back(), "finish");
    EXPECT_FALSE(IsBusy());
}

TEST_F(PointActionsTest, AnInsignificantPointIsSaid)
{
    setModel();
    ClosestPoint.Defined = true;   // already feasible and best: nothing found can beat it
    ClosestPoint.Values = {10, 5};
    ClosestPoint.NINF = 0;
    ClosestPoint.SINF = 0;
    ClosestPoint.InfeasKnown = true;
    BestPointsInitialized = true;
    BestFoundPoints.assign(1, ClosestPoint);
    BestFeasiblePoints.assign(1, ClosestPoint);
    // Cost -5 is the least that the original bounds allow, so no point inside them can improve on
    // it.
    BestFoundPoints[0].Values = {0, -5};
    // Cost 4 is the least that the constraint allows, so no feasible point can be cheaper.
    BestFeasiblePoints[0].Values = {0, 4};
    for (VarData& v : Vars) {
        // x + y is at least 6 here, so the very first start is feasible and the search succeeds,
        // yet its cost is above both recorded bests.
        v.TempLwrBnd = 3;
        v.TempUprBnd = 5;
    }
    int requests = 0;
    answerDialog(true, requests);
    RecordingProgress progress;
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Near-feasible point found.");
    prompts.answer(Answer::OK, "The near-feasible point found was not significant.");
    FindNearFeasiblePoint(view);
    // An insignificant point does not activate the window, unlike one that replaces a record.
    EXPECT_EQ(calls, std::vector<std::string>{"closest"});
}

TEST_F(PointActionsTest, FailureAndStopEndTheSearch)
{
    // x >= 20 cannot hold inside x's original bounds [0, 10].
    setLinearModel({{"x", 0, 10}}, {{"FAR", c_GreaterThan, 20, 0, {{0, 1}}}}, {});
    int requests = 0;
    // Three starts keep the search short; the hook stays installed for both blocks below.
    answerDialog(true, requests, 3);
    {
        RecordingProgress progress;
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK,
                       "Unable to find a near-feasible point.  Try narrowing the variable bounds before trying again.");
        FindNearFeasiblePoint(view);
        EXPECT_EQ(progress.messages.back(), "On iteration 3 of a possible 3.  Often less than 1% of the 1st iteration is required.");
        EXPECT_EQ(progress.log.back(), "finish");
    }
    {
        RecordingProgress progress;
        progress.stopAtLook = 1;
        FindNearFeasiblePoint(view);   // no message
        EXPECT_EQ(progress.messages.size(), 2u) << "one start, then Stop";
        EXPECT_EQ(progress.log.back(), "finish");
    }
    // Neither giving up nor stopping may leave an infeasible try behind as the closest point.
    EXPECT_FALSE(ClosestPoint.Defined);
}

TEST_F(PointActionsTest, MoreThan32767StartsAreMade)
{
    setLinearModel({{"x", 0, 10}}, {{"FAR", c_GreaterThan, 20, 0, {{0, 1}}}}, {});
    int requests = 0;
    // 40000 does not fit a signed 16-bit integer, so the starts must be counted in a wider type.
    // One iteration for each start keeps the test short, and the constraint that cannot hold makes
    // the search use them all.
    answerDialog(true, requests, 40000, 1);
    RecordingProgress progress;
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Unable to find a near-feasible point.  Try narrowing the variable bounds before trying again.");
    FindNearFeasiblePoint(view);
    EXPECT_EQ(progress.messages.back(),
              "On iteration 40000 of a possible 40000.  Often less than 1% of the 1st iteration is required.");
}
