#include "platform/ColumnTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {
// 10^-4 to 10^15; kTens[k] is 10^k.
constexpr double kPowers[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2,  1e3,  1e4,  1e5,
                              1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr const double* kTens = kPowers + 4;

std::uint64_t key(const NumberLayout& l)
{
    const auto u16 = [](std::int16_t n) { return static_cast<std::uint64_t>(static_cast<std::uint16_t>(n)); };
    return u16(l.digitsBefore) | u16(l.digitsAfter) << 16 | u16(l.exponentDigits) << 32 |
           std::uint64_t{l.negative} << 48 | std::uint64_t{l.exponentNegative} << 49;
}
} // namespace

std::int16_t DigitCount(std::int64_t n)
{
    std::int16_t digits = 1;
    for (n = std::llabs(n); n >= 10; n /= 10)
        ++digits;
    return digits;
}

std::int16_t SignificantDecimals(std::int64_t digits, int decimals)
{
    while (decimals > 0 && digits % 10 == 0) {
        digits /= 10;
        --decimals;
    }
    return static_cast<std::int16_t>(decimals);
}

NumberLayout ExponentLayout(bool negative, int digitsAfter, int exponent)
{
    return {negative, 1, static_cast<std::int16_t>(digitsAfter), exponent < 0,
            std::max<std::int16_t>(DigitCount(exponent), 2)};
}

NumberLayout TextLayout(bool negative, int digitsAfter, int exponent)
{
    const auto n = [](int v) { return static_cast<std::int16_t>(v); };
    if (exponent >= 15 || exponent < -4)
        return ExponentLayout(negative, digitsAfter, exponent);
    if (exponent >= 0)
        return {negative, n(exponent + 1), n(std::max(digitsAfter - exponent, 0)), false, 0};
    return {negative, 1, n(digitsAfter - exponent), false, 0}; // 0.000ddd
}

namespace {
// The layout of Text(x) for x of few digits in plain form: the first k that makes |x| 10^k
// (one rounding) a whole number N below 1E+15 tells that x is N / 10^k to far better than
// its 15 digits can show, so they are N's: k decimals (fewer by the zeros that end N, which
// only rounding can leave there), the rest before the point.
bool shortTextLayout(double x, NumberLayout& layout)
{
    const double a = std::fabs(x);
    if (!(a >= 1e-4 && a < 1e15))
        return false;
    for (int k = 0; k <= 15; ++k) {
        const double scaled = a * kTens[k];
        if (scaled >= 1e15)
            return false;
        const auto n = static_cast<std::int64_t>(scaled);
        if (static_cast<double>(n) != scaled)
            continue;
        int digits = 1;
        while (digits < 15 && scaled >= kTens[digits])
            ++digits;
        layout = {x < 0, static_cast<std::int16_t>(std::max(digits - k, 1)), SignificantDecimals(n, k), false, 0};
        return true;
    }
    return false;
}
} // namespace

// Text writes the 15 significant digits of "%.14e" without trailing zeros.
bool TextLayout(double x, NumberLayout& layout)
{
    if (x == 0) {
        layout = {false, 1, 0, false, 0}; // "0"
        return true;
    }
    if (!std::isfinite(x))
        return false;
    if (shortTextLayout(x, layout))
        return true;
    char text[40];
    char* end = std::to_chars(text, text + sizeof text - 1, std::fabs(x), std::chars_format::scientific, 14).ptr;
    *end = '\0';
    const char* e = std::find(text, end, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    if (exponent == 308 && std::isinf(std::strtod(text, nullptr)))
        return false; // rounded up past the largest double: Text cuts the digits instead
    int after = static_cast<int>(e - text) - 2; // d.ddd...
    while (after > 0 && text[after + 1] == '0')
        --after;
    layout = TextLayout(x < 0, after, exponent);
    return true;
}


namespace {
// The layout of Text(x) with all 15 digits significant, for x shown in plain form and not so
// near the next power of ten that its 15 digits could round up to it.
bool widestText(double x, NumberLayout& widest)
{
    const double a = std::fabs(x);
    if (!(a >= 1e-4 && a < 1e15))
        return false;
    int exponent = -4;
    while (a >= kPowers[exponent + 5])
        ++exponent;
    if (a >= kPowers[exponent + 5] * (1 - 1e-14))
        return false;
    widest = TextLayout(x < 0, 14, exponent);
    return true;
}
} // namespace

bool AddTextNumber(NumberTexts& numbers, double x)
{
    NumberLayout layout;
    if (numbers.Repeats(x))
        return true;
    // A number of few digits is quickly told; of many, only when no wider one was there.
    if (!shortTextLayout(x, layout)) {
        if (widestText(x, layout) && numbers.Has(layout))
            return true;
        if (!TextLayout(x, layout))
            return false;
    }
    numbers.Add(layout, x);
    return true;
}

void IntegerTexts::Offer(int column, const ColumnTextSink& take) const
{
    if (least_ > most_)
        return;
    take(column, std::to_string(least_));
    take(column, std::to_string(most_));
}

bool NumberTexts::recent(std::uint64_t k) const
{
    return std::find(recent_.begin(), recent_.end(), k) != recent_.end();
}

void NumberTexts::Add(const NumberLayout& layout, double x)
{
    const std::uint64_t k = key(layout);
    if (recent(k))
        return;
    recent_[next_] = k;
    next_ = (next_ + 1) % recent_.size();
    numbers_.try_emplace(k, x);
}

bool NumberTexts::Has(const NumberLayout& layout) const
{
    const std::uint64_t k = key(layout);
    return recent(k) || numbers_.count(k) != 0;
}

void CharCodeTexts::Offer(int column, const ColumnTextSink& take,
                          const std::function<std::string(char)>& textOf) const
{
    for (std::size_t code = 0; code < seen_.size(); ++code)
        if (seen_[code])
            take(column, textOf(static_cast<char>(code)));
}

void NumberTexts::Offer(int column, const ColumnTextSink& take, const std::function<std::string(double)>& text) const
{
    for (const auto& number : numbers_)
        take(column, text(number.second));
}

} // namespace platform
