#pragma once
// The steps that every model road shares around its own reading.
//
//   LeaveCurrentModel()         unloads the current model under its own source, closes every
//                               other window and the trace file, and switches off the model
//                               menus and all four trace items
//   ShowLoadedModel()           after a load: model menus, the trace file's Open item and the
//                               model-source items on; the statistics window, centred
//   OfferUnboundedVariables()   the question on unbounded variables (Yes and No); the
//                               variables workshop, filtered to them, opens here once it exists
namespace varnix {

void LeaveCurrentModel();
void ShowLoadedModel();
void OfferUnboundedVariables();

} // namespace varnix
