#pragma once
// The workshops' status-bar labels of the current variable, constraint and objective. Each
// writes its panel from the selection in the model store and refreshes the status bar; it
// works whether or not the workshop window is open (the windows' UpdateCurrentLabels call it).
//
//   UpdateVariableLabel()     panel 2: "Variable: " + name of Vars[CurrentVar], or "Variable: none."
//   UpdateConstraintLabel()   panel 3: "Constraint: " + name, or "Constraint: none."
//   UpdateObjectiveLabel()    panel 4: "Objective: " + name, or "Objective: none."
namespace varnix {

void UpdateVariableLabel();
void UpdateConstraintLabel();
void UpdateObjectiveLabel();

} // namespace varnix
