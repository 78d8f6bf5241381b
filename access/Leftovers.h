#pragma once
// Deleting the temporary files that the modelling systems leave in the work folder:
//   1. the files "genmodel" and "tightmod" (the AMPL command scripts);
//   2. every file named VRXMODEL with an extension ("VRXMODEL.nl", ...: the AMPL model files);
//   3. every folder whose name begins with "225" (GAMS leftovers): its files, then the folder;
//   4. every file whose name ends in ".lst";
//   5. the GAMS scratch folder "VRXMODEL": its files, then the folder.
// Only the given folder and those folders in it are touched. A symbolic link is never
// followed: one with a file's name above is removed as a link, one with a folder's name is left. A file or folder that cannot be deleted (a folder that still holds
// a subfolder, say) is left where it is, after at most a short wait for one that is busy;
// nothing is reported.
#include <string>

namespace varnix {

void DeleteLeftovers(const std::string& folder);

} // namespace varnix
