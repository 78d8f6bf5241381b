#pragma once
// The one busy scope of the program. While a model road waits for its modelling system, the
// trace viewer is open or a long operation works, the commands that would start another road,
// unload the model or quit must not run: they nest event loops inside the running handler,
// which still uses the model and its windows. Such a handler holds a BusyScope for its whole
// life; the guarded commands ask RefuseWhileBusy first.
#include <string>

namespace varnix {

class BusyScope {
public:
    // `reason` is the sentence shown when a guarded command is refused, e.g.
    // "The trace viewer is still open. Close it first."
    explicit BusyScope(std::string reason);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::string previous_;
};

// True while any BusyScope lives.
bool IsBusy();
// The reason of the innermost scope (empty when not busy).
const std::string& BusyReason();
// When busy: shows the reason (exclamation icon, title "Varnix") and returns true, so the
// caller does nothing. Otherwise returns false.
bool RefuseWhileBusy();

} // namespace varnix
