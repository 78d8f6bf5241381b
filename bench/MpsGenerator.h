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

// A fixed-form MPS file with short lower-case names: rows c1 to c`rows` (and the objective
// obj), columns x1 to x`cols`, each column in about `perColumn` rows (4 fewer to 4 more, at
// random) and two entries a line, short coefficients, right-hand sides and some bounds.
void writeShortNamesModel(const std::string& path, int rows, int cols, int perColumn);

// A fixed-form MPS file in the shape of a public LP of short names: rows c1 to c`rows` ("E" and
// "G") under the objective obj, columns x1 to x`cols` in order, about 6.6 entries a column, two
// a line where there are two (about half the columns end with a line of one); each column's
// first entry in obj, its second mostly in one of a few rows, the others in a band of 60 rows
// that moves down the rows with the columns; values nearly all "1." and "-1.";
// an RHS set "rhs" of 1,600 lines of two entries and 4,951 columns fixed at 0.
void writeObjectiveFirstModel(const std::string& path, int rows, int cols);
