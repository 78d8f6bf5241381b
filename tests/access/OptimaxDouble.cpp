/*
 * Builds Optimax objects from a test's script and writes back into that script what was done with
 * them. An installed factory hands out a root; each read through the root is logged and returns
 * the scripted result with a newly built matrix. Root and matrix have deleters that log their
 * release together with the program's references still set at that moment, so a test can check the
 * order in which things are let go.
 */
#include "tests/access/OptimaxDouble.h"

#include "access/MplReading.h"

#include <algorithm>

namespace optimax_double {

namespace {

// "name" and which of the five component references are held at this moment.
std::string releasedNow(const char* name)
{
    using namespace varnix;
    // The digits follow the order of this list, so "matrix 11000" means that only MplRoot and
    // MplModel were still set.
    std::string held;
    for (bool set : {!!MplRoot, !!MplModel, !!MplVariables, !!MplConstraints, !!MplMatrix})
        held += set ? '1' : '0';
    return std::string(name) + " " + held;
}

template <typename Item, typename Flag>
Long countOf(const std::vector<Item>& items, Flag flag)
{
    return static_cast<Long>(std::count_if(items.begin(), items.end(), flag));
}

} // namespace

std::shared_ptr<optimax::Matrix> MakeMatrix(Script& s)
{
    std::vector<std::shared_ptr<optimax::Variable>> variables;
    for (const Variable& v : s.variables)
        variables.push_back(std::make_shared<optimax::Variable>(v.index, v.name, v.lower, v.upper, v.objective,
                                                                v.integer, v.binary));
    std::vector<std::shared_ptr<optimax::Constraint>> constraints;
    std::vector<optimax::Matrix::Row> rows;
    Long nonzeros = 0;
    for (const Constraint& c : s.constraints) {
        constraints.push_back(
            std::make_shared<optimax::Constraint>(c.index, c.name, c.type, c.lower, c.upper, c.nonlinear));
        if (c.index >= 1) {
            // Indexes start at 1 and constraints may come in any order, so the table grows to the
            // largest index seen. If index 3 comes first, rows 1 and 2 stay empty until their own
            // constraints arrive. A constraint with an index below 1 joins the collection but gets
            // no row.
            rows.resize(std::max(rows.size(), static_cast<std::size_t>(c.index)));
            rows[static_cast<std::size_t>(c.index - 1)] = c.coefficients;
        }
        // An explicit zero stays in the row but is not counted.
        nonzeros += countOf(c.coefficients, [](const std::pair<Long, double>& e) { return e.second != 0; });
    }
    // A variable with both flags set counts as binary only.
    const Long integers = countOf(s.variables, [](const Variable& v) { return v.integer != 0 && v.binary == 0; });
    const Long binaries = countOf(s.variables, [](const Variable& v) { return v.binary != 0; });
    const Long ranged = countOf(s.constraints, [](const Constraint& c) { return c.type == 128; });
    const Long nonlinear = countOf(s.constraints, [](const Constraint& c) { return c.nonlinear != 0; });
    // A count set in the script replaces the real one, so a collection can report more or fewer
    // items than it holds.
    auto variableCollection = std::make_shared<optimax::VariableCollection>(
        variables, s.variableCount.value_or(static_cast<Long>(variables.size())), integers, binaries);
    auto constraintCollection = std::make_shared<optimax::ConstraintCollection>(
        constraints, s.constraintCount.value_or(static_cast<Long>(constraints.size())), ranged, nonlinear);
    // Built with new because make_shared takes no deleter. The deleter runs when the last
    // reference goes, and logs before it deletes.
    return std::shared_ptr<optimax::Matrix>(
        new optimax::Matrix(variableCollection, constraintCollection, rows, nonzeros,
                            {s.objectiveName, s.nonlinearObjective, s.maximize}),
        [&s](optimax::Matrix* m) {
            s.released.push_back(releasedNow("matrix"));
            delete m;
        });
}

std::shared_ptr<optimax::Root> MakeRoot(Script& s)
{
    auto reader = [&s](const std::string& folder, const std::string& path) {
        s.calls.push_back("read " + folder + " | " + path);
        // The matrix is handed over even when the scripted result is a failure.
        return optimax::ReadOutcome{s.readResult, MakeMatrix(s), s.errorText};
    };
    return std::shared_ptr<optimax::Root>(new optimax::Root(reader), [&s](optimax::Root* r) {
        s.released.push_back(releasedNow("root"));
        delete r;
    });
}

// Setting the factory returns the one before it, which is kept for the destructor. A null script
// makes creation yield no root at all.
InstalledDouble::InstalledDouble(Script* script)
    : previous_(optimax::SetRootFactory([script]() -> std::shared_ptr<optimax::Root> {
          return script ? MakeRoot(*script) : nullptr;
      }))
{
}

InstalledDouble::~InstalledDouble()
{
    // Nested doubles must end in reverse order of creation, or an older factory would be put back
    // too early.
    optimax::SetRootFactory(previous_);
}

} // namespace optimax_double
