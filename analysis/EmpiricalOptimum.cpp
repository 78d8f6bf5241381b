#include "analysis/EmpiricalOptimum.h"

#include "core/ModelStore.h"
#include "platform/NumberFormat.h"

#include <cmath>
#include <vector>

namespace varnix {

namespace {

// Per objective: a whole point was written into BestPoint, so variables outside the
// objective may hold other coordinates than 0. A flag left over from an earlier model only
// costs one pass of zeros.
std::vector<bool> wholePointWritten;

void markWholePoint(std::size_t objective, bool written)
{
    if (wholePointWritten.size() <= objective)
        wholePointWritten.resize(objective + 1, false);
    wholePointWritten[objective] = written;
}

bool wholePointWasWritten(std::size_t objective)
{
    return objective < wholePointWritten.size() && wholePointWritten[objective];
}

void setBestPoint(VarData& var, std::size_t objective, double x)
{
    if (objective < var.BestPoint.size())
        var.BestPoint[objective] = x;
}

// Records the value when it beats the objective's best; says whether it did.
bool takeBetterValue(std::int32_t objIndex, double value)
{
    if (objIndex < 0 || objIndex >= ModelStats.n_obj || static_cast<std::size_t>(objIndex) >= Objs.size())
        return false;
    if (!std::isfinite(value))
        return false;
    FuncData& objective = Objs[static_cast<std::size_t>(objIndex)];
    double best = 0;
    if (platform::ParseNumber(objective.StatText, best)) {
        const bool better = objective.BoundType == c_Maximize ? value > best : value < best;
        if (!better)
            return false;
    }
    objective.StatText = platform::Text(value);
    return true;
}

} // namespace

std::string BestValueStartText(std::int16_t sense)
{
    return platform::Text(sense == c_Maximize ? -kInfinity : kInfinity);
}

void UpdateEmpiricalOptimum(std::int32_t objIndex, double value, std::span<const double> point)
{
    if (!takeBetterValue(objIndex, value))
        return;
    const auto objective = static_cast<std::size_t>(objIndex);
    for (std::size_t v = 0; v < Vars.size(); ++v)
        setBestPoint(Vars[v], objective, v < point.size() ? point[v] : 0.0);
    markWholePoint(objective, true);
}

void UpdateEmpiricalOptimumOn(std::int32_t objIndex, double value, std::span<const double> point,
                              std::span<const std::int32_t> vars)
{
    if (!takeBetterValue(objIndex, value))
        return;
    const auto objective = static_cast<std::size_t>(objIndex);
    if (wholePointWasWritten(objective)) {
        for (VarData& var : Vars)
            setBestPoint(var, objective, 0.0);
        markWholePoint(objective, false);
    }
    for (std::int32_t v : vars)
        setBestPoint(Vars[static_cast<std::size_t>(v)], objective, point[static_cast<std::size_t>(v)]);
}

} // namespace varnix
