#pragma once
// The main window's menu-state procedures and window state, as the engine calls them (the
// model roads, the trace file, the long operations), without any widget. The main window
// installs the hooks when it opens; with none installed every call does nothing.
//
//   main_window::EnableMenus / DisableMenus          Statistics, the Workshops items, Close
//                                                    Current Model
//   main_window::EnableGettingAModel / Disable...    the four model-source items
//   main_window::EnableOpenTraceMenu                 trace menu, no trace file: Open on
//   main_window::DisableOpenTraceMenu                trace file open: Enabled (checked when
//                                                    TraceEnabled is 1), Close, View on
//   main_window::DisableAllTrace                     all four trace items off
//   main_window::OpenTraceDialog                     File > Trace File... > Open
//   main_window::Minimize / RestoreMaximized         around the longest operations
//   main_window::ShowStatistics                      the statistics window as the active,
//                                                    centred child (end of a model load)
#include <functional>

namespace varnix {

struct MainWindowHooks {
    std::function<void()> enableMenus;
    std::function<void()> disableMenus;
    std::function<void()> enableGettingAModel;
    std::function<void()> disableGettingAModel;
    std::function<void()> enableOpenTraceMenu;
    std::function<void()> disableOpenTraceMenu;
    std::function<void()> disableAllTrace;
    std::function<void()> openTraceDialog;
    std::function<void()> minimize;
    std::function<void()> restoreMaximized;
    std::function<void()> showStatistics;
};

void SetMainWindowHooks(MainWindowHooks hooks);

namespace main_window {
void EnableMenus();
void DisableMenus();
void EnableGettingAModel();
void DisableGettingAModel();
void EnableOpenTraceMenu();
void DisableOpenTraceMenu();
void DisableAllTrace();
void OpenTraceDialog();
void Minimize();
void RestoreMaximized();
void ShowStatistics();
} // namespace main_window

} // namespace varnix
