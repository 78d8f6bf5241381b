#pragma once
// The settings file "settings.vrx" in the work folder (AppPath) keeps three values between runs:
//   line 1: ModelingSys                    e.g.  1
//   line 2: 1,"<AmplPath>"                 e.g.  1,"/home/ann/.local/share/varnix/ampl"
//   line 3: 2,"<GamsKeepPath>"
// each line ending in CR LF; a string between double quotes, a number as plain digits, fields
// separated by a comma. The file is read-only whenever the program is not writing it.
//
//   LoadSettings()   start-up: reads the file into ModelingSys, AmplPath, GamsKeepPath.
//                    No file, or a file that cannot be read or is damaged: the defaults
//                    (ModelingSys 1, AppPath + "/ampl", AppPath + "/gamskeep"). A missing path
//                    record keeps the path's previous value; a record with another number is
//                    read and dropped.
//   SaveSettings()   quit: rewrites the file (through a temporary file, so a failed write never
//                    leaves a half-written file) and makes it read-only. When it cannot be
//                    written, a message says so and the program goes on. A path holding a
//                    double quote or a line break cannot be kept and is written empty.
#include <string>

namespace varnix {

extern std::string AmplPath;
extern std::string GamsKeepPath;

inline constexpr const char* kSettingsFileName = "settings.vrx";

void LoadSettings();
void SaveSettings();

} // namespace varnix
