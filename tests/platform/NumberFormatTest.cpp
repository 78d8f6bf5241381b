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

struct FormatCase {
    double x;
    const char* pattern;
    const char* expected;
};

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

TEST(TextPattern, RightAlignsAndNeverCuts)
{
    EXPECT_EQ(FormatText("abc", "@@@@@@@@@"), "      abc");
    EXPECT_EQ(FormatText("", "@@@"), "   ");
    EXPECT_EQ(FormatText("longer than nine", "@@@@@@@@@"), "longer than nine");
    EXPECT_EQ(FormatText("x", "@"), "x");
}

TEST(GeneralNumberText, Table)
{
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
    for (double x : {3.14159265358979, 271828.182845904, -0.000123456789012345, 98765432109876.5})
        EXPECT_DOUBLE_EQ(std::stod(Text(x)), x) << Text(x);
}

TEST(ParseNumber, PlainDecimalNumbersOnly)
{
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
        double v = -99;
        EXPECT_EQ(ParseNumber(c.text, v), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

TEST(ParseNumber, AgreesWithTheLibraryConversionToTheLastBit)
{
    // Short decimals take a fast exact path; long ones the general conversion. Both must give
    // the correctly rounded double.
    std::mt19937_64 gen(5);
    char buf[64];
    for (int i = 0; i < 20000; ++i) {
        int digits = 1 + static_cast<int>(gen() % 22);
        std::string text = (gen() % 2) ? "-" : "";
        for (int d = 0; d < digits; ++d)
            text += static_cast<char>('0' + gen() % 10);
        if (gen() % 2)
            text.insert(text.size() - gen() % (digits + 1), ".");
        if (text.back() == '-' || text == "-" || text.empty())
            text += "0";
        if (gen() % 3 == 0) {
            std::snprintf(buf, sizeof buf, "e%d", static_cast<int>(gen() % 60) - 30);
            text += buf;
        }
        double v = 0;
        ASSERT_TRUE(ParseNumber(text, v)) << text;
        EXPECT_EQ(v, std::strtod(text.c_str(), nullptr)) << text;
    }
}

TEST(VariantConversion, NumbersTextsAndMismatch)
{
    using platform::Variant;
    EXPECT_DOUBLE_EQ(Variant(" 2.5 ").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(Variant().toDouble(), 0);
    EXPECT_EQ(Variant(3.0).toString(), "3");
    EXPECT_EQ(Variant().toString(), "");
    try {
        Variant("abc").toDouble();
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::kErrTypeMismatch);
    }
}
