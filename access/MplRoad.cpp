/*
 * Takes the user from the menu command to a loaded MPL model. LoadMplModel holds the order of the
 * steps and ends the road at the first one that fails. The steps pass their results on through
 * globals: Show sets MplModelFile, readModelFile has the component read that file into MplModel,
 * and ReadMplStructure then fills the store. Exceptions from the component's read become messages,
 * so control comes back to LoadMplModel.
 */
#include "access/MplRoad.h"

#include "access/ModelFileDialog.h"
#include "access/MplReading.h"
#include "access/RoadSteps.h"
#include "core/AppPath.h"
#include "core/Busy.h"
#include "core/MainWindowHooks.h"
#include "core/ModelStore.h"
#include "core/StatusBar.h"
#include "platform/Prompts.h"

#include <QDesktopServices>
#include <QUrl>

#include <unistd.h>

namespace varnix {

std::string MplModelFile;
const std::string MplDownloadPage = "https://www.optimax.example.com/download/";

void frmMPLModelFile::Show()
{
    MplModelFile = AskForModelFile("Locate the MPL model file.", "Must select an MPL model file.");
}

bool CheckMplComponent()
{
    MplRoot = optimax::CreateObject(optimax::kRootClassId);
    if (MplRoot)
        return true;
    QDesktopServices::openUrl(QUrl(QString::fromStdString(MplDownloadPage))); // a failure is ignored
    platform::MsgBox("Optimax is not installed.  It is needed to read MPL files in Varnix.  Please go to "
                         + MplDownloadPage + " to download a free trial version.",
                     platform::Buttons::OK, platform::Icon::Exclamation, "Varnix");
    return false;
}

namespace {

void mplError(const std::string& text)
{
    platform::MsgBox(text, platform::Buttons::OK, platform::Icon::None, "MPL Error");
}

void toWorkFolder()
{
    if (::chdir(AppPath().c_str()) != 0) {
        // The work folder is gone; nothing here needs it.
    }
}

// The folder of a model file: its path before the last "/" (the whole path without one).
std::string folderOf(const std::string& path)
{
    // "/data/plans/mix.mpl" gives "/data/plans"; "mix.mpl" stays "mix.mpl".
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

// A fresh component reads the model file; false when the road ends here (with a message
// unless the component's read gave 1).
bool readModelFile()
{
    MplRoot = optimax::CreateObject(optimax::kRootClassId);
    if (!MplRoot) {
        mplError("MPL error: the Optimax component could not be created. Aborting model read.");
        return false;
    }
    MplModel = MplRoot->Models()->Add();
    const auto auxiliary = MplRoot->Auxiliary();
    MplRoot->put_ModelFolder(folderOf(MplModelFile));
    auxiliary->put_Switch(true);
    const optimax::Long result = MplModel->Read(MplModelFile);
    auxiliary->put_Switch(false);
    // 2 and 3 have a message of their own and 1 ends the road silently; another value, 0 for
    // instance, counts as a model that was read.
    if (result == 2)
        mplError("MPL error: " + MplModel->ErrorText() + ". Aborting model read.");
    else if (result == 3)
        mplError("MPL model file was not found.");
    if (result >= 1 && result <= 3)
        return false;
    toWorkFolder(); // the read may have moved it
    return true;
}

bool readModel()
{
    // LoadMplModel switches the model-source items off before this call and on after it. An
    // exception that got past here would skip the second step.
    try {
        return readModelFile();
    } catch (const std::exception& e) {
        mplError(std::string("MPL error: ") + e.what() + ". Aborting model read.");
        return false;
    }
}

} // namespace

void LoadMplModel()
{
    // The component is checked before the question and the unloading, so a missing component costs
    // the user no loaded model.
    if (!CheckMplComponent())
        return;
    if (UserKeepsCurrentModel("Retrieving a new MPL model will unload the current model."))
        return;
    BusyScope busy("A model is being loaded. Wait until it is done.");
    toWorkFolder();
    LeaveCurrentModel();
    // Set after LeaveCurrentModel, because unloading still works under the source of the old
    // model.
    ModelingSys = kSysMpl;
    main_window::DisableGettingAModel();
    frmMPLModelFile::Show();
    if (MplModelFile.empty()) {
        platform::MsgBox("Cannot proceed without an MPL model file.", platform::Buttons::OK,
                         platform::Icon::Exclamation, "Varnix");
        main_window::DisableMenus();
        main_window::EnableGettingAModel();
        return;
    }
    const bool read = readModel();
    // Comes before the test of the result, so that after a failed read the user can choose a model
    // again.
    main_window::EnableGettingAModel();
    if (!read)
        return;
    std::string reason;
    const MplStructure structure = ReadMplStructure(reason);
    if (structure == MplStructure::Failed)
        mplError("MPL error: " + reason + ". Aborting model read.");
    // Failed has had its message by now and Stopped gets none; for both, ModelIsLoaded is not set.
    if (structure != MplStructure::Read)
        return;
    ModelIsLoaded = true;
    SetStatusPanelText("ModelLoaded", "Model loaded.");
    ShowLoadedModel();
    // The flag comes from the variables pass of ReadMplStructure, so it says nothing about this
    // model before that call.
    if (MplUnbounded)
        OfferUnboundedVariables();
}

} // namespace varnix
