#pragma once
// Runs a few jobs side by side: the first on the calling thread, the others on threads of
// their own, when threads can be had (else one after the other on the calling thread).
#include <functional>
#include <vector>

namespace quillet {

// The processors this process may run on (not those of the machine: a container or a task set
// may allow fewer).
int UsableProcessors();

// Runs every job and waits for all of them; then rethrows the first job's exception, if any
// job threw.
void RunSideBySide(const std::vector<std::function<void()>>& jobs);

} // namespace quillet
