// The Constraints Workshop's actions ("Perform Action >" and the right mouse button).
#include "workshops/ConstraintsWorkshop.h"

#include "core/ModelStore.h"
#include "platform/Prompts.h"
#include "workshops/WorkshopHooks.h"
#include "workshops/WorkshopLists.h"

namespace varnix {

namespace {
// A constraint counts as part of the enclosure under any of these three roles; every other role,
// c_Ignore included, does not.
bool inEnclosure(const FuncData& c)
{
    return c.SamplingRole == c_Enclosure || c.SamplingRole == c_EnclosureLower || c.SamplingRole == c_EnclosureUpper;
}

const char* const kNoEnclosureWarning =
    "A convex sampling enclosure has not been set up. \r\n"
    "You need to have first performed the following Actions:\r\n"
    "'analyze all functions within temp variable bounds' \r\n"
    "'change convex sampling enclosure'";
} // namespace

void ConstraintsWorkshop::cmdAction_Click()
{
    namespace A = ConstraintAction;
    // Action indexes the loaded action list, which is one entry shorter when the model is not from
    // an MPS file, so the check uses the list's size and not a fixed count.
    if (Action < 0 || Action >= static_cast<std::int32_t>(ActionItems().size()))
        return;
    // The two analyses named here work without a current constraint; all the other actions stop
    // below when none is current.
    const bool needsCurrent = Action != A::AnalyzeAll && Action != A::AnalyzeEnclosure;
    if (needsCurrent && !RequireCurrentItem())
        return;
    WorkshopWindowHooks& windows = WorkshopWindows();
    switch (Action) {
    case A::AnalyzeAll:
        if (AnalyzeAllFromWorkshop())
            UpdateGrid();
        break;
    case A::AnalyzeSelected:
        // A negative index means there is no analyzed constraint to show, so neither the grid nor
        // the histogram choice is touched.
        if (const std::int32_t index = AnalyzeSelectedFromWorkshop(c_Const); index >= 0) {
            UpdateGrid();
            ShowHistogramChoiceOf(c_Const, index);
        }
        break;
    case A::Profile:
        // The window hooks may be unset, and an unset one makes its action do nothing.
        if (windows.showProfile)
            windows.showProfile(c_Const, CurrentCon);
        break;
    case A::ShowVariables:
        if (windows.showVariablesOf)
            windows.showVariablesOf(c_Const);
        break;
    case A::ChangeEnclosure:
        if (windows.changeSamplingEnclosure) {
            windows.changeSamplingEnclosure();
            UpdateGrid();
        }
        break;
    case A::AnalyzeEnclosure:
        analyzeEnclosure();
        break;
    case A::ShowEquations:
        if (MpsModel)
            MpsModel->ViewBindingRow(CurrentCon, false);
        break;
    default:
        break;
    }
}

void ConstraintsWorkshop::fgrdConstraints_MouseUp(int button)
{
    if (button != 2)
        return;
    // Action must be set before cmdAction_Click, which reads it; going through that method keeps
    // its check for a current constraint.
    Action = ConstraintAction::ChangeEnclosure;
    ControlsChanged();
    cmdAction_Click();
}

void ConstraintsWorkshop::analyzeEnclosure()
{
    bool any = false;
    for (const FuncData& c : Cons)
        if (inEnclosure(c)) {
            any = true;
            break;
        }
    if (!any) {
        platform::MsgBox(kNoEnclosureWarning, platform::Buttons::OK, platform::Icon::Exclamation, "Varnix");
        // Selects the first step that the warning asks for without performing it; the user still
        // has to start it.
        Action = ConstraintAction::AnalyzeAll;
        ControlsChanged();
        if (View())
            View()->FocusActionList();
        return;
    }
    WorkshopWindowHooks& windows = WorkshopWindows();
    // The order matters: the results open only after analyzeRegion has run and returned true.
    if (windows.analyzeRegion && windows.analyzeRegion() && windows.showEnclosureResults)
        windows.showEnclosureResults();
}

} // namespace varnix
