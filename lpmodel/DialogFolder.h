#pragma once
// Where the library's open and save dialogs start: the folder of the last model file opened
// or saved in this program run, else the folder the program was started from.
#include <string>

namespace quillet {

std::string DialogStartFolder();
void RememberModelFile(const std::string& path);

} // namespace quillet
