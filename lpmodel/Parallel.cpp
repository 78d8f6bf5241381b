#include "lpmodel/Parallel.h"

#include <cstdio>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <string>

namespace quillet {

namespace {

bool usableSet(cpu_set_t& set)
{
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0;
}

} // namespace

int UsableProcessors()
{
    cpu_set_t set;
    if (!usableSet(set))
        return 1;
    return CPU_COUNT(&set);
}

IdleProcessors::IdleProcessors() : start_(now()) {}

std::vector<IdleProcessors::Times> IdleProcessors::now()
{
    // Lines "cpuN user nice system idle iowait irq softirq steal ...": idle and iowait are idle.
    cpu_set_t set;
    std::ifstream stat("/proc/stat");
    if (!usableSet(set) || !stat)
        return {};
    std::vector<Times> times;
    std::string line;
    while (std::getline(stat, line)) {
        int cpu = -1;
        if (line.rfind("cpu", 0) != 0 || std::sscanf(line.c_str(), "cpu%d", &cpu) != 1 || cpu < 0 || cpu >= CPU_SETSIZE
            || !CPU_ISSET(cpu, &set))
            continue;
        std::istringstream fields(line.substr(line.find(' ')));
        Times t;
        long long field = 0;
        for (int k = 0; k < 8 && fields >> field; ++k) {
            t.total += field;
            if (k == 3 || k == 4)
                t.idle += field;
        }
        times.push_back(t);
    }
    return times;
}

double IdleProcessors::since() const
{
    const std::vector<Times> end = now();
    if (end.empty() || end.size() != start_.size())
        return -1;
    double idle = 0;
    bool timePassed = false;
    for (size_t k = 0; k < end.size(); ++k) {
        const long long total = end[k].total - start_[k].total;
        if (total <= 0)
            continue;
        timePassed = true;
        idle += static_cast<double>(end[k].idle - start_[k].idle) / static_cast<double>(total);
    }
    return timePassed ? idle : -1;
}

} // namespace quillet
