// The numbers of scientific cells and the layouts of the texts of number cells, computed
// without their texts, against the texts themselves.
#include "workshops/CellNumbers.h"

#include "core/TextEntryChecks.h"
#include "platform/NumberFormat.h"
#include "tests/support/NumberLayoutOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

using namespace varnix;
using testing_support::layoutOf;

namespace {

std::string pattern(int decimals)
{
    return "#." + std::string(static_cast<std::size_t>(decimals), '#') + "E+00";
}

// When the fast number is given, it is exactly the number the text reads as; returns whether
// it was given.
bool agreesWithText(double x, int decimals)
{
    double fast = 0;
    if (!ScientificCellValue(x, decimals, fast))
        return false;
    const std::string text = platform::Format(x, pattern(decimals));
    double read = 0;
    EXPECT_TRUE(IsNumberText(text, read)) << text;
    EXPECT_EQ(fast, read) << x << " shows " << text;
    EXPECT_EQ(std::signbit(fast), std::signbit(read)) << x;
    return true;
}

} // namespace

TEST(CellNumbers, EdgesAgreeWithTheTextOrLeaveItToTheText)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double x;
        bool fast; // whether the number comes without the text
    } cases[] = {
        {0, true},
        {-0.0, true},
        {1, true},
        {0.09999999999999999, false},   // next to a power of ten: the text decides
        {1.5, true},
        {-2.25, true},
        {0.30000000000000004, true},
        {1.2345675, false},             // its eighth digit is a five
        {1.23456749999, true},
        {9.9999995, false},
        {9.99999949, true},
        {9.9999996, true},              // rounds up to 1.E+01
        {1e10, true},
        {1.0000001e10, true},
        {-1e-10, true},
        {3.7e-17, false},               // too small for one exact power of ten
        {4.2e29, false},
        {1e300, false},
        {5e-324, false},
        {inf, false},
        {-inf, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(agreesWithText(c.x, 6), c.fast) << c.x;
}

TEST(CellNumbers, RandomValuesOfEverySizeAgreeWithTheirTexts)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-14, 20);
    for (int decimals : {0, 3, 6, 8}) {
        int fast = 0;
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            const double x = mantissa(rng) * std::pow(10.0, exponent(rng));
            fast += agreesWithText(x, decimals);
        }
        EXPECT_GT(fast, n * 9 / 10) << decimals << ": the text is left to decide only rarely";
    }
    EXPECT_FALSE(agreesWithText(1.5, 9)) << "beyond 8 decimals the text decides";
}

namespace {

// The three formats whose layouts come without the text, each with the text it lays out.
struct LayoutForm {
    const char* name;
    bool (*layout)(double, int, NumberLayout&);
    std::string (*text)(double, int);
};

std::string decimalsText(double x, int decimals)
{
    char text[platform::kNumberTextRoom];
    return std::string(text, platform::FormatDecimals(x, decimals, text));
}

// What the profile error window shows: through the scientific text and back, in plain form.
std::string roundedText(double x, int decimals)
{
    double rounded = 0;
    EXPECT_TRUE(platform::ParseNumber(platform::Format(x, pattern(decimals)), rounded));
    return platform::Text(rounded);
}

const LayoutForm kForms[] = {
    {"scientific", ScientificCellLayout, [](double x, int d) { return platform::Format(x, pattern(d)); }},
    {"decimals", DecimalsCellLayout, decimalsText},
    {"rounded", RoundedCellLayout, roundedText},
};

// When the layout is given, it is the text's; returns whether it was given.
bool layoutAgrees(const LayoutForm& form, double x, int decimals)
{
    NumberLayout layout;
    if (!form.layout(x, decimals, layout))
        return false;
    const std::string text = form.text(x, decimals);
    EXPECT_EQ(layout, layoutOf(text)) << form.name << " " << decimals << ": " << x << " shows " << text;
    return true;
}

} // namespace

TEST(CellNumbers, LayoutsOfEdgesAgreeWithTheTextOrLeaveItToTheText)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        int form; // kForms
        double x;
        int decimals;
        bool fast;
    } cases[] = {
        {0, 0, 6, true},        {0, -0.0, 6, true},         {0, 9.9999996, 6, true}, // 1.E+01
        {0, 1.2345675, 6, false}, {0, -2.5e-10, 5, true},   {0, 1e300, 6, false},
        {1, 0, 4, true},        {1, -0.00004, 4, true},     {1, 0.00005, 4, false},  // "0." without a sign; a tie
        {1, 0.99995, 4, false}, {1, 0.99996, 4, true},      {1, 12.5, 0, false},     // rounds up to "1."
        {1, 123456.78, 9, false}, {1, 1e9, 4, false},       {1, 999999999.5, 4, true}, // 1E+13 units and more
        {1, 1, 9, true},
        {1, -inf, 4, false},    {2, 0, 6, true},            {2, 123456.74, 6, true}, // "123456.7"
        {2, 1e15, 6, true},     {2, 9.9999996e14, 6, true}, {2, 1.5e-5, 6, true},
        {2, 0.000123, 6, true}, {2, -7.25e20, 6, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layoutAgrees(kForms[c.form], c.x, c.decimals), c.fast) << kForms[c.form].name << " " << c.x;
}

TEST(CellNumbers, LayoutsOfRandomValuesOfEverySizeAgreeWithTheirTexts)
{
    std::mt19937_64 rng(17);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-12, 12);
    std::uniform_int_distribution<int> hundredths(-100000, 100000);
    for (const LayoutForm& form : kForms)
        for (int decimals : {0, 4, 6, 8}) {
            int fast = 0;
            const int n = 5000;
            for (int i = 0; i < n; ++i) {
                // Half of them with few digits, as bounds and shares often have.
                const double x = i % 2 ? mantissa(rng) * std::pow(10.0, exponent(rng)) : hundredths(rng) / 100.0;
                fast += layoutAgrees(form, x, decimals);
            }
            EXPECT_GT(fast, n / 2) << form.name << " " << decimals << ": the text decides only now and then";
        }
}
