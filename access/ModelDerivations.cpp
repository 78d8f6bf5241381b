#include "access/ModelDerivations.h"

#include "core/ModelStore.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace varnix {

namespace {

void initEmpirical(FuncData& f, std::int16_t linearEffect)
{
    const bool linear = f.AlgShape == c_Linear;
    f.EmpShape = linear ? c_ShapeLinear : c_Unknown;
    f.EmpEffect = linear ? linearEffect : c_EffUnknown;
}

// The numbers of the variables of `f` that exist in Vars, one per occurrence in its VarList.
template <typename Visit>
void forEachVariableNumber(const FuncData& f, Visit visit)
{
    const std::size_t count = std::min(f.VarList.size(), static_cast<std::size_t>(std::max(f.NumVars, 0)));
    for (std::size_t k = 0; k < count; ++k) {
        const std::int32_t v = f.VarList[k];
        if (v >= 0 && static_cast<std::size_t>(v) < Vars.size())
            visit(static_cast<std::size_t>(v));
    }
}


void countType(FuncData& f, std::int16_t type)
{
    if (type == c_Real)
        ++f.NumReal;
    else if (type == c_Integer)
        ++f.NumInt;
    else if (type == c_Binary)
        ++f.NumBin;
}

} // namespace

void InitDerivedModelFields()
{
    for (FuncData& c : Cons) {
        initEmpirical(c, c_EffConvex);
        c.StatText = "?";
        c.SamplingRole = c_Analyze;
        c.Redundancy = c_Unknown;
    }
    for (FuncData& o : Objs) {
        o.StatText = "?";
        initEmpirical(o, c_GlobalOptPossible);
    }
    const std::size_t numObjs = static_cast<std::size_t>(std::max(ModelStats.n_obj, 0));
    for (VarData& v : Vars) {
        if (numObjs > 0)
            v.BestPoint.assign(numObjs, 0.0);
        v.MinSampled = v.TempLwrBnd;
        v.MaxSampled = v.TempUprBnd;
        v.LwrBndRedund = c_Unknown;
        v.UprBndRedund = c_Unknown;
    }
}

void CountFunctionVariableTypes()
{
    std::vector<std::int16_t> types(Vars.size());
    for (std::size_t v = 0; v < Vars.size(); ++v)
        types[v] = Vars[v].VarType;
    auto count = [&](FuncData& f) {
        f.NumReal = f.NumInt = f.NumBin = 0;
        forEachVariableNumber(f, [&](std::size_t v) { countType(f, types[v]); });
    };
    for (FuncData& c : Cons)
        count(c);
    for (FuncData& o : Objs)
        count(o);
}

void BuildVariableFunctionLinks()
{
    // The links are gathered in one flat array, variable by variable, then each variable's
    // list is filled from its own run of it: the large records are visited in order, once.
    // The places are 32-bit: they are read and written at random, so the smaller they are,
    // the more of them stay in the caches.
    std::vector<std::uint32_t> start(Vars.size() + 1, 0);
    for (const FuncData& c : Cons)
        forEachVariableNumber(c, [&](std::size_t v) { ++start[v + 1]; });
    for (std::size_t v = 0; v < Vars.size(); ++v)
        start[v + 1] += start[v];
    std::vector<std::int32_t> links(start.back());
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (std::size_t j = 0; j < Cons.size(); ++j)
        forEachVariableNumber(Cons[j], [&](std::size_t v) { links[next[v]++] = static_cast<std::int32_t>(j); });
    for (std::size_t v = 0; v < Vars.size(); ++v) {
        Vars[v].ConList.assign(links.begin() + start[v], links.begin() + start[v + 1]);
        Vars[v].NumCons = static_cast<std::int32_t>(Vars[v].ConList.size());
    }
    CountFunctionVariableTypes();
}

bool ClampOriginalBounds(VarData& v)
{
    bool unbounded = false;
    if (v.OrigLwrBnd <= -kInfinity) {
        v.OrigLwrBnd = -kInfinity;
        unbounded = true;
    }
    if (v.OrigUprBnd >= kInfinity) {
        v.OrigUprBnd = kInfinity;
        unbounded = true;
    }
    v.TempLwrBnd = v.OrigLwrBnd;
    v.TempUprBnd = v.OrigUprBnd;
    return unbounded;
}

} // namespace varnix
