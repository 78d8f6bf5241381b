#include "workshops/CellNumbers.h"

#include "platform/NumberFormat.h"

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

// The digits that the scientific text of x != 0 shows, as the integer `mantissa` of
// decimals + 1 digits (10^(decimals + 1) when rounding carried) times 10^shift; false when
// only the text can tell.
//
// The text shows a taken as its first 15 significant digits and then rounded half away from
// zero to decimals + 1 digits: m.mmmmmm E e. Scaled to mmmmmmm.fff by one exact power of ten
// (one rounding), a is off by less than 2E-7 of a unit of the last shown digit, and taking 15
// digits moves it by at most 5E-7 (8 decimals; less with fewer): only a fraction within 1E-6
// of one half needs the text.
bool shownDigits(double x, int decimals, double& mantissa, int& shift)
{
    if (!std::isfinite(x) || decimals < 0 || decimals > 8)
        return false;
    const double a = std::fabs(x);
    // The decimal exponent, or one less, from the binary one: a >= 2^(b - 1).
    int b = 0;
    std::frexp(a, &b);
    shift = static_cast<int>(std::floor((b - 1) * kLog10Of2)) - decimals;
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
    mantissa = fraction > 0.5 ? whole + 1 : whole;
    return true;
}

} // namespace

// The text reads back as mmmmmmm x 10^(e - decimals), again one exact power of ten, so the
// number is the very one that reading the text gives.
bool ScientificCellValue(double x, int decimals, double& value)
{
    if (x == 0) {
        value = 0;
        return true;
    }
    double mantissa = 0;
    int shift = 0;
    if (!shownDigits(x, decimals, mantissa, shift))
        return false;
    const double shown = shift < 0 ? mantissa / kPowers[-shift] : mantissa * kPowers[shift];
    value = x < 0 ? -shown : shown;
    return true;
}

namespace {
// The scientific text of x != 0: its digits after the point and its exponent.
bool scientificParts(double x, int decimals, std::int16_t& digitsAfter, int& exponent)
{
    double mantissa = 0;
    int shift = 0;
    if (!shownDigits(x, decimals, mantissa, shift))
        return false;
    auto digits = static_cast<std::int64_t>(mantissa);
    if (mantissa == kPowers[decimals + 1]) {
        digits /= 10;
        ++shift;
    }
    exponent = shift + decimals;
    digitsAfter = platform::SignificantDecimals(digits, decimals);
    return true;
}

// The layout of a text that `layOut` makes of the scientific digits of x; `zero` for 0.
bool digitsLayout(double x, int decimals, const NumberLayout& zero, NumberLayout (*layOut)(bool, int, int),
                  NumberLayout& layout)
{
    layout = zero;
    std::int16_t after = 0;
    int exponent = 0;
    if (x == 0)
        return true;
    if (!scientificParts(x, decimals, after, exponent))
        return false;
    layout = layOut(x < 0, after, exponent);
    return true;
}
} // namespace

bool ScientificCellLayout(double x, int decimals, NumberLayout& layout)
{
    return digitsLayout(x, decimals, {false, 1, 0, false, 2}, platform::ExponentLayout, layout); // zero: "0.E+00"
}

bool RoundedCellLayout(double x, int decimals, NumberLayout& layout)
{
    return digitsLayout(x, decimals, {false, 1, 0, false, 0}, platform::TextLayout, layout); // zero: "0"
}

// The text shows |x| taken as its first 15 significant digits and rounded half away from zero
// at the last decimal. Scaled to units of that decimal by one exact power of ten, below 1E+9
// units it is off by less than 2E-7 of a unit and taking 15 digits moves it by at most 5E-7;
// below 1E+13 units by less than 1E-2 in all.
bool DecimalsCellLayout(double x, int decimals, NumberLayout& layout)
{
    layout = NumberLayout{false, 1, 0, false, 0}; // zero: "0."
    if (x == 0)
        return true;
    if (!std::isfinite(x) || decimals < 0 || decimals > 9)
        return false;
    const double scaled = std::fabs(x) * kPowers[decimals];
    if (scaled >= 1e13)
        return false;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < (scaled < 1e9 ? 1e-6 : 1e-2))
        return false;
    const auto units = static_cast<std::int64_t>(fraction > 0.5 ? whole + 1 : whole);
    if (units == 0)
        return true; // no sign before digits that are all zeros
    const auto unit = static_cast<std::int64_t>(kPowers[decimals]);
    layout.negative = x < 0;
    layout.digitsBefore = platform::DigitCount(units / unit);
    layout.digitsAfter = platform::SignificantDecimals(units % unit, decimals);
    return true;
}

std::string DecimalsText(double x, int decimals)
{
    char text[platform::kNumberTextRoom];
    return std::string(text, platform::FormatDecimals(x, decimals, text));
}

} // namespace varnix
