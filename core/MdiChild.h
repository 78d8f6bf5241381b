#pragma once
// Child windows of the main window live in sub-windows of its MDI area; these helpers close a
// child with its sub-window and set a child's window state through its sub-window.
//
// The main window installs how it shows a child (SetChildWindowHandler): ShowChildWindow then
// adds the window to its MDI area on first use and shows it in normal state, in front and with
// the focus; `dialog` gives it a fixed frame without minimise and maximise buttons. With no
// main window the window is shown on its own.
#include <functional>

class QMdiSubWindow;
class QWidget;

namespace varnix {

// Closes `w` and the sub-window that holds it (or `w` alone when it is not a child window).
// Returns false when the window refused to close.
bool CloseChildWindow(QWidget* w);
// Sets the child window back to normal size when it is maximised.
void RestoreIfMaximized(QWidget* w);

using ChildWindowHandler = std::function<QMdiSubWindow*(QWidget* w, bool dialog)>;
// `mainWindow` is the window the handler shows children in; nullptr with an empty handler.
void SetChildWindowHandler(ChildWindowHandler handler, QWidget* mainWindow);
// Shows `w` as a child of the main window; its sub-window, or nullptr without a main window.
QMdiSubWindow* ShowChildWindow(QWidget* w, bool dialog);
// The outer size of a shown child window, frame and caption included (of `w` itself when it
// is no child); `fixed` keeps the user from resizing it.
void SetChildWindowSize(QWidget* w, int width, int height, bool fixed);
// A shown dialog child (fixed frame) takes the size its contents ask for now.
void FitChildWindow(QWidget* w);
// Calls `activated` whenever the shown child window `w` becomes the active child (the
// window's Form_Activate); connected once per window, later calls do nothing.
void CallWhenActivated(QWidget* w, std::function<void()> activated);
// Moves a window of its own so that it is centred over the main window.
void CenterOverMainWindow(QWidget* w);

} // namespace varnix
