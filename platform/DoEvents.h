#pragma once
// Yielding to the event loop from inside a long operation.

namespace platform {

// Pumps pending events, at most once every ~25 ms: calling it at every step of a long
// loop costs next to nothing. Safe without an application object (then it does nothing).
void DoEvents();
// Pumps pending events now, whatever the time since the last pump.
void DoEventsNow();

} // namespace platform
