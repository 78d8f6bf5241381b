#pragma once
// What the two bound dialogs share on screen: a box that copies every edit into its BoundBox,
// buttons that take the focus by the keyboard only (so a click on Save or Cancel ends no box's
// editing), and the modal showing over the active window.
#include <QString>

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

namespace varnix {

class BoundBox;

// A box showing `box`'s text; the user's edits go into box.Text.
QLineEdit* BoundEdit(QWidget* dialog, const char* name, BoundBox& box);
// Rewrites the widget from `box` (after the dialog itself changed the box).
void ShowBoundBox(QLineEdit* edit, const BoundBox& box);
QPushButton* DialogButton(QWidget* dialog, const char* name, const QString& caption);
// Shows the dialog modal for the window it belongs to (the main window) and returns when it has
// closed; a help window opened from it stays usable.
void ShowBoundDialog(QDialog& dialog);

} // namespace varnix
