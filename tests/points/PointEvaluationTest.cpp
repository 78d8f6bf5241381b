// Judging a point: slacks, NINF and SINF, the error lists and the status line of each constraint.
#include "points/PointEvaluation.h"

#include "access/Bridges.h"
#include "tests/access/BridgeDouble.h"
#include "tests/core/StoreHelpers.h"
#include "tests/points/LinearModel.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace varnix;
using namespace points_test;

namespace {

// Each test gets a fresh store and fresh point lists, so no constraint, error list or selection
// carries over from one test to the next. Most tests set a small linear model, give
// CurrentPoint.Values one entry per variable, call one of the update functions and then read what
// it left in CurrentPoint and ConstraintDistances.
class PointEvaluation : public ::testing::Test {
protected:
    // One constraint C = x over x in [-100, 100], judged at x.
    void judgeOne(std::int16_t relation, double low, double high, double x)
    {
        // The only term has coefficient 1 on variable 0, so C equals x and a case can be checked
        // by hand: the lower slack is x - low and the upper slack is high - x.
        setLinearModel({{"x", -100, 100}}, {{"C", relation, low, high, {{0, 1}}}}, {});
        CurrentPoint.Values = {x};
        // The model and the values must both be in place by now, because this call judges whatever
        // the store and CurrentPoint hold.
        UpdateCurrentPointConstraintInfo();
    }

    // The store is built before the point lists and destroyed after them, following the order of
    // declaration.
    engine_test::FreshStore store;
    FreshPoints points;
};

// One constraint and what judging it must give. A >= row is judged against low and a <= row
// against high, so the other limit stays 0 in the table; an equality carries its right-hand side
// in both.
struct RelationCase {
    const char* what;
    std::int16_t relation;
    double low, high, x;
    const char* line;
    std::int32_t ninf;
    double sinf;
};

} // namespace

// Two update paths must agree here: UpdateCurrentPointConstraintInfo on the current point and
// CalcPointInfeasibility on a copy of it.
TEST_F(PointEvaluation, EachRelationAtTheEdgesOfItsTolerance)
{
    // A slack of 0.0001 or more is satisfied, one from -0.0001 up to but not including 0.0001 is
    // tight, and a smaller one is violated. The line shows the size of the slack without its sign,
    // and only violated rows add to NINF and SINF. An equality is never satisfied, only tight or
    // violated. An interval goes by its nearer limit: 1 in [-5, 5] has slacks 6 and 4 and shows 4.
    // The edge cases are exact in binary: 0.0002 is twice 0.0001 as a double, so their difference
    // is 0.0001 itself.
    const RelationCase cases[] = {
        {">= satisfied by far", c_GreaterThan, 1, 0, 3.5, "C      (satisfied) 2.5E+00", 0, 0},
        {">= slack exactly 0.0001", c_GreaterThan, 0.0001, 0, 0.0002, "C      (satisfied) 1.E-04", 0, 0},
        {">= slack just below 0.0001", c_GreaterThan, 0, 0, 0.0000999, "C      (tight) 9.99E-05", 0, 0},
        {">= slack exactly -0.0001", c_GreaterThan, 0.0001, 0, 0, "C      (tight) 1.E-04", 0, 0},
        {">= violated", c_GreaterThan, 1, 0, -0.5, "C      (violated) 1.5E+00", 1, 1.5},
        {"<= slack exactly -0.0001", c_LessThan, 0, 0, 0.0001, "C      (tight) 1.E-04", 0, 0},
        {"<= slack exactly 0.0001", c_LessThan, 0, 0.0001, 0, "C      (satisfied) 1.E-04", 0, 0},
        {"<= violated", c_LessThan, 0, 2, 4, "C      (violated) 2.E+00", 1, 2},
        {"= on its right-hand side", c_Equality, 3, 3, 3, "C      (tight) 0.E+00", 0, 0},
        {"= 0.0001 below", c_Equality, 0.0001, 0.0001, 0, "C      (tight) 1.E-04", 0, 0},
        {"= 0.0001 above", c_Equality, 0.0001, 0.0001, 0.0002, "C      (tight) 1.E-04", 0, 0},
        {"= never satisfied", c_Equality, 1, 1, 5, "C      (violated) 4.E+00", 1, 4},
        {"interval inside", c_Interval, -5, 5, 1, "C      (satisfied) 4.E+00", 0, 0},
        {"interval slack exactly 0.0001", c_Interval, 0, 5, 0.0001, "C      (satisfied) 1.E-04", 0, 0},
        {"interval tight at lower", c_Interval, 0, 5, 0.00005, "C      (tight lwr bnd) 5.E-05", 0, 0},
        {"interval tight at upper", c_Interval, 0, 5, 5, "C      (tight upr bnd) 0.E+00", 0, 0},
        {"interval exactly -0.0001 below lower", c_Interval, 0.0001, 5, 0, "C      (tight lwr bnd) 1.E-04", 0, 0},
        {"interval exactly -0.0001 above upper", c_Interval, -5, 0, 0.0001, "C      (tight upr bnd) 1.E-04", 0, 0},
        {"interval below lower", c_Interval, 1, 5, -1, "C      (violated lwr bnd) 2.E+00", 1, 2},
        {"interval above upper", c_Interval, 1, 5, 8, "C      (violated upr bnd) 3.E+00", 1, 3},
        {"relation outside the table", 9, 1, 5, 8, "C      (tight) 0.E+00", 0, 0},
    };
    for (const RelationCase& c : cases) {
        judgeOne(c.relation, c.low, c.high, c.x);
        ASSERT_EQ(ConstraintDistances.lines.size(), 1u) << c.what;
        EXPECT_EQ(ConstraintStatusLine(0), c.line) << c.what;
        EXPECT_EQ(CurrentPoint.NINF, c.ninf) << c.what;
        EXPECT_DOUBLE_EQ(CurrentPoint.SINF, c.sinf) << c.what;
        // A list holding just -1 stands for no evaluation errors; the list is not left empty.
        EXPECT_EQ(CurrentPoint.ConErrs, std::vector<std::int32_t>{-1}) << c.what;
        EXPECT_EQ(ConstraintDistances.selected, 0) << c.what;
        // CalcPointInfeasibility writes into the record it is given, so it works on a copy. When
        // no constraint fails to evaluate, its totals equal those of the current point.
        PointData p = CurrentPoint;
        CalcPointInfeasibility(p);
        EXPECT_EQ(p.NINF, c.ninf) << c.what;
        EXPECT_DOUBLE_EQ(p.SINF, c.sinf) << c.what;
    }
}

TEST_F(PointEvaluation, FailingConstraintsAreErrorsInTheListAndInfeasibleForTheStore)
{
    // Nine constraints x + y >= 1 with i.d. 0 to 8; 3 and 7 cannot be evaluated once t reaches 2.
    std::vector<Constraint> cons;
    // The names carry the index, so a status line that belongs to another row shows up at once.
    for (int i = 0; i < 9; ++i) {
        Terms terms{{0, 1}, {1, 1}};
        // The extra term is kOverflow times t. At t = 5 the product is beyond a double and the row
        // cannot be evaluated; at t = 0 the term is 0 and the row is like the others.
        if (i == 3 || i == 7)
            terms.push_back({2, kOverflow});
        cons.push_back({"ROW" + std::to_string(i), c_GreaterThan, 1, 0, terms});
    }
    setLinearModel({{"x"}, {"y"}, {"t"}},
                   cons, {{"OK", c_Minimize, {{0, 1}}}, {"BAD", c_Minimize, {{2, kOverflow}}}});
    CurrentPoint.Values = {0, 0.5, 5}; // every row violated by 0.5, rows 3 and 7 fail
    // Selecting a row other than the first shows that the list takes its selection from
    // CurrentCon.
    CurrentCon = 4;
    UpdateCurrentPointConstraintInfo();
    EXPECT_EQ(CurrentPoint.ConErrs, (std::vector<std::int32_t>{3, 7}));
    EXPECT_EQ(CurrentPoint.ObjErrs, (std::vector<std::int32_t>{1}));
    // Of the nine rows two fail and are left out, so 7 are violated by 0.5 each, which makes SINF
    // 7 x 0.5 = 3.5.
    EXPECT_EQ(CurrentPoint.NINF, 7);
    EXPECT_DOUBLE_EQ(CurrentPoint.SINF, 3.5);
    EXPECT_TRUE(CurrentPoint.InfeasKnown);
    EXPECT_TRUE(CurrentPoint.EvalErrsKnown);
    ASSERT_EQ(ConstraintDistances.lines.size(), 9u);
    EXPECT_EQ(ConstraintStatusLine(3), "ROW3      (error)");
    EXPECT_EQ(ConstraintStatusLine(4), "ROW4      (violated) 5.E-01");
    EXPECT_EQ(ConstraintStatusLine(8), "ROW8      (violated) 5.E-01");
    EXPECT_EQ(ConstraintDistances.selected, 4);

    PointData p = CurrentPoint;
    CalcPointInfeasibility(p);
    // The 7 violated rows plus the 2 that failed. The failed ones have no known distance, so they
    // raise the count but add nothing to SINF.
    EXPECT_EQ(p.NINF, 9) << "a failed constraint counts as violated here";
    EXPECT_DOUBLE_EQ(p.SINF, 3.5);
    EXPECT_EQ(p.ConErrs, (std::vector<std::int32_t>{3, 7})) << "the error lists are not touched";

    // The start value 99 shows that the slack is written even when the evaluation fails. A return
    // of 0 or more reports the failure; a successful evaluation returns a negative number. With
    // the value taken as 0, the slack of >= 1 is 0 - 1 = -1.
    double slack = 99;
    EXPECT_GE(ConstraintSlack(3, CurrentPoint.Values, slack), 0);
    EXPECT_EQ(slack, -1) << "the slack of the value 0";

    // With t = 0 everything evaluates and x + y = 2 meets each row, so the errors and totals of
    // the previous point must be gone from the same record.
    CurrentPoint.Values = {1, 1, 0};
    UpdateCurrentPointConstraintInfo();
    EXPECT_EQ(CurrentPoint.ConErrs, std::vector<std::int32_t>{-1});
    EXPECT_EQ(CurrentPoint.ObjErrs, std::vector<std::int32_t>{-1});
    EXPECT_EQ(CurrentPoint.NINF, 0);
}

TEST_F(PointEvaluation, TheThreeListFillersDifferInWhatTheyChange)
{
    setLinearModel({{"x"}}, {{"A", c_GreaterThan, 2, 0, {{0, 1}}}, {"B", c_LessThan, 0, 1, {{0, 1}}}},
                   {{"BAD", c_Minimize, {{0, kOverflow}}}});
    // At x = 5, A has slack 5 - 2 = 3 and B has slack 1 - 5 = -4, so one row is violated by 4. The
    // 42 is a marker that only an evaluation of the objectives would replace.
    CurrentPoint.Values = {5};
    CurrentPoint.ObjErrs = {42};
    UpdateCurrentPointInfeasibility();
    EXPECT_EQ(CurrentPoint.NINF, 1);
    EXPECT_EQ(CurrentPoint.SINF, 4);
    EXPECT_EQ(CurrentPoint.ObjErrs, std::vector<std::int32_t>{42}) << "objectives are not evaluated";
    EXPECT_FALSE(CurrentPoint.InfeasKnown);
    EXPECT_FALSE(CurrentPoint.EvalErrsKnown);

    // At x = 0 it is A that is violated, by 2. The lines must follow the new values while NINF and
    // SINF still hold the 1 and 4 found at x = 5.
    CurrentPoint.Values = {0};
    ListConstraintStatus();
    EXPECT_EQ(ConstraintStatusLine(0), "A      (violated) 2.E+00");
    EXPECT_EQ(ConstraintStatusLine(1), "B      (satisfied) 1.E+00");
    EXPECT_EQ(CurrentPoint.NINF, 1) << "the point itself is not changed";
    EXPECT_EQ(CurrentPoint.SINF, 4);

    // This one does write ObjErrs: the marker 42 gives way to -1.
    FindObjectiveEvalErrors();
    EXPECT_EQ(CurrentPoint.ObjErrs, std::vector<std::int32_t>{-1}) << "0 x 1E+308 evaluates";
}

TEST_F(PointEvaluation, WithoutConstraintsNothingIsListedOrSelected)
{
    setLinearModel({{"x"}}, {}, {{"OBJ", c_Minimize, {{0, 1}}}});
    CurrentPoint.Values = {1};
    // A leftover count has to be reset to 0 even though there is no constraint to loop over.
    CurrentPoint.NINF = 3;
    UpdateCurrentPointConstraintInfo();
    EXPECT_EQ(CurrentPoint.NINF, 0);
    EXPECT_EQ(CurrentPoint.SINF, 0);
    EXPECT_EQ(CurrentPoint.ConErrs, std::vector<std::int32_t>{-1});
    EXPECT_TRUE(ConstraintDistances.lines.empty());
    EXPECT_EQ(ConstraintDistances.selected, -1);
}

TEST_F(PointEvaluation, ALineShowsThirtyCharactersOfTheName)
{
    // 29 ASCII characters, then "é" (two bytes) as the 30th character and "ü" as the 31st.
    const std::string name = std::string(29, 'n') + "\xC3\xA9\xC3\xBC" + "tail";
    // The limit counts characters, not bytes: the 30 characters kept take 31 bytes, and a cut
    // after 30 bytes would split the two bytes of the last one. The short name is not padded; six
    // blanks follow either name.
    setLinearModel({{"x"}}, {{name, c_GreaterThan, 0, 0, {{0, 1}}}, {"short", c_GreaterThan, 0, 0, {{0, 1}}}}, {});
    CurrentPoint.Values = {1};
    CurrentCon = -1;
    ListConstraintStatus();
    EXPECT_EQ(ConstraintStatusLine(0), std::string(29, 'n') + "\xC3\xA9" + "      (satisfied) 1.E+00");
    EXPECT_EQ(ConstraintStatusLine(1), "short      (satisfied) 1.E+00");
    EXPECT_EQ(ConstraintDistances.selected, 0) << "line 0 when no constraint is selected";
}

TEST_F(PointEvaluation, TheSlackNeverComesFromAnotherCall)
{
    setLinearModel({{"x"}}, {{"G", c_GreaterThan, 5, 0, {{0, 1}}}}, {});
    double slack = 0;
    // The value 3 against >= 5 gives 3 - 5 = -2, and the negative return says that it was
    // evaluated.
    EXPECT_LT(ConstraintSlack(0, std::vector<double>{3}, slack), 0);
    EXPECT_EQ(slack, -2);
    // An MPL model evaluates nothing and leaves the value alone: the slack is that of v = 0.
    ModelingSys = kSysMpl;
    // The same call as before, so a value of 3 kept from it would give -2 again. Starting from 0
    // gives 0 - 5 = -5.
    EXPECT_EQ(ConstraintSlack(0, std::vector<double>{3}, slack), 0);
    EXPECT_EQ(slack, -5);
}

// Counts the calls that reach the evaluation library, so this test uses a bridge double in place
// of the linear model. The double returns one set value and keeps its counter in a control block
// inside the library.
TEST(PointEvaluationCalls, EveryFunctionIsEvaluatedOnce)
{
    engine_test::FreshStore store;
    FreshPoints points;
    SetBridgeFolder(VARNIX_BRIDGE_DOUBLES);
    // Opening a library that is already loaded gives the same instance, so the control block found
    // here is the one that the bridge's calls use. The handle is closed at the end, after the last
    // use of control.
    void* lib = ::dlopen((std::string(VARNIX_BRIDGE_DOUBLES) + "/libostrel.so").c_str(), RTLD_NOW);
    ASSERT_NE(lib, nullptr);
    auto* control = reinterpret_cast<BridgeDoubleControlProc>(::dlsym(lib, "BridgeDoubleControlBlock"))();
    *control = BridgeDoubleControl{};
    control->value = 0.00005; // tight at the lower limit of every interval row
    // The store is filled directly: three variables, no constraints yet and one objective.
    engine_test::setStore({engine_test::var("x", c_Real), engine_test::var("y", c_Real), engine_test::var("z", c_Real)},
                          {}, {engine_test::func("O", {0})});
    for (int i = 0; i < 4; ++i) {
        FuncData c = engine_test::func("I" + std::to_string(i), {0});
        c.BoundType = c_Interval;
        c.RhsLow = 0;
        c.RhsHigh = 1;
        Cons.push_back(c);
    }
    // The rows were pushed straight into Cons, so the count in ModelStats has to be set to match.
    ModelStats.n_con = 4;
    ModelingSys = kSysAmpl;
    CurrentPoint.Values = {0, 0, 0};
    UpdateCurrentPointConstraintInfo();
    // An interval row has two limits but needs its value once. Evaluating it anew for each limit
    // would give 4 x 2 + 1 = 9 calls.
    EXPECT_EQ(control->calls, 5) << "four constraints and one objective";
    EXPECT_EQ(ConstraintStatusLine(2), "I2      (tight lwr bnd) 5.E-05");
    ::dlclose(lib);
}
