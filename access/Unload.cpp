#include "access/Unload.h"

#include "access/Bridges.h"
#include "access/Leftovers.h"
#include "access/MplReading.h"
#include "analysis/FunctionAnalysis.h"
#include "analysis/RegionState.h"
#include "core/AppPath.h"
#include "core/ModelStore.h"
#include "core/StatusBar.h"
#include "points/PointStore.h"
#include "workshops/CurrentLabels.h"

#include <unistd.h>

namespace varnix {

namespace {

// Each clean-up is harmless when its source holds nothing; a missing bridge does nothing.
void releaseSource()
{
    switch (ModelingSys) {
    case kSysAmpl:
        if (const auto cleanup = Ostrel().cleanup)
            cleanup();
        break;
    case kSysGams:
        if (const auto cleanUp = Brindo().GCleanUp)
            cleanUp();
        break;
    case kSysMpl:
        ReleaseMplObjects();
        break;
    case kSysMps:
        MpsModel.reset();
        break;
    default:
        break;
    }
}

} // namespace

void ClearModelStats()
{
    ModelStats = ModelCounts{};
}

void UnloadModel()
{
    UnloadModelKeepingFiles();
    DeleteLeftovers(AppPath());
}

void UnloadModelKeepingFiles()
{
    // The histograms of the last analysis (and their chart windows) go with the model.
    ClearHistograms();
    releaseSource();
    Vars.clear();
    Vars.shrink_to_fit();
    Objs.clear();
    Objs.shrink_to_fit();
    Cons.clear();
    Cons.shrink_to_fit();
    ConRowMap.clear();
    ObjRowMap.clear();
    ClearModelStats();

    CurrentVar = -1;
    UpdateVariableLabel();
    CurrentCon = -1;
    UpdateConstraintLabel();
    CurrentObj = -1;
    SetStatusPanelText("SelObjective", "Objective: none.");
    SelectedPointTitle.clear();
    SetStatusPanelText("SelPoint", "Point: none");
    ModelIsLoaded = false;
    SetStatusPanelText("ModelLoaded", "No model loaded.");
    RefreshStatusBar();

    EnclosurePointState = 0;
    if (::chdir(AppPath().c_str()) != 0) {
        // The work folder is gone; the leftovers went with it.
    }
    ResetPointStore();
}

} // namespace varnix
