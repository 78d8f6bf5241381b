#pragma once
// Child windows of the main window live in sub-windows of its MDI area; these helpers close a
// child with its sub-window and set a child's window state through its sub-window.
class QWidget;

namespace varnix {

// Closes `w` and the sub-window that holds it (or `w` alone when it is not a child window).
// Returns false when the window refused to close.
bool CloseChildWindow(QWidget* w);
// Sets the child window back to normal size when it is maximised.
void RestoreIfMaximized(QWidget* w);

} // namespace varnix
