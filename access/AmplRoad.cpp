#include "access/AmplRoad.h"

#include "access/AmplReading.h"
#include "access/AmplScripts.h"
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

using platform::Answer;
using platform::Buttons;
using platform::Icon;

enum class Start { Cancel, Recover, RunAmpl };

bool isFile(const std::string& path)
{
    struct stat st{};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The questions when model files of an earlier run are present.
Start howToStart()
{
    if (!isFile(AppFile(std::string(kAmplModelStem) + ".nl")))
        return Start::RunAmpl;
    if (ModelIsLoaded)
        return platform::MsgBox("Starting AMPL will unload the current model.\r\nAre you sure you want to do this?",
                                Buttons::YesNo, Icon::Question, "Are you sure?")
                       == Answer::No
                   ? Start::Cancel
                   : Start::RunAmpl;
    return platform::MsgBox("Model files already exist.  Do you want to recover the model from these files?",
                            Buttons::YesNo, Icon::Question, "Varnix")
                   == Answer::Yes
               ? Start::Recover
               : Start::RunAmpl;
}

// The AMPL program is known and accepted by its name; otherwise asks for it, and refuses.
bool amplProgramKnown()
{
    if (!isFile(AmplPath)) {
        AmplPath.clear();
        frmGetLanguagePath::Show();
    }
    if (IsModelingProgram(AmplPath, "ampl"))
        return true;
    platform::MsgBox("Cannot proceed without a path to AMPL.exe", Buttons::OK, Icon::Exclamation, "Varnix");
    AmplPath.clear();
    return false;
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
    if (!amplProgramKnown())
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
    main_window::DisableGettingAModel();
    SetStatusSimpleText(true, "To capture current AMPL model: 'include genmodel' or 'include tightmod'");
    bool ended = false;
    {
        BusyScope waiting("AMPL is still running. Quit AMPL first.");
        ended = WaitForEnd(ampl);
    }
    SetStatusSimpleText(false);
    main_window::EnableGettingAModel();
    return ended; // not ended: Varnix itself is ending, and reads nothing
}

} // namespace

void StartAmpl()
{
    const Start start = howToStart();
    if (start == Start::Cancel)
        return;
    BusyScope busy("A model is being loaded. Wait until it is done.");
    if (start == Start::Recover) {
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
    if (GetModel() < 0) {
        main_window::DisableMenus();
        return;
    }
    ShowLoadedModel();
    if (AmplUnbounded)
        OfferUnboundedVariables();
}

} // namespace varnix
