/*
 * Keeps one set of callbacks for the whole program and forwards the tightenings' requests to it,
 * so they need no window; it also refuses models without constraints.
 */
#include "analysis/VariablesWorkshopHooks.h"

#include "core/ModelStore.h"
#include "platform/Prompts.h"

namespace varnix {

namespace {
VariablesWorkshopHooks hooks;

void call(const std::function<void()>& hook)
{
    // Calling an empty std::function throws, so an unset hook is skipped.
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

bool RefuseWithoutConstraints()
{
    if (ModelStats.n_con >= 1)
        return false;
    platform::MsgBox("This action cannot be used: there are no constraints.", platform::Buttons::OK,
                     platform::Icon::None, "Varnix");
    return true;
}

} // namespace varnix
