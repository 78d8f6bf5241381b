#pragma once
// The program's work folder (AppPath): the settings file "settings.vrx", the AMPL command
// scripts, the model files and the GAMS scratch folder live there, and UnloadModel deletes the
// leftovers there. It is $VARNIX_HOME when set and not empty, else the per-user data folder
// ($XDG_DATA_HOME/varnix, or ~/.local/share/varnix); it is created with mode 0700 when missing.
// It is never the folder the user started the program from.
//
//   InitAppPath()   works the folder out from the environment again, creates it, remembers it;
//                   false when it cannot be created (AppPath() still gives the path). Start-up
//                   calls it once; tests call it after setting VARNIX_HOME.
//   AppPath()       the work folder, no trailing "/" (InitAppPath() runs on first use)
//   ScratchDir()    AppPath() + "/VRXMODEL", the GAMS road's scratch folder
//   AppFile(name)   AppPath() + "/" + name
#include <string>

namespace varnix {

bool InitAppPath();
const std::string& AppPath();
std::string ScratchDir();
std::string AppFile(const std::string& name);

} // namespace varnix
