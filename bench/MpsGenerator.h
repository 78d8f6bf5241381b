#pragma once
// Generated MPS models for the benchmarks.
#include <string>

// A fixed-form MPS file: `rows` rows (the first the objective), `cols` columns, about
// `nonzeros` coefficients, with right-hand sides, ranges and bounds; every row has an element.
void writeMpsModel(const std::string& path, int rows, int cols, long nonzeros);
