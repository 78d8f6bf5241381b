#pragma once
// How many processors the reader's threads may use.

namespace quillet {

// The processors this process may run on (not those of the machine: a container or a task set
// may allow fewer).
int UsableProcessors();

} // namespace quillet
