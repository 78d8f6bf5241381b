// What the Points Workshop computes without its window: the special points, the best points,
// the information frame's texts, the evaluation by what a point knows, the bound positions,
// both grids and the point trace.
#include "points/PointsWorkshop.h"

#include "core/ModelCode.h"
#include "core/Trace.h"
#include "points/PointEvaluation.h"
#include "points/PointGrids.h"
#include "points/PointTrace.h"
#include "tests/core/StoreHelpers.h"
#include "tests/points/LinearModel.h"
#include "tests/support/FileText.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

using namespace varnix;
using namespace points_test;
using platform::Answer;
using testing_support::ScriptedPrompts;

namespace {

// x in [0, 10] (temporary [2, 4]), y in [-5, 5], t in [0, 4] (integer); LIM: x + y <= 8;
// BIG: 1E+308 t <= 0, which fails once t reaches 2; objectives COST (min x + 2 y) and RISK
// (min 1E+308 y, failing once y reaches 2).
class PointsWorkshopTest : public ::testing::Test {
protected:
    // Runs before each test body, so a test starts with no objective or constraint selected and
    // with a special point as the source. Tests that need a selection set CurrentObj or CurrentCon
    // themselves.
    void SetUp() override
    {
        setLinearModel({{"x", 0, 10}, {"y", -5, 5}, {"t", 0, 4}},
                       {{"LIM", c_LessThan, 0, 8, {{0, 1}, {1, 1}}}, {"BIG", c_LessThan, 0, 0, {{2, kOverflow}}}},
                       {{"COST", c_Minimize, {{0, 1}, {1, 2}}}, {"RISK", c_Minimize, {{1, kOverflow}}}});
        // Only x gets temporary bounds that differ from its original ones, so x is the variable
        // that shows which pair a routine used: the middle is 5 by the original bounds and 3 by
        // the temporary ones.
        Vars[0].TempLwrBnd = 2;
        Vars[0].TempUprBnd = 4;
        Vars[2].VarType = c_Integer;
        CurrentObj = -1;
        CurrentCon = -1;
        PointSourceKind = PointSource::Special;
        PointSourceIndex = 0;
    }

    // Builds a defined point that carries values but no evaluation: the flags for known figures,
    // NINF and the error lists keep their defaults. A test that needs an evaluated point sets
    // those fields or calls the routine that fills them.
    static PointData point(std::vector<double> values, const std::string& name = "P")
    {
        PointData p;
        p.Defined = true;
        p.Name = name;
        p.Description = "a point";
        p.Values = std::move(values);
        return p;
    }

    // Members are constructed in this order and destroyed in reverse, so the point data is set up
    // after the model store and goes before it. Both exist by the time SetUp fills the model.
    engine_test::FreshStore store;
    FreshPoints points;
};

// Joins one row's cells with bars, so that a whole row can be compared as one string. Row 0 is the
// heading; the variables start at row 1.
std::string gridRow(const GridContent& grid, std::int32_t row)
{
    std::string cells;
    for (std::int32_t c = 0; c < grid.Cols(); ++c)
        cells += (c ? "|" : "") + grid.CellText(row, c);
    return cells;
}

} // namespace

// The middle points are the means of the bounds: x gives (0 + 10) / 2 = 5 by the original bounds
// and (2 + 4) / 2 = 3 by the temporary ones, while y and t give 0 and 2 both times.
TEST_F(PointsWorkshopTest, TheBoundPointsTakeTheirNamesDescriptionsAndValues)
{
    struct Case {
        std::int16_t choice;
        const char* name;
        const char* description;
        std::vector<double> values;
    };
    const std::vector<Case> cases = {
        {0, "variable bounds:  lower", "The point comprised of the lower bounds of all variables", {0, -5, 0}},
        {1, "Point at variable bounds:  middle", "centre of all variable bounds.  The centre-most point.", {5, 0, 2}},
        {2, "variable bounds:  upper", "The point comprised of the upper bounds of all variables", {10, 5, 4}},
        {3, "variable temp bounds:  lower", "The point comprised of the temporary lower bounds of all variables",
         {2, -5, 0}},
        {4, "variable temp bounds:  middle",
         "The point in the centre of all variable temporary bounds.  The centre-most point in the temporary bounds.",
         {3, 0, 2}},
        {5, "variable temp bounds:  upper", "The point comprised of the temporary upper bounds of all variables",
         {4, 5, 4}},
    };
    // COST is selected so that the gradient can be checked too. It is x + 2 y, hence {1, 2, 0},
    // with a zero for t, which it does not use.
    CurrentObj = 0;
    for (const Case& c : cases) {
        // The record starts with foreign values and with both flags set, because MakeSpecialPoint
        // has to replace the values and withdraw the flags. Figures left marked as known would
        // describe the old point.
        PointData p = point({9, 9, 9});
        p.InfeasKnown = p.EvalErrsKnown = true;
        MakeSpecialPoint(c.choice, p);
        EXPECT_TRUE(p.Defined) << c.choice;
        EXPECT_EQ(p.Name, c.name);
        EXPECT_EQ(p.Description, c.description);
        EXPECT_EQ(p.Values, c.values) << c.choice;
        EXPECT_FALSE(p.InfeasKnown);
        EXPECT_FALSE(p.EvalErrsKnown);
        EXPECT_TRUE(p.ObjGradientKnown);
        EXPECT_EQ(p.ObjGradient, (std::vector<double>{1, 2, 0}));
    }
}

TEST_F(PointsWorkshopTest, UndefinedSpecialPointsSayWhy)
{
    // The profiler has no points: name and description only, nothing defined.
    CurrentPoint = point({1, 2, 3}, "before");
    PointData p;
    MakeSpecialPoint(PointChoice::ProfilerB, p);
    EXPECT_FALSE(p.Defined);
    EXPECT_EQ(p.Name, "Profiler point");
    EXPECT_EQ(p.Description, kNoProfilerDescription);
    // The profiler choice must leave the shown point alone, unlike the closest point further down,
    // which does pass through CurrentPoint.
    EXPECT_EQ(CurrentPoint.Values, (std::vector<double>{1, 2, 3}));

    // No sampling yet: the closest point is not defined.
    MakeSpecialPoint(PointChoice::Closest, p);
    EXPECT_FALSE(p.Defined);
    EXPECT_EQ(p.Description, kNoSamplingDescription);

    // A closest point is copied through CurrentPoint.
    ClosestPoint = point({3, 1, 0}, "Closest to feasibility");
    // The same p is used again after two undefined results, so this also shows that a successful
    // call sets Defined again.
    MakeSpecialPoint(PointChoice::Closest, p);
    EXPECT_TRUE(p.Defined);
    EXPECT_EQ(p.Values, (std::vector<double>{3, 1, 0}));
    EXPECT_EQ(CurrentPoint.Name, "Closest to feasibility");
    EXPECT_FALSE(p.ObjGradientKnown); // no objective selected
}

// Each row sets up one reason for having no point, or one success. The objective index picks the
// entry in the list: with objective 1 the second point is loaded, which is why the descriptions
// are set on entry 1.
TEST_F(PointsWorkshopTest, BestPointsByObjectiveAndSampling)
{
    struct Case {
        const char* what;
        std::int16_t choice;
        std::int32_t objective;
        bool initialized;
        bool feasibleDefined;
        bool defined;
        const char* description;
    };
    const std::vector<Case> cases = {
        {"no sampling, item 9", PointChoice::BestFound, 0, false, false, false, kNoSamplingDescription},
        {"no sampling, item 10", PointChoice::BestFeasible, 1, false, false, false, kNoSamplingDescription},
        {"no objective, item 9", PointChoice::BestFound, -1, true, true, false, kNoObjectiveDescription},
        {"no objective, item 10", PointChoice::BestFeasible, -1, true, true, false, kNoObjectiveDescription},
        {"no feasible point", PointChoice::BestFeasible, 1, true, false, false, kNoFeasibleDescription},
        {"best found", PointChoice::BestFound, 1, true, false, true, "best of RISK"},
        {"best feasible", PointChoice::BestFeasible, 1, true, true, true, "feasible for RISK"},
    };
    for (const Case& c : cases) {
        // Clears what the previous row stored. Without it the lists and the initialized flag of
        // one row would carry over into the next.
        ResetPointStore();
        CurrentObj = c.objective;
        if (c.initialized) {
            BestPointsInitialized = true;
            BestFoundPoints = {point({1, 1, 1}), point({2, 2, 2})};
            BestFoundPoints[1].Description = "best of RISK";
            // The feasible list has one entry per objective even when no feasible point exists; an
            // entry that is not defined stands for that. The \"best found\" row keeps it so, which
            // shows that the found point does not depend on a feasible one.
            BestFeasiblePoints = {PointData{}, PointData{}};
            if (c.feasibleDefined) {
                BestFeasiblePoints = {point({3, 3, 3}), point({4, 4, 4})};
                BestFeasiblePoints[1].Description = "feasible for RISK";
            }
        }
        // A named point is shown beforehand so that the failing rows can tell which fields the
        // load touches: Defined and Description change, Name does not.
        CurrentPoint = point({7, 7, 7}, "shown before");
        LoadBestPoint(c.choice);
        EXPECT_EQ(CurrentPoint.Defined, c.defined) << c.what;
        EXPECT_EQ(CurrentPoint.Description, c.description) << c.what;
        if (!c.defined) { // the rest of the record stays as it was
            EXPECT_EQ(CurrentPoint.Name, "shown before") << c.what;
        }
        // The source is recorded for failed loads too, and its index is then the objective as it
        // stands, -1 included. Code that writes a point back must therefore check the index.
        EXPECT_EQ(PointSourceKind, c.choice == PointChoice::BestFound ? PointSource::BestFound : PointSource::BestFeasible);
        EXPECT_EQ(PointSourceIndex, c.objective);
    }
}

// PointSourceKind and PointSourceIndex decide where a point is written. The choice passed along
// matters for the special source, where it separates the closest point from points that are not
// kept.
TEST_F(PointsWorkshopTest, APointGoesBackOnlyToTheRecordItCameFrom)
{
    BestFoundPoints = {point({0, 0, 0}), point({0, 0, 0})};
    // This copies the vector, so the two lists are independent. The checks at the end rely on it:
    // a write to the feasible list must not appear in the found list.
    BestFeasiblePoints = BestFoundPoints;
    UserPoints = {point({0, 0, 0}), point({0, 0, 0})};
    const PointData p = point({1, 2, 3}, "stored");
    PointSourceKind = PointSource::BestFeasible;
    PointSourceIndex = 1;
    StorePointInSource(p, PointChoice::BestFeasible);
    EXPECT_EQ(BestFeasiblePoints[1].Name, "stored");
    PointSourceKind = PointSource::User;
    PointSourceIndex = 0;
    StorePointInSource(p, PointChoice::UserDefined);
    EXPECT_EQ(UserPoints[0].Name, "stored");
    PointSourceIndex = 5; // outside the list: nothing
    StorePointInSource(p, PointChoice::UserDefined);
    EXPECT_EQ(UserPoints.size(), 2u);
    // A special point is kept only as the closest point shown under item 8.
    PointSourceKind = PointSource::Special;
    // The index is within no list here, and for the special source it does not matter: the same
    // index 3 gives no store under TempLower and a store under Closest.
    PointSourceIndex = 3;
    StorePointInSource(p, PointChoice::TempLower);
    EXPECT_FALSE(ClosestPoint.Defined);
    StorePointInSource(p, PointChoice::Closest);
    EXPECT_EQ(ClosestPoint.Name, "stored");
    EXPECT_EQ(BestFoundPoints[0].Name, "P");
    EXPECT_EQ(BestFoundPoints[1].Name, "P");
}

// The four states of what a point knows; known errors without a known infeasibility are a
// state no routine leaves, and are mended with the message.
TEST_F(PointsWorkshopTest, EvaluationByWhatThePointKnows)
{
    struct Case {
        bool infeasKnown;
        bool errsKnown;
        bool message;
        // Evaluation gives 1 and not 2: LIM is exceeded by 9 - 8 = 1 and counts, while BIG
        // overflows at t = 3 and goes into conErrs as index 1 instead.
        std::int32_t ninf;            // after the call
        std::vector<std::int32_t> conErrs;
        // False after the third row, because the objectives' errors have not been looked for.
        // CompleteEvalErrors does that as a separate step.
        bool errsKnownAfter;
    };
    // At (9, 0, 3): LIM violated (9 > 8), BIG fails (an error, not counted in NINF); the stored
    // figures say NINF 7.
    const std::vector<Case> cases = {
        {true, true, false, 7, {-5}, true},     // only the list is rebuilt
        {false, false, false, 1, {1}, true},    // everything
        {true, false, false, 1, {1}, false},    // the constraints, not the objectives' errors
        {false, true, true, 1, {1}, true},      // "A1A1", then everything
    };
    for (const Case& c : cases) {
        CurrentPoint = point({9, 0, 3});
        CurrentPoint.InfeasKnown = c.infeasKnown;
        CurrentPoint.EvalErrsKnown = c.errsKnown;
        CurrentPoint.NINF = 7;
        CurrentPoint.ConErrs = {-5};
        ScriptedPrompts prompts;
        // An answer is queued just for the row that expects the message, and its title and icon
        // are looked at under the same condition below.
        if (c.message)
            prompts.answer(Answer::OK, "unexpected occurence!\r\nVarnix was able to correct, but it is a bug.  Report "
                                       "this bug code number:  A1A1");
        EvaluateShownPoint();
        EXPECT_EQ(CurrentPoint.NINF, c.ninf);
        EXPECT_EQ(CurrentPoint.ConErrs, c.conErrs);
        EXPECT_EQ(CurrentPoint.EvalErrsKnown, c.errsKnownAfter);
        ASSERT_EQ(ConstraintDistances.lines.size(), 2u);
        // Holds in the first row as well, where the stored error list stays {-5}. The list's
        // status for BIG thus comes from the point's values and not from the stored errors.
        EXPECT_EQ(ConstraintStatusCase(1), ConstraintCase::Error);
        if (c.message) {
            EXPECT_EQ(prompts.last().title, "Varnix");
            EXPECT_EQ(prompts.last().icon, platform::Icon::None);
        }
    }
}

// A point arriving with only its infeasibility known (each sampled special point) gets its
// objectives' errors once, marked known and stored.
TEST_F(PointsWorkshopTest, APointWithOnlyItsInfeasibilityGetsItsErrorsOnce)
{
    BestFoundPoints = {point({0, 3, 0}), point({0, 3, 0})};
    BestFoundPoints[1].InfeasKnown = true;
    CurrentPoint = BestFoundPoints[1];
    // These two name the record that receives the completed point. The checks on
    // BestFoundPoints[1] below depend on them.
    PointSourceKind = PointSource::BestFound;
    PointSourceIndex = 1;
    EvaluateShownPoint();
    CompleteEvalErrors(PointChoice::BestFound);
    EXPECT_TRUE(CurrentPoint.EvalErrsKnown);
    EXPECT_EQ(CurrentPoint.ObjErrs, (std::vector<std::int32_t>{1})); // RISK at y = 3
    EXPECT_TRUE(BestFoundPoints[1].EvalErrsKnown);
    EXPECT_EQ(BestFoundPoints[1].ObjErrs, (std::vector<std::int32_t>{1}));
    // The text is the number of entries, not an index. A list holding -1 stands for no errors and
    // counts as 0.
    EXPECT_EQ(ErrorCountText(CurrentPoint.ObjErrs), "1");
    EXPECT_EQ(ErrorCountText({-1}), "0");
    // Known errors are not looked for again.
    CurrentPoint.ObjErrs = {0};
    // The planted {0} is wrong for this point, where a new search would give {1}. It survives
    // because the flag is already set.
    CompleteEvalErrors(PointChoice::BestFound);
    EXPECT_EQ(CurrentPoint.ObjErrs, (std::vector<std::int32_t>{0}));
}

// The constraint list names the constraints of the model it was made for: an unload empties it.
TEST_F(PointsWorkshopTest, AnUnloadEmptiesTheConstraintList)
{
    CurrentPoint = point({1, 1, 1});
    EvaluateShownPoint();
    ASSERT_EQ(ConstraintDistances.lines.size(), 2u);
    ResetPointStore();
    EXPECT_TRUE(ConstraintDistances.lines.empty());
    EXPECT_EQ(ConstraintDistances.selected, -1);
}

TEST_F(PointsWorkshopTest, InformationTexts)
{
    // COST is 1 + 2 * 3 = 7 at this point. RISK is 1E+308 * 3, beyond the range of a double, so
    // its value is reported as an error.
    CurrentPoint = point({1, 3, 0});
    EXPECT_EQ(SelObjValueText(), "no objective selected");
    CurrentObj = 0;
    EXPECT_EQ(SelObjValueText(), "7.E+00");
    CurrentObj = 1;
    EXPECT_EQ(SelObjValueText(), "error finding value");

    // No best points have been put in place yet, but the text still gives a total of 2, which
    // matches the two objectives of the model.
    EXPECT_EQ(NumFeasiblePointsText(PointChoice::BestFound), "0 of 2 best found points are feasible");
    EXPECT_EQ(NumFeasiblePointsText(PointChoice::TempLower), "");
    UserPoints = {point({0, 0, 0}), point({0, 0, 0}), point({0, 0, 0})};
    UserPoints[1].NINF = 2;
    UserPoints[2].Defined = false;
    // The first point counts, the second has NINF 2 and the third is not defined. The undefined
    // point still belongs to the total of 3.
    EXPECT_EQ(NumFeasiblePointsText(PointChoice::UserDefined), "1/3 feasible user-defined points");
    BestPointsInitialized = true;
    BestFoundPoints = {point({0, 0, 0}), point({0, 0, 0})};
    BestFeasiblePoints = {point({0, 0, 0}), PointData{}};
    BestFoundPoints[0].NINF = 1;
    EXPECT_EQ(NumFeasiblePointsText(PointChoice::BestFound), "1 of 2 best found points are feasible");
    // For the feasible list an entry counts when it is defined. The second is a blank record,
    // which leaves 1 of 2.
    EXPECT_EQ(NumFeasiblePointsText(PointChoice::BestFeasible), "1 of 2 best found feasible points are valid");
}

// The position is (x - lower) / (upper - lower). Shares from 0.00001 to 1000000 are written in
// fixed form; zero, negative shares and those outside that range take the exponent form. Equal
// bounds get a text of their own, as there is no range to divide by.
TEST_F(PointsWorkshopTest, BoundPositionTexts)
{
    struct Case {
        double x, lower, upper;
        const char* text;
    };
    const std::vector<Case> cases = {
        {3, 3, 3, "(no range: 0)"},          // equal bounds
        {0, 0, 10, "0.E+00"},                // at the lower bound
        {5, 0, 10, "0.5"},                   // in the middle
        {10, 0, 10, "1."},                   // at the upper bound
        {1E-04, 0, 10, "0.00001"},           // the smallest fixed share
        {9E-05, 0, 10, "9.E-06"},            // below it
        {-5, 0, 10, "-5.E-01"},              // below the range
        {1E+07, 0, 10, "1000000."},          // exactly the largest fixed share
        {1.00001E+07, 0, 10, "1.00001E+06"}, // above it
        {1, 0, 3, "0.333333333"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundPositionText(c.x, c.lower, c.upper), c.text) << c.x << " in " << c.lower << ".." << c.upper;
    // The same value gives two positions: (3 - 2) / (4 - 2) = 0.5 within the temporary bounds and
    // 3 / 10 = 0.3 within the original ones.
    CurrentPoint = point({3, 0, 0});
    std::string temp, orig;
    TempBndPositionText(0, temp);
    OrigBndPositionText(0, orig);
    EXPECT_EQ(temp, "0.5");
    EXPECT_EQ(orig, "0.3");
}

TEST_F(PointsWorkshopTest, ShowOnlyListsAndTheirFallback)
{
    EXPECT_EQ(ShowOnlyVariables(PointShowOnly::All), (std::vector<std::int32_t>{0, 1, 2}));
    // No objective is selected at this stage, so the filter is refused and the list falls back to
    // all variables instead of coming out empty.
    EXPECT_FALSE(ShowOnlyAccepted(PointShowOnly::InSelectedObjective));
    EXPECT_EQ(ShowOnlyVariables(PointShowOnly::InSelectedObjective), (std::vector<std::int32_t>{0, 1, 2}));
    // RISK uses y alone and BIG uses t alone, so each filter must return a single, different
    // index.
    CurrentObj = 1;
    CurrentCon = 1;
    EXPECT_EQ(ShowOnlyVariables(PointShowOnly::InSelectedObjective), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(ShowOnlyVariables(PointShowOnly::InSelectedConstraint), (std::vector<std::int32_t>{2}));
    // Refused although an objective and a constraint are both selected by now, so it is the value
    // 3 itself that is not accepted.
    EXPECT_FALSE(ShowOnlyAccepted(3));
}

TEST_F(PointsWorkshopTest, ThePointGridsCells)
{
    PointGrid grid;
    CurrentObj = 0;
    CurrentCon = 0;
    PointData p = point({3, -5, 2});
    // The gradients must be calculated before Fill. The objective's is kept in the point, together
    // with its known flag, while the constraint's goes into a separate vector that is passed to
    // the grid.
    GetSelObjGradient(p);
    std::vector<double> con;
    GetSelConGradient(p, con);
    grid.Fill({0, 1, 2}, p, true, con, true);
    // One heading row and three variables.
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(gridRow(grid, 0), "variable            |type        |             value|     temp lwr bnd|tmp bnd "
                                "position|    temp upr bnd|     orig lwr bnd|org bnd position|    orig upr bnd|sel "
                                "obj gradient|sel con gradient");
    EXPECT_EQ(gridRow(grid, 1), "x|Real|3.E+00|2.E+00|0.5|4.E+00|0.E+00|0.3|1.E+01|1.E+00|1.E+00");
    EXPECT_EQ(gridRow(grid, 2), "y|Real|-5.E+00|-5.E+00|0.E+00|5.E+00|-5.E+00|0.E+00|5.E+00|2.E+00|1.E+00");
    EXPECT_EQ(gridRow(grid, 3), "t|Integer|2.E+00|0.E+00|0.5|4.E+00|0.E+00|0.5|4.E+00|0.E+00|0.E+00");
    for (std::int32_t c = 0; c < PointGrid::kCols; ++c)
        EXPECT_EQ(grid.Shaded(1, c), c == 2 || c == 3 || c == 4 || c == 5 || c == 9 || c == 10) << c;
    EXPECT_FALSE(grid.Shaded(0, 2));

    // Without a selected objective or constraint, and with a gradient that is not known.
    p.ObjGradientKnown = false;
    // The list holds just variable 2, which therefore stands in row 1: rows follow the order of
    // the list, not the variable's index.
    grid.Fill({2}, p, false, {}, false);
    EXPECT_EQ(grid.CellText(1, 9), "no obj selected");
    EXPECT_EQ(grid.CellText(1, 10), "no con selected");
    // The objective now counts as selected but the point's gradient is not known, which gives
    // \"error\". The cell thus tells a failed gradient apart from a missing selection.
    grid.Fill({2}, p, true, {}, false);
    EXPECT_EQ(grid.CellText(1, 9), "error");
}

// A sort permutes rows that keep their variables; numbers compare as numbers.
TEST_F(PointsWorkshopTest, SortedRowsKeepTheirVariables)
{
    PointGrid grid;
    grid.Fill({0, 1, 2}, point({3, -5, 2}), false, {}, false);
    // The selected cell's column is the sort key. By value, ascending, the order is y (-5), t (2),
    // x (3), or variables 1, 2, 0.
    grid.SetCell(1, 2); // by value
    grid.Sort(false);
    EXPECT_EQ(grid.VariableOfRow(1), 1);
    EXPECT_EQ(grid.VariableOfRow(2), 2);
    EXPECT_EQ(grid.VariableOfRow(3), 0);
    grid.Sort(true);
    EXPECT_EQ(grid.VariableOfRow(1), 0);
    EXPECT_EQ(grid.FindRow("y"), 3);
    // Row 0 is the heading, so FindRow can return 0 for a name it does not find. VariableOfRow
    // answers -1 for the heading and for rows past the end.
    EXPECT_EQ(grid.FindRow("Y"), 0); // case counts
    EXPECT_EQ(grid.VariableOfRow(0), -1);
    EXPECT_EQ(grid.VariableOfRow(4), -1);

    EditPointGrid edit;
    CurrentPoint = point({3, -5, 2});
    edit.Fill({0, 1, 2});
    EXPECT_EQ(gridRow(edit, 0), "variable name              |i.d.|type   |                    value");
    EXPECT_EQ(gridRow(edit, 1), "x|0|Real|3.E+00");
    edit.SetCell(1, 0);
    edit.ExtendSelection(1, 0);
    edit.Sort(true); // names descending: y, x, t
    EXPECT_EQ(edit.VariableOfRow(1), 1);
    EXPECT_EQ(edit.VariableOfRow(3), 2);
    // The value is changed after Fill and Sort and still appears in the cell, so this grid reads
    // CurrentPoint when the text is asked for. Row 1 is y after the sort, hence Values[1].
    CurrentPoint.Values[1] = 1.0 / 3;
    EXPECT_EQ(edit.CellText(1, 3), "3.3333333E-01");
}

// The last position of a field is kept for a blank, so at most width - 1 characters of the text
// remain: at width 6, \"abcdef\" loses its f while \"abcde\" just fits.
TEST_F(PointsWorkshopTest, TraceFields)
{
    struct Case {
        std::string text;
        std::size_t width;
        std::string field;
    };
    const std::vector<Case> cases = {
        {"abc", 6, "abc   "},
        {"abcdef", 6, "abcde "},
        {"abcde", 6, "abcde "},
        {"", 3, "   "},
        {"\xC3\xA9t\xC3\xA9", 4, "\xC3\xA9t\xC3\xA9 "},   // characters, not bytes
        {"\xC3\xA9t\xC3\xA9s", 4, "\xC3\xA9t\xC3\xA9 "},
        {"abcdefghijklmnopqrstuvwxy", 25, "abcdefghijklmnopqrstuvwx "}, // 25 characters: 24 and a blank
    };
    for (const Case& c : cases)
        EXPECT_EQ(PadTraceField(c.text, c.width), c.field) << c.text;
}

class PointTraceTest : public PointsWorkshopTest {
protected:
    // Closes the trace file even when an assertion ends a test early. TearDown runs before the
    // fixture's members are destroyed, so the work folder object still exists at that moment.
    void TearDown() override { CloseTraceFile(); }

    // Traces CurrentPoint with the answer to the distances question; the file's text with the
    // time stamp replaced by "TIME".
    std::string trace(Answer distances)
    {
        // Each call gets a file of its own, so a test that traces twice reads just the text of the
        // latest trace.
        std::string name = work.file("trace" + std::to_string(++traces_) + ".txt");
        EXPECT_NE(OpenTraceFile(name), 0);
        TraceEnabled = 1;
        {
            ScriptedPrompts prompts;
            prompts.answer(distances, "Print constraint distance information?");
            // The stamp is taken on both sides of the trace because the clock may move on in
            // between; the loop below accepts either one. If neither is found the text is returned
            // with its stamp, and an exact comparison then fails.
            const std::string before = TraceTimeAndDate();
            TracePoint();
            const std::string after = TraceTimeAndDate();
            EXPECT_EQ(prompts.last().buttons, platform::Buttons::YesNo);
            EXPECT_EQ(prompts.last().icon, platform::Icon::None);
            // The file is closed before it is read, so that the text read is complete.
            CloseTraceFile();
            std::string text = testing_support::readFile(name);
            for (const std::string& stamp : {before, after}) {
                const auto at = text.find(stamp);
                if (at != std::string::npos)
                    return text.replace(at, stamp.size(), "TIME");
            }
            return text;
        }
    }

    engine_test::TempWorkFolder work;

private:
    int traces_ = 0;
};

const std::string kSeparator(69, '=');
const std::string kDashes50 = "|     " + std::string(50, '-');
const std::string kDashes178 = "|     " + std::string(178, '-');
const std::string kHeading = "|     |variable                 | type | value            | temp lwr bnd    | tmp bnd "
                             "position | temp upr bnd    | orig lwr bnd    | org bnd position | orig upr bnd    | "
                             "gradient value";

// A field of the trace as the test writes it: the text and blanks up to the width.
std::string field(const std::string& text, std::size_t width)
{
    return text + std::string(width - text.size(), ' ');
}

// The cells follow the heading: name, type, value, temporary lower bound, position and upper
// bound, the same three for the original bounds, then the gradient. The tenth cell is read only
// when gradient is true, so nine are enough otherwise.
std::string dataLine(const std::vector<std::string>& cells, bool gradient)
{
    std::string line = "|     |" + field(cells[0], 25) + "| " + cells[1] + "  | " + field(cells[2], 17) + "| " +
                       field(cells[3], 16) + "| " + field(cells[4], 17) + "| " + field(cells[5], 16) + "| " +
                       field(cells[6], 16) + "| " + field(cells[7], 17) + "| " + field(cells[8], 16);
    return gradient ? line + "| " + field(cells[9], 14) : line;
}

TEST_F(PointTraceTest, WithDistancesAndGradient)
{
    Vars[1].Name = "a_name_of_twenty_five_chr"; // 25 characters: cut to 24 and a blank
    ASSERT_EQ(Vars[1].Name.size(), 25u);
    CurrentPoint = point({2.5, -2.5, 0}, "My point");
    CurrentPoint.Description = "about it";
    CurrentObj = 0;
    // Gives the trace its last column. Without a selected objective and this call the data lines
    // end after the original upper bound, as the next test shows.
    GetSelObjGradient(CurrentPoint);
    Cons[0].RhsHigh = 0.0001; // LIM's slack exactly 0.0001 at x + y = 0: satisfied
    // Must follow the change of the right-hand side, since SINF and NINF are calculated from it.
    // The two lines appear in the trace because this call has made the figures known.
    CalcPointInfeasibility(CurrentPoint);
    // The positions follow from the point: x has (2.5 - 2) / 2 = 0.25 and 2.5 / 10 = 0.25, and y
    // has (-2.5 + 5) / 10 = 0.25 twice. BIG is 0 at t = 0, equal to its right-hand side, and so is
    // tight.
    const std::string expected =
        "\r\n" + kSeparator + "\r\n|     POINT TRACE\r\n" + kSeparator + "\r\n|     My point\r\n|     TIME\r\n" +
        kSeparator + "\r\n|\r\n|     DESCRIPTION:  about it\r\n|\r\n|     SINF:  0\r\n|     NINF:  0\r\n|\r\n" +
        kDashes50 + "\r\n|     |Constraint Distances\r\n" + kDashes50 + "\r\n|     |\r\n" +
        "|     |LIM  \xC2\xB7\xC2\xB7\xC2\xB7  1.E-04 (satisfied)\r\n" +
        "|     |BIG  \xC2\xB7\xC2\xB7\xC2\xB7  0.E+00 (tight)\r\n" + kDashes50 + "\r\n|\r\n" + kDashes178 + "\r\n" +
        kHeading + "\r\n" + kDashes178 + "\r\n" +
        dataLine({"x", "Rea", "2.5", "2", "0.25", "4", "0", "0.25", "10", "1"}, true) + "\r\n" +
        dataLine({"a_name_of_twenty_five_ch", "Rea", "-2.5", "-5", "0.25", "5", "-5", "0.25", "5", "2"}, true) +
        "\r\n" + dataLine({"t", "Int", "0", "0", "0.E+00", "4", "0", "0.E+00", "4", "0"}, true) + "\r\n" +
        kDashes178 + "\r\n|\r\n" + kSeparator + "\r\n";
    EXPECT_EQ(trace(Answer::Yes), expected);
}

TEST_F(PointTraceTest, WithoutDistancesInfeasibilityOrGradient)
{
    // The point breaks LIM, as 10 + 5 exceeds 8, but its infeasibility has not been calculated.
    // The trace leaves SINF and NINF out instead of working them out.
    CurrentPoint = point({10, 5, 3}, "Q");
    const std::string text = trace(Answer::No);
    EXPECT_EQ(text.find("Constraint Distances"), std::string::npos);
    EXPECT_EQ(text.find("SINF"), std::string::npos);
    // The line end is part of the search because the 178-dash line begins with the same
    // characters; without it the shorter line would be found inside the longer one.
    EXPECT_EQ(text.find(kDashes50 + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("|     DESCRIPTION:  a point\r\n|\r\n|\r\n" + kDashes178), std::string::npos) << text;
    // Each data line ends after the original upper bound's field, under the full heading.
    EXPECT_NE(text.find(kHeading + "\r\n"), std::string::npos);
    // t = 3 lies at 3 / 4 = 0.75 in both ranges, since its temporary bounds equal the original
    // ones.
    EXPECT_NE(text.find(dataLine({"t", "Int", "3", "0", "0.75", "4", "0", "0.75", "4"}, false) + "\r\n"),
              std::string::npos)
        << text;
}

TEST_F(PointTraceTest, TightViolatedAndFailedConstraints)
{
    // The limits for tight are not symmetric: a slack of 0.0001 already counts as satisfied in the
    // test with distances, while -0.0001 still counts as tight here.
    Cons[0].RhsHigh = -0.0001; // LIM's slack exactly -0.0001 at x + y = 0: tight
    CurrentPoint = point({2.5, -2.5, 3}, "R");
    const std::string text = trace(Answer::Yes);
    EXPECT_NE(text.find("|     |LIM  \xC2\xB7\xC2\xB7\xC2\xB7  -1.E-04 (tight)\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("|     |BIG  \xC2\xB7\xC2\xB7\xC2\xB7  (error (violated))\r\n"), std::string::npos);
    Cons[0].RhsHigh = 8;
    // x + y = 8.5 against 8 leaves a slack of -0.5, well past the tight range, so the constraint
    // is reported as violated.
    CurrentPoint.Values = {4, 4.5, 0};
    EXPECT_NE(trace(Answer::Yes).find("|     |LIM  \xC2\xB7\xC2\xB7\xC2\xB7  -5.E-01 (violated)\r\n"),
              std::string::npos);
}

TEST_F(PointTraceTest, APointThatIsNotDefinedIsNotTraced)
{
    std::string name = work.file("trace.txt");
    ASSERT_NE(OpenTraceFile(name), 0);
    // Tracing is open and enabled, so the empty file at the end is due to the undefined point
    // alone. The helper trace() does not fit here, because it expects the question about
    // distances.
    TraceEnabled = 1;
    CurrentPoint = point({1, 2, 3});
    CurrentPoint.Defined = false;
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "Can not trace this point.  This point is currently invalid.");
        TracePoint();
        EXPECT_EQ(prompts.last().icon, platform::Icon::Exclamation);
        EXPECT_EQ(prompts.last().title, "Varnix");
    }
    CloseTraceFile();
    EXPECT_EQ(testing_support::readFile(name), "");
}
