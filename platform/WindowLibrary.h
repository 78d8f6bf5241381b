#pragma once
// The windows of the runtime layer (its Qt dialogs, the event pump) live in a library of their
// own, libplatform_ui.so, loaded at the first need when no program part linked it: a program
// that only reads and writes models loads no window system. As it loads, it installs its
// standard prompts and its event pump here.
#include <string>

namespace platform {

enum class Pump;
class Prompts;

// Called by the window library as it loads.
void setStandardPrompts(Prompts* standard);
void setEventPump(void (*pump)(Pump));

// Loads `fileName` from the folder of the library that holds `anchor` (the address of one of
// its functions or objects): true when it is loaded, or was already; else false and the reason
// in `error`.
bool LoadSiblingLibrary(const std::string& fileName, const void* anchor, std::string& error);

// Loads libplatform_ui.so (once it is loaded, again and again cheaply): true when it is there.
bool LoadWindowLibrary(std::string& error);

// Whether the process has a Qt application object, without linking Qt: its windows then want
// their events pumped.
bool QtApplicationExists();

} // namespace platform
