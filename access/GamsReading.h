#pragma once
// Reading the model that gamskeep left in the scratch folder into the model store, through the
// GAMS bridge libbrindo.so, which keeps it for evaluation until UnloadModel calls its clean-up.
//
//   GamsUnbounded     set by GetGamsModel when a variable bound was clamped to -+1E+10
//   GamsModelStem()   where the bridge reads the model: the scratch folder's "model" (.nl,
//                     .row, .col)
//   ReportUnreadableGamsModel(problem)   the statistics failure message, "Error in retrieving
//                     statistics. Aborting." (exclamation icon, title "Varnix"), with `problem`
//                     as a line of its own
//   GetGamsModel()    -> true when the model is in the store: the 18 counts (GStats), every
//                     variable (GVarData: name, type, bounds clamped at -+1E+10 and copied
//                     into the temporary bounds), every constraint's then every objective's
//                     number of variables (GNVars), then their data (GRowData: name, relation
//                     or sense, limits, variable list, algebraic shape), InitDerivedModelFields
//                     and BuildVariableFunctionLinks.
//
// A failure shows its message (exclamation icon, title "Varnix") and has the bridge release
// its model; records filled before it stay in the store. Every count and variable index the
// bridge gives is checked before it becomes an array size or position: a negative count is a
// failure of the statistics, a function with fewer than 0 or more than n_var variables one of
// GNVars, a variable list entry outside the variables one of GRowData. A missing bridge
// library or procedure ends the read with a message naming it.
#include <string>

namespace varnix {

extern bool GamsUnbounded;

std::string GamsModelStem();
void ReportUnreadableGamsModel(const std::string& problem);
bool GetGamsModel();

} // namespace varnix
