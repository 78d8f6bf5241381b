/*
 * Connects the analysis code to the consensus dialog through replaceable hooks and validates what
 * the user typed. StoreConsensusEntries parses and checks all entries before it writes the shared
 * search settings, so a refused entry leaves the earlier settings whole.
 */
#include "analysis/FeasibleDialog.h"

#include "analysis/ConstraintConsensus.h"
#include "analysis/VariablesWorkshopHooks.h"
#include "core/ModelStore.h"
#include "core/TextEntryChecks.h"
#include "platform/Prompts.h"

#include <cmath>
#include <limits>

namespace varnix {

namespace {

FeasibleDialogHooks hooks;

void entryError(const char* text)
{
    platform::MsgBox(text, platform::Buttons::OK, platform::Icon::None, "Data Entry Error");
}

// A count as the dialog takes it: the nearest whole number, halves to the even one; false when
// that does not fit 32 bits.
bool toCount(double x, std::int32_t& count)
{
    const double whole = std::nearbyint(x);
    // Written as a negated range test so that NaN is refused too, before a cast that could not
    // represent it.
    if (!(whole >= std::numeric_limits<std::int32_t>::min() && whole <= std::numeric_limits<std::int32_t>::max()))
        return false;
    count = static_cast<std::int32_t>(whole);
    return true;
}

} // namespace

bool StoreConsensusEntries(const ConsensusEntries& e)
{
    double tolerance = 0, moveTol = 0, maxItns = 0, numPoints = 0;
    if (!IsNumberText(e.tolerance, tolerance) || !IsNumberText(e.moveTol, moveTol) ||
        !IsNumberText(e.maxItns, maxItns) || !IsNumberText(e.numPoints, numPoints)) {
        entryError("Entries must be numeric!");
        return false;
    }
    std::int32_t iterations = 0, points = 0;
    // Counts are judged after rounding: 0.4 becomes 0 and is refused, 0.6 becomes 1 and passes.
    if (!toCount(maxItns, iterations) || !toCount(numPoints, points) || !(iterations > 0) || !(points > 0) ||
        !(moveTol > 0) || !(tolerance >= 0)) {
        entryError("Entry out of allowed range!");
        return false;
    }
    // Equal values are refused as well. A tolerance of 0 passes the range test but ends here,
    // since the movement tolerance is already known to be positive.
    if (!(moveTol < tolerance)) {
        entryError("Movement tolerance must be smaller than the approximate feasibility tolerance!");
        return false;
    }
    FeasDistTol = tolerance;
    MoveTol = moveTol;
    MaxItns = iterations;
    NumRandomPts = points;
    return true;
}

void SetFeasibleDialogHooks(FeasibleDialogHooks h)
{
    hooks = std::move(h);
}

namespace frm_feasible {

std::string CalledFrom;
bool Done = false;

ConsensusAnswer WaitForParameters(const ConsensusRequest& request)
{
    // Calling an empty hook would throw, so without one the caller gets a default answer.
    if (!hooks.wait)
        return {};
    return hooks.wait(request);
}

void Show(const std::string& calledFrom)
{
    if (hooks.show)
        hooks.show(calledFrom);
}

void SetProgressText(const std::string& text)
{
    if (hooks.setProgressText)
        hooks.setProgressText(text);
}

void Hide()
{
    if (hooks.hide)
        hooks.hide();
}

} // namespace frm_feasible

void TightenCurrentBoundsViaConsensus()
{
    if (RefuseWithoutConstraints())
        return;
    frm_feasible::Show("TightenBounds");
}

} // namespace varnix
