/*
 * Gives the whole program one shared set of window callbacks.
 */
#include "workshops/WorkshopHooks.h"

namespace varnix {

WorkshopWindowHooks& WorkshopWindows()
{
    // Built on the first call, with its entries empty until a window installs them.
    static WorkshopWindowHooks hooks;
    return hooks;
}

} // namespace varnix
