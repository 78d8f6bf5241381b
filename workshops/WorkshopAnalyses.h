#pragma once
// The analyses that the constraints and objectives workshops start from their action lists,
// shared by both, with what each workshop does after them (its own UpdateGrid) left to it.
//
//   AnalyzeAllFromWorkshop()        refused while the program is busy (false, nothing reset);
//                                   otherwise every constraint's region results are reset
//                                   (ResetRegionResults), then AnalyzeAll runs; true
//   AnalyzeSelectedFromWorkshop(kind)   refused while busy (-1); the current constraint
//                                   (c_Const) or objective (c_Obj), -1 when there is none in
//                                   the store; a constraint's region results are reset first;
//                                   then AnalyzeSelectedFunction(kind). Returns the index
//                                   analysed
//   ShowHistogramChoiceOf(kind, index)  the histogram choice window for that function with the
//                                   last analysis's math and line errors (hook showHistogramChoice)
#include "core/ModelStore.h"

#include <cstdint>

namespace varnix {

// A constraint's region results as actions 0 and 1 reset them before their analysis:
// SamplingRole "Analyze", Redundancy "n.a.", Surface 0.
void ResetRegionResults(FuncData& c);

bool AnalyzeAllFromWorkshop();
std::int32_t AnalyzeSelectedFromWorkshop(std::int16_t kind);
void ShowHistogramChoiceOf(std::int16_t kind, std::int32_t index);

} // namespace varnix
