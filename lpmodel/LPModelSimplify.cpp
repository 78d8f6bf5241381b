// Simplifying the model in the object, with its log and the offer to show it.
#include "lpmodel/FileNames.h"
#include "lpmodel/LPModel.h"
#include "lpmodel/Simplifier.h"
#include "lpmodel/editor/frmViewEquations.h"
#include "lpmodel/frmProgress.h"

#include "platform/DoEvents.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/Prompts.h"
#include "platform/TextViewer.h"

#include <QApplication>
#include <cstdio>

namespace quillet {

namespace {

constexpr std::int32_t kErrPathFileAccess = 75;

// The progress window stays hidden while the model is simplified, and the event pump lets no
// user input through: no window may act on a model that is half changed.
class HiddenProgress : public SimplifyProgress {
public:
    explicit HiddenProgress(frmProgress& window) : window_(window) {}
    void show(std::int64_t value, std::int64_t maximum, const std::string& caption) override
    {
        window_.setBar(value, maximum);
        window_.setCaption(caption);
        platform::DoEvents(platform::Pump::WithoutUserInput);
    }
    bool stopNow() const override { return window_.StopNow; }

private:
    frmProgress& window_;
};

} // namespace

std::string LPModel::SimplificationLogPath() const
{
    if (!mFileLocation.empty())
        return SiblingName(mFileLocation, "log");
    std::string folder = platform::WorkFolder();
    platform::MakeFolder(folder);
    return folder + "/newmodel.log";
}

void LPModel::SimplifyMPSModel()
{
    const std::string logPath = SimplificationLogPath();
    const std::string firstLine = mFileLocation.empty() ? std::string("Log file for simplifications of unsaved model")
                                                        : "Log file for simplification of " + mFileLocation;
    // Before anything changes, the log takes its first line and the room for all others.
    std::string failure;
    if (!OpenLog(logPath, Simplifier::LogRoom(*this), firstLine, failure))
        throw platform::Error(kErrPathFileAccess, "LPModel.SimplifyMPSModel",
                              "The simplification log " + logPath + " " + failure);

    frmProgress window(QApplication::activeWindow());
    window.setCaption("Progress: Simplifying MPS Model");
    window.setBar(0, 1);
    HiddenProgress progress(window);
    const bool changed = Simplifier(*this, progress).run();
    const bool logWhole = CloseLog(&failure);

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
               && !platform::TextViewer::open(logPath, nullptr, view_)) {
        message("Error loading log file in notepad.  The log file can be found at " + logPath);
    }
    window.StopNow = true;
}

} // namespace quillet
