// The Variables Workshop's actions ("Perform Action >" and the right mouse button).
#include "workshops/VariablesWorkshop.h"

#include "core/ModelStore.h"
#include "workshops/WorkshopHooks.h"
#include "workshops/WorkshopLists.h"

namespace varnix {

namespace {
void call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}
} // namespace

void VariablesWorkshop::cmdAction_Click()
{
    namespace A = VariableAction;
    WorkshopWindowHooks& windows = WorkshopWindows();
    const bool rowsShown = Rows() > 1;
    switch (Action) {
    case A::ChangeBound:
        // Without a current variable (a click on the title row) there is nothing to change.
        if (!rowsShown || CurrentVar < 0 || CurrentVar >= ItemCount())
            return;
        if (Dialogs.changeABound)
            Dialogs.changeABound(CurrentVar);
        UpdateGrid();
        break;
    case A::ChangeVisibleBounds:
        if (!rowsShown)
            return;
        call(Dialogs.changeBounds);
        UpdateGrid();
        break;
    case A::ResetOriginalBounds:
        resetOriginalBounds();
        UpdateGrid();
        break;
    case A::ShowConstraints:
        call(windows.showConstraintsOfVariable);
        break;
    case A::ShowObjectives:
        call(windows.showObjectivesOfVariable);
        break;
    case A::ReplaceWithSampled:
        replaceWithSampledBounds();
        UpdateGrid();
        break;
    case A::TightenBounds:
        call(windows.tightenBounds);
        break;
    case A::TightenByConsensus:
        call(windows.tightenBoundsByConsensus);
        break;
    default:
        break;
    }
}

void VariablesWorkshop::fgrdVariables_MouseUp(int button)
{
    if (button != 2 || (LastClickedCol != 5 && LastClickedCol != 7))
        return;
    Action = VariableAction::ChangeBound;
    ControlsChanged();
    cmdAction_Click();
}

// Every variable of the model, also those the filter hides.
void VariablesWorkshop::resetOriginalBounds()
{
    for (VarData& v : Vars) {
        v.TempLwrBnd = v.OrigLwrBnd;
        v.TempUprBnd = v.OrigUprBnd;
    }
}

// The extremes of the last region analysis; the bounds only ever move inwards.
void VariablesWorkshop::replaceWithSampledBounds()
{
    for (VarData& v : Vars) {
        if (v.MinSampled > v.TempLwrBnd)
            v.TempLwrBnd = v.MinSampled;
        if (v.MaxSampled < v.TempUprBnd)
            v.TempUprBnd = v.MaxSampled;
    }
}

} // namespace varnix
