#pragma once
// What the bound tightenings ask of the Variables Workshop when they have changed temporary
// bounds, without any widget. The workshop installs the hooks when it opens and removes them
// (an empty set) when it closes; with none installed every call does nothing.
//
//   variables_workshop::ShowTightenedVariables   after "tighten current bounds on all
//                                  variables": UpdateGrid, the filter "bounds reset" (4) with
//                                  Reverse unchecked, cmdShowOnly_Click, a repaint
//   variables_workshop::UpdateGrid               after the tightening by constraint consensus:
//                                  UpdateGrid and a repaint of the window
#include <functional>

namespace varnix {

struct VariablesWorkshopHooks {
    std::function<void()> showTightenedVariables;
    std::function<void()> updateGrid;
};

void SetVariablesWorkshopHooks(VariablesWorkshopHooks hooks);

namespace variables_workshop {
void ShowTightenedVariables();
void UpdateGrid();
} // namespace variables_workshop

// The tightening actions' refusal of a model without constraints: "This action cannot be used:
// there are no constraints." (OK, no icon, title "Varnix") and true when n_con is below 1.
bool RefuseWithoutConstraints();

} // namespace varnix
