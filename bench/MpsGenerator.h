#pragma once
// Generated MPS models for the benchmarks.
#include <string>

// What a generated model may add: an upper bound of 50 on every column (not only on every
// third), every n-th column integer (between markers), names of rows and columns in lower case.
struct MpsModelOptions {
    bool boundEveryColumn = false;
    int integerEvery = 0;
    bool lowerCaseNames = false;
};

// A fixed-form MPS file: `rows` rows (the first the objective), `cols` columns, about
// `nonzeros` coefficients, with right-hand sides, ranges and bounds; every row has an element.
// With `singletons`, as many rows more of one element each (2 x column j >= 1, for the first
// columns), rows a simplification turns into column bounds.
void writeMpsModel(const std::string& path, int rows, int cols, long nonzeros, int singletons = 0,
                   MpsModelOptions options = {});
