// The profile window's two trace blocks: the plot, and a selected block of the points grid.
#include "points/Profiler.h"

#include "core/ModelStore.h"
#include "core/Trace.h"
#include "core/Utilities.h"
#include "platform/NumberFormat.h"
#include "platform/Prompts.h"

#include <algorithm>

namespace varnix {

// The caller supplies both labels and gets one back with the name appended. Any kind other than
// c_Const is looked up among the objectives. An index outside the list gives an empty name, so the
// label then stands alone.
std::string Profiler::ProfiledFunctionName(const char* constraint, const char* objective) const
{
    const bool isConstraint = ProfiledFuncKind == c_Const;
    const std::vector<FuncData>& list = isConstraint ? Cons : Objs;
    const std::string name = ProfiledFuncIndex >= 0 && static_cast<std::size_t>(ProfiledFuncIndex) < list.size()
                                 ? list[static_cast<std::size_t>(ProfiledFuncIndex)].Name
                                 : std::string();
    return (isConstraint ? constraint : objective) + name;
}

void Profiler::cmdTrace_Click() const
{
    if (!TracingIsOn())
        return;
    TraceBlock block;
    TraceLine(" ");
    TraceLine("Profile Plot");
    TraceLine("============");
    TraceLine(ProfiledFunctionName("constraint ", "objective "));
    TraceLine(" ");
    TraceLine("Variable, Point A, Point B");
    TraceLine("--------------------------");
    // The shortest of the three lengths limits the rows, because the point arrays are sized apart
    // from FuncVars. With four function variables and an empty point B, n is 0 and the table has
    // only its heading.
    const std::size_t n = std::min({FuncVars.size(), ProfilerPointA.size(), ProfilerPointB.size()});
    for (std::size_t i = 0; i < n; ++i)
        TraceLine(Vars[static_cast<std::size_t>(FuncVars[i])].Name + ", " + platform::Text(ProfilerPointA[i]) + ", "
                  + platform::Text(ProfilerPointB[i]));
    TraceLine(" ");
    TraceLine("Point number (from A to B), Function Value");
    TraceLine("-------------------------------------------");
    // Points are numbered by their position in ChartValues, counted from 0, so 11 values get the
    // numbers 0 to 10.
    for (std::size_t k = 0; k < ChartValues.size(); ++k)
        TraceLine("  " + platform::Text(static_cast<double>(k)) + ", " + FormatScientific(ChartValues[k], 6));
}

void Profiler::cmdPointsTrace_Click() const
{
    // Tested before the selection, so with tracing off a one-cell selection brings up no message.
    if (!TracingIsOn())
        return;
    const GridCursor& c = grid_.Cursor();
    // Refused only when both directions span one cell. Two cells side by side in one row pass.
    if (c.Top() == c.Bottom() && c.Left() == c.Right()) {
        platform::MsgBox("Only one cell in grid has been selected!", platform::Buttons::OK, platform::Icon::None,
                         "Trace Error");
        return;
    }
    // Takes its columns from the cursor, so every row it builds, heading included, covers the same
    // columns and lines up.
    const auto rowOf = [&](std::int32_t r) {
        std::string line;
        for (std::int32_t col = c.Left(); col <= c.Right(); ++col)
            line += grid_.CellText(r, col) + " | ";
        return line;
    };
    TraceBlock block;
    TraceLine("");
    TraceLine("Profile Points Grid");
    TraceLine("===================");
    TraceLine("");
    TraceLine("Minimum function value profiled" + platform::Text(MinValue));
    TraceLine("Maximum function value profiled" + platform::Text(MaxValue));
    // Row 0 goes ahead of the selection as its column headings: selecting rows 2 to 4 writes rows
    // 0, 2, 3 and 4.
    TraceLine(rowOf(0));
    TraceLine("");
    for (std::int32_t r = c.Top(); r <= c.Bottom(); ++r)
        TraceLine(rowOf(r));
}

} // namespace varnix
