#pragma once
// Where the program's windows stand. Whenever a window is shown it stands wholly inside the
// area it belongs to: a child window inside the main window's workspace (core/MdiChild.h
// places those with PlaceInside), a window of its own (a dialog, the progress window, a
// viewer) inside the main window's frame. A window keeps the position it asks for when it
// fits there, else it moves in by the least amount; one larger than the area stands at the
// area's top left and is made as small as the area (never smaller than its minimum size).
//
//   PlaceInside(area, at, size)   the rectangle of `size` at `at`, moved into `area` by the
//                                 least amount; in a direction where it is longer than the
//                                 area it takes the area's start and length
//   SetMainWindow(w)              the window whose frame the windows of their own stand in;
//                                 nullptr (or while it is minimised or hidden): the screen's
//                                 available area
//   PlaceDialog(w)                places the window of its own `w` before it is shown: where
//                                 it was moved to when it was moved, else centred over the
//                                 window it belongs to (its parent's window, else the main
//                                 window, else the screen), then inside the area
//   ShowDialog(w)                 PlaceDialog, then shows `w` modeless, in front and active
//   ExecDialog(d)                 PlaceDialog, then `d`'s modal wait; its result
#include <QRect>

class QDialog;
class QWidget;

namespace platform {

QRect PlaceInside(const QRect& area, const QPoint& at, const QSize& size);

void SetMainWindow(QWidget* w);
void PlaceDialog(QWidget* w);
void ShowDialog(QWidget* w);
int ExecDialog(QDialog& d);

} // namespace platform
