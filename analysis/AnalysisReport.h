#pragma once
// The function analysis's report in the trace file, written after an analysis with histograms
// while tracing is enabled: the function's kind and name, its shape and effect (and a
// constraint's effectiveness), the shape histogram, the numbers of math and line errors, and
// the function value, line length and slope histograms.
#include "core/ModelStore.h"

#include <cstdint>

namespace varnix {

// Reads the last analysis's histograms and counts.
void TraceAnalysisReport(std::int16_t kind, const FuncData& function);

} // namespace varnix
