/*
 * Holds the questions and window changes that surround a model's reading. A road asks first, calls
 * LeaveCurrentModel before its own reading and ShowLoadedModel after it, so the menus for working
 * with a model are off in between. The functions keep no state of their own; they go by
 * ModelIsLoaded and TraceFileName.
 */
#include "access/RoadSteps.h"

#include "access/ModelFileCheck.h"
#include "access/Unload.h"
#include "core/MainWindowHooks.h"
#include "core/ModelStore.h"
#include "core/Trace.h"
#include "core/Windows.h"
#include "platform/Prompts.h"
#include "workshops/WorkshopHooks.h"

#include <sys/stat.h>

namespace varnix {

bool UserKeepsCurrentModel(const std::string& warning)
{
    // The && keeps the question from being shown when no model is loaded. Only an explicit No
    // keeps the model.
    return ModelIsLoaded
           && platform::MsgBox(warning + "\r\nAre you sure you want to do this?", platform::Buttons::YesNo,
                               platform::Icon::Question, "Are you sure?")
                  == platform::Answer::No;
}

RoadStart HowToStart(bool earlierFiles, const std::string& warning)
{
    if (!earlierFiles)
        return RoadStart::RunModelingSystem;
    // With a model loaded, recovery is not offered: agreeing to unload runs the modelling system,
    // although earlier files are there.
    if (ModelIsLoaded)
        return UserKeepsCurrentModel(warning) ? RoadStart::Cancel : RoadStart::RunModelingSystem;
    return platform::MsgBox("Model files already exist.  Do you want to recover the model from these files?",
                            platform::Buttons::YesNo, platform::Icon::Question, "Varnix")
                   == platform::Answer::Yes
               ? RoadStart::Recover
               : RoadStart::RunModelingSystem;
}

bool ModelFileReadWhole(const std::string& stem, const std::function<void(const std::string&)>& refuse)
{
    struct stat st{};
    // Any failure of stat counts as a missing file and gives true.
    if (::stat((stem + ".nl").c_str(), &st) != 0)
        return true;
    std::string problem;
    if (CheckModelFile(stem, problem))
        return true;
    // An empty problem means there is nothing to tell the user; the result is still false.
    if (!problem.empty())
        refuse(problem);
    return false;
}

void LeaveCurrentModel()
{
    UnloadModel();
    UnloadAllForms();
    if (!TraceFileName.empty())
        CloseTraceFile();
    main_window::DisableMenus();
    main_window::DisableAllTrace();
}

void ShowLoadedModel()
{
    main_window::EnableMenus();
    main_window::EnableOpenTraceMenu();
    main_window::EnableGettingAModel();
    main_window::ShowStatistics();
}

void OfferUnboundedVariables()
{
    const std::string question =
        std::string("WARNING. The model has at least one unbounded variable,") +
        " which may cause problems in analyzing functions. It is strongly" +
        " recommended that you use the Variable Workshop to set smaller temporary bounds." + "\r\n" +
        " Do you wish to see the list of unbounded variables?";
    // The hook is tested before it is called, so when it is not set, Yes has no effect.
    if (platform::MsgBox(question, platform::Buttons::YesNo, platform::Icon::Question, "Varnix") ==
            platform::Answer::Yes &&
        WorkshopWindows().showUnboundedVariables)
        WorkshopWindows().showUnboundedVariables();
}

} // namespace varnix
