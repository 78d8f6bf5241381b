/*
 * Checks the conversion of doubles to text and back: number patterns, the general text of fifteen
 * digits, strict parsing and the shortest exact exponent form. Hand-written tables pin exact
 * strings and edge values, while seeded random loops hold one routine against another, strtod for
 * parsing and the pattern formatter for FormatDecimals. General text can lose the last bits of a
 * double: 0.1 + 0.2 is written as 0.3, which ReadsBackAs then refuses for that sum. The tests
 * share no state and may run in any order.
 */
#include "platform/NumberFormat.h"
#include "platform/Variant.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <limits>

using platform::Format;
using platform::FormatText;
using platform::ParseNumber;
using platform::Text;

// The tables below fill this by position, so the order of the fields matters.
struct FormatCase {
    double x;
    const char* pattern;
    const char* expected;
};

// Cases of this fixture run under the name Patterns/FormatPatterns; the plain tests named
// FormatPatterns further down do not use it.
class FormatPatterns : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatPatterns, FormatsAsThePlatformDoes)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(Format(c.x, c.pattern), c.expected) << c.x << " with " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatPatterns,
    ::testing::Values(
        // Scientific: one digit before the point, optional digits after it, signed exponent.
        FormatCase{12345.678, "#.###E+00", "1.235E+04"}, FormatCase{12345.678, "#.#####E+00", "1.23457E+04"},
        FormatCase{100000, "#.#####E+00", "1.E+05"}, FormatCase{-0.00012, "#.#####E+00", "-1.2E-04"},
        FormatCase{9.999996, "#.#####E+00", "1.E+01"}, FormatCase{1e-300, "#.######E+00", "1.E-300"},
        FormatCase{0, "#.#####E+00", "0.E+00"}, FormatCase{2.5, "0.####E+00", "2.5E+00"},
        FormatCase{1e10, "#.######E+00", "1.E+10"}, FormatCase{1.5, "0.00E-00", "1.50E00"},
        // Fixed: the point is always written; "#" digits vanish, "0" digits stay.
        FormatCase{3, "#########0.##########", "3."}, FormatCase{-2.5, "#########0.##########", "-2.5"},
        FormatCase{1e10, "#########0.##########", "10000000000."},
        FormatCase{0.1, "#########0.##########", "0.1"}, FormatCase{1.0 / 3, "#########0.##########", "0.3333333333"},
        FormatCase{2.0 / 3, "0.####", "0.6667"}, FormatCase{1, "0.####", "1."}, FormatCase{0, "0.####", "0."},
        FormatCase{0.5, "#.##", ".5"}, FormatCase{1.25, "0.0000", "1.2500"}, FormatCase{-0.00001, "0.####", "0."},
        FormatCase{12.3456, "#0.000", "12.346"}, FormatCase{0.00049, "0.###", "0."},
        FormatCase{1e-5, "###########0.###########", "0.00001"}, FormatCase{7.6, "0", "8"},
        FormatCase{-7.5, "0", "-8"}, FormatCase{0.4, "#", ""},
        // Percentages.
        FormatCase{0.123456, "0.##%", "12.35%"}, FormatCase{1, "0.##%", "100.%"}));

// The number of "@" is a least width: nine of them put six blanks before "abc", while a longer
// text comes back whole.
TEST(TextPattern, RightAlignsAndNeverCuts)
{
    EXPECT_EQ(FormatText("abc", "@@@@@@@@@"), "      abc");
    EXPECT_EQ(FormatText("", "@@@"), "   ");
    EXPECT_EQ(FormatText("longer than nine", "@@@@@@@@@"), "longer than nine");
    EXPECT_EQ(FormatText("x", "@"), "x");
}

TEST(GeneralNumberText, Table)
{
    // Plain digits hold up to fifteen places before the point, so 1e15 is the first power of ten
    // with an exponent. At the small end 0.0001 is still plain and 0.00002 is not. Exponents have
    // a sign and at least two digits.
    const struct {
        double x;
        const char* text;
    } cases[] = {{0, "0"},
                 {-0.0, "0"},
                 {10, "10"},
                 {-2.5, "-2.5"},
                 {0.1, "0.1"},
                 {1.0 / 3, "0.333333333333333"},
                 {123456789012345, "123456789012345"},
                 {1e15, "1E+15"},
                 {-1.5e20, "-1.5E+20"},
                 {1e10, "10000000000"},
                 {0.0001, "0.0001"},
                 {0.00002, "2E-05"},
                 {1e-300, "1E-300"},
                 {0.1 + 0.2, "0.3"},
                 {99999999999999.9, "99999999999999.9"}};
    for (const auto& c : cases)
        EXPECT_EQ(Text(c.x), c.text) << c.x;
}

TEST(GeneralNumberText, FifteenDigitsRoundTrip)
{
    // A decimal of up to fifteen significant digits survives the trip through a double, so writing
    // these values loses nothing.
    for (double x : {3.14159265358979, 271828.182845904, -0.000123456789012345, 98765432109876.5})
        EXPECT_DOUBLE_EQ(std::stod(Text(x)), x) << Text(x);
}

TEST(ParseNumber, PlainDecimalNumbersOnly)
{
    // The whole text must be a number: blanks, a comma, hexadecimal and the names of infinity and
    // NaN are refused, and so is a value beyond the range such as 1e999.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"1", true, 1},        {"-2.5", true, -2.5}, {"+3", true, 3},        {".5", true, 0.5},
                 {"5.", true, 5},       {"1e3", true, 1000},  {"1.5E-2", true, 0.015}, {"-1E+10", true, -1e10},
                 {"", false, 0},        {"-", false, 0},      {".", false, 0},        {"e5", false, 0},
                 {"1e", false, 0},      {"1e+", false, 0},    {"nan", false, 0},      {"inf", false, 0},
                 {"-Infinity", false, 0}, {"0x1A", false, 0}, {"1,5", false, 0},      {" 1", false, 0},
                 {"1 ", false, 0},      {"1d3", false, 0},    {"1e999", false, 0},    {"++1", false, 0}};
    for (const auto& c : cases) {
        // The preset differs from each expected value, so a parse that reports success without
        // storing a result is noticed.
        double v = -99;
        EXPECT_EQ(ParseNumber(c.text, v), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

TEST(ParseNumber, ReadsBackAsOnlyTheExactValue)
{
    // nextafter gives the double right above 0.1. The text "0.1" reads as its lower neighbour, so
    // even a difference in the last bit counts as not reading back.
    const struct {
        const char* text;
        double x;
        bool back;
    } cases[] = {{"0.1", 0.1, true},
                 {"0.1", std::nextafter(0.1, 1.0), false},
                 {"0.30000000000000004", 0.1 + 0.2, true},
                 {"0.3", 0.1 + 0.2, false},
                 {"-0", 0.0, true}, // zero of either sign is zero
                 {"1E+15", 1e15, true},
                 {"1e-400", 0.0, true}, // below the least double: 0
                 {"abc", 0.0, false},
                 {"", 0.0, false},
                 {" 1", 1.0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::ReadsBackAs(c.text, c.x), c.back) << '"' << c.text << '"';
}

TEST(ParseNumber, AgreesWithTheLibraryConversionToTheLastBit)
{
    // Short decimals take a fast exact path; long ones the general conversion. Both must give
    // the correctly rounded double.
    std::mt19937_64 gen(5);
    char buf[64];
    for (int i = 0; i < 20000; ++i) {
        // Up to 22 digits go past the 15 to 17 that a double can hold, so rounding is exercised as
        // well as exact values.
        int digits = 1 + static_cast<int>(gen() % 22);
        std::string text = (gen() % 2) ? "-" : "";
        for (int d = 0; d < digits; ++d)
            text += static_cast<char>('0' + gen() % 10);
        // Counts back from the end by 0 to digits places, which never passes the sign: "-123" may
        // become "-123." or "-.123".
        if (gen() % 2)
            text.insert(text.size() - gen() % (digits + 1), ".");
        if (text.back() == '-' || text == "-" || text.empty())
            text += "0";
        // About a third of the texts get an exponent, from -30 to 29.
        if (gen() % 3 == 0) {
            std::snprintf(buf, sizeof buf, "e%d", static_cast<int>(gen() % 60) - 30);
            text += buf;
        }
        double v = 0;
        ASSERT_TRUE(ParseNumber(text, v)) << text;
        // Exact comparison is needed, since EXPECT_DOUBLE_EQ would let a difference of up to four
        // units in the last place pass.
        EXPECT_EQ(v, std::strtod(text.c_str(), nullptr)) << text;
    }
}

TEST(VariantConversion, NumbersTextsAndMismatch)
{
    using platform::Variant;
    // A Variant accepts blanks around a number, unlike ParseNumber, and an empty one converts to 0
    // or to an empty text.
    EXPECT_DOUBLE_EQ(Variant(" 2.5 ").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(Variant().toDouble(), 0);
    EXPECT_EQ(Variant(3.0).toString(), "3");
    EXPECT_EQ(Variant().toString(), "");
    try {
        Variant("abc").toDouble();
        // Reached only when the conversion does not throw.
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::kErrTypeMismatch);
    }
}

TEST(FormatPatterns, ExponentPatternsAtTheEndsOfTheDoubleRange)
{
    // The least double is really about 4.94066e-324, so the pattern shows digits that 4.94e-324
    // does not spell out. In the last case, two decimals round 9.99999999 up to 10, which moves
    // the exponent from -310 to -309.
    const FormatCase cases[] = {
        {4.94e-324, "#.#####E+00", "4.94066E-324"},
        {4.94e-324, "#.E-00", "5.E-324"},
        {3.3349431094284142e-321, "#.#####E+00", "3.33494E-321"},
        {2.2250738585072014e-308, "#.###E+00", "2.225E-308"},
        {1.7976931348623157e308, "#.#####E+00", "1.79769E+308"},
        {-9.99999999e-310, "#.##E+00", "-1.E-309"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(Format(c.x, c.pattern), c.expected) << c.x << " with " << c.pattern;
}

TEST(FormatPatterns, TakeTheFifteenSignificantDigitsOfADouble)
{
    EXPECT_EQ(Format(1234567.1234, "#########0.##########"), "1234567.1234");
    EXPECT_EQ(Format(0.1 + 0.2, "#########0.##########"), "0.3");
    // Both values are exact ties in binary. Rounding half to even, as printf commonly does, would
    // give 2 here and 0.12 below.
    EXPECT_EQ(Format(2.5, "0"), "3") << "half away from zero";
    EXPECT_EQ(Format(0.125, "0.00"), "0.13");
}

TEST(FormatPatterns, DecimalsWithoutAPatternAgreeWithThePattern)
{
    std::mt19937_64 gen(3);
    char out[platform::kNumberTextRoom];
    for (int i = 0; i < 20000; ++i) {
        // The shift leaves a 53-bit integer, and the scale of 2 to the power -150 to 49 takes it
        // from far below the last decimal up to about 5e30.
        double x = std::ldexp(static_cast<double>(gen() >> 11), static_cast<int>(gen() % 200) - 150);
        if (gen() % 2)
            x = -x;
        for (int decimals : {10, 11}) {
            std::string pattern = "#########0." + std::string(static_cast<size_t>(decimals), '#');
            // The call fills the buffer before the string is built from it, and its result marks
            // the end of the text, so no terminator is needed.
            ASSERT_EQ(std::string(out, platform::FormatDecimals(x, decimals, out)), Format(x, pattern)) << x;
        }
    }
}

TEST(GeneralNumberText, TheLargestDoubleReadsBack)
{
    // Rounded to fifteen digits the largest double would be 1.79769313486232E+308, which is out of
    // range and would not parse. The text ends in 231 instead and reads back slightly smaller.
    const double max = std::numeric_limits<double>::max();
    for (double x : {max, -max}) {
        double back = 0;
        ASSERT_TRUE(ParseNumber(Text(x), back)) << Text(x);
        EXPECT_LE(std::fabs(back), max);
        EXPECT_EQ(Text(x), x < 0 ? "-1.79769313486231E+308" : "1.79769313486231E+308");
    }
}

TEST(ParseNumber, ExponentAndFractionZerosAddUpUncapped)
{
    double v = 0;
    // The first text is 10 to the power -100011 + 100020, or 1e9. Limiting the count of zeros or
    // the exponent separately would spoil the sum.
    const std::string zeros(100010, '0');
    ASSERT_TRUE(ParseNumber("0." + zeros + "1e100020", v));
    EXPECT_EQ(v, 1e9);
    ASSERT_TRUE(ParseNumber("1" + zeros + "e-100010", v));
    EXPECT_EQ(v, 1);
    // This exponent does not fit in 64 bits. It is refused for 1, but zero stays zero whatever the
    // exponent.
    EXPECT_FALSE(ParseNumber("1e99999999999999999999999", v));
    ASSERT_TRUE(ParseNumber("0e99999999999999999999999", v));
    EXPECT_EQ(v, 0);
}

TEST(ParseNumber, AValueTooSmallForADoubleIsTheNearestOne)
{
    const std::string zeros(400, '0');
    // Half of the least double is about 2.47e-324: 3e-324 lies above that and rounds up to it,
    // 2e-324 lies below and becomes 0. Such values are accepted, not refused.
    const struct {
        std::string text;
        double value;
    } cases[] = {{"1e-320", 1e-320},  {"4.9e-324", 5e-324}, {"3e-324", 5e-324},        {"2e-324", 0},
                 {"1e-400", 0},       {"-1e-400", -0.0},    {"1e-99999", 0},           {"-1E-99999", -0.0},
                 {"0." + zeros + "1", 0}, {"123e-99999999999999999999", 0}, {"1" + zeros + "e-800", 0}};
    for (const auto& c : cases) {
        double v = -99;
        ASSERT_TRUE(ParseNumber(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        // Zeros of either sign compare equal, so the sign that "-1e-400" must keep needs its own
        // check.
        EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text;
    }
    // Too large stays refused, however the digits are written.
    double v = 0;
    // With 400 zeros the third text is 1e400 and the fourth is 10 to the power -401 + 800, or
    // 1e399.
    for (const std::string& text : {std::string("1e309"), std::string("-1e99999"), "1" + zeros, "0." + zeros + "1e800"})
        EXPECT_FALSE(ParseNumber(text, v)) << text;
}

TEST(ShortestExponentText, ReadsBackExactly)
{
    // The longest text has a sign, 17 digits, a point and an exponent such as E-308, 24 characters
    // in all.
    char out[32];
    // Here the exponent has neither a plus sign nor padding, unlike the general text. 0.1 + 0.2
    // needs all 17 digits, because any fewer would read back as another double.
    const struct {
        double x;
        const char* text;
    } cases[] = {{1e-11, "1E-11"}, {-2.5e300, "-2.5E300"}, {5e-324, "5E-324"}, {1, "1E0"}, {0.1 + 0.2, "3.0000000000000004E-1"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::string(out, platform::ShortestExponentText(c.x, out)), c.text);
}
