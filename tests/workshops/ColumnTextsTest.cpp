// The texts a column of numbers offers for its width, one per layout and only where a wider
// one is not there already: however the numbers lie, the offered texts are as wide as the
// widest of all the column's texts.
#include "workshops/ColumnTexts.h"

#include "core/Utilities.h"
#include "platform/ColumnWidths.h"
#include "platform/NumberFormat.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace varnix;

namespace {

std::string decimalsText(double x, int decimals)
{
    char text[platform::kNumberTextRoom];
    return std::string(text, platform::FormatDecimals(x, decimals, text));
}

// The width of the widest offered text against the widest text of all the numbers.
void expectWidestOffered(const std::vector<double>& values, bool scientific, int decimals, const char* what)
{
    const auto text = [&](double x) { return scientific ? FormatScientific(x, decimals) : decimalsText(x, decimals); };
    const QFont font = QApplication::font();
    const QFontMetrics fm(font);
    platform::NumberTexts numbers;
    platform::WidestText offered(font);
    int widest = 0;
    for (double x : values) {
        const bool added = scientific ? AddScientific(numbers, x, decimals) : AddDecimals(numbers, x, decimals);
        if (!added)
            offered.add(text(x)); // the caller offers the text itself
        widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(text(x))));
    }
    int offers = 0;
    numbers.Offer(0, [&](int, std::string_view t) {
        ++offers;
        offered.add(t);
    }, text);
    EXPECT_GE(offered.width(), widest) << what;
    EXPECT_LT(offers, 40) << what << ": a few texts stand for all";
}

} // namespace

TEST(ColumnTexts, TheOfferedNumbersAreAsWideAsTheWidestOfAll)
{
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-8, 12);
    std::uniform_int_distribution<int> hundredths(-1000000, 1000000);
    const struct {
        const char* what;
        std::function<double()> draw;
    } columns[] = {
        {"every size", [&] { return mantissa(rng) * std::pow(10.0, exponent(rng)); }},
        {"few digits", [&] { return hundredths(rng) / 100.0; }},
        {"near the boundaries", [&] { return (rng() % 2 ? 1 : -1) * std::pow(10.0, exponent(rng)) * (1 - 1e-7 * (rng() % 3)); }},
        {"bounds", [&] { const double b[] = {0, 1, -1e10, 1e10, 100, 0.5}; return b[rng() % 6]; }},
    };
    for (const auto& c : columns) {
        std::vector<double> values;
        for (int i = 0; i < 5000; ++i)
            values.push_back(c.draw());
        // As drawn, and the shortest texts first (they come before the wider ones of their kind).
        std::vector<std::pair<std::size_t, double>> byLength;
        for (double x : values)
            byLength.emplace_back(FormatScientific(x, 6).size(), x);
        std::stable_sort(byLength.begin(), byLength.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<double> shortFirst;
        for (const auto& [length, x] : byLength)
            shortFirst.push_back(x);
        for (const auto* order : {&values, &shortFirst})
            for (int decimals : {4, 6})
                for (bool scientific : {true, false})
                    expectWidestOffered(*order, scientific, decimals,
                                        (std::string(c.what) + (scientific ? ", scientific " : ", decimals ") +
                                         std::to_string(decimals)).c_str());
    }
}
