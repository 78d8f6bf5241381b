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
//   ModelFileReadWhole(stem, refuse)   before a bridge reads stem + ".nl" in Varnix's own
//                               process: when that file is there, a child process reads it
//                               whole first (CheckModelFile); when the child did not, calls
//                               refuse(problem) (the road's message for an unreadable model, with
//                               the problem as a line of its own; nothing when Varnix itself is
//                               ending) and gives false. A missing file is left to the bridge's
//                               reading, which reports it.
//   LeaveCurrentModel()         unloads the current model under its own source, closes every
//                               other window and the trace file, and switches off the model
//                               menus and all four trace items
//   ShowLoadedModel()           after a load: model menus, the trace file's Open item and the
//                               model-source items on; the statistics window, centred
//   OfferUnboundedVariables()   the question on unbounded variables (Yes and No); Yes shows
//                               the Variables Workshop on "unbounded" with "change bounds on
//                               visible group" chosen (WorkshopWindows().showUnboundedVariables)
#include <functional>
#include <string>

namespace varnix {

enum class RoadStart { Cancel, Recover, RunModelingSystem };

bool UserKeepsCurrentModel(const std::string& warning);
RoadStart HowToStart(bool earlierFiles, const std::string& warning);
bool ModelFileReadWhole(const std::string& stem, const std::function<void(const std::string&)>& refuse);
void LeaveCurrentModel();
void ShowLoadedModel();
void OfferUnboundedVariables();

} // namespace varnix
