// The gradient on a function's own variables: an MPS row from its elements, the bridges from
// their dense gradient, duplicates, failures and the sources that have none.
#include "access/SparseGradient.h"

#include "access/Bridges.h"
#include "access/Evaluation.h"
#include "core/ModelStore.h"
#include "lpmodel/LPModelFactory.h"
#include "tests/access/BridgeDouble.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <vector>

using namespace varnix;
using engine_test::func;
using engine_test::var;

namespace {

// The calls of a test share the buffer entries, so values left by an earlier call show up when a
// later one fails to replace them.
class SparseGradient : public ::testing::Test {
protected:
    engine_test::FreshStore store;
    const std::vector<double> point{1, 2, 3};
    std::vector<double> entries;
};

} // namespace

TEST_F(SparseGradient, MpsRowsInVarListOrder)
{
    engine_test::setMpsStore(); // LIM = 4 X1 - X3, COST = X1 + 2 X2 + 3 X3, PROF = 5 X3
    struct Case {
        std::int16_t kind;
        std::int32_t index;
        std::vector<double> entries;
    } cases[] = {{c_Const, 0, {4, -1}}, {c_Obj, 0, {1, 2, 3}}, {c_Obj, 1, {5}}};
    for (const Case& c : cases) {
        // Seven junk values are longer than the expected rows, so the call has to resize the
        // buffer as well as overwrite it.
        entries.assign(7, 99);
        EXPECT_EQ(EvaluateSparseGradient(c.kind, c.index, point, entries), -1) << c.kind << " " << c.index;
        EXPECT_EQ(entries, c.entries) << c.kind << " " << c.index;
    }
}

TEST_F(SparseGradient, AVariableTwiceInARowHoldsItsSumInItsFirstEntry)
{
    auto m = quillet::CreateObject(quillet::kLPModelClassId);
    for (const char* c : {"X1", "X2"})
        m->AddColumn(c);
    m->AddRow("R");
    m->SetRowType(0, platform::Variant(std::string("L")));
    // Column 1 gets two elements in this row, 2 and 5, and the function lists variable 1 twice as
    // well. With VarList {1, 0, 1} the first entry takes 2 + 5 = 7, the second takes 3 and the
    // repeat takes 0.
    m->AddElement(0, 1, 2);
    m->AddElement(0, 0, 3);
    m->AddElement(0, 1, 5);
    engine_test::setStore({var("X1", c_Real), var("X2", c_Real)}, {func("R", {1, 0, 1})}, {});
    ModelingSys = kSysMps;
    MpsModel = m;
    ConRowMap = {0};
    EXPECT_EQ(EvaluateSparseGradient(c_Const, 0, point, entries), -1);
    EXPECT_EQ(entries, (std::vector<double>{7, 3, 0}));
    // Its dense gradient agrees: the entries add up to it.
    std::vector<double> dense;
    // The dense gradient goes by variable index instead of list position, hence 3 for X1 before 7
    // for X2.
    ASSERT_EQ(EvaluateGradient(c_Const, 0, std::vector<double>{0, 0}, dense), -1);
    EXPECT_EQ(dense, (std::vector<double>{3, 7}));
    // A row that holds a column its function does not list (the model changed) fails.
    m->AddElement(0, 0, 1);
    Cons[0].VarList = {1};
    EXPECT_EQ(EvaluateSparseGradient(c_Const, 0, point, entries), 0);
    EXPECT_EQ(entries, (std::vector<double>{0}));
}

TEST_F(SparseGradient, AVarListInAnotherOrderThanTheRow)
{
    engine_test::setMpsStore(); // LIM = 4 X1 - X3
    // The entries follow the list, not the columns of the row: variable 2 comes first with -1,
    // then variable 0 with 4.
    Cons[0].VarList = {2, 0};
    EXPECT_EQ(EvaluateSparseGradient(c_Const, 0, point, entries), -1);
    EXPECT_EQ(entries, (std::vector<double>{-1, 4}));
}

TEST_F(SparseGradient, MpsFailures)
{
    engine_test::setMpsStore();
    // BIG = 1E+308 X2 twice would overflow; here the row's own coefficient stays finite.
    EXPECT_EQ(EvaluateSparseGradient(c_Const, 1, point, entries), -1);
    EXPECT_EQ(entries, (std::vector<double>{1e308}));
    // 1e308 + 1e308 exceeds the largest double, about 1.8e308, so the sum for variable 1 is
    // infinite. The failing call still leaves one zero for each list position and no partial sum.
    MpsModel->AddElement(2, 1, 1e308);
    Cons[1].VarList = {1, 1};
    EXPECT_EQ(EvaluateSparseGradient(c_Const, 1, point, entries), 0) << "the sum is not finite";
    EXPECT_EQ(entries, (std::vector<double>{0, 0}));

    entries = {5};
    // Index 2 is past the last constraint, so there is no list to size the result by and it ends
    // up empty. An unknown kind, further down, raises a prompt instead and leaves the buffer as it
    // was.
    EXPECT_EQ(EvaluateSparseGradient(c_Const, 2, point, entries), 0) << "no such constraint";
    EXPECT_TRUE(entries.empty());

    testing_support::ScriptedPrompts prompts;
    prompts.answer(platform::Answer::OK, "unexpected RelType (should be Objective or Constraint)");
    entries = {5};
    EXPECT_EQ(EvaluateSparseGradient(2, 0, point, entries), 0);
    EXPECT_EQ(entries, (std::vector<double>{5})) << "untouched";

    MpsModel.reset();
    EXPECT_EQ(EvaluateSparseGradient(c_Obj, 0, point, entries), 0);
    EXPECT_EQ(entries, (std::vector<double>{0, 0, 0}));
}

TEST_F(SparseGradient, BridgesGatherTheirDenseGradient)
{
    SetBridgeFolder(VARNIX_BRIDGE_DOUBLES);
    std::vector<void*> handles;
    for (auto [sys, library] : {std::pair{kSysAmpl, "libostrel.so"}, std::pair{kSysGams, "libbrindo.so"}}) {
        // Loading a library that is already loaded yields the same instance, so what is set in its
        // control block here reaches the bridge that the evaluation calls.
        void* h = ::dlopen((std::string(VARNIX_BRIDGE_DOUBLES) + "/" + library).c_str(), RTLD_NOW);
        ASSERT_NE(h, nullptr);
        handles.push_back(h);
        BridgeDoubleControl* control =
            reinterpret_cast<BridgeDoubleControlProc>(::dlsym(h, "BridgeDoubleControlBlock"))();
        *control = {};
        control->gradientBase = 10; // entry i is 10 + i
        engine_test::setStore({var("x", c_Real), var("y", c_Real), var("z", c_Real)}, {func("c", {2, 0, 2})},
                              {func("o", {1})});
        ModelingSys = sys;
        EXPECT_EQ(EvaluateSparseGradient(c_Const, 0, point, entries), -1) << library;
        // List {2, 0, 2} picks 10 + 2 and 10 + 0 from the dense gradient, and the repeated
        // variable gets 0, as in an MPS row.
        EXPECT_EQ(entries, (std::vector<double>{12, 10, 0})) << library;
        EXPECT_EQ(EvaluateSparseGradient(c_Obj, 0, point, entries), -1) << library;
        EXPECT_EQ(entries, (std::vector<double>{11})) << library;
        // The sum 1 + 2 + 3 shows that the bridge received the whole point, though the objective
        // lists variable 1 alone.
        EXPECT_EQ(control->lastPointSum, 6) << library;
    }
    for (void* h : handles)
        ::dlclose(h);
}

TEST_F(SparseGradient, AnMplModelHasNone)
{
    engine_test::setStore({var("x", c_Real)}, {func("c", {0})}, {});
    ModelingSys = kSysMpl;
    entries = {4};
    EXPECT_EQ(EvaluateSparseGradient(c_Const, 0, point, entries), 0);
    EXPECT_EQ(entries, (std::vector<double>{4}));
}
