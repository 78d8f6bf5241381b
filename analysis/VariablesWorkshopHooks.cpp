#include "analysis/VariablesWorkshopHooks.h"

namespace varnix {

namespace {
VariablesWorkshopHooks hooks;

void call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}
} // namespace

void SetVariablesWorkshopHooks(VariablesWorkshopHooks h)
{
    hooks = std::move(h);
}

namespace variables_workshop {
void ShowTightenedVariables() { call(hooks.showTightenedVariables); }
void UpdateGrid() { call(hooks.updateGrid); }
} // namespace variables_workshop

} // namespace varnix
