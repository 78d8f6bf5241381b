#pragma once
// Ending a model.
//
//   UnloadModel()      releases the histograms of the last analysis (closing their chart
//                      windows), lets the model's source release what it holds (by ModelingSys: AMPL the
//                      Ostrel cleanup, GAMS the Brindo clean-up, MPL releases the component's
//                      objects, MPS releases MpsModel), empties
//                      the model store, zeroes the counts, resets the selections and their
//                      status-bar panels ("Variable: none.", "Constraint: none.", "Objective:
//                      none.", "Point: none", "No model loaded."), clears SelectedPointTitle,
//                      ModelIsLoaded and EnclosurePointState, makes the work folder the current
//                      folder, deletes the leftover files there (DeleteLeftovers) and resets
//                      the point store. It runs also when no model is loaded, and leaves
//                      ModelingSys, the menus and the trace file alone.
//   UnloadModelKeepingFiles()   the same, but the leftover files stay: the AMPL road recovers
//                      a model from the model files of an earlier run after it.
//   ClearModelStats()  all 18 counts 0.
namespace varnix {

void UnloadModel();
void UnloadModelKeepingFiles();
void ClearModelStats();

} // namespace varnix
