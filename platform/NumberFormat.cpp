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

// A double is taken as its first 15 significant digits, correctly rounded, as the platform's
// number formats always did: 1234567.1234 is "1234567.1234", never "1234567.1233999999".
constexpr int kDigits = 15;

// Those digits of a positive finite double and the decimal exponent of the first one:
// x = d0.d1d2...d14 * 10^exponent.
struct Digits {
    char d[kDigits];
    int exponent;
};

Digits digitsOf(double absx)
{
    char buf[40];
    auto end = std::to_chars(buf, buf + sizeof buf, absx, std::chars_format::scientific, kDigits - 1).ptr;
    // buf: d.dddddddddddddde[+-]xx[x]
    Digits g;
    g.d[0] = buf[0];
    std::memcpy(g.d + 1, buf + 2, kDigits - 1);
    const char* e = buf + kDigits + 2;
    int exponent = 0;
    std::from_chars(e + (*e == '+'), end, exponent);
    g.exponent = exponent;
    return g;
}

// Rounds the digit string `s` of length n half away from zero, keeping `keep` digits of
// which the dropped ones start at s[keep]; returns the new length (one more on a carry out
// of the first digit, which is then "1").
int roundHalfAway(char* s, int n, int keep)
{
    if (keep >= n)
        return n;
    bool up = s[keep] >= '5';
    n = keep;
    if (!up)
        return n;
    int i = n - 1;
    while (i >= 0 && s[i] == '9')
        s[i--] = '0';
    if (i >= 0) {
        ++s[i];
        return n;
    }
    std::memmove(s + 1, s, static_cast<size_t>(n));
    s[0] = '1';
    return n + 1;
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

// Room for the longest text: 309 integer digits, a point, the decimals a pattern may ask
// for (capped below), an exponent and a sign.
constexpr int kMaxDecimals = 60;
constexpr int kTextRoom = 330 + kMaxDecimals + 16;
static_assert(kTextRoom <= static_cast<int>(kNumberTextRoom));

// Lays out `n` digits of which the last `decimals` follow the point, by the pattern's
// placeholders; returns the end of what was written.
char* layOut(const char* digits, int n, int decimals, const DigitPattern& d, char* out)
{
    int intCount = n - decimals;
    int first = 0;
    while (first < intCount && digits[first] == '0')
        ++first;
    for (int pad = intCount - first; pad < d.intZeros; ++pad)
        *out++ = '0';
    for (int i = first; i < intCount; ++i)
        *out++ = digits[i];
    if (d.point) {
        *out++ = '.';
        int fracEnd = n;
        while (fracEnd - intCount > d.fracZeros && digits[fracEnd - 1] == '0')
            --fracEnd;
        for (int i = intCount; i < fracEnd; ++i)
            *out++ = digits[i];
    }
    return out;
}

// |x| with `decimals` decimals, rounded half away from zero at the last one.
char* writeFixed(double absx, const DigitPattern& d, char* out)
{
    const int decimals = std::min(d.fracDigits, kMaxDecimals);
    char s[kTextRoom];
    int n = 0;
    if (absx != 0.0) {
        Digits g = digitsOf(absx);
        const int keep = g.exponent + 1 + decimals; // digits of the result before rounding
        if (keep >= 0) {
            int have = std::min(keep, kDigits);
            std::memcpy(s, g.d, static_cast<size_t>(have));
            for (int i = have; i < keep; ++i)
                s[i] = '0';
            n = keep;
            if (keep < kDigits) {
                s[keep] = g.d[keep];
                n = roundHalfAway(s, keep + 1, keep);
            }
        }
    }
    // At least one digit before the implied point.
    if (n <= decimals) {
        std::memmove(s + (decimals + 1 - n), s, static_cast<size_t>(n));
        std::memset(s, '0', static_cast<size_t>(decimals + 1 - n));
        n = decimals + 1;
    }
    DigitPattern fixed = d;
    fixed.fracDigits = decimals;
    return layOut(s, n, decimals, fixed, out);
}

char* writeScientific(double absx, const DigitPattern& d, char* out)
{
    const int ints = std::max(d.intDigits, 1);
    const int decimals = std::min(d.fracDigits, kMaxDecimals);
    const int wanted = ints + decimals;
    char s[kTextRoom];
    int exponent = 0;
    if (absx == 0.0) {
        std::memset(s, '0', static_cast<size_t>(wanted));
    } else {
        Digits g = digitsOf(absx);
        int have = std::min(wanted, kDigits);
        std::memcpy(s, g.d, static_cast<size_t>(have));
        for (int i = have; i < wanted; ++i)
            s[i] = '0';
        int n = wanted;
        if (wanted < kDigits) {
            s[wanted] = g.d[wanted];
            n = roundHalfAway(s, wanted + 1, wanted);
        }
        exponent = g.exponent - (ints - 1) + (n - wanted); // a carry adds a digit
    }
    DigitPattern shown = d;
    shown.intZeros = std::max(d.intZeros, 1); // zero shows as "0.E+00", never ".E+00"
    shown.fracDigits = decimals;
    out = layOut(s, wanted, decimals, shown, out);
    *out++ = d.expLetter;
    if (exponent < 0)
        *out++ = '-';
    else if (d.expSignAlways)
        *out++ = '+';
    char expText[8];
    auto expEnd = std::to_chars(expText, expText + sizeof expText, std::abs(exponent)).ptr;
    for (auto pad = expEnd - expText; pad < d.expDigits; ++pad)
        *out++ = '0';
    return std::copy(expText, expEnd, out);
}

bool allZero(const char* begin, const char* end)
{
    for (const char* p = begin; p != end; ++p)
        if (*p >= '1' && *p <= '9')
            return false;
    return true;
}

// Format into `out` (kTextRoom characters); returns the length.
size_t formatInto(double x, const DigitPattern& d, char* out)
{
    if (std::isnan(x))
        return static_cast<size_t>(std::copy_n("NaN", 3, out) - out);
    if (d.percent)
        x *= 100.0;
    if (std::isinf(x))
        return x < 0 ? static_cast<size_t>(std::copy_n("-Inf", 4, out) - out)
                     : static_cast<size_t>(std::copy_n("Inf", 3, out) - out);
    char* body = out + 1;
    char* end = d.exponent ? writeScientific(std::fabs(x), d, body) : writeFixed(std::fabs(x), d, body);
    const char* mantissaEnd = d.exponent ? std::find(body, end, d.expLetter) : end;
    char* begin = body;
    if (x < 0 && !allZero(body, mantissaEnd))
        *--begin = '-';
    if (d.percent)
        *end++ = '%';
    size_t n = static_cast<size_t>(end - begin);
    if (begin != out)
        std::memmove(out, begin, n);
    return n;
}

} // namespace

size_t FormatDecimals(double x, int decimals, char* out)
{
    DigitPattern d;
    d.intDigits = d.intZeros = 1;
    d.point = true;
    d.fracDigits = decimals;
    return formatInto(x, d, out);
}

size_t ShortestExponentText(double x, char* out)
{
    char buf[32];
    char* end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific).ptr;
    // buf: [-]d[.ddd]e[+-]dd[d]: upper-case E, no "+", no leading zeros in the exponent.
    char* e = std::find(buf, end, 'e');
    char* o = std::copy(buf, e, out);
    *o++ = 'E';
    const char* p = e + 1;
    if (*p == '-')
        *o++ = '-';
    if (*p == '-' || *p == '+')
        ++p;
    while (p + 1 < end && *p == '0')
        ++p;
    o = std::copy(p, static_cast<const char*>(end), o);
    return static_cast<size_t>(o - out);
}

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
        if (exponent == 308 && std::isinf(std::strtod(buf, nullptr))) {
            // Rounding up passed the largest double: cut the digits instead.
            char digits[32];
            std::snprintf(digits, sizeof digits, "%.17e", std::fabs(x));
            std::snprintf(buf, sizeof buf, "%s%.16se+308", x < 0 ? "-" : "", digits);
        }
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
    char out[kTextRoom];
    return std::string(out, formatInto(x, parsePattern(pattern), out));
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
    if (ParseShortDecimal(text, value))
        return true;
    // Check the form, and gather the digits as an integer with a power of ten, so that the
    // usual short numbers convert exactly without the general conversion.
    size_t i = 0, n = text.size();
    bool negative = i < n && text[i] == '-';
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    const size_t digitsStart = i;
    std::uint64_t mantissa = 0;
    int significant = 0;
    std::int64_t exponent10 = 0; // the fraction's digits and the exponent, summed uncapped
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
        std::int64_t e = 0; // saturates far beyond any double, and beyond any count of digits
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i, ++expDigits)
            e = std::min<std::int64_t>(e * 10 + (text[i] - '0'), 1000000000000000);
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
    if (ec == std::errc::result_out_of_range && ptr == text.data() + n
        && exponent10 + std::min(significant, 19) - 1 < 0) {
        value = negative ? -0.0 : 0.0; // too small for a double: the nearest one is zero
        return true;
    }
    if (ec != std::errc() || ptr != text.data() + n)
        return false;
    value = v;
    return true;
}

bool ReadsBackAs(std::string_view text, double x)
{
    double back = 0;
    return ParseNumber(text, back) && back == x;
}

} // namespace platform
