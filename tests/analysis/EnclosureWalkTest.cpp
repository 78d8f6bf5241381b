// The walk in the sampling enclosure and the chord sampling's counters, driven pass by pass on
// models built in the library: the random directions from scripted draws, which constraint or
// bound stops each chord end, the bisection on Stop, and one effectiveness sample per role.
#include "analysis/ChordSampling.h"
#include "analysis/EnclosureWalk.h"
#include "analysis/RegionAnalysis.h"
#include "tests/analysis/RegionSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

using namespace varnix;
using namespace region_test;

namespace {

std::deque<double> draws;

double scripted()
{
    EXPECT_FALSE(draws.empty()) << "more draws than scripted";
    if (draws.empty())
        return 0.25;
    const double u = draws.front();
    draws.pop_front();
    return u;
}

class EnclosureWalk : public RegionTest {
protected:
    // A run over the enclosure of the loaded model, its walk starting at `start`.
    void startRun(std::vector<double> start)
    {
        run.emplace();
        ASSERT_GT(BuildEnclosureList(*run), 0);
        EnclosurePoint = std::move(start);
        run->CentralPoint = EnclosurePoint;
    }

    std::optional<RegionRun> run;
};

} // namespace

TEST_F(EnclosureWalk, DirectionsFromScriptedDraws)
{
    load({{"A", 0, 10}, {"B", 0, 1}, {"C", 1, 5}}, {});
    // One entry: a pair whose one deviate would be 0 is drawn again, so the entry is +-1.
    std::vector<double> one(1);
    draws = {0.5, 0.3, 0.75, 0.5};
    RandomDirection(one, scripted);
    EXPECT_EQ(one[0], 1);
    EXPECT_TRUE(draws.empty());
    draws = {0.1, 0.6};
    RandomDirection(one, scripted);
    EXPECT_EQ(one[0], -1);
    // Three entries: a pair outside the unit circle is drawn again; the last pair is cut short.
    std::vector<double> three(3);
    draws = {0.99, 0.99, 0.75, 0.5, 0.5, 0.9, 0.25, 0.5};
    RandomDirection(three, scripted);
    EXPECT_TRUE(draws.empty());
    EXPECT_NEAR(three[0], std::sqrt(0.5), 1e-15);
    EXPECT_EQ(three[1], 0);
    EXPECT_NEAR(three[2], -std::sqrt(0.5), 1e-15);
    // Scaled over A and C: unit length over them, then times their ranges 10 and 4; B untouched.
    std::vector<double> scaled(3, 0.0);
    const std::vector<std::int32_t> vars{0, 2};
    draws = {0.75, 0.25};
    RandomScaledDirection(scaled, vars, scripted);
    EXPECT_NEAR(scaled[0], 10 * std::sqrt(0.5), 1e-14);
    EXPECT_EQ(scaled[1], 0);
    EXPECT_NEAR(scaled[2], -4 * std::sqrt(0.5), 1e-14);
}

TEST_F(EnclosureWalk, WhatStopsEachChordEnd)
{
    // x in [0, 10] from x = 2. Every pass adds two misses to every counter and moves one per
    // chord end to a hit or weak hit; the ends stay in the box and in the enclosure.
    struct Case {
        const char* what;
        std::vector<Row> rows;
        // Expected after the passes, with n the number of passes.
        std::function<void(const RegionRun&, std::int64_t n)> expect;
    };
    const Case cases[] = {
        {"no row cuts the line: box face to box face",
         {{"FAR", "L", -kInf, 100, {{0, 1}}}},
         [](const RegionRun& r, std::int64_t n) {
             EXPECT_EQ(r.BoundHits[0], n);
             EXPECT_EQ(r.BoundHits[1], n);
             EXPECT_EQ(r.ConMisses[0], 2 * n);
         }},
        {"two rows cutting within EqualityLimit: both weak, the bound never reached",
         {{"FIVE", "L", -kInf, 5, {{0, 1}}}, {"JUST", "L", -kInf, 5 + 1e-9, {{0, 1}}}},
         [](const RegionRun& r, std::int64_t n) {
             EXPECT_EQ(r.ConHits, (std::vector<std::int64_t>{0, 0}));
             EXPECT_EQ(r.ConWeakHits, (std::vector<std::int64_t>{n, n}));
             EXPECT_EQ(r.BoundHits[0], n);
             EXPECT_EQ(r.BoundMisses[1], 2 * n);
         }},
        {"a row that close to the box face: an end within EqualityLimit steps of the face is a weak "
         "hit of both",
         {{"NEAR", "L", -kInf, 10 - 1e-9, {{0, 1}}}},
         [](const RegionRun& r, std::int64_t n) {
             // The bisection stops within EqualityLimit of the row: in steps of a short box
             // direction that may be further than EqualityLimit from the face.
             EXPECT_EQ(r.ConHits[0] + r.ConWeakHits[0], n);
             EXPECT_GT(r.ConWeakHits[0], n / 2);
             EXPECT_EQ(r.BoundWeakHits[1], r.ConWeakHits[0]);
             EXPECT_EQ(r.BoundHits[1], 0);
             EXPECT_EQ(r.BoundHits[0], n);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load({{"X", 0, 10}}, c.rows);
        for (FuncData& f : Cons)
            f.SamplingRole = c_Enclosure;
        startRun({2});
        const std::int64_t passes = 200;
        for (std::int64_t p = 0; p < passes; ++p) {
            NextEnclosurePoint(*run);
            for (const auto* end : {&run->EnclosureLineA, &run->EnclosureLineB}) {
                EXPECT_GE((*end)[0], -1e-12);
                EXPECT_LE((*end)[0], 10 + 1e-12);
                bool tight = false;
                for (std::int32_t k : run->EnclosureList)
                    EXPECT_TRUE(CheckEnclosureConstraint(*run, k, *end, tight)) << (*end)[0];
            }
        }
        ASSERT_EQ(run->passes, passes);
        for (std::size_t k = 0; k < run->EnclosureList.size(); ++k)
            EXPECT_EQ(run->ConMisses[k] + run->ConWeakHits[k] + run->ConHits[k], 2 * passes);
        for (std::size_t b = 0; b < 2; ++b)
            EXPECT_EQ(run->BoundMisses[b] + run->BoundWeakHits[b] + run->BoundHits[b], 2 * passes);
        c.expect(*run, passes);
    }
}

TEST_F(EnclosureWalk, AStoppedBisectionEndsOnTheLastStepKnownToHold)
{
    // From x = 0 along +1 to x <= 1: trial 5 fails, so does the next midpoint 2.5.
    load({{"X", 0, 10}}, {{"ONE", "L", -kInf, 1, {{0, 1}}}});
    Cons[0].SamplingRole = c_Enclosure;
    startRun({0});
    run->RandomDir = {1};
    double lo = 0, step = 5, hi = 10;
    progress.start("", 1, 1, "", false);
    progress.when = [](const tightening_test::ScriptedProgress::Look&) { return true; };
    BisectEnclosureStep(*run, 0, lo, step, hi);
    EXPECT_EQ(step, 0);
    EXPECT_EQ(hi, 5);
    EXPECT_EQ(progress.looks.size(), 1u);
    // Without Stop it ends on the boundary, within EqualityLimit.
    progress.finish();
    lo = 0, step = 5, hi = 10;
    BisectEnclosureStep(*run, 0, lo, step, hi);
    EXPECT_LE(step, 1);
    EXPECT_GT(step, 1 - 1e-4);
}

TEST_F(EnclosureWalk, AnEndAtACornerFollowsTheFirstRowAndPassesTheOtherByTheToleranceAtMost)
{
    // In [0, 10]^2, x + y <= 15 and y <= 7 meet at (8, 7). From (0, 0) the line cuts y <= 7 first
    // and x + y <= 15 about 4.6e-5 steps later: within EqualityLimit, so both are weak hits and
    // the end is bisected onto the first row in the list. It may then lie past y = 7, by less
    // than the direction's y entry times EqualityLimit (the step tolerance of the narrowing):
    // with a box direction that entry can be as large as y's range.
    load({{"X", 0, 10}, {"Y", 0, 10}},
         {{"SUM", "L", -kInf, 15, {{0, 1}, {1, 1}}}, {"YCAP", "L", -kInf, 7, {{1, 1}}}});
    roles({{0, c_Enclosure}, {1, c_Enclosure}});
    startRun({0, 0});
    run->RandomDir = {10 - 4e-4, 8.75 + 4e-4};
    FindChord(*run, run->EnclosureList, nullptr, true);

    EXPECT_EQ(run->ConWeakHits, (std::vector<std::int64_t>{1, 1}));
    EXPECT_EQ(run->ConHits, (std::vector<std::int64_t>{0, 0}));
    const std::vector<double>& end = run->EnclosureLineA;
    bool tight = false;
    EXPECT_TRUE(CheckEnclosureConstraint(*run, 0, end, tight)) << end[0] + end[1];
    EXPECT_GT(end[1], 7) << "the end lies on the first row only";
    EXPECT_LT(end[1], 7 + run->RandomDir[1] * run->settings.equalityLimit);
}

TEST_F(EnclosureWalk, OneEffectivenessSampleByRole)
{
    // x in [0, 10]: x = 3 analysed; 2 <= x <= 6 with its lower side in the enclosure (40), its
    // upper side in it (41), analysed; x <= 9 in the enclosure; x <= 4 analysed.
    load({{"X", 0, 10}}, {{"EQ", "E", 3, 3, {{0, 1}}},
                          {"IN40", "R", 2, 6, {{0, 1}}},
                          {"IN41", "R", 2, 6, {{0, 1}}},
                          {"IN42", "R", 2, 6, {{0, 1}}},
                          {"ENC", "L", -kInf, 9, {{0, 1}}},
                          {"LE", "L", -kInf, 4, {{0, 1}}}});
    roles({{1, c_EnclosureLower}, {2, c_EnclosureUpper}, {4, c_Enclosure}});
    RegionRun r;
    ASSERT_EQ(SetupRegionAnalysis(r), 6);
    EXPECT_EQ(r.RegionCounterMap, (std::vector<std::int32_t>{-1, 1, 2, 3, 0, 4}));

    using Counts = std::vector<std::int64_t> RegionRun::*;
    const std::pair<const char*, Counts> counters[] = {
        {"within", &RegionRun::RegionEqWithin},   {"below", &RegionRun::RegionEqBelow},
        {"above", &RegionRun::RegionEqAbove},     {"eq errors", &RegionRun::RegionEqErrors},
        {"satisfied", &RegionRun::RegionSatisfied}, {"violated", &RegionRun::RegionViolated},
        {"errors", &RegionRun::RegionIneqErrors}};
    auto countedAs = [&](std::int32_t j, double value) {
        RegionRun fresh;
        SetupRegionAnalysis(fresh);
        RecordConstraintSample(fresh, j, value);
        std::string found = "nothing";
        for (const auto& [name, member] : counters)
            for (std::size_t k = 0; k < (fresh.*member).size(); ++k)
                if ((fresh.*member)[k] != 0)
                    found = std::string(name) + " " + std::to_string(k + 1) + " x" + std::to_string((fresh.*member)[k]);
        return found;
    };
    struct Case {
        std::int32_t j;
        double value;
        const char* counted;
    };
    const Case cases[] = {
        {0, 3 - 1e-4, "within 1 x1"}, {0, 3 + 1e-4, "within 1 x1"},  {0, 2.99, "below 1 x1"},
        {0, 3.01, "above 1 x1"},      {1, 7, "violated 1 x1"},        {1, 1, "satisfied 1 x1"},
        {1, 6, "satisfied 1 x1"},     {2, 1, "violated 2 x1"},        {2, 7, "satisfied 2 x1"},
        {3, 1, "violated 3 x1"},      {3, 7, "violated 3 x1"},        {3, 4, "satisfied 3 x1"},
        {4, 99, "nothing"},           {5, 4, "satisfied 4 x1"},       {5, 4 + 1e-12, "violated 4 x1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(countedAs(c.j, c.value), c.counted) << "list position " << c.j << ", value " << c.value;
}
