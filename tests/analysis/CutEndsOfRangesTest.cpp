// Bound tightening, phase 4: the trials that cut the ends of ranges, their order, Stop inside
// them, and the whole action's end.
#include "analysis/ShrinkBox.h"

#include "analysis/AnalysisSettings.h"
#include "analysis/VariablesWorkshopHooks.h"
#include "core/Busy.h"
#include "tests/analysis/TighteningSupport.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace varnix;
using namespace tightening_test;
using engine_test::var;

namespace {

constexpr double kInf = 1e10;

double first(const double* p) { return p[0]; }

class CutEnds : public TighteningTest {
protected:
    TighteningCounts counts;
    CutEnds() { SetTighteningCounts(&counts); }
    ~CutEnds() override { SetTighteningCounts(nullptr); }

    // One variable x with the bounds and type, and one constraint on it computing x.
    void oneVariable(double lower, double upper, std::int16_t type, std::int16_t relation, double rhsLow,
                     double rhsHigh)
    {
        loadFormulas({var("x", type, lower, upper)}, {formulaConstraint("C", {0}, relation, rhsLow, rhsHigh)}, {first});
    }

    // The coordinates of x at the evaluations.
    static std::vector<double> xs()
    {
        std::vector<double> x;
        for (const Evaluated& e : evaluated)
            x.push_back(e.point[0]);
        return x;
    }
};

bool allIn(const std::vector<double>& xs, std::size_t from, std::size_t to, double lower, double upper)
{
    for (std::size_t k = from; k < to; ++k)
        if (xs[k] < lower || xs[k] >= upper)
            return false;
    return true;
}

} // namespace

TEST_F(CutEnds, AnUpperEndThatCannotBeMetIsCutUntilATrialFails)
{
    // x in [0, 10], x <= 6: the slice [7, 10] is cut (1500 samples, none met), [4.9, 7] is not
    // (a sample at 6 or below ends it), then the lower slice [0, 2.1] is tried and met at once.
    oneVariable(0, 10, c_Real, c_LessThan, -kInf, 6);
    CutEndsOfRanges();
    EXPECT_EQ(temporaryBounds(), (Bounds{{0, 7}}));
    const std::vector<double> x = xs();
    ASSERT_GT(x.size(), 1502u);
    EXPECT_TRUE(allIn(x, 0, 1500, 7, 10));
    EXPECT_TRUE(allIn(x, 1500, x.size() - 1, 4.9, 7));
    EXPECT_LE(x[x.size() - 2], 6);
    EXPECT_TRUE(allIn(x, x.size() - 1, x.size(), 0, 2.1));
}

TEST_F(CutEnds, AnIntegerVariableIsCutAtWholeNumbers)
{
    // x <= 6: the upper trials are made at 7 (cut: 1500 samples) and 4 (met), the lower one at
    // 3 (met at once).
    oneVariable(0, 10, c_Integer, c_LessThan, -kInf, 6);
    CutEndsOfRanges();
    EXPECT_EQ(temporaryBounds(), (Bounds{{0, 7}}));
    std::vector<double> x = xs();
    ASSERT_GT(x.size(), 1502u);
    EXPECT_TRUE(allIn(x, 0, 1500, 7, 10));
    EXPECT_TRUE(allIn(x, 1500, x.size() - 1, 4, 7));
    EXPECT_TRUE(allIn(x, x.size() - 1, x.size(), 0, 3));
    // x <= 100: no upper cut, and the first lower trial is made at 3.
    oneVariable(0, 10, c_Integer, c_LessThan, -kInf, 100);
    CutEndsOfRanges();
    EXPECT_EQ(temporaryBounds(), (Bounds{{0, 10}}));
    x = xs();
    ASSERT_EQ(x.size(), 2u);
    EXPECT_TRUE(allIn(x, 0, 1, 7, 10));
    EXPECT_TRUE(allIn(x, 1, 2, 0, 3));
}

TEST_F(CutEnds, VariablesThatAreNeverCut)
{
    struct Case {
        const char* what;
        double lower, upper;
        std::int16_t type;
        std::int16_t role;
    } cases[] = {
        {"a range of 1", 3, 4, c_Real, c_Analyze},
        {"a binary variable", 0, 1, c_Binary, c_Analyze},
        {"every constraint ignored", 0, 10, c_Real, c_Ignore},
    };
    for (const Case& c : cases) {
        oneVariable(c.lower, c.upper, c.type, c_LessThan, -kInf, -100);
        Cons[0].SamplingRole = c.role;
        CutEndsOfRanges();
        EXPECT_EQ(temporaryBounds(), (Bounds{{c.lower, c.upper}})) << c.what;
        EXPECT_TRUE(evaluated.empty()) << c.what;
    }
}

TEST_F(CutEnds, ARangeAbove1E9LosesNinetyPercent)
{
    // x in [0, 2E+9], x <= 1E+8: the first upper trial is made at 2E+8.
    oneVariable(0, 2e9, c_Real, c_LessThan, -kInf, 1e8);
    sampling(10, 1);
    CutEndsOfRanges();
    const std::vector<double> x = xs();
    ASSERT_GE(x.size(), 10u);
    EXPECT_TRUE(allIn(x, 0, 10, 2e8, 2e9));
    EXPECT_LT(temporaryBounds()[0].second, 2e8 + 1);
}

TEST_F(CutEnds, AnEqualityNeedsSamplesOnBothSidesToKeepASlice)
{
    // x = 8 over [0, 10]: the upper slice [7, 10] holds values on both sides and stays; lower
    // slices below 8 hold one side only and are cut: [0, 3], [3, 5.1], [5.1, 6.57], [6.57, 7.599];
    // [7.599, 8.3193] stays.
    oneVariable(0, 10, c_Real, c_Equality, 8, 8);
    CutEndsOfRanges();
    const Bounds b = temporaryBounds();
    EXPECT_NEAR(b[0].first, 7.599, 1e-12);
    EXPECT_EQ(b[0].second, 10);
}

TEST_F(CutEnds, VariablesGoFromTheWidestRangeDownAndEqualRangesKeepTheirOrder)
{
    // Ranges 5, 10, 10 with x_i <= -100 each, which no slice meets: every end is cut; the first
    // evaluation of each constraint shows when its variable came.
    loadFormulas({var("a", c_Real, 0, 5), var("b", c_Real, 0, 10), var("c", c_Real, 0, 10)},
                 {formulaConstraint("A", {0}, c_LessThan, -kInf, -100), formulaConstraint("B", {1}, c_LessThan, -kInf, -100),
                  formulaConstraint("C", {2}, c_LessThan, -kInf, -100)},
                 {first, [](const double* p) { return p[1]; }, [](const double* p) { return p[2]; }});
    sampling(2, 1);
    CutEndsOfRanges();
    std::vector<std::int32_t> order;
    for (const Evaluated& e : evaluated)
        if (std::find(order.begin(), order.end(), e.constraint) == order.end())
            order.push_back(e.constraint);
    EXPECT_EQ(order, (std::vector<std::int32_t>{1, 2, 0}));
    // An end is cut while the slice is wider than 1: 10, 7, 4.9, 3.43, 2.401.
    EXPECT_EQ(temporaryBounds()[1].first, 0);
    EXPECT_NEAR(temporaryBounds()[1].second, 2.401, 1e-12);
    EXPECT_EQ(progress.captions.front(), kPhase4Caption);
    EXPECT_EQ(progress.captions[2], std::string(kPhase4Caption) + "  [1/3]");
    EXPECT_EQ(progress.captions.back(), std::string(kPhase4Caption) + "  [3/3]");
}

TEST_F(CutEnds, ATrialWithoutSamplesCutsNothing)
{
    oneVariable(0, 10, c_Real, c_LessThan, -kInf, -100);
    for (auto [segments, points] : {std::pair{0, 3}, std::pair{500, 0}}) {
        sampling(segments, points);
        CutEndsOfRanges();
        EXPECT_EQ(temporaryBounds(), (Bounds{{0, 10}}));
        EXPECT_EQ(counts[3].draws, 0);
    }
}

TEST_F(CutEnds, TryCutRangeEndRefusesOutOfPlaceCuts)
{
    struct Case {
        const char* what;
        std::int16_t side;
        double cut;
        bool result;
        double cutAfter;
    } cases[] = {
        {"another side code", 50, 5, false, 5},
        {"integer: truncated toward zero, then cut", c_Upper, 5.9, true, 5},
        {"integer: truncated to 0, less than 1 above L", c_Upper, 0.9, false, 0},
        {"at the lower bound plus the tolerance", c_Lower, 0.0001, false, 0},
    };
    for (const Case& c : cases) {
        oneVariable(0, 10, c_Integer, c_LessThan, -kInf, -100);
        double cut = c.cut;
        EXPECT_EQ(TryCutRangeEnd(0, c.side, cut), c.result) << c.what;
        EXPECT_EQ(cut, c.cutAfter) << c.what;
    }
    // A cut lower end.
    oneVariable(0, 10, c_Real, c_LessThan, -kInf, -100);
    double cut = 2.5;
    EXPECT_TRUE(TryCutRangeEnd(0, c_Lower, cut));
    EXPECT_EQ(temporaryBounds(), (Bounds{{2.5, 10}}));
    // The constraint is met in the slice: nothing cut, the moved bound back.
    oneVariable(0, 10, c_Real, c_LessThan, -kInf, 6);
    cut = 5;
    EXPECT_FALSE(TryCutRangeEnd(0, c_Upper, cut));
    EXPECT_EQ(temporaryBounds(), (Bounds{{0, 10}}));
}

TEST_F(CutEnds, OnlyTheVariablesOfOpenConstraintsAreDrawn)
{
    // x with A: x + y <= -100 (never met) and B: x + z <= 100 (met at once): after the first
    // sample only A stays open, so z is no longer drawn; w is in no constraint of x.
    loadFormulas({var("x", c_Real), var("y", c_Real), var("z", c_Real), var("w", c_Real)},
                 {formulaConstraint("A", {0, 1}, c_LessThan, -kInf, -100), formulaConstraint("B", {0, 2}, c_LessThan, -kInf, 100),
                  formulaConstraint("W", {3}, c_LessThan, -kInf, 100)},
                 {[](const double* p) { return p[0] + p[1]; }, [](const double* p) { return p[0] + p[2]; },
                  [](const double* p) { return p[3]; }});
    sampling(5, 1);
    double cut = 7;
    ASSERT_TRUE(TryCutRangeEnd(0, c_Upper, cut));
    ASSERT_EQ(evaluated.size(), 6u); // A and B, then A four times
    EXPECT_EQ(counts[0].draws, 3 + 4 * 2);
    for (const Evaluated& e : evaluated) {
        EXPECT_GE(e.point[0], 7);
        EXPECT_EQ(e.point[3], 0);
    }
    EXPECT_EQ(evaluated[1].point[2], evaluated[5].point[2]); // z kept its first draw
}

TEST_F(CutEnds, StopInsideATrialCutsNothingMoreAndPutsTheBoundBack)
{
    // x and y in [0, 10], each with a constraint never met; 1000 x 3 samples make a look inside
    // every trial.
    struct Case {
        const char* what;
        std::function<bool(const ScriptedProgress::Look&)> when;
        Bounds expected;
    } cases[] = {
        {"at x's step: nothing is cut", stopAt(std::string(kPhase4Caption) + "  [1/2]", 0, 1), {{0, 10}, {0, 10}}},
        {"inside x's first trial", stopAt(std::string(kPhase4Caption) + "  [1/2]", 0, 3), {{0, 10}, {0, 10}}},
        {"inside x's second trial: its first cut stays", stopAt(std::string(kPhase4Caption) + "  [1/2]", 0, 5),
         {{0, 7}, {0, 10}}},
    };
    for (const Case& c : cases) {
        loadFormulas({var("x", c_Real), var("y", c_Real)},
                     {formulaConstraint("X", {0}, c_LessThan, -kInf, -100), formulaConstraint("Y", {1}, c_LessThan, -kInf, -100)},
                     {first, [](const double* p) { return p[1]; }});
        sampling(1000, 3);
        progress.when = c.when;
        CutEndsOfRanges();
        EXPECT_EQ(temporaryBounds(), c.expected) << c.what;
        EXPECT_EQ(progress.log.back(), "finish") << c.what;
    }
}

TEST_F(CutEnds, TheActionEndsWithTheWorkshopShowingTheTightenedVariables)
{
    load({{"X"}, {"Y"}}, {{"A", "L", -kInf, 4, {{0, 1}, {1, 1}}}});
    std::vector<std::string> shown;
    SetVariablesWorkshopHooks({[&] {
                                   shown.push_back(progress.log.back());
                                   shown.push_back(progress.log[progress.log.size() - 2]);
                               },
                               {}});
    TightenCurrentBoundsOnAllVariables();
    SetVariablesWorkshopHooks({});
    EXPECT_EQ(shown, (std::vector<std::string>{"finish", "restore maximized"}));
    EXPECT_EQ(progress.log.front(), "minimize");
    EXPECT_EQ(temporaryBounds(), (Bounds{{0, 4}, {0, 4}}));
    EXPECT_FALSE(IsBusy());
}

TEST_F(CutEnds, NoConstraintsNoAction)
{
    load({{"X"}}, {});
    testing_support::ScriptedPrompts prompts;
    prompts.answer(platform::Answer::OK, "This action cannot be used: there are no constraints.");
    bool shown = false;
    SetVariablesWorkshopHooks({[&] { shown = true; }, {}});
    TightenCurrentBoundsOnAllVariables();
    SetVariablesWorkshopHooks({});
    EXPECT_FALSE(shown);
    EXPECT_TRUE(progress.log.empty());
    EXPECT_EQ(prompts.last().title, "Varnix");
    EXPECT_EQ(prompts.last().icon, platform::Icon::None);
}
