// The Objectives Workshop's actions ("Perform Action >").
#include "workshops/ObjectivesWorkshop.h"

#include "core/ModelStore.h"
#include "points/PointStore.h"
#include "workshops/WorkshopAnalyses.h"
#include "workshops/WorkshopHooks.h"
#include "workshops/WorkshopLists.h"

namespace varnix {

namespace {
// Leaves the entry alone when the vector has no index j or the point is already undefined, so an
// earlier description survives. Otherwise only the flag and the description change, and the
// point's other fields keep their values.
void invalidate(std::vector<PointData>& points, std::int32_t j)
{
    if (!ArrayHasIndex(points, j))
        return;
    PointData& p = points[static_cast<std::size_t>(j)];
    if (!p.Defined)
        return;
    p.Defined = false;
    p.Description = kSenseChangedDescription;
}
} // namespace

void SwitchObjectiveSense(std::int32_t j)
{
    if (j < 0 || static_cast<std::size_t>(j) >= Objs.size())
        return;
    FuncData& o = Objs[static_cast<std::size_t>(j)];
    o.BoundType = o.BoundType == c_Maximize ? c_Minimize : c_Maximize;
    // The sense has already been switched here, so the switch holds even when there are no point
    // records to update.
    if (!BestPointsInitialized)
        return;
    invalidate(BestFoundPoints, j);
    invalidate(BestFeasiblePoints, j);
}

void ObjectivesWorkshop::cmdAction_Click()
{
    namespace A = ObjectiveAction;
    // The list is one entry shorter when the model does not come from an MPS file, so the index of
    // the dropped last action ends here.
    if (Action < 0 || Action >= static_cast<std::int32_t>(ActionItems().size()))
        return;
    // These two actions concern the objectives as a whole, so they run without a current one.
    const bool needsCurrent = Action != A::AnalyzeAll && Action != A::OpenSenseWindow;
    if (needsCurrent && !RequireCurrentItem())
        return;
    WorkshopWindowHooks& windows = WorkshopWindows();
    switch (Action) {
    case A::AnalyzeAll:
        // False means the analysis was refused, and the grid then stays as it is.
        if (AnalyzeAllFromWorkshop())
            UpdateGrid();
        break;
    case A::AnalyzeSelected:
        // Index 0 is a valid result; only -1 means that nothing was analysed.
        if (const std::int32_t index = AnalyzeSelectedFromWorkshop(c_Obj); index >= 0) {
            UpdateGrid();
            ShowHistogramChoiceOf(c_Obj, index);
        }
        break;
    case A::Profile:
        if (windows.showProfile)
            windows.showProfile(c_Obj, CurrentObj);
        break;
    case A::ShowVariables:
        if (windows.showVariablesOf)
            windows.showVariablesOf(c_Obj);
        break;
    case A::ShowBestPoint:
        if (windows.showBestPointOfObjective)
            windows.showBestPointOfObjective();
        break;
    case A::SwitchSense:
        SwitchObjectiveSense(CurrentObj);
        // The sense is also what the maximize filter tests, so the switch can change which rows
        // belong in the grid.
        FillGrid();
        break;
    case A::OpenSenseWindow:
        if (SenseDialog)
            SenseDialog();
        FillGrid();
        break;
    case A::ShowEquations:
        if (MpsModel)
            MpsModel->ViewNonBindingRow(CurrentObj, false);
        break;
    default:
        break;
    }
}

} // namespace varnix
