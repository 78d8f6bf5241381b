/*
 * Turns a model code into its display text by using the code as an index into one table.
 */
#include "core/ModelCode.h"

#include <array>
#include <string_view>

namespace varnix {

namespace {
// The order must match the constants in the header: an entry inserted or removed would mislabel
// the codes after it. For example, c_Quadratic is 12 and finds "Quadratic", while the blanks at 47
// to 49 keep "n.a." at 50.
constexpr std::array<std::string_view, 53> kTexts = {
    "Objective", "Constraint",
    "Less than a constant", "Greater than a constant", "Interval", "Equality",
    "Real", "Integer", "Binary",
    "Linear", "? General nonlinear", "General nonlinear, not quadratic", "Quadratic",
    "Linear", "Convex and concave, almost linear", "Convex", "Almost convex", "Concave",
    "Almost concave", "Not a function", "?",
    "Minimize", "Maximize",
    "Convex and concave", "Error", "Too many math errors", "Convex, almost linear",
    "Concave, almost linear",
    "Convex", "Almost convex", "Nonconvex", "?", "Not a function", "Shape errors",
    "Too many math errors", "Cannot determine",
    "Local optimum likely", "Global optimum possible", "Local, almost global",
    "Enclosure", "Enclosure (lower bound)", "Enclosure (upper bound)", "Analyze", "Ignore",
    "Necessary", "Weakly redundant", "Redundant",
    "", "", "",
    "n.a.", "lower", "upper",
};
} // namespace

std::string CodeText(const std::int16_t& code)
{
    // Negative codes are caught before the cast, which would turn them into huge indexes; 53 is
    // the first code too large.
    if (code < 0 || code >= static_cast<int>(kTexts.size()))
        return {};
    return std::string(kTexts[static_cast<std::size_t>(code)]);
}

} // namespace varnix
