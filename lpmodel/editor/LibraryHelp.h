#pragma once
// The library's own help pages (compiled into the library), in a help window that belongs to
// the window it is opened from, so that it can be read while that modal window waits.
class QWidget;

namespace quillet {

// Shows the contents page in the help window of `owner`, opening one when it has none.
void ShowLibraryHelp(QWidget* owner);

} // namespace quillet
