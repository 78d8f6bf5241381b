#pragma once
// The texts of the main window's five status-bar panels, kept without any widget so that the
// engine (UnloadModel, the workshops' UpdateCurrentLabels, the model roads) can write them and
// tests can read them. The main window installs a change callback and shows the texts.
//
//   panel  key              start text
//   1      "ModelLoaded"    "No model loaded."
//   2      "SelVariable"    "Variable: none."
//   3      "SelConstraint"  "Constraint: none."
//   4      "SelObjective"   "Objective: none."
//   5      "SelPoint"       "Point: none"
//
//   SetStatusPanelText(key or 1-based panel, text)  stores the text, then calls the callback
//   StatusPanelText(key or panel)                   the stored text ("" for an unknown key/panel)
//   RefreshStatusBar()                              calls the refresh callback (repaint the bar)
//   SetStatusBarCallbacks(onChange, onRefresh)      installed by the main window; either may be empty
//   ResetStatusPanels()                             back to the start texts (no callback)
#include <functional>
#include <string>
#include <string_view>

namespace varnix {

inline constexpr int kStatusPanelCount = 5;

// The key of a 1-based panel ("" outside 1 to 5), and the panel of a key (0 when unknown).
std::string_view StatusPanelKey(int panel);
int StatusPanelIndex(std::string_view key);

// Called with the 1-based panel and its new text after every change.
using StatusPanelChanged = std::function<void(int panel, const std::string& text)>;
using StatusBarRefresh = std::function<void()>;
void SetStatusBarCallbacks(StatusPanelChanged onChange, StatusBarRefresh onRefresh);

void SetStatusPanelText(int panel, const std::string& text);
void SetStatusPanelText(std::string_view key, const std::string& text);
const std::string& StatusPanelText(int panel);
const std::string& StatusPanelText(std::string_view key);
void RefreshStatusBar();
void ResetStatusPanels();

} // namespace varnix
