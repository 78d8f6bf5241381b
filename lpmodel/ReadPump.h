#pragma once
// Keeps the program's windows alive while a model is read without a progress window: events
// are pumped once the read has run for a pump interval, and from then on at most once an
// interval. A shorter read pumps none: nothing waits on it that long, and the pump's first use
// in a process costs more than such a read.
#include <chrono>

namespace quillet {

class ReadPump {
public:
    void operator()() const;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace quillet
