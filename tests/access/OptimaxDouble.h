#pragma once
// Component objects that a test builds from a script: what a read gives, the objects the
// collections yield (in the script's order), the counts (those of the objects unless set), and
// what the road did with them.
#include "access/optimax/Optimax.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace optimax_double {

using optimax::Long;

struct Variable {
    Long index = 1;
    std::string name;
    double lower = 0, upper = 10;
    double objective = 0; // its objective coefficient
    Long integer = 0, binary = 0;
};

struct Constraint {
    Long index = 1;
    std::string name;
    Long type = 32;
    double lower = -1e10, upper = 1;
    Long nonlinear = 0;
    std::vector<std::pair<Long, double>> coefficients; // (variable index, value)
};

struct Script {
    Long readResult = 0;
    std::string errorText;
    std::vector<Variable> variables;
    std::vector<Constraint> constraints;
    std::optional<Long> variableCount, constraintCount;
    std::string objectiveName = "OBJ";
    Long nonlinearObjective = 0, maximize = 0;

    // What the road did: "read <folder> | <path>" for each read; and, as the root and the matrix
    // are released, "root" or "matrix" followed by which of MplRoot, MplModel, MplVariables,
    // MplConstraints and MplMatrix still held an object then (1) or not (0).
    std::vector<std::string> calls;
    std::vector<std::string> released;
};

// The matrix of the script's model, with its collections.
std::shared_ptr<optimax::Matrix> MakeMatrix(Script& script);

// A root over `script`, which must outlive every object made from it: its reads record
// themselves and give the script's result, with the script's matrix.
std::shared_ptr<optimax::Root> MakeRoot(Script& script);

// Makes CreateObject give roots over `script` (or nothing, with nullptr) while it lives.
class InstalledDouble {
public:
    explicit InstalledDouble(Script* script);
    ~InstalledDouble();
    InstalledDouble(const InstalledDouble&) = delete;
    InstalledDouble& operator=(const InstalledDouble&) = delete;

private:
    optimax::RootFactory previous_;
};

} // namespace optimax_double
