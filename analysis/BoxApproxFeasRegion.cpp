/*
 * Tightens the variables' temporary bounds from where constraint consensus runs end. Each run
 * starts at a random point, and each successful end point widens a per-variable zone: the range lo
 * to hi of the ends seen, with a margin out to A and B. The zones steer later draws towards and
 * around that range. The bounds themselves change only after the loop, in TightenFromZone, so
 * every run draws within the same limits.
 */
#include "analysis/BoxApproxFeasRegion.h"

#include "analysis/ConstraintConsensus.h"
#include "analysis/FeasibleDialog.h"
#include "analysis/VariablesWorkshopHooks.h"
#include "core/Busy.h"
#include "platform/DoEvents.h"
#include "platform/Prompts.h"
#include "platform/Random.h"

#include <cmath>
#include <vector>

namespace varnix {

namespace {

// a + r (b - a) with r = Rnd(); taken from both ends when that overflows.
double drawBetween(double a, double b)
{
    const double r = platform::Rnd();
    const double x = a + r * (b - a);
    // With a = -1e308 and b = 1e308 the difference overflows, but r = 0.25 taken from both ends
    // gives -5e307.
    return std::isfinite(x) ? x : (1 - r) * a + r * b;
}

double outerZone(bool low, const StartZone& z, double L, double U)
{
    // When the margin already reaches the bound, no outer zone is left on this side and the draw
    // covers the whole range.
    if (low)
        return z.A == L ? drawBetween(L, U) : drawBetween(L, z.A);
    return z.B == U ? drawBetween(L, U) : drawBetween(z.B, U);
}

double middleZone(bool low, const StartZone& z, double L, double U)
{
    // An empty margin, as when lo lies on the bound, passes the draw on to the outer zone of the
    // same side.
    if (low)
        return z.lo == z.A ? outerZone(true, z, L, U) : drawBetween(z.A, z.lo);
    return z.hi == z.B ? outerZone(false, z, L, U) : drawBetween(z.hi, z.B);
}

} // namespace

double DrawStartCoordinate(const StartZone& z, double L, double U)
{
    if (z.state == 0)
        return drawBetween(L, U);
    // The side is drawn before the zone, even if the draw then falls inside lo to hi; changing
    // this order would change the sequence of random numbers.
    const bool low = platform::Rnd() < 0.5;
    if (z.state == 2) {
        const double r = platform::Rnd();
        // With a range of ends known, about 10% of draws fall inside it, 70% in a margin and 20%
        // in an outer zone. With a single end (state 1), the margin is tried directly.
        if (r < 0.1)
            return drawBetween(z.lo, z.hi);
        if (r >= 0.8)
            return outerZone(low, z, L, U);
    }
    return middleZone(low, z, L, U);
}

void AcceptEndCoordinate(StartZone& z, double e, double L, double U, double margin)
{
    auto lowerLimit = [&] { return std::max(z.lo - margin, L); };
    auto upperLimit = [&] { return std::min(z.hi + margin, U); };
    if (z.state == 0) {
        // The first end makes a range of one point. With e = 5, margin 0.5, L = 0 and U = 5.2, A
        // becomes 4.5 and B is clipped to 5.2.
        z.lo = z.hi = e;
        z.A = lowerLimit();
        z.B = upperLimit();
    } else {
        if (e < z.lo) {
            z.lo = e;
            z.A = lowerLimit();
        }
        if (e > z.hi) {
            z.hi = e;
            z.B = upperLimit();
        }
    }
    // An end outside the temporary bounds drags its zone limit along.
    z.A = std::min(z.A, z.lo);
    // With U = 10, margin 0.1 and hi = 10.2, the clipped limit is 10 and this raises B to 10.2,
    // keeping lo and hi within A to B.
    z.B = std::max(z.B, z.hi);
    // Repeated ends at the same value stay in state 1, since there is still no range to draw from.
    z.state = z.lo != z.hi ? 2 : 1;
}

bool TightenFromZone(const StartZone& z, VarData& x)
{
    if (z.state == 0)
        return false;
    // The range is extended by half its width on both sides but never past the present bounds:
    // ends from 2 to 4 within bounds 0 to 4.5 give 1 to 4.5.
    const double h = (z.hi - z.lo) / 2;
    const double lower = z.lo - h > x.TempLwrBnd ? z.lo - h : x.TempLwrBnd;
    const double upper = z.hi + h < x.TempUprBnd ? z.hi + h : x.TempUprBnd;
    // Written as a negation so that a NaN is refused too. Limits can cross when the ends lie
    // outside the bounds: a single end at 6 with an upper bound of 5 gives 6 to 5, and the bounds
    // stay as they were.
    if (!(lower <= upper) || !std::isfinite(lower) || !std::isfinite(upper))
        return false;
    const bool changed = lower != x.TempLwrBnd || upper != x.TempUprBnd;
    x.TempLwrBnd = lower;
    x.TempUprBnd = upper;
    return changed;
}

std::string ConsensusTighteningReport(bool halted, std::int32_t starts, std::int32_t successes,
                                      std::int32_t tightened, std::int32_t variables)
{
    std::string text = halted ? "Halted after " + std::to_string(starts) + " random starting points." : "Finished.";
    return text + " " + std::to_string(successes) + " successful terminations. Bounds tightened on " +
           std::to_string(tightened) + " of " + std::to_string(variables) + " variables.";
}

void BoxApproxFeasRegion()
{
    BusyScope busy("The bounds are being tightened by constraint consensus. Wait until it ends, or press Cancel "
                   "in the \"Con. Consensus\" window.");
    const std::size_t n = Vars.size();
    std::vector<StartZone> zones(n);
    std::vector<double> x(n, 0.0);
    const std::vector<bool> active(Cons.size(), true);
    const double margin = 10 * FeasDistTol;
    // Cleared here so that a cancel from an earlier run doesn't end this one before it starts.
    HaltSearch = false;
    std::int32_t starts = 0;
    std::int32_t successes = 0;
    for (std::int32_t s = 1; s <= NumRandomPts && !HaltSearch; ++s) {
        frm_feasible::SetProgressText("Random point " + std::to_string(s) + " of " + std::to_string(NumRandomPts) +
                                      ".");
        platform::DoEvents();
        // Cancel can arrive while events are handled, so the flag is read again before a point is
        // drawn and counted.
        if (HaltSearch)
            break;
        for (std::size_t v = 0; v < n; ++v)
            x[v] = DrawStartCoordinate(zones[v], Vars[v].TempLwrBnd, Vars[v].TempUprBnd);
        ++starts;
        bool success = false;
        std::int32_t itns = 0;
        // x goes in as the starting point and is read back below as the end point.
        ConstraintConsensus(x, active, success, itns);
        if (!success)
            continue;
        ++successes;
        for (std::size_t v = 0; v < n; ++v)
            AcceptEndCoordinate(zones[v], x[v], Vars[v].TempLwrBnd, Vars[v].TempUprBnd, margin);
    }
    std::int32_t tightened = 0;
    // Also done after a halt, using the successes so far. A variable without an accepted end is in
    // state 0 and adds nothing.
    for (std::size_t v = 0; v < n; ++v)
        tightened += TightenFromZone(zones[v], Vars[v]);
    const std::string report =
        ConsensusTighteningReport(HaltSearch, starts, successes, tightened, static_cast<std::int32_t>(n));
    frm_feasible::SetProgressText("Waiting to begin.");
    frm_feasible::Hide();
    platform::MsgBox(report, platform::Buttons::OK, platform::Icon::None,
                     "Varnix: Bounds Tightened via Constraint Consensus Method");
    variables_workshop::UpdateGrid();
}

} // namespace varnix
