/*
 * Copies a model's structure from the component's objects into Vars, Cons, Objs and ModelStats.
 * MplModel must be set before ReadMplStructure is called; the matrix and its collections are
 * fetched from it and stay in the shared pointers until they are replaced or released. Counts come
 * first because they size the store, then the variables, whose order the constraints and the
 * objective need, and last the derived fields. Unusable answers are thrown as a Refusal, and any
 * result but a full read leaves the store empty.
 */
#include "access/MplReading.h"

#include "access/ModelDerivations.h"
#include "access/Unload.h"
#include "core/ModelStore.h"
#include "core/Progress.h"

#include <new>
#include <stdexcept>
#include <vector>

namespace varnix {

bool MplUnbounded = false;
std::shared_ptr<optimax::Root> MplRoot;
std::shared_ptr<optimax::Model> MplModel;
std::shared_ptr<optimax::VariableCollection> MplVariables;
std::shared_ptr<optimax::ConstraintCollection> MplConstraints;
std::shared_ptr<optimax::Matrix> MplMatrix;

void ReleaseMplObjects()
{
    MplRoot.reset();
    MplModel.reset();
    MplVariables.reset();
    MplConstraints.reset();
    MplMatrix.reset();
}

namespace {

using optimax::Constraint;
using optimax::Long;
using optimax::Variable;

// What the component gave cannot be used: the read ends with the reason.
struct Refusal {
    // Not derived from std::exception, so it needs its own handler in ReadMplStructure.
    std::string reason;
};

[[noreturn]] void refuse(std::string reason)
{
    throw Refusal{std::move(reason)};
}

template <typename Pointer>
Pointer present(Pointer object, const std::string& what)
{
    if (!object)
        refuse("the component gave no " + what);
    return object;
}

// Walks a collection: every object with its 0-based position (index - 1), each index from 1 to
// `count` once, as many objects as counted.
template <typename Collection, typename Use>
void forEachByIndex(const Collection& items, Long count, const std::string& what, Use use)
{
    // A negative count would turn into a huge size here; readCounts has refused those before
    // either collection is walked.
    std::vector<bool> seen(static_cast<std::size_t>(count));
    Long yielded = 0;
    for (const auto& item : items) {
        const Long index = item->Index();
        if (index < 1 || index > count)
            refuse("the " + what + " " + item->Name() + " has the index " + std::to_string(index) + ", outside 1 to "
                   + std::to_string(count));
        const auto position = static_cast<std::size_t>(index - 1);
        if (seen[position])
            refuse("two " + what + "s have the index " + std::to_string(index));
        seen[position] = true;
        ++yielded;
        use(*item, static_cast<std::int32_t>(position));
    }
    // The indexes seen are in range and distinct, so the walk can only fall short. With a count of
    // 3 and the indexes 3 and 1, two objects are yielded and the read is refused; otherwise
    // position 1 would keep its default record.
    if (yielded != count)
        refuse("the " + what + "s collection counts " + std::to_string(count) + " but yields "
               + std::to_string(yielded));
}

std::int16_t relationOf(Long typeCode)
{
    // A code outside these four gives 0 and does not end the read.
    switch (typeCode) {
    case 16: return c_Equality;
    case 32: return c_LessThan;
    case 64: return c_GreaterThan;
    case 128: return c_Interval;
    default: return 0;
    }
}

// The variables in the order the collection yields them, with their positions in Vars.
struct VariableOrder {
    std::vector<const Variable*> objects; // kept alive by MplVariables
    // Runs parallel to objects: if the collection yields the indexes 3, 1, 2, this holds 2, 0, 1.
    std::vector<std::int32_t> positions;
};

void readCollections()
{
    MplMatrix = present(MplModel->Matrix(), "matrix");
    MplVariables = present(MplMatrix->Variables(), "variables collection");
    MplConstraints = present(MplMatrix->Constraints(), "constraints collection");
}

void readCounts()
{
    ModelCounts& m = ModelStats;
    m.n_var = MplVariables->Count();
    m.nbv = MplVariables->BinaryCount();
    m.niv = MplVariables->IntegerCount();
    m.n_con = MplConstraints->Count();
    m.n_obj = 1;
    m.nlo = MplMatrix->NonlinearObjective() >= 1 ? 1 : 0;
    m.nranges = MplConstraints->RangedCount();
    m.nlc = MplConstraints->NonlinearCount();
    m.nzc = MplMatrix->NonzeroCount();
    if (m.n_var < 1)
        refuse("the model has no variables");
    if (m.n_con < 0)
        refuse("the constraints collection counts " + std::to_string(m.n_con) + " constraints");
    // Assigning fresh records drops what an earlier model left and gives empty VarLists, which the
    // later steps only append to.
    Vars.assign(static_cast<std::size_t>(m.n_var), VarData{});
    Cons.assign(static_cast<std::size_t>(m.n_con), FuncData{});
    Objs.assign(1, FuncData{});
}

VariableOrder readVariables()
{
    VariableOrder order;
    order.objects.reserve(Vars.size());
    order.positions.reserve(Vars.size());
    forEachByIndex(*MplVariables, ModelStats.n_var, "variable", [&order](const Variable& object, std::int32_t position) {
        VarData& v = Vars[static_cast<std::size_t>(position)];
        v.Name = object.Name();
        // The binary flag is tested first, so a variable with both flags set counts as binary.
        v.VarType = object.BinaryFlag() != 0 ? c_Binary : object.IntegerFlag() != 0 ? c_Integer : c_Real;
        v.OrigLwrBnd = object.LowerBound();
        v.OrigUprBnd = object.UpperBound();
        // One variable is enough to set the flag for the whole model. An upper bound of 1E+20, for
        // example, is stored as 1E+10 and sets it.
        if (ClampOriginalBounds(v))
            MplUnbounded = true;
        order.objects.push_back(&object);
        order.positions.push_back(position);
    });
    return order;
}

// The variables of one constraint: every pair is asked.
void readVariableList(const Constraint& constraint, const VariableOrder& order, FuncData& f)
{
    // This costs one component call per variable for each constraint, so 2000 variables and 1000
    // constraints take two million calls. VarList follows the collection's order, so its positions
    // need not be increasing.
    optimax::Matrix& matrix = *MplMatrix;
    const optimax::Variable* const* const objects = order.objects.data();
    const std::size_t n = order.objects.size();
    for (std::size_t k = 0; k < n; ++k)
        if (matrix.Coefficient(constraint, *objects[k]) != 0.0)
            f.VarList.push_back(order.positions[k]);
    f.NumVars = static_cast<std::int32_t>(f.VarList.size());
}

// False when the user stopped the pass.
bool readConstraints(const VariableOrder& order)
{
    ProgressRun run("Progress: Reading MPL Model", 0, static_cast<float>(Cons.size()));
    bool stopped = false;
    std::int32_t done = 0;
    forEachByIndex(*MplConstraints, ModelStats.n_con, "constraint", [&](const Constraint& object, std::int32_t position) {
        // forEachByIndex has no early exit. After a stop the remaining constraints are still
        // walked and their indexes checked, but nothing more is copied; a bad index found then
        // still ends the read as failed.
        if (stopped)
            return;
        FuncData& f = Cons[static_cast<std::size_t>(position)];
        f.Name = object.Name();
        f.BoundType = relationOf(object.TypeCode());
        f.RhsLow = object.LowerLimit();
        f.RhsHigh = object.UpperLimit();
        // Item takes the 1-based index, hence position + 1. The nonlinear flag is read from this
        // looked-up object, not from the one being walked, so the lookup gets its own null check.
        const auto item = present(MplConstraints->Item(position + 1),
                                  "constraint for the index " + std::to_string(position + 1));
        f.AlgShape = item->NonlinearFlag() != 0 ? c_NonlinearUnknown : c_Linear;
        readVariableList(object, order, f);
        // A stop reported on the last constraint still counts as stopped, although all of them
        // have been copied.
        stopped = run.step(static_cast<float>(++done));
    });
    return !stopped;
}

void readObjective(const VariableOrder& order)
{
    FuncData& f = Objs[0];
    for (std::size_t k = 0; k < order.objects.size(); ++k)
        if (order.objects[k]->ObjectiveCoefficient() != 0.0)
            f.VarList.push_back(order.positions[k]);
    f.NumVars = static_cast<std::int32_t>(f.VarList.size());
    // Counted from the list just built, so it equals the number of variables with a nonzero
    // objective coefficient.
    ModelStats.nzo = f.NumVars;
    f.Name = MplMatrix->ObjectiveName();
    f.BoundType = MplMatrix->Maximize() != 0 ? c_Maximize : c_Minimize;
    f.AlgShape = MplMatrix->NonlinearObjective() == 0 ? c_Linear : c_NonlinearUnknown;
}

MplStructure readStructure()
{
    readCollections();
    readCounts();
    const VariableOrder order = readVariables();
    if (!readConstraints(order))
        return MplStructure::Stopped;
    readObjective(order);
    // Needs the temporary bounds, the algebraic shapes and n_obj set by the steps above; the links
    // built next need the finished VarLists.
    InitDerivedModelFields();
    BuildVariableFunctionLinks();
    return MplStructure::Read;
}

void emptyStore()
{
    Vars.clear();
    Cons.clear();
    Objs.clear();
    ClearModelStats();
}

} // namespace

MplStructure ReadMplStructure(std::string& reason)
{
    MplUnbounded = false;
    // Starts as Failed so that an exception caught below leaves that result standing; reason is
    // written only in those handlers and stays untouched after a full read or a stop.
    MplStructure result = MplStructure::Failed;
    try {
        if (!MplModel)
            refuse("the component gave no model");
        result = readStructure();
    } catch (const Refusal& r) {
        reason = r.reason;
    } catch (const std::bad_alloc&) {
        reason = "there is not enough memory for the model";
    } catch (const std::length_error&) {
        // A vector asked for more elements than it can ever hold throws length_error, not
        // bad_alloc. Both derive from std::exception, so their handlers must come before the
        // general one.
        reason = "there is not enough memory for the model";
    } catch (const std::exception& e) {
        reason = e.what();
    }
    // A stop also ends here, since the constraints may be half copied and the objective is still
    // unread.
    if (result != MplStructure::Read)
        emptyStore();
    return result;
}

} // namespace varnix
