// The profiler without its window, on small MPS models and on formulas computed by the bridge
// double: the endpoint sources, the plot's values, errors and extremes, the segment's length,
// activation and its reset, the number of plot points, the grid, the slider, the error list
// and the full model point the Points Workshop reads.
#include "points/Profiler.h"

#include "analysis/AnalysisSettings.h"
#include "core/ModelStore.h"
#include "platform/NumberFormat.h"
#include "platform/Random.h"
#include "tests/analysis/AnalysisModels.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace varnix;
using platform::Answer;
using platform::Icon;
using testing_support::ScriptedPrompts;
namespace S = varnix::EndpointSource;

namespace {

// Variables X in [0, 10], Y in [-5, 5], Z in [1, 3], W in [0, 20].
//   COST (N)  X + 3 Y - 2 Z         objective 0
//   LIM  (L)  2 X - Y <= 10         constraint 0
//   TINY (G)  0.00001 X >= 0        constraint 1: a gradient below the equality limit
//   BIG  (L)  1E+9 W <= 0           constraint 2: exactly 1E+10 at W = 10
//   TWICE (L) X + Y + X             constraint 3: X listed twice
const char* const kModel = R"(NAME          PROFILE
ROWS
 N  COST
 L  LIM
 G  TINY
 L  BIG
 L  TWICE
COLUMNS
    X         COST         1.0   LIM          2.0
    X         TINY     0.00001   TWICE        1.0
    X         TWICE        1.0
    Y         COST         3.0   LIM         -1.0
    Y         TWICE        1.0
    Z         COST        -2.0
    W         BIG        1E+09
RHS
    RHS       LIM         10.0
BOUNDS
 UP BND       X           10.0
 LO BND       Y           -5.0
 UP BND       Y            5.0
 LO BND       Z            1.0
 UP BND       Z            3.0
 UP BND       W           20.0
ENDATA
)";

// These indices count the rows of kModel in file order without the objective row COST, so moving,
// adding or removing a row there shifts them.
constexpr std::int32_t kLim = 0;
constexpr std::int32_t kTiny = 1;
constexpr std::int32_t kBig = 2;
constexpr std::int32_t kTwice = 3;

// Records what the profiler told its window.
class ViewRecorder : public ProfilerView {
public:
    // Keeps the notifications in order, so that changes.back() is the bit set of the latest one.
    void Changed(unsigned parts) override { changes.push_back(parts); }
    void ShowErrorWindow() override { ++shown; }
    // Counted apart from ShowErrorWindow, because a plot or a reset closes the window even when it
    // never opened.
    void UnloadErrorWindow() override { ++unloaded; }
    std::vector<unsigned> changes;
    int shown = 0;
    int unloaded = 0;
};

// The profiler takes its function from the globals ProfileFuncKind and ProfileFuncIndex and leaves
// its endpoints in the globals ProfilerPointA and ProfilerPointB. The fixture wraps both sides,
// and the tests change bounds directly in Vars.
class ProfilerTest : public analysis_test::AnalysisTest {
protected:
    void loadModel() { loadMps(kModel); }

    // A profiler set up for the function, as the workshops open it.
    void open(std::int16_t kind, std::int32_t index)
    {
        // Both globals must be set before Activate, which reads them to decide whether to set up
        // anew. Opening the same function again with unchanged bounds keeps the old plot, so a
        // test that needs a fresh set-up first puts -1 into ProfiledFuncIndex.
        ProfileFuncKind = kind;
        ProfileFuncIndex = index;
        profiler.Activate();
    }

    // Returns a copy, so a point taken before a click still holds the old coordinates when it is
    // compared afterwards.
    std::vector<double> pointA() const { return ProfilerPointA; }
    std::vector<double> pointB() const { return ProfilerPointB; }

    // The grid's cells of a column, data rows only.
    std::vector<std::string> column(std::int32_t col) const
    {
        std::vector<std::string> out;
        // Row 0 holds the titles. For a function without variables Rows() is 1 and the result is
        // empty.
        for (std::int32_t r = 1; r < profiler.fgrdProfilePoints().Rows(); ++r)
            out.push_back(profiler.fgrdProfilePoints().CellText(r, col));
        return out;
    }
    static std::vector<std::string> sixDigits(const std::vector<double>& v)
    {
        // Uses the number format of the grid's cells, so points can be compared with columns as
        // text: 12345.678 becomes "1.234568E+04".
        std::vector<std::string> out;
        for (double x : v)
            out.push_back(platform::Format(x, "#.######E+00"));
        return out;
    }

    // The point a fraction of the way along the segment: A + (B - A) x (k x 1/N), per position.
    static std::vector<double> along(const std::vector<double>& a, const std::vector<double>& b, double kTimesFraction)
    {
        std::vector<double> out(a.size());
        // The fraction is not held to 0..1. With -0.01 the segment from (0, -5) to (10, 5) gives
        // (-0.1, -5.1), which the test without any evaluated point relies on.
        for (std::size_t i = 0; i < a.size(); ++i)
            out[i] = a[i] + (b[i] - a[i]) * kTimesFraction;
        return out;
    }

    // GoogleTest builds a new fixture object for each test, so the profiler starts without a
    // profiled function or plot. The endpoint globals do not belong to it.
    Profiler profiler;
};

} // namespace

// Endpoint sources -------------------------------------------------------------------------------

struct SourceCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold nothing
    // but letters, digits and underscores.
    const char* name;
    // 1 computes Point A, 2 computes Point B. The same number picks the global and the grid column
    // to check.
    std::int16_t which;
    std::int16_t source;
    // May be null when the set-up alone is enough, so the test checks it before the call.
    std::function<void(Profiler&)> before; // after the set-up of LIM (A at lower, B at upper bounds)
    std::vector<double> expected;          // the new point over X, Y
};

// Joins the profiler fixture with a SourceCase, so that one test body serves the whole table of
// source codes.
class EveryCode : public ProfilerTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(EveryCode, GivesItsPoint)
{
    const SourceCase& c = GetParam();
    loadModel();
    open(c_Const, kLim);
    if (c.before)
        c.before(profiler);
    // Calls the endpoint computation without a plot click, so the result is what the source code
    // alone produces and no later step of a plot can alter it.
    ASSERT_TRUE(profiler.ComputeEndpoint(c.which, c.source));
    const std::vector<double>& point = c.which == 1 ? ProfilerPointA : ProfilerPointB;
    ASSERT_EQ(point.size(), 2u);
    EXPECT_DOUBLE_EQ(point[0], c.expected[0]);
    EXPECT_DOUBLE_EQ(point[1], c.expected[1]);
    // Column 3 shows Point A and column 4 Point B. The computation has to write the grid as well
    // as the global, or the user would see an old point.
    EXPECT_EQ(column(c.which == 1 ? 3 : 4), sixDigits(point));
}

namespace {
// A void function because ASSERT_TRUE returns from the function it stands in and needs a void
// return type. A failure here is recorded but does not stop the calling test.
void plotOnce(Profiler& p)
{
    ASSERT_TRUE(p.cmdPlotReplot_Click());
}
} // namespace

// Each case starts from LIM with A = (0, -5) and B = (10, 5). The gradient cases first move A to
// the midpoint (5, 0): along (2, -1) X reaches 10 at t = 2.5, where Y is -2.5. Against the
// gradient X reaches 0 at the same t, where Y is 2.5.
INSTANTIATE_TEST_SUITE_P(
    Sources, EveryCode,
    ::testing::Values(
        SourceCase{"ALower", 1, S::LowerBounds, nullptr, {0, -5}},
        SourceCase{"AMidpoint", 1, S::Midpoint, nullptr, {5, 0}},
        SourceCase{"AUpper", 1, S::UpperBounds, nullptr, {10, 5}},
        SourceCase{"BLower", 2, S::LowerBounds, nullptr, {0, -5}},
        SourceCase{"BMidpoint", 2, S::Midpoint, nullptr, {5, 0}},
        SourceCase{"BUpper", 2, S::UpperBounds, nullptr, {10, 5}},
        SourceCase{"AFromGridKeepsWhatWasPlaced", 1, S::FromGrid,
                   [](Profiler& p) {
                       // The global and the grid column get the same values, so the case holds
                       // whether the point is kept or read back from the cells.
                       ProfilerPointA = {1.5, 2.5};
                       p.fgrdProfilePoints().SetPointColumn(ProfilePointsGrid::kPointACol, ProfilerPointA);
                   },
                   {1.5, 2.5}},
        SourceCase{"ARandom", 1, S::Random, [](Profiler&) { platform::Randomize(7); },
                   [] {
                       // The expected point is drawn from the same seed that the case's own step
                       // sets again just before the computation. The draws must come in the order
                       // of the variables, X first and then Y, or the two coordinates would swap
                       // their random numbers.
                       platform::Randomize(7);
                       // Separate statements fix the order of the two draws. As function arguments
                       // they could be evaluated in either order.
                       const double rx = platform::Rnd();
                       const double ry = platform::Rnd();
                       platform::Randomize(7);
                       return std::vector<double>{(10.0 - 0.0) * rx + 0.0, (5.0 - -5.0) * ry + -5.0};
                   }()},
        // LIM's gradient is (2, -1); from the midpoint the ray meets X = 10 first (t = 2.5).
        SourceCase{"BGradient", 2, S::Gradient, [](Profiler& p) { p.ComputeEndpoint(1, S::Midpoint); }, {10, -2.5}},
        SourceCase{"BReverseGradient", 2, S::ReverseGradient, [](Profiler& p) { p.ComputeEndpoint(1, S::Midpoint); },
                   {0, 2.5}},
        // After a plot from the lower to the upper bounds (LIM = 10 t + 5): minimum at 0,
        // maximum at 100, point 37 from the slider's box.
        SourceCase{"ALastMinimum", 1, S::LastMinimum, plotOnce, {0, -5}},
        SourceCase{"ALastMaximum", 1, S::LastMaximum, plotOnce, {10 * (100 * 0.01), -5 + 10 * (100 * 0.01)}},
        SourceCase{"ASliderNumber", 1, S::SliderPoint,
                   [](Profiler& p) {
                       // The plot runs first and gives steps of 0.01, so number 37 stands for the
                       // fraction 0.37: X = 10 x 0.37 = 3.7 and Y = -5 + 3.7 = -1.3.
                       plotOnce(p);
                       p.txtNextPointA = "37";
                   },
                   {0 + 10 * (37 * 0.01), -5 + 10 * (37 * 0.01)}}),
    [](const ::testing::TestParamInfo<SourceCase>& info) { return info.param.name; });

// The ray stops at the first bound it meets. X could still grow, but Y already sits on its lower
// bound and would have to fall, so the step is 0 and B lands on A. The plot then refuses the empty
// segment.
TEST_F(ProfilerTest, AGradientRayFromABoundItPointsOutOfEndsAtPointA)
{
    loadModel();
    open(c_Const, kLim);
    // From the lower bounds, Y = -5 and the gradient's -1 point out of the box: t = 0.
    profiler.SourceB = S::Gradient;
    // The answer has to be scripted before the click, because the message comes up while the click
    // is still running.
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Profile aborted. Points A and B are identical.");
    EXPECT_FALSE(profiler.cmdPlotReplot_Click());
    EXPECT_EQ(pointB(), pointA());
    EXPECT_FALSE(profiler.ChartPlotted);
}

// The only slope of TINY is 0.00001, too small to give a direction. The source then makes B equal
// to A, and the plot stops on the identical points, so two messages come in this order.
TEST_F(ProfilerTest, AGradientBelowTheEqualityLimitMakesPointBPointA)
{
    loadModel();
    open(c_Const, kTiny);
    profiler.SourceB = S::Gradient;
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Gradient is approximately zero: Point A equals Point B.")
        .answer(Answer::OK, "Profile aborted. Points A and B are identical.");
    EXPECT_FALSE(profiler.cmdPlotReplot_Click());
    EXPECT_EQ(prompts.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(prompts.shown()[0].title, "Varnix");
    // The set-up had put B at the upper bound 10, so the 0 shows that B really was replaced by A.
    EXPECT_EQ(pointB(), std::vector<double>{0});
}

namespace {
// A bridge formula that returns its first coordinate. It answers -1 for success, while a bridge
// result of 0 makes an evaluation fail.
std::int32_t linearInX(std::int32_t, std::int32_t, const double* point, double* value)
{
    *value = point[0];
    return -1;
}
} // namespace

// A gradient that cannot be evaluated is treated differently from one that is nearly zero: B keeps
// its upper bound 10 and the segment remains usable. As F is x itself, the last plotted value is
// 10.
TEST_F(ProfilerTest, AFailingGradientKeepsPointBAndThePlotGoesOn)
{
    loadFormulaModel({engine_test::var("x", c_Real, 0, 10)}, {engine_test::func("F", {0})}, {}, linearInX);
    bridge().result = 0; // the gradient fails; values come from the formula
    open(c_Const, 0);
    profiler.SourceB = S::Gradient;
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Error in evaluating gradient: aborting.");
    EXPECT_TRUE(profiler.cmdPlotReplot_Click());
    EXPECT_EQ(pointB(), std::vector<double>{10});
    EXPECT_EQ(profiler.ChartValues[100], 10);
}

// An unknown code brings up a message, yet ComputeEndpoint still returns true and the point stays
// as it was. The return value therefore does not tell a caller that the code was unknown.
TEST_F(ProfilerTest, AnUnknownSourceCodeChangesNothing)
{
    loadModel();
    open(c_Const, kLim);
    for (std::int16_t code : {0, 5, 12}) {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "Error in endpoint data source");
        EXPECT_TRUE(profiler.ComputeEndpoint(1, code)) << code;
        EXPECT_EQ(pointA(), (std::vector<double>{0, -5})) << code;
    }
}

// The number in the box is checked before anything is replaced, so a refused click leaves the
// point, the values and the plotted state alone. An empty box and a decimal comma count as no
// number.
TEST_F(ProfilerTest, ASliderBoxWithoutANumberStopsThePlotAndChangesNothing)
{
    loadModel();
    open(c_Const, kLim);
    ASSERT_TRUE(profiler.cmdPlotReplot_Click());
    // A copy, since a successful plot would overwrite ChartValues in place.
    const std::vector<double> values = profiler.ChartValues;
    profiler.SourceA = S::SliderPoint;
    for (const char* text : {"abc", "", "1,5"}) {
        profiler.txtNextPointA = text;
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, std::string("The point number \"") + text + "\" is not a number.");
        EXPECT_FALSE(profiler.cmdPlotReplot_Click()) << text;
        EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
        EXPECT_EQ(pointA(), (std::vector<double>{0, -5}));
        EXPECT_EQ(profiler.ChartValues, values);
        EXPECT_TRUE(profiler.ChartPlotted);
    }
}

// The first pass makes A the endpoint that overflows, the second makes it B. In the second pass A
// is finite, and it still has to keep its old value: a refusal of either endpoint leaves both
// unchanged.
TEST_F(ProfilerTest, AnEndpointThatWouldNotBeFiniteIsRefused)
{
    for (std::int16_t which : {1, 2}) {
        loadModel();
        // The second pass opens the same function again. Without the -1 the profiler would compare
        // bounds with the previous set-up instead of starting afresh.
        profiler.ProfiledFuncIndex = -1;
        open(c_Const, kLim);
        ASSERT_TRUE(profiler.cmdPlotReplot_Click());
        const std::vector<double> a = pointA();
        const std::vector<double> b = pointB();
        const std::vector<std::string> cellsA = column(3);
        // X's bounds: the lower one is finite, their midpoint is not.
        Vars[0].TempLwrBnd = 1e308;
        Vars[0].TempUprBnd = 1.7e308;
        // When B is under test, A takes the finite lower bound 1e308, so the message must name
        // Point B.
        profiler.SourceA = which == 1 ? S::Midpoint : S::LowerBounds;
        profiler.SourceB = S::Midpoint;
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, std::string(which == 1 ? "Point A" : "Point B") +
                                       " would have a coordinate that is not a finite number.");
        EXPECT_FALSE(profiler.cmdPlotReplot_Click());
        EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
        EXPECT_EQ(pointA(), a) << which;
        // The grid must not run ahead of the point: a refused endpoint may not appear in the cells
        // either.
        EXPECT_EQ(column(3), cellsA) << which;
        EXPECT_EQ(pointB(), b) << which;
        EXPECT_TRUE(profiler.ChartPlotted);
    }
}

// With no evaluated point there is no minimum or maximum to go to. The index -1 marks this, and
// both sources then succeed without moving A.
TEST_F(ProfilerTest, WithoutAMinimumOrMaximumTheLastPlotSourcesKeepPointA)
{
    loadModel();
    open(c_Const, kLim);
    // Set after open, so the set-up still runs on the model as loaded and the later evaluations
    // are what fail.
    ModelingSys = kSysMpl; // nothing can be evaluated
    // A plot made up of nothing but error points still counts as done, so the click returns true.
    ASSERT_TRUE(profiler.cmdPlotReplot_Click());
    EXPECT_EQ(profiler.MinIndex, -1);
    EXPECT_EQ(profiler.MaxIndex, -1);
    for (std::int16_t source : {S::LastMinimum, S::LastMaximum}) {
        ASSERT_TRUE(profiler.ComputeEndpoint(1, source));
        EXPECT_EQ(pointA(), (std::vector<double>{0, -5})) << source;
    }
}

// The plot -------------------------------------------------------------------------------------

TEST_F(ProfilerTest, ValuesAreTheRowSumsAtThePointsAlongTheSegment)
{
    loadModel();
    open(c_Obj, 0);
    // The order of FuncVars is the order of the coordinates in both points and of the grid's data
    // rows.
    ASSERT_EQ(profiler.FuncVars, (std::vector<std::int32_t>{0, 1, 2}));
    ViewRecorder view;
    profiler.SetView(&view);
    ASSERT_TRUE(profiler.cmdPlotReplot_Click());
    const std::vector<double> a = {0, -5, 1};
    const std::vector<double> b = {10, 5, 3};
    ASSERT_EQ(profiler.ChartValues.size(), 101u);
    for (int k = 0; k <= 100; ++k) {
        // The fraction 1/100 is formed first and then multiplied by k, in the same order as in the
        // plot, to keep the rounding alike.
        const std::vector<double> p = along(a, b, k * (1.0 / 100));
        EXPECT_DOUBLE_EQ(profiler.ChartValues[static_cast<std::size_t>(k)], 1.0 * p[0] + 3.0 * p[1] + -2.0 * p[2]) << k;
    }
    EXPECT_EQ(profiler.MinIndex, 0);
    EXPECT_EQ(profiler.MaxIndex, 100);
    // At A the row gives 0 - 15 - 2 = -17, at B 10 + 15 - 6 = 19. The function is linear, so its
    // extremes lie at the ends of the segment.
    EXPECT_DOUBLE_EQ(profiler.MinValue, -17);
    EXPECT_DOUBLE_EQ(profiler.MaxValue, 19);
    EXPECT_EQ(profiler.lblMinValue, "Min function value profiled: -1.7E+01");
    EXPECT_EQ(profiler.lblMaxValue, "Max function value profiled: 1.9E+01");
    EXPECT_EQ(profiler.lblNumErrors, "0");
    // sqrt(100 + 100 + 4)
    EXPECT_EQ(profiler.lblLineLength, platform::Format(std::sqrt(204.0), "#.#####E+00"));
    EXPECT_EQ(profiler.lblLineLength, "1.42829E+01");
    // Columns 6 and 7 show the points of the minimum and the maximum. These are points 0 and 100
    // here, so they equal A and B.
    EXPECT_EQ(column(6), sixDigits(along(a, b, 0 * 0.01)));
    EXPECT_EQ(column(7), sixDigits(along(a, b, 100 * 0.01)));
    EXPECT_TRUE(profiler.LastPlotSourcesAvailable);
    EXPECT_DOUBLE_EQ(profiler.SegFraction, 0.01);
    EXPECT_EQ(view.shown, 0) << "no error points";
    EXPECT_EQ(view.unloaded, 1) << "the plot closes the error window of the last plot";
    ASSERT_FALSE(view.changes.empty());
    // The last notification carries the three parts together, so the window redraws chart, labels
    // and controls after the values are complete.
    EXPECT_EQ(view.changes.back(), ProfilerView::Chart | ProfilerView::Labels | ProfilerView::Controls);
}

// The limit itself still belongs to the plot. Point 50 has W = 20 x 0.5 = 10 and the value 1E+10,
// while points 51 to 100 go beyond it and make up the 50 errors.
TEST_F(ProfilerTest, ExactlyOneETenIsPlottedAndBeyondIsAnErrorPoint)
{
    loadModel();
    open(c_Const, kBig); // 1E+9 W, W from 0 to 20: exactly 1E+10 at point 50
    ViewRecorder view;
    profiler.SetView(&view);
    ASSERT_TRUE(profiler.cmdPlotReplot_Click());
    EXPECT_EQ(profiler.ChartValues[50], 1e10);
    EXPECT_EQ(profiler.MaxIndex, 50);
    EXPECT_EQ(profiler.MaxValue, 1e10);
    EXPECT_EQ(profiler.ErrorCount, 50);
    ASSERT_EQ(profiler.ErrorPts.size(), 50u);
    EXPECT_EQ(profiler.ErrorPts.front(), 51);
    EXPECT_EQ(profiler.ErrorPts.back(), 100);
    // An error point is stored as 0 to keep the positions in ChartValues equal to the point
    // numbers. It takes no part in the extremes.
    EXPECT_EQ(profiler.ChartValues[51], 0);
    EXPECT_EQ(profiler.lblNumErrors, "50");
    // The plot opens the error window by itself as soon as it has recorded errors, without a click
    // on the error button.
    EXPECT_EQ(view.shown, 1);
    const std::vector<ErrorPointItem> items = profiler.CopyErrorPts();
    ASSERT_EQ(items.size(), 50u);
    EXPECT_EQ(items.front(), (ErrorPointItem{"51", 51}));
    double fraction = 0;
    profiler.GetSegFraction(fraction);
    EXPECT_EQ(fraction, 0.01);
}

namespace {
// Flat below 3 and above 7, so the minimum and the maximum are each reached at a whole run of
// points.
std::int32_t clampedX(std::int32_t, std::int32_t, const double* point, double* value)
{
    *value = std::clamp(point[0], 3.0, 7.0);
    return -1;
}
} // namespace

TEST_F(ProfilerTest, OfEqualExtremesTheFirstPointKeepsTheMark)
{
    loadFormulaModel({engine_test::var("x", c_Real, 0, 10)}, {engine_test::func("F", {0})}, {}, clampedX);
    open(c_Const, 0);
    // Setting the text alone changes nothing. The number is read and checked when the box loses
    // the focus.
    profiler.txtNumPlotPts = "20";
    ASSERT_EQ(profiler.txtNumPlotPts_LostFocus(), PlotPointsCheck::Accepted);
    ASSERT_TRUE(profiler.cmdPlotReplot_Click());
    // x = k / 2: 3 from point 0 to 6, 7 from point 14 to 20.
    EXPECT_EQ(profiler.MinIndex, 0);
    EXPECT_EQ(profiler.MaxIndex, 14);
    // The label step is 20 / 10 = 2 and the tick step 20 / 20 = 1. The slider ends at N - 1 = 19,
    // one short of the last plot point.
    EXPECT_EQ(profiler.CategoryLabelStep, 2);
    EXPECT_EQ(profiler.SliderMax, 19);
    EXPECT_EQ(profiler.SliderTickFrequency, 1);
}

// There are 101 points for 100 steps, both ends included, and here each of them is an error.
TEST_F(ProfilerTest, WhenNothingIsEvaluatedEveryPointIsAnError)
{
    loadModel();
    open(c_Const, kLim);
    ModelingSys = kSysMpl;
    ViewRecorder view;
    profiler.SetView(&view);
    ASSERT_TRUE(profiler.cmdPlotReplot_Click());
    EXPECT_EQ(profiler.ErrorCount, 101);
    EXPECT_EQ(profiler.lblNumErrors, "101");
    EXPECT_TRUE(std::all_of(profiler.ChartValues.begin(), profiler.ChartValues.end(), [](double v) { return v == 0; }));
    // The labels show the starting values of the search, 1E+10 for the minimum and -1E+10 for the
    // maximum, because no evaluated point has replaced them.
    EXPECT_EQ(profiler.lblMinValue, "Min function value profiled: 1.E+10");
    EXPECT_EQ(profiler.lblMaxValue, "Max function value profiled: -1.E+10");
    // No minimum point: A + (B - A) x (-1 x 1/N), one step before A.
    EXPECT_EQ(column(6), sixDigits(along({0, -5}, {10, 5}, -1 * 0.01)));
    EXPECT_EQ(view.shown, 1);
}

// The length label is limited to 1E+10, the limit included: 0 to 1e10 is shown, while a length of
// 2e10 is not. For -1e200 even the square exceeds a double. The plot itself goes ahead in these
// cases too.
TEST_F(ProfilerTest, ASegmentTooLongToMeasureShowsOverflow)
{
    loadModel();
    Vars[1].TempLwrBnd = Vars[1].TempUprBnd = 0; // Y adds nothing to the length
    struct Case {
        double lower;
        double upper;
        const char* length;
    };
    for (const Case& c : {Case{-1e10, 1e10, "Overflow"}, Case{0, 1e10, "1.E+10"}, Case{-1e200, 0, "Overflow"},
                          Case{3, 7, "4.E+00"}}) {
        Vars[0].TempLwrBnd = c.lower;
        Vars[0].TempUprBnd = c.upper;
        // Forces a full set-up for the new bounds. Otherwise the activation would report them as
        // changed and show a message that no answer is scripted for.
        profiler.ProfiledFuncIndex = -1;
        open(c_Const, kLim);
        ASSERT_TRUE(profiler.cmdPlotReplot_Click());
        EXPECT_EQ(profiler.lblLineLength, c.length) << c.lower << " " << c.upper;
    }
}

// The two entries of X share one coordinate but both count in the value, so the row is 2 X + Y: -5
// at the lower bounds and 20 + 5 = 25 at the upper ones.
TEST_F(ProfilerTest, AVariableListedTwiceIsOneRowAndOneCoordinate)
{
    loadModel();
    ASSERT_EQ(Cons[kTwice].VarList.size(), 3u) << "the file lists X twice in TWICE";
    open(c_Const, kTwice);
    EXPECT_EQ(profiler.FuncVars, (std::vector<std::int32_t>{0, 1}));
    // One title row and two variables.
    EXPECT_EQ(profiler.fgrdProfilePoints().Rows(), 3);
    EXPECT_EQ(pointA().size(), 2u);
    ASSERT_TRUE(profiler.cmdPlotReplot_Click());
    // 2 X + Y from (0, -5) to (10, 5).
    EXPECT_DOUBLE_EQ(profiler.ChartValues[100], 25);
    EXPECT_DOUBLE_EQ(profiler.ChartValues[0], -5);
}

// The points are compared before the old plot is touched, so its values and labels survive the
// refusal.
TEST_F(ProfilerTest, PointsAAndBIdenticalPlotNothing)
{
    loadModel();
    open(c_Const, kLim);
    ASSERT_TRUE(profiler.cmdPlotReplot_Click());
    const std::vector<double> values = profiler.ChartValues;
    const std::string minLabel = profiler.lblMinValue;
    // Puts B on the lower bounds, where A already stands.
    profiler.SourceB = S::LowerBounds;
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Profile aborted. Points A and B are identical.");
    EXPECT_FALSE(profiler.cmdPlotReplot_Click());
    EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    EXPECT_EQ(profiler.ChartValues, values);
    EXPECT_EQ(profiler.lblMinValue, minLabel);
}

// Activation -----------------------------------------------------------------------------------

TEST_F(ProfilerTest, TheFirstActivationSetsUpTheFunction)
{
    loadModel();
    ViewRecorder view;
    profiler.SetView(&view);
    open(c_Const, kLim);
    EXPECT_EQ(profiler.Caption, "Function Profile for Constraint: LIM");
    EXPECT_EQ(profiler.lblFunctionProfiled, "Constraint: LIM");
    EXPECT_EQ(profiler.lblFuncProfiledPts, "Constraint: LIM");
    EXPECT_EQ(profiler.lblSelectedVariable, "Selected variable: X");
    EXPECT_EQ(profiler.ProfiledFuncKind, c_Const);
    EXPECT_EQ(profiler.ProfiledFuncIndex, kLim);
    EXPECT_EQ(pointA(), (std::vector<double>{0, -5}));
    EXPECT_EQ(pointB(), (std::vector<double>{10, 5}));
    const ProfilePointsGrid& g = profiler.fgrdProfilePoints();
    EXPECT_EQ(g.Rows(), 3);
    // The cursor starts on the first variable in the Point B column, which is also why X is the
    // selected variable.
    EXPECT_EQ(g.Cursor().row, 1);
    EXPECT_EQ(g.Cursor().col, 4);
    const std::vector<std::string> titles = {" I.D.",           " variable name ",     " temp lwr bnd ",
                                             "            Point A ", "            Point B ", " temp upr bnd  ",
                                             " min profiled pt ",   " max profiled pt "};
    for (std::int32_t c = 0; c < 8; ++c)
        EXPECT_EQ(g.CellText(0, c), titles[static_cast<std::size_t>(c)]) << c;
    EXPECT_EQ(g.Align(1), CellAlign::Left);
    EXPECT_EQ(g.Align(0), CellAlign::Right);
    EXPECT_EQ(column(0), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(column(1), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(column(2), (std::vector<std::string>{"0.E+00", "-5.E+00"}));
    EXPECT_EQ(column(3), (std::vector<std::string>{"0.E+00", "-5.E+00"}));
    EXPECT_EQ(column(4), (std::vector<std::string>{"1.E+01", "5.E+00"}));
    EXPECT_EQ(column(5), (std::vector<std::string>{"1.E+01", "5.E+00"}));
    // The two columns for the profiled extremes have no point to show until a plot has run.
    EXPECT_EQ(column(6), (std::vector<std::string>{"n.a.", "n.a."}));
    EXPECT_EQ(column(7), (std::vector<std::string>{"n.a.", "n.a."}));
    EXPECT_EQ(view.unloaded, 1) << "the reset closes the error window";

    // COST and LIM both have index 0, so the change can be told only by the kind. A comparison of
    // the index alone would keep LIM on screen.
    ProfileFuncKind = c_Obj;
    ProfileFuncIndex = 0;
    profiler.Activate();
    EXPECT_EQ(profiler.Caption, "Function Profile for Objective: COST");
    EXPECT_EQ(profiler.lblFuncProfiledPts, "Objective: COST");
}

TEST_F(ProfilerTest, AReactivationWithUnchangedBoundsKeepsThePlot)
{
    loadModel();
    // The cell shows 12345.68, which is 0.002 above the real bound. This rounding of the display
    // must not be taken for a changed bound.
    Vars[0].TempUprBnd = 12345.678; // 7 digits in the grid: "1.234568E+04"
    open(c_Const, kLim);
    EXPECT_EQ(column(5)[0], "1.234568E+04");
    ASSERT_TRUE(profiler.cmdPlotReplot_Click());
    const std::vector<double> values = profiler.ChartValues;
    profiler.Activate(); // no prompt scripted: none may show
    EXPECT_TRUE(profiler.ChartPlotted);
    EXPECT_EQ(profiler.ChartValues, values);
    EXPECT_TRUE(profiler.LastPlotSourcesAvailable);
}

// Bounds are counted one by one, not by variable: changing both bounds of X and Y gives 4. A
// difference of exactly the limit is no change, and Z does not occur in LIM, so its bound is
// ignored.
TEST_F(ProfilerTest, ChangedBoundsAreCountedBeyondTheEqualityLimit)
{
    struct Case {
        const char* name;
        // Runs after the plot, so the new bounds differ from those the profiler was set up with.
        std::function<void()> change;
        int count; // 0: no reset
    };
    const Case cases[] = {
        {"none", [] {}, 0},
        {"lower of X by exactly the limit", [] { Vars[0].TempLwrBnd = EqualityLimit; }, 0},
        {"lower of X beyond the limit", [] { Vars[0].TempLwrBnd = 2 * EqualityLimit; }, 1},
        {"lower of X and upper of Y", [] { Vars[0].TempLwrBnd = 1; Vars[1].TempUprBnd = 4; }, 2},
        {"all four", [] { Vars[0].TempLwrBnd = 1; Vars[0].TempUprBnd = 9; Vars[1].TempLwrBnd = -4; Vars[1].TempUprBnd = 4; }, 4},
        {"a variable outside the function", [] { Vars[2].TempLwrBnd = 2; }, 0},
    };
    for (const Case& c : cases) {
        loadModel();
        open(c_Const, kLim);
        ASSERT_TRUE(profiler.cmdPlotReplot_Click());
        c.change();
        ScriptedPrompts prompts;
        // A message is scripted only for the cases that must reset. In the others the activation
        // has to pass silently.
        if (c.count > 0)
            prompts.answer(Answer::OK, std::to_string(c.count) + " temporary bounds have changed. Resetting the profile.");
        // A mark to tell the outcomes apart: a reset puts back 100, an activation without a reset
        // leaves 50.
        profiler.NumPlotPts = 50;
        profiler.Activate();
        if (c.count > 0) {
            EXPECT_EQ(prompts.last().icon, Icon::Exclamation) << c.name;
            EXPECT_FALSE(profiler.ChartPlotted) << c.name;
            EXPECT_EQ(profiler.NumPlotPts, 100) << c.name;
            // After a reset the points follow the new bounds, A the lower and B the upper ones.
            EXPECT_EQ(pointA()[0], Vars[0].TempLwrBnd) << c.name;
            EXPECT_EQ(pointB()[1], Vars[1].TempUprBnd) << c.name;
        } else {
            EXPECT_TRUE(profiler.ChartPlotted) << c.name;
            EXPECT_EQ(profiler.NumPlotPts, 50) << c.name;
        }
        ProfileFuncIndex = -1; // the next case loads another model
        // Makes the next open a first set-up. Otherwise the bounds of the reloaded model would be
        // compared with the changed ones from this case.
        profiler.ProfiledFuncIndex = -1;
    }
}

// Choosing another function is the user's own doing, so the reset is silent, unlike the one for
// changed bounds.
TEST_F(ProfilerTest, AnotherFunctionResetsWithoutAMessage)
{
    loadModel();
    open(c_Const, kLim);
    ASSERT_TRUE(profiler.cmdPlotReplot_Click());
    // Moves the source away from its default, so that the later check shows the reset putting it
    // back.
    profiler.SourceA = S::LastMaximum;
    open(c_Obj, 0);
    EXPECT_EQ(profiler.FuncVars, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_FALSE(profiler.ChartPlotted);
    EXPECT_FALSE(profiler.LastPlotSourcesAvailable);
    EXPECT_EQ(profiler.SourceA, S::LowerBounds);
    EXPECT_EQ(profiler.SourceB, S::UpperBounds);
    EXPECT_EQ(profiler.lblMinValue, "");
    EXPECT_EQ(profiler.lblNumErrors, "0");
    EXPECT_EQ(profiler.lblLineLength, "0");
    // The empty chart already has the size for the default 100 steps, with zeros at its 101
    // points.
    EXPECT_EQ(profiler.ChartValues, std::vector<double>(101, 0.0));
    EXPECT_EQ(pointA(), (std::vector<double>{0, -5, 1}));
}

// Without variables the grid has its title row alone and both points are empty. Two empty points
// are equal, so a plot ends with the message about identical points.
TEST_F(ProfilerTest, AFunctionWithoutVariablesOpensEmptyAndPlotsNothing)
{
    loadFormulaModel({engine_test::var("x", c_Real, 0, 10)}, {engine_test::func("EMPTY", {})}, {}, linearInX);
    open(c_Const, 0);
    EXPECT_EQ(profiler.fgrdProfilePoints().Rows(), 1);
    EXPECT_EQ(profiler.lblSelectedVariable, "Selected variable: ");
    EXPECT_TRUE(pointA().empty());
    // The click has no data row to move to and must leave the label without a name.
    profiler.fgrdProfilePoints_Click();
    EXPECT_EQ(profiler.lblSelectedVariable, "Selected variable: ");
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "Profile aborted. Points A and B are identical.");
    EXPECT_FALSE(profiler.cmdPlotReplot_Click());
}

// A view whose first message box brings the window's activation round again, as a closing
// message box may.
class ReactivatingPrompts : public ScriptedPrompts {
public:
    // Keeps a reference, so the profiler has to outlive this object.
    explicit ReactivatingPrompts(Profiler& p) : profiler_(p) {}
    Answer message(const platform::MessageRequest& r) override
    {
        // Runs before the base class records the message, while the outer reset is still going on.
        // If the inner activation showed the message too, it would come back here again without
        // end.
        profiler_.Activate();
        return ScriptedPrompts::message(r);
    }

private:
    Profiler& profiler_;
};

// The profiler has to remember that a reset is under way, since the bounds still look changed when
// the message box lets the second activation in.
TEST_F(ProfilerTest, TheResetMessageStartsNoSecondReset)
{
    loadModel();
    open(c_Const, kLim);
    Vars[0].TempLwrBnd = 1;
    ViewRecorder view;
    // Attached after open, so the closing of the error window by the first set-up is not counted.
    profiler.SetView(&view);
    ReactivatingPrompts prompts(profiler);
    prompts.answer(Answer::OK, "1 temporary bounds have changed. Resetting the profile.");
    profiler.Activate();
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(view.unloaded, 1) << "one reset";
    // The reset has taken over the new bound, so a further activation finds nothing changed.
    profiler.Activate();
    EXPECT_EQ(prompts.shown().size(), 1u) << "set up for the new bounds";
}

// Controls -------------------------------------------------------------------------------------

TEST_F(ProfilerTest, TheNumberOfPlotPoints)
{
    struct Case {
        const char* text;
        PlotPointsCheck check;
        std::int32_t points; // NumPlotPts afterwards
    };
    // The entry is rounded half to even before the range check: 50.5 gives 50, 51.5 gives 52, and
    // 1000.5 gives 1000, which is still allowed. Blanks around a number do not matter. 1E+20 and
    // -1E+300 do not fit a 32-bit integer and must still be reported as out of range.
    const Case cases[] = {
        {"19", PlotPointsCheck::OutOfRange, 100},  {"20", PlotPointsCheck::Accepted, 20},
        {"50.5", PlotPointsCheck::Accepted, 50},   {"51.5", PlotPointsCheck::Accepted, 52},
        {"1000.5", PlotPointsCheck::Accepted, 1000}, {"1001", PlotPointsCheck::OutOfRange, 100},
        {"abc", PlotPointsCheck::NotNumeric, 100}, {"", PlotPointsCheck::NotNumeric, 100},
        {"1E+20", PlotPointsCheck::OutOfRange, 100}, {" 30 ", PlotPointsCheck::Accepted, 30},
        {"-1E+300", PlotPointsCheck::OutOfRange, 100},
    };
    for (const Case& c : cases) {
        // A new profiler for each case, so that a refused entry shows the default 100 and not the
        // number accepted before it.
        Profiler p;
        p.txtNumPlotPts = c.text;
        ScriptedPrompts prompts;
        if (c.check == PlotPointsCheck::NotNumeric)
            prompts.answer(Answer::OK, "Input must be numeric!");
        if (c.check == PlotPointsCheck::OutOfRange)
            prompts.answer(Answer::OK, "Must be integer between 20 and 1000");
        EXPECT_EQ(p.txtNumPlotPts_LostFocus(), c.check) << c.text;
        EXPECT_EQ(p.NumPlotPts, c.points) << c.text;
        if (c.check == PlotPointsCheck::Accepted) {
            // An accepted entry is rewritten as the number in use, so "51.5" reads "52"
            // afterwards.
            EXPECT_EQ(p.txtNumPlotPts, std::to_string(c.points)) << c.text;
        } else {
            EXPECT_EQ(prompts.last().title, "Varnix: Number of Plot Points") << c.text;
            EXPECT_EQ(prompts.last().icon, Icon::Exclamation) << c.text;
            EXPECT_EQ(p.txtNumPlotPts, c.text) << "the entry stays for the user to mend";
        }
    }
}

TEST_F(ProfilerTest, ANewNumberOfPointsTakesEffectAtTheNextPlot)
{
    loadModel();
    open(c_Const, kLim);
    profiler.txtNumPlotPts = "1000";
    ASSERT_EQ(profiler.txtNumPlotPts_LostFocus(), PlotPointsCheck::Accepted);
    // The chart on screen still belongs to the old number, so its size may not change before the
    // next plot.
    EXPECT_EQ(profiler.ChartValues.size(), 101u);
    ASSERT_TRUE(profiler.cmdPlotReplot_Click());
    // N steps have N + 1 points.
    EXPECT_EQ(profiler.ChartValues.size(), 1001u);
    EXPECT_EQ(profiler.CategoryLabelStep, 100);
    EXPECT_EQ(profiler.SliderMax, 999);
    EXPECT_EQ(profiler.SliderTickFrequency, 50);
    EXPECT_EQ(profiler.txtNextPointA, "0");
    // Steps rounded half to even: 250 / 10 = 25, 250 / 20 = 12.5; 350 / 20 = 17.5.
    for (const auto& [n, label, tick] : {std::tuple{250, 25, 12}, std::tuple{350, 35, 18}, std::tuple{25, 2, 1}}) {
        // Sets the number directly, without the text box and its range check, because only the
        // derived steps are under test. For 25 they are 2.5, rounded to 2, and 1.25, rounded to 1.
        profiler.NumPlotPts = n;
        profiler.SetupProfileChart();
        EXPECT_EQ(profiler.CategoryLabelStep, label) << n;
        EXPECT_EQ(profiler.SliderTickFrequency, tick) << n;
    }
}

TEST_F(ProfilerTest, TheGridClickAndTheSlider)
{
    loadModel();
    open(c_Obj, 0);
    ViewRecorder view;
    profiler.SetView(&view);
    // Row 3 is the third variable of COST, as row 0 holds the titles.
    profiler.fgrdProfilePoints().SetCell(3, 2);
    profiler.fgrdProfilePoints_Click();
    EXPECT_EQ(profiler.lblSelectedVariable, "Selected variable: Z");
    // A click on the titles selects no variable, so the cursor moves to the first data row and
    // keeps its column.
    profiler.fgrdProfilePoints().SetCell(0, 5);
    profiler.fgrdProfilePoints_Click();
    EXPECT_EQ(profiler.fgrdProfilePoints().Cursor().row, 1);
    EXPECT_EQ(profiler.fgrdProfilePoints().Cursor().col, 5);
    EXPECT_EQ(profiler.lblSelectedVariable, "Selected variable: X");
    // Letting go of the slider copies its position into the box that the slider source reads, and
    // reports nothing but that part.
    profiler.sldSelectPointNumber_MouseUp(42);
    EXPECT_EQ(profiler.txtNextPointA, "42");
    EXPECT_EQ(view.changes.back(), ProfilerView::PointNumber);
}

TEST_F(ProfilerTest, SeeErrors)
{
    loadModel();
    open(c_Const, kBig);
    ViewRecorder view;
    profiler.SetView(&view);
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "No errors recorded.");
        profiler.cmdErrors_Click();
        EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    }
    ASSERT_TRUE(profiler.cmdPlotReplot_Click());
    EXPECT_EQ(view.shown, 1);
    profiler.cmdErrors_Click();
    EXPECT_EQ(view.shown, 2);
    // The check for a selected function comes before the one for recorded errors: the errors of
    // the last plot are still there, yet the window is not shown again.
    ProfileFuncIndex = -1;
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "No function is currently selected!");
    profiler.cmdErrors_Click();
    EXPECT_EQ(prompts.last().icon, Icon::None);
    EXPECT_EQ(view.shown, 2);
}

// Moves the settings away from their defaults and records errors, then lets a changed bound
// trigger the reset that has to clear them.
TEST_F(ProfilerTest, DefaultsAfterAReset)
{
    loadModel();
    open(c_Const, kBig);
    profiler.txtNumPlotPts = "40";
    ASSERT_EQ(profiler.txtNumPlotPts_LostFocus(), PlotPointsCheck::Accepted);
    // B at the midpoint W = 10 gives exactly 1E+10, which is still plotted, so the error points
    // come from a Point A drawn above 10.
    profiler.SourceA = S::Random;
    profiler.SourceB = S::Midpoint;
    ASSERT_TRUE(profiler.cmdPlotReplot_Click());
    ASSERT_GT(profiler.ErrorCount, 0);
    // Variable 3 is W, the only variable of BIG, so exactly one bound counts as changed.
    Vars[3].TempUprBnd = 5;
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "1 temporary bounds have changed. Resetting the profile.");
    profiler.Activate();
    EXPECT_EQ(profiler.NumPlotPts, 100);
    EXPECT_EQ(profiler.txtNumPlotPts, "100");
    EXPECT_EQ(profiler.SourceA, S::LowerBounds);
    EXPECT_EQ(profiler.SourceB, S::UpperBounds);
    EXPECT_FALSE(profiler.LastPlotSourcesAvailable);
    EXPECT_EQ(profiler.ErrorCount, 0);
    EXPECT_TRUE(profiler.CopyErrorPts().empty());
    EXPECT_EQ(profiler.lblNumErrors, "0");
    EXPECT_EQ(profiler.lblMaxValue, "");
    EXPECT_EQ(profiler.SliderMax, 99);
    EXPECT_EQ(profiler.txtNextPointA, "0");
    // The reset has emptied the error list, so the button reports no errors even though the last
    // plot had some.
    prompts.answer(Answer::OK, "No errors recorded.");
    profiler.cmdErrors_Click();
}

// The full model point -------------------------------------------------------------------------

TEST_F(ProfilerTest, TheFullModelPointOfPointAOrB)
{
    // Two model variables named X (0 and 2): every variable named X takes the coordinate of
    // the last position whose variable is named X.
    engine_test::setStore({engine_test::var("X", c_Real, -1, 10), engine_test::var("Y", c_Real, -2, 10),
                           engine_test::var("X", c_Real, -3, 10), engine_test::var("V", c_Real, -4, 10)},
                          {engine_test::func("F", {0, 1, 2})}, {});
    open(c_Const, 0);
    // Written straight into the globals, with numbers that differ at each position, so the source
    // of each result can be seen.
    ProfilerPointA = {1, 2, 3};
    ProfilerPointB = {7, 8, 9};
    struct Case {
        const char* which;
        std::vector<double> expected;
    };
    // Position 2 overrides position 0 for the name X, so both X variables get 3 from Point A. V is
    // not in the function and takes its lower bound -4. The letter is compared exactly: "a" is not
    // "A" and gives Point B.
    for (const Case& c : {Case{"A", {3, 2, 3, -4}}, Case{"a", {9, 8, 9, -4}}, Case{"B", {9, 8, 9, -4}}}) {
        // 99 is no coordinate or bound of this test, so an entry that was not filled in would show
        // up.
        std::vector<double> values(4, 99.0);
        getWPointCoordsFromProfilerPoint(c.which, values);
        EXPECT_EQ(values, c.expected) << c.which;
    }
}

// Uses its own store and profiler in place of the fixture, because the profiler's end is part of
// what is tested.
TEST(ProfilerLife, UnloadingErasesPointsAAndB)
{
    engine_test::FreshStore store;
    engine_test::setStore({engine_test::var("X", c_Real, 1, 2)}, {engine_test::func("F", {0})}, {});
    ProfileFuncKind = c_Const;
    ProfileFuncIndex = 0;
    {
        Profiler p;
        p.Activate();
        EXPECT_EQ(ProfilerPointA.size(), 1u);
        ViewRecorder view;
        p.SetView(&view);
        // The points are globals and would outlive the window, so the unloading has to empty them.
        // Otherwise a later reader would take them for the points of an open profiler.
        p.Form_Unload();
        EXPECT_EQ(ProfilerPointA.size(), 0u);
        EXPECT_EQ(ProfilerPointB.size(), 0u);
        EXPECT_EQ(view.unloaded, 1);
        // The recorder is declared after the profiler and is destroyed before it. Detaching it
        // keeps the profiler from holding a pointer to a dead object.
        p.SetView(nullptr);
    }
    std::vector<double> values(1, 5.0);
    getWPointCoordsFromProfilerPoint("A", values);
    // The empty point has no coordinates to give, so the lower bound 1 replaces the 5 that stood
    // there.
    EXPECT_EQ(values, std::vector<double>{1}) << "no profiler: the original lower bounds";
}
