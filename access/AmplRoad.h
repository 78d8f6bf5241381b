#pragma once
// File > Start AMPL (and the model panel while the source is AMPL): the AMPL road.
//
// When model files of an earlier run are in the work folder it first asks: with a model loaded
// whether to unload it (No ends the road, nothing changed); with none whether to recover the
// model from those files (Yes reads them at once, without AMPL). Otherwise it unloads the
// current model, asks for the AMPL program when its path is not known, writes the scripts
// "genmodel" and "tightmod", starts AMPL in a terminal and waits until the user quits it (the
// status bar says how to capture the model meanwhile), then reads the model AMPL wrote
// (GetModel), shows its statistics and offers the unbounded variables. Before GetModel a child
// process reads VRXMODEL.nl whole (ModelFileReadWhole); when it does not, the model is refused
// with the missing-model-file message and what went wrong, nothing is read, the files stay, and
// they are not offered for recovery again in this run until they change.
//
// Failures end with a message and no model loaded; the road holds the program busy throughout.
namespace varnix {

void StartAmpl();

} // namespace varnix
