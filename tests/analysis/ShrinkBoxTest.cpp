// Bound tightening, phases 1 to 3: interval reasoning on linear rows, sampling of nonlinear
// constraints with the commit of crossing zones, the feasible nucleus, and Stop in each phase.
#include "analysis/ShrinkBox.h"

#include "analysis/AnalysisSettings.h"
#include "platform/Random.h"
#include "tests/analysis/TighteningSupport.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace varnix;
using namespace tightening_test;
using engine_test::var;
using platform::Answer;

namespace {

// Stands for a missing row side: an "L" row carries -kInf as its lower side and a "G" row carries
// kInf as its upper one.
constexpr double kInf = 1e10;

std::string infeasibility(const std::string& name)
{
    return "Linear infeasibility involving constraint " + name +
           " detected!  Apply the infeasibility analysis tools in a reputable LP solver to the linear constraints in "
           "the model.";
}

const char* const kCrossingZones =
    "Infeasibility caused by nonlinear constraints is likely.  Variable bounds restrict search to only possible zone "
    "in which feasible region could occur.\r\nDo you want to keep getting this message?";

// The analysis writes into counts through a registered pointer, so the destructor must unregister
// it before the member goes away; a later test would otherwise count into freed memory.
class ShrinkBoxTest : public TighteningTest {
protected:
    TighteningCounts counts;
    ShrinkBoxTest() { SetTighteningCounts(&counts); }
    ~ShrinkBoxTest() override { SetTighteningCounts(nullptr); }

    // Phases are zero-based here: index 2 is phase 3. perConstraint may be shorter than the
    // constraint's index when a phase did not get that far, and that reads as 0 evaluations.
    std::int64_t evaluationsOf(int phase, std::int32_t constraint) const
    {
        const auto& per = counts[static_cast<std::size_t>(phase)].perConstraint;
        return static_cast<std::size_t>(constraint) < per.size() ? per[static_cast<std::size_t>(constraint)] : 0;
    }
};

} // namespace

TEST_F(ShrinkBoxTest, LinearIntervalAnalysisOfOneRow)
{
    // Each bound comes from the row's side less the best the other terms can do. For -x1 + x2 >= 5
    // over [0, 10], x2 >= 5 + 0 = 5 and x1 <= 10 - 5 = 5. For x1 + x2 >= 30, x1 would need 30 - 10
    // = 20, above its upper bound 10, so a message comes and the bounds stay. In the tiny
    // coefficient's row, x1 <= 4 + 1e-5 * 10000 = 4.1.
    struct Case {
        const char* what;
        std::vector<Col> cols;
        Row row;
        Bounds expected;
        int messages;
    } cases[] = {
        {"x1 + x2 <= 4", {{"X1"}, {"X2"}}, {"R", "L", -kInf, 4, {{0, 1}, {1, 1}}}, {{0, 4}, {0, 4}}, 0},
        {"x1 + x2 >= 30 cannot hold: a message per variable", {{"X1"}, {"X2"}},
         {"R", "G", 30, kInf, {{0, 1}, {1, 1}}}, {{0, 10}, {0, 10}}, 2},
        {"-x1 + x2 >= 5", {{"X1"}, {"X2"}}, {"R", "G", 5, kInf, {{0, -1}, {1, 1}}}, {{0, 5}, {5, 10}}, 0},
        {"x1 + 2 x2 = 4: the upper side, then the lower", {{"X1"}, {"X2"}}, {"R", "E", 4, 4, {{0, 1}, {1, 2}}},
         {{0, 4}, {0, 2}}, 0},
        {"1 <= x1 + x2 <= 4", {{"X1"}, {"X2"}}, {"R", "R", 1, 4, {{0, 1}, {1, 1}}}, {{0, 4}, {0, 4}}, 0},
        {"a tiny coefficient is never tightened but counts in the rest", {{"X1"}, {"X2", -10000, 10}},
         {"R", "L", -kInf, 4, {{0, 1}, {1, 1e-5}}}, {{0, 4.1}, {-10000, 10}}, 0},
        {"x1 + x2 = 8: the lower side works with the upper side's bounds", {{"X1", 0, 3}, {"X2"}},
         {"R", "E", 8, 8, {{0, 1}, {1, 1}}}, {{0, 3}, {5, 8}}, 0},
    };
    for (const Case& c : cases) {
        load(c.cols, {c.row});
        testing_support::ScriptedPrompts prompts;
        // One answer is scripted per expected message; the infeasible row brings two because x1
        // and x2 each fail on their own.
        for (int k = 0; k < c.messages; ++k)
            prompts.answer(Answer::OK, infeasibility("R"));
        LinearIntervalAnalysis(0);
        ASSERT_EQ(temporaryBounds().size(), c.expected.size()) << c.what;
        for (std::size_t j = 0; j < c.expected.size(); ++j) {
            // The limits are computed in doubles, and a product such as 1e-5 * 10000 may round,
            // hence a tolerance instead of equality.
            EXPECT_NEAR(temporaryBounds()[j].first, c.expected[j].first, 1e-12) << c.what << " " << j;
            EXPECT_NEAR(temporaryBounds()[j].second, c.expected[j].second, 1e-12) << c.what << " " << j;
        }
    }
}

TEST_F(ShrinkBoxTest, RoundingInTheRestOfTheRowIsNoInfeasibility)
{
    // 0.3 - 0.2 is 0.09999999999999998, below x1's lower bound 0.1.
    load({{"X1", 0.1, 10}, {"X2", 0.2, 10}}, {{"R", "L", -kInf, 0.3, {{0, 1}, {1, 1}}}});
    testing_support::ScriptedPrompts prompts;
    LinearIntervalAnalysis(0);
    // A candidate that misses the opposite bound by rounding alone is set to that bound, so both
    // variables end as single points: x1 at 0.1, and x2 at 0.2 from 0.3 - 0.1.
    EXPECT_EQ(temporaryBounds(), (Bounds{{0.1, 0.1}, {0.2, 0.2}}));
    // Beyond rounding it is reported.
    load({{"X1", 0.1, 10}, {"X2", 0.2, 10}}, {{"R", "L", -kInf, 0.2999, {{0, 1}, {1, 1}}}});
    // 0.2999 - 0.2 = 0.0999 misses 0.1 by 1e-4, far more than rounding. Both variables report it,
    // and their upper bounds stay at 10.
    prompts.answer(Answer::OK, infeasibility("R")).answer(Answer::OK, infeasibility("R"));
    LinearIntervalAnalysis(0);
    EXPECT_EQ(temporaryBounds(), (Bounds{{0.1, 10}, {0.2, 10}}));
}

TEST_F(ShrinkBoxTest, AColumnNamedTwiceInARowCountsOnceWithItsWholeCoefficient)
{
    // 2x <= 4 given as x + x, with x in [1, 5]: x <= 2.
    load({{"X", 1, 5}}, {{"R", "L", -kInf, 4, {{0, 1}, {0, 1}}}});
    // The copied row still holds both entries, so adding up the coefficients is left to the
    // analysis. Taken one by one, each x would only get x <= 4 - 1 = 3.
    ASSERT_EQ(Cons[0].VarList.size(), 2u);
    LinearIntervalAnalysis(0);
    EXPECT_EQ(temporaryBounds(), (Bounds{{1, 2}}));
}

TEST_F(ShrinkBoxTest, BoundsNearTheLargestDoublesNeverBecomeInfinite)
{
    // 2 x1 + x2 <= 4 and x1 - x3 >= -4 with x2 down to -1E+308 and x3 up to 1E+308: the rests of
    // the rows overflow, and those candidates change nothing.
    load({{"X1", 0, 10}, {"X2", -1e308, 10}, {"X3", 0, 1e308}},
         {{"R", "L", -kInf, 4, {{0, 2}, {1, 1}}}, {"S", "G", -4, kInf, {{0, 1}, {2, -3}}}});
    LinearIntervalAnalysis(0);
    LinearIntervalAnalysis(1);
    // Row R gives x2 <= 4 - 2 * 0 = 4, while x1's candidate there is far above 10. Row S has the
    // coefficient -3 on x3, so 3 x3 <= 4 + 10 and x3 <= 14/3.
    EXPECT_EQ(temporaryBounds(), (Bounds{{0, 10}, {-1e308, 4}, {0, 14.0 / 3}}));
}

TEST_F(ShrinkBoxTest, ALinearModelIsTightenedByPhaseOneOnly)
{
    const std::vector<Col> cols{{"X1"}, {"X2"}, {"X3", -10, 10}};
    const std::vector<Row> rows{{"A", "L", -kInf, 4, {{0, 1}, {1, 1}}}, {"B", "G", 3, kInf, {{1, 1}, {2, -1}}},
                                {"C", "E", 2, 2, {{0, 1}, {2, 1}}}};
    load(cols, rows);
    // The rows build on each other: A gives x1 and x2 <= 4, B then x3 <= 4 - 3 = 1, and C then x1
    // >= 2 - 1 = 1 and x3 >= 2 - 4 = -2.
    for (std::int32_t i = 0; i < 3; ++i)
        LinearIntervalAnalysis(i);
    const Bounds phaseOne = temporaryBounds();
    // Loading again puts the original bounds back, so ShrinkBox starts where the direct calls did,
    // and the counts of those calls are dropped.
    load(cols, rows);
    counts = {};
    ShrinkBox();
    // Equality also pins a single pass over the rows: going back to A with x1 >= 1 would lower x2
    // to 3.
    EXPECT_EQ(temporaryBounds(), phaseOne);
    EXPECT_EQ(counts[0].gradients, 3);
    EXPECT_EQ(counts[1].evaluations + counts[2].evaluations, 0);
    // The bar runs over constraint indices, so three rows give the range 0 to 2. The log has no
    // "finish" yet: ShrinkBox leaves the progress window open for phase 4.
    EXPECT_EQ(progress.log, (std::vector<std::string>{"minimize",
                                                      std::string("start ") + kPhase1Caption + " 0 2 shown",
                                                      std::string("caption ") + kPhase2Caption,
                                                      std::string("caption ") + kPhase3Caption}));
    // Phase 4 closes the progress window and restores the main window, so it follows ShrinkBox
    // even where its bounds are not checked.
    CutEndsOfRanges();
}

TEST_F(ShrinkBoxTest, ANonlinearConstraintKeepsTheBoxOfItsSatisfyingSamples)
{
    // x <= 6 and y >= 3 as nonlinear rows, x and y in [0, 10]: each variable's box shrinks to the
    // range of its satisfying samples.
    load({{"X"}, {"Y"}}, {{"A", "L", -kInf, 6, {{0, 1}}}, {"B", "G", 3, kInf, {{1, 1}}}});
    // The rows stay linear in value; the changed shape alone sends them to sampling instead of
    // interval analysis.
    markNonlinear({0, 1});
    ShrinkBox();
    CutEndsOfRanges();
    const Bounds b = temporaryBounds();
    // The new ends are sample points, so they stop just short of the true limits: x ends between
    // 5.95 and 6, never above 6, since a sample beyond 6 does not satisfy the row.
    EXPECT_GE(b[0].first, 0);
    EXPECT_LT(b[0].first, 0.05);
    EXPECT_GT(b[0].second, 5.95);
    EXPECT_LE(b[0].second, 6);
    EXPECT_GE(b[1].first, 3);
    EXPECT_LT(b[1].first, 3.05);
    EXPECT_GT(b[1].second, 9.95);
    EXPECT_EQ(counts[1].evaluations, 3000);
    EXPECT_EQ(counts[1].draws, 3000);
    EXPECT_EQ(counts[2].evaluations, 0); // both were seen satisfied
}

TEST_F(ShrinkBoxTest, ConstraintsNeverSeenSatisfiedKeepTheirCandidatesAndGoToTheNucleus)
{
    // x <= -1 is never met in [0, 10]; y = 20 only from below in [-10, 10]. Phase 2 leaves x
    // alone and narrows y by its one side; both constraints then go to phase 3 (100 points at
    // scale 1, where [0, 1] and [-1, 1] are narrower than the box, none at scale 10).
    load({{"X"}, {"Y", -10, 10}}, {{"A", "L", -kInf, -1, {{0, 1}}}, {"B", "E", 20, 20, {{1, 1}}}});
    markNonlinear({0, 1});
    ShrinkBox();
    const Bounds b = temporaryBounds();
    EXPECT_EQ(b[0], (std::pair<double, double>{0, 10}));
    // Every sample has y < 20, so the candidates of that one side span nearly the whole box. Both
    // ends move in a little, to the outermost samples, and the width stays above 19.9.
    EXPECT_GT(b[1].first, -10);
    EXPECT_LT(b[1].second, 10);
    EXPECT_GT(b[1].second - b[1].first, 19.9);
    EXPECT_EQ(evaluationsOf(2, 0), 100);
    EXPECT_EQ(evaluationsOf(2, 1), 100);
    CutEndsOfRanges();
}

TEST_F(ShrinkBoxTest, CrossingZonesGiveTheGapWithTheQuestionAskedUntilNo)
{
    // x^2 <= 1 and x^2 >= 9 over x in [0, 4]: satisfying samples in [0, 1] and [3, 4]; the same
    // for y.
    auto square = [](std::size_t v) { return [v](const double* p) { return p[v] * p[v]; }; };
    auto model = [&] {
        loadFormulas({var("x", c_Real, 0, 4), var("y", c_Real, 0, 4)},
                     {formulaConstraint("XLOW", {0}, c_LessThan, -kInf, 1), formulaConstraint("XHIGH", {0}, c_GreaterThan, 9, kInf),
                      formulaConstraint("YLOW", {1}, c_LessThan, -kInf, 1), formulaConstraint("YHIGH", {1}, c_GreaterThan, 9, kInf)},
                     {square(0), square(0), square(1), square(1)});
    };
    // Yes keeps the question coming, so the crossing in y asks again after the one in x; No
    // silences it after the first. The bounds must come out the same either way.
    for (Answer reply : {Answer::Yes, Answer::No}) {
        model();
        testing_support::ScriptedPrompts prompts;
        prompts.answer(reply, kCrossingZones);
        if (reply == Answer::Yes)
            prompts.answer(Answer::Yes, kCrossingZones);
        ShrinkBox();
        CutEndsOfRanges();
        // The two zones do not overlap, so the box becomes the gap between them, from the largest
        // sample at or below 1 to the smallest at or above 3.
        for (const auto& [lower, upper] : temporaryBounds()) {
            EXPECT_GT(lower, 0.99);
            EXPECT_LE(lower, 1);
            EXPECT_GE(upper, 3);
            EXPECT_LT(upper, 3.01);
        }
        EXPECT_EQ(prompts.shown().size(), reply == Answer::Yes ? 2u : 1u);
        EXPECT_EQ(prompts.last().buttons, platform::Buttons::YesNo);
        EXPECT_EQ(prompts.last().icon, platform::Icon::None);
        EXPECT_EQ(prompts.last().title, "Varnix");
    }
}

TEST_F(ShrinkBoxTest, TheNucleusTakesTheLargestScaleThatWorks)
{
    // x <= 2 (nonlinear) with x in [-5, 20]: [-1, 1] and [-5, 10] work, [-5, 20] at scale 100 is
    // no narrower and is not tried.
    const std::vector<Col> cols{{"X", -5, 20}, {"Y", -5, 20}, {"Z", 2, 7}};
    load(cols, {{"A", "L", -kInf, 2, {{0, 1}}}, {"B", "E", 0.5, 0.5, {{0, 1}}}, {"C", "L", -kInf, 100, {{2, 1}}},
                {"D", "L", -kInf, -100, {{0, 1}}}});
    markNonlinear({0, 1, 2, 3});
    // Each scale tried costs 100 points, so 200 means scales 1 and 10. At scale 10 the range [-10,
    // 10] is cut to the box, giving [-5, 10]. The equality x = 0.5 counts as met once samples fall
    // both below and above it.
    struct Case {
        const char* what;
        std::int32_t constraint;
        Bounds expected;
        std::int64_t evaluations;
    } cases[] = {
        {"x <= 2; y is not the constraint's and keeps its bounds", 0, {{-5, 10}, {-5, 20}, {2, 7}}, 200},
        {"x = 0.5 is met from both sides", 1, {{-5, 10}, {-5, 20}, {2, 7}}, 200},
        {"a range wholly above zero stays whole", 2, {{-5, 20}, {-5, 20}, {2, 7}}, 0},
        {"never met: nothing changes", 3, {{-5, 20}, {-5, 20}, {2, 7}}, 200},
    };
    for (const Case& c : cases) {
        // A nucleus that works narrows the temporary bounds, so each case needs the model loaded
        // afresh.
        load(cols, {{"A", "L", -kInf, 2, {{0, 1}}}, {"B", "E", 0.5, 0.5, {{0, 1}}}, {"C", "L", -kInf, 100, {{2, 1}}},
                    {"D", "L", -kInf, -100, {{0, 1}}}});
        counts = {};
        FindFeasibleNucleus(c.constraint);
        EXPECT_EQ(temporaryBounds(), c.expected) << c.what;
        // Called directly instead of through ShrinkBox, the nucleus search counts in the first
        // slot.
        EXPECT_EQ(counts[0].evaluations, c.evaluations) << c.what;
    }
}

TEST_F(ShrinkBoxTest, StopInEachPhase)
{
    // X <= 8 linear; Y <= 6 and Z <= 6 nonlinear, over [0, 10]; W^2 <= 4 over W in [-5, 1E+6]
    // and 24 more variables, never met by phase 2's samples, so phase 3 would shrink W's box.
    // 1000 x 3 samples make a look inside each phase-2 constraint, and D's nucleus has one
    // inside its first scale.
    auto model = [this] {
        // W^2 <= 4 holds only for W in [-2, 2], 4 units of a range about 1E+6 wide, so phase 2's
        // samples practically never hit it.
        std::vector<VarData> vars{var("X", c_Real), var("Y", c_Real), var("Z", c_Real), var("W", c_Real, -5, 1e6)};
        std::vector<std::int32_t> dVars{3};
        // V0 to V23 take the indices 4 to 27. D lists them along with W, which makes each of its
        // points 25 coordinates long, though its value depends on W alone.
        for (int k = 0; k < 24; ++k) {
            vars.push_back(var("V" + std::to_string(k), c_Real));
            dVars.push_back(4 + k);
        }
        loadFormulas(std::move(vars),
                     {formulaConstraint("A", {0}, c_LessThan, -kInf, 8), formulaConstraint("B", {1}, c_LessThan, -kInf, 6),
                      formulaConstraint("C", {2}, c_LessThan, -kInf, 6), formulaConstraint("D", dVars, c_LessThan, -kInf, 4)},
                     {[](const double* p) { return p[0]; }, [](const double* p) { return p[1]; },
                      [](const double* p) { return p[2]; }, [](const double* p) { return p[3] * p[3]; }});
        // The linear shape puts A in phase 1, which reads its coefficient from the gradient; with
        // the coefficient 1 the row gives X <= 8.
        Cons[0].AlgShape = c_Linear;
        bridge().gradientBase = 1; // the gradient of A in X
    };
    struct Case {
        const char* what;
        std::function<bool(const ScriptedProgress::Look&)> when;
        bool yTightened, zTightened, wTightened;
        bool dInPhase3;
    } cases[] = {
        {"at the first step of phase 1, after A", stopAt(kPhase1Caption, 0, 1), false, false, false, false},
        {"at the step of B in phase 2", stopAt(kPhase2Caption, 1, 1), false, false, false, false},
        {"inside C's samples: C's are dropped, B's committed", stopAt(kPhase2Caption, 2, 2), true, false, false, false},
        {"at the first step of phase 3", stopAt(kPhase3Caption, 0, 1), true, true, false, false},
        {"inside D's nucleus: it changes nothing", stopAt(kPhase3Caption, 3, 2), true, true, false, true},
        {"never", nullptr, true, true, true, true},
    };
    for (const Case& c : cases) {
        model();
        sampling(1000, 3);
        counts = {};
        // An empty function never presses Stop. The stopped flag left by the previous case is
        // cleared when ShrinkBox starts the progress window.
        progress.when = c.when;
        progress.log.clear();
        ShrinkBox();
        const Bounds b = temporaryBounds();
        // The earliest Stop comes after A has been handled, so X is tightened in every case.
        EXPECT_EQ(b[0].second, 8) << c.what;
        // Comparing with the flag checks both directions: a bound that had to move did, and one
        // that a Stop should protect still stands at 10.
        EXPECT_EQ(b[1].second < 6.01, c.yTightened) << c.what;
        EXPECT_EQ(b[2].second < 6.01, c.zTightened) << c.what;
        EXPECT_EQ(b[3].second < 1e6, c.wTightened) << c.what;
        // D can have evaluations without a new bound for W: a Stop inside its nucleus drops the
        // result, not the work already counted.
        EXPECT_EQ(evaluationsOf(2, 3) > 0, c.dInPhase3) << c.what;
        // After a Stop phase 4 only restores the main window and closes the progress window.
        progress.stopped = true;
        CutEndsOfRanges();
        EXPECT_EQ(counts[3].evaluations, 0) << c.what;
        ASSERT_GE(progress.log.size(), 2u);
        EXPECT_EQ(progress.log[progress.log.size() - 2], "restore maximized") << c.what;
        EXPECT_EQ(progress.log.back(), "finish") << c.what;
    }
}

TEST_F(ShrinkBoxTest, TheSameSeedGivesTheSameBounds)
{
    auto run = [this](std::uint64_t seed) {
        load({{"X"}, {"Y"}, {"Z", -5, 20, "I"}},
             {{"A", "L", -kInf, 6, {{0, 1}, {1, 0.5}}}, {"B", "G", 3, kInf, {{1, 1}, {2, 1}}},
              {"C", "L", -kInf, 12, {{0, 1}, {2, 1}}}});
        markNonlinear({0, 1});
        sampling(20, 2);
        // Seeding comes last before the run, so no random number drawn while loading can shift the
        // sequence.
        platform::Randomize(seed);
        TightenCurrentBoundsOnAllVariables();
        return temporaryBounds();
    };
    const Bounds first = run(7);
    EXPECT_EQ(run(7), first);
    // Without this check, sampling that ignored the seed altogether would pass the test.
    EXPECT_NE(run(8), first);
}
