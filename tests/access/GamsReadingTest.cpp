// Reading a GAMS model into the store through the bridge's reading procedures, answered by the
// bridge double: every record as the bridge gives it, the bound clamps, and every failure with
// its message and one clean-up of the bridge.
#include "access/Bridges.h"
#include "access/GamsReading.h"
#include "access/Unload.h"
#include "core/AppPath.h"
#include "core/ModelStore.h"
#include "tests/access/BridgeDouble.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <limits>

using namespace varnix;
using platform::Answer;
using testing_support::ScriptedPrompts;

namespace {

// The four texts are used as they stand, with their differences: two spaces before "Aborting" in
// kGVarData, no final full stop in kGNVars.
const char* const kStatistics = "Error in retrieving statistics. Aborting.";
const char* const kGVarData = "Problem with GVarData call in brindo.dll.  Aborting.";
const char* const kGNVars = "Problem with GNVars call in brindo.dll. Aborting";
const char* const kGRowData = "Problem with GRowData in brindo.dll. Aborting.";

// Drives GetGamsModel against the double: a test starts from the well-formed answers, spoils what
// it needs in the control block, loads, and then reads the store and the block.
class GamsReadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetBridgeFolder(VARNIX_BRIDGE_DOUBLES);
        // Opens the same file that the bridge folder leads to. The process then holds one library,
        // and control is the block that the reading procedures consult.
        handle = ::dlopen(VARNIX_BRIDGE_DOUBLES "/libbrindo.so", RTLD_NOW);
        ASSERT_NE(handle, nullptr) << ::dlerror();
        control = reinterpret_cast<BridgeDoubleControlProc>(::dlsym(handle, "BridgeDoubleControlBlock"))();
        ModelingSys = kSysGams;
        wellFormed();
    }
    void TearDown() override
    {
        // The unload comes first, while the library is still open, because it may call the bridge
        // to release its model.
        UnloadModel();
        ::dlclose(handle);
    }
    // n_var 3, n_con 2, n_obj 1, bounds 0 and 10, every function listing variable 1 twice.
    void wellFormed()
    {
        *control = {};
        control->counts[0] = 3;
        control->counts[3] = 2;
        control->counts[4] = 1;
        control->gradientSize = 2;
        control->gradientVarno = 1;
        // The reset leaves the upper bounds at 0, and the double answers for its first four
        // variables from this array, so 10 has to be set here.
        for (double& upper : control->uppers)
            upper = 10;
    }
    // GetGamsModel fails with `text` (exclamation, "Varnix") and one clean-up of the bridge.
    void expectFailure(const std::string& text)
    {
        // Counted as a difference, so clean-ups made before this call don't disturb the check.
        const int cleanupsBefore = control->cleanups;
        prompts.answer(Answer::OK, text);
        EXPECT_FALSE(GetGamsModel());
        EXPECT_EQ(prompts.last().icon, platform::Icon::Exclamation);
        EXPECT_EQ(prompts.last().title, "Varnix");
        EXPECT_EQ(control->cleanups - cleanupsBefore, 1);
        EXPECT_FALSE(ModelIsLoaded);
    }

    engine_test::TempWorkFolder work;
    engine_test::FreshStore store;
    ScriptedPrompts prompts;
    void* handle = nullptr;
    BridgeDoubleControl* control = nullptr;
};

} // namespace

TEST_F(GamsReadingTest, ReadsEveryRecordAsTheBridgeGivesIt)
{
    control->counts[17] = 2; // nzo
    ASSERT_TRUE(GetGamsModel());
    EXPECT_EQ(control->lastFolder, ScratchDir());
    EXPECT_EQ(ModelStats.n_var, 3);
    EXPECT_EQ(ModelStats.nzo, 2);
    ASSERT_EQ(Vars.size(), 3u);
    EXPECT_EQ(Vars[2].Name, "x2");
    EXPECT_EQ(Vars[2].VarType, c_Real);
    EXPECT_EQ(Vars[2].TempUprBnd, 10);
    EXPECT_EQ(Vars[1].NumCons, 4) << "recounted from the lists: twice in each constraint";
    // Two constraints with two entries each give 4. The objective lists variable 1 twice as well
    // but adds nothing here.
    EXPECT_EQ(Vars[1].ConList, (std::vector<std::int32_t>{0, 0, 1, 1}));
    EXPECT_EQ(Vars[0].NumCons, 0) << "not the bridge's count";
    ASSERT_EQ(Cons.size(), 2u);
    EXPECT_EQ(Cons[1].Name, "c1");
    EXPECT_EQ(Cons[1].BoundType, c_LessThan);
    // A less-than constraint has no lower side, so -1E+10 stands for it. This does not make the
    // model unbounded: GamsUnbounded stays false below.
    EXPECT_EQ(Cons[1].RhsLow, -1e10);
    EXPECT_EQ(Cons[1].RhsHigh, 1);
    EXPECT_EQ(Cons[1].VarList, (std::vector<std::int32_t>{1, 1}));
    // Counts list entries rather than distinct variables, so variable 1, listed twice, counts as
    // 2.
    EXPECT_EQ(Cons[1].NumReal, 2);
    EXPECT_EQ(Cons[1].EmpShape, c_ShapeLinear);
    ASSERT_EQ(Objs.size(), 1u);
    EXPECT_EQ(Objs[0].Name, "o0");
    EXPECT_EQ(Objs[0].BoundType, c_Minimize);
    EXPECT_EQ(Objs[0].AlgShape, c_Linear);
    EXPECT_FALSE(GamsUnbounded);
    // After a good read the bridge keeps its model, which later evaluations use; a clean-up
    // belongs to failures and unloading.
    EXPECT_EQ(control->cleanups, 0);
}

TEST_F(GamsReadingTest, ClampsInfiniteBoundsAndMarksTheModelUnbounded)
{
    const double inf = std::numeric_limits<double>::infinity();
    // A lower bound at or below -1E+10, or an upper bound at or above 1E+10, marks the model
    // unbounded, and what lies beyond is moved to that limit. Exactly -1E+10 is stored unchanged
    // but still counts, while -9.9E+9 does not. Upper bounds are limited only from above, so
    // -1E+20 is kept as it is.
    const struct {
        const char* what;
        double lower, upper;
        double storedLower, storedUpper;
        bool unbounded;
    } cases[] = {
        {"-1E+30 and 1E+10", -1e30, 1e10, -1e10, 1e10, true},
        {"exactly -1E+10", -1e10, 5, -1e10, 5, true},
        {"-9.9E+9", -9.9e9, 5, -9.9e9, 5, false},
        {"an infinite upper bound", 0, inf, 0, 1e10, true},
        {"both below -1E+10", -inf, -1e20, -1e10, -1e20, true},
        {"just within", 2, 9.99e9, 2, 9.99e9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wellFormed();
        // With one variable left, the functions must also shrink to one entry naming variable 0.
        // The well-formed two entries naming variable 1 would end the read before the bounds could
        // be checked.
        control->counts[0] = 1;
        control->gradientSize = 1;
        control->gradientVarno = 0;
        control->lowers[0] = c.lower;
        control->uppers[0] = c.upper;
        ASSERT_TRUE(GetGamsModel());
        EXPECT_EQ(Vars[0].OrigLwrBnd, c.storedLower);
        EXPECT_EQ(Vars[0].TempLwrBnd, c.storedLower);
        EXPECT_EQ(Vars[0].OrigUprBnd, c.storedUpper);
        EXPECT_EQ(Vars[0].TempUprBnd, c.storedUpper);
        EXPECT_EQ(GamsUnbounded, c.unbounded);
        UnloadModel();
    }
}

TEST_F(GamsReadingTest, EachFailingCallEndsTheReadWithItsMessage)
{
    // failAt counts from 0 through the constraints and then the objectives. With two constraints,
    // calls 0 and 1 are theirs and call 2 is the objective's; for GVarData, call 2 is the third
    // variable.
    const struct {
        const char* what;
        int failing, failAt;
        const char* message;
    } cases[] = {
        {"GStats", kGStatsFails, -1, kStatistics},
        {"GVarData at the third variable", kGVarDataFails, 2, kGVarData},
        {"GNVars at the first constraint", kGNVarsFails, 0, kGNVars},
        {"GNVars at the objective", kGNVarsFails, 2, kGNVars},
        {"GRowData at the second constraint", kGRowDataFails, 1, kGRowData},
        {"GRowData at the objective", kGRowDataFails, 2, kGRowData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wellFormed();
        control->failing = c.failing;
        control->failAt = c.failAt;
        expectFailure(c.message);
        if (c.failing == kGVarDataFails) {
            EXPECT_EQ(Vars[1].Name, "x1") << "what was read before the failure stays until the unload";
            // Vars already has its three entries when the third call fails, so this index is valid
            // and the name is still empty.
            EXPECT_EQ(Vars[2].Name, "");
        }
        UnloadModel();
    }
}

TEST_F(GamsReadingTest, CountsAndIndexesThatCannotBeUsedEndTheRead)
{
    // The message tells which stage refused the answer: counts at the statistics, sizes at GNVars,
    // indexes at GRowData. The limits are tried just outside: size 4 for three variables, and
    // index 3 where 0 to 2 are valid.
    const struct {
        const char* what;
        // Lambdas without captures convert to this plain function pointer. They run after
        // wellFormed, which would otherwise undo them.
        void (*spoil)(BridgeDoubleControl&);
        const char* message;
    } cases[] = {
        {"a negative count", [](BridgeDoubleControl& c) { c.counts[3] = -1; }, kStatistics},
        {"a negative count of variables of a function", [](BridgeDoubleControl& c) { c.gradientSize = -1; },
         kGNVars},
        {"more variables in a function than in the model", [](BridgeDoubleControl& c) { c.gradientSize = 4; },
         kGNVars},
        {"a variable past the last", [](BridgeDoubleControl& c) { c.gradientVarno = 3; }, kGRowData},
        {"a negative variable index", [](BridgeDoubleControl& c) { c.gradientVarno = -1; }, kGRowData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wellFormed();
        c.spoil(*control);
        expectFailure(c.message);
        UnloadModel();
    }
    // No variables, no constraints, no objectives: an empty model reads.
    wellFormed();
    // gradientSize stays 2 without harm, as there is no function left to ask about.
    control->counts[0] = control->counts[3] = control->counts[4] = 0;
    EXPECT_TRUE(GetGamsModel());
    EXPECT_TRUE(Vars.empty());
}

// Without the fixture, whose SetUp would point the bridge folder at the doubles.
TEST(GamsReadingBridge, AMissingBridgeOrProcedureIsNamed)
{
    engine_test::TempWorkFolder work;
    engine_test::FreshStore store;
    ScriptedPrompts prompts;
    SetBridgeFolder(work.path());
    // No text is given here because the message ends with the loader's own reason, which varies
    // between systems. The fixed beginning is checked below: rfind with position 0 finds the text
    // only at the very start.
    prompts.answer(Answer::OK);
    EXPECT_FALSE(GetGamsModel());
    EXPECT_EQ(prompts.last().text.rfind("The GAMS bridge libbrindo.so could not be loaded. Model loading aborted.\r\n", 0),
              0u);
    EXPECT_NE(prompts.last().text.find("libbrindo.so"), std::string::npos) << "the loader's reason";
    EXPECT_EQ(prompts.last().icon, platform::Icon::Critical);

    // This library loads but has no reading procedures, so the message names the missing procedure
    // instead of the loader's reason.
    SetBridgeFolder(VARNIX_BRIDGE_DOUBLES_EVALUATION_ONLY);
    prompts.answer(Answer::OK, "The GAMS bridge libbrindo.so has no procedure GStats. Model loading aborted.");
    EXPECT_FALSE(GetGamsModel());
    // The folder setting lasts beyond this test, so it is put back for those that follow.
    SetBridgeFolder(VARNIX_BRIDGE_DOUBLES);
}
