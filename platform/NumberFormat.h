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

} // namespace platform
