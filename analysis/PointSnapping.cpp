/*
 * Rounds integer and binary coordinates; SnapPoint hands each variable's type and temporary bounds
 * to SnapCoordinate.
 */
#include "analysis/PointSnapping.h"

#include "core/ModelStore.h"

#include <algorithm>
#include <cmath>

namespace varnix {

double SnapCoordinate(std::int16_t type, double lower, double upper, double x)
{
    if (type == c_Binary)
        return x >= 0.5 ? 1.0 : 0.0;
    if (type != c_Integer)
        return x;
    double k = std::floor(x);
    if (x - k >= 0.5)
        k += 1;
    // Bounds [2.2, 2.8] hold no integer: 2.2 rounds to 2, rises to 3 here, then drops back to 2.
    if (k < lower)
        k += 1;
    if (k > upper)
        k -= 1;
    return k;
}

void SnapPoint(std::span<const double> source, std::span<double> target)
{
    // Target entries beyond the shortest length keep their values.
    const std::size_t n = std::min({Vars.size(), source.size(), target.size()});
    for (std::size_t v = 0; v < n; ++v) {
        const VarData& var = Vars[v];
        target[v] = SnapCoordinate(var.VarType, var.TempLwrBnd, var.TempUprBnd, source[v]);
    }
}

} // namespace varnix
