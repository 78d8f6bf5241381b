#pragma once
// The program's one random number generator.
#include <cstdint>

namespace platform {

// A number in [0, 1), never 1.
double Rnd();
// Seeds the generator from the clock.
void Randomize();
// Seeds the generator with a fixed value (tests, repeatable runs).
void Randomize(std::uint64_t seed);

} // namespace platform
