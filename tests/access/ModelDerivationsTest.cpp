/*
 * Checks the two passes that fill derived fields of the model store: one gives variables and
 * functions their start values, the other links variables to the constraints that use them and
 * counts variable types per function. Each test takes a fresh store, fills it through setStore,
 * runs one pass and reads the results from the global Vars, Cons and Objs. Where leftovers matter,
 * fields are spoiled between setStore and the pass, so that a value which is merely kept would
 * fail.
 */
#include "access/ModelDerivations.h"

#include "core/ModelStore.h"
#include "tests/core/StoreHelpers.h"

#include <gtest/gtest.h>

using namespace varnix;
using engine_test::func;
using engine_test::var;

TEST(InitDerivedModelFields, SetsTheStartValuesOfEveryRecord)
{
    engine_test::FreshStore store;
    engine_test::setStore({var("x", c_Real, -1, 5), var("y", c_Integer, 2, 1e10)},
                          {func("lin", {0}, c_Linear), func("quad", {0, 1}, c_Quadratic),
                           func("gen", {1}, c_GenNonlinear), func("unk", {1}, c_NonlinearUnknown)},
                          {func("olin", {0}, c_Linear), func("oquad", {1}, c_Quadratic)});
    Vars[1].TempLwrBnd = 3; // a temporary bound that differs from the original
    Vars[0].UprBndRedund = c_Necessary;
    Cons[0].Redundancy = c_Redundant;
    InitDerivedModelFields();

    // BestPoint gets one zero per objective, and this model has two.
    for (const VarData& v : Vars)
        EXPECT_EQ(v.BestPoint, (std::vector<double>{0, 0}));
    // The original lower bound of y is 2, so a 3 can only come from the temporary bound.
    EXPECT_EQ(Vars[1].MinSampled, 3);
    EXPECT_EQ(Vars[1].MaxSampled, 1e10);
    EXPECT_EQ(Vars[0].MinSampled, -1);
    EXPECT_EQ(Vars[0].UprBndRedund, c_Unknown);
    EXPECT_EQ(Vars[0].LwrBndRedund, c_Unknown);

    EXPECT_EQ(Cons[0].EmpShape, c_ShapeLinear);
    EXPECT_EQ(Cons[0].EmpEffect, c_EffConvex);
    // Only a linear function has its shape settled without sampling; the quadratic, general and
    // unknown ones start as unknown.
    for (int j = 1; j < 4; ++j) {
        EXPECT_EQ(Cons[j].EmpShape, c_Unknown) << Cons[j].Name;
        EXPECT_EQ(Cons[j].EmpEffect, c_EffUnknown) << Cons[j].Name;
    }
    for (const FuncData& c : Cons) {
        EXPECT_EQ(c.StatText, "?");
        EXPECT_EQ(c.SamplingRole, c_Analyze);
        EXPECT_EQ(c.Redundancy, c_Unknown);
    }
    EXPECT_EQ(Objs[0].EmpShape, c_ShapeLinear);
    EXPECT_EQ(Objs[0].EmpEffect, c_GlobalOptPossible);
    EXPECT_EQ(Objs[1].EmpShape, c_Unknown);
    EXPECT_EQ(Objs[1].EmpEffect, c_EffUnknown);
    for (const FuncData& o : Objs) {
        EXPECT_EQ(o.StatText, "?");
        // Constraints start at c_Analyze and c_Unknown, while objectives are expected to hold 0 in
        // both fields.
        EXPECT_EQ(o.SamplingRole, 0);
        EXPECT_EQ(o.Redundancy, 0);
    }
}

TEST(InitDerivedModelFields, NoObjectiveAllocatesNoBestPoint)
{
    engine_test::FreshStore store;
    // The length of BestPoint follows the number of objectives, so an empty objective list leaves
    // it empty.
    engine_test::setStore({var("x", c_Real), var("y", c_Real)}, {func("c", {0, 1})}, {});
    InitDerivedModelFields();
    EXPECT_TRUE(Vars[0].BestPoint.empty());
    EXPECT_TRUE(Vars[1].BestPoint.empty());
}

TEST(BuildVariableFunctionLinks, ListsConstraintsInOrderAndCountsTypes)
{
    engine_test::FreshStore store;
    engine_test::setStore({var("r", c_Real), var("i", c_Integer), var("b", c_Binary), var("objOnly", c_Real),
                           var("unused", c_Real)},
                          {func("c0", {2, 0}), func("c1", {1, 1, 0}), func("c2", {0, 2})},
                          {func("o0", {3, 0, 1, 2})});
    // Counts and lists from an earlier pass are overwritten.
    Vars[4].NumCons = 7;
    Vars[4].ConList = {1, 2};
    Cons[0].NumReal = 9;
    BuildVariableFunctionLinks();

    EXPECT_EQ(Vars[0].NumCons, 3);
    EXPECT_EQ(Vars[0].ConList, (std::vector<std::int32_t>{0, 1, 2}));
    // A variable repeated in a list is listed once per occurrence.
    EXPECT_EQ(Vars[1].NumCons, 2);
    EXPECT_EQ(Vars[1].ConList, (std::vector<std::int32_t>{1, 1}));
    EXPECT_EQ(Vars[2].ConList, (std::vector<std::int32_t>{0, 2}));
    // Objectives enter no list.
    EXPECT_EQ(Vars[3].NumCons, 0);
    EXPECT_TRUE(Vars[3].ConList.empty());
    EXPECT_EQ(Vars[4].NumCons, 0);
    EXPECT_TRUE(Vars[4].ConList.empty());

    struct Counts {
        std::int32_t real, integer, binary;
    };
    // One row per constraint. Repeats count here too: c1 uses the variables 1, 1, 0, which gives
    // one real and two integers.
    const Counts expected[] = {{1, 0, 1}, {1, 2, 0}, {1, 0, 1}};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(Cons[j].NumReal, expected[j].real) << j;
        EXPECT_EQ(Cons[j].NumInt, expected[j].integer) << j;
        EXPECT_EQ(Cons[j].NumBin, expected[j].binary) << j;
    }
    // Objectives enter no ConList but do get type counts: r and objOnly are the two reals.
    EXPECT_EQ(Objs[0].NumReal, 2);
    EXPECT_EQ(Objs[0].NumInt, 1);
    EXPECT_EQ(Objs[0].NumBin, 1);
}

TEST(BuildVariableFunctionLinks, WorksWithoutObjectivesAndSkipsIndexesOutsideVars)
{
    engine_test::FreshStore store;
    // With two variables only the indexes 0 and 1 are valid, so 5 and -1 must be passed over
    // without ending the pass.
    engine_test::setStore({var("x", c_Integer), var("odd", 99)}, {func("c", {0, 5, -1, 1})}, {});
    BuildVariableFunctionLinks();
    EXPECT_EQ(Vars[0].ConList, std::vector<std::int32_t>{0});
    // A variable of an unknown type is still linked, although no counter includes it.
    EXPECT_EQ(Vars[1].ConList, std::vector<std::int32_t>{0});
    EXPECT_EQ(Cons[0].NumInt, 1);
    EXPECT_EQ(Cons[0].NumReal + Cons[0].NumBin, 0); // another type adds nothing
}
