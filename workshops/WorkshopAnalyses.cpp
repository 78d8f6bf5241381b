/*
 * Runs the analyses for the workshops on the shared stores Cons and Objs. Each start checks for a
 * busy program before it changes anything, clears old region results of constraints, and then
 * analyses; the histogram choice is a separate step for the caller.
 */
#include "workshops/WorkshopAnalyses.h"

#include "analysis/AnalyzeAll.h"
#include "analysis/FunctionAnalysis.h"
#include "core/Busy.h"
#include "workshops/WorkshopHooks.h"

namespace varnix {

void ResetRegionResults(FuncData& c)
{
    c.SamplingRole = c_Analyze;
    c.Redundancy = c_NotApplicable;
    c.Surface = 0;
}

bool AnalyzeAllFromWorkshop()
{
    if (RefuseWhileBusy())
        return false;
    // Only constraints are reset; objectives keep these fields.
    for (FuncData& c : Cons)
        ResetRegionResults(c);
    AnalyzeAll();
    return true;
}

std::int32_t AnalyzeSelectedFromWorkshop(std::int16_t kind)
{
    if (RefuseWhileBusy())
        return -1;
    const bool constraint = kind == c_Const;
    // Read before the analysis, so the caller gets the index that was current at the start.
    const std::int32_t index = constraint ? CurrentCon : CurrentObj;
    const std::size_t count = constraint ? Cons.size() : Objs.size();
    if (index < 0 || static_cast<std::size_t>(index) >= count)
        return -1;
    if (constraint)
        ResetRegionResults(Cons[static_cast<std::size_t>(index)]);
    AnalyzeSelectedFunction(kind);
    return index;
}

void ShowHistogramChoiceOf(std::int16_t kind, std::int32_t index)
{
    const std::vector<FuncData>& functions = kind == c_Const ? Cons : Objs;
    // Does nothing without a hook or a valid index.
    if (!WorkshopWindows().showHistogramChoice || index < 0 || static_cast<std::size_t>(index) >= functions.size())
        return;
    WorkshopWindows().showHistogramChoice(
        {kind, functions[static_cast<std::size_t>(index)].Name, GetMathErrors(), GetLineErrors()});
}

} // namespace varnix
