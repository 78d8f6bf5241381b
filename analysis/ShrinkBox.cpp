/*
 * Narrows the variables' temporary bounds by running four phases one after another over the
 * constraints, then over the variables. The open run is held in a file-level pointer: ShrinkBox
 * creates it and leaves it there, and CutEndsOfRanges takes it over and ends it, or opens its own
 * when there is none. Phases 2 and 3 are linked by a flag per constraint: the first marks those it
 * saw satisfied, and the second works on the nonlinear ones left unmarked. The last two functions
 * test or adjust a single point and need no run.
 */
#include "analysis/ShrinkBox.h"

#include "access/Evaluation.h"
#include "analysis/AnalysisSettings.h"
#include "analysis/PointSnapping.h"
#include "analysis/ShrinkBoxPhases.h"
#include "analysis/VariablesWorkshopHooks.h"
#include "core/Busy.h"
#include "core/MainWindowHooks.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <string>

namespace varnix {

namespace {

using tightening::BoxTightening;

// One run of the action: from ShrinkBox's start to CutEndsOfRanges's end, the main window
// minimised and the progress window open.
class TighteningRun {
public:
    TighteningRun(const char* caption, std::int32_t steps)
    {
        main_window::Minimize();
        // The range ends at steps - 1 because the loops report zero-based positions: 5 constraints
        // give 0 to 4.
        progress.emplace(caption, 0.0f, static_cast<float>(steps - 1));
        box.emplace(&*progress);
    }
    ~TighteningRun()
    {
        main_window::RestoreMaximized();
        // The tightening object holds a pointer to the progress window, so it must go first.
        box.reset();
        progress.reset();
    }
    TighteningRun(const TighteningRun&) = delete;
    TighteningRun& operator=(const TighteningRun&) = delete;

    std::optional<ProgressRun> progress;
    std::optional<BoxTightening> box;
};

std::unique_ptr<TighteningRun> run;

std::int32_t constraintCount()
{
    // The smaller of the stored rows and n_con, with a negative n_con taken as 0, so every index
    // below it is valid in Cons: 8 rows and n_con = -1 give 0.
    return static_cast<std::int32_t>(std::min<std::size_t>(Cons.size(), static_cast<std::size_t>(
                                                                            std::max(ModelStats.n_con, 0))));
}

bool isLinear(std::int32_t i)
{
    return Cons[static_cast<std::size_t>(i)].AlgShape == c_Linear;
}

// Phase 1; false when the user stopped.
bool linearPhase(BoxTightening& box)
{
    box.setPhase(0);
    tightening::LinearPhase phase(box);
    for (std::int32_t i = 0; i < constraintCount(); ++i) {
        if (isLinear(i))
            phase.LinearIntervalAnalysis(i);
        // Asked after the constraint's work, so a Stop keeps what this constraint already
        // narrowed.
        if (box.step(static_cast<float>(i)))
            return false;
    }
    return true;
}

// Phase 2 and its commit; the commit runs also after a Stop.
void nonlinearPhase(BoxTightening& box, std::vector<char>& satisfiable)
{
    box.setPhase(1);
    box.progress()->setCaption(kPhase2Caption);
    tightening::NonlinearPhase phase(box, satisfiable);
    for (std::int32_t i = 0; i < constraintCount(); ++i) {
        if (isLinear(i))
            continue;
        // Both kinds of Stop leave the loop rather than the function, so the commit below is still
        // reached.
        if (box.step(static_cast<float>(i)) || !phase.sample(i))
            break;
    }
    phase.commit();
}

void nucleusPhase(BoxTightening& box, const std::vector<char>& satisfiable)
{
    box.setPhase(2);
    box.progress()->setCaption(kPhase3Caption);
    tightening::NucleusPhase phase(box);
    for (std::int32_t i = 0; i < constraintCount(); ++i) {
        if (box.step(static_cast<float>(i)))
            return;
        if (!satisfiable[static_cast<std::size_t>(i)] && !isLinear(i))
            phase.FindFeasibleNucleus(i);
    }
}

// The variables from the widest temporary range to the narrowest; equal ranges keep index
// order.
std::vector<std::int32_t> byDecreasingRange()
{
    // The widths are copied before any cut, so the order stays fixed while phase 4 changes the
    // bounds. Widths 5, 20, 5 give the order 1, 0, 2.
    std::vector<double> range(Vars.size());
    for (std::size_t v = 0; v < Vars.size(); ++v)
        range[v] = Vars[v].TempUprBnd - Vars[v].TempLwrBnd;
    std::vector<std::int32_t> order(Vars.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&range](std::int32_t a, std::int32_t b) {
        return range[static_cast<std::size_t>(a)] > range[static_cast<std::size_t>(b)];
    });
    return order;
}

void cutPhase(BoxTightening& box)
{
    box.setPhase(3);
    const std::vector<std::int32_t> order = byDecreasingRange();
    const auto n = static_cast<std::int32_t>(order.size());
    ProgressRun& progress = *box.progress();
    progress.setCaption(kPhase4Caption);
    // The window so far counted constraints; from here its positions are variables.
    progress.setRange(0.0f, static_cast<float>(n - 1));
    tightening::CutPhase phase(box);
    const std::string total = "/" + std::to_string(n) + "]";
    for (std::int32_t k = 0; k < n; ++k) {
        progress.setCaption(std::string(kPhase4Caption) + "  [" + std::to_string(k + 1) + total);
        if (box.step(static_cast<float>(k)))
            return;
        const VarData& x = Vars[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
        // The width is read now, not from the sorted copy. A range of width 1 or less is left
        // alone, as is a binary variable.
        if (x.VarType != c_Binary && x.TempUprBnd - x.TempLwrBnd > 1)
            phase.cutEnds(order[static_cast<std::size_t>(k)]);
    }
}

} // namespace

void ShrinkBox()
{
    if (RefuseWhileBusy() || RefuseWithoutConstraints())
        return;
    // Sized by Cons, so each index that constraintCount allows has a flag; all start as not seen
    // satisfied.
    std::vector<char> satisfiable(Cons.size(), 0);
    run = std::make_unique<TighteningRun>(kPhase1Caption, ModelStats.n_con);
    BoxTightening& box = *run->box;
    if (!linearPhase(box))
        return;
    nonlinearPhase(box, satisfiable);
    nucleusPhase(box, satisfiable);
}

void CutEndsOfRanges()
{
    if (!run) {
        if (RefuseWhileBusy())
            return;
        run = std::make_unique<TighteningRun>(kPhase4Caption, static_cast<std::int32_t>(Vars.size()));
    }
    // Moving the run into a local empties the shared pointer at once and ends the run on every way
    // out, including an exception.
    std::unique_ptr<TighteningRun> ending = std::move(run);
    cutPhase(*ending->box);
}

void TightenCurrentBoundsOnAllVariables()
{
    if (RefuseWithoutConstraints() || RefuseWhileBusy())
        return;
    {
        // Ends a run that ShrinkBox opened if an exception keeps CutEndsOfRanges from taking it.
        // The inner block closes before the workshop is called, so the main window is back by
        // then.
        struct EndRun {
            ~EndRun() { run.reset(); }
        } endRun;
        ShrinkBox();
        CutEndsOfRanges();
    }
    variables_workshop::ShowTightenedVariables();
}

bool ConstraintSatisfied(std::int32_t i, std::span<const double> point)
{
    if (i < 0 || static_cast<std::size_t>(i) >= Cons.size())
        return false;
    double value = 0;
    // A negative result means success here; 0 or more is a failed evaluation.
    if (EvaluateFunction(c_Const, i, point, value) >= 0)
        return false;
    const FuncData& f = Cons[static_cast<std::size_t>(i)];
    // With sides 2 and 5 and EqualityLimit 0.1, values from 1.9 to 5.1 pass. A NaN fails the
    // comparisons and counts as not satisfied.
    return f.RhsLow - EqualityLimit <= value && value <= f.RhsHigh + EqualityLimit;
}

void SnapDiscreteInBounds(std::span<double> point)
{
    SnapPoint(point, point);
}

} // namespace varnix
