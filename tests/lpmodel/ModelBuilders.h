#pragma once
// Small models for the library's tests, and a check of the store's invariants.
#include "lpmodel/LPModel.h"

#include <memory>
#include <string>
#include <vector>

namespace quillet_test {

struct Entry {
    int row;
    int col;
    double value;
};

struct RowSpec {
    std::string name;
    std::string type;
    double lower;
    double upper;
};

// A model with the given columns (type "R", bounds 0 and 1E+10), rows and entries, built
// through the editing members; no prompt is shown for names of up to 8 characters.
std::shared_ptr<quillet::LPModel> buildModel(const std::vector<std::string>& columns,
                                             const std::vector<RowSpec>& rows, const std::vector<Entry>& entries);

// OBJ (N), LIM (L <= 10), LOW (G >= 1), EQ (E = 4), RNG (1 <= R <= 5) over X1, X2, X3.
std::shared_ptr<quillet::LPModel> smallModel();

// Mirror lists paired occurrence by occurrence with equal values, the element count, the
// row lists as a rebuild would make them, and unique names.
void expectConsistent(const quillet::LPModel& m);

// The (row, column, value) triples of the model, row by row in list order.
std::vector<std::tuple<int, int, double>> entriesByRow(const quillet::LPModel& m);

std::vector<std::string> rowNames(const quillet::LPModel& m);
std::vector<std::string> colNames(const quillet::LPModel& m);

} // namespace quillet_test
