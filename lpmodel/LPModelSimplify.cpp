// Simplifying the model in the object, with its log and the offer to show it.
#include "lpmodel/FileNames.h"
#include "lpmodel/LPModel.h"
#include "lpmodel/LibraryWindows.h"
#include "lpmodel/Simplifier.h"

#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/Prompts.h"

#include <cstdio>

namespace quillet {

namespace {

// The number carried by the error thrown when the log cannot be opened.
constexpr std::int32_t kErrPathFileAccess = 75;

} // namespace

std::string LPModel::SimplificationLogPath() const
{
    if (!mFileLocation.empty())
        return SiblingName(mFileLocation, "log");
    // An unsaved model has no file to put the log beside. The folder is made here because OpenLog
    // is given the path next.
    std::string folder = platform::WorkFolder();
    platform::MakeFolder(folder);
    return folder + "/newmodel.log";
}

void LPModel::SimplifyMPSModel()
{
    // The path is settled once, so that opening, removing and showing the log concern the same
    // file.
    const std::string logPath = SimplificationLogPath();
    const std::string firstLine = mFileLocation.empty() ? std::string("Log file for simplifications of unsaved model")
                                                        : "Log file for simplification of " + mFileLocation;
    // Before anything changes, the log takes its first line and the room for all others.
    std::string failure;
    // A failure here leaves the model unsimplified. offerToSimplify catches this error and shows
    // its description.
    if (!OpenLog(logPath, Simplifier::LogRoom(*this), firstLine, failure))
        throw platform::Error(kErrPathFileAccess, "LPModel.SimplifyMPSModel",
                              "The simplification log " + logPath + " " + failure);

    const std::unique_ptr<SimplifyProgress> progress = Windows().hiddenSimplifyProgress();
    const bool changed = Simplifier(*this, *progress).run();
    // The log is closed before the questions below, so that its file is finished when it is
    // removed or shown. The result is kept because a failed close does not undo the changes to the
    // model.
    const bool logWhole = CloseLog(&failure);

    // Without changes the log is removed, whether or not it closed well.
    if (!changed) {
        platform::MsgBox("No simplifications were made.", platform::Buttons::OK, platform::Icon::None, "Quillet");
        std::remove(logPath.c_str());
    } else if (!logWhole) {
        message("The simplification log " + logPath + " " + failure
                + ".  The model has been simplified, but the log is incomplete.");
    } else if (platform::MsgBox("Model had simplifications.  Do you wish to see the log file?  If not, it can be "
                                "viewed later in the same directory as the MPS file.",
                                platform::Buttons::YesNo, platform::Icon::None, "Quillet")
                   == platform::Answer::Yes
               && !Windows().showLog(logPath, view_)) {
        // Reached only when the user answered Yes and showLog returned false.
        message("Error loading log file in notepad.  The log file can be found at " + logPath);
    }
}

} // namespace quillet
