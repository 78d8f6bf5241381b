#include "access/AmplRoad.h"

#include "access/AmplReading.h"
#include "access/AmplScripts.h"
#include "access/ModelFileCheck.h"
#include "access/ModelingProgram.h"
#include "access/RoadSteps.h"
#include "access/Unload.h"
#include "access/frmGetLanguagePath.h"
#include "core/AppPath.h"
#include "core/Busy.h"
#include "core/MainWindowHooks.h"
#include "core/ModelStore.h"
#include "core/Settings.h"
#include "core/StatusSimpleText.h"
#include "platform/Prompts.h"

#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

namespace varnix {

namespace {

using platform::Buttons;
using platform::Icon;

bool isFile(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool scriptsWritten()
{
    if (!ScriptablePath(AppPath())) {
        platform::MsgBox("The work folder " + AppPath()
                             + " cannot be named in an AMPL command: its name holds a quote or a line break."
                               " Set VARNIX_HOME to another folder.",
                         Buttons::OK, Icon::Exclamation, "Varnix");
        return false;
    }
    std::string error;
    if (WriteGenmodelScript(error) && WriteTightmodScript(error))
        return true;
    platform::MsgBox("The AMPL scripts could not be written: " + error, Buttons::OK, Icon::Exclamation, "Varnix");
    return false;
}

// Runs AMPL until the user quits it; false when the road ends here.
bool runAmpl()
{
    if (!ModelingProgramKnown(AmplPath, "ampl", "Cannot proceed without a path to AMPL.exe"))
        return false;
    if (::chdir(AppPath().c_str()) != 0) {
        // Writing the scripts reports a missing work folder.
    }
    if (!scriptsWritten())
        return false;
    QProcess ampl;
    if (!StartModelingProgram(ampl, AmplPath, AppPath())) {
        platform::MsgBox("AMPL launch failed.", Buttons::OK, Icon::None, "Varnix");
        main_window::DisableMenus();
        return false;
    }
    SetStatusSimpleText(true, "To capture current AMPL model: 'include genmodel' or 'include tightmod'");
    const bool ended = WaitForProgram(ampl, "AMPL is still running. Quit AMPL first.");
    SetStatusSimpleText(false);
    return ended; // not ended: Varnix itself is ending, and reads nothing
}

} // namespace

void StartAmpl()
{
    const std::string stem = AppFile(kAmplModelStem);
    // Model files refused in this run are not offered again until they change.
    const bool earlierFiles = isFile(stem + ".nl") && !RefusedUnchanged(stem);
    const RoadStart start = HowToStart(earlierFiles, "Starting AMPL will unload the current model.");
    if (start == RoadStart::Cancel)
        return;
    BusyScope busy("A model is being loaded. Wait until it is done.");
    if (start == RoadStart::Recover) {
        // What the earlier source still holds (a read that was cancelled or failed) is released;
        // the model files stay to be read.
        UnloadModelKeepingFiles();
        ModelingSys = kSysAmpl;
    } else {
        LeaveCurrentModel();
        ModelingSys = kSysAmpl;
        if (!runAmpl())
            return;
    }
    const auto refuse = [](const std::string& problem) { ReportMissingModelFile("GetModel", -1, problem); };
    if (!ModelFileReadWhole(stem, refuse) || GetModel() < 0) {
        main_window::DisableMenus();
        return;
    }
    ShowLoadedModel();
    if (AmplUnbounded)
        OfferUnboundedVariables();
}

} // namespace varnix
