/*
 * Turns the per-variable flags of a point read into a list of indexes, which both the filling of
 * values and the trace block work from. The flags are indexed like Vars, so they must not
 * outnumber the variables.
 */
#include "points/UnassignedVariables.h"

#include "core/ModelStore.h"
#include "core/Trace.h"

namespace varnix {

std::vector<std::int32_t> UnassignedVariables(const std::vector<bool>& found)
{
    std::vector<std::int32_t> unassigned;
    for (std::size_t j = 0; j < found.size(); ++j)
        if (!found[j])
            unassigned.push_back(static_cast<std::int32_t>(j));
    return unassigned;
}

// Needs `values` to be at least as long as `found`, since it is indexed without a check and not
// resized. Entries whose flag is true stay untouched.
void SetUnassignedValues(const std::vector<bool>& found, std::vector<double>& values, UnassignedChoice choice)
{
    for (const std::int32_t j : UnassignedVariables(found)) {
        const VarData& v = Vars[static_cast<std::size_t>(j)];
        double& x = values[static_cast<std::size_t>(j)];
        switch (choice) {
        case UnassignedChoice::Lower: x = v.OrigLwrBnd; break;
        // Original bounds 2 and 10 give 8 / 2 + 2 = 6.
        case UnassignedChoice::Middle: x = (v.OrigUprBnd - v.OrigLwrBnd) / 2 + v.OrigLwrBnd; break;
        case UnassignedChoice::Upper: x = v.OrigUprBnd; break;
        }
    }
}

void TraceUnassignedVariables(const std::vector<bool>& found)
{
    if (!TracingIsOn())
        return;
    TraceBlock block;
    TraceLine("");
    TraceSeparator();
    TraceLine("|     Variables not given values when reading point from file.");
    TraceSeparator();
    TraceLine("|");
    TraceLine("|    Time of tracing:  " + TraceTimeAndDate());
    TraceLine("|");
    // When every flag is true this writes no names, but the heading and closing lines still
    // appear.
    for (const std::int32_t j : UnassignedVariables(found))
        TraceLine("|       " + Vars[static_cast<std::size_t>(j)].Name);
    TraceLine("|");
    TraceSeparator();
}

} // namespace varnix
