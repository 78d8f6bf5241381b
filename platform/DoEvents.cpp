#include "platform/DoEvents.h"

#include "platform/WindowLibrary.h"

#include <chrono>

namespace platform {

namespace {
constexpr auto kPumpInterval = std::chrono::milliseconds(25);

void (*eventPump)(Pump) = nullptr;
std::chrono::steady_clock::time_point lastPump;
bool pumped = false;
} // namespace

void setEventPump(void (*pump)(Pump))
{
    eventPump = pump;
}

void DoEventsNow(Pump pump)
{
    // Without a pump there is nothing to pump until a Qt application exists; the window library
    // then brings its pump.
    std::string error;
    if (eventPump == nullptr && QtApplicationExists())
        LoadWindowLibrary(error);
    if (eventPump != nullptr)
        eventPump(pump);
    lastPump = std::chrono::steady_clock::now();
    pumped = true;
}

void DoEvents(Pump pump)
{
    if (pumped && std::chrono::steady_clock::now() - lastPump < kPumpInterval)
        return;
    DoEventsNow(pump);
}

} // namespace platform
