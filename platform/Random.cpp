/*
 * Rnd draws from one generator that both Randomize overloads reseed, so a seed fixes the whole
 * sequence that follows it.
 */
#include "platform/Random.h"

#include <chrono>
#include <random>

namespace platform {

namespace {
std::mt19937_64& generator()
{
    // Until Randomize is called, a run starts from this seed and draws the same numbers.
    static std::mt19937_64 g(0x5eed);
    return g;
}
} // namespace

double Rnd()
{
    // 53 random bits scaled into [0, 1): the largest value is 1 - 2^-53.
    return static_cast<double>(generator()() >> 11) * 0x1.0p-53;
}

void Randomize()
{
    Randomize(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())
              ^ static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

void Randomize(std::uint64_t seed)
{
    generator().seed(seed);
}

} // namespace platform
