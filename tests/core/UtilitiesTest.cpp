/*
 * Checks the core's small helpers, from rounding and number text to equation texts and the test
 * for a live process. The snapping and equation tests work on global model state, so they make a
 * FreshStore first and fill in what they need before the call. The others need no store.
 */
#include "core/Utilities.h"

#include "core/ModelStore.h"
#include "tests/core/StoreHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

using namespace varnix;
using engine_test::func;
using engine_test::var;

TEST(SnapDiscreteVariables, RoundsBinaryAndIntegerCoordinatesOnly)
{
    engine_test::FreshStore store;
    engine_test::setStore({var("b1", c_Binary), var("b2", c_Binary), var("b3", c_Binary), var("i1", c_Integer),
                           var("i2", c_Integer), var("i3", c_Integer), var("i4", c_Integer), var("r", c_Real),
                           var("odd", 99)},
                          {}, {});
    // In the order of the variables: a binary becomes 0 or 1, with 0.5 going to 1 and -3 to 0. An
    // integer goes to the nearest whole number, halves upwards, so 2.5 gives 3 and -2.5 gives -2.
    // The real and the variable of type 99 keep their values.
    std::vector<double> point = {0.49, 0.5, -3, -0.6, 2.5, -2.5, 7.49, 0.37, 4.6};
    SnapDiscreteVariables(point);
    EXPECT_EQ(point, (std::vector<double>{0, 1, 0, -1, 3, -2, 7, 0.37, 4.6}));
}

TEST(SnapDiscreteVariables, TouchesNoCoordinateBeyondTheModelOrThePoint)
{
    engine_test::FreshStore store;
    engine_test::setStore({var("i1", c_Integer), var("i2", c_Integer)}, {}, {});
    std::vector<double> shortPoint = {1.7};
    SnapDiscreteVariables(shortPoint);
    EXPECT_EQ(shortPoint, std::vector<double>{2});
    std::vector<double> longPoint = {1.7, 1.2, 5.5};
    SnapDiscreteVariables(longPoint);
    EXPECT_EQ(longPoint, (std::vector<double>{2, 1, 5.5}));
}

TEST(FormatScientific, OneDigitBeforeThePointAndOptionalDigitsAfter)
{
    // The digits are an upper limit: trailing zeros go, but the point stays. 9.9996 to three
    // digits rounds to 10.000, which carries into the exponent and gives 1.E+01.
    struct Case {
        double x;
        std::int16_t digits;
        const char* text;
    } cases[] = {
        {12345.678, 3, "1.235E+04"},
        {12345.678, 6, "1.234568E+04"},
        {0.00012, 4, "1.2E-04"},
        {-2.5, 2, "-2.5E+00"},
        {1e100, 3, "1.E+100"},
        {9.9996, 3, "1.E+01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatScientific(c.x, c.digits), c.text) << c.x << " " << c.digits;
}

TEST(MinReal, GivesTheSmallerAndTheFirstWhenEqual)
{
    const double a = 3, b = 3, c = -1;
    EXPECT_EQ(MinReal(a, b), 3);
    EXPECT_EQ(MinReal(a, c), -1);
    EXPECT_EQ(MinReal(c, a), -1);
    // The two zeros compare equal, so only the sign bit tells which argument came back.
    const double negZero = -0.0, posZero = 0.0;
    EXPECT_TRUE(std::signbit(MinReal(negZero, posZero)));  // equal: the first
    EXPECT_FALSE(std::signbit(MinReal(posZero, negZero)));
}

TEST(SafeUBound, LastIndexOrMinusOne)
{
    EXPECT_EQ(SafeUBound(std::vector<double>{}), -1);
    EXPECT_EQ(SafeUBound(std::vector<int>{4, 5, 6}), 2);
}

TEST(GetEqnString, SentencesForTheSourcesWithoutEquations)
{
    engine_test::FreshStore store;
    struct Case {
        std::int16_t sys;
        std::int16_t kind;
        const char* text;
    } cases[] = {
        {1, c_Const, "Viewing a constraint equation is not implemented for AMPL yet"},
        {2, c_Const, "Viewing a constraint equation is not implemented for GAMS yet"},
        {3, c_Const, "Viewing a constraint equation is not implemented for MPL yet"},
        {1, c_Obj, "Viewing an objective equation is not implemented for AMPL yet"},
        {2, c_Obj, "Viewing an objective equation is not implemented for GAMS yet"},
        {3, c_Obj, "Viewing an objective equation is not implemented for MPL yet"},
        {0, c_Obj, ""},
        {5, c_Const, ""},
        {1, 2, "invalid relationship type was passed into function GetEqnString.  Should be c_Const or c_Obj"},
        {4, -1, "invalid relationship type was passed into function GetEqnString.  Should be c_Const or c_Obj"},
    };
    for (const auto& c : cases) {
        // GetEqnString takes the source from this global, not from an argument, so it must be set
        // before each call.
        ModelingSys = c.sys;
        const std::int32_t index = 0;
        EXPECT_EQ(GetEqnString(c.kind, index), c.text) << c.sys << " " << c.kind;
    }
}

TEST(GetEqnString, MpsModelGivesTheEquationOfTheMappedRow)
{
    engine_test::FreshStore store;
    engine_test::setMpsStore();
    const std::int16_t con = c_Const, obj = c_Obj;
    // Constraint 0 stands for row 1 and objective 1 for row 3; an index used unmapped would ask
    // for another row.
    EXPECT_EQ(GetEqnString(con, 0), MpsModel->RowEquation(1));
    EXPECT_EQ(GetEqnString(obj, 1), MpsModel->RowEquation(3));
    EXPECT_NE(GetEqnString(con, 0), GetEqnString(obj, 0));
    EXPECT_NE(GetEqnString(con, 0).find("X1"), std::string::npos);
    // An index beyond the row maps, or no library object, gives no text rather than a crash.
    EXPECT_EQ(GetEqnString(con, 2), "");
    MpsModel.reset();
    EXPECT_EQ(GetEqnString(obj, 0), "");
}

TEST(IsRunning, OwnProcessRunsAndAnEndedOneDoesNot)
{
    EXPECT_TRUE(IsRunning(::getpid()));
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    // A failed fork gives -1, and waitpid(-1) below would wait for just any child.
    ASSERT_GT(child, 0);
    // Ended but not yet reaped: no longer running.
    for (int i = 0; i < 200 && IsRunning(child); ++i)
        ::usleep(5000);
    // An ended child keeps its process id until waitpid collects it, so the id's existence alone
    // does not prove that it runs. The loop above waits about a second at most, 200 turns of 5 ms.
    EXPECT_FALSE(IsRunning(child));
    ::waitpid(child, nullptr, 0);
    EXPECT_FALSE(IsRunning(child));
    EXPECT_FALSE(IsRunning(0));
    EXPECT_FALSE(IsRunning(-5));
    // Cut to a 32-bit pid_t, this number would become 0.
    EXPECT_FALSE(IsRunning(std::int64_t{1} << 40));
}
