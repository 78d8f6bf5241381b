#pragma once
// The program's folders.
//
//   WorkFolder()      the per-user work folder: $VARNIX_HOME when set and not empty, else
//                     $XDG_DATA_HOME/varnix, else ~/.local/share/varnix; no trailing "/".
//                     Worked out from the environment at each call.
//   MakeFolder(path)  creates `path` and its missing parents, the last one with mode 0700;
//                     true when it exists as a folder afterwards.
//   StartFolder()     the current folder when the program started, before anything changed
//                     it: where the user's own files are looked for first.
#include <string>

namespace platform {

std::string WorkFolder();
bool MakeFolder(const std::string& path);
const std::string& StartFolder();

} // namespace platform
