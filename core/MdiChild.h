#pragma once
// Child windows of the main window live in sub-windows of its MDI area (the workspace); these
// helpers show them, close a child with its sub-window and set a child's size and state
// through its sub-window.
//
// The main window installs its workspace (SetChildWindowArea). ShowChildWindow then adds the
// window to it on first use, gives it its first size (`firstSize`, called once with the new
// sub-window), places it and shows it in normal state, in front and with the focus; `dialog`
// gives it a fixed frame, sized to what its contents ask for, without minimise and maximise
// buttons. Without a workspace the window is shown on its own.
//
// Placing: whenever it is shown, sized or centred here, a child window stands wholly inside the
// workspace (platform::PlaceInside): it keeps its position when it fits there, else it moves
// in by the least amount; one larger than the workspace stands at its top left, made as small
// as the workspace where it can be resized. A new window is placed before it first shows.
#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QPoint;
class QWidget;

namespace varnix {

// Closes `w` and the sub-window that holds it (or `w` alone when it is not a child window).
// Returns false when the window refused to close.
bool CloseChildWindow(QWidget* w);
// Sets the child window back to normal size when it is maximised.
void RestoreIfMaximized(QWidget* w);

// `area` is the workspace the children are shown in; nullptr when the main window goes.
void SetChildWindowArea(QMdiArea* area);
using ChildFirstSize = std::function<void(QMdiSubWindow* sub)>;
// Shows `w` as a child of the main window; its sub-window, or nullptr without a main window.
QMdiSubWindow* ShowChildWindow(QWidget* w, bool dialog, const ChildFirstSize& firstSize = {});
// Moves the child window `sub` to `at` inside the workspace, or as near it as it fits.
void PlaceChildWindow(QMdiSubWindow* sub, const QPoint& at);
// The outer size of a shown child window, frame and caption included (of `w` itself when it
// is no child); `fixed` keeps the user from resizing it.
void SetChildWindowSize(QWidget* w, int width, int height, bool fixed);
// A shown dialog child (fixed frame) takes the size its contents ask for now.
void FitChildWindow(QWidget* w);
// Calls `activated` whenever the shown child window `w` becomes the active child (the
// window's Form_Activate); connected once per window, later calls do nothing.
void CallWhenActivated(QWidget* w, std::function<void()> activated);

} // namespace varnix
