#pragma once
// A histogram of sample values: counts values into cells given by ascending upper limits,
// keeps the minimum, maximum, count, sum and sum of squares, prints itself into the trace file
// and shows itself in a chart window of its own.
//
// Cell i holds the values x with limit(i - 1) < x <= limit(i) (cell 0: x <= limit(0)); values
// above the last limit are counted apart. Sums that would pass 1E+300 are abandoned and then
// reported as "Overflow". The minimum starts at 1E+10 and the maximum at -1E+10 (the program's
// infinities), so they never report beyond them.
//
// The chart window is reached through a factory that the windows install
// (SetHistogramWindowFactory); with none installed ShowHistogram shows nothing. An object
// creates its window on its first ShowHistogram, refills it on every later one, and closes it
// when the object is released.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace varnix {

class Histogram;

// A histogram's own chart window, as the engine sees it; destroying it closes the window.
class HistogramWindow {
public:
    virtual ~HistogramWindow() = default;
    // Shows the window in front with the histogram's caption, bars and statistics.
    virtual void show(const Histogram& histogram) = 0;
};
using HistogramWindowFactory = std::function<std::unique_ptr<HistogramWindow>()>;
void SetHistogramWindowFactory(HistogramWindowFactory factory);

// The average or the standard deviation: a number, or the text "Overflow" or "Error".
using HistogramStatistic = std::variant<double, std::string>;

// The shape histogram's kind (myTag).
inline constexpr std::int16_t kShapeHistogramTag = 3;

class Histogram {
public:
    Histogram();
    ~Histogram();
    Histogram(const Histogram&) = delete;
    Histogram& operator=(const Histogram&) = delete;

    std::string name = "You forgot to name me";
    std::int16_t myTag = 0;

    // Takes the first `count` limits (at most as many as `limits` holds) and empties the cells.
    void SetupHistogram(std::span<const double> limits, std::int64_t count);
    void AcceptDataPoint(double x);
    void ShowHistogram();
    // The first cell whose limit is above 0; the number of cells when there is none.
    std::int64_t FirstPositiveCellNum() const;
    // The count of cell i; for any i of the number of cells or more, the count above the last
    // limit; 0 for a negative i.
    std::int64_t ReturnCellCount(std::int64_t i) const;
    // The histogram's block of trace lines (a cell table and the statistics).
    void PrintHistogram() const;
    std::int64_t ReturnNumPts() const { return NumPts; }
    // With no value both are "Error"; with one value the standard deviation is "Error".
    void GetAvgStdDev(HistogramStatistic& average, HistogramStatistic& stdDev) const;

    // What the chart window shows.
    std::span<const double> cellLimits() const { return CellLimits; }
    std::span<const std::int64_t> cellCounts() const { return CellCounts; }
    std::int64_t numAboveLast() const { return NumAboveLast; }
    // The texts of the statistics boxes and trace lines: "#.#####E+00" numbers, "Overflow" as
    // it is, "Error" for every statistic when there is no value.
    struct StatisticsTexts {
        std::string maximum, minimum, average, stdDev;
    };
    StatisticsTexts statisticsTexts() const;

private:
    std::unique_ptr<HistogramWindow> HistWindow;
    std::vector<double> CellLimits;
    std::vector<std::int64_t> CellCounts;
    std::int64_t NumAboveLast = 0;
    bool SumOverflow = false;
    bool SumSqOverflow = false;
    double MaxValue = -1e10;
    double MinValue = 1e10;
    std::int64_t NumPts = 0;
    double SumValues = 0;
    double SumSquares = 0;
};

// A statistic as text: a number through "#.#####E+00", a text as it is.
std::string HistogramStatisticText(const HistogramStatistic& statistic);

} // namespace varnix
