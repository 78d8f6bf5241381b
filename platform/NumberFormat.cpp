#include "platform/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Digits of |x| rounded half away from zero to `decimals` places, as "digits" with the
// decimal point implied `decimals` places from the right (so 2.5 at 2 places is "250").
std::string roundedDigits(double absx, int decimals)
{
    // 17 significant digits hold every double exactly enough to decide the rounding.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17e", absx);
    // buf: d.ddddddddddddddddde[+-]xx
    std::string mantissa;
    mantissa.push_back(buf[0]);
    mantissa.append(buf + 2, buf + 19);
    int exponent = std::atoi(buf + 20);
    // The value is 0.mantissa * 10^(exponent + 1); keep (exponent + 1 + decimals) digits.
    int keep = exponent + 1 + decimals;
    if (keep < 0)
        return std::string(decimals + 1, '0');
    std::string digits = mantissa.substr(0, std::min<size_t>(keep, mantissa.size()));
    while (static_cast<int>(digits.size()) < keep)
        digits.push_back('0');
    bool roundUp = keep < static_cast<int>(mantissa.size()) && mantissa[keep] >= '5';
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i];
    }
    // At least one digit before the implied point.
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, decimals + 1 - digits.size(), '0');
    return digits;
}

struct DigitPattern {
    int intZeros = 0;        // "0" placeholders before the point
    int intDigits = 0;       // all placeholders before the point
    bool point = false;
    int fracZeros = 0;       // "0" placeholders after the point
    int fracDigits = 0;      // all placeholders after the point
    bool exponent = false;
    bool expSignAlways = false;
    int expDigits = 0;
    bool percent = false;
    char expLetter = 'E';
};

DigitPattern parsePattern(std::string_view p)
{
    DigitPattern d;
    size_t i = 0;
    for (; i < p.size() && (p[i] == '#' || p[i] == '0'); ++i) {
        ++d.intDigits;
        d.intZeros += p[i] == '0';
    }
    if (i < p.size() && p[i] == '.') {
        d.point = true;
        for (++i; i < p.size() && (p[i] == '#' || p[i] == '0'); ++i) {
            ++d.fracDigits;
            d.fracZeros += p[i] == '0';
        }
    }
    if (i + 1 < p.size() && (p[i] == 'E' || p[i] == 'e') && (p[i + 1] == '+' || p[i + 1] == '-')) {
        d.exponent = true;
        d.expLetter = p[i];
        d.expSignAlways = p[i + 1] == '+';
        for (i += 2; i < p.size() && (p[i] == '0' || p[i] == '#'); ++i)
            d.expDigits += p[i] == '0';
    }
    if (i < p.size() && p[i] == '%')
        d.percent = true;
    return d;
}

// Integer and fraction digits laid out by the pattern (fraction already rounded).
std::string layOut(const std::string& digits, int decimals, const DigitPattern& d)
{
    std::string intPart = digits.substr(0, digits.size() - decimals);
    std::string frac = digits.substr(digits.size() - decimals);
    size_t firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? "" : intPart.substr(firstNonZero);
    while (static_cast<int>(intPart.size()) < d.intZeros)
        intPart.insert(intPart.begin(), '0');
    while (static_cast<int>(frac.size()) > d.fracZeros && !frac.empty() && frac.back() == '0')
        frac.pop_back();
    std::string out = intPart;
    if (d.point)
        out += "." + frac;
    return out;
}

std::string formatFixed(double absx, const DigitPattern& d)
{
    return layOut(roundedDigits(absx, d.fracDigits), d.fracDigits, d);
}

std::string formatScientific(double absx, const DigitPattern& d)
{
    int mantissaInts = std::max(d.intDigits, 1);
    int exponent = 0;
    std::string digits;
    if (absx == 0.0) {
        digits = std::string(mantissaInts + d.fracDigits, '0');
        digits[mantissaInts - 1] = '0';
    } else {
        exponent = static_cast<int>(std::floor(std::log10(absx))) - (mantissaInts - 1);
        digits = roundedDigits(absx / std::pow(10.0, exponent), d.fracDigits);
        // Rounding (or log10 at an exact power) may leave one digit too many or too few.
        if (static_cast<int>(digits.size()) > mantissaInts + d.fracDigits) {
            ++exponent;
            digits = roundedDigits(absx / std::pow(10.0, exponent), d.fracDigits);
        } else if (static_cast<int>(digits.size()) < mantissaInts + d.fracDigits) {
            --exponent;
            digits = roundedDigits(absx / std::pow(10.0, exponent), d.fracDigits);
        }
    }
    DigitPattern shown = d;
    shown.intZeros = std::max(d.intZeros, 1); // zero shows as "0.E+00", never ".E+00"
    std::string out = layOut(digits, d.fracDigits, shown);
    out.push_back(d.expLetter);
    if (exponent < 0)
        out.push_back('-');
    else if (d.expSignAlways)
        out.push_back('+');
    std::string expText = std::to_string(std::abs(exponent));
    while (static_cast<int>(expText.size()) < d.expDigits)
        expText.insert(expText.begin(), '0');
    return out + expText;
}

bool allZero(const std::string& s)
{
    for (char c : s)
        if (c >= '1' && c <= '9')
            return false;
    return true;
}

} // namespace

std::string Text(double x)
{
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return x < 0 ? "-Inf" : "Inf";
    if (x == 0.0)
        return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", x);
    int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    if (exponent >= 15 || exponent < -4) {
        // Mantissa without trailing zeros, then E, sign and at least two digits.
        std::string s(buf, std::strchr(buf, 'e'));
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
        char expText[16];
        std::snprintf(expText, sizeof expText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return s + expText;
    }
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, 14 - exponent), x);
    std::string s(buf);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

std::string Format(double x, std::string_view pattern)
{
    DigitPattern d = parsePattern(pattern);
    if (std::isnan(x))
        return "NaN";
    if (d.percent)
        x *= 100.0;
    if (std::isinf(x))
        return x < 0 ? "-Inf" : "Inf";
    std::string body = d.exponent ? formatScientific(std::fabs(x), d) : formatFixed(std::fabs(x), d);
    bool negative = x < 0 && !allZero(body.substr(0, d.exponent ? body.find(d.expLetter) : body.size()));
    return (negative ? "-" : "") + body + (d.percent ? "%" : "");
}

std::string FormatText(std::string_view text, std::string_view pattern)
{
    size_t width = 0;
    for (char c : pattern)
        width += c == '@';
    if (text.size() >= width)
        return std::string(text);
    return std::string(width - text.size(), ' ') + std::string(text);
}

bool ParseNumber(std::string_view text, double& value)
{
    // Check the form, and gather the digits as an integer with a power of ten, so that the
    // usual short numbers convert exactly without the general conversion.
    size_t i = 0, n = text.size();
    bool negative = i < n && text[i] == '-';
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    const size_t digitsStart = i;
    std::uint64_t mantissa = 0;
    int significant = 0, exponent10 = 0;
    size_t intDigits = 0, fracDigits = 0;
    auto digit = [&](char c, bool fraction) {
        if (significant < 19 && (mantissa != 0 || c != '0')) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            ++significant;
            exponent10 -= fraction;
        } else if (mantissa != 0) {
            ++significant; // a digit beyond what the integer holds: not exact
            exponent10 += !fraction;
        } else {
            exponent10 -= fraction; // a leading zero of the fraction
        }
    };
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i, ++intDigits)
        digit(text[i], false);
    if (i < n && text[i] == '.')
        for (++i; i < n && text[i] >= '0' && text[i] <= '9'; ++i, ++fracDigits)
            digit(text[i], true);
    if (intDigits + fracDigits == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = i < n && text[i] == '-';
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        size_t expDigits = 0;
        int e = 0;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i, ++expDigits)
            e = std::min(e * 10 + (text[i] - '0'), 100000);
        if (expDigits == 0)
            return false;
        exponent10 += expNegative ? -e : e;
    }
    if (i != n)
        return false;
    // Both the integer (below 2^53) and the power of ten (up to 1E22) are exact doubles, so
    // one multiplication or division rounds correctly.
    static const double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (significant <= 19 && mantissa < (std::uint64_t(1) << 53) && exponent10 >= -22 && exponent10 <= 22) {
        double v = static_cast<double>(mantissa);
        v = exponent10 < 0 ? v / kPowers[-exponent10] : v * kPowers[exponent10];
        value = negative ? -v : v;
        return true;
    }
    const char* first = text.data() + digitsStart - (negative ? 1 : 0);
    double v = 0;
    auto [ptr, ec] = std::from_chars(first, text.data() + n, v, std::chars_format::general);
    if (ec != std::errc() || ptr != text.data() + n)
        return false;
    value = v;
    return true;
}

} // namespace platform
