#pragma once
// The two AMPL command scripts that Varnix writes into the work folder before it starts AMPL.
// Inside AMPL the user includes one of them ("include genmodel" or "include tightmod"); it has
// AMPL write the model as the binary VRXMODEL.nl with the name files VRXMODEL.row and .col
// into the work folder, and quit. Lines end in LF:
//
//   genmodel:  option auxfiles cr;          tightmod:  option var_bounds 2;
//              option nl_permute 7;                    (then the four lines of genmodel)
//              write 'b<work folder>/VRXMODEL';
//              quit
//
//   ScriptablePath(folder)      false when the folder's path holds a quote or a line break,
//                               which would end the write command's quoted file name and
//                               could add commands of their own
//   WriteGenmodelScript(error), WriteTightmodScript(error)   write the script into the work
//                               folder, replacing an existing one; false with the reason
#include <string>

namespace varnix {

bool ScriptablePath(const std::string& folder);
bool WriteGenmodelScript(std::string& error);
bool WriteTightmodScript(std::string& error);

} // namespace varnix
