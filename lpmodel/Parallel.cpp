#include "lpmodel/Parallel.h"

#include <exception>
#include <sched.h>
#include <system_error>
#include <thread>

namespace quillet {

int UsableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return CPU_COUNT(&set);
}

void RunSideBySide(const std::vector<std::function<void()>>& jobs)
{
    std::vector<std::exception_ptr> failed(jobs.size());
    auto run = [&](size_t j) {
        try {
            jobs[j]();
        } catch (...) {
            failed[j] = std::current_exception();
        }
    };
    // Jobs 1 to helpers.size() run on the helpers; the first, and those no thread could be had
    // for, here.
    std::vector<std::thread> helpers;
    for (size_t j = 1; j < jobs.size(); ++j) {
        try {
            helpers.emplace_back(run, j);
        } catch (const std::system_error&) {
            break;
        }
    }
    for (size_t j = 0; j < jobs.size(); ++j)
        if (j == 0 || j > helpers.size())
            run(j);
    for (std::thread& t : helpers)
        t.join();
    for (const std::exception_ptr& e : failed)
        if (e)
            std::rethrow_exception(e);
}

} // namespace quillet
