// Copying an MPS model from the library into the model store.
#include "access/ModelDerivations.h"
#include "access/MpsModelCopy.h"
#include "core/ModelStore.h"
#include "lpmodel/LPModel.h"
#include "tests/core/StoreHelpers.h"

#include <gtest/gtest.h>

using namespace varnix;

namespace {

// Two objectives (rows 0 and 3), ranged and one-sided constraints, bounds of every kind.
std::shared_ptr<quillet::LPModel> twoObjectives()
{
    auto m = std::make_shared<quillet::LPModel>();
    for (const char* c : {"X", "Y", "Z"})
        m->AddColumn(c);
    m->SetColType(1, "I");
    m->SetColLowerBound(0, -1e10);  // free below
    m->SetColUpperBound(0, 5.0);
    m->SetColUpperBound(1, 1e20);   // beyond infinity
    m->SetColUpperBound(2, 3.0);
    // The N rows stand between the others, so a row number differs from the index within its kind:
    // CAP is row 1 but constraint 0, DEM is row 4 but constraint 2, and PROFIT is row 3 but
    // objective 1.
    const struct {
        const char* name;
        const char* type;
        double lower, upper;
    } rows[] = {{"COST", "N", -1e10, 1e10}, {"CAP", "L", -1e10, 8}, {"RNG", "R", 1, 4}, {"PROFIT", "N", -1e10, 1e10},
                {"DEM", "G", 2, 1e10},      {"BAL", "E", 0, 0}};
    for (int r = 0; r < 6; ++r) {
        m->AddRow(rows[r].name);
        m->SetRowType(r, rows[r].type);
        m->SetRowLowerBound(r, rows[r].lower);
        m->SetRowUpperBound(r, rows[r].upper);
    }
    // CAP gets Y before X, and X with an explicit zero. The tests rely on both: the order shows in
    // CAP's variable list, and the zero separates listed variables from counted nonzeros.
    const struct {
        int row, col;
        double value;
    } entries[] = {{0, 0, 1}, {0, 2, 2}, {1, 1, 3}, {1, 0, 0.0}, {2, 2, 1}, {2, 0, -1}, {3, 1, 4}, {4, 2, 5}, {5, 0, 1}, {5, 1, -1}};
    for (const auto& e : entries)
        m->AddElement(e.row, e.col, e.value);
    return m;
}

} // namespace

TEST(MpsModelCopy, FillsEveryRecordTheRowMapsAndTheCounts)
{
    engine_test::FreshStore store;
    MpsModel = twoObjectives();
    EXPECT_TRUE(CopyMpsModel()) << "X has no lower bound, Y none above";
    EXPECT_EQ(ModelStats.n_var, 3);
    EXPECT_EQ(ModelStats.n_con, 4);
    EXPECT_EQ(ModelStats.n_obj, 2);
    // Each map goes from an index within the kind to the row number in the library's model, so
    // together they cover rows 0 to 5 once.
    EXPECT_EQ(ConRowMap, (std::vector<std::int32_t>{1, 2, 4, 5}));
    EXPECT_EQ(ObjRowMap, (std::vector<std::int32_t>{0, 3}));

    const VarData& x = Vars[0];
    EXPECT_EQ(x.Name, "X");
    EXPECT_EQ(x.OrigLwrBnd, -1e10);
    EXPECT_EQ(x.TempLwrBnd, -1e10);
    EXPECT_EQ(x.OrigUprBnd, 5);
    EXPECT_EQ(x.VarType, c_Real);
    EXPECT_EQ(Vars[1].VarType, c_Integer);
    EXPECT_EQ(Vars[1].TempUprBnd, 1e20) << "temporary bounds as the library gives them";
    EXPECT_EQ(Vars[1].OrigUprBnd, 1e10) << "original bounds clamped";

    // The variables are expected in the order their elements were added, not sorted, so CAP lists
    // 1 before 0. X stays in that list although its coefficient is zero. A one-sided row keeps
    // 1e10 or -1e10 on its open side.
    const struct {
        const char* name;
        std::int16_t type;
        double low, high;
        std::vector<std::int32_t> vars;
    } cons[] = {{"CAP", c_LessThan, -1e10, 8, {1, 0}},
                {"RNG", c_Interval, 1, 4, {2, 0}},
                {"DEM", c_GreaterThan, 2, 1e10, {2}},
                {"BAL", c_Equality, 0, 0, {0, 1}}};
    for (int i = 0; i < 4; ++i) {
        const FuncData& c = Cons[i];
        EXPECT_EQ(c.Name, cons[i].name);
        EXPECT_EQ(c.BoundType, cons[i].type) << c.Name;
        EXPECT_EQ(c.RhsLow, cons[i].low) << c.Name;
        EXPECT_EQ(c.RhsHigh, cons[i].high) << c.Name;
        EXPECT_EQ(c.VarList, cons[i].vars) << c.Name;
        EXPECT_EQ(c.NumVars, static_cast<std::int32_t>(cons[i].vars.size())) << c.Name;
        EXPECT_EQ(c.AlgShape, c_Linear) << c.Name;
    }
    EXPECT_EQ(Objs[0].Name, "COST");
    EXPECT_EQ(Objs[1].Name, "PROFIT");
    EXPECT_EQ(Objs[1].BoundType, c_Minimize);
    EXPECT_EQ(Objs[1].VarList, (std::vector<std::int32_t>{1}));
    // An objective carries the bounds of its row too, here the infinite ones given to COST.
    EXPECT_EQ(Objs[0].RhsLow, -1e10);
    // CAP gives 1, RNG 2, DEM 1 and BAL 2.
    EXPECT_EQ(CountConNonzeros(), 6) << "the zero coefficient of CAP is left out";
    // COST gives 2 and PROFIT 1.
    EXPECT_EQ(CountObjNonzeros(), 3);
}

TEST(MpsModelCopy, TypeCodesOfUnknownLetters)
{
    engine_test::FreshStore store;
    auto m = std::make_shared<quillet::LPModel>();
    m->AddColumn("A");
    m->AddRow("NEW"); // a row never typed
    MpsModel = m;
    // Both codes are read straight from MpsModel, with no copy made first. A row without a type
    // gives 0, while a column without one counts as real.
    EXPECT_EQ(MpsRowTypeCode(0), 0);
    EXPECT_EQ(MpsColTypeCode(0), c_Real);
}

TEST(MpsModelCopy, BoundedModelAndMissingFunctionKinds)
{
    engine_test::FreshStore store;
    auto m = std::make_shared<quillet::LPModel>();
    m->AddColumn("A");
    // Only the upper bound is set. The false result below therefore also shows that a lower bound
    // left alone does not count as infinite.
    m->SetColUpperBound(0, 2.0);
    m->AddRow("R");
    m->SetRowType(0, "N");
    m->AddElement(0, 0, 1);
    MpsModel = m;
    EXPECT_FALSE(CopyMpsModel());
    // With an objective as the only row, the constraint side must come out empty, and counting its
    // nonzeros must cope with that.
    EXPECT_EQ(ModelStats.n_con, 0);
    EXPECT_TRUE(Cons.empty());
    EXPECT_EQ(CountConNonzeros(), 0);
    ReleaseMpsModel();
    EXPECT_EQ(MpsModel, nullptr);
}

TEST(MpsModelCopy, LinksFromTheColumnsAgreeWithLinksFromTheRows)
{
    engine_test::FreshStore store;
    auto m = twoObjectives();
    m->AddElement(4, 0, 2);  // X's column now lists rows 0, 1, 2, 5, 4: out of order
    m->AddElement(1, 1, 7);  // CAP holds Y twice
    MpsModel = m;
    CopyMpsModel();
    // This works on the records the copy has just filled, so it has to follow CopyMpsModel.
    FinishMpsModelCopy();
    // Row 0 is an objective and drops out; rows 1, 2, 5, 4 become constraints 0, 1, 3, 2, and the
    // list must come out ascending.
    EXPECT_EQ(Vars[0].ConList, (std::vector<std::int32_t>{0, 1, 2, 3}));
    // Y's column lists rows 1, 3, 5, 1. Row 3 is an objective, and CAP appears twice because its
    // second entry for Y is kept as a link of its own.
    EXPECT_EQ(Vars[1].ConList, (std::vector<std::int32_t>{0, 0, 3}));
    EXPECT_EQ(Vars[2].ConList, (std::vector<std::int32_t>{1, 2}));

    std::vector<std::vector<std::int32_t>> fromColumns;
    std::vector<std::int32_t> counts;
    // The lists and counts are saved now because BuildVariableFunctionLinks writes the same fields
    // again.
    for (const VarData& v : Vars) {
        fromColumns.push_back(v.ConList);
        counts.push_back(v.NumCons);
    }
    std::vector<std::int32_t> types;
    for (const FuncData& f : Cons)
        types.insert(types.end(), {f.NumReal, f.NumInt, f.NumBin});
    for (const FuncData& f : Objs)
        types.insert(types.end(), {f.NumReal, f.NumInt, f.NumBin});
    // Three numbers for each function, real, integer and binary, with the four constraints before
    // the two objectives. CAP holds X once and the integer Y twice, which gives 1, 2, 0; PROFIT
    // holds only Y, which gives 0, 1, 0.
    EXPECT_EQ(types, (std::vector<std::int32_t>{1, 2, 0, 2, 0, 0, 2, 0, 0, 1, 1, 0, 2, 0, 0, 0, 1, 0}));

    BuildVariableFunctionLinks();
    for (std::size_t v = 0; v < Vars.size(); ++v) {
        EXPECT_EQ(Vars[v].ConList, fromColumns[v]) << Vars[v].Name;
        EXPECT_EQ(Vars[v].NumCons, counts[v]) << Vars[v].Name;
    }
}
