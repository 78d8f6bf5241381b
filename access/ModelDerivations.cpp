#include "access/ModelDerivations.h"

#include "core/ModelStore.h"

#include <algorithm>

namespace varnix {

namespace {

void initEmpirical(FuncData& f, std::int16_t linearEffect)
{
    const bool linear = f.AlgShape == c_Linear;
    f.EmpShape = linear ? c_ShapeLinear : c_Unknown;
    f.EmpEffect = linear ? linearEffect : c_EffUnknown;
}

// The variables of `f` that exist in Vars, one entry per occurrence in its VarList.
template <typename Visit>
void forEachVariable(const FuncData& f, Visit visit)
{
    const std::size_t count = std::min(f.VarList.size(), static_cast<std::size_t>(std::max(f.NumVars, 0)));
    for (std::size_t k = 0; k < count; ++k) {
        const std::int32_t v = f.VarList[k];
        if (v >= 0 && static_cast<std::size_t>(v) < Vars.size())
            visit(Vars[static_cast<std::size_t>(v)]);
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
    const std::size_t numObjs = static_cast<std::size_t>(std::max(ModelStats.n_obj, 0));
    if (numObjs > 0)
        for (VarData& v : Vars)
            v.BestPoint.assign(numObjs, 0.0);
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
    for (VarData& v : Vars) {
        v.MinSampled = v.TempLwrBnd;
        v.MaxSampled = v.TempUprBnd;
        v.LwrBndRedund = c_Unknown;
        v.UprBndRedund = c_Unknown;
    }
}

void BuildVariableFunctionLinks()
{
    for (VarData& v : Vars) {
        v.NumCons = 0;
        v.ConList.clear();
    }
    for (FuncData& f : Cons)
        f.NumReal = f.NumInt = f.NumBin = 0;
    for (FuncData& f : Objs)
        f.NumReal = f.NumInt = f.NumBin = 0;

    for (std::size_t j = 0; j < Cons.size(); ++j) {
        FuncData& c = Cons[j];
        forEachVariable(c, [&](VarData& v) {
            v.ConList.push_back(static_cast<std::int32_t>(j));
            v.NumCons = static_cast<std::int32_t>(v.ConList.size());
            countType(c, v.VarType);
        });
    }
    for (FuncData& o : Objs)
        forEachVariable(o, [&](VarData& v) { countType(o, v.VarType); });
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
