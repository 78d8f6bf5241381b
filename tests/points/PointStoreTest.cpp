// The special points: which offered point replaces which record, the counters and the reports.
#include "points/PointStore.h"

#include "tests/core/StoreHelpers.h"
#include "tests/points/LinearModel.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace varnix;
using namespace points_test;
using platform::Answer;
using testing_support::ScriptedPrompts;

namespace {

// x, y, t in [-10, 10]; one constraint x + y >= 4; objectives COST (min x + y), PROFIT
// (max x) and RISK (min 1E+308 t, which cannot be evaluated once t reaches 2).
class SpecialPoints : public ::testing::Test {
protected:
    void SetUp() override { setModel(true); }

    // Runs once from SetUp with the objectives. A test that needs none calls it again with false,
    // which sets the same variables and constraint with an empty objective list.
    void setModel(bool withObjectives)
    {
        // The pairs are variable index and coefficient, so {{0, 1}, {1, 1}} is x + y. The order
        // fixes the indexes used below: 0 is COST, 1 is PROFIT and 2 is RISK in Objs,
        // BestFoundPoints and BestFeasiblePoints alike.
        std::vector<Objective> objs;
        if (withObjectives)
            objs = {{"COST", c_Minimize, {{0, 1}, {1, 1}}},
                    {"PROFIT", c_Maximize, {{0, 1}}},
                    {"RISK", c_Minimize, {{2, kOverflow}}}};
        setLinearModel({{"x", -10, 10}, {"y", -10, 10}, {"t", -10, 10}},
                       {{"ENOUGH", c_GreaterThan, 4, 0, {{0, 1}, {1, 1}}}}, objs);
    }

    // Values follow the variable order x, y, t. NINF and SINF are not set here;
    // UpdateSpecialPoints works them out for the offered point.
    static PointData point(double x, double y, double t)
    {
        PointData p;
        p.Defined = true;
        p.Name = "offered";
        p.Values = {x, y, t};
        return p;
    }

    // Offers the point as the Points Workshop shows one; returns what UpdateSpecialPoints said.
    bool offer(PointData p)
    {
        // The reset has to come first: both the result and the report cover everything replaced
        // since the last reset, so without it an earlier offer would show up in this one. The
        // point is taken by value, so what the update writes into it does not reach the caller.
        ResetSpecialPointCounters();
        const bool result = UpdateSpecialPoints(p);
        ReportPointMadeSpecial();
        return result;
    }

    // Google Test builds a new fixture for each test, so these members are constructed before
    // SetUp sets the model and are destroyed after the test body.
    engine_test::FreshStore store;
    FreshPoints points;
};

// Ends with a line break because the best found and best feasible lines follow it in the same
// message.
const char* const kMadeClosest = "This point has been made the point closest to feasibility.\r\n";

} // namespace

// With nothing stored yet, an infeasible point still takes the closest record and all three best
// found records, while the best feasible ones are named but stay undefined. The steps of offer are
// written out here because the test reads NINF and SINF from the very object that was passed in.
TEST_F(SpecialPoints, TheFirstPointAfterALoadIsBestForEveryObjective)
{
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK,
                       std::string(kMadeClosest) + "This point was made the best found point for 3 of 3 Objectives.\r\n");
        // The constraint asks for 4 and gets 2, so one constraint is violated by 2: NINF 1 and
        // SINF 2. RISK would be 5E+308, beyond the range of a double.
        PointData p = point(1, 1, 5); // infeasible (x + y = 2), and RISK fails here
        ResetSpecialPointCounters();
        EXPECT_TRUE(UpdateSpecialPoints(p));
        ReportPointMadeSpecial();
        EXPECT_TRUE(p.InfeasKnown);
        EXPECT_EQ(p.NINF, 1);
        EXPECT_EQ(p.SINF, 2);
        EXPECT_EQ(prompts.last().title, "Varnix");
        EXPECT_EQ(prompts.last().icon, platform::Icon::None);
    }
    EXPECT_TRUE(BestPointsInitialized);
    ASSERT_EQ(BestFoundPoints.size(), 3u);
    ASSERT_EQ(BestFeasiblePoints.size(), 3u);
    EXPECT_TRUE(ClosestPoint.Defined);
    EXPECT_EQ(ClosestPoint.Name, "Closest to feasibility");
    EXPECT_EQ(ClosestPoint.Description,
              "The closest found point to feasibility.  If there are feasible points, this is a feasible point that was found.");
    EXPECT_EQ(ClosestPoint.Values, (std::vector<double>{1, 1, 5}));
    EXPECT_TRUE(BestFoundPoints[2].Defined) << "best found even where the objective cannot be evaluated";
    EXPECT_EQ(BestFoundPoints[2].Name, "Best found point for RISK");
    EXPECT_EQ(BestFoundPoints[2].Description, "Best found point for objective RISK");
    EXPECT_FALSE(BestFeasiblePoints[0].Defined);
    EXPECT_EQ(BestFeasiblePoints[0].Name, "Best found feasible point for COST");
    EXPECT_EQ(BestFeasiblePoints[0].Description, "No feasible point has been found yet");
}

// The point (2, 2, 0) gives x + y = 4, exactly on the bound, and that counts as feasible. The best
// feasible line comes last and carries no line break.
TEST_F(SpecialPoints, AFeasibleFirstPointIsAlsoBestFeasibleForEveryObjective)
{
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, std::string(kMadeClosest)
                                   + "This point was made the best found point for 3 of 3 Objectives.\r\n"
                                     "This point was made the best found feasible point for 3 of 3 Objectives.");
    EXPECT_TRUE(offer(point(2, 2, 0)));
    EXPECT_EQ(BestFeasiblePoints[1].Name, "Best found feasible point for PROFIT");
    EXPECT_EQ(BestFeasiblePoints[1].Description, "Best found feasible point for objective PROFIT");
    EXPECT_EQ(BestFeasibleUpdateCount, 3);
}

// A record changes hands only for a strictly better point. At (0, 2, 0) COST is 2 again and the
// shortfall is 2 again, while PROFIT drops from 1 to 0.
TEST_F(SpecialPoints, TiesKeepTheStoredPoint)
{
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK);
        offer(point(1, 1, 0));
    }
    ScriptedPrompts prompts; // nothing replaced, so no message
    PointData copy = ClosestPoint;
    copy.Name = "copy";
    EXPECT_FALSE(offer(copy));
    EXPECT_EQ(ClosestUpdateCount, 0);
    EXPECT_EQ(ClosestPoint.Values, (std::vector<double>{1, 1, 0}));
    // Same NINF and SINF and the same objective values, elsewhere.
    EXPECT_FALSE(offer(point(1, 1, 0)));
    EXPECT_FALSE(offer(point(0, 2, 0))) << "COST ties, PROFIT is worse, NINF and SINF tie";
    EXPECT_EQ(BestFoundPoints[0].Values, (std::vector<double>{1, 1, 0}));
}

// At (10, -10, 0) the sum is 0, so the constraint is short by 4. The two better objective values
// win best found records, but the best feasible records and the closest point stay with (2, 2, 0).
// RISK ties at 0, hence 2 of 3.
TEST_F(SpecialPoints, AnInfeasiblePointIsNeverBestFeasible)
{
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK);
        offer(point(2, 2, 0)); // feasible: best feasible everywhere
    }
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "This point was made the best found point for 2 of 3 Objectives.\r\n");
    PointData better = point(10, -10, 0); // COST 0 and PROFIT 10 are better, but NINF 1
    EXPECT_TRUE(offer(better));
    EXPECT_EQ(BestFeasiblePoints[0].Values, (std::vector<double>{2, 2, 0}));
    EXPECT_EQ(BestFeasiblePoints[1].Values, (std::vector<double>{2, 2, 0}));
    EXPECT_EQ(BestFoundPoints[1].Values, (std::vector<double>{10, -10, 0}));
}

TEST_F(SpecialPoints, ABetterFeasiblePointReplacesTheBestFeasible)
{
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK);
        offer(point(3, 3, 0));
    }
    // No closest line is expected: both points are feasible, and among feasible points the closest
    // record stays with the first.
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "This point was made the best found point for 1 of 3 Objectives.\r\n"
                               "This point was made the best found feasible point for 1 of 3 Objectives.");
    EXPECT_TRUE(offer(point(2, 2, 0))); // COST 4 < 6; PROFIT 2 < 3 is worse
    EXPECT_EQ(BestFeasiblePoints[0].Values, (std::vector<double>{2, 2, 0}));
    EXPECT_EQ(BestFeasiblePoints[1].Values, (std::vector<double>{3, 3, 0}));
}

TEST_F(SpecialPoints, AnObjectiveThatFailsAtTheOfferedPointIsNotCompared)
{
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK);
        offer(point(3, 3, 1)); // RISK 1E+308
    }
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "This point was made the best found point for 1 of 3 Objectives.\r\n"
                               "This point was made the best found feasible point for 1 of 3 Objectives.");
    // COST is better; RISK fails here, which must not count as the value 0 (that would be better).
    EXPECT_TRUE(offer(point(2, 2, 5)));
    EXPECT_EQ(BestFoundPoints[2].Values, (std::vector<double>{3, 3, 1}));
    EXPECT_EQ(BestFeasiblePoints[2].Values, (std::vector<double>{3, 3, 1}));
}

TEST_F(SpecialPoints, AStoredPointThatFailsCountsAsZero)
{
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK);
        // A first point takes every record even where an objective fails, which is how a defined
        // record without a usable RISK value comes about.
        offer(point(3, 3, 5)); // RISK fails at the stored point
    }
    ScriptedPrompts prompts;
    EXPECT_FALSE(offer(point(3, 3, 0.5))) << "RISK 5E+307 is not below the stored 0";
    EXPECT_FALSE(offer(point(3, 3, 0))) << "RISK 0 ties with the stored 0";
    // Scripted only now, since the two offers above must not show a message. At t = -0.5 RISK is
    // -5E+307, below the 0 that stands in for the stored point, while COST and PROFIT tie.
    prompts.answer(Answer::OK, "This point was made the best found point for 1 of 3 Objectives.\r\n"
                               "This point was made the best found feasible point for 1 of 3 Objectives.");
    EXPECT_TRUE(offer(point(3, 3, -0.5)));
    EXPECT_EQ(BestFoundPoints[2].Values, (std::vector<double>{3, 3, -0.5}));
}

// The two kinds of record treat Defined differently. An undefined best found record still has its
// values compared, so a new point must beat them; an undefined best feasible record is taken by
// the next feasible point, whatever its objective value.
TEST_F(SpecialPoints, AnInvalidatedBestPointStaysTheBenchmark)
{
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK);
        offer(point(3, 3, 0)); // COST 6
    }
    // The objectives workshop switches COST to maximising and invalidates its best points.
    Objs[0].BoundType = c_Maximize;
    BestFoundPoints[0].Defined = false;
    BestFeasiblePoints[0].Defined = false;
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "This point was made the best found feasible point for 1 of 3 Objectives.");
    EXPECT_TRUE(offer(point(2, 2, 0))) << "COST 4 is worse than the invalidated 6";
    EXPECT_FALSE(BestFoundPoints[0].Defined);
    EXPECT_EQ(BestFeasiblePoints[0].Values, (std::vector<double>{2, 2, 0})) << "an undefined best feasible is replaced";
    prompts.answer(Answer::OK, "This point was made the best found point for 1 of 3 Objectives.\r\n"
                               "This point was made the best found feasible point for 1 of 3 Objectives.");
    // COST 7 beats both the 6 of the undefined best found record and the 4 just stored as best
    // feasible. PROFIT 3 and RISK 0 tie, so each line says 1 of 3.
    EXPECT_TRUE(offer(point(3, 4, 0))); // COST 7 > 6
    EXPECT_TRUE(BestFoundPoints[0].Defined);
    EXPECT_EQ(BestFoundPoints[0].Values, (std::vector<double>{3, 4, 0}));
}

TEST_F(SpecialPoints, TheResultCountsEveryReplacementSinceTheReset)
{
    // The update is called directly, because offer would reset the counters before each point and
    // hide the running total.
    ResetSpecialPointCounters();
    PointData first = point(1, 1, 0);
    EXPECT_TRUE(UpdateSpecialPoints(first));
    PointData same = point(1, 1, 0);
    EXPECT_TRUE(UpdateSpecialPoints(same)) << "nothing replaced by this call, but since the reset";
    EXPECT_EQ(ClosestUpdateCount, 1);
    EXPECT_EQ(BestFoundUpdateCount, 3);
    // The sum 3.5 leaves a shortfall of 0.5 instead of 2, so the closest point is replaced. It is
    // still infeasible, which is why the report below has no line about feasible points.
    PointData closer = point(2, 1.5, 0);
    UpdateSpecialPoints(closer);
    EXPECT_EQ(ClosestUpdateCount, 2);

    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "A new point closest to feasibility has been recorded.\r\n"
                               "There were new best found points\r\n");
    ReportNewSpecialPoints();
    ResetSpecialPointCounters();
    ReportNewSpecialPoints(); // nothing to report
    PointData again = point(2, 1.5, 0);
    EXPECT_FALSE(UpdateSpecialPoints(again));
}

TEST_F(SpecialPoints, SamplingReportsEachKindOfReplacement)
{
    ResetSpecialPointCounters();
    // Each point is copied out of the list because UpdateSpecialPoints writes into its argument.
    // The first is infeasible and fills the best found records; the second is feasible, so it
    // becomes the closest point and fills the best feasible records.
    for (PointData p : {point(1, 1, 0), point(3, 3, 0)})
        UpdateSpecialPoints(p);
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "A new point closest to feasibility has been recorded.\r\n"
                               "There were new best found points\r\nThere were new best found feasible points");
    ReportNewSpecialPoints();
}

// The closest record does not depend on objectives. BestPointsInitialized is set although both
// lists stay empty, and the message has no best found line. The second point is feasible too, so
// it ties and is not taken.
TEST_F(SpecialPoints, WithoutObjectivesOnlyTheClosestPointIsKept)
{
    setModel(false);
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, kMadeClosest);
    EXPECT_TRUE(offer(point(2, 2, 0)));
    EXPECT_TRUE(BestPointsInitialized);
    EXPECT_TRUE(BestFoundPoints.empty());
    EXPECT_TRUE(BestFeasiblePoints.empty());
    EXPECT_FALSE(offer(point(3, 3, 0)));
}

// One defined record is enough to stop the whole fill: the message is shown and even the untouched
// records, such as index 1, get no name.
TEST_F(SpecialPoints, FillingOverStoredPointsSaysTheyAlmostGotErased)
{
    BestFoundPoints.resize(3);
    BestFoundPoints[0] = point(1, 2, 3);
    BestFeasiblePoints.resize(3);
    BestFeasiblePoints[0] = point(4, 5, 6);
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "ERROR:  best found points almost got erased!  Please report how this occurred");
    InitBestFoundPoints();
    prompts.answer(Answer::OK, "ERROR:  best found points almost got erased!  Please report how this occured");
    InitBestFeasiblePoints();
    EXPECT_EQ(BestFoundPoints[0].Name, "offered") << "the records are left as they are";
    EXPECT_EQ(BestFoundPoints[1].Name, "");
    EXPECT_EQ(prompts.last().title, "Varnix");
}

// A list of the wrong length is brought to one record per objective. Until a point is stored the
// name reads "Best found for COST"; a stored point changes it to the "Best found point for" form.
TEST_F(SpecialPoints, FirstFillKeepsTheValuesAndClearsTheFlags)
{
    BestFoundPoints.resize(1);
    BestFoundPoints[0].Values = {7, 7, 7};
    BestFoundPoints[0].InfeasKnown = BestFoundPoints[0].EvalErrsKnown = BestFoundPoints[0].ObjGradientKnown = true;
    InitBestFoundPoints();
    ASSERT_EQ(BestFoundPoints.size(), 3u);
    const PointData& p = BestFoundPoints[0];
    EXPECT_EQ(p.Name, "Best found for COST");
    EXPECT_EQ(p.Description, "Best found point for objective COST");
    EXPECT_FALSE(p.Defined || p.InfeasKnown || p.EvalErrsKnown || p.ObjGradientKnown);
    EXPECT_EQ(p.Values, (std::vector<double>{7, 7, 7}));
}

// An empty list has no index at all, while a list with records is checked only at its upper end,
// so -5 counts as present among three. The last case needs the full 64 bits: cut to 32 bits,
// 1000000000000 becomes -727379968, which would pass as a negative index.
TEST_F(SpecialPoints, ArrayHasIndex)
{
    const std::vector<PointData> none, three(3);
    const struct {
        const std::vector<PointData>* points;
        std::int64_t index;
        bool has;
    } cases[] = {{&none, 0, false}, {&none, -1, false}, {&three, -5, true}, {&three, 0, true},
                 {&three, 2, true},  {&three, 3, false}, {&three, 1000000000000, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ArrayHasIndex(*c.points, c.index), c.has) << c.points->size() << " " << c.index;
}

TEST_F(SpecialPoints, BlankRecordsAndUserPointCount)
{
    PointData p = point(1, 2, 3);
    p.ConErrs = {4};
    p.InfeasKnown = true;
    p.SINF = 3;
    // Values are set to zero, not removed, and ObjGradient comes back with three zeros though it
    // was never filled. ConErrs is emptied instead.
    ClearPointRecord(p);
    EXPECT_FALSE(p.Defined || p.InfeasKnown || p.EvalErrsKnown || p.ObjGradientKnown);
    EXPECT_EQ(p.Name, "");
    EXPECT_EQ(p.Values, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(p.ObjGradient, (std::vector<double>{0, 0, 0}));
    EXPECT_TRUE(p.ConErrs.empty());
    EXPECT_EQ(p.SINF, 0);

    EXPECT_EQ(GetNumUserPoints(), 0);
    // The count follows the length of the list, so records that hold no point yet are counted too.
    UserPoints.resize(2);
    EXPECT_EQ(GetNumUserPoints(), 2);
    UserPoints.clear();
    EXPECT_EQ(GetNumUserPoints(), 0);
}
