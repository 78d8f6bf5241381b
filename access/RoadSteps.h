#pragma once
// The steps that every model road shares around its own reading.
//
//   UserKeepsCurrentModel(warning)   with a model loaded, asks `warning`, a line break and "Are
//                               you sure you want to do this?" (Yes and No, question icon,
//                               title "Are you sure?"); true when the user answers No. Asks
//                               nothing and gives false when no model is loaded.
//   HowToStart(earlierFiles, warning)   the questions of the AMPL and GAMS roads when model
//                               files of an earlier run are present: with a model loaded
//                               whether to unload it (UserKeepsCurrentModel with `warning`; No
//                               cancels the road), with none whether to recover the model from
//                               them (Yes and No, question icon, title "Varnix"; Yes recovers).
//                               Without such files nothing is asked: the modelling system runs.
//   LeaveCurrentModel()         unloads the current model under its own source, closes every
//                               other window and the trace file, and switches off the model
//                               menus and all four trace items
//   ShowLoadedModel()           after a load: model menus, the trace file's Open item and the
//                               model-source items on; the statistics window, centred
//   OfferUnboundedVariables()   the question on unbounded variables (Yes and No); Yes shows
//                               the Variables Workshop on "unbounded" with "change bounds on
//                               visible group" chosen (WorkshopWindows().showUnboundedVariables)
#include <string>

namespace varnix {

enum class RoadStart { Cancel, Recover, RunModelingSystem };

bool UserKeepsCurrentModel(const std::string& warning);
RoadStart HowToStart(bool earlierFiles, const std::string& warning);
void LeaveCurrentModel();
void ShowLoadedModel();
void OfferUnboundedVariables();

} // namespace varnix
