/*
 * Sets the program's global state at start-up and releases it at quit, in a fixed order.
 */
#include "app/MainStartup.h"

#include "access/Unload.h"
#include "analysis/AnalysisSettings.h"
#include "analysis/FunctionAnalysis.h"
#include "core/AppPath.h"
#include "core/ModelStore.h"
#include "core/Settings.h"
#include "core/StatusBar.h"
#include "core/Trace.h"
#include "platform/Random.h"
#include "points/PointStore.h"

#include <filesystem>
#include <system_error>

namespace varnix {

const std::string kWebSiteAddress = "https://varnix.example.org/";
const std::string kFeedbackMailAddress = "feedback@varnix.example.org";

void RunStartupSequence()
{
    InitAppPath();
    // With an error code the call does not throw, so start-up continues even if the folder cannot
    // be entered.
    std::error_code ec;
    std::filesystem::current_path(AppPath(), ec);
    LoadSettings();
    InitAnalysisSettings();
    InitTrace();
    CurrentVar = -1;
    CurrentCon = -1;
    CurrentObj = -1;
    SelectedPointTitle = "none";
    SnapDiscrete = false;
    platform::Randomize();
    ModelIsLoaded = false;
}

void RunShutdownSequence()
{
    // The model and histograms are released before the settings are written.
    UnloadModel();
    ClearHistograms();
    SaveSettings();
}

} // namespace varnix
