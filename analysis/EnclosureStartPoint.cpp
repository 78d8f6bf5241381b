/*
 * Reuses the stored start point when it still fits the box and the enclosure constraints, and
 * otherwise searches for a new one in up to three stages. All stages work in place on the shared
 * EnclosurePoint, so each begins where the previous one left off. UpdateSatisfiedLists is the link
 * between them: after each candidate point it moves newly holding constraints to the satisfied
 * list, and the sizes of the two lists decide which stage runs next and which status comes back.
 * The lists must be reset before a search, as BootstrapEnclosurePoint does.
 */
#include "analysis/EnclosureStartPoint.h"

#include "analysis/ConstraintConsensus.h"
#include "analysis/EnclosureWalk.h"
#include "analysis/FeasibleDialog.h"
#include "analysis/FunctionAnalysis.h"
#include "core/ModelStore.h"
#include "core/TextEntryChecks.h"
#include "platform/DoEvents.h"
#include "platform/Prompts.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace varnix {

namespace {

// Bounds count as inside. The negated test also rejects a NaN coordinate, and the size test keeps
// a point stored for another number of variables from being indexed.
bool inBox(std::span<const double> point)
{
    if (point.size() != Vars.size())
        return false;
    for (std::size_t v = 0; v < Vars.size(); ++v)
        if (!(Vars[v].TempLwrBnd <= point[v] && point[v] <= Vars[v].TempUprBnd))
            return false;
    return true;
}

// Needs a point already sized to Vars. With bounds 2 and 6, a draw of 0.25 gives 3; a variable
// with equal bounds gets that value.
void drawInBox(std::vector<double>& point)
{
    for (std::size_t v = 0; v < Vars.size(); ++v)
        point[v] = Vars[v].TempLwrBnd + platform::Rnd() * (Vars[v].TempUprBnd - Vars[v].TempLwrBnd);
}

// The consensus search keeps its points in the original bounds only.
void clampIntoBox(std::vector<double>& point)
{
    for (std::size_t v = 0; v < Vars.size(); ++v)
        point[v] = std::min(std::max(point[v], Vars[v].TempLwrBnd), Vars[v].TempUprBnd);
}

void tell(const std::string& text)
{
    platform::MsgBox(text, platform::Buttons::OK, platform::Icon::None, "Varnix");
}

// The number of consensus starts the dialog's Go accepted (a positive whole count).
std::int32_t startCount(const ConsensusAnswer& answer)
{
    double x = 0;
    if (!IsNumberText(answer.entries.numPoints, x))
        return 0;
    // Under the default rounding mode halves go to the even number, so 2.5 gives 2 starts and 0.5
    // gives none.
    const double whole = std::nearbyint(x);
    return whole >= 1 && whole <= std::numeric_limits<std::int32_t>::max() ? static_cast<std::int32_t>(whole) : 0;
}

// Stage 1: consensus starts from uniform points of the box, until one succeeds, Stop or Cancel.
void consensusStarts(RegionRun& run, std::int32_t starts)
{
    // The search takes a mask indexed by constraint number, so the list of enclosure constraints
    // is turned into flags and all other constraints stay out.
    std::vector<bool> active(Cons.size(), false);
    for (std::int32_t c : run.EnclosureList)
        active[static_cast<std::size_t>(c)] = true;
    for (std::int32_t i = 1; i <= starts; ++i) {
        frm_feasible::SetProgressText("On iteration " + std::to_string(i) + " of " + std::to_string(starts) +
                                      " maximum.");
        platform::DoEvents();
        // The search clears HaltSearch on entry: a Cancel during the yield is seen here.
        if (BootstrapCancel)
            return;
        drawInBox(EnclosurePoint);
        bool success = false;
        std::int32_t itns = 0;
        ConstraintConsensus(EnclosurePoint, active, success, itns);
        // Success is not passed on: the caller measures the point again after clamping it, which
        // may have moved it.
        if (run.StopNow() || success || BootstrapCancel)
            return;
    }
}

// Stage 2: uniform points of the box until one satisfies some enclosure constraint.
bool satisfySome(RegionRun& run)
{
    // Both factors are widened before the product, so 100000 x 100000 does not overflow 32 bits.
    const std::int64_t draws =
        static_cast<std::int64_t>(run.settings.numPtsPerLine) * static_cast<std::int64_t>(run.settings.numLineSegments);
    for (std::int64_t t = 0; t < draws; ++t) {
        drawInBox(EnclosurePoint);
        UpdateSatisfiedLists(run, EnclosurePoint);
        if (!run.SatisfiedEnclosureList.empty())
            return true;
        platform::DoEvents();
    }
    return false;
}

// Stage 3: chords inside the constraints satisfied so far, over the enclosure's variables;
// true once every enclosure constraint is satisfied.
bool satisfyTheOthers(RegionRun& run)
{
    const std::vector<std::int32_t>& vars = run.EnclosureVars;
    // An empty variable list also ends here, since none_of is true for it.
    if (std::none_of(vars.begin(), vars.end(), [](std::int32_t v) {
            return Vars[static_cast<std::size_t>(v)].TempUprBnd - Vars[static_cast<std::size_t>(v)].TempLwrBnd > 0;
        }))
        return false;
    run.TakeBox();
    std::vector<double>& P = EnclosurePoint;
    // RandomScaledDirection writes the listed entries only, while constraint checks read the
    // direction at all their variables, so the other entries must be 0 to keep those coordinates
    // fixed.
    std::fill(run.RandomDir.begin(), run.RandomDir.end(), 0.0);
    run.EnclosureLineA = P;
    run.EnclosureLineB = P;
    // These pointers stay valid through the loop because FindChord writes the line ends in place
    // without resizing them.
    const double* a = run.EnclosureLineA.data();
    const double* b = run.EnclosureLineB.data();
    for (std::int64_t tries = 1; tries <= run.settings.numLineSegments; ++tries) {
        RandomScaledDirection(run.RandomDir, vars);
        // Hits are not counted: the counters go by position in EnclosureList, which positions in
        // the satisfied list do not match.
        FindChord(run, run.SatisfiedEnclosureList, &vars, false);
        bool more = false;
        for (std::int32_t p = 1; p <= run.settings.numPtsPerLine && !more; ++p) {
            const std::size_t before = run.SatisfiedEnclosureList.size();
            // One draw serves all variables, which keeps the point on the chord; a separate draw
            // for each would leave the line.
            const double u = platform::Rnd();
            for (std::int32_t v : vars) {
                const auto i = static_cast<std::size_t>(v);
                P[i] = a[i] + u * (b[i] - a[i]);
            }
            UpdateSatisfiedLists(run, P);
            if (run.UnsatisfiedEnclosureList.empty())
                return true;
            // A gain ends the sampling of this chord, because the next chord must also be cut by
            // the new constraint. P stays at the point that gained it.
            more = run.SatisfiedEnclosureList.size() > before;
        }
        if (more) {
            // The loop increment makes this 1, so each gain restores the full allowance of chords.
            tries = 0;
            continue;
        }
        // Without a gain the next chord starts from the middle of this one, away from both ends.
        for (std::int32_t v : vars) {
            const auto i = static_cast<std::size_t>(v);
            P[i] = a[i] + 0.5 * (b[i] - a[i]);
        }
    }
    return false;
}

} // namespace

bool FindEnclosureStartPoint(RegionRun& run)
{
    // This comes before the test for an empty enclosure list, so with no enclosure constraints a
    // stored point inside the box is still accepted.
    if (EnclosurePointState != 0 && inBox(EnclosurePoint) && CountUnsatisfiedEnclosure(run, EnclosurePoint) == 0) {
        EnclosurePointState = 2;
        return true;
    }
    if (EnclosurePointState == 0 || EnclosurePoint.size() != run.nVar)
        EnclosurePoint.assign(run.nVar, 0.0);
    if (run.EnclosureList.empty())
        return false;
    const std::int16_t status = BootstrapEnclosurePoint(run);
    ShowAnalysisHourglass(c_Const, false);
    platform::DoEventsNow();
    switch (status) {
    case -1:
        tell("Error in finding a feasible point for the enclosure. Region analysis aborted.");
        return false;
    case 0:
        tell("Not able to satisfy any of the enclosure constraints. Region analysis aborted.");
        return false;
    case 1: {
        // The two lists partition EnclosureList, so their sizes add up to its total.
        const std::size_t satisfied = run.SatisfiedEnclosureList.size();
        tell("Able to satisfy " + std::to_string(satisfied) + " of " +
             std::to_string(satisfied + run.UnsatisfiedEnclosureList.size()) +
             " enclosure constraints. Region analysis aborted.");
        return false;
    }
    default:
        EnclosurePointState = 2;
        return true;
    }
}

std::int16_t BootstrapEnclosurePoint(RegionRun& run)
{
    // A Cancel left from an earlier search would end the first start before it drew a point.
    BootstrapCancel = false;
    run.SatisfiedEnclosureList.clear();
    run.UnsatisfiedEnclosureList = run.EnclosureList;
    run.debugShown = false;
    ConsensusRequest request;
    request.calledFrom = "Bootstrap";
    request.prompt = "Set parameters to search for an initial feasible point for the convex enclosure.";
    request.numPoints = "100";
    const ConsensusAnswer answer = frm_feasible::WaitForParameters(request);
    if (!answer.go)
        return -1;
    consensusStarts(run, startCount(answer));
    frm_feasible::Hide();
    ShowAnalysisHourglass(c_Const, true);
    clampIntoBox(EnclosurePoint);
    UpdateSatisfiedLists(run, EnclosurePoint);
    // The random draws run only when the clamped point satisfies nothing; either path may already
    // have satisfied everything, which the next test catches.
    if (run.SatisfiedEnclosureList.empty() && !satisfySome(run))
        return 0;
    if (run.UnsatisfiedEnclosureList.empty())
        return 2;
    return satisfyTheOthers(run) ? 2 : 1;
}

void UpdateSatisfiedLists(RegionRun& run, std::span<const double> point)
{
    bool tight = false;
    // The re-check only tells of a constraint that no longer holds, once per search.
    for (std::size_t k = 0; k < run.SatisfiedEnclosureList.size() && !run.debugShown; ++k) {
        // Stop ends the re-check only; the unsatisfied constraints below are still tested.
        if (run.StopNow())
            break;
        const std::int32_t c = run.SatisfiedEnclosureList[k];
        if (CheckEnclosureConstraint(run, c, point, tight))
            continue;
        run.debugShown = true;
        platform::MsgBox("Alledgedly satisfied constraint " + std::to_string(c) + " not actually satisfied!",
                         platform::Buttons::OK, platform::Icon::None, "Varnix debug test");
    }
    // The list is compacted in place, keeping its order: from 4, 7, 9 with only 7 holding, 4 and 9
    // remain and 7 is appended to the satisfied list.
    std::vector<std::int32_t>& unsatisfied = run.UnsatisfiedEnclosureList;
    std::size_t kept = 0;
    for (std::int32_t c : unsatisfied) {
        if (CheckEnclosureConstraint(run, c, point, tight))
            run.SatisfiedEnclosureList.push_back(c);
        else
            unsatisfied[kept++] = c;
    }
    unsatisfied.resize(kept);
}

} // namespace varnix
