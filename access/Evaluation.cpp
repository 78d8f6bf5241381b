/*
 * Routes each evaluation to the backend of the current modeling system and brings the differing
 * status conventions to one: negative is success, zero or above is failure. Each backend function
 * checks its procedure or model object and its input, makes the call, then turns a non-finite
 * result into a failure. The loaded model's counts, row maps and function lists are read from the
 * shared model store, so they must belong to the model the backend holds. Values and gradients are
 * written into the caller's storage, and the failure paths differ in what they leave there.
 */
#include "access/Evaluation.h"

#include "access/Bridges.h"
#include "core/ModelStore.h"
#include "platform/Prompts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varnix {

namespace {

constexpr std::int16_t kFailed = 0;

std::size_t numVars()
{
    // A negative count is taken as 0; cast directly it would become a huge size.
    return static_cast<std::size_t>(std::max(ModelStats.n_var, 0));
}

bool pointTooShort(std::span<const double> point)
{
    // The backends get a bare pointer, so a short point would be read past its end. A longer one
    // is accepted and its extra coordinates are ignored.
    return point.size() < numVars();
}

bool allFinite(const std::vector<double>& values)
{
    return std::all_of(values.begin(), values.end(), [](double x) { return std::isfinite(x); });
}

// n_var zeros, reusing the caller's buffer.
void zeroGradient(std::vector<double>& gradient)
{
    gradient.assign(numVars(), 0.0);
}

// A 32-bit bridge status as a 16-bit result, keeping its sign.
std::int16_t toResult(std::int32_t r)
{
    // A plain narrowing could turn a failure into a success: 40000 would become -25536, while the
    // clamp gives 32767.
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(r, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

// Brindo's convention: 0 with flag 0 is success (-1), 0 with a flag is failure (0), any other
// status is passed on.
std::int16_t brindoResult(std::int32_t r, std::int32_t errorFlag)
{
    if (r == 0)
        return errorFlag == 0 ? -1 : kFailed;
    return toResult(r);
}

// A successful result with a value that is not a finite number is a failure; a failure leaves 0
// in the value.
std::int16_t settledValue(std::int16_t r, double& value)
{
    // The finite test comes first, so a success holding NaN or infinity becomes a failure and then
    // has its value zeroed by the next step. A positive status is kept as it is.
    if (r < 0 && !std::isfinite(value))
        r = kFailed;
    if (r >= 0)
        value = 0;
    return r;
}

// The MPS row of a function, or -1 when the index is outside its row map.
std::int32_t mpsRow(std::int16_t relType, std::int32_t index)
{
    // Anything other than c_Obj selects the constraint map, so mpsFunction and mpsGradient check
    // the type before they call this.
    const std::vector<std::int32_t>& map = relType == c_Obj ? ObjRowMap : ConRowMap;
    if (index < 0 || static_cast<std::size_t>(index) >= map.size())
        return -1;
    return map[static_cast<std::size_t>(index)];
}

std::int16_t amplFunction(std::int16_t relType, std::int32_t index, std::span<const double> point, double& value)
{
    const auto proc = Ostrel().FuncVal;
    std::int16_t r = kFailed;
    // With no call made, r stays at kFailed and settledValue clears the value.
    if (proc && !pointTooShort(point))
        r = proc(&value, relType, index, point.data(), static_cast<std::int32_t>(numVars()));
    return settledValue(r, value);
}

std::int16_t gamsFunction(std::int16_t relType, std::int32_t index, std::span<const double> point, double& value)
{
    const auto proc = Brindo().GFuncEval;
    std::int16_t r = kFailed;
    if (proc && !pointTooShort(point)) {
        std::int32_t errorFlag = 0;
        const std::int32_t status = proc(relType, index, point.data(), &value, &errorFlag);
        r = brindoResult(status, errorFlag);
    }
    return settledValue(r, value);
}

std::int16_t mpsFunction(std::int16_t relType, std::int32_t index, std::span<const double> point, double& value)
{
    std::int16_t r = kFailed;
    // An unknown type gets row -1, which fails the test below without a message, unlike in
    // mpsGradient.
    const std::int32_t row = (relType == c_Obj || relType == c_Const) ? mpsRow(relType, index) : -1;
    if (MpsModel && row >= 0) {
        try {
            r = MpsModel->RowBodyValue(row, point, value);
        } catch (const std::exception&) {
            // The exception stops here, as callers expect a status; settledValue then clears
            // whatever was written to the value.
            r = kFailed;
        }
    }
    return settledValue(r, value);
}

std::int16_t amplGradient(std::int16_t relType, std::int32_t index, std::span<const double> point,
                          std::vector<double>& gradient)
{
    const auto proc = Ostrel().GradVal;
    // This exit comes before the resize, so the caller's buffer keeps both its size and its
    // contents.
    if (!proc || pointTooShort(point))
        return kFailed;
    const auto n = static_cast<std::int32_t>(numVars());
    // resize keeps old entries and does not allocate once the buffer has n_var elements. The
    // entries are not cleared before the call.
    gradient.resize(numVars());
    const std::int16_t r = proc(gradient.data(), n, relType, index, point.data(), n);
    // Only a claimed success is checked. A failure status from the bridge returns with the
    // gradient as it stands, where the GAMS and MPS versions zero it.
    if (r < 0 && !allFinite(gradient)) {
        zeroGradient(gradient);
        return kFailed;
    }
    return r;
}

std::int16_t gamsGradient(std::int16_t relType, std::int32_t index, std::span<const double> point,
                          std::vector<double>& gradient)
{
    const auto proc = Brindo().GGradEval;
    std::int16_t r = kFailed;
    if (proc && !pointTooShort(point)) {
        gradient.resize(numVars());
        // The bridge call also delivers a function value, which is not used here.
        double value = 0;
        std::int32_t errorFlag = 0;
        const std::int32_t status = proc(gradient.data(), relType, index, point.data(), &value, &errorFlag);
        r = brindoResult(status, errorFlag);
        if (r < 0 && !allFinite(gradient))
            r = kFailed;
    }
    // One exit for a missing procedure, a short point, a bad status and non-finite entries: all of
    // them leave n_var zeros.
    if (r >= 0)
        zeroGradient(gradient);
    return r;
}

// Whether the entries an MPS row wrote (its variables; every other entry is 0) are finite.
bool rowEntriesFinite(std::int16_t relType, std::int32_t index, const std::vector<double>& gradient)
{
    // Testing just the row's own variables costs less than scanning n_var entries for a sparse
    // row. Without a function record the whole gradient is scanned.
    const std::vector<FuncData>& functions = relType == c_Obj ? Objs : Cons;
    if (index < 0 || static_cast<std::size_t>(index) >= functions.size())
        return allFinite(gradient);
    for (std::int32_t v : functions[static_cast<std::size_t>(index)].VarList)
        if (v >= 0 && static_cast<std::size_t>(v) < gradient.size() && !std::isfinite(gradient[static_cast<std::size_t>(v)]))
            return false;
    return true;
}

std::int16_t mpsGradient(std::int16_t relType, std::int32_t index, std::vector<double>& gradient)
{
    if (relType != c_Obj && relType != c_Const) {
        platform::MsgBox("unexpected RelType (should be Objective or Constraint)", platform::Buttons::OK,
                         platform::Icon::None, "Varnix");
        return kFailed;
    }
    std::int16_t r = kFailed;
    const std::int32_t row = mpsRow(relType, index);
    if (MpsModel && row >= 0) {
        // The library object may have more columns than the store has variables, so the buffer
        // takes the larger count: with n_var 5 and 6 columns it has 6 entries during the call and
        // is cut back to 5 after it. The capacity remains, so later calls need no new memory.
        gradient.resize(std::max<std::size_t>(numVars(), static_cast<std::size_t>(std::max(MpsModel->NumberOfColumns(), 0))));
        try {
            r = MpsModel->RowGradient(row, gradient);
        } catch (const std::exception&) {
            r = kFailed;
        }
        gradient.resize(numVars());
        // Done after the cut, so entries beyond n_var cannot make the result a failure.
        if (r < 0 && !rowEntriesFinite(relType, index, gradient))
            r = kFailed;
    }
    if (r >= 0)
        zeroGradient(gradient);
    return r;
}

} // namespace

std::int16_t EvaluateFunction(std::int16_t relType, std::int32_t index, std::span<const double> point,
                              double& value)
{
    switch (ModelingSys) {
    case kSysAmpl: return amplFunction(relType, index, point, value);
    case kSysGams: return gamsFunction(relType, index, point, value);
    case kSysMps: return mpsFunction(relType, index, point, value);
    default: return kFailed; // an MPL model cannot be evaluated
    }
}

std::int16_t EvaluateGradient(std::int16_t relType, std::int32_t index, std::span<const double> point,
                              std::vector<double>& gradient)
{
    switch (ModelingSys) {
    case kSysAmpl: return amplGradient(relType, index, point, gradient);
    case kSysGams: return gamsGradient(relType, index, point, gradient);
    // The point is not passed on, so an MPS gradient does not depend on it and a short point is
    // not refused here.
    case kSysMps: return mpsGradient(relType, index, gradient);
    default: return kFailed;
    }
}

} // namespace varnix
