/*
 * Turns short lists of variables, constraints and objectives into a loaded MPS-type model for the
 * points tests. Each function is built twice, as a row of the library model and as a record in the
 * store, and the row maps tie the two together by index. FreshPoints clears the point globals
 * before and after a test.
 */
#include "tests/points/LinearModel.h"

#include "lpmodel/LPModelFactory.h"
#include "points/PointEvaluation.h"
#include "points/PointStore.h"
#include "tests/core/StoreHelpers.h"

#include <gtest/gtest.h>

namespace points_test {

using namespace varnix;

namespace {

// The library's rows and columns have short names of their own ("R0", "C0"), so the store's
// names may be anything.
std::int32_t addRow(quillet::_LPModel& m, const Terms& terms)
{
    // Read before AddRow, the row count is the index of the row about to be added.
    const std::int32_t row = m.NumberOfRows();
    m.AddRow("R" + std::to_string(row));
    for (const auto& [column, coefficient] : terms)
        m.AddElement(row, column, coefficient);
    return row;
}

std::vector<std::int32_t> variablesOf(const Terms& terms)
{
    std::vector<std::int32_t> vars;
    for (const auto& term : terms)
        vars.push_back(term.first);
    return vars;
}

void resetPoints()
{
    ResetPointStore();
    CurrentPoint = {};
    ClosestPoint = {};
    ResetSpecialPointCounters();
    ConstraintDistances = {};
}

} // namespace

void setLinearModel(const std::vector<Variable>& vars, const std::vector<Constraint>& cons,
                    const std::vector<Objective>& objs, std::shared_ptr<quillet::_LPModel> model)
{
    auto m = model ? model : quillet::CreateObject(quillet::kLPModelClassId);
    // A failed assertion returns from this function alone; the calling test runs on.
    ASSERT_TRUE(m);
    std::vector<VarData> varRecords;
    for (const Variable& v : vars) {
        m->AddColumn("C" + std::to_string(varRecords.size()));
        varRecords.push_back(engine_test::var(v.name, c_Real, v.lower, v.upper));
    }
    std::vector<FuncData> conRecords, objRecords;
    std::vector<std::int32_t> conRows, objRows;
    for (const Constraint& c : cons) {
        // Constraints are added before objectives, so in an empty model constraint i is row i and
        // the first objective follows the last constraint.
        conRows.push_back(addRow(*m, c.terms));
        FuncData f = engine_test::func(c.name, variablesOf(c.terms));
        f.BoundType = c.relation;
        f.RhsLow = c.rhsLow;
        f.RhsHigh = c.rhsHigh;
        conRecords.push_back(f);
    }
    for (const Objective& o : objs) {
        objRows.push_back(addRow(*m, o.terms));
        FuncData f = engine_test::func(o.name, variablesOf(o.terms));
        f.BoundType = o.sense;
        objRecords.push_back(f);
    }
    engine_test::setStore(std::move(varRecords), std::move(conRecords), std::move(objRecords));
    ModelingSys = kSysMps;
    MpsModel = m;
    ConRowMap = conRows;
    ObjRowMap = objRows;
    ModelIsLoaded = true;
}

FreshPoints::FreshPoints()
{
    resetPoints();
}

FreshPoints::~FreshPoints()
{
    resetPoints();
}

} // namespace points_test
