/*
 * Loads an MPS model in one pass from menu command to statistics. LoadMpsModel asks, unloads and
 * then calls readIntoStore, which drives the library and the copy into the store; what that throws
 * is caught in LoadMpsModel, which empties the store. Only a read that came through reaches
 * finishLoad, where ModelIsLoaded is set.
 */
#include "access/MpsRoad.h"

#include "access/MpsModelCopy.h"
#include "access/RoadSteps.h"
#include "access/Unload.h"
#include "access/frmSetObjectiveSense.h"
#include "core/AppPath.h"
#include "core/Busy.h"
#include "core/ModelStore.h"
#include "core/StatusBar.h"
#include "lpmodel/LPModelFactory.h"
#include "platform/Error.h"
#include "platform/Prompts.h"
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <filesystem>
#include <system_error>

namespace varnix {

namespace {

using platform::Buttons;
using platform::Icon;

// Carries CopyMpsModel's answer past the end of readIntoStore to the offer at the end of
// LoadMpsModel, which resets it at the start.
bool MpsUnbounded = false;

void showNameAndDescription()
{
    const std::string description = MpsModel->ModelDescription();
    // Without a description nothing is shown, even when the model has a name.
    if (description.empty())
        return;
    platform::MsgBox("Model Name:  " + MpsModel->ModelName() + "\r\nDescription:  " + description, Buttons::OK,
                     Icon::None, "Model Name and Description:");
}

void warnMissingFunctions()
{
    if (ModelStats.n_con == 0)
        platform::MsgBox("No Constraints found", Buttons::OK, Icon::Exclamation, "Varnix");
    if (ModelStats.n_obj == 0)
        platform::MsgBox("No Objectives found", Buttons::OK, Icon::Exclamation, "Varnix");
}

void finishLoad()
{
    ModelIsLoaded = true;
    SetStatusPanelText("ModelLoaded", "Model loaded.");
    ShowLoadedModel();
}

// Reads the file into a new library object and copies it into the store; false when the read
// was cancelled or failed (the road then ends).
bool readIntoStore()
{
    MpsModel = quillet::CreateObject(quillet::kLPModelClassId);
    std::int16_t read = MpsModel->ReadMPSFile();
    // 1 ends the road silently and 0 with a message; other values go on to the copy.
    if (read == 1)
        return false;
    if (read == 0) {
        platform::MsgBox("Unknown error.  Loading of MPS model aborted", Buttons::OK, Icon::None, "Varnix");
        return false;
    }
    std::error_code ec;
    // With an error code this call does not throw when the folder cannot be entered. An exception
    // here would throw away a model that has just been read.
    std::filesystem::current_path(AppPath(), ec);
    showNameAndDescription();
    MpsUnbounded = CopyMpsModel();
    warnMissingFunctions();
    // The senses are chosen after the copy has made the Objs records and before the derived fields
    // are worked out.
    if (ModelStats.n_obj > 0) {
        frmSetObjectiveSense sense(QApplication::activeWindow());
        platform::ExecDialog(sense);
    }
    FinishMpsModelCopy();
    return true;
}

// Leaves the store empty after a failed read; the library object stays until the next unload.
void emptyStore()
{
    // An exception can come in the middle of the copy, with some records made and the counts
    // already set, so lists, maps and statistics are emptied together.
    Vars.clear();
    Cons.clear();
    Objs.clear();
    ConRowMap.clear();
    ObjRowMap.clear();
    ClearModelStats();
}

} // namespace

void LoadMpsModel()
{
    MpsUnbounded = false;
    if (UserKeepsCurrentModel("Starting MPS will unload the current model."))
        return;
    BusyScope busy("A model is being loaded. Wait until it is done.");
    LeaveCurrentModel();
    // Follows LeaveCurrentModel, which needs the old model's source for its unloading.
    ModelingSys = kSysMps;
    try {
        if (!readIntoStore())
            return;
    } catch (const platform::Error& e) {
        emptyStore();
        platform::MsgBox("Loading of MPS model aborted:\r\n" + e.description(), Buttons::OK, Icon::Exclamation, "Varnix");
        return;
    } catch (const std::exception& e) {
        emptyStore();
        platform::MsgBox(std::string("Loading of MPS model aborted:\r\n") + e.what(), Buttons::OK, Icon::Exclamation,
                         "Varnix");
        return;
    }
    finishLoad();
    if (MpsUnbounded)
        OfferUnboundedVariables();
}

} // namespace varnix
