#pragma once
// File > Retrieve GAMS Model (and the model panel while the source is GAMS): the GAMS road.
//
// When the scratch folder of an earlier run is there it first asks: with a model loaded
// whether to unload it (No ends the road, nothing changed); with none whether to recover the
// model from the folder (Yes reads it at once, without gamskeep, after releasing what the
// earlier source still holds). Otherwise it unloads the current model, asks for gamskeep when
// its path is not known and for the GAMS model file (frmGamsModelFile), makes the scratch
// folder, runs gamskeep in the work folder with the arguments
//     <model file> lo=3 lp=varnix nlp=varnix scrdir=<scratch folder>
// (a list: blanks and quotes in the paths pass as they are), waits until it ends, then reads
// the model it left through the GAMS bridge (GetGamsModel), shows its statistics and offers
// the unbounded variables. Before GetGamsModel a child process reads the scratch folder's
// model.nl whole (ModelFileReadWhole); when it does not, the model is refused with the
// statistics message and what went wrong, nothing is read, the folder stays, and it is not
// offered for recovery again in this run until its files change.
//
// Failures end with a message and no model loaded; the road holds the program busy throughout.
//
//   GamsModelFile             the model file last chosen, exactly as chosen; "" after a cancel
//   frmGamsModelFile::Show()  asks for it: "Locate the GAMS model file.", again with "Must
//                             select a GAMS data file." after an empty choice
#include <string>

namespace varnix {

extern std::string GamsModelFile;

struct frmGamsModelFile {
    static void Show();
};

void LoadGamsModel();

} // namespace varnix
