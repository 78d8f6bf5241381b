// The histogram: cells and the count above the last limit, statistics with their guards, the
// trace block byte for byte, and the chart window's life with its object.
#include "analysis/Histogram.h"

#include "core/Trace.h"
#include "tests/analysis/AnalysisModels.h"

#include <gtest/gtest.h>

#include <vector>

using namespace varnix;

namespace {

// Builds a histogram using all the given limits, which are expected in ascending order, and feeds
// it the values one by one.
std::unique_ptr<Histogram> histogram(const std::vector<double>& limits, const std::vector<double>& values)
{
    auto h = std::make_unique<Histogram>();
    h->SetupHistogram(limits, static_cast<std::int64_t>(limits.size()));
    for (double x : values)
        h->AcceptDataPoint(x);
    return h;
}

std::string text(const HistogramStatistic& s)
{
    return HistogramStatisticText(s);
}

// A trace row: a right-aligned in 9 characters, b and c in 28.
std::string row(const std::string& a, const std::string& b, const std::string& c)
{
    // No text may be longer than its column: the difference is unsigned and would wrap around to a
    // huge padding length.
    auto pad = [](const std::string& s, std::size_t n) { return std::string(n - s.size(), ' ') + s; };
    return pad(a, 9) + pad(b, 28) + pad(c, 28) + "\r\n";
}

const char* const kHeader = "Cell number           Cell upper limit           Number of points\r\n";

class HistogramTrace : public analysis_test::AnalysisTest {};

} // namespace

TEST(Histogram, CellsAndTheCountAboveTheLastLimit)
{
    // Cells are open below and closed above: -5 and -1 fall into cell 0, -0.5 and 0 into cell 1,
    // 0.5 and 1 into cell 2, and 2 lies above the last limit.
    auto h = histogram({-1, 0, 1}, {-5, -1, -0.5, 0, 0.5, 1, 2});
    EXPECT_EQ(h->ReturnCellCount(0), 2) << "-5 and -1: a value on a limit falls into that limit's cell";
    EXPECT_EQ(h->ReturnCellCount(1), 2);
    EXPECT_EQ(h->ReturnCellCount(2), 2);
    // An index at or past the number of limits returns the count above the last limit, so 3 and 7
    // give the same result.
    EXPECT_EQ(h->ReturnCellCount(3), 1);
    EXPECT_EQ(h->ReturnCellCount(7), 1);
    EXPECT_EQ(h->FirstPositiveCellNum(), 2);
    // The total includes the value above the last limit: 2 + 2 + 2 + 1.
    EXPECT_EQ(h->ReturnNumPts(), 7);
    EXPECT_EQ(h->name, "You forgot to name me");
    EXPECT_EQ(h->myTag, 0);
}

TEST(Histogram, FirstPositiveCell)
{
    // The result is the index of the first limit greater than 0. A limit of exactly 0 does not
    // qualify, while 1e-300 does, so no tolerance is applied. If there is no such limit, the
    // result is the number of limits.
    struct Case {
        std::vector<double> limits;
        std::int64_t first;
    } cases[] = {{{-3, -1, 0}, 3}, {{}, 0}, {{0.5, 1}, 0}, {{-1, 1e-300}, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(histogram(c.limits, {})->FirstPositiveCellNum(), c.first) << c.limits.size();
}

TEST(Histogram, SetupTakesTheCountedLimitsOnly)
{
    auto h = std::make_unique<Histogram>();
    const std::vector<double> limits{1, 2, 3, 4};
    // The count limits how much of the vector is used, so only 1 and 2 become cells.
    h->SetupHistogram(limits, 2);
    h->AcceptDataPoint(3);
    EXPECT_EQ(h->cellLimits().size(), 2u);
    EXPECT_EQ(h->ReturnCellCount(2), 1) << "3 lies above the second limit";
    // A count larger than the vector is cut down to its size. The same object can be set up again.
    h->SetupHistogram(limits, 9);
    EXPECT_EQ(h->cellLimits().size(), 4u) << "never more limits than given";
}

TEST(Histogram, AverageAndStandardDeviation)
{
    // The deviation divides by n - 1: for 1, 2, 3 it is sqrt(2 / 2) = 1, and one value leaves a
    // divisor of zero, hence the error. The overflow limits apply separately: 1e151 keeps the sum
    // small enough for an average, but its square 1e302 passes 1E+300.
    struct Case {
        const char* what;
        std::vector<double> values;
        std::string average, stdDev;
    } cases[] = {
        {"1, 2, 3", {1, 2, 3}, "2.E+00", "1.E+00"},
        {"one value", {4}, "4.E+00", "Error"},
        {"no value", {}, "Error", "Error"},
        {"equal values", {0.5, 0.5, 0.5}, "5.E-01", "0.E+00"},
        {"the sum passes 1E+300", {6e299, 6e299, 1}, "Overflow", "Overflow"},
        {"the sum of squares passes 1E+300", {1e151, 1}, "5.E+150", "Overflow"},
    };
    for (const Case& c : cases) {
        auto h = histogram({0}, c.values);
        HistogramStatistic average, stdDev;
        h->GetAvgStdDev(average, stdDev);
        EXPECT_EQ(text(average), c.average) << c.what;
        EXPECT_EQ(text(stdDev), c.stdDev) << c.what;
    }
}

TEST(Histogram, MinimumAndMaximumStartAtTheProgramsInfinities)
{
    // The minimum starts at 1E+10 and only a smaller value replaces it, so 2e10 and 3e10 leave it
    // unchanged. The maximum mirrors this from -1E+10.
    auto above = histogram({0}, {2e10, 3e10});
    EXPECT_EQ(above->statisticsTexts().minimum, "1.E+10");
    EXPECT_EQ(above->statisticsTexts().maximum, "3.E+10");
    auto below = histogram({0}, {-2e10});
    EXPECT_EQ(below->statisticsTexts().maximum, "-1.E+10");
}

TEST_F(HistogramTrace, PrintHistogramByteForByte)
{
    openTrace();
    // Values are spread so that one cell stays empty, one holds two values, and 2e10 lands above
    // the last limit.
    auto h = histogram({-1, 0, 1.5, 10, 1e10}, {-2, 1, 2, 3, 2e10});
    h->PrintHistogram();
    auto empty = histogram({0.0001}, {});
    empty->PrintHistogram();
    auto one = histogram({0.0001}, {-0.25});
    // Unlike PrintHistogram, this puts an empty line and the title before the block and an empty
    // line after it.
    TraceHistogram(*one, "ONE VALUE: ");
    // Printed cell numbers start at 1, while ReturnCellCount starts at 0. The average is (4 +
    // 2e10) / 5, about 4E+09.
    const std::string expected =
        std::string(kHeader) + row("1", "-1", "1") + row("2", "0", "0") + row("3", "1.5", "1") +
        row("4", "10", "2") + row("5", "10000000000", "0") + row("6", "Above upper limit", "1") +
        "\r\nStatistics:\r\nNumber of points: 5\r\nMaximum:  2.E+10\r\nMinimum:  -2.E+00\r\n"
        "Average:  4.E+09\r\nStandard deviation:  8.94427E+09\r\n" +
        kHeader + row("1", "0.0001", "0") + row("2", "Above upper limit", "0") +
        "\r\nStatistics:\r\nNumber of points: 0\r\nMaximum:  Error\r\nMinimum:  Error\r\n"
        "Average:  Error\r\nStandard deviation:  Error\r\n" +
        "\r\nONE VALUE: \r\n" + kHeader + row("1", "0.0001", "1") + row("2", "Above upper limit", "0") +
        "\r\nStatistics:\r\nNumber of points: 1\r\nMaximum:  -2.5E-01\r\nMinimum:  -2.5E-01\r\n"
        "Average:  -2.5E-01\r\nStandard deviation:  Error\r\n\r\n";
    EXPECT_EQ(traceText(), expected);
}

namespace {

// Counts are kept outside the windows, so they can still be read after a window is destroyed.
struct ShownWindows {
    int created = 0;
    int shown = 0;
    int closed = 0;
    std::string lastCaption;
};

class FakeWindow : public HistogramWindow {
public:
    explicit FakeWindow(ShownWindows& log) : log_(log) { ++log_.created; }
    ~FakeWindow() override { ++log_.closed; }
    void show(const Histogram& h) override
    {
        ++log_.shown;
        // Taken at the time of showing, so a later change of the name does not appear until the
        // next show.
        log_.lastCaption = h.name;
    }

private:
    ShownWindows& log_;
};

} // namespace

TEST(Histogram, OneChartWindowPerObjectClosedWithIt)
{
    // Declared before the histogram, so that it outlives the window, whose destructor still writes
    // to it.
    ShownWindows log;
    // The factory refers to the local log and is replaced by an empty one before the test ends.
    SetHistogramWindowFactory([&log] { return std::make_unique<FakeWindow>(log); });
    auto h = histogram({1}, {0.5});
    h->name = "Slope Histogram: C1";
    h->ShowHistogram();
    h->ShowHistogram();
    EXPECT_EQ(log.created, 1) << "a second show refills the same window";
    EXPECT_EQ(log.shown, 2);
    EXPECT_EQ(log.lastCaption, "Slope Histogram: C1");
    EXPECT_EQ(log.closed, 0);
    auto never = histogram({1}, {});
    // Released without ever being shown: the window is created on the first show, not with the
    // object.
    never.reset();
    EXPECT_EQ(log.created, 1) << "an object never shown has no window";
    h.reset();
    EXPECT_EQ(log.closed, 1) << "releasing the object closes its window";
    SetHistogramWindowFactory({});
    auto without = histogram({1}, {});
    without->ShowHistogram(); // no windows installed: nothing happens
}
