#pragma once
// A model read from an AMPL compiled model file (".nl", text or binary) through the AMPL Solver
// Library, kept for its counts, limits, gradient structure and evaluation. This is the one place
// that speaks to the library; the AMPL bridge (libostrel.so) answers its procedures from it, and
// the GAMS stand-in shares it. The library's static archive is linked into each bridge with its
// symbols kept inside, so every bridge has its own copy of the library's global state.
//
// Whatever the file holds, nothing here ends the process: every call into the library runs under
// a guard that the library's exit routine jumps back to, a header whose counts exceed the file's
// size is refused before anything is allocated for them, a file cut short between two segments
// is refused when an expression or a gradient is missing, as is a gradient naming a variable
// outside the model or one variable twice, and every evaluation passes a fresh error counter, so
// a math error is a failed evaluation. A file refused on these checks is named as damaged in the
// reason ("VRXMODEL.nl is damaged: ..."); the library's own refusals keep its message.
//
// What none of this can stop: a damaged file can make the library itself write out of bounds
// while it reads, before any check here runs. The program therefore has every file read whole
// in a child process first (varnix-nlcheck) and reads it here only when that child succeeded.
//
// Not thread-safe (neither is the library): use one thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace asl_adapter {

// The counts of a model in the order of the library's solver interface.
struct NlCounts {
    std::int32_t n_var = 0, nbv = 0, niv = 0, n_con = 0, n_obj = 0, nlo = 0, nranges = 0, nlc = 0, nlnc = 0,
                 nlvb = 0, nlvbi = 0, nlvc = 0, nlvci = 0, nlvo = 0, nlvoi = 0, lnc = 0, nzc = 0, nzo = 0;
};
inline constexpr int kNlCountFields = 18;
static_assert(sizeof(NlCounts) == kNlCountFields * sizeof(std::int32_t));

enum class FunctionKind { Objective, Constraint };

// The kind of a bridge call's RelType (0 objective, 1 constraint: the program's c_Obj and
// c_Const); false for any other value.
inline bool KindOfRelType(std::int32_t relType, FunctionKind& kind)
{
    if (relType != 0 && relType != 1)
        return false;
    kind = relType == 0 ? FunctionKind::Objective : FunctionKind::Constraint;
    return true;
}

// One variable of a function's gradient structure: its index and its linear coefficient.
struct GradientTerm {
    std::int32_t varno;
    double coef;
};

class NlModel {
public:
    // Reads stem + ".nl". On failure: nullptr, and `reason` holds one line saying why.
    static std::unique_ptr<NlModel> Read(const std::string& stem, std::string& reason);
    ~NlModel();
    NlModel(const NlModel&) = delete;
    NlModel& operator=(const NlModel&) = delete;

    const NlCounts& counts() const;
    bool validIndex(FunctionKind kind, std::int32_t index) const;

    // Limits as the file gives them; an infinite limit is an IEEE infinity.
    double varLower(std::int32_t j) const;
    double varUpper(std::int32_t j) const;
    double conLower(std::int32_t i) const;
    double conUpper(std::int32_t i) const;
    bool maximizes(std::int32_t objective) const;
    // The starting point the file gives (0 for a variable it gives none), n_var coordinates.
    std::vector<double> startingPoint() const;

    // The variables of a function in increasing order (linear and nonlinear), -1 for an index
    // out of range; gradient() writes at most `capacity` terms and returns how many it wrote.
    std::int32_t gradientSize(FunctionKind kind, std::int32_t index) const;
    std::int32_t gradient(FunctionKind kind, std::int32_t index, GradientTerm* terms, std::int32_t capacity) const;

    // The number of nonzeros of the quadratic form of a function when it is quadratic (0 for a
    // linear one), -1 when it is not quadratic or the check cannot be made. The check reads the
    // file a second time, on the first call, into an instance of its own that
    // endQuadraticChecks() releases; evaluation never uses that instance.
    std::int64_t quadraticNonzeros(FunctionKind kind, std::int32_t index);
    void endQuadraticChecks();

    // Evaluation at x (n_var coordinates, never copied). False on a math error or an index out
    // of range; `value` or `g` (n_var entries, all written on success) may then hold anything.
    bool value(FunctionKind kind, std::int32_t index, const double* x, double& value);
    bool gradientAt(FunctionKind kind, std::int32_t index, const double* x, double* g);

    // One instance of the library's model (defined inside the adapter).
    struct Instance;

private:
    explicit NlModel(std::unique_ptr<Instance> fg, std::string stem);

    std::unique_ptr<Instance> fg_;
    NlCounts counts_;
    std::unique_ptr<Instance> qp_;
    bool qpTried_ = false;
    std::string stem_;
};

} // namespace asl_adapter
