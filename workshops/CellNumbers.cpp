#include "workshops/CellNumbers.h"

#include <cmath>

namespace varnix {

namespace {
constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxPower = 22;
constexpr double kLog10Of2 = 0.30102999566398120;

// a / 10^shift, one rounding.
double scale(double a, int shift)
{
    return shift < 0 ? a * kPowers[-shift] : a / kPowers[shift];
}
} // namespace

// The text shows x taken as its first 15 significant digits and then rounded half away from
// zero to decimals + 1 digits: m.mmmmmm E e. Scaled to mmmmmmm.fff by one exact power of ten
// (one rounding), x is off by less than 2E-7 of a unit of the last shown digit, and taking 15
// digits moves it by at most 5E-7 (8 decimals; less with fewer): only a fraction within 1E-6
// of one half needs the text. The text reads back as mmmmmmm x 10^(e - decimals), again one
// exact power of ten, so the number is the very one that reading the text gives.
bool ScientificCellValue(double x, int decimals, double& value)
{
    if (x == 0) {
        value = 0;
        return true;
    }
    if (!std::isfinite(x) || decimals < 0 || decimals > 8)
        return false;
    const double a = std::fabs(x);
    // The decimal exponent, or one less, from the binary one: a >= 2^(b - 1).
    int b = 0;
    std::frexp(a, &b);
    int shift = static_cast<int>(std::floor((b - 1) * kLog10Of2)) - decimals;
    if (shift < -kMaxPower || shift + 1 > kMaxPower)
        return false;
    double scaled = scale(a, shift);
    if (scaled >= kPowers[decimals + 1])
        scaled = scale(a, ++shift);
    if (scaled < kPowers[decimals] || scaled >= kPowers[decimals + 1])
        return false;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < 1e-6)
        return false;
    const double mantissa = fraction > 0.5 ? whole + 1 : whole;
    const double shown = shift < 0 ? mantissa / kPowers[-shift] : mantissa * kPowers[shift];
    value = x < 0 ? -shown : shown;
    return true;
}

} // namespace varnix
