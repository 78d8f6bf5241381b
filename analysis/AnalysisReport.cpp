/*
 * Writes one function's analysis to the trace, from its shape and effect to the histograms and
 * error counts. The descriptive results come from the record passed in, but the histograms and
 * counts are shared state, so the report must be written before another analysis or a clearing
 * replaces them.
 */
#include "analysis/AnalysisReport.h"

#include "analysis/FunctionAnalysis.h"
#include "core/Trace.h"

#include <string>

namespace varnix {

namespace {

// A histogram that was not built is a null pointer, and its section is left out without a
// placeholder.
void traceIfPresent(Histogram* histogram, const std::string& title)
{
    if (histogram)
        TraceHistogram(*histogram, title);
}

} // namespace

void TraceAnalysisReport(std::int16_t kind, const FuncData& function)
{
    TraceBlock block;
    TraceSeparator();
    TraceLine(CodeText(kind) + ": " + function.Name);
    TraceLine("Empirical shape: " + CodeText(function.EmpShape));
    if (kind == c_Obj) {
        TraceLine("Empirical optimum effect: " + CodeText(function.EmpEffect));
    } else {
        TraceLine("Empirical region effect: " + CodeText(function.EmpEffect));
        TraceLine("Constraint effectiveness: " + function.StatText);
    }
    TraceSeparator();
    traceIfPresent(ShapeHistogram.get(), "SHAPE HISTOGRAM: ");
    TraceLine("Number of math errors: " + std::to_string(GetMathErrors()));
    TraceLine("Number of line errors: " + std::to_string(GetLineErrors()));
    traceIfPresent(FuncValHistogram.get(), "FUNCTION VALUE HISTOGRAM: ");
    traceIfPresent(LineHistogram.get(), "LINE HISTOGRAM: ");
    traceIfPresent(SlopeHistogram.get(), "SLOPE HISTOGRAM: ");
}

} // namespace varnix
