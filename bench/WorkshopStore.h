#pragma once
// A generated model store for the workshop benchmarks: constraints and variables with varied
// names, relations, shapes, effects, effectiveness texts, region results and variable lists
// (1 to 20 variables each, a tenth of them integer and a twentieth binary), as a model would
// hold after some analysis. No library model behind it: the workshops only read the store.
#include <cstdint>

void FillWorkshopStore(std::int32_t constraints, std::int32_t variables, std::uint64_t seed = 13);
