#pragma once
// What the main window's start-up and quit do to the program's state, without any widget:
// the work folder, the settings, the analysis defaults, tracing, the selections and the random
// generator at start-up; the model, the histograms and the settings at quit.
#include <string>

namespace varnix {

// The product's web page and the address for bug reports and comments (Feedback menu).
extern const std::string kWebSiteAddress;
extern const std::string kFeedbackMailAddress;

// Start-up, after the menus are set: the work folder becomes the current folder, the settings
// file is read, the analysis defaults are set, tracing is off, nothing is selected
// (SelectedPointTitle "none"), SnapDiscrete is off, the random generator is seeded from the
// clock, and no model is loaded.
void RunStartupSequence();

// Quit, after every other window is unloaded: the model is unloaded, the histograms released,
// the settings file written.
void RunShutdownSequence();

} // namespace varnix
