#pragma once
// Stand-in objects for the Optimax component, built from a script that a test fills: what the
// read gives, the objects the collections yield (in the script's order), the counts (those of
// the objects unless set), and what the road did with them.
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
    bool noItems = false; // the constraints collection's Item gives nothing

    // What the road did: "folder <f>", "switch 1", "read <path>", "switch 0", in order; and
    // "root", "model", "variables", "constraints", "matrix" as those objects are released.
    std::vector<std::string> calls;
    std::vector<std::string> released;
};

// A root over `script`, which must outlive every object made from it.
std::shared_ptr<optimax::IRoot> MakeRoot(Script& script);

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
