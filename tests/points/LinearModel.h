#pragma once
// Small linear models for the points tests: an MPS-sourced model store over a library model
// built row by row, so every constraint and objective evaluates through EvaluateFunction.
// A term with the coefficient kOverflow makes its row fail to evaluate once the variable's
// value reaches 2 (the sum is no longer finite).
#include "core/ModelStore.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quillet {
class _LPModel;
}

namespace points_test {

inline constexpr double kOverflow = 1e308;

using Terms = std::vector<std::pair<int, double>>; // (variable, coefficient)

struct Variable {
    std::string name;
    double lower = 0;
    double upper = 10;
};

struct Constraint {
    std::string name;
    std::int16_t relation = varnix::c_GreaterThan;
    double rhsLow = 0;
    double rhsHigh = 0;
    Terms terms;
};

struct Objective {
    std::string name;
    std::int16_t sense = varnix::c_Minimize;
    Terms terms;
};

// Replaces the model store with this model (ModelingSys MPS, row maps, counts), built in
// `model` (a new library model when none is given). Names may be anything, repeated ones too.
void setLinearModel(const std::vector<Variable>& vars, const std::vector<Constraint>& cons,
                    const std::vector<Objective>& objs, std::shared_ptr<quillet::_LPModel> model = nullptr);

// The point store, its counters and the constraint list as after a model load; restored at the
// end too (with the model store, through engine_test::FreshStore).
class FreshPoints {
public:
    FreshPoints();
    ~FreshPoints();
};

} // namespace points_test
