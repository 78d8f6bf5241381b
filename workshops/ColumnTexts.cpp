#include "workshops/ColumnTexts.h"

#include "core/ModelCode.h"
#include "workshops/CellNumbers.h"

#include <cmath>

namespace varnix {

void CodeTexts::Offer(int column, const platform::ColumnTextSink& take) const
{
    for (std::int16_t code = 0; code < 64; ++code)
        if (seen_ & (std::uint64_t{1} << code))
            take(column, CodeText(code));
}

namespace {
constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};

// The layout of x's scientific text with every decimal written, when x lies where no rounding
// can change the sign or the number of digits of its exponent (two).
bool widestScientific(double x, int decimals, NumberLayout& widest)
{
    const double a = std::fabs(x);
    bool exponentNegative = false;
    if (a >= 1 && a < 9e99)
        exponentNegative = false;
    else if (a >= 1.1e-99 && a < 0.9)
        exponentNegative = true;
    else
        return false;
    widest = {x < 0, 1, static_cast<std::int16_t>(decimals), exponentNegative, 2};
    return true;
}

// The same for x with decimals: of at least one unit of the last decimal (so a sign stays),
// and where rounding cannot carry into one more digit before the point.
bool widestDecimals(double x, int decimals, NumberLayout& widest)
{
    const double a = std::fabs(x);
    if (decimals < 0 || decimals > 9)
        return false;
    const double unit = 1 / kPowers[decimals];
    if (!(a >= unit) || a * kPowers[decimals] >= 1e13)
        return false;
    int before = 1;
    while (before < 14 && a >= kPowers[before])
        ++before;
    if (a + unit / 2 >= kPowers[before])
        return false;
    widest = {x < 0, static_cast<std::int16_t>(before), static_cast<std::int16_t>(decimals), false, 0};
    return true;
}

bool add(platform::NumberTexts& numbers, double x, int decimals, bool (*widest)(double, int, NumberLayout&),
         bool (*layoutOf)(double, int, NumberLayout&))
{
    NumberLayout layout;
    // A text no wider than one there already adds nothing.
    if (numbers.Repeats(x) || (widest(x, decimals, layout) && numbers.Has(layout)))
        return true;
    if (!layoutOf(x, decimals, layout))
        return false;
    numbers.Add(layout, x);
    return true;
}
} // namespace

bool AddScientific(platform::NumberTexts& numbers, double x, int decimals)
{
    return add(numbers, x, decimals, widestScientific, ScientificCellLayout);
}

bool AddDecimals(platform::NumberTexts& numbers, double x, int decimals)
{
    return add(numbers, x, decimals, widestDecimals, DecimalsCellLayout);
}

} // namespace varnix
