/*
 * Formats numbers, rounds points, looks up equation text and probes processes, as free functions
 * that keep no state of their own. GetEqnString and SnapDiscreteVariables read the current model
 * from globals, so their results change with it. Equation text comes from the MPS model alone;
 * AMPL, GAMS and MPL get a sentence in its place.
 */
#include "core/Utilities.h"

#include "core/ModelStore.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <fstream>
#include <string>

namespace varnix {

double MinReal(const double& a, const double& b)
{
    // When either side is NaN the comparison is false and a is returned.
    return a > b ? b : a;
}

std::string FormatScientific(double x, std::int16_t digits)
{
    // A negative digit count is taken as 0; cast to size_t it would ask for a huge string.
    const std::string pattern = "#." + std::string(digits > 0 ? static_cast<std::size_t>(digits) : 0, '#') + "E+00";
    return platform::Format(x, pattern);
}

namespace {

std::string notImplemented(std::int16_t kind)
{
    const std::string what = kind == c_Const ? "a constraint" : "an objective";
    switch (ModelingSys) {
    case kSysAmpl: return "Viewing " + what + " equation is not implemented for AMPL yet";
    case kSysGams: return "Viewing " + what + " equation is not implemented for GAMS yet";
    case kSysMpl: return "Viewing " + what + " equation is not implemented for MPL yet";
    default: return {};
    }
}

// The equation text of the MPS row that `rowMap` gives for `index`; "" when there is none.
std::string mpsEquation(const std::vector<std::int32_t>& rowMap, std::int32_t index)
{
    // The sign is tested before the cast, which would turn a negative index into a large unsigned
    // one.
    if (!MpsModel || index < 0 || static_cast<std::size_t>(index) >= rowMap.size())
        return {};
    try {
        return MpsModel->RowEquation(rowMap[static_cast<std::size_t>(index)]);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

std::string GetEqnString(const std::int16_t& kind, const std::int32_t& index)
{
    if (kind != c_Const && kind != c_Obj)
        return "invalid relationship type was passed into function GetEqnString.  Should be c_Const or c_Obj";
    if (ModelingSys == kSysMps)
        return mpsEquation(kind == c_Const ? ConRowMap : ObjRowMap, index);
    return notImplemented(kind);
}

void SnapDiscreteVariables(std::span<double> point)
{
    // The shortest of the three lengths is the limit, with a negative n_var taken as 0, so the
    // loop stays inside both arrays.
    const std::size_t n = std::min({point.size(), Vars.size(),
                                    static_cast<std::size_t>(std::max(ModelStats.n_var, 0))});
    for (std::size_t i = 0; i < n; ++i) {
        switch (Vars[i].VarType) {
        case c_Binary: point[i] = point[i] < 0.5 ? 0.0 : 1.0; break;
        // Halves go up on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2.
        case c_Integer: point[i] = std::floor(point[i] + 0.5); break;
        default: break;
        }
    }
}

bool IsRunning(std::int64_t pid)
{
    if (pid <= 0 || pid > INT32_MAX)
        return false;
    // Signal 0 delivers nothing and only tests the process; EPERM means that it exists but may not
    // be signalled.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return false;
    // A process that has ended but was not yet reaped is no longer running.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    // The command name may itself hold blanks or parentheses, so the last ')' is the anchor: in
    // "12 (a b) S" the state letter stands two places after it.
    const auto paren = line.rfind(')');
    return paren == std::string::npos || paren + 2 >= line.size() || (line[paren + 2] != 'Z' && line[paren + 2] != 'X');
}

} // namespace varnix
