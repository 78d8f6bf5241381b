#pragma once
// The path dialog: asks, through the open dialog, for the program of the modelling system in
// ModelingSys: 1 the AMPL program (into AmplPath), 2 the GAMS program gamskeep (into
// GamsKeepPath); any other source asks nothing. It never shows a window of its own; the model
// roads wait for it, and so does Setup > Set Modeling System Path.
//
// A program is accepted by its file name: "ampl" or "gamskeep" in any case, with or without
// ".exe" (IsModelingProgram). The dialog repeats until the chosen path ends in ".exe" or names
// the program, or at least holds its name ("ampl.old": then it is kept, and the road that asked
// refuses it); a choice that is not the program first shows "Select only AMPL.exe!" (or
// "Select only GAMSKEEP.exe!"). Cancel ends it with the path as it was at that moment. The
// chosen path is kept exactly as the dialog gives it.
#include <string>

namespace varnix {

struct frmGetLanguagePath {
    static void Show();
};

// True when the file name of `path` is `program` or `program` + ".exe", in any case.
bool IsModelingProgram(const std::string& path, const std::string& program);

// The program of the road is known: `path` (AmplPath or GamsKeepPath) names an existing file
// whose name is `program`; when no file is there the path dialog asks for it first. Otherwise
// shows `refusal` (exclamation icon, title "Varnix"), empties `path` and gives false.
bool ModelingProgramKnown(std::string& path, const std::string& program, const std::string& refusal);

} // namespace varnix
