// libbrindo.so, the GAMS bridge: the procedures of access/BridgeAbi.h over the model that
// gamskeep leaves in the scratch folder, an AMPL compiled model "model.nl" with its names in
// "model.row" and "model.col", read through the AMPL Solver Library adapter. Types, relations,
// limits and shapes follow the AMPL road's rules. Every procedure is harmless without a model
// and never writes beyond the element count it is given.
#include "access/AmplModelRules.h"
#include "access/BridgeAbi.h"
#include "access/ostrel/AslModel.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#define BRINDO_EXPORT __attribute__((visibility("default")))

namespace {

using asl_adapter::FunctionKind;
using asl_adapter::NlModel;

// Every refused call returns this one value. An evaluation that was asked correctly but fails
// still returns 0 and is reported through the error flag instead.
constexpr std::int32_t kFailed = 1;

// The model and what the reading procedures give of it, worked out once when it is read.
struct GamsModel {
    // GVarData and GRowData hand out pointers into these name strings, so the vectors must not
    // change once the model is published; the pointers end with the next GStats or GCleanUp.
    std::unique_ptr<NlModel> nl;
    std::vector<std::string> varNames, conNames, objNames;
    std::vector<std::int16_t> varTypes, conShapes, objShapes;
    std::vector<std::int32_t> varConstraints; // per variable, the constraints it is in
};

// Null means no model. GStats sets it only after a complete reading, so the other procedures find
// either a whole model or none.
std::unique_ptr<GamsModel> model;
// Each gradientTerms call overwrites this buffer, so a caller must take what it needs before
// asking for the next function.
std::vector<asl_adapter::GradientTerm> terms; // a function's gradient terms, reused

// Reads `n` names, one a line; false when the file is missing or has fewer lines.
bool readNames(std::ifstream& in, std::int32_t n, std::vector<std::string>& names)
{
    names.resize(static_cast<std::size_t>(n));
    for (std::string& name : names)
        if (!in || !varnix::ReadNameLine(in, name))
            return false;
    return true;
}

bool readNameFiles(const std::string& stem, GamsModel& m)
{
    const asl_adapter::NlCounts& c = m.nl->counts();
    std::ifstream row(stem + ".row", std::ios::binary);
    std::ifstream col(stem + ".col", std::ios::binary);
    return readNames(row, c.n_con, m.conNames) && readNames(row, c.n_obj, m.objNames)
           && readNames(col, c.n_var, m.varNames);
}

// The terms of a function's gradient in `terms`; their number.
std::int32_t gradientTerms(const NlModel& nl, FunctionKind kind, std::int32_t index)
{
    // A negative size empties the buffer and comes back as -1, which callers must tell apart from
    // 0, a function without variables.
    const std::int32_t n = nl.gradientSize(kind, index);
    terms.resize(static_cast<std::size_t>(std::max(n, 0)));
    return n < 0 ? -1 : nl.gradient(kind, index, terms.data(), n);
}

// Works out all types, shapes and counts while the model is still private to GStats, so that the
// later queries are plain lookups.
void deriveCodes(GamsModel& m)
{
    NlModel& nl = *m.nl;
    const asl_adapter::NlCounts& c = nl.counts();
    const varnix::VariableBlockList blocks = varnix::VariableBlocks(c);
    m.varTypes.resize(static_cast<std::size_t>(c.n_var));
    for (std::int32_t j = 0; j < c.n_var; ++j)
        m.varTypes[static_cast<std::size_t>(j)] = varnix::VariableType(blocks, j, nl.varLower(j), nl.varUpper(j));
    // The quadratic check goes in as a callable, leaving it to AlgebraicShape whether function i
    // needs it at all; `nonlinear` is the number of nonlinear functions of that kind.
    auto shapes = [&nl](FunctionKind kind, std::int32_t count, std::int32_t nonlinear, std::vector<std::int16_t>& out) {
        out.resize(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i)
            out[static_cast<std::size_t>(i)] =
                varnix::AlgebraicShape(i, nonlinear, [&] { return nl.quadraticNonzeros(kind, i); });
    };
    shapes(FunctionKind::Constraint, c.n_con, c.nlc, m.conShapes);
    shapes(FunctionKind::Objective, c.n_obj, c.nlo, m.objShapes);
    // Ends the checks for both kinds together, so it must follow the second shapes call and come
    // before any evaluation; varnix-nlcheck keeps the same order.
    nl.endQuadraticChecks();
    // Counts by walking the constraints, each term adding one to its variable. Constraints over
    // variables {0, 2} and {2} give the counts 1, 0, 2. Objectives do not count, and a constraint
    // whose terms cannot be had (-1) adds nothing.
    m.varConstraints.assign(static_cast<std::size_t>(c.n_var), 0);
    for (std::int32_t i = 0; i < c.n_con; ++i) {
        const std::int32_t n = gradientTerms(nl, FunctionKind::Constraint, i);
        for (std::int32_t k = 0; k < n; ++k)
            ++m.varConstraints[static_cast<std::size_t>(terms[static_cast<std::size_t>(k)].varno)];
    }
}

// The function asked for, or false when there is none.
bool function(std::int32_t kind, std::int32_t index, FunctionKind& k)
{
    // The null test must come first, as validIndex goes through the model. `k` may already be set
    // when the index turns out invalid, so callers use it only after true.
    return model && asl_adapter::KindOfRelType(kind, k) && model->nl->validIndex(k, index);
}

} // namespace

extern "C" {

// Drops the old model before looking at the arguments, so after any failure there is no model, not
// the previous one. The new one is built in a local and published only when the names and derived
// codes are complete; `counts` is written on success alone.
BRINDO_EXPORT std::int32_t GStats(const char* folder, std::int32_t* counts, std::int32_t count)
{
    model.reset();
    if (!folder || !*folder || !counts)
        return kFailed;
    const std::string stem = std::string(folder) + "/" + varnix::kBrindoModelStem;
    auto read = std::make_unique<GamsModel>();
    std::string reason;
    read->nl = NlModel::Read(stem, reason);
    if (!read->nl || !readNameFiles(stem, *read))
        return kFailed;
    deriveCodes(*read);
    model = std::move(read);
    const asl_adapter::NlCounts& c = model->nl->counts();
    // Copies the leading fields as plain 32-bit integers, so NlCounts must stay a run of
    // kNlCountFields of them. A `count` of 5 copies the first five, a negative one copies none,
    // and a larger one stops at the last field.
    const std::int32_t n = std::clamp(count, 0, asl_adapter::kNlCountFields);
    std::memcpy(counts, &c, static_cast<std::size_t>(n) * sizeof(std::int32_t));
    return 0;
}

BRINDO_EXPORT std::int32_t GVarData(std::int32_t index, const char** name, std::int16_t* type, double* lower,
                                    double* upper, std::int32_t* count)
{
    if (!model || index < 0 || index >= model->nl->counts().n_var || !name || !type || !lower || !upper || !count)
        return kFailed;
    const auto j = static_cast<std::size_t>(index);
    *name = model->varNames[j].c_str();
    *type = model->varTypes[j];
    *lower = model->nl->varLower(index);
    *upper = model->nl->varUpper(index);
    *count = model->varConstraints[j];
    return 0;
}

// Gives the length that GRowData needs as `capacity`, so a caller can size its variable list
// first.
BRINDO_EXPORT std::int32_t GNVars(std::int32_t kind, std::int32_t index, std::int32_t* count)
{
    FunctionKind k;
    if (!count || !function(kind, index, k))
        return kFailed;
    *count = model->nl->gradientSize(k, index);
    return 0;
}

BRINDO_EXPORT std::int32_t GRowData(std::int32_t kind, std::int32_t index, const char** name, std::int16_t* code,
                                    double* lower, double* upper, std::int32_t* varList, std::int32_t capacity,
                                    std::int16_t* shape)
{
    FunctionKind k;
    if (!name || !code || !lower || !upper || !shape || !function(kind, index, k))
        return kFailed;
    const NlModel& nl = *model->nl;
    const std::int32_t n = gradientTerms(nl, k, index);
    // Refuses before anything is written: 3 terms with a capacity of 2 leave every output as it
    // was. A null list is accepted only for a function without variables.
    if (n < 0 || n > capacity || (n > 0 && !varList))
        return kFailed;
    for (std::int32_t v = 0; v < n; ++v)
        varList[v] = terms[static_cast<std::size_t>(v)].varno;
    const auto i = static_cast<std::size_t>(index);
    // An objective has no limits, so both are 0 and its code carries the sense; a constraint's
    // code comes from its raw limits, before FiniteLimit is applied to them.
    if (k == FunctionKind::Constraint) {
        *name = model->conNames[i].c_str();
        *code = varnix::ConstraintRelation(nl.conLower(index), nl.conUpper(index));
        *lower = varnix::FiniteLimit(nl.conLower(index));
        *upper = varnix::FiniteLimit(nl.conUpper(index));
        *shape = model->conShapes[i];
    } else {
        *name = model->objNames[i].c_str();
        *code = nl.maximizes(index) ? varnix::c_Maximize : varnix::c_Minimize;
        *lower = *upper = 0;
        *shape = model->objShapes[i];
    }
    return 0;
}

// The return value says whether the question was valid, the error flag whether the evaluation
// worked; a caller has to test both.
BRINDO_EXPORT std::int32_t GFuncEval(std::int32_t relType, std::int32_t index, const double* point, double* value,
                                     std::int32_t* errorFlag)
{
    FunctionKind k;
    if (!point || !value || !errorFlag || !function(relType, index, k))
        return kFailed;
    *errorFlag = model->nl->value(k, index, point, *value) ? 0 : 1;
    return 0;
}

// `gradient` is dense, indexed by variable number and not by position in the row's list, so it
// needs room for n_var entries.
BRINDO_EXPORT std::int32_t GGradEval(double* gradient, std::int32_t relType, std::int32_t index,
                                     const double* point, double* value, std::int32_t* errorFlag)
{
    FunctionKind k;
    if (!gradient || !point || !value || !errorFlag || !function(relType, index, k))
        return kFailed;
    *errorFlag = model->nl->gradientAt(k, index, point, gradient) ? 0 : 1;
    return 0;
}

// Also ends every name pointer handed out earlier. A second call finds nothing and does nothing.
BRINDO_EXPORT void GCleanUp()
{
    model.reset();
}

} // extern "C"

// The procedures must match the types the program calls them through.
static_assert(std::is_same_v<decltype(&GStats), BrindoGStatsProc>);
static_assert(std::is_same_v<decltype(&GVarData), BrindoGVarDataProc>);
static_assert(std::is_same_v<decltype(&GNVars), BrindoGNVarsProc>);
static_assert(std::is_same_v<decltype(&GRowData), BrindoGRowDataProc>);
static_assert(std::is_same_v<decltype(&GFuncEval), BrindoFuncEvalProc>);
static_assert(std::is_same_v<decltype(&GGradEval), BrindoGradEvalProc>);
static_assert(std::is_same_v<decltype(&GCleanUp), BrindoCleanUpProc>);
