// Reading an MPL model's structure from component objects that the test builds: indexes out of
// order, every type and relation code, both flags, counts and indexes that cannot be used,
// Stop, the release order, and an MPL model that is never evaluated. And the component's
// coefficients: the row kept, other rows, and objects it has no row or column for.
#include "access/Evaluation.h"
#include "access/MplReading.h"
#include "access/Unload.h"
#include "core/ModelStore.h"
#include "core/Progress.h"
#include "tests/access/OptimaxDouble.h"
#include "tests/core/StoreHelpers.h"

#include <gtest/gtest.h>

using namespace varnix;
using optimax::Long;
using optimax_double::Script;
using optimax_double::Variable;

namespace {

// The script holds what the component double will yield. A test edits it, calls read() and then
// looks at the store, so changes must be made before the call.
class MplReadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Variables yielded as 3, 1, 2; constraints as 2, 1.
        script.variables = {{3, "z", 0, 1e20, 0, 1, 1}, {1, "x", -1e10, 4, 2.5}, {2, "y", -3, 3, 0, 1, 0}};
        // Each record gives the index, name, type code, lower and upper limit, nonlinear flag, and
        // pairs of variable index and coefficient. The pair {3, 0} is there to show that a zero
        // coefficient is not listed.
        script.constraints = {{2, "second", 64, 1, 1e10, 0, {{3, 1.5}, {1, -2}}},
                              {1, "first", 16, 5, 5, 0, {{2, 1}, {3, 0}}}};
        ModelingSys = kSysMpl;
    }
    // Runs before the fixture's members are destroyed, so the objects are let go while the script
    // and the installed double still exist.
    void TearDown() override { ReleaseMplObjects(); }

    // Builds a new root and model on each call, so one test can change the script and read again.
    // ReadMplStructure takes no model argument and works from the globals set here.
    MplStructure read()
    {
        MplRoot = optimax::CreateObject(optimax::kRootClassId);
        MplModel = MplRoot->Models()->Add();
        EXPECT_EQ(MplModel->Read("/models/m.mpl"), 0);
        // Cleared so that the text of an earlier failure cannot be taken for this read's.
        reason.clear();
        return ReadMplStructure(reason);
    }
    // A failed read must be all or nothing: besides giving the reason, it leaves no variables,
    // constraints or objectives behind.
    void expectFailure(const std::string& why)
    {
        EXPECT_EQ(read(), MplStructure::Failed);
        EXPECT_EQ(reason, why);
        EXPECT_TRUE(Vars.empty() && Cons.empty() && Objs.empty()) << "the store stays empty";
        EXPECT_EQ(ModelStats.n_var, 0);
    }

    engine_test::TempWorkFolder work;
    engine_test::FreshStore store;
    Script script;
    // Declared after script because it takes its address; members are destroyed in reverse order,
    // so the double goes first.
    optimax_double::InstalledDouble installed{&script};
    std::string reason;
};

} // namespace

TEST_F(MplReadingTest, PlacesEachObjectAtItsIndexAndListsVariablesInCollectionOrder)
{
    ASSERT_EQ(read(), MplStructure::Read) << reason;
    const ModelCounts& m = ModelStats;
    // nzc is 3 because "second" has two nonzero coefficients and "first" has one, its zero not
    // counting. nzo is 1 because only x has an objective coefficient.
    EXPECT_EQ(std::vector<int>({m.n_var, m.nbv, m.niv, m.n_con, m.n_obj, m.nlo, m.nranges, m.nlc, m.nzc, m.nzo}),
              std::vector<int>({3, 1, 1, 2, 1, 0, 0, 0, 3, 1}));
    ASSERT_EQ(Vars.size(), 3u);
    const struct {
        const char* name;
        std::int16_t type;
        double lower, upper;
    } vars[] = {{"x", c_Real, -1e10, 4}, {"y", c_Integer, -3, 3}, {"z", c_Binary, 0, 1e10}};
    // The component counts from 1 and the store from 0, so z, yielded first with index 3, belongs
    // at Vars[2].
    for (std::size_t j = 0; j < 3; ++j) {
        SCOPED_TRACE(vars[j].name);
        EXPECT_EQ(Vars[j].Name, vars[j].name);
        EXPECT_EQ(Vars[j].VarType, vars[j].type);
        EXPECT_EQ(Vars[j].OrigLwrBnd, vars[j].lower);
        EXPECT_EQ(Vars[j].TempLwrBnd, vars[j].lower);
        EXPECT_EQ(Vars[j].OrigUprBnd, vars[j].upper);
        EXPECT_EQ(Vars[j].TempUprBnd, vars[j].upper);
    }
    EXPECT_TRUE(MplUnbounded) << "-1E+10 exactly counts, and 1E+20 is clamped";
    ASSERT_EQ(Cons.size(), 2u);
    // This constraint was yielded last; its index 1 puts it at position 0.
    EXPECT_EQ(Cons[0].Name, "first");
    EXPECT_EQ(Cons[0].BoundType, c_Equality);
    EXPECT_EQ(Cons[0].VarList, (std::vector<std::int32_t>{1})) << "a coefficient of 0 lists nothing";
    EXPECT_EQ(Cons[1].Name, "second");
    EXPECT_EQ(Cons[1].BoundType, c_GreaterThan);
    EXPECT_EQ(Cons[1].RhsLow, 1);
    EXPECT_EQ(Cons[1].RhsHigh, 1e10);
    EXPECT_EQ(Cons[1].VarList, (std::vector<std::int32_t>{2, 0})) << "z before x, as the variables come";
    EXPECT_EQ(Cons[1].NumVars, 2);
    EXPECT_EQ(Cons[1].NumBin, 1);
    EXPECT_EQ(Cons[1].AlgShape, c_Linear);
    EXPECT_EQ(Cons[1].EmpShape, c_ShapeLinear);
    // The read also builds the links. z occurs in "first" only with coefficient 0, so "second" at
    // position 1 is its only entry.
    EXPECT_EQ(Vars[2].ConList, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(Objs[0].Name, "OBJ");
    EXPECT_EQ(Objs[0].VarList, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(Objs[0].BoundType, c_Minimize);
    EXPECT_EQ(Objs[0].AlgShape, c_Linear);
}

TEST_F(MplReadingTest, TypeCodesFlagsAndIndicators)
{
    // The last row is a type code that matches no relation, for which 0 is expected.
    const struct {
        Long type;
        std::int16_t relation;
    } relations[] = {{16, c_Equality}, {32, c_LessThan}, {64, c_GreaterThan}, {128, c_Interval}, {8, 0}};
    script.constraints.clear();
    // Indexes start at 1, and only the fifth constraint carries the nonlinear flag, hence the nlc
    // of 1 below.
    for (Long k = 0; k < 5; ++k)
        script.constraints.push_back({k + 1, "c", relations[k].type, 0, 1, k == 4 ? 1 : 0, {}});
    // The upper bound drops from 1e20 to 1, and the next line lifts x's lower bound to -9.9e9. No
    // bound then reaches 1e10 in size, as the check that MplUnbounded is false requires.
    script.variables[0] = {3, "z", 0, 1, 0, 1, 1}; // both flags: binary
    script.variables[1].lower = -9.9e9;
    script.nonlinearObjective = 1;
    // A value other than 1 shows that the flag is not compared with 1 to choose c_Maximize.
    script.maximize = 7;
    ASSERT_EQ(read(), MplStructure::Read) << reason;
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Cons[i].BoundType, relations[i].relation) << relations[i].type;
    EXPECT_EQ(Cons[4].AlgShape, c_NonlinearUnknown);
    EXPECT_EQ(Cons[4].EmpShape, c_Unknown);
    EXPECT_EQ(Cons[0].NumVars, 0) << "no nonzero coefficient: an empty list, still a constraint";
    EXPECT_EQ(ModelStats.n_con, 5);
    EXPECT_EQ(ModelStats.nlc, 1);
    // Only the constraint of type 128, the interval, counts as a range.
    EXPECT_EQ(ModelStats.nranges, 1);
    EXPECT_EQ(Vars[2].VarType, c_Binary);
    EXPECT_EQ(ModelStats.nlo, 1);
    EXPECT_EQ(Objs[0].AlgShape, c_NonlinearUnknown);
    EXPECT_EQ(Objs[0].BoundType, c_Maximize);
    EXPECT_FALSE(MplUnbounded);

    script.nonlinearObjective = -1; // not linear, and not counted
    for (Variable& v : script.variables)
        v.objective = 0;
    // Reads again into the same store. nlo was 1 after the first read, so the 0 below also shows
    // that counts start anew.
    ASSERT_EQ(read(), MplStructure::Read);
    EXPECT_EQ(ModelStats.nlo, 0);
    EXPECT_EQ(Objs[0].AlgShape, c_NonlinearUnknown);
    EXPECT_EQ(ModelStats.nzo, 0);
    EXPECT_EQ(Objs[0].NumVars, 0);
}

TEST_F(MplReadingTest, IndexesAndCountsThatCannotBeUsedEndTheRead)
{
    // Each case spoils a fresh copy, so that the damage of one does not carry into the next.
    const Script good = script;
    // A collection yielding too few objects is noticed by its total, one yielding too many by an
    // index: with a count of 2, z already lies outside 1 to 2. For the duplicate, y takes the
    // index 3 that z, yielded earlier, already holds.
    const struct {
        const char* what;
        void (*spoil)(Script&);
        std::string reason;
    } cases[] = {
        {"a variable index 0", [](Script& s) { s.variables[1].index = 0; },
         "the variable x has the index 0, outside 1 to 3"},
        {"a variable index past the count", [](Script& s) { s.variables[1].index = 4; },
         "the variable x has the index 4, outside 1 to 3"},
        {"two variables at one index", [](Script& s) { s.variables[2].index = 3; }, "two variables have the index 3"},
        {"fewer variables than counted", [](Script& s) { s.variableCount = 4; },
         "the variables collection counts 4 but yields 3"},
        {"more variables than counted", [](Script& s) { s.variableCount = 2; },
         "the variable z has the index 3, outside 1 to 2"},
        {"a constraint index past the count", [](Script& s) { s.constraints[0].index = 3; },
         "the constraint second has the index 3, outside 1 to 2"},
        {"fewer constraints than counted", [](Script& s) { s.constraintCount = 3; },
         "the constraints collection counts 3 but yields 2"},
        {"a negative count of constraints", [](Script& s) { s.constraintCount = -1; },
         "the constraints collection counts -1 constraints"},
        {"no variables", [](Script& s) { s.variables.clear(); }, "the model has no variables"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The double was given the address of script, so assigning to it is enough and nothing has
        // to be installed again.
        script = good;
        c.spoil(script);
        expectFailure(c.reason);
    }
    // The last case left the script without variables, so it is restored first. An empty
    // constraint collection is allowed, while an empty variable collection is refused.
    script = good;
    script.constraints.clear();
    ASSERT_EQ(read(), MplStructure::Read) << "a model without constraints loads";
    EXPECT_EQ(ModelStats.n_con, 0);
    EXPECT_EQ(Vars[0].NumCons, 0);
}

TEST_F(MplReadingTest, StopEndsTheConstraintsPassWithNothingLoaded)
{
    // Must exist before read(), since it acts as the progress display whose Stop is already
    // pressed.
    engine_test::PressedStop display;
    EXPECT_EQ(read(), MplStructure::Stopped);
    EXPECT_EQ(display.caption, "Progress: Reading MPL Model");
    // One step per constraint, and the script has two.
    EXPECT_EQ(display.steps, 2);
    EXPECT_EQ(display.values, 1) << "stopped after the first constraint";
    EXPECT_TRUE(display.finished);
    // The variables must be absent as well, so a stopped read does not leave half a model.
    EXPECT_TRUE(Vars.empty() && Cons.empty() && Objs.empty());
    EXPECT_EQ(ModelStats.n_var, 0);
}

TEST_F(MplReadingTest, ReleasesItsObjectsInOrder)
{
    ASSERT_EQ(read(), MplStructure::Read);
    // Drops what was recorded so far, so that the list compared below holds only what UnloadModel
    // releases.
    script.released.clear();
    ModelingSys = kSysMpl;
    UnloadModel();
    // The root goes first, while the other four are still held; the matrix (which the model,
    // the last to hold it, gave) goes when none is held any more.
    EXPECT_EQ(script.released, (std::vector<std::string>{"root 01111", "matrix 00000"}));
    EXPECT_FALSE(MplRoot || MplModel || MplVariables || MplConstraints || MplMatrix);
    UnloadModel(); // nothing left to release
}

TEST_F(MplReadingTest, AnMplModelIsNeverEvaluated)
{
    ASSERT_EQ(read(), MplStructure::Read);
    // The start values 7 and {1, 2} are marks: they must still be there after the calls, which
    // shows that nothing was written to the outputs.
    double value = 7;
    std::vector<double> gradient{1, 2};
    const std::vector<double> point(3, 1.0);
    // The model has an objective 0 and a constraint 0, so the result 0 is not due to an index out
    // of range.
    for (std::int16_t kind : {c_Obj, c_Const}) {
        EXPECT_EQ(EvaluateFunction(kind, 0, point, value), 0);
        EXPECT_EQ(EvaluateGradient(kind, 0, point, gradient), 0);
    }
    EXPECT_EQ(value, 7);
    EXPECT_EQ(gradient, (std::vector<double>{1, 2}));
}
