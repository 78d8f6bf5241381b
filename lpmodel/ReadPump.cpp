/*
 * Hands control to platform::DoEvents once 25 ms have passed since the object was constructed.
 */
#include "lpmodel/ReadPump.h"

#include "platform/DoEvents.h"

namespace quillet {

void ReadPump::operator()() const
{
    constexpr auto kInterval = std::chrono::milliseconds(25);
    if (std::chrono::steady_clock::now() - start_ >= kInterval)
        platform::DoEvents();
}

} // namespace quillet
