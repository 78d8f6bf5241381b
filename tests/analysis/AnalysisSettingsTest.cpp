// The analysis settings: their defaults from the one set of default routines, the used shape
// slots, and the shape reduction on any cells the settings may hold.
#include "analysis/AnalysisSettings.h"

#include "analysis/FunctionAnalysis.h"
#include "analysis/RegionState.h"
#include "tests/analysis/AnalysisModels.h"

#include <gtest/gtest.h>

#include <vector>

using namespace varnix;

TEST(AnalysisSettings, StartUpDefaults)
{
    // Four settings are first moved off their defaults, so the checks below pass only if
    // InitAnalysisSettings really writes them, whatever values they started with.
    NumLineSegments = 7;
    NumShapeCells = 4;
    EqualityLimit = 3;
    EnclosurePointState = 2;
    InitAnalysisSettings();
    EXPECT_EQ(NumLineSegments, 500);
    EXPECT_EQ(NumPtsPerLine, 3);
    EXPECT_EQ(EqualityLimit, 0.0001);
    EXPECT_EQ(AlmostLimit, 0.1);
    // Only the first 12 shape limits are compared, as many as NumShapeCells puts in use. The other
    // three lists are compared over their whole arrays, so those must hold exactly ten entries.
    EXPECT_EQ(NumShapeCells, 12);
    EXPECT_EQ(std::vector<double>(ShapeCellLimits.begin(), ShapeCellLimits.begin() + 12),
              (std::vector<double>{-1000, -100, -10, -1, -0.1, -0.0001, 0.0001, 0.1, 1, 10, 100, 1000}));
    EXPECT_EQ(NumFuncValCells, 10);
    EXPECT_EQ(std::vector<double>(FuncValCellLimits.begin(), FuncValCellLimits.end()),
              (std::vector<double>{-1000, -100, -10, -1, -0.1, 0.1, 1, 10, 100, 1000}));
    const std::vector<double> positive{1, 5, 10, 25, 50, 100, 250, 500, 750, 1000};
    EXPECT_EQ(NumSlopeCells, 10);
    EXPECT_EQ(std::vector<double>(SlopeCellLimits.begin(), SlopeCellLimits.end()), positive);
    EXPECT_EQ(NumLineCells, 10);
    EXPECT_EQ(std::vector<double>(LineCellLimits.begin(), LineCellLimits.end()), positive);
    EXPECT_EQ(EnclosurePointState, 0);
}

TEST(AnalysisSettings, DefaultRoutinesForTheDialogsResetButtons)
{
    // No default limit is -7, so an entry that the routine left alone would fail at the index
    // checked.
    std::vector<double> boxes(12, -7);
    std::int32_t count = 0;
    EqualityLimit = 0.5;
    AlmostLimit = 0.7;
    SetDefaultShapeBins(boxes, count);
    EXPECT_EQ(count, 12);
    // Index 6 holds the first positive limit, after six negative ones. In the ten value limits the
    // same place is index 5.
    EXPECT_EQ(boxes[6], 0.0001);
    EXPECT_EQ(EqualityLimit, 0.0001) << "the shape defaults set both limits at once";
    EXPECT_EQ(AlmostLimit, 0.1);
    std::vector<double> ten(10, -7);
    SetDefaultValueBins(ten, count);
    EXPECT_EQ(ten[5], 0.1);
    SetDefaultPositiveBins(ten, count);
    EXPECT_EQ(ten[9], 1000);
    EXPECT_EQ(count, 10);
    std::vector<double> short3(3, -7);
    SetDefaultPositiveBins(short3, count);
    EXPECT_EQ(short3, (std::vector<double>{1, 5, 10})) << "never beyond the list given";
    NumLineSegments = 3;
    NumPtsPerLine = 9;
    SetDefaultSampling();
    EXPECT_EQ(NumLineSegments, 500);
    EXPECT_EQ(NumPtsPerLine, 3);
    // The settings are globals that outlive this test, so the defaults are put back for whatever
    // runs next.
    InitAnalysisSettings();
}

TEST(AnalysisSettings, UsedShapeSlotsAreCentred)
{
    // From 0 to 12 cells, the first slot is (12 - cells) / 2 rounded down: 5 cells start at slot
    // 3, with three free slots before them and four after. Other counts are clamped: 14 acts as
    // 12, and -3 as 0, an empty range at slot 6.
    struct Case {
        std::int32_t cells;
        std::size_t first, count;
    } cases[] = {{12, 0, 12}, {10, 1, 10}, {8, 2, 8}, {4, 4, 4}, {5, 3, 5}, {14, 0, 12}, {0, 6, 0}, {-3, 6, 0}};
    for (const Case& c : cases) {
        const ShapeSlotRange used = UsedShapeSlots(c.cells);
        EXPECT_EQ(used.first, c.first) << c.cells;
        EXPECT_EQ(used.count, c.count) << c.cells;
    }
}

TEST(ShapeReduction, BandsAroundTheFirstPositiveCell)
{
    // The cell closed by the first positive limit is near zero, its two neighbours are slight, and
    // everything further out is strong. A value equal to a limit belongs to the cell below it, so
    // with the default cells -0.1 is strongly negative and 0.0001 near zero. Without a positive
    // limit, the open cell above the last limit counts as near zero, which is where 3 lands for
    // {-1, -0.5}.
    struct Case {
        const char* what;
        std::vector<double> limits;
        std::vector<double> values;
        std::int64_t strongNeg, slightNeg, nearZero, slightPos, strongPos;
    } cases[] = {
        {"default cells", {-1000, -100, -10, -1, -0.1, -0.0001, 0.0001, 0.1, 1, 10, 100, 1000},
         {-5000, -0.1, -0.05, 0, 0.0001, 0.05, 0.1000001, 2000}, 2, 1, 2, 1, 2},
        {"four cells", {-0.1, -0.0001, 0.0001, 0.1}, {-3, -0.01, 0, 0.01, 3}, 1, 1, 1, 1, 1},
        {"no positive limit", {-1, -0.5}, {-2, -0.7, 3}, 1, 1, 1, 0, 0},
        {"no negative limit", {0.5, 1}, {-9, 0.7, 3}, 0, 0, 1, 1, 1},
        {"one cell", {1}, {0, 5}, 0, 0, 1, 1, 0},
        {"no cell", {}, {1, 2}, 0, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        Histogram h;
        h.SetupHistogram(c.limits, static_cast<std::int64_t>(c.limits.size()));
        for (double x : c.values)
            h.AcceptDataPoint(x);
        const ShapeBands b = ReduceShapeHistogram(h);
        EXPECT_EQ(b.stronglyNegative, c.strongNeg) << c.what;
        EXPECT_EQ(b.slightlyNegative, c.slightNeg) << c.what;
        EXPECT_EQ(b.nearZero, c.nearZero) << c.what;
        EXPECT_EQ(b.slightlyPositive, c.slightPos) << c.what;
        EXPECT_EQ(b.stronglyPositive, c.strongPos) << c.what;
        // The sum catches a cell that is counted in two bands or in none, the risk when few limits
        // leave some bands without cells.
        EXPECT_EQ(b.stronglyNegative + b.slightlyNegative + b.nearZero + b.slightlyPositive + b.stronglyPositive,
                  static_cast<std::int64_t>(c.values.size()))
            << c.what << ": every value once";
    }
}
