#pragma once
// The analysis of all functions: the function analysis (shape histogram only) of every
// objective and then every constraint, behind the progress window, with a summary table in
// the trace file while tracing is enabled.
//
//   AnalyzeAll()   refused while the program is busy. Releases the histograms and resets the
//                  histogram choice window, disables the model-source items and minimises the
//                  main window while it runs. Stop is read once per function, before it, so it
//                  takes effect between functions; functions not reached keep their results.
//                  The run keeps the settings of its start.
//   SetHistogramChoiceReset(reset)   what the histogram choice window does at the start of a
//                  run: blank its name labels, "0" errors, hide; installed by that window.
#include <functional>

namespace varnix {

void AnalyzeAll();
void SetHistogramChoiceReset(std::function<void()> reset);

} // namespace varnix
