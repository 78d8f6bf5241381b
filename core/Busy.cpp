/*
 * Counts the live scopes and keeps the innermost one's reason for the refusal message.
 */
#include "core/Busy.h"

#include "platform/Prompts.h"

namespace varnix {

namespace {
int depth = 0;
std::string reason;
} // namespace

BusyScope::BusyScope(std::string why) : previous_(reason)
{
    ++depth;
    reason = std::move(why);
}

BusyScope::~BusyScope()
{
    --depth;
    // Scopes must end in reverse order: with B opened inside A, ending B brings A's reason back.
    reason = previous_;
}

bool IsBusy()
{
    return depth > 0;
}

const std::string& BusyReason()
{
    return reason;
}

bool RefuseWhileBusy()
{
    if (!IsBusy())
        return false;
    platform::MsgBox(reason, platform::Buttons::OK, platform::Icon::Exclamation, "Varnix");
    return true;
}

} // namespace varnix
