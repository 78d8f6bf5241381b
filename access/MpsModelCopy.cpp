/*
 * Turns the rows and columns of the MPS library object into the store's variables, constraints and
 * objectives. The two row maps come first: they split the library's rows into constraints and
 * objectives, and the later steps find a function's row through them. CopyMpsModel fills the
 * records, and FinishMpsModelCopy then adds the counts and links. Both parts read MpsModel
 * directly, so the object must stay until the second one is done.
 */
#include "access/MpsModelCopy.h"

#include "access/ModelDerivations.h"
#include "core/ModelStore.h"

#include <algorithm>
#include <string>
#include <vector>

namespace varnix {

namespace {

// Position in the map is the index in the store, the value is the library's row. Rows of types N,
// L, G, N give {1, 2} for the constraints and {0, 3} for the objectives, so a row is in exactly
// one of the two maps.
std::int32_t buildRowMap(std::vector<std::int32_t>& map, bool objectives)
{
    map.clear();
    const std::int32_t rows = MpsModel->NumberOfRows();
    for (std::int32_t r = 0; r < rows; ++r)
        if ((MpsModel->RowType(r) == "N") == objectives)
            map.push_back(r);
    return static_cast<std::int32_t>(map.size());
}

// An empty array with room for `count` records: each record is then made where it is filled,
// so the large arrays are written once, not cleared first and filled after.
template <typename Record>
void makeRoom(std::vector<Record>& records, std::int32_t count)
{
    // A new vector also gives up the old storage, which clear() would keep. With the room
    // reserved, emplace_back does not move the records, and references to them stay valid while
    // the list is filled.
    records = std::vector<Record>();
    records.reserve(static_cast<size_t>(count));
}

void fillVars(FuncData& f, std::int32_t row)
{
    // Takes the row's elements as they come: a column with coefficient 0 or one listed twice gets
    // its place in VarList too. SparseGradient relies on this order for its short rows.
    f.NumVars = MpsModel->RowNumberElements(row);
    f.VarList.resize(static_cast<size_t>(f.NumVars));
    for (std::int32_t k = 0; k < f.NumVars; ++k)
        f.VarList[static_cast<size_t>(k)] = MpsModel->RowElementCol(row, k);
}

std::int32_t countNonzeros(const std::vector<std::int32_t>& map)
{
    std::int32_t count = 0;
    for (std::int32_t r : map) {
        const std::int32_t n = MpsModel->RowNumberElements(r);
        // The comparison adds 1 or 0. A row with the values 3, 0 and -2 counts 2, though its
        // NumVars is 3.
        for (std::int32_t k = 0; k < n; ++k)
            count += MpsModel->RowElementValue(r, k) != 0.0;
    }
    return count;
}

// Copies column j into `v`; says whether an original bound is infinite.
bool copyVariable(VarData& v, std::int32_t j)
{
    v.Name = MpsModel->ColName(j);
    // The temporary bounds take the library's value before the clamping below. A lower bound of
    // -1E+30 leaves -1E+30 in TempLwrBnd and -1E+10 in OrigLwrBnd.
    v.TempLwrBnd = v.OrigLwrBnd = MpsModel->ColLowerBound(j);
    v.TempUprBnd = v.OrigUprBnd = MpsModel->ColUpperBound(j);
    v.VarType = MpsColTypeCode(j);
    bool unbounded = false;
    // A bound exactly at the limit counts as infinite too.
    if (v.OrigLwrBnd <= -kInfinity) {
        v.OrigLwrBnd = -kInfinity;
        unbounded = true;
    }
    if (v.OrigUprBnd >= kInfinity) {
        v.OrigUprBnd = kInfinity;
        unbounded = true;
    }
    return unbounded;
}

// Every variable's NumCons and ConList from its column in the library, which holds the model
// column-wise already: the lists BuildVariableFunctionLinks would gather from the VarLists,
// without turning every row around through memory at random.
void linkVariablesFromColumns()
{
    // ConRowMap turned round: constraint index by library row. With 4 rows and the map {1, 2} it
    // becomes {-1, 0, 1, -1}; the -1 of the objective rows keeps them out of ConList below.
    std::vector<std::int32_t> conOfRow(static_cast<size_t>(MpsModel->NumberOfRows()), -1);
    for (std::size_t i = 0; i < ConRowMap.size(); ++i)
        conOfRow[static_cast<size_t>(ConRowMap[i])] = static_cast<std::int32_t>(i);
    for (std::int32_t j = 0; j < ModelStats.n_var; ++j) {
        std::vector<std::int32_t>& list = Vars[static_cast<size_t>(j)].ConList;
        const std::int32_t count = MpsModel->ColNumberElements(j);
        list.clear();
        list.reserve(static_cast<size_t>(count));
        for (std::int32_t k = 0; k < count; ++k) {
            const std::int32_t con = conOfRow[static_cast<size_t>(MpsModel->ColElementrow(j, k))];
            if (con >= 0)
                list.push_back(con);
        }
        // ConList must ascend. ConRowMap ascends, so a column whose rows ascend passes this test
        // and is not sorted.
        if (!std::is_sorted(list.begin(), list.end()))
            std::sort(list.begin(), list.end());
        Vars[static_cast<size_t>(j)].NumCons = static_cast<std::int32_t>(list.size());
    }
}

} // namespace

std::int32_t BuildConRowMap()
{
    return buildRowMap(ConRowMap, false);
}

std::int32_t BuildObjRowMap()
{
    return buildRowMap(ObjRowMap, true);
}

std::int16_t MpsColTypeCode(std::int32_t j)
{
    const std::string type = MpsModel->ColType(j);
    if (type == "R")
        return c_Real;
    if (type == "I")
        return c_Integer;
    if (type == "B")
        return c_Binary;
    return 0;
}

std::int16_t MpsRowTypeCode(std::int32_t r)
{
    // "N" gives 0 here, but CopyMpsModel asks only for rows in ConRowMap, which holds none of that
    // type.
    const std::string type = MpsModel->RowType(r);
    if (type == "L")
        return c_LessThan;
    if (type == "G")
        return c_GreaterThan;
    if (type == "E")
        return c_Equality;
    if (type == "R")
        return c_Interval;
    return 0;
}

void FillMpsConVars(std::int32_t i)
{
    // Cons[i] and ConRowMap[i] must both exist; neither index is checked. CopyMpsModel therefore
    // adds the record before it calls this.
    fillVars(Cons[static_cast<size_t>(i)], ConRowMap[static_cast<size_t>(i)]);
}

void FillMpsObjVars(std::int32_t k)
{
    fillVars(Objs[static_cast<size_t>(k)], ObjRowMap[static_cast<size_t>(k)]);
}

std::int32_t CountConNonzeros()
{
    return countNonzeros(ConRowMap);
}

std::int32_t CountObjNonzeros()
{
    return countNonzeros(ObjRowMap);
}

bool CopyMpsModel()
{
    ModelStats.n_var = MpsModel->NumberOfColumns();
    ModelStats.n_con = BuildConRowMap();
    ModelStats.n_obj = BuildObjRowMap();
    makeRoom(Vars, ModelStats.n_var);
    makeRoom(Cons, ModelStats.n_con);
    makeRoom(Objs, ModelStats.n_obj);

    bool unbounded = false;
    // copyVariable must stand on the left of ||. On the right it would be skipped once an
    // unbounded variable was found, and the remaining records would stay unfilled.
    for (std::int32_t j = 0; j < ModelStats.n_var; ++j)
        unbounded = copyVariable(Vars.emplace_back(), j) || unbounded;
    for (std::int32_t i = 0; i < ModelStats.n_con; ++i) {
        FuncData& c = Cons.emplace_back();
        const std::int32_t r = ConRowMap[static_cast<size_t>(i)];
        c.Name = MpsModel->RowName(r);
        c.BoundType = MpsRowTypeCode(r);
        FillMpsConVars(i);
        c.RhsLow = MpsModel->RowLowerBound(r);
        c.RhsHigh = MpsModel->RowUpperBound(r);
        c.AlgShape = c_Linear;
    }
    for (std::int32_t k = 0; k < ModelStats.n_obj; ++k) {
        FuncData& o = Objs.emplace_back();
        const std::int32_t r = ObjRowMap[static_cast<size_t>(k)];
        o.Name = MpsModel->RowName(r);
        // A starting value: readIntoStore opens the dialog for the senses after this copy.
        o.BoundType = c_Minimize;
        FillMpsObjVars(k);
        o.AlgShape = c_Linear;
        o.RhsLow = MpsModel->RowLowerBound(r);
        o.RhsHigh = MpsModel->RowUpperBound(r);
    }
    return unbounded;
}

void FinishMpsModelCopy()
{
    ModelStats.nzo = CountObjNonzeros();
    ModelStats.nzc = CountConNonzeros();
    InitDerivedModelFields();
    linkVariablesFromColumns();
    CountFunctionVariableTypes();
}

void ReleaseMpsModel()
{
    // Apart from this function, the code here uses MpsModel without testing it, so a new object is
    // needed before the next copy.
    MpsModel.reset();
}

} // namespace varnix
