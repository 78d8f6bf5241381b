#pragma once
// Child windows of the main window live in sub-windows of its MDI area; these helpers close a
// child with its sub-window and set a child's window state through its sub-window, show a
// child from anywhere in the program, and tell a child when it becomes the active one.
#include <functional>

class QWidget;

namespace varnix {

// Closes `w` and the sub-window that holds it (or `w` alone when it is not a child window).
// Returns false when the window refused to close.
bool CloseChildWindow(QWidget* w);
// Sets the child window back to normal size when it is maximised.
void RestoreIfMaximized(QWidget* w);

// Shows `w` as a child window of the main window: added to its MDI area on first use, in
// normal state, in front and with the focus. The main window installs the handler; with none
// installed nothing happens.
void ShowChildWindow(QWidget* w);
void SetShowChildWindowHandler(std::function<void(QWidget*)> handler);

// Runs `activated` each time the child window `w` becomes the active child of the MDI area
// (its Form_Activate), never when the focus comes back to it from a message box. Call it
// once `w` is in its sub-window; later calls for the same window add nothing.
void OnChildActivated(QWidget* w, std::function<void()> activated);

} // namespace varnix
