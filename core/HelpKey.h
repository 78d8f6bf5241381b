#pragma once
// F1 in a window opens the help page of the window's help context, as its Help button does.
class QWidget;

namespace varnix {

void SetHelpKey(QWidget* window, int contextId);

} // namespace varnix
