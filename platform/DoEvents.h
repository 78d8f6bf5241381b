#pragma once
// Yielding to the event loop from inside a long operation.

namespace platform {

// Which events a pump delivers. WithoutUserInput holds back keyboard and mouse input (it
// stays queued), for an operation during which no window may act on what it works on;
// modal dialogs opened meanwhile still run their own loops and take input.
enum class Pump { AllEvents, WithoutUserInput };

// Pumps pending events, at most once every ~25 ms: calling it at every step of a long
// loop costs next to nothing. Safe without an application object (then it does nothing).
void DoEvents(Pump pump = Pump::AllEvents);
// Pumps pending events now, whatever the time since the last pump.
void DoEventsNow(Pump pump = Pump::AllEvents);

} // namespace platform
