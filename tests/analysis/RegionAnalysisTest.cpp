// The region analysis as the Constraints Workshop runs it, on small models built in the library:
// what it writes for every role, bound and variable, its passes, Stop, the start point found
// through the consensus dialog, and boxes of zero and of tiny width.
#include "analysis/RegionAnalysis.h"

#include "analysis/Classification.h"
#include "platform/NumberFormat.h"
#include "platform/Random.h"
#include "tests/analysis/RegionSupport.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace varnix;
using namespace region_test;
using platform::Answer;
using testing_support::ScriptedPrompts;

namespace {

const char* const kCaption = "Analyzing Sampling Enclosure";
const char* const kOnlyEnclosure =
    "Warning: there are only enclosure constraints for analysis. Proceeding with redundancy analysis only.";

enum Square { kSum, kTwice, kDiff, kYCap, kLoose, kXLow, kEq };

class RegionAnalysis : public RegionTest {
protected:
    // In [0, 10]^2 the enclosure x + y <= 15 and 2x + 2y <= 30 (one face), x - y <= 8, y <= 7,
    // and the redundant x + y <= 25 and x >= -3; the equality x - y = 1 analysed; with
    // `objective`, "max x + y" as well.
    void loadSquare(bool objective = false)
    {
        std::vector<Row> rows = {{"SUM", "L", -kInf, 15, {{0, 1}, {1, 1}}},
                                 {"TWICE", "L", -kInf, 30, {{0, 2}, {1, 2}}},
                                 {"DIFF", "L", -kInf, 8, {{0, 1}, {1, -1}}},
                                 {"YCAP", "L", -kInf, 7, {{1, 1}}},
                                 {"LOOSE", "L", -kInf, 25, {{0, 1}, {1, 1}}},
                                 {"XLOW", "G", -3, kInf, {{0, 1}}},
                                 {"EQ", "E", 1, 1, {{0, 1}, {1, -1}}}};
        if (objective)
            rows.push_back({"PROFIT", "N", -kInf, kInf, {{0, 1}, {1, 1}}});
        load({{"X"}, {"Y"}}, rows);
        roles({{kSum, c_Enclosure}, {kTwice, c_Enclosure}, {kDiff, c_Enclosure}, {kYCap, c_Enclosure},
               {kLoose, c_Enclosure}, {kXLow, c_Enclosure}});
        if (objective)
            Objs.at(0).BoundType = c_Maximize;
    }
};

std::vector<std::int16_t> redundancies()
{
    std::vector<std::int16_t> r;
    for (const FuncData& c : Cons)
        r.push_back(c.Redundancy);
    return r;
}

std::vector<std::int16_t> boundRedundancies()
{
    std::vector<std::int16_t> r;
    for (const VarData& x : Vars) {
        r.push_back(x.LwrBndRedund);
        r.push_back(x.UprBndRedund);
    }
    return r;
}

} // namespace

TEST_F(RegionAnalysis, TheSquareCutByItsEnclosureForSeveralSeeds)
{
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        loadSquare();
        EnclosurePointState = 0;
        dialog.requests.clear();
        progress.log.clear();
        platform::Randomize(seed);
        ASSERT_TRUE(AnalyzeRegion());
        ASSERT_EQ(dialog.requests.size(), 1u);
        EXPECT_EQ(dialog.requests[0].calledFrom, "Bootstrap");
        EXPECT_EQ(dialog.requests[0].prompt,
                  "Set parameters to search for an initial feasible point for the convex enclosure.");
        EXPECT_EQ(dialog.requests[0].numPoints, "100");
        EXPECT_EQ(EnclosurePointState, 2);
        EXPECT_EQ(redundancies(), (std::vector<std::int16_t>{c_WeaklyRedundant, c_WeaklyRedundant, c_Necessary,
                                                             c_Necessary, c_Redundant, c_Redundant, c_NotApplicable}));
        EXPECT_EQ(boundRedundancies(),
                  (std::vector<std::int16_t>{c_Necessary, c_Necessary, c_Necessary, c_Redundant}));
        EXPECT_LE(Vars[1].MaxSampled, 7);
        EXPECT_GT(Vars[1].MaxSampled, 7 - 1e-3);
        EXPECT_NEAR(Vars[0].MinSampled, 0, 1e-9);
        EXPECT_NEAR(Vars[0].MaxSampled, 10, 1e-9);
        // The surface shares of the one face are equal; a redundant row has none.
        EXPECT_EQ(Cons[kSum].Surface, Cons[kTwice].Surface);
        EXPECT_GT(Cons[kSum].Surface, 0);
        EXPECT_EQ(Cons[kLoose].Surface, 0);
        EXPECT_EQ(Vars[1].UprBndSurface, 0);
        // The start point lies in the enclosure and in the box.
        EXPECT_LE(EnclosurePoint[0] + EnclosurePoint[1], 15);
        EXPECT_LE(EnclosurePoint[1], 7);
        EXPECT_GE(EnclosurePoint[0], 0);
        EXPECT_LE(EnclosurePoint[0], 10);
        // Linear rows, effect and effectiveness of the analysed equality.
        for (const FuncData& c : Cons)
            EXPECT_EQ(c.EmpShape, c_ShapeLinear) << c.Name;
        EXPECT_EQ(Cons[kEq].EmpEffect, RegionEffect(c_ShapeLinear, c_Equality));
        EXPECT_EQ(Cons[kDiff].StatText, "n.a.");
        EXPECT_EQ(logged("hourglass").size(), 1u);
        EXPECT_EQ(logged("pointer").size(), 1u);
    }
}

TEST_F(RegionAnalysis, BoundsChangedWhileTheDialogWaitsMakeTheBoxOfThePasses)
{
    // The user narrows y to [0, 3] in the Variables Workshop while the consensus dialog waits:
    // the chords of the search and of the passes stay in the new box.
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        loadSquare();
        EnclosurePointState = 0;
        dialog.onWait = [] { Vars[1].TempUprBnd = 3; };
        platform::Randomize(seed);
        ASSERT_TRUE(AnalyzeRegion());
        EXPECT_LE(Vars[1].MaxSampled, 3);
        EXPECT_LE(EnclosurePoint[1], 3);
        EXPECT_EQ(Cons[kYCap].Redundancy, c_Redundant);
        EXPECT_EQ(Vars[1].UprBndRedund, c_Necessary);
    }
}

TEST_F(RegionAnalysis, TheRunMinimisesTheMainWindowAroundItsPassesAndRestoresIt)
{
    loadSquare();
    storeStart({2, 2});
    ASSERT_TRUE(AnalyzeRegion());
    EXPECT_TRUE(dialog.requests.empty()) << "a stored start is used without the dialog";
    EXPECT_EQ(progress.log, (std::vector<std::string>{"minimize", "disable getting a model",
                                                      "start Analyzing Sampling Enclosure 1 500 shown", "finish",
                                                      "enable getting a model", "restore maximized"}));
    EXPECT_EQ(progress.value, 500);
    // Every pass looked at Stop with the bar on its number.
    ASSERT_FALSE(progress.looks.empty());
    EXPECT_EQ(progress.looks.front().value, 1);
    EXPECT_EQ(progress.looks.front().caption, kCaption);
}

TEST_F(RegionAnalysis, PassesPlannedAreTheLargerOfTheSegmentsAndTwicePerEnclosureRow)
{
    struct Case {
        int rows;
        std::int32_t segments;
        const char* started;
    };
    for (const Case& c : {Case{1, 1, "start Analyzing Sampling Enclosure 1 2 shown"},
                          Case{300, 500, "start Analyzing Sampling Enclosure 1 600 shown"}}) {
        std::vector<Row> rows;
        for (int i = 0; i < c.rows; ++i)
            rows.push_back({"R" + std::to_string(i), "L", -kInf, 20.0 + i, {{0, 1}}});
        load({{"X"}}, rows);
        for (FuncData& f : Cons)
            f.SamplingRole = c_Enclosure;
        sampling(c.segments, 3);
        storeStart({5});
        progress.log.clear();
        // Stop at the first pass: the bar's range is what is asked.
        progress.when = tightening_test::stopAt(kCaption, 1, 1);
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, kOnlyEnclosure);
        EXPECT_TRUE(AnalyzeRegion());
        EXPECT_EQ(logged("start"), std::vector<std::string>{c.started});
    }
}

TEST_F(RegionAnalysis, StopEndsThePassesAndTheSharesStillDivideByThePlannedOnes)
{
    // Stop at pass 10: 9 passes, 18 chord ends over 1000 planned.
    loadSquare();
    storeStart({2, 2});
    progress.when = tightening_test::stopAt(kCaption, 10, 1);
    ASSERT_TRUE(AnalyzeRegion());
    for (const FuncData& c : Cons)
        EXPECT_LE(c.Surface, 18.0 / 1000) << c.Name;
    double shares = 0;
    for (const VarData& x : Vars) {
        EXPECT_LE(x.LwrBndSurface, 18.0 / 1000);
        EXPECT_LE(x.UprBndSurface, 18.0 / 1000);
        shares += x.LwrBndSurface + x.UprBndSurface;
    }
    for (const FuncData& c : Cons)
        shares += c.Surface;
    EXPECT_GE(shares, 18.0 / 1000 - 1e-12) << "every chord end was stopped by something";
    EXPECT_EQ(progress.log.back(), "restore maximized");
}

TEST_F(RegionAnalysis, StopBeforeTheFirstPassLeavesTheSampledRangesOnTheBounds)
{
    loadSquare();
    Vars[0].TempLwrBnd = 1;
    storeStart({2, 2});
    progress.when = tightening_test::stopAt(kCaption, 1, 1);
    ASSERT_TRUE(AnalyzeRegion());
    EXPECT_EQ(Vars[0].MinSampled, 1);
    EXPECT_EQ(Vars[0].MaxSampled, 10);
    EXPECT_EQ(Vars[1].MinSampled, 0);
    EXPECT_EQ(Vars[1].MaxSampled, 10);
    for (int c = kSum; c <= kXLow; ++c) {
        EXPECT_EQ(Cons[static_cast<std::size_t>(c)].Redundancy, c_ShapeError);
        EXPECT_EQ(Cons[static_cast<std::size_t>(c)].Surface, 0);
    }
    EXPECT_EQ(boundRedundancies(), std::vector<std::int16_t>(4, c_ShapeError));
    EXPECT_EQ(Cons[kEq].Redundancy, c_NotApplicable);
}

TEST_F(RegionAnalysis, EachRoleGetsItsResults)
{
    // In [0, 10]^2: x + y <= 15 (39), x - y >= -8 (40), 0 <= x + 2y <= 20 with its upper side
    // in the enclosure (41), 1 <= x + y <= 30 with its lower side in it (40), x <= 5 analysed,
    // x - y = 0 analysed, x <= 3 ignored.
    load({{"X"}, {"Y"}}, {{"E39", "L", -kInf, 15, {{0, 1}, {1, 1}}},
                          {"L40", "G", -8, kInf, {{0, 1}, {1, -1}}},
                          {"U41", "R", 0, 20, {{0, 1}, {1, 2}}},
                          {"R40", "R", 1, 30, {{0, 1}, {1, 1}}},
                          {"A42", "L", -kInf, 5, {{0, 1}}},
                          {"EQ42", "E", 0, 0, {{0, 1}, {1, -1}}},
                          {"I43", "L", -kInf, 3, {{0, 1}}}});
    roles({{0, c_Enclosure}, {1, c_EnclosureLower}, {2, c_EnclosureUpper}, {3, c_EnclosureLower}, {6, c_Ignore}});
    FuncData& ignored = Cons[6];
    ignored.StatText = "0.5000";
    ignored.EmpShape = c_ShapeConvex;
    ignored.EmpEffect = c_EffConvex;
    ignored.Redundancy = c_Necessary;
    ignored.Surface = 0.25;
    storeStart({1, 1});
    ASSERT_TRUE(AnalyzeRegion());

    struct Expected {
        const char* name;
        std::string statText;
        std::int16_t shape;
    };
    // The one-sided enclosure rows are counted on their other side: never violated inside.
    const Expected expected[] = {{"E39", "n.a.", c_ShapeLinear},   {"L40", "0.0000", c_ShapeLinear},
                                 {"U41", "0.0000", c_ShapeLinear}, {"R40", "0.0000", c_ShapeLinear},
                                 {"A42", "", c_ShapeLinear},       {"EQ42", "Possible. LT:", c_ShapeLinear},
                                 {"I43", "?", c_Unknown}};
    for (std::size_t c = 0; c < Cons.size(); ++c) {
        SCOPED_TRACE(expected[c].name);
        if (c == 4) {
            double share = 0;
            ASSERT_TRUE(platform::ParseNumber(Cons[c].StatText, share)) << Cons[c].StatText;
            EXPECT_GT(share, 0);
            EXPECT_LT(share, 1);
        } else if (c == 5) {
            EXPECT_EQ(Cons[c].StatText.rfind(expected[c].statText, 0), 0u) << Cons[c].StatText;
        } else {
            EXPECT_EQ(Cons[c].StatText, expected[c].statText);
        }
        EXPECT_EQ(Cons[c].EmpShape, expected[c].shape);
    }
    EXPECT_EQ(Cons[4].Redundancy, c_NotApplicable);
    EXPECT_EQ(Cons[5].Redundancy, c_NotApplicable);
    EXPECT_EQ(ignored.EmpEffect, c_Unknown);
    EXPECT_EQ(ignored.Redundancy, c_Unknown);
    EXPECT_EQ(ignored.Surface, 0);
    for (std::size_t c = 0; c < 4; ++c)
        EXPECT_TRUE(Cons[c].Redundancy == c_Necessary || Cons[c].Redundancy == c_WeaklyRedundant ||
                    Cons[c].Redundancy == c_Redundant)
            << Cons[c].Name;
}

TEST_F(RegionAnalysis, OnlyEnclosureRowsAreWarnedAboutAndStillAnalysed)
{
    loadSquare();
    Cons[kEq].SamplingRole = c_Ignore;
    storeStart({2, 2});
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, kOnlyEnclosure);
    ASSERT_TRUE(AnalyzeRegion());
    EXPECT_EQ(prompts.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(prompts.last().title, "Varnix");
    EXPECT_EQ(Cons[kYCap].Redundancy, c_Necessary);
    EXPECT_EQ(Cons[kSum].EmpShape, c_ShapeLinear);
    EXPECT_EQ(Cons[kEq].EmpShape, c_Unknown);
    EXPECT_EQ(Cons[kEq].StatText, "?");
}

TEST_F(RegionAnalysis, AnObjectiveGetsItsBestValueAndPointFromTheChords)
{
    loadSquare(true);
    storeStart({2, 2});
    ASSERT_TRUE(AnalyzeRegion());
    const FuncData& profit = Objs[0];
    double best = 0;
    ASSERT_TRUE(platform::ParseNumber(profit.StatText, best)) << profit.StatText;
    EXPECT_LE(best, 15 + 1e-9);
    EXPECT_GT(best, 14);
    EXPECT_NEAR(Vars[0].BestPoint[0] + Vars[1].BestPoint[0], best, 1e-9);
    EXPECT_EQ(profit.EmpShape, c_ShapeLinear);
    EXPECT_EQ(profit.EmpEffect, OptimumEffect(c_ShapeLinear, c_Maximize));
}

TEST_F(RegionAnalysis, WithoutAnEnclosureNothingRunsButTheMainWindowEndsMaximised)
{
    loadSquare();
    for (FuncData& c : Cons)
        c.SamplingRole = c_Analyze;
    const auto before = redundancies();
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "No convex inequalities in sampling enclosure.  Analysis aborted.");
    EXPECT_FALSE(AnalyzeRegion());
    EXPECT_EQ(prompts.last().icon, platform::Icon::Exclamation);
    EXPECT_EQ(redundancies(), before);
    EXPECT_EQ(progress.log, (std::vector<std::string>{"enable getting a model", "restore maximized"}));
}

TEST_F(RegionAnalysis, BoxesOfZeroAndOfTinyWidthGiveChordsInsideThem)
{
    // A box direction in such a box has no entry of EqualityLimit: the pass draws a unit
    // direction instead, so no end lies 1E+10 steps away and no bound is hit by default.
    for (double width : {0.0, 1e-5}) {
        SCOPED_TRACE(width);
        load({{"X", 2, 2 + width}, {"Y", 5, 5 + width}}, {{"FAR", "L", -kInf, 100, {{0, 1}, {1, 1}}},
                                                          {"A", "L", -kInf, 50, {{0, 1}}}});
        roles({{0, c_Enclosure}});
        storeStart({2, 5});
        sampling(200, 3);
        ASSERT_TRUE(AnalyzeRegion());
        for (const VarData& x : Vars) {
            EXPECT_GE(x.MinSampled, x.TempLwrBnd - 1e-12);
            EXPECT_LE(x.MaxSampled, x.TempUprBnd + 1e-12);
            for (double share : {x.LwrBndSurface, x.UprBndSurface})
                EXPECT_TRUE(std::isfinite(share) && share >= 0 && share <= 1);
        }
        EXPECT_TRUE(std::isfinite(EnclosurePoint[0]) && std::isfinite(EnclosurePoint[1]));
        if (width == 0) {
            // Every pass meets the first variable's two bounds, one at each end, at once; no
            // end is put on its lower bound for want of a limiting variable.
            EXPECT_EQ(Vars[0].LwrBndSurface, 0.5);
            EXPECT_EQ(Vars[0].UprBndSurface, 0.5);
        }
        EXPECT_EQ(Cons[0].Redundancy, c_Redundant);
        EXPECT_EQ(Cons[1].StatText, "0.0000");
        EXPECT_EQ(Cons[1].EmpShape, c_ShapeLinear);
    }
}
