#include "access/GamsRoad.h"

#include "access/GamsReading.h"
#include "access/ModelFileCheck.h"
#include "access/ModelFileDialog.h"
#include "access/ModelingProgram.h"
#include "access/RoadSteps.h"
#include "access/Unload.h"
#include "access/frmGetLanguagePath.h"
#include "core/AppPath.h"
#include "core/Busy.h"
#include "core/MainWindowHooks.h"
#include "core/ModelStore.h"
#include "core/Settings.h"
#include "core/StatusBar.h"
#include "core/StatusSimpleText.h"
#include "platform/Prompts.h"

#include <QProcess>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace varnix {

std::string GamsModelFile;

void frmGamsModelFile::Show()
{
    GamsModelFile = AskForModelFile("Locate the GAMS model file.", "Must select a GAMS data file.");
}

namespace {

using platform::Buttons;
using platform::Icon;

bool isFolder(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void toWorkFolder()
{
    if (::chdir(AppPath().c_str()) != 0) {
        // A missing work folder shows when the scratch folder is made.
    }
}

bool scratchFolderMade()
{
    if (::mkdir(ScratchDir().c_str(), 0700) == 0 || isFolder(ScratchDir()))
        return true;
    platform::MsgBox("The scratch folder " + ScratchDir() + " could not be made: " + std::strerror(errno)
                         + ". Model loading aborted.",
                     Buttons::OK, Icon::Exclamation, "Varnix");
    return false;
}

// The program, the model file and the scratch folder, then gamskeep until it ends; false when
// the road ends here.
bool runGamskeep()
{
    if (!ModelingProgramKnown(GamsKeepPath, "gamskeep", "Cannot proceed without a path to GAMSKEEP.exe"))
        return false;
    frmGamsModelFile::Show();
    if (GamsModelFile.empty()) {
        platform::MsgBox("Cannot proceed with a GAMS model file.", Buttons::OK, Icon::Exclamation, "Varnix");
        return false;
    }
    if (!scratchFolderMade())
        return false;
    toWorkFolder();
    QProcess gamskeep;
    const QStringList arguments = {QString::fromStdString(GamsModelFile), "lo=3", "lp=varnix", "nlp=varnix",
                                   QString::fromStdString("scrdir=" + ScratchDir())};
    if (!StartProgram(gamskeep, GamsKeepPath, arguments, AppPath())) {
        platform::MsgBox("GAMSKEEP launch failed.", Buttons::OK, Icon::None, "Varnix");
        return false;
    }
    const bool ended = WaitForProgram(gamskeep, "GAMSKEEP is still running. Wait until it ends.");
    SetStatusSimpleText(false);
    return ended; // not ended: Varnix itself is ending, and reads nothing
}

} // namespace

void LoadGamsModel()
{
    GamsUnbounded = false;
    // A model refused in this run is not offered again until its files change.
    const bool earlierFiles = isFolder(ScratchDir()) && !RefusedUnchanged(GamsModelStem());
    const RoadStart start = HowToStart(earlierFiles, "Starting GAMS will unload the current model.");
    if (start == RoadStart::Cancel)
        return;
    BusyScope busy("A model is being loaded. Wait until it is done.");
    if (start == RoadStart::Recover) {
        // What the earlier source still holds is released; the scratch folder stays to be read.
        UnloadModelKeepingFiles();
        ModelingSys = kSysGams;
    } else {
        toWorkFolder();
        LeaveCurrentModel();
        ModelingSys = kSysGams;
        if (!runGamskeep()) {
            main_window::DisableMenus();
            return;
        }
    }
    if (!ModelFileReadWhole(GamsModelStem(), ReportUnreadableGamsModel) || !GetGamsModel()) {
        main_window::DisableMenus();
        return;
    }
    ModelIsLoaded = true;
    SetStatusPanelText("ModelLoaded", "Model loaded.");
    ShowLoadedModel();
    if (GamsUnbounded)
        OfferUnboundedVariables();
}

} // namespace varnix
