#pragma once
// The program's windows as the engine sees them, without any widget.
//
// Registry: a window that UnloadAllForms may have to close registers itself by its name
// ("frmSortVariables", "frmStatistics", ...) with a close function when it is created, and
// unregisters when it is destroyed. A close function may unregister other windows (closing
// frmProfile also closes frmProfileError); UnloadAllForms looks each name up when it gets to it.
//
//   RegisterWindow(name, close)   replaces an earlier registration of the same name
//   UnregisterWindow(name)        no effect when not registered
//   IsWindowLoaded(name)
//   UnloadAllForms()              closes the registered windows in UnloadOrder(); others (the
//                                 main window, frmMPLModelFile, frmSetObjectiveSense, the point
//                                 dialogs) are never closed here. The registration ends only
//                                 through UnregisterWindow (the window's destruction).
//
// Centring: CenteredPosition is the arithmetic; CenterActiveForm() calls the handler that the
// main window installs (SetCenterActiveFormHandler), which takes the active child window,
// restores it when maximised and moves it to CenteredPosition(area, child size).
//
// Enter as Tab: EnterAsTab(keyCode) turns key code 13 into a move to the next field (through the
// handler the main window installs with SetFocusNextHandler) and sets the key code to 0.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace varnix {

using CloseWindowFunction = std::function<void()>;

void RegisterWindow(const std::string& name, CloseWindowFunction close);
void UnregisterWindow(const std::string& name);
bool IsWindowLoaded(const std::string& name);
void UnloadAllForms();
// The 25 names in the order UnloadAllForms closes them.
const std::vector<std::string>& UnloadOrder();

struct FormPosition {
    int left = 0;
    int top = 0;
};
// top = round(0.9 * screenHeight) / 2 - formHeight / 2, left = screenWidth / 2 - formWidth / 2
// (integer divisions with the remainder dropped; the rounding takes halves to even).
FormPosition CenteredPosition(int screenWidth, int screenHeight, int formWidth, int formHeight);
void SetCenterActiveFormHandler(std::function<void()> handler);
void CenterActiveForm();

void SetFocusNextHandler(std::function<void()> handler);
void EnterAsTab(std::int16_t& keyCode);

} // namespace varnix
