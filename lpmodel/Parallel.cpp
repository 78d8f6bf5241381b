/*
 * Counts the processors in the calling thread's affinity mask, or gives 1 when the mask cannot be
 * read.
 */
#include "lpmodel/Parallel.h"

#include <sched.h>

namespace quillet {

int UsableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return CPU_COUNT(&set);
}

} // namespace quillet
