#pragma once
// Numbers as text, always in the C locale: the general number text, the digit patterns of
// the number formats ("#.#####E+00", "0.####", "#########0.##########", "0.##%"), the
// right-aligning text pattern ("@@@@@@@@@") and the reading of plain decimal numbers.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// General number text: up to 15 significant digits, no trailing zeros, no leading blank,
// exponent form ("1E+15", "2.5E-07") for magnitudes of 1E+15 and more or below 1E-04.
std::string Text(double x);

// A number through a digit pattern:
//   "0" a digit always shown, "#" an optional digit, "." the decimal point (always written
//   when the pattern has one), "E+00"/"E-00" an exponent (with "+" the sign is always shown;
//   as many digits at least as there are "0"), "%" multiplies by 100 and writes a "%".
// A number is taken as its first 15 significant digits, then rounded half away from zero at
// the last shown digit.
std::string Format(double x, std::string_view pattern);

// Format(x, "0." followed by `decimals` "#") without the pattern's parsing, written into
// `out` (room for kNumberTextRoom characters); returns the length. `decimals` up to 60.
inline constexpr size_t kNumberTextRoom = 420;
size_t FormatDecimals(double x, int decimals, char* out);

// The shortest text in exponent form that reads back as exactly x ("1E-11", "-1.25E300"),
// written into `out` (room for 32 characters); returns the length. x finite.
size_t ShortestExponentText(double x, char* out);

// A text through a pattern of n "@": right-aligned in n characters, a longer text whole.
std::string FormatText(std::string_view text, std::string_view pattern);

// Reads a plain decimal number: optional sign, digits with an optional decimal point,
// optional exponent ("E" or "e", optional sign, digits). Nothing else: no blanks, no "nan",
// "inf" or hexadecimal forms, no value beyond the largest double. A value too small for a
// double reads as the nearest one, as the conversion rounds: "1e-320" as the subnormal next
// to it, "1e-400" as 0 (with the text's sign).
bool ParseNumber(std::string_view text, double& value);
// Whether `text` reads (as ParseNumber reads it) as exactly x.
bool ReadsBackAs(std::string_view text, double x);

// ParseNumber for the usual number of a model file, such as "-12.375" or "1.": a sign, at most
// 19 digits with a point, no exponent, the digits fitting a double's mantissa, so that one
// division by a power of ten (none without decimals) gives it exactly. False for any other
// text, which ParseNumber then decides. Inline, for the readers of large files.
inline bool ParseShortDecimal(std::string_view text, double& value)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9, 1e10,
                                         1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
    const char* p = text.data();
    const char* end = p + text.size();
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+'))
        ++p;
    unsigned long long mantissa = 0;
    int digits = 0, decimals = 0;
    for (; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p, ++digits)
        mantissa = mantissa * 10 + static_cast<unsigned long long>(*p - '0');
    if (p < end && *p == '.')
        for (++p; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p, ++digits, ++decimals)
            mantissa = mantissa * 10 + static_cast<unsigned long long>(*p - '0');
    if (p != end || digits == 0 || digits > 19 || mantissa >= (1ull << 53))
        return false;
    const double v = decimals == 0 ? static_cast<double>(mantissa) : static_cast<double>(mantissa) / kPowers[decimals];
    value = negative ? -v : v;
    return true;
}

// ParseNumber, with the usual numbers read inline.
inline bool ReadNumber(std::string_view text, double& value)
{
    return ParseShortDecimal(text, value) || ParseNumber(text, value);
}

} // namespace platform
