/*
 * Runs the function analysis over the objectives and then the constraints, tracing a table row
 * after each. Both passes share one analyzer, one progress run and one step counter, and a stop in
 * the first pass skips the second. Old histograms are cleared before the run, and the main window
 * is restored after it, stopped or not.
 */
#include "analysis/AnalyzeAll.h"

#include "analysis/FunctionAnalysis.h"
#include "core/Busy.h"
#include "core/MainWindowHooks.h"
#include "core/ModelStore.h"
#include "core/Progress.h"
#include "core/Trace.h"

#include <string>

namespace varnix {

namespace {

// Empty until a reset is installed, so AnalyzeAll tests it before the call.
std::function<void()> histogramChoiceReset;

void trace(std::initializer_list<const char*> lines)
{
    if (TraceEnabled != 1)
        return;
    TraceBlock block;
    for (const char* line : lines)
        TraceLine(line);
}

void traceRow(std::int32_t i, const FuncData& f, bool constraint)
{
    if (TraceEnabled != 1)
        return;
    std::string row = "  " + std::to_string(i) + " | " + f.Name + " | " + CodeText(f.EmpShape) + " | " +
                      CodeText(f.EmpEffect);
    if (constraint)
        row += " | " + f.StatText;
    TraceLine(row);
}

// Analyses the functions of one kind in order; false when the user stopped.
bool analyzeAllOf(std::int16_t kind, FunctionAnalyzer& analyzer, ProgressRun& progress, std::int32_t& step)
{
    const std::vector<FuncData>& functions = kind == c_Obj ? Objs : Cons;
    const std::int32_t count = kind == c_Obj ? ModelStats.n_obj : ModelStats.n_con;
    // Bounded by the model's count and by the list's size, so a list shorter than the count is not
    // overrun.
    for (std::int32_t i = 0; i < count && static_cast<std::size_t>(i) < functions.size(); ++i) {
        // The counter carries on across both kinds: after 2 objectives, the first constraint is
        // step 3.
        if (progress.step(static_cast<float>(++step)))
            return false;
        analyzer.analyze(kind, i, false);
        // Must follow the analysis, because the row reads the results from the shared list.
        traceRow(i, functions[static_cast<std::size_t>(i)], kind == c_Const);
    }
    return true;
}

} // namespace

void SetHistogramChoiceReset(std::function<void()> reset)
{
    histogramChoiceReset = std::move(reset);
}

void AnalyzeAll()
{
    if (RefuseWhileBusy())
        return;
    main_window::DisableGettingAModel();
    ClearHistograms();
    if (histogramChoiceReset)
        histogramChoiceReset();
    {
        // The enclosing block ends the progress run and the analyzer before the main window is
        // enabled and restored.
        ProgressRun progress("Progress: Analysis within Variable Bounds", 0,
                             static_cast<float>(ModelStats.n_con) + static_cast<float>(ModelStats.n_obj));
        main_window::Minimize();
        FunctionAnalyzer analyzer;
        std::int32_t step = 0;
        trace({"", "Summary of ANALYZE ALL results:", "", "  Objectives:", "  ===========",
               "  fcn no. | fcn name | emp. shape | empirical optimum effect", ""});
        const bool goOn = analyzeAllOf(c_Obj, analyzer, progress, step);
        trace({"", "  Constraints:", "  ============",
               "  fcn no. | fcn name | emp. shape | emp. reg. effect | effectiveness", ""});
        if (goOn)
            analyzeAllOf(c_Const, analyzer, progress, step);
    }
    main_window::EnableGettingAModel();
    main_window::RestoreMaximized();
}

} // namespace varnix
