#pragma once
// The hidden model-file windows of the GAMS and MPL roads (frmGamsModelFile, frmMPLModelFile):
// only the open dialog is ever seen.
//
//   AskForModelFile(title, emptyWarning)   the open dialog with `title`, filter "all files
//                  (*.*)|*.*", in the work folder; an empty choice shows `emptyWarning`
//                  (exclamation icon, title "Varnix") and asks again. The chosen path exactly
//                  as the dialog gives it, or "" when the user cancelled.
#include <string>

namespace varnix {

std::string AskForModelFile(const std::string& title, const std::string& emptyWarning);

} // namespace varnix
