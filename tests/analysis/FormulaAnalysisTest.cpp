// The function analysis on nonlinear functions that the bridge double computes from formulas:
// shapes and effects per relation and sense, the points evaluated, and failed evaluations.
#include "analysis/FunctionAnalysis.h"

#include "analysis/AnalysisSettings.h"
#include "analysis/AnalyzeAll.h"
#include "platform/Random.h"
#include "tests/analysis/AnalysisModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace varnix;
using analysis_test::con;
using analysis_test::kSeed;
using analysis_test::obj;
using engine_test::func;
using engine_test::var;

namespace {

// Selects the curve that ofX computes, since the formula signature has no parameter for it. A test
// must set it before running an analysis with ofX; the fixture puts it back to null afterwards.
double (*shapeOf)(double) = nullptr;
// Points seen by recordAndSum, in the order of the calls. The tests identify end A, end B, snapped
// ends and interior points purely by their position in this list.
std::vector<std::vector<double>> evaluated;
// Number of coordinates recordAndSum reads from a point. It has to match the variable count of the
// loaded model, and a test that installs recordAndSum sets it itself because the fixture does not
// reset it.
std::size_t recordedVars = 0;

std::int32_t ofX(std::int32_t, std::int32_t, const double* point, double* value)
{
    *value = shapeOf(point[0]);
    // -1 tells the analysis that the evaluation succeeded; 0 tells it that the evaluation failed.
    return -1;
}

std::int32_t recordAndSum(std::int32_t, std::int32_t, const double* point, double* value)
{
    // The coordinates are copied, not the pointer, because the analysis writes later points into
    // the same buffers.
    evaluated.emplace_back(point, point + recordedVars);
    *value = 0;
    for (std::size_t i = 0; i < recordedVars; ++i)
        *value += point[i];
    return -1;
}

// x on [1, 3]; below 1 the evaluation fails.
std::int32_t failsBelowOne(std::int32_t, std::int32_t, const double* point, double* value)
{
    *value = point[0];
    // The value is stored in both cases, so the return code alone marks the point as unusable.
    return point[0] < 1 ? 0 : -1;
}

// x on [1, 3]; below 1 the bridge reports success with a value that is not a number.
std::int32_t notANumberBelowOne(std::int32_t, std::int32_t, const double* point, double* value)
{
    *value = point[0] < 1 ? std::numeric_limits<double>::quiet_NaN() : point[0];
    // Success is reported even for the NaN, so the analysis can reject the point only by looking
    // at the value itself.
    return -1;
}

std::int32_t alwaysFails(std::int32_t, std::int32_t, const double*, double* value)
{
    *value = 0;
    return 0;
}

class FormulaAnalysis : public analysis_test::AnalysisTest {
protected:
    // The formulas work on file-level state, so it is cleared after each test; otherwise recorded
    // points or a curve would carry over into the next one.
    ~FormulaAnalysis() override
    {
        evaluated.clear();
        shapeOf = nullptr;
    }

    // One variable x in [lower, upper]; constraints less than, greater than, interval and
    // equality, then objectives minimised and maximised, all of the same function.
    void loadEveryRelation(double lower, double upper, BridgeDoubleFormula formula)
    {
        std::vector<FuncData> cons;
        // This order fixes the constraint indices 0 to 3, and the effects array in
        // ShapesAndTheirEffects relies on it.
        for (std::int16_t relation : {c_LessThan, c_GreaterThan, c_Interval, c_Equality}) {
            cons.push_back(func("C" + std::to_string(relation), {0}));
            cons.back().BoundType = relation;
        }
        loadFormulaModel({var("x", c_Real, lower, upper)}, cons, {func("MIN", {0}), func("MAX", {0})}, formula);
        // Set after loading, because Objs holds the new model's objectives only then. Objective 0
        // keeps the sense it was created with, which the test reads as minimising.
        Objs[1].BoundType = c_Maximize;
    }
};

double square(double x) { return x * x; }
double minusSquare(double x) { return -x * x; }
double cube(double x) { return x * x * x; }
double zero(double) { return 0; }

} // namespace

TEST_F(FormulaAnalysis, ShapesAndTheirEffects)
{
    // One function on one box, with the shape expected for every relation and the effect expected
    // for each. The same x^2 gives three shapes because its distance from the chord is at most a
    // quarter of the squared width: 100 on [-10, 10], 0.0625 on [0, 0.5] and 0.000025 on [0,
    // 0.01].
    struct Case {
        const char* what;
        double (*f)(double);
        double lower, upper;
        std::int16_t shape;
        std::int16_t lessThan, greaterThan, interval, equality, minimize, maximize;
    } cases[] = {
        {"x^2 on [-10, 10]", square, -10, 10, c_ShapeConvex, c_EffConvex, c_EffNonconvex, c_EffNonconvex,
         c_EffNonconvex, c_GlobalOptPossible, c_LocalOptLikely},
        {"-x^2 on [-10, 10]", minusSquare, -10, 10, c_ShapeConcave, c_EffNonconvex, c_EffConvex, c_EffNonconvex,
         c_EffNonconvex, c_LocalOptLikely, c_GlobalOptPossible},
        {"x^3 on [-10, 10]", cube, -10, 10, c_ShapeConvexConcave, c_EffNonconvex, c_EffNonconvex, c_EffNonconvex,
         c_EffNonconvex, c_LocalOptLikely, c_LocalOptLikely},
        {"x^2 on [0, 0.01]", square, 0, 0.01, c_ShapeLinear, c_EffConvex, c_EffConvex, c_EffConvex, c_EffConvex,
         c_GlobalOptPossible, c_GlobalOptPossible},
        {"x^2 on [0, 0.5]", square, 0, 0.5, c_ShapeConvexAlmostLinear, c_EffConvex, c_EffAlmostConvex,
         c_EffAlmostConvex, c_EffAlmostConvex, c_GlobalOptPossible, c_LocalAlmostGlobal},
        {"-x^2 on [0, 0.5]", minusSquare, 0, 0.5, c_ShapeConcaveAlmostLinear, c_EffAlmostConvex, c_EffConvex,
         c_EffAlmostConvex, c_EffAlmostConvex, c_LocalAlmostGlobal, c_GlobalOptPossible},
    };
    for (const Case& c : cases) {
        shapeOf = c.f;
        loadEveryRelation(c.lower, c.upper, ofX);
        // Same order as the constraints created by loadEveryRelation, so effects[i] belongs to
        // constraint i.
        const std::int16_t effects[] = {c.lessThan, c.greaterThan, c.interval, c.equality};
        for (std::int32_t i = 0; i < 4; ++i) {
            // The analysis writes EmpEffect as a side effect, so this call has to come before the
            // check of con(i).
            EXPECT_EQ(AnalyzeFunction(c_Const, i, 0), c.shape) << c.what;
            EXPECT_EQ(con(i).EmpEffect, effects[i]) << c.what << ", relation " << con(i).BoundType;
        }
        // The sense of an objective changes its effect but not its shape, so both objectives must
        // return the shape the constraints returned.
        EXPECT_EQ(AnalyzeFunction(c_Obj, 0, 0), c.shape) << c.what;
        EXPECT_EQ(obj(0).EmpEffect, c.minimize) << c.what;
        EXPECT_EQ(AnalyzeFunction(c_Obj, 1, 0), c.shape) << c.what;
        EXPECT_EQ(obj(1).EmpEffect, c.maximize) << c.what;
    }
}

TEST_F(FormulaAnalysis, PointsEvaluatedPerSegment)
{
    // x in [0, 8], y in [10, 20]: per variable end A then end B; then the interior points.
    recordedVars = 2;
    loadFormulaModel({var("x", c_Real, 0, 8), var("y", c_Real, 10, 20)}, {func("C", {0, 1})}, {}, recordAndSum);
    NumLineSegments = 1;
    for (std::int32_t points : {1, 3}) {
        NumPtsPerLine = points;
        // The generator is seeded twice: once to predict the four draws, then again so that the
        // analysis receives the same four.
        platform::Randomize(kSeed);
        // A braced list is evaluated from left to right, so r[0] to r[3] are the draws in
        // sequence: x of A, x of B, y of A, y of B.
        const double r[] = {platform::Rnd(), platform::Rnd(), platform::Rnd(), platform::Rnd()};
        const std::vector<double> a{8 * r[0], 10 * r[2] + 10};
        const std::vector<double> b{8 * r[1], 10 * r[3] + 10};
        platform::Randomize(kSeed);
        // Drops the points of the previous pass, so that index 0 is end A of this run.
        evaluated.clear();
        AnalyzeFunction(c_Const, 0, 0);
        // Two ends plus the interior points, 3 or 5 in all. It is an ASSERT because the checks
        // below index into the list.
        ASSERT_EQ(evaluated.size(), 2u + static_cast<std::size_t>(points)) << points;
        EXPECT_EQ(evaluated[0], a);
        EXPECT_EQ(evaluated[1], b);
        // The interior points divide the segment evenly at j / (points + 1): one point gives 0.5,
        // three give 0.25, 0.5 and 0.75.
        const std::vector<double> at = points == 1 ? std::vector<double>{0.5} : std::vector<double>{0.25, 0.5, 0.75};
        // Interior points are compared with a tolerance of a few units in the last place, as
        // interpolation may round differently here; the ends above must match exactly.
        for (std::size_t j = 0; j < at.size(); ++j)
            for (std::size_t v = 0; v < 2; ++v)
                EXPECT_DOUBLE_EQ(evaluated[2 + j][v], a[v] + at[j] * (b[v] - a[v])) << points << " " << j;
    }
}

TEST_F(FormulaAnalysis, SnappedEndsAreEvaluatedForConstraintSamples)
{
    recordedVars = 2;
    // 3 is the only integer in [2.6, 3.4], so a snapped end has i = 3 wherever the draw fell,
    // while the real y must stay unchanged.
    loadFormulaModel({var("i", c_Integer, 2.6, 3.4), var("y", c_Real, 0, 1)}, {func("C", {0, 1})}, {func("O", {0, 1})},
                     recordAndSum);
    NumLineSegments = 1;
    NumPtsPerLine = 1;
    SnapDiscrete = true;
    AnalyzeFunction(c_Const, 0, 0);
    ASSERT_EQ(evaluated.size(), 5u) << "A, snapped A, B, snapped B, midpoint";
    // Positions 0 and 2 hold the drawn ends A and B; the snapped copy of each follows directly at
    // end + 1.
    for (std::size_t end : {0u, 2u}) {
        EXPECT_NE(evaluated[end][0], 3) << "the end itself is not snapped";
        EXPECT_EQ(evaluated[end + 1], (std::vector<double>{3, evaluated[end][1]}));
    }
    evaluated.clear();
    AnalyzeFunction(c_Obj, 0, 0);
    EXPECT_EQ(evaluated.size(), 3u) << "an objective has no constraint samples to snap for";
}

TEST_F(FormulaAnalysis, AFailureAtEndAEndsTheSegment)
{
    // The histogram argument is 1 in this test so that FuncValHistogram exists and can be checked
    // for being empty.
    loadFormulaModel({var("x", c_Real, 0, 1)}, {func("C", {0})}, {}, alwaysFails);
    NumLineSegments = 40;
    EXPECT_EQ(AnalyzeFunction(c_Const, 0, 1), c_ShapeError);
    // One call per segment: 40 segments give 40 calls, where evaluating both ends would give 80.
    EXPECT_EQ(bridge().calls, 40) << "end B is never evaluated";
    EXPECT_EQ(GetMathErrors(), 40);
    EXPECT_EQ(GetLineErrors(), 40);
    EXPECT_EQ(LastSampleCounts().evalErrors, 40);
    EXPECT_EQ(con(0).StatText, "Too many errors");
    EXPECT_EQ(FuncValHistogram->ReturnNumPts(), 0);
}

TEST_F(FormulaAnalysis, FailuresOnAThirdOfTheBoxReachNoHistogram)
{
    // A reported failure and a NaN returned as success must lead to identical counts, texts and
    // histograms.
    for (BridgeDoubleFormula formula : {failsBelowOne, notANumberBelowOne}) {
        // A segment is usable only if both ends are at least 1, which has probability 2/3 * 2/3 =
        // 4/9, so roughly 280 of the 500 segments are rejected.
        loadFormulaModel({var("x", c_Real, 0, 3)}, {func("C", {0})}, {}, formula);
        Cons[0].BoundType = c_LessThan;
        Cons[0].RhsLow = -kInfinity;
        Cons[0].RhsHigh = 2;
        EXPECT_EQ(AnalyzeFunction(c_Const, 0, 1), c_ShapeTooManyMathErrors);
        EXPECT_EQ(con(0).StatText, "Error fraction too large");
        EXPECT_EQ(con(0).EmpEffect, c_EffTooManyMathErrors);
        const SampleCounts& n = LastSampleCounts();
        EXPECT_GT(n.mathErrors, 0);
        EXPECT_EQ(n.mathErrors, n.lineErrors) << "only ends fail: interior points lie between usable ends";
        EXPECT_EQ(n.evalErrors, n.lineErrors) << "each rejected segment has one failed end";
        // Only values in [1, 3] were accepted: cells (0.1, 1] and (1, 10] of the value histogram.
        const Histogram& values = *FuncValHistogram;
        EXPECT_EQ(values.ReturnCellCount(6) + values.ReturnCellCount(7), values.ReturnNumPts());
        // An accepted segment adds the values of its two ends. With 280 line errors, 220 segments
        // remain and the histogram holds 440 values.
        EXPECT_EQ(values.ReturnNumPts(), 2 * (500 - GetLineErrors()));
        EXPECT_EQ(values.numAboveLast(), 0);
        // A single NaN in the sum would turn the average into NaN, so this also shows that none
        // was accepted.
        EXPECT_EQ(values.statisticsTexts().average.find("nan"), std::string::npos);
        const Histogram& shape = *ShapeHistogram;
        EXPECT_EQ(shape.ReturnCellCount(6), shape.ReturnNumPts()) << "linear where it is defined";
        // Three deviations per accepted segment. With 280 rejected, 660 deviations plus 280 math
        // errors equal 3 * 220 + 280 = 940.
        EXPECT_EQ(shape.ReturnNumPts() + GetMathErrors(), 3 * (500 - GetLineErrors()) + GetLineErrors());
    }
}

TEST_F(FormulaAnalysis, OnlyTheFunctionsOwnCoordinatesAreEverNonzero)
{
    // The bridge sees whole points. The analysis of all functions runs O (y), then XZ (x, z),
    // then Y (y) in the same buffers: a coordinate outside the function is always 0, snapped
    // points included.
    recordedVars = 3;
    // No variable's range contains 0, and x snaps to 2 at the lowest, so a zero coordinate can
    // only mean that the function does not use it.
    loadFormulaModel({var("x", c_Integer, 1.2, 5.5), var("y", c_Real, 2, 3), var("z", c_Real, -4, -1)},
                     {func("XZ", {0, 2}), func("Y", {1})}, {func("O", {1})}, recordAndSum);
    NumLineSegments = 5;
    SnapDiscrete = true;
    AnalyzeAll();
    // Per segment there are two ends and three interior points. XZ adds two snapped ends because x
    // is an integer; O is an objective and Y has only a real variable, so they stay at five. The
    // total is 25 + 35 + 25 = 85.
    ASSERT_EQ(evaluated.size(), 5 * 5 + 5 * 7 + 5 * 5u);
    for (const std::vector<double>& p : evaluated) {
        const bool ofXZ = p[1] == 0 && p[0] != 0 && p[2] != 0;
        const bool ofY = p[1] != 0 && p[0] == 0 && p[2] == 0;
        EXPECT_TRUE(ofXZ || ofY) << p[0] << " " << p[1] << " " << p[2];
    }
    EXPECT_EQ(Vars[0].BestPoint[0], 0) << "outside O";
    EXPECT_EQ(Vars[2].BestPoint[0], 0) << "outside O";
}

TEST_F(FormulaAnalysis, SegmentsThatCannotBeMeasuredAreNeverEvaluated)
{
    // On [-1e308, 1e308] the width overflows to infinity, and subtracting two infinite ends gives
    // NaN. On [-6e9, 6e9] the ends must lie more than 5/6 of the width apart to exceed 1E+10,
    // which happens about once in 36 segments.
    struct Case {
        const char* what;
        double lower, upper;
        bool all;   // every segment, or only some
    } cases[] = {
        {"equal bounds", 2, 2, true},
        {"shorter than 1E-06", 0, 1e-7, true},
        {"differences that are not numbers", -1e308, 1e308, true},
        {"differences above 1E+10 now and then", -6e9, 6e9, false},
    };
    for (const Case& c : cases) {
        // A constant 0 is a usable value everywhere, so a rejection can come only from the length
        // of the segment.
        shapeOf = zero;
        loadFormulaModel({var("x", c_Real, c.lower, c.upper)}, {func("C", {0})}, {}, ofX);
        AnalyzeFunction(c_Const, 0, 1);
        const std::int64_t rejected = GetLineErrors();
        if (c.all)
            EXPECT_EQ(rejected, 500) << c.what;
        else
            EXPECT_GT(rejected, 0) << c.what;
        EXPECT_EQ(GetMathErrors(), 0) << c.what;
        // Two ends and three interior points per accepted segment, and no call for a rejected one,
        // which shows that the length is tested before the first evaluation.
        EXPECT_EQ(bridge().calls, 5 * (500 - rejected)) << c.what;
        EXPECT_EQ(LineHistogram->ReturnNumPts(), 500 - rejected) << c.what;
        EXPECT_EQ(LineHistogram->numAboveLast(), c.all ? 0 : 500 - rejected) << c.what;
    }
}
