/*
 * Counts values into cells given by ascending upper limits and keeps running totals, from which it
 * derives average and standard deviation for display and trace. SetupHistogram comes first, then
 * one AcceptDataPoint per value; the statistics are computed from the totals on request, as the
 * values themselves are not kept. A total that would grow too large sets a lasting flag, and the
 * statistics that need it become texts instead of numbers.
 */
#include "analysis/Histogram.h"

#include "core/Trace.h"
#include "platform/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace varnix {

namespace {

constexpr double kSumLimit = 1e300;
const char* const kStatisticFormat = "#.#####E+00";

HistogramWindowFactory& windowFactory()
{
    static HistogramWindowFactory factory;
    return factory;
}

} // namespace

void SetHistogramWindowFactory(HistogramWindowFactory factory)
{
    windowFactory() = std::move(factory);
}

std::string HistogramStatisticText(const HistogramStatistic& statistic)
{
    if (const double* x = std::get_if<double>(&statistic))
        return platform::Format(*x, kStatisticFormat);
    return std::get<std::string>(statistic);
}

Histogram::Histogram() = default;
Histogram::~Histogram() = default;

void Histogram::SetupHistogram(std::span<const double> limits, std::int64_t count)
{
    // A count beyond the limits given, or a negative one, is clamped. Totals and NumAboveLast are
    // left alone, so set up before the first point.
    const std::size_t n = static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(limits.size())));
    CellLimits.assign(limits.begin(), limits.begin() + static_cast<std::ptrdiff_t>(n));
    CellCounts.assign(n, 0);
}

void Histogram::AcceptDataPoint(double x)
{
    if (x < MinValue)
        MinValue = x;
    if (x > MaxValue)
        MaxValue = x;
    ++NumPts;
    // Tested before adding, so the sum never reaches infinity. After an overflow it restarts at 0,
    // but the flag stays set and the sum is no longer reported.
    if (kSumLimit - std::fabs(x) < std::fabs(SumValues)) {
        SumValues = 0;
        SumOverflow = true;
    } else {
        SumValues += x;
    }
    // For x = 1e160 the square is already infinite; the left side is then minus infinity and the
    // test catches it.
    if (kSumLimit - x * x < SumSquares) {
        SumSquares = 0;
        SumSqOverflow = true;
    } else {
        SumSquares += x * x;
    }
    // Limits are inclusive: with limits -1, 0, 1 the value 0 falls in cell 1, 0.5 in cell 2, and 3
    // is counted above the last.
    const auto cell = std::find_if(CellLimits.begin(), CellLimits.end(), [x](double limit) { return x <= limit; });
    if (cell == CellLimits.end())
        ++NumAboveLast;
    else
        ++CellCounts[static_cast<std::size_t>(cell - CellLimits.begin())];
}

void Histogram::ShowHistogram()
{
    // The window is created at the first showing and reused afterwards; without a factory nothing
    // is shown.
    if (!HistWindow && windowFactory())
        HistWindow = windowFactory()();
    if (HistWindow)
        HistWindow->show(*this);
}

std::int64_t Histogram::FirstPositiveCellNum() const
{
    const auto cell = std::find_if(CellLimits.begin(), CellLimits.end(), [](double limit) { return limit > 0; });
    // If no limit is positive this is the number of cells, the index under which ReturnCellCount
    // gives the count above the last limit.
    return cell - CellLimits.begin();
}

std::int64_t Histogram::ReturnCellCount(std::int64_t i) const
{
    if (i < 0)
        return 0;
    if (i < static_cast<std::int64_t>(CellCounts.size()))
        return CellCounts[static_cast<std::size_t>(i)];
    return NumAboveLast;
}

void Histogram::GetAvgStdDev(HistogramStatistic& average, HistogramStatistic& stdDev) const
{
    const std::string overflow = "Overflow";
    const std::string error = "Error";
    // The deviation needs the sum as well, so both are lost here, whereas an overflow of the
    // squares alone leaves the average valid.
    if (SumOverflow) {
        average = overflow;
        stdDev = overflow;
        return;
    }
    if (NumPts == 0) {
        average = error;
        stdDev = error;
        return;
    }
    const double n = static_cast<double>(NumPts);
    average = SumValues / n;
    if (SumSqOverflow)
        stdDev = overflow;
    else if (NumPts == 1)
        stdDev = error;
    else
        stdDev = std::sqrt(std::max(0.0, (SumSquares - SumValues * SumValues / n) / (n - 1)));
}

Histogram::StatisticsTexts Histogram::statisticsTexts() const
{
    if (NumPts == 0)
        return {"Error", "Error", "Error", "Error"};
    HistogramStatistic average;
    HistogramStatistic stdDev;
    GetAvgStdDev(average, stdDev);
    return {platform::Format(MaxValue, kStatisticFormat), platform::Format(MinValue, kStatisticFormat),
            HistogramStatisticText(average), HistogramStatisticText(stdDev)};
}

void Histogram::PrintHistogram() const
{
    TraceBlock block;
    TraceLine("Cell number           Cell upper limit           Number of points");
    for (std::size_t i = 0; i < CellLimits.size(); ++i) {
        std::string number = std::to_string(i + 1);
        std::string limit = platform::Text(CellLimits[i]);
        std::string count = std::to_string(CellCounts[i]);
        TraceColumns(number, limit, count);
    }
    // Printed numbers start at 1, so the row above the last limit gets the number of cells plus
    // one.
    std::string number = std::to_string(CellLimits.size() + 1);
    std::string above = "Above upper limit";
    std::string count = std::to_string(NumAboveLast);
    TraceColumns(number, above, count);
    TraceLine("");
    TraceLine("Statistics:");
    TraceLine("Number of points: " + std::to_string(NumPts));
    const StatisticsTexts texts = statisticsTexts();
    TraceLine("Maximum:  " + texts.maximum);
    TraceLine("Minimum:  " + texts.minimum);
    TraceLine("Average:  " + texts.average);
    TraceLine("Standard deviation:  " + texts.stdDev);
}

} // namespace varnix
