// The constraint consensus search, the zones of the starts, and the bound tightening by
// consensus: on rows built in the library and on formulas through the bridge double.
#include "analysis/BoxApproxFeasRegion.h"
#include "analysis/ConstraintConsensus.h"
#include "analysis/FeasibleDialog.h"
#include "analysis/VariablesWorkshopHooks.h"
#include "platform/NumberFormat.h"
#include "platform/Random.h"
#include "tests/analysis/TighteningSupport.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace varnix;
using namespace tightening_test;
using engine_test::var;

namespace {

constexpr double kInf = 1e10;
const char* const kReportTitle = "Varnix: Bounds Tightened via Constraint Consensus Method";

class Consensus : public TighteningTest {
protected:
    Consensus() { setParameters(0.01, 0.001, 500); }
    ~Consensus() override
    {
        setParameters(100, 0.5, 500);
        NumRandomPts = 100;
        HaltSearch = false;
        BootstrapCancel = false;
        SetFeasibleDialogHooks({});
        SetVariablesWorkshopHooks({});
    }

    static void setParameters(double tolerance, double moveTol, std::int32_t maxItns)
    {
        FeasDistTol = tolerance;
        MoveTol = moveTol;
        MaxItns = maxItns;
    }

    // 2 x1 + x2 <= 1 with x1 in [lower, 100] and x2 in [-100, 100].
    void oneRow(double lower = -100)
    {
        load({{"X1", lower, 100}, {"X2", -100, 100}}, {{"R", "L", -kInf, 1, {{0, 2}, {1, 1}}}});
    }

    struct Result {
        std::vector<double> x;
        bool success = false;
        std::int32_t itns = 99;
    };
    Result search(std::vector<double> x, std::vector<bool> active = {})
    {
        if (active.empty())
            active.assign(Cons.size(), true);
        Result r;
        ConstraintConsensus(x, active, r.success, r.itns);
        r.x = x;
        return r;
    }
};

// The first of the seeds 1, 2, ... whose first n draws satisfy `wanted`; the generator is
// seeded with it, and `draws` holds its first n + 1 draws.
void seedWhere(int n, const std::function<bool(const std::vector<double>&)>& wanted, std::vector<double>& draws)
{
    for (std::uint64_t seed = 1;; ++seed) {
        platform::Randomize(seed);
        draws.clear();
        for (int k = 0; k <= n; ++k)
            draws.push_back(platform::Rnd());
        if (wanted(draws)) {
            platform::Randomize(seed);
            return;
        }
    }
}

} // namespace

TEST_F(Consensus, OneViolatedRowMovesByItsFeasibilityVector)
{
    // At (2, 2): value 6, violation 5, gradient (2, 1) of norm sqrt(5): the feasibility vector
    // (-2, -1) leads to (0, 1), where the second pass finds nothing violated.
    oneRow();
    Result r = search({2, 2});
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.itns, 1);
    EXPECT_NEAR(r.x[0], 0, 1e-12);
    EXPECT_NEAR(r.x[1], 1, 1e-12);
    // With the dialog's tolerance 100 the violation (distance sqrt(5)) counts as satisfied.
    FeasDistTol = 100;
    r = search({2, 2});
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.itns, 0);
    EXPECT_EQ(r.x, (std::vector<double>{2, 2}));
}

TEST_F(Consensus, EndsOfASearch)
{
    struct Case {
        const char* what;
        double x1Lower;
        std::int32_t maxItns;
        std::vector<bool> active;
        std::vector<double> start;
        bool success;
        std::int32_t itns;
        std::vector<double> end;
    } cases[] = {
        {"a start that satisfies the row", -100, 500, {true}, {0, 0}, true, 0, {0, 0}},
        {"no active constraint", -100, 500, {false}, {2, 2}, true, 0, {2, 2}},
        {"MaxItns 1: one move, no accepting pass", -100, 1, {true}, {2, 2}, false, -1, {0, 1}},
        {"the move stops at the original bound", 0.5, 1, {true}, {2, 2}, false, -1, {0.5, 1}},
    };
    for (const Case& c : cases) {
        oneRow(c.x1Lower);
        MaxItns = c.maxItns;
        const Result r = search(c.start, c.active);
        EXPECT_EQ(r.success, c.success) << c.what;
        EXPECT_EQ(r.itns, c.itns) << c.what;
        ASSERT_EQ(r.x.size(), c.end.size()) << c.what;
        for (std::size_t j = 0; j < c.end.size(); ++j)
            EXPECT_NEAR(r.x[j], c.end[j], 1e-12) << c.what << " " << j;
    }
}

TEST_F(Consensus, AColumnNamedTwiceInARowCountsOnce)
{
    // x + x <= 1 from x = 2: violation 3, gradient 2, the feasibility vector -1.5.
    load({{"X", -10, 10}}, {{"R", "L", -kInf, 1, {{0, 1}, {0, 1}}}});
    MaxItns = 1;
    Result r = search({2});
    EXPECT_NEAR(r.x[0], 0.5, 1e-12);
    // With x <= 0 beside it (feasibility vector -2): the average of two, (-1.5 - 2) / 2.
    load({{"X", -10, 10}}, {{"R", "L", -kInf, 1, {{0, 1}, {0, 1}}}, {"S", "L", -kInf, 0, {{0, 1}}}});
    r = search({2});
    EXPECT_NEAR(r.x[0], 0.25, 1e-12);
}

TEST_F(Consensus, FailedEvaluationsKeepAPassFromSucceeding)
{
    // One formula row, always 5 <= 1 violated: with a zero gradient, with a gradient that is no
    // number, with a value that is no number. Nothing contributes, the pass cannot succeed, and
    // no coordinate becomes a NaN.
    struct Case {
        const char* what;
        double value;
        double gradientBase;
    } cases[] = {
        {"zero gradient", 5, 0},
        {"gradient not a number", 5, std::numeric_limits<double>::quiet_NaN()},
        {"value not a number", std::numeric_limits<double>::quiet_NaN(), 1},
    };
    for (const Case& c : cases) {
        const double value = c.value;
        loadFormulas({var("x", c_Real, -10, 10)}, {formulaConstraint("R", {0}, c_LessThan, -kInf, 1)},
                     {[value](const double*) { return value; }});
        bridge().gradientBase = c.gradientBase;
        const Result r = search({3});
        EXPECT_FALSE(r.success) << c.what;
        EXPECT_EQ(r.itns, -1) << c.what;
        EXPECT_EQ(r.x, (std::vector<double>{3})) << c.what;
    }
}

TEST_F(Consensus, HaltSearchAndStopEndTheSearchAtTheirLook)
{
    oneRow();
    HaltSearch = true; // reset on entry
    Result r = search({2, 2});
    EXPECT_TRUE(r.success);
    // Cancel pressed during the first look: seen at the start of iteration 1.
    progress.when = [](const ScriptedProgress::Look&) {
        HaltSearch = true;
        return false;
    };
    r = search({2, 2});
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.itns, 0);
    EXPECT_EQ(r.x, (std::vector<double>{2, 2}));
    // Stop (StopNow) at the first look.
    progress.when = [](const ScriptedProgress::Look&) { return true; };
    r = search({2, 2});
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.itns, -1);
    EXPECT_EQ(r.x, (std::vector<double>{2, 2}));
}

TEST_F(Consensus, TheProgressWindowIsLoadedHiddenByWhoeverNeedsIt)
{
    oneRow();
    search({2, 2});
    // One constraint, 500 iterations at most: the bar's Max is 500, and the look of iteration 1
    // shows visit 1.
    const std::string caption = "caption Progress: Finding Near-Feasible Point [0.002]";
    EXPECT_EQ(progress.log, (std::vector<std::string>{"start  1 500 hidden", caption, "finish"}));
    // A window loaded by the caller is written but not unloaded.
    progress.log.clear();
    ProgressRun run("Progress: Finding Near-Feasible Point", 0, 1);
    search({2, 2});
    EXPECT_EQ(progress.log, (std::vector<std::string>{"start Progress: Finding Near-Feasible Point 0 1 shown",
                                                      "range 1 500", caption}));
}

TEST_F(Consensus, TheVisitCounterGoesBeyond32Bits)
{
    // 100001 constraints, only the first active: x <= -1 with x in [0, 10] moves to -1 and is
    // clipped back to 0 at every iteration. 21475 iterations make 2,147,521,476 visits (2^31 is
    // 2,147,483,648).
    std::vector<FuncData> cons{formulaConstraint("R", {0}, c_LessThan, -kInf, -1)};
    std::vector<std::function<double(const double*)>> f{[](const double* p) { return p[0]; }};
    cons.resize(100001, formulaConstraint("OFF", {0}, c_LessThan, -kInf, 100));
    f.resize(100001, [](const double*) { return 0.0; });
    loadFormulas({var("x", c_Real, 0, 10)}, cons, f);
    bridge().gradientBase = 1;
    std::vector<bool> active(cons.size(), false);
    active[0] = true;
    setParameters(0.01, 0.5, 21475);
    const Result r = search({5}, active);
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.itns, -1);
    EXPECT_EQ(r.x, (std::vector<double>{0}));
    EXPECT_EQ(progress.log.front(), "start  1 " + platform::Text(static_cast<float>(2147521475.0)) + " hidden");
    EXPECT_GT(progress.value, 2.1475e9f);
    EXPECT_EQ(progress.captions.back(), "Progress: Finding Near-Feasible Point [1.000]");
    EXPECT_EQ(evaluated.size(), 21475u);
}

TEST_F(Consensus, ZoneRules)
{
    const double L = 0, U = 10;
    const StartZone one{1, 4, 4, 2, 6};
    const StartZone two{2, 3, 5, 1, 8};
    using Draws = const std::vector<double>&;
    struct Case {
        const char* what;
        StartZone zone;
        int draws;
        std::function<bool(Draws)> when;
        std::function<double(Draws)> expected;
    } cases[] = {
        {"state 0: anywhere", StartZone{}, 1, [](Draws) { return true; }, [&](Draws r) { return L + r[0] * (U - L); }},
        {"state 1, low: [A, lo]", one, 2, [](Draws r) { return r[0] < 0.5; },
         [&](Draws r) { return one.A + r[1] * (one.lo - one.A); }},
        {"state 1, high: [hi, B]", one, 2, [](Draws r) { return r[0] >= 0.5; },
         [&](Draws r) { return one.hi + r[1] * (one.B - one.hi); }},
        {"state 2, inner: [lo, hi]", two, 3, [](Draws r) { return r[1] < 0.1; },
         [&](Draws r) { return two.lo + r[2] * (two.hi - two.lo); }},
        {"state 2, middle, low: [A, lo]", two, 3, [](Draws r) { return r[0] < 0.5 && r[1] >= 0.1 && r[1] < 0.8; },
         [&](Draws r) { return two.A + r[2] * (two.lo - two.A); }},
        {"state 2, middle, high: [hi, B]", two, 3, [](Draws r) { return r[0] >= 0.5 && r[1] >= 0.1 && r[1] < 0.8; },
         [&](Draws r) { return two.hi + r[2] * (two.B - two.hi); }},
        {"state 2, outer, low: [L, A]", two, 3, [](Draws r) { return r[0] < 0.5 && r[1] >= 0.8; },
         [&](Draws r) { return L + r[2] * (two.A - L); }},
        {"state 2, outer, high: [B, U]", two, 3, [](Draws r) { return r[0] >= 0.5 && r[1] >= 0.8; },
         [&](Draws r) { return two.B + r[2] * (U - two.B); }},
        {"state 1, low, the middle zone a single value: the outer zone", StartZone{1, 4, 4, 4, 6}, 2,
         [](Draws r) { return r[0] < 0.5; }, [&](Draws r) { return L + r[1] * (4 - L); }},
        {"state 1, high, both zones single values: anywhere", StartZone{1, 10, 10, 8, 10}, 2,
         [](Draws r) { return r[0] >= 0.5; }, [&](Draws r) { return L + r[1] * (U - L); }},
    };
    for (const Case& c : cases) {
        std::vector<double> r;
        seedWhere(c.draws, c.when, r);
        EXPECT_EQ(DrawStartCoordinate(c.zone, L, U), c.expected(r)) << c.what;
        EXPECT_EQ(platform::Rnd(), r[static_cast<std::size_t>(c.draws)]) << c.what << ": its draws only";
    }
}

TEST_F(Consensus, EndPointsMakeTheZonesAndTheNewBounds)
{
    struct Case {
        const char* what;
        std::vector<double> ends;
        double margin;
        StartZone zone;
        bool tightened;
        std::pair<double, double> bounds;
    } cases[] = {
        {"ends 2 and 4: [1, 5]", {2, 4}, 1, {2, 2, 4, 1, 5}, true, {1, 5}},
        {"ends 0.5 and 9.8: beyond both bounds", {0.5, 9.8}, 1, {2, 0.5, 9.8, 0, 10}, false, {0, 10}},
        {"one success: both bounds at it", {3}, 1, {1, 3, 3, 2, 4}, true, {3, 3}},
        {"margin 1000: the zones reach the bounds", {3}, 1000, {1, 3, 3, 0, 10}, true, {3, 3}},
        {"ends above the bounds drag B along; the new lower bound would pass the upper one", {12, 14}, 1,
         {2, 12, 14, 11, 14}, false, {0, 10}},
        {"ends below: A dragged along, the new upper bound would pass the lower one", {-3, -2}, 1,
         {2, -3, -2, -3, -1}, false, {0, 10}},
    };
    for (const Case& c : cases) {
        StartZone z;
        for (double e : c.ends)
            AcceptEndCoordinate(z, e, 0, 10, c.margin);
        EXPECT_EQ(z.state, c.zone.state) << c.what;
        EXPECT_EQ(z.lo, c.zone.lo) << c.what;
        EXPECT_EQ(z.hi, c.zone.hi) << c.what;
        EXPECT_EQ(z.A, c.zone.A) << c.what;
        EXPECT_EQ(z.B, c.zone.B) << c.what;
        VarData x = var("x", c_Real, 0, 10);
        EXPECT_EQ(TightenFromZone(z, x), c.tightened) << c.what;
        EXPECT_EQ(x.TempLwrBnd, c.bounds.first) << c.what;
        EXPECT_EQ(x.TempUprBnd, c.bounds.second) << c.what;
    }
}

TEST_F(Consensus, TheReport)
{
    EXPECT_EQ(ConsensusTighteningReport(false, 100, 7, 3, 12),
              "Finished. 7 successful terminations. Bounds tightened on 3 of 12 variables.");
    EXPECT_EQ(ConsensusTighteningReport(true, 3, 2, 1, 2),
              "Halted after 3 random starting points. 2 successful terminations. Bounds tightened on 1 of 2 variables.");
}

TEST_F(Consensus, CancelDuringTheThirdStartKeepsTheFirstTwo)
{
    // x, y in [0, 10] with x + y <= 100: every start succeeds at once, so the end points are
    // the starts. Cancel is pressed at the third search's look.
    loadFormulas({var("x", c_Real), var("y", c_Real)}, {formulaConstraint("R", {0, 1}, c_LessThan, -kInf, 100)},
                 {[](const double* p) { return p[0] + p[1]; }});
    setParameters(100, 0.5, 500);
    NumRandomPts = 100;
    std::vector<std::string> dialog;
    SetFeasibleDialogHooks({{}, {}, [&](const std::string& text) { dialog.push_back(text); },
                            [&] { dialog.push_back("hide"); }});
    int grid = 0;
    SetVariablesWorkshopHooks({{}, [&] { ++grid; }});
    int looks = 0;
    progress.when = [&](const ScriptedProgress::Look&) {
        if (++looks == 3)
            HaltSearch = true;
        return false;
    };
    testing_support::ScriptedPrompts prompts;
    prompts.answer(platform::Answer::OK);
    BoxApproxFeasRegion();
    EXPECT_EQ(prompts.last().title, kReportTitle);
    EXPECT_EQ(prompts.last().icon, platform::Icon::None);
    EXPECT_EQ(dialog, (std::vector<std::string>{"Random point 1 of 100.", "Random point 2 of 100.",
                                                "Random point 3 of 100.", "Waiting to begin.", "hide"}));
    EXPECT_EQ(grid, 1);
    // Starts 1 and 2 (the points of their one evaluation each) set the bounds: [lo - h, hi + h]
    // where it is tighter than [0, 10]; the third search was halted before it evaluated.
    ASSERT_EQ(evaluated.size(), 2u);
    int tightened = 0;
    for (std::size_t v = 0; v < 2; ++v) {
        const double a = evaluated[0].point[v], b = evaluated[1].point[v];
        const double lo = std::min(a, b), hi = std::max(a, b), h = (hi - lo) / 2;
        EXPECT_EQ(Vars[v].TempLwrBnd, std::max(lo - h, 0.0)) << v;
        EXPECT_EQ(Vars[v].TempUprBnd, std::min(hi + h, 10.0)) << v;
        tightened += lo - h > 0 || hi + h < 10;
    }
    EXPECT_EQ(prompts.last().text, "Halted after 3 random starting points. 2 successful terminations. Bounds tightened on " +
                                        std::to_string(tightened) + " of 2 variables.");
}

TEST_F(Consensus, OneStartFromAUniformPoint)
{
    // One start; x <= 2 moves x in [0, 10] only when the start lies above 2.
    load({{"X"}}, {{"R", "L", -kInf, 2, {{0, 1}}}});
    setParameters(0.01, 0.001, 500);
    NumRandomPts = 1;
    std::vector<double> r;
    seedWhere(1, [](auto& d) { return d[0] > 0.2; }, r);
    testing_support::ScriptedPrompts prompts;
    prompts.answer(platform::Answer::OK,
                   "Finished. 1 successful terminations. Bounds tightened on 1 of 1 variables.");
    BoxApproxFeasRegion();
    EXPECT_NEAR(Vars[0].TempLwrBnd, 2, 1e-12);
    EXPECT_EQ(Vars[0].TempUprBnd, Vars[0].TempLwrBnd);
    // No success at all: nothing changes.
    load({{"X"}}, {{"R", "L", -kInf, -5, {{0, 1}}}});
    prompts.answer(platform::Answer::OK,
                   "Finished. 0 successful terminations. Bounds tightened on 0 of 1 variables.");
    BoxApproxFeasRegion();
    EXPECT_EQ(temporaryBounds(), (Bounds{{0, 10}}));
}
