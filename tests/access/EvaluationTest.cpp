/*
 * Checks what EvaluateFunction and EvaluateGradient return and what they leave in the caller's
 * value and vector, for the different sources of a model. A negative result means success; 0 or
 * more means failure. The MPS tests evaluate a small model held in the store, while the AMPL and
 * GAMS tests set a bridge double's control block, make the call, then read back what the double
 * was given. The sources treat a failed gradient differently: MPS and GAMS give n_var zeros, AMPL
 * keeps a finite array the bridge wrote, and MPL or an unknown source leaves the outputs
 * untouched.
 */
#include "access/Evaluation.h"

#include "access/Bridges.h"
#include "core/ModelStore.h"
#include "tests/access/BridgeDouble.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace varnix;
using engine_test::func;
using engine_test::var;

namespace {

// Scripted as bridge answers that report success but carry a number that can't be used.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The MPS model of the store helpers: LIM = 4 X1 - X3, BIG = 1E+308 X2, COST = X1 + 2 X2 + 3 X3,
// PROF = 5 X3.
class MpsEvaluation : public ::testing::Test {
protected:
    // The store member is constructed before SetUp runs, so the model is put into an already fresh
    // store.
    void SetUp() override { engine_test::setMpsStore(); }
    engine_test::FreshStore store;
    // At this point LIM = 4*1 - 3 = 1, COST = 1 + 4 + 9 = 14 and PROF = 5*3 = 15.
    const std::vector<double> point{1, 2, 3};
};

} // namespace

TEST_F(MpsEvaluation, ValuesOfConstraintsAndObjectivesThroughTheRowMaps)
{
    // Constraints and objectives are numbered separately: index 0 means LIM for one kind and COST
    // for the other. Constraint 1 is left out because it overflows at this point.
    struct Case {
        std::int16_t kind;
        std::int32_t index;
        double value;
    } cases[] = {{c_Const, 0, 1}, {c_Obj, 0, 14}, {c_Obj, 1, 15}};
    for (const Case& c : cases) {
        double value = -7;
        EXPECT_LT(EvaluateFunction(c.kind, c.index, point, value), 0) << c.kind << " " << c.index;
        EXPECT_EQ(value, c.value) << c.kind << " " << c.index;
    }
    double value = 0;
    // BIG needs a tiny X2 to stay finite: 1E+308 * 1E-300 = 1E+8. The product is rounded, hence
    // the comparison within a few units in the last place.
    EXPECT_EQ(EvaluateFunction(c_Const, 1, std::vector<double>{0, 1e-300, 0}, value), -1);
    EXPECT_DOUBLE_EQ(value, 1e8);
}

TEST_F(MpsEvaluation, FailedValuesAreZero)
{
    // At X2 = 2 the row BIG would be 2E+308, above the largest double (about 1.8E+308), so it
    // counts as a failure. Index 2 is the first one past the two constraints.
    struct Case {
        const char* what;
        std::int16_t kind;
        std::int32_t index;
    } cases[] = {
        {"overflowing row", c_Const, 1},
        {"relation type 2", 2, 0},
        {"index beyond the constraints", c_Const, 2},
        {"negative index", c_Obj, -1},
    };
    testing_support::ScriptedPrompts prompts; // no message for any of them
    for (const Case& c : cases) {
        double value = 99;
        EXPECT_EQ(EvaluateFunction(c.kind, c.index, point, value), 0) << c.what;
        EXPECT_EQ(value, 0) << c.what;
    }
    double value = 99;
    // One coordinate for three variables: the length of the point is checked even though the
    // function itself is valid.
    EXPECT_EQ(EvaluateFunction(c_Const, 0, std::vector<double>{1}, value), 0) << "short point";
    EXPECT_EQ(value, 0);
    // Done last, since the checks above need the library object.
    MpsModel.reset();
    value = 99;
    EXPECT_EQ(EvaluateFunction(c_Obj, 0, point, value), 0) << "no library object";
    EXPECT_EQ(value, 0);
}

TEST_F(MpsEvaluation, GradientHasOneEntryPerVariable)
{
    // Longer than the model's three variables and filled with 5s, so entries that were not
    // rewritten or cut off would show.
    std::vector<double> gradient(7, 5.0);
    EXPECT_LT(EvaluateGradient(c_Const, 0, point, gradient), 0);
    EXPECT_EQ(gradient, (std::vector<double>{4, 0, -1}));
    EXPECT_LT(EvaluateGradient(c_Obj, 1, point, gradient), 0);
    // The vector still held LIM's 4 and -1 before this call. Variables absent from PROF must be
    // set to 0, not skipped.
    EXPECT_EQ(gradient, (std::vector<double>{0, 0, 5}));
}

TEST_F(MpsEvaluation, FailedGradientIsExactlyNVarZeros)
{
    // Empty, shorter and longer than n_var = 3: the length after a failure must not depend on the
    // length before.
    for (std::size_t before : {0u, 2u, 9u}) {
        std::vector<double> gradient(before, 5.0);
        EXPECT_EQ(EvaluateGradient(c_Const, 5, point, gradient), 0);
        EXPECT_EQ(gradient, (std::vector<double>{0, 0, 0})) << before;
    }
    MpsModel.reset();
    // Already the right length, so the zeros can only come from overwriting, not from resizing.
    std::vector<double> gradient{1, 2, 3};
    EXPECT_EQ(EvaluateGradient(c_Obj, 0, point, gradient), 0);
    EXPECT_EQ(gradient, (std::vector<double>{0, 0, 0}));
}

// Differs from EvaluateFunction, which answers the same relation type silently and sets the value
// to 0: here a message is shown and the vector keeps its two old entries.
TEST_F(MpsEvaluation, GradientOfAnotherRelationTypeShowsAMessage)
{
    testing_support::ScriptedPrompts prompts;
    prompts.answer(platform::Answer::OK, "unexpected RelType (should be Objective or Constraint)");
    std::vector<double> gradient{7, 8};
    EXPECT_EQ(EvaluateGradient(2, 0, point, gradient), 0);
    EXPECT_EQ(gradient, (std::vector<double>{7, 8}));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.last().title, "Varnix");
    EXPECT_EQ(prompts.last().icon, platform::Icon::None);
    EXPECT_EQ(prompts.last().buttons, platform::Buttons::OK);
}

TEST_F(MpsEvaluation, GradientBufferIsReusedFromCallToCall)
{
    std::vector<double> gradient;
    ASSERT_LT(EvaluateGradient(c_Const, 0, point, gradient), 0);
    // Taken after the first call, which has already given the vector room for three entries. From
    // then on neither a success nor a failure may reallocate it, so callers that evaluate
    // repeatedly don't pay for an allocation at every call.
    const double* buffer = gradient.data();
    for (int i = 0; i < 3; ++i) {
        // i % 2 alternates between the two objectives, so the calls write different gradients into
        // the same buffer.
        EvaluateGradient(c_Obj, i % 2, point, gradient);
        EvaluateGradient(c_Const, 9, point, gradient); // a failure
    }
    EXPECT_EQ(gradient.data(), buffer);
}

TEST(Evaluation, MplAndUnknownSourcesAreNeverEvaluated)
{
    engine_test::FreshStore store;
    engine_test::setMpsStore(); // even with a library model present
    // The braces make the plain numbers std::int16_t, as a braced list in a range-for needs a
    // single element type.
    for (std::int16_t sys : {kSysMpl, std::int16_t{0}, std::int16_t{5}}) {
        ModelingSys = sys;
        double value = 42;
        std::vector<double> gradient{1, 2};
        EXPECT_EQ(EvaluateFunction(c_Const, 0, std::vector<double>{1, 2, 3}, value), 0) << sys;
        // The value stays 42: unlike a failed MPS evaluation, these sources return before touching
        // the outputs.
        EXPECT_EQ(value, 42) << sys;
        EXPECT_EQ(EvaluateGradient(c_Const, 0, std::vector<double>{1, 2, 3}, gradient), 0) << sys;
        EXPECT_EQ(gradient, (std::vector<double>{1, 2})) << sys;
    }
}

namespace {

// The bridges are the test doubles built beside the tests, loaded the way the real ones are.
class BridgeEvaluation : public ::testing::Test {
protected:
    // Opens the doubles directly to reach their control blocks. A file opened twice in one process
    // is one library, so a block set here is the one read by the procedures the evaluation code
    // calls. The blocks outlive a test while the library stays loaded, hence the reset to
    // defaults.
    void SetUp() override
    {
        SetBridgeFolder(VARNIX_BRIDGE_DOUBLES);
        ostrel = control(kOstrelLibrary);
        brindo = control(kBrindoLibrary);
        ASSERT_TRUE(ostrel && brindo);
        *ostrel = {};
        *brindo = {};
        // Three variables, to agree with the doubles' default length of 3 and with the three
        // coordinates of point.
        engine_test::setStore({var("x", c_Real), var("y", c_Real), var("z", c_Real)}, {func("c", {0, 1, 2})},
                              {func("o", {0})});
    }
    void TearDown() override
    {
        for (void* h : handles)
            ::dlclose(h);
        // Puts the folder back for the tests that follow, as a test may have pointed it elsewhere.
        SetBridgeFolder(VARNIX_BRIDGE_DOUBLES);
    }
    // Gives null when the library or its symbol is missing and leaves the report to SetUp's
    // ASSERT. The handle is stored before the symbol is looked up, so TearDown closes it in either
    // case.
    BridgeDoubleControl* control(const char* library)
    {
        void* h = ::dlopen((std::string(VARNIX_BRIDGE_DOUBLES) + "/" + library).c_str(), RTLD_NOW);
        if (!h)
            return nullptr;
        handles.push_back(h);
        auto block = reinterpret_cast<BridgeDoubleControlProc>(::dlsym(h, "BridgeDoubleControlBlock"));
        return block ? block() : nullptr;
    }

    engine_test::FreshStore store;
    std::vector<void*> handles;
    BridgeDoubleControl* ostrel = nullptr;
    BridgeDoubleControl* brindo = nullptr;
    const std::vector<double> point{1, 2, 4};
};

} // namespace

TEST_F(BridgeEvaluation, AmplValueFollowsTheBridgeResult)
{
    ModelingSys = kSysAmpl;
    // The bridge's number is passed on, but the value is kept only for a negative result with a
    // finite number: -3 gives -3 and -8, while 4 gives 4 and 0. A claimed success with NaN or
    // infinity is turned into result 0 and value 0.
    struct Case {
        std::int32_t result;
        double bridgeValue;
        std::int16_t expected;
        double value;
    } cases[] = {
        {-1, 2.5, -1, 2.5}, {-3, -8, -3, -8}, {0, 2.5, 0, 0}, {4, 2.5, 4, 0}, {-1, kNaN, 0, 0}, {-1, kInf, 0, 0},
    };
    for (const Case& c : cases) {
        ostrel->result = c.result;
        ostrel->value = c.bridgeValue;
        double value = 11;
        EXPECT_EQ(EvaluateFunction(c_Const, 0, point, value), c.expected) << c.result << " " << c.bridgeValue;
        EXPECT_EQ(value, c.value) << c.result << " " << c.bridgeValue;
    }
    // One call for each of the six cases. The sum 7 = 1 + 2 + 4 shows that the whole point
    // arrived.
    EXPECT_EQ(ostrel->calls, 6);
    EXPECT_EQ(ostrel->lastRelType, c_Const);
    EXPECT_EQ(ostrel->lastIndex, 0);
    EXPECT_EQ(ostrel->lastPointSum, 7);
    EXPECT_EQ(brindo->calls, 0);

    ostrel->result = -1;
    ostrel->value = 1;
    double value = 11;
    EXPECT_EQ(EvaluateFunction(c_Obj, 0, std::vector<double>{1, 2}, value), 0) << "short point";
    EXPECT_EQ(value, 0);
    // Still 6: a short point is refused before the bridge is called, so the bridge can't read past
    // its end.
    EXPECT_EQ(ostrel->calls, 6);
}

TEST_F(BridgeEvaluation, AmplGradientIsLeftAsTheBridgeLeavesIt)
{
    ModelingSys = kSysAmpl;
    ostrel->gradientBase = 10;
    // Longer than the model, so the three entries expected below also show that the vector is cut
    // to n_var.
    std::vector<double> gradient(8, -1.0);
    ostrel->result = -1;
    EXPECT_EQ(EvaluateGradient(c_Obj, 0, point, gradient), -1);
    EXPECT_EQ(gradient, (std::vector<double>{10, 11, 12}));
    EXPECT_EQ(ostrel->lastRelType, c_Obj);

    ostrel->result = 0;
    ostrel->gradientBase = 20;
    EXPECT_EQ(EvaluateGradient(c_Const, 0, point, gradient), 0);
    EXPECT_EQ(gradient, (std::vector<double>{20, 21, 22})) << "a failure keeps the bridge's array";

    ostrel->result = -1;
    // The double adds i to the base, so NaN here makes the whole array NaN.
    ostrel->gradientBase = kNaN;
    EXPECT_EQ(EvaluateGradient(c_Const, 0, point, gradient), 0);
    EXPECT_EQ(gradient, (std::vector<double>{0, 0, 0})) << "a non-finite gradient is a failure";
}

TEST_F(BridgeEvaluation, GamsValueFollowsResultAndErrorFlag)
{
    ModelingSys = kSysGams;
    // Unlike AMPL, result 0 with a clear error flag is success and becomes -1; a non-zero flag
    // turns that 0 into a failure. A negative result succeeds whatever the flag says. Results are
    // clamped to 16 bits, which keeps their sign: plain narrowing would turn 100000 into -31072, a
    // success, and -100000 into 31072, a failure.
    struct Case {
        std::int32_t result, flag;
        double bridgeValue;
        std::int16_t expected;
        double value;
    } cases[] = {
        {0, 0, 3.5, -1, 3.5},         {0, 1, 3.5, 0, 0},           {0, -2, 3.5, 0, 0},
        {-5, 0, 3.5, -5, 3.5},        {-5, 1, 3.5, -5, 3.5},       {7, 0, 3.5, 7, 0},
        {100000, 0, 3.5, 32767, 0},   {-100000, 0, 3.5, -32768, 3.5}, {0, 0, kInf, 0, 0},
        {-5, 0, kNaN, 0, 0},
    };
    for (const Case& c : cases) {
        brindo->result = c.result;
        brindo->errorFlag = c.flag;
        brindo->value = c.bridgeValue;
        double value = 11;
        EXPECT_EQ(EvaluateFunction(c_Obj, 0, point, value), c.expected) << c.result << " " << c.flag;
        EXPECT_EQ(value, c.value) << c.result << " " << c.flag;
    }
    EXPECT_EQ(brindo->lastRelType, c_Obj);
    EXPECT_EQ(brindo->lastPointSum, 7);
    EXPECT_EQ(ostrel->calls, 0);
}

TEST_F(BridgeEvaluation, GamsGradientIsZerosOnFailure)
{
    ModelingSys = kSysGams;
    brindo->gradientBase = 1;
    // Same rules as for the value, but a failure replaces the bridge's array with three zeros,
    // even where the double had written 1, 2, 3. An infinite base makes the entries infinite,
    // which fails although the bridge reported success.
    struct Case {
        std::int32_t result, flag;
        double base;
        std::int16_t expected;
        std::vector<double> gradient;
    } cases[] = {
        {0, 0, 1, -1, {1, 2, 3}},   {-2, 0, 1, -2, {1, 2, 3}}, {0, 1, 1, 0, {0, 0, 0}},
        {3, 0, 1, 3, {0, 0, 0}},    {0, 0, kInf, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        brindo->result = c.result;
        brindo->errorFlag = c.flag;
        brindo->gradientBase = c.base;
        std::vector<double> gradient(5, 9.0);
        EXPECT_EQ(EvaluateGradient(c_Const, 0, point, gradient), c.expected) << c.result << " " << c.flag;
        EXPECT_EQ(gradient, c.gradient) << c.result << " " << c.flag;
    }
}

TEST_F(BridgeEvaluation, AMissingBridgeIsAFailedEvaluation)
{
    engine_test::TempWorkFolder empty(false);
    // A folder without libraries. SetUp's handles keep the doubles loaded in the process, yet they
    // must not be used, as the zero call count below confirms.
    SetBridgeFolder(empty.path());
    ModelingSys = kSysAmpl;
    double value = 5;
    std::vector<double> gradient{4, 4};
    EXPECT_EQ(EvaluateFunction(c_Const, 0, point, value), 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(EvaluateGradient(c_Const, 0, point, gradient), 0);
    // With no bridge to write the array, the AMPL road leaves the vector alone, both entries and
    // length; the GAMS road below still gives n_var zeros.
    EXPECT_EQ(gradient, (std::vector<double>{4, 4}));

    ModelingSys = kSysGams;
    value = 5;
    EXPECT_EQ(EvaluateFunction(c_Const, 0, point, value), 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(EvaluateGradient(c_Const, 0, point, gradient), 0);
    EXPECT_EQ(gradient, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(ostrel->calls + brindo->calls, 0);
    EXPECT_EQ(BridgeProcedure(Bridge::Ostrel, kOstrelFuncVal), nullptr);
}

TEST_F(BridgeEvaluation, ABridgeWithoutTheProcedureIsAFailedEvaluation)
{
    // libostrel.so of the doubles exports no Brindo procedure: look Brindo's names up in it.
    EXPECT_NE(BridgeProcedure(Bridge::Ostrel, kOstrelFuncVal), nullptr);
    // A loaded library that lacks the name gives null, the same answer as a library that could not
    // be loaded, so one null check covers both.
    EXPECT_EQ(BridgeProcedure(Bridge::Ostrel, kBrindoFuncEval), nullptr);
}
