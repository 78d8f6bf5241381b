/*
 * Forwards calls for the main window to functions held in one shared record, so callers depend on
 * no widget.
 */
#include "core/MainWindowHooks.h"

namespace varnix {

namespace {
MainWindowHooks hooks;

void call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}
} // namespace

// Replaces the whole record: a hook left empty in `h` makes its call do nothing, even if an
// earlier record had set it.
void SetMainWindowHooks(MainWindowHooks h)
{
    hooks = std::move(h);
}

namespace main_window {
void EnableMenus() { call(hooks.enableMenus); }
void DisableMenus() { call(hooks.disableMenus); }
void EnableGettingAModel() { call(hooks.enableGettingAModel); }
void DisableGettingAModel() { call(hooks.disableGettingAModel); }
void EnableOpenTraceMenu() { call(hooks.enableOpenTraceMenu); }
void DisableOpenTraceMenu() { call(hooks.disableOpenTraceMenu); }
void DisableAllTrace() { call(hooks.disableAllTrace); }
void OpenTraceDialog() { call(hooks.openTraceDialog); }
void Minimize() { call(hooks.minimize); }
void RestoreMaximized() { call(hooks.restoreMaximized); }
void ShowStatistics() { call(hooks.showStatistics); }
} // namespace main_window

} // namespace varnix
