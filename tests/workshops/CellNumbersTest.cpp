// The numbers of scientific cells, computed without their texts, against the texts themselves.
#include "workshops/CellNumbers.h"

#include "core/TextEntryChecks.h"
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

using namespace varnix;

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
