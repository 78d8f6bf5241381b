/*
 * Sets up a run's working arrays and box from the current model, and answers its stop requests.
 */
#include "analysis/RegionState.h"

#include "core/ModelStore.h"
#include "core/Progress.h"

namespace varnix {

std::int16_t EnclosurePointState = 0;
std::vector<double> EnclosurePoint;

RegionRun::RegionRun()
    : settings(CurrentSamplingSettings()), nVar(Vars.size())
{
    RandomDir.assign(nVar, 0.0);
    EnclosureLineA.assign(nVar, 0.0);
    EnclosureLineB.assign(nVar, 0.0);
    trial.assign(nVar, 0.0);
    TakeBox();
}

void RegionRun::TakeBox()
{
    // Repeatable: a later call overwrites both arrays with the current bounds.
    lower.resize(nVar);
    upper.resize(nVar);
    for (std::size_t v = 0; v < nVar; ++v) {
        lower[v] = Vars[v].TempLwrBnd;
        upper[v] = Vars[v].TempUprBnd;
    }
}

bool RegionRun::StopNow() const
{
    // The run's own window takes precedence; otherwise a display that is absent or not loaded
    // means no stop.
    if (progress)
        return progress->stopRequested();
    ProgressDisplay* display = progressDisplay();
    return display && display->loaded() && display->stopRequested();
}

} // namespace varnix
