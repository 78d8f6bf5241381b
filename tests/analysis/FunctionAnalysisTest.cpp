// The function analysis on small MPS models: the order of the random draws, segments that
// cannot be measured, linear rows, an objective's best value and point, the limits of a usable
// value, the equality band, snapping, the interior points, and the two entries' rules.
#include "analysis/FunctionAnalysis.h"

#include "analysis/AnalysisSettings.h"
#include "analysis/EmpiricalOptimum.h"
#include "analysis/PointSnapping.h"
#include "core/Busy.h"
#include "core/ModelCode.h"
#include "platform/NumberFormat.h"
#include "platform/Random.h"
#include "tests/analysis/AnalysisModels.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace varnix;
using analysis_test::con;
using analysis_test::kSeed;
using analysis_test::obj;

namespace {

// X in [2, 7] and Y in [-5, 5]; COST = X + 1000 Y; LIM: X + Y <= 100.
const char* const kTwoVariables = R"(NAME          TWO
ROWS
 N  COST
 L  LIM
COLUMNS
    X         COST         1.0   LIM          1.0
    Y         COST      1000.0   LIM          1.0
RHS
    RHS       LIM        100.0
BOUNDS
 LO BND       X            2.0
 UP BND       X            7.0
 LO BND       Y           -5.0
 UP BND       Y            5.0
ENDATA
)";

// One row ROW over X (and Y with a negligible coefficient), with the given type, X's bounds and
// the row's right-hand side.
std::string oneRow(const std::string& type, const std::string& xCoefficient, const std::string& xBounds,
                   const std::string& rhs = "0")
{
    // xBounds must end with a line break, because the bound of Y follows it directly. Y runs over
    // [0, 1], so segments keep a length even when X is fixed, while its coefficient 1E-300 is too
    // small to change the row's value.
    return "NAME          ROW\nROWS\n N  COST\n " + type + "  ROW\nCOLUMNS\n    X         COST 1.0   ROW " +
           xCoefficient + "\n    Y         COST 1.0   ROW 1E-300\nRHS\n    RHS       ROW " + rhs +
           "\nBOUNDS\n" + xBounds + " UP BND       Y            1.0\nENDATA\n";
}

// Adds the prediction of random draws to the shared fixture, so that tests can compute the
// expected sample points themselves.
class FunctionAnalysis : public analysis_test::AnalysisTest {
protected:
    // The next n draws of the generator seeded with kSeed, which is seeded again afterwards.
    static std::vector<double> draws(int n)
    {
        // Seeding before and after the loop makes the next analysis draw the very numbers returned
        // here. Nothing that draws may run between this call and the analysis.
        platform::Randomize(kSeed);
        std::vector<double> r;
        for (int i = 0; i < n; ++i)
            r.push_back(platform::Rnd());
        platform::Randomize(kSeed);
        return r;
    }
};

} // namespace

TEST_F(FunctionAnalysis, DrawOrderOnOneVariable)
{
    loadMps(R"(NAME          ONE
ROWS
 N  COST
COLUMNS
    X         COST         1.0
BOUNDS
 LO BND       X            2.0
 UP BND       X            7.0
ENDATA
)");
    // One segment with one interior point consumes exactly two draws for one variable, end A and
    // then end B.
    NumLineSegments = 1;
    NumPtsPerLine = 1;
    for (std::int16_t sense : {c_Minimize, c_Maximize}) {
        // Drawn again for each sense, because the analysis of the previous pass has moved the
        // generator on.
        const std::vector<double> r = draws(2);
        // A draw in [0, 1) is scaled by the width and shifted by the lower bound: 0.4 would give 5
        // * 0.4 + 2 = 4.
        const double a = 5 * r[0] + 2;
        const double b = 5 * r[1] + 2;
        const double best = sense == c_Maximize ? std::max(a, b) : std::min(a, b);
        Objs[0].BoundType = sense;
        // A single deviation is too few to name a shape, yet the best value and best point must
        // still be recorded, as the next two checks show.
        EXPECT_EQ(AnalyzeFunction(c_Obj, 0, 0), c_ShapeError) << "one deviation only";
        EXPECT_EQ(obj(0).StatText, platform::Text(best)) << sense;
        EXPECT_EQ(Vars[0].BestPoint[0], best) << sense;
    }
}

TEST_F(FunctionAnalysis, DrawOrderOnTwoVariables)
{
    loadMps(kTwoVariables);
    NumLineSegments = 2;
    NumPtsPerLine = 1;
    // Per segment and variable in VarList order: end A, then end B.
    const std::vector<double> r = draws(8);
    // The draws run per segment, then per variable, then per end, so draw 4 * segment + 2 *
    // variable + end belongs to one coordinate. End A of the first segment therefore takes r[0]
    // and r[2], not r[0] and r[1].
    struct End {
        double x, y;
    };
    const End ends[] = {{5 * r[0] + 2, 10 * r[2] - 5}, {5 * r[1] + 2, 10 * r[3] - 5},
                        {5 * r[4] + 2, 10 * r[6] - 5}, {5 * r[5] + 2, 10 * r[7] - 5}};
    // Only ends need comparing: COST is linear, so the value at a midpoint lies between the values
    // at its two ends and cannot beat both.
    const End best = *std::min_element(std::begin(ends), std::end(ends),
                                       [](const End& p, const End& q) { return p.x + 1000 * p.y < q.x + 1000 * q.y; });
    AnalyzeFunction(c_Obj, 0, 1);
    EXPECT_EQ(Vars[0].BestPoint[0], best.x);
    EXPECT_EQ(Vars[1].BestPoint[0], best.y);
    EXPECT_EQ(obj(0).StatText, platform::Text(best.x + 1000 * best.y));
    // Two segments with two ends each; the interior values go into the shape deviations and are
    // not counted here.
    EXPECT_EQ(FuncValHistogram->ReturnNumPts(), 4) << "two values per segment";
    EXPECT_EQ(LineHistogram->ReturnNumPts(), 2);
    EXPECT_EQ(SlopeHistogram->ReturnNumPts(), 2);
    EXPECT_EQ(ShapeHistogram->ReturnNumPts(), 2);
}

TEST_F(FunctionAnalysis, EqualBoundsMakeEverySegmentALineError)
{
    loadMps(R"(NAME          FIXED
ROWS
 N  COST
 L  LIM
COLUMNS
    X         COST         1.0   LIM          1.0
    Y         COST         2.0   LIM          1.0
RHS
    RHS       LIM         10.0
BOUNDS
 FX BND       X            3.0
 FX BND       Y            1.0
ENDATA
)");
    // When maximising, the search starts from -1E+10, which is the text expected below if no
    // sample is accepted.
    Objs[0].BoundType = c_Maximize;
    // A marker value outside the bounds of X, which would disappear if the analysis wrote a best
    // point.
    Vars[0].BestPoint[0] = 7;
    for (std::int16_t kind : {c_Const, c_Obj}) {
        EXPECT_EQ(AnalyzeFunction(kind, 0, 1), c_ShapeError) << kind;
        // With both variables fixed, ends A and B coincide, so each of the 500 segments has length
        // zero and is rejected before it can cause a math error.
        EXPECT_EQ(GetLineErrors(), 500) << kind;
        EXPECT_EQ(GetMathErrors(), 0) << kind;
        // The histograms are created for the run although nothing is accepted, so they can be read
        // and must be empty.
        for (Histogram* h : {FuncValHistogram.get(), LineHistogram.get(), SlopeHistogram.get(), ShapeHistogram.get()})
            EXPECT_EQ(h->ReturnNumPts(), 0) << kind << " " << h->name;
    }
    EXPECT_EQ(con(0).EmpEffect, c_EffShapeErrors);
    EXPECT_EQ(con(0).StatText, "Too many errors");
    EXPECT_EQ(obj(0).EmpEffect, c_EffShapeErrors);
    EXPECT_EQ(obj(0).StatText, "-10000000000") << "no sample beat the start value";
    EXPECT_EQ(Vars[0].BestPoint[0], 7) << "and the best point is left as it was";
}

TEST_F(FunctionAnalysis, ALinearRowIsLinear)
{
    loadMps(R"(NAME          LINEAR
ROWS
 N  COST
 G  ROW
COLUMNS
    X         COST         1.0   ROW          3.0
    Y         COST         1.0   ROW         -2.0
    Z         ROW          0.5
RHS
    RHS       ROW         -1.0
BOUNDS
 UP BND       X           10.0
 UP BND       Y           10.0
 LO BND       Z          -10.0
 UP BND       Z           10.0
ENDATA
)");
    // The row 3X - 2Y + 0.5Z has no curvature, so any deviation from the chord is rounding alone.
    EXPECT_EQ(AnalyzeFunction(c_Const, 0, 1), c_ShapeLinear);
    EXPECT_EQ(con(0).EmpShape, c_ShapeLinear);
    EXPECT_EQ(con(0).EmpEffect, c_EffConvex);
    // 500 segments with three interior points each.
    EXPECT_EQ(ShapeHistogram->ReturnCellCount(6), 1500) << "every deviation in the near-zero cell";
    EXPECT_EQ(ShapeHistogram->name, "Shape Histogram: ROW");
    EXPECT_EQ(ShapeHistogram->myTag, 3);
    EXPECT_EQ(FuncValHistogram->name, "Function Value Histogram: ROW");
    EXPECT_EQ(LineHistogram->name, "Line Histogram: ROW");
    EXPECT_EQ(SlopeHistogram->name, "Slope Histogram: ROW");
    EXPECT_EQ(GetMathErrors() + GetLineErrors(), 0);
    // Starts at a value outside the accepted range, so it cannot pass for a parsed fraction.
    double fraction = -1;
    ASSERT_TRUE(platform::ParseNumber(con(0).StatText, fraction)) << con(0).StatText;
    // The text is the fraction of samples that violate the row. 3X - 2Y + 0.5Z averages 15 - 10 +
    // 0 = 5, above the limit -1, so clearly fewer than half of the samples violate it, but far
    // from none.
    EXPECT_GT(fraction, 0.05);
    EXPECT_LT(fraction, 0.5);
}

TEST_F(FunctionAnalysis, TheBestPointIsZeroOutsideTheObjective)
{
    // COST uses X only; ALL uses X, Y and Z, analysed first in the same buffers.
    loadMps(R"(NAME          OUTSIDE
ROWS
 N  COST
 L  ALL
COLUMNS
    X         COST         1.0   ALL          1.0
    Y         ALL          1.0
    Z         ALL          1.0
RHS
    RHS       ALL          5.0
BOUNDS
 UP BND       X           10.0
 LO BND       Y            1.0
 UP BND       Y           10.0
 LO BND       Z            1.0
 UP BND       Z           10.0
ENDATA
)");
    // A whole point written by another routine leaves coordinates outside COST.
    UpdateEmpiricalOptimum(0, 5, std::vector<double>{4, 9, 9});
    // Makes sure that a nonzero value is there to be replaced; without it the zeros checked later
    // would prove nothing.
    ASSERT_EQ(Vars[1].BestPoint[0], 9);
    // ALL leaves values from [1, 10] for Y and Z in the shared buffers, which the analysis of COST
    // must not take into its best point.
    AnalyzeFunction(c_Const, 0, 0);
    AnalyzeFunction(c_Obj, 0, 0);
    double best = 0;
    ASSERT_TRUE(platform::ParseNumber(obj(0).StatText, best));
    EXPECT_NEAR(Vars[0].BestPoint[0], best, 1e-12) << "COST = X; the best value is kept as text";
    // 1000 ends are drawn from [0, 10], so the smallest is expected near 0.01.
    EXPECT_LT(best, 0.1);
    EXPECT_EQ(Vars[1].BestPoint[0], 0);
    EXPECT_EQ(Vars[2].BestPoint[0], 0);
    // The run with histograms is checked separately, because it must clear the outside coordinates
    // as well.
    AnalyzeFunction(c_Obj, 0, 1);
    EXPECT_EQ(Vars[1].BestPoint[0], 0) << "again after an analysis with histograms";
    EXPECT_EQ(Vars[2].BestPoint[0], 0);
}

TEST_F(FunctionAnalysis, AValueOfExactly1E10IsUsableButNoConstraintSample)
{
    // Tests both sides of the limit 1E+10. The limit itself is usable, so the segment and its
    // shape count; slightly above it the first end already fails, giving one math error and one
    // line error per segment.
    struct Case {
        const char* coefficient;
        std::int64_t mathErrors, lineErrors;
        std::int16_t shape;
    } cases[] = {
        {"1E+10", 0, 0, c_ShapeLinear},
        {"1.0000001E+10", 500, 500, c_ShapeError},
    };
    for (const Case& c : cases) {
        // X is fixed at 1, so the row's value equals its coefficient: adding at most 1E-300 for Y
        // is lost in rounding.
        loadMps(oneRow("L", c.coefficient, " FX BND       X            1.0\n", "5"));
        EXPECT_EQ(AnalyzeFunction(c_Const, 0, 1), c.shape) << c.coefficient;
        EXPECT_EQ(GetMathErrors(), c.mathErrors) << c.coefficient;
        EXPECT_EQ(GetLineErrors(), c.lineErrors) << c.coefficient;
        // The same text has two reasons: at 1E+10 the ends are evaluated but not accepted as
        // constraint samples, above it no segment survives at all.
        EXPECT_EQ(con(0).StatText, "Too many errors") << c.coefficient;
        // 500 segments with two end values each, or nothing if every segment was rejected.
        EXPECT_EQ(FuncValHistogram->ReturnNumPts(), c.lineErrors == 0 ? 1000 : 0) << c.coefficient;
    }
}

TEST_F(FunctionAnalysis, TheEqualityBandIncludesItsEdges)
{
    // The row is X = 0 with X fixed, so all samples fall on the same side of the band. Within
    // 0.0001 of the right-hand side they count as equal, and the text lists the three fractions;
    // just outside they all violate the row, and the text is the fraction 1.0000.
    struct Case {
        const char* x;
        const char* text;
    } cases[] = {
        {"0.0001", "Possible. LT:0.0000  EQ:1.0000  GT:0.0000"},
        {"-0.0001", "Possible. LT:0.0000  EQ:1.0000  GT:0.0000"},
        {"0.00010001", "1.0000"},
        {"-0.00010001", "1.0000"},
    };
    for (const Case& c : cases) {
        loadMps(oneRow("E", "1.0", std::string(" FX BND       X ") + c.x + "\n"));
        AnalyzeFunction(c_Const, 0, 0);
        EXPECT_EQ(con(0).StatText, c.text) << "X = " << c.x;
        EXPECT_EQ(con(0).EmpEffect, c_EffConvex) << "linear";
    }
}

TEST(PointSnapping, Coordinates)
{
    // The rounded value is first raised by one if it is below the range, then lowered by one if it
    // is above. In [2.2, 2.8], 2.3 rounds to 2, is raised to 3 and lowered again to 2. The values
    // above 3E+09 do not fit into 32 bits, so rounding must not pass through such an integer.
    struct Case {
        std::int16_t type;
        double lower, upper, x, snapped;
    } cases[] = {
        {c_Integer, 2.6, 3.4, 2.7, 3},
        {c_Integer, 2.2, 2.8, 2.7, 2},     // no integer inside: one below the rounded value
        {c_Integer, 2.2, 2.8, 2.3, 2},     // 2 is below, 3 above: the last step wins
        {c_Integer, 2.2, 3.8, 2.3, 3},     // rounds to 2, below the range: up by one
        {c_Integer, 1.2, 2.8, 2.7, 2},     // rounds to 3, above the range: down by one
        {c_Integer, -10, 10, -2.5, -2},    // halves round up
        {c_Integer, -10, 10, 2.5, 3},
        {c_Integer, -10, 10, -2.6, -3},
        {c_Integer, 0, 1e10, 9999999999.6, 1e10},
        {c_Integer, 0, 1e10, 3000000000.5, 3000000001},
        {c_Binary, 0, 1, 0.5, 1},
        {c_Binary, 0, 1, 0.4999, 0},
        {c_Real, 0, 1, 0.37, 0.37},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapCoordinate(c.type, c.lower, c.upper, c.x), c.snapped) << c.type << " " << c.x;
}

TEST_F(FunctionAnalysis, SnapPointUsesEveryVariablesTypeAndBounds)
{
    engine_test::setStore({engine_test::var("I", c_Integer, 2.6, 3.4), engine_test::var("J", c_Integer, 2.2, 2.8),
                           engine_test::var("B", c_Binary, 0, 1), engine_test::var("R", c_Real, 0, 1)},
                          {}, {});
    // Filled with -1, which is no expected result, so a coordinate that SnapPoint skipped would
    // show.
    std::vector<double> target(4, -1);
    SnapPoint(std::vector<double>{2.7, 2.7, 0.5, 0.25}, target);
    EXPECT_EQ(target, (std::vector<double>{3, 2, 1, 0.25}));
}

TEST_F(FunctionAnalysis, SnappingDecidesTheConstraintSamples)
{
    // X integer in [2.6, 3.4], ROW: X <= 3; snapped, X is always 3.
    loadMps(R"(NAME          SNAP
ROWS
 N  COST
 L  ROW
COLUMNS
    MARKER                 'MARKER'                 'INTORG'
    X         COST         1.0   ROW          1.0
    MARKER                 'MARKER'                 'INTEND'
RHS
    RHS       ROW          3.0
BOUNDS
 LO BND       X            2.6
 UP BND       X            3.4
ENDATA
)");
    // Snapping depends on the variable type, so the markers must have made X an integer before the
    // rest means anything.
    ASSERT_EQ(Vars[0].VarType, c_Integer);
    SnapDiscrete = true;
    AnalyzeFunction(c_Const, 0, 0);
    // No sample violates the row, because X = 3 satisfies X <= 3 exactly.
    EXPECT_EQ(con(0).StatText, "0.0000");
    SnapDiscrete = false;
    AnalyzeFunction(c_Const, 0, 0);
    double fraction = 0;
    ASSERT_TRUE(platform::ParseNumber(con(0).StatText, fraction));
    // The part of [2.6, 3.4] above 3 has width 0.4 of 0.8.
    EXPECT_GT(fraction, 0.3) << "unsnapped, X is above 3 about half of the time";
    EXPECT_LT(fraction, 0.7);
}

TEST_F(FunctionAnalysis, InteriorPointsPerSegment)
{
    loadMps(kTwoVariables);
    // Deviations are segments times interior points: 500 * 1, 500 * 3 and 500 * 0. Without
    // interior points there is nothing to judge the shape by, hence the error shape.
    struct Case {
        std::int32_t points;
        std::int64_t deviations;
        std::int16_t shape;
    } cases[] = {{1, 500, c_ShapeLinear}, {3, 1500, c_ShapeLinear}, {0, 0, c_ShapeError}};
    for (const Case& c : cases) {
        NumPtsPerLine = c.points;
        EXPECT_EQ(AnalyzeFunction(c_Const, 0, 1), c.shape) << c.points;
        EXPECT_EQ(ShapeHistogram->ReturnNumPts(), c.deviations) << c.points;
    }
}

TEST_F(FunctionAnalysis, AnIndexOutsideOrAnotherKindChangesNothing)
{
    loadMps(kTwoVariables);
    AnalyzeFunction(c_Const, 0, 1);
    // The address is kept to show that a refused call neither releases nor rebuilds the histograms
    // of the last run.
    const Histogram* shape = ShapeHistogram.get();
    const std::int64_t lineErrors = GetLineErrors();
    // The model has one constraint and one objective, so index 1 is just past the end for both
    // kinds; -1 is below the range, and 2 is neither kind.
    for (auto [kind, index] : {std::pair<std::int16_t, std::int32_t>{c_Const, 1}, {c_Obj, 1}, {c_Const, -1}, {2, 0}}) {
        EXPECT_EQ(AnalyzeFunction(kind, index, 1), c_Unknown) << kind << " " << index;
        EXPECT_EQ(ShapeHistogram.get(), shape);
        EXPECT_EQ(GetLineErrors(), lineErrors);
    }
    // Only the constraint was analysed, so the objective still has the text it got on loading.
    EXPECT_EQ(obj(0).StatText, "?");
}

TEST_F(FunctionAnalysis, WithoutHistogramsOnlyTheShapeIsKeptAndThenReleased)
{
    loadMps(kTwoVariables);
    // Leaves a full set of histograms behind, so that the next run has something to keep or
    // release.
    AnalyzeFunction(c_Obj, 0, 1);
    ASSERT_TRUE(FuncValHistogram && ShapeHistogram);
    AnalyzeFunction(c_Const, 0, 0);
    EXPECT_FALSE(ShapeHistogram) << "the shape histogram of the run is released";
    // They still describe COST, although the constraint was analysed last.
    EXPECT_TRUE(FuncValHistogram && LineHistogram && SlopeHistogram) << "the others are not touched";
    ClearHistograms();
    EXPECT_FALSE(FuncValHistogram || LineHistogram || SlopeHistogram || ShapeHistogram);
}

TEST_F(FunctionAnalysis, AnalyzeSelectedFunctionUsesTheSelection)
{
    loadMps(kTwoVariables);
    std::vector<std::pair<std::int16_t, bool>> hourglass;
    // One callback per kind is installed, and each logs its kind, so the test can tell which of
    // the two was called. Both hold a reference to the local list.
    SetAnalysisHourglass(c_Const, [&](bool busy) { hourglass.push_back({c_Const, busy}); });
    SetAnalysisHourglass(c_Obj, [&](bool busy) { hourglass.push_back({c_Obj, busy}); });

    AnalyzeFunction(c_Const, 0, 1);
    // -1 means that no constraint is selected. The earlier histograms are released all the same,
    // and the hourglass is not switched on for an analysis that does not take place.
    CurrentCon = -1;
    AnalyzeSelectedFunction(c_Const);
    EXPECT_FALSE(FuncValHistogram || ShapeHistogram) << "released, nothing analysed";
    EXPECT_TRUE(hourglass.empty());

    CurrentObj = 0;
    AnalyzeSelectedFunction(c_Obj);
    EXPECT_EQ(obj(0).EmpShape, c_ShapeLinear);
    EXPECT_TRUE(FuncValHistogram && LineHistogram && SlopeHistogram && ShapeHistogram);
    // Switched on once and off once, and only through the callback of the analysed kind.
    EXPECT_EQ(hourglass, (std::vector<std::pair<std::int16_t, bool>>{{c_Obj, true}, {c_Obj, false}}));
    EXPECT_FALSE(IsBusy());

    AnalyzeSelectedFunction(7);
    EXPECT_FALSE(ShapeHistogram) << "another kind only releases the histograms";
    // The callbacks refer to a local list, so they must be removed before the test returns.
    SetAnalysisHourglass(c_Const, nullptr);
    SetAnalysisHourglass(c_Obj, nullptr);
}

TEST_F(FunctionAnalysis, AnalyzeSelectedFunctionIsRefusedWhileBusy)
{
    loadMps(kTwoVariables);
    AnalyzeFunction(c_Const, 0, 1);
    CurrentCon = 0;
    // Erases the result of the first run. If the refused call analysed anything, the shape would
    // change from this value.
    Cons[0].EmpShape = c_Unknown;
    testing_support::ScriptedPrompts prompts;
    // The expected prompt is registered before the call and carries the text given to BusyScope.
    prompts.answer(platform::Answer::OK, "A model is being loaded.");
    {
        // The inner block ends the busy state before the results are checked.
        BusyScope busy("A model is being loaded.");
        AnalyzeSelectedFunction(c_Const);
    }
    EXPECT_EQ(prompts.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(con(0).EmpShape, c_Unknown);
    // The busy test comes before the release of the histograms, unlike the case without a
    // selection, where they are dropped.
    EXPECT_TRUE(ShapeHistogram) << "the last analysis's histograms are kept";
}
