// libostrel.so, the AMPL bridge: the procedures of access/BridgeAbi.h over one model read
// through the AMPL Solver Library adapter. Every procedure is harmless without a model and
// never writes beyond the element count it is given.
#include "access/AmplModelRules.h"
#include "access/BridgeAbi.h"
#include "access/ostrel/AslModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Keeps a procedure visible to the dynamic loader even when the library is built with its symbols
// hidden by default.
#define OSTREL_EXPORT __attribute__((visibility("default")))

namespace {

using asl_adapter::FunctionKind;
using asl_adapter::NlModel;

// The single model behind every procedure below. ParseFile replaces it and cleanup releases it;
// null means that no model is loaded, which each procedure that uses it tests first.
std::unique_ptr<NlModel> model;
// The reason the last ParseFile failed, kept until the next ParseFile or cleanup so that
// GetParseError can fetch it in a separate call.
std::string parseError;

std::int32_t sizeOf(std::int32_t count, std::int32_t available)
{
    // The outer max turns a negative count, or a size of -1, into 0, so callers may cast the
    // result to an unsigned size. A count of 5 with 3 available gives 3; a count of -2 gives 0.
    return std::max(0, std::min(count, available));
}

std::int32_t gradientSize(FunctionKind kind, std::int32_t index)
{
    // Having no model gives the same -1 as an index out of range, so a caller has one failure
    // value to test.
    return model ? model->gradientSize(kind, index) : -1;
}

std::int32_t fillGradient(FunctionKind kind, GradEntry* entries, std::int32_t capacity, std::int32_t index)
{
    // The index is tested before the size is taken because sizeOf would turn the adapter's -1 into
    // 0, and a bad index would then look like an empty gradient.
    if (!model || !model->validIndex(kind, index))
        return -1;
    const std::int32_t n = sizeOf(model->gradientSize(kind, index), capacity);
    if (!entries || n == 0)
        return 0;
    // Kept between calls so that its storage is reused from one function to the next. This makes
    // the function non-reentrant, which fits the adapter's one-thread rule.
    static std::vector<asl_adapter::GradientTerm> terms;
    terms.resize(static_cast<std::size_t>(n));
    const std::int32_t written = model->gradient(kind, index, terms.data(), n);
    // Copies just the terms the adapter reports as written, converting each to the bridge's own
    // entry type.
    for (std::int32_t k = 0; k < written; ++k)
        entries[k] = GradEntry{terms[static_cast<std::size_t>(k)].varno, terms[static_cast<std::size_t>(k)].coef};
    return written;
}

// The function to evaluate, or false when the call cannot be answered.
bool evaluable(std::int16_t relType, std::int32_t index, const double* point, std::int32_t pointCount,
               FunctionKind& kind)
{
    // The order matters: the model is tested before it is used, and KindOfRelType sets `kind`
    // before validIndex reads it. The point may be longer than n_var but not shorter, because
    // evaluation reads n_var coordinates straight from the caller's array.
    return model && point && pointCount >= model->counts().n_var && asl_adapter::KindOfRelType(relType, kind)
           && model->validIndex(kind, index);
}

} // namespace

extern "C" {

OSTREL_EXPORT std::int32_t ParseFile(const char* stem)
{
    // The old model goes before the new file is read, so a failed read leaves no model rather than
    // the previous one, and two main models are never held at once.
    model.reset();
    parseError.clear();
    if (!stem || !*stem) {
        parseError = "no model file was named";
        return 0;
    }
    model = NlModel::Read(stem, parseError);
    return model ? 1 : 0;
}

OSTREL_EXPORT std::int32_t GetParseError(char* text, std::int32_t capacity)
{
    if (!text || capacity <= 0)
        return 0;
    // One place is reserved for the terminator. With a capacity of 10 and a reason of 25
    // characters, 9 are copied, text[9] ends the string and 9 is returned: the length copied, not
    // the full length.
    const std::int32_t n = sizeOf(static_cast<std::int32_t>(parseError.size()), capacity - 1);
    std::memcpy(text, parseError.data(), static_cast<std::size_t>(n));
    text[n] = '\0';
    return n;
}

OSTREL_EXPORT void statistics(std::int32_t* counts, std::int32_t count)
{
    if (!counts)
        return;
    // Without a model the caller receives zeros, so its array doesn't keep the counts of an
    // earlier model.
    const asl_adapter::NlCounts none;
    const asl_adapter::NlCounts& c = model ? model->counts() : none;
    const std::int32_t n = sizeOf(count, asl_adapter::kNlCountFields);
    // Copying the structure as an array relies on its 18 fields being consecutive 32-bit integers
    // in interface order, which the adapter's header asserts for the size. A count of 5 delivers
    // n_var to n_obj.
    std::memcpy(counts, &c, static_cast<std::size_t>(n) * sizeof(std::int32_t));
}

OSTREL_EXPORT void GetBoundType(std::int16_t* codes, double* lows, double* highs, std::int32_t count)
{
    if (!model || !codes || !lows || !highs)
        return;
    const std::int32_t n = sizeOf(count, model->counts().n_con);
    for (std::int32_t i = 0; i < n; ++i) {
        const double low = model->conLower(i);
        const double high = model->conUpper(i);
        // The relation is worked out from the raw limits, where an infinite side is still an
        // infinity, and not from the converted values stored below.
        codes[i] = varnix::ConstraintRelation(low, high);
        lows[i] = varnix::FiniteLimit(low);
        highs[i] = varnix::FiniteLimit(high);
    }
}

OSTREL_EXPORT void GetObjType(std::int16_t* codes, std::int32_t count)
{
    if (!model || !codes)
        return;
    const std::int32_t n = sizeOf(count, model->counts().n_obj);
    for (std::int32_t i = 0; i < n; ++i)
        codes[i] = model->maximizes(i) ? varnix::c_Maximize : varnix::c_Minimize;
}

OSTREL_EXPORT void GetVarBounds(BoundPair* pairs, std::int32_t count)
{
    if (!model || !pairs)
        return;
    const std::int32_t n = sizeOf(count, model->counts().n_var);
    // The upper bound comes first in the pair. Infinite bounds pass through as they are, unlike
    // the constraint limits in GetBoundType.
    for (std::int32_t j = 0; j < n; ++j)
        pairs[j] = BoundPair{model->varUpper(j), model->varLower(j)};
}

OSTREL_EXPORT std::int32_t SizeofCgrad(std::int32_t index)
{
    return gradientSize(FunctionKind::Constraint, index);
}

OSTREL_EXPORT std::int32_t SizeofOgrad(std::int32_t index)
{
    return gradientSize(FunctionKind::Objective, index);
}

OSTREL_EXPORT std::int32_t GetCgrad(GradEntry* entries, std::int32_t capacity, std::int32_t index)
{
    return fillGradient(FunctionKind::Constraint, entries, capacity, index);
}

OSTREL_EXPORT std::int32_t GetOgrad(GradEntry* entries, std::int32_t capacity, std::int32_t index)
{
    return fillGradient(FunctionKind::Objective, entries, capacity, index);
}

OSTREL_EXPORT std::int32_t QuadCheck(std::int32_t kind, std::int32_t index)
{
    FunctionKind k;
    if (!model || !asl_adapter::KindOfRelType(kind, k))
        return -1;
    const std::int64_t nonzeros = model->quadraticNonzeros(k, index);
    // The 64-bit count is narrowed without wrapping: 3,000,000,000 becomes 2,147,483,647, while -1
    // for "not quadratic" stays -1.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(nonzeros, -1, INT32_MAX));
}

OSTREL_EXPORT void VRXqp_opify()
{
    // Releases just the instance used by the quadratic checks; the main model stays loaded and
    // FuncVal and GradVal keep working.
    if (model)
        model->endQuadraticChecks();
}

OSTREL_EXPORT std::int16_t FuncVal(double* value, std::int16_t relType, std::int32_t index, const double* point,
                                   std::int32_t pointCount)
{
    FunctionKind kind;
    if (!value || !evaluable(relType, index, point, pointCount, kind))
        return 0;
    // Success is -1 and failure is 0. A refused call leaves `value` untouched, but a failed
    // evaluation may have overwritten it.
    return model->value(kind, index, point, *value) ? -1 : 0;
}

OSTREL_EXPORT std::int16_t GradVal(double* gradient, std::int32_t gradientCount, std::int16_t relType,
                                   std::int32_t index, const double* point, std::int32_t pointCount)
{
    FunctionKind kind;
    // evaluable must come before the size test, since it establishes that there is a model to ask
    // for n_var. The result is dense, one entry per variable, unlike the sparse lists of GetCgrad
    // and GetOgrad.
    if (!gradient || !evaluable(relType, index, point, pointCount, kind) || gradientCount < model->counts().n_var)
        return 0;
    return model->gradientAt(kind, index, point, gradient) ? -1 : 0;
}

OSTREL_EXPORT void cleanup()
{
    model.reset();
    parseError.clear();
}

} // extern "C"

// The procedures must match the types the program calls them through.
static_assert(std::is_same_v<decltype(&ParseFile), OstrelParseFileProc>);
// A symbol looked up by its C name carries no parameter types, so these checks stop the build
// where a mismatch would otherwise show only at run time.
static_assert(std::is_same_v<decltype(&GetParseError), OstrelGetParseErrorProc>);
static_assert(std::is_same_v<decltype(&statistics), OstrelStatisticsProc>);
static_assert(std::is_same_v<decltype(&GetBoundType), OstrelGetBoundTypeProc>);
static_assert(std::is_same_v<decltype(&GetObjType), OstrelGetObjTypeProc>);
static_assert(std::is_same_v<decltype(&GetVarBounds), OstrelGetVarBoundsProc>);
static_assert(std::is_same_v<decltype(&SizeofCgrad), OstrelSizeofGradProc>);
static_assert(std::is_same_v<decltype(&GetCgrad), OstrelGetGradProc>);
static_assert(std::is_same_v<decltype(&QuadCheck), OstrelQuadCheckProc>);
static_assert(std::is_same_v<decltype(&VRXqp_opify), OstrelQpOpifyProc>);
static_assert(std::is_same_v<decltype(&FuncVal), OstrelFuncValProc>);
static_assert(std::is_same_v<decltype(&GradVal), OstrelGradValProc>);
static_assert(std::is_same_v<decltype(&cleanup), OstrelCleanupProc>);
