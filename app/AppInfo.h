#pragma once
// The program's name and version.
#include <string>

namespace varnix {

inline const std::string kProductName = "Varnix";
inline const std::string kVersion = "4.0";

// "Varnix 4.0", the main window's caption.
std::string MainCaption();

} // namespace varnix
