// The profile's endpoints and the plot.
#include "points/Profiler.h"

#include "access/Evaluation.h"
#include "analysis/AnalysisSettings.h"
#include "core/ModelStore.h"
#include "core/TextEntryChecks.h"
#include "core/Utilities.h"
#include "platform/NumberFormat.h"
#include "platform/Prompts.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace varnix {

namespace {

using platform::Buttons;
using platform::Icon;

void warn(const std::string& text)
{
    platform::MsgBox(text, Buttons::OK, Icon::Exclamation, "Varnix");
}

// The point a fraction t of the way from A to B, for every position: A + (B - A) x t.
void pointAlong(const std::vector<double>& a, const std::vector<double>& b, double t, std::vector<double>& out)
{
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = a[i] + (b[i] - a[i]) * t;
}

// Beyond this magnitude the segment's length is not summed.
constexpr double kLengthLimit = 1e307;

} // namespace

bool Profiler::ComputeEndpoint(std::int16_t which, std::int16_t source)
{
    namespace S = EndpointSource;
    const std::size_t n = FuncVars.size();
    work_.resize(n);
    const auto var = [this](std::size_t i) -> const VarData& { return Vars[static_cast<std::size_t>(FuncVars[i])]; };
    switch (source) {
    case S::LowerBounds:
        for (std::size_t i = 0; i < n; ++i)
            work_[i] = var(i).TempLwrBnd;
        break;
    case S::Midpoint:
        for (std::size_t i = 0; i < n; ++i)
            work_[i] = (var(i).TempUprBnd + var(i).TempLwrBnd) / 2;
        break;
    case S::UpperBounds:
        for (std::size_t i = 0; i < n; ++i)
            work_[i] = var(i).TempUprBnd;
        break;
    case S::FromGrid:
        return true;
    case S::Random:
        for (std::size_t i = 0; i < n; ++i)
            work_[i] = (var(i).TempUprBnd - var(i).TempLwrBnd) * platform::Rnd() + var(i).TempLwrBnd;
        break;
    case S::Gradient:
    case S::ReverseGradient:
        if (!gradientRay(source == S::ReverseGradient))
            return true; // the point keeps its values and the plot goes on
        break;
    case S::LastMinimum:
    case S::LastMaximum: {
        const std::int32_t index = source == S::LastMinimum ? MinIndex : MaxIndex;
        // Without a minimum or maximum (no point evaluated) Point A stays where it is.
        if (index < 0)
            work_ = ProfilerPointA;
        else
            pointAlong(ProfilerPointA, ProfilerPointB, index * SegFraction, work_);
        break;
    }
    case S::SliderPoint: {
        double number = 0;
        if (!IsNumberText(txtNextPointA, number)) {
            warn("The point number \"" + txtNextPointA + "\" is not a number.");
            return false;
        }
        pointAlong(ProfilerPointA, ProfilerPointB, number * SegFraction, work_);
        break;
    }
    default:
        warn("Error in endpoint data source");
        return true;
    }
    return storeEndpoint(which);
}

// The working array becomes Point A (which 1) or Point B, in its array and its grid column;
// refused when a coordinate is not a finite number.
bool Profiler::storeEndpoint(std::int16_t which)
{
    const bool a = which == 1;
    if (!std::all_of(work_.begin(), work_.end(), [](double x) { return std::isfinite(x); })) {
        warn(std::string(a ? "Point A" : "Point B") + " would have a coordinate that is not a finite number.");
        return false;
    }
    std::vector<double>& target = a ? ProfilerPointA : ProfilerPointB;
    target = work_;
    grid_.SetPointColumn(a ? ProfilePointsGrid::kPointACol : ProfilePointsGrid::kPointBCol, target);
    return true;
}

// The ray from Point A along the gradient at A (negated when `reverse`) to the first temporary
// bound it meets, into the working array; false when the gradient could not be evaluated.
bool Profiler::gradientRay(bool reverse)
{
    const std::size_t n = FuncVars.size();
    const std::vector<double>& a = ProfilerPointA;
    for (std::size_t i = 0; i < n; ++i)
        point_[static_cast<std::size_t>(FuncVars[i])] = a[i];
    if (EvaluateGradient(ProfiledFuncKind, ProfiledFuncIndex, point_, gradient_) >= 0) {
        warn("Error in evaluating gradient: aborting.");
        return false;
    }
    const double sign = reverse ? -1.0 : 1.0;
    const auto g = [&](std::size_t i) { return sign * gradient_[static_cast<std::size_t>(FuncVars[i])]; };
    double t = kValueLimit;
    for (std::size_t i = 0; i < n; ++i) {
        const double gi = g(i);
        if (std::fabs(gi) < EqualityLimit)
            continue;
        const VarData& v = Vars[static_cast<std::size_t>(FuncVars[i])];
        const double step = gi > 0 ? (v.TempUprBnd - a[i]) / gi : (v.TempLwrBnd - a[i]) / gi;
        t = MinReal(t, step);
    }
    if (t >= kValueLimit) {
        warn("Gradient is approximately zero: Point A equals Point B.");
        work_ = a;
        return true;
    }
    for (std::size_t i = 0; i < n; ++i)
        work_[i] = a[i] + t * g(i);
    return true;
}

bool Profiler::cmdPlotReplot_Click()
{
    // Point A first: a gradient ray for Point B starts from the new Point A. When Point B is
    // refused, Point A goes back to what it was: a refused plot changes nothing.
    savedA_ = ProfilerPointA;
    savedCellsA_ = grid_.PointColumn(ProfilePointsGrid::kPointACol);
    if (!ComputeEndpoint(1, SourceA))
        return false;
    if (!ComputeEndpoint(2, SourceB)) {
        ProfilerPointA = savedA_;
        grid_.SetPointCells(ProfilePointsGrid::kPointACol, savedCellsA_);
        return false;
    }
    if (ProfilerPointA == ProfilerPointB) {
        warn("Profile aborted. Points A and B are identical.");
        return false;
    }
    setUpChart();
    if (view_)
        view_->UnloadErrorWindow();
    SegFraction = 1.0 / NumPlotPts;
    ErrorCount = 0;
    ErrorPts.clear();
    ErrorPts.reserve(static_cast<std::size_t>(NumPlotPts) + 1);
    MinValue = kValueLimit;
    MaxValue = -kValueLimit;
    MinIndex = -1;
    MaxIndex = -1;
    plotPoints();
    ChartPlotted = true;
    measureSegment();
    lblNumErrors = platform::Text(ErrorCount);
    LastPlotSourcesAvailable = true;
    grid_.SetPlotted(ProfilerPointA, ProfilerPointB, MinIndex, MaxIndex, SegFraction);
    showExtremes();
    notify(ProfilerView::Chart | ProfilerView::Labels | ProfilerView::Controls);
    if (ErrorCount > 0 && view_)
        view_->ShowErrorWindow();
    return true;
}

// Evaluates points 0 to N into the chart's values, the error list and the extremes. Only the
// function's own coordinates of the model point are written.
void Profiler::plotPoints()
{
    const std::size_t n = FuncVars.size();
    const double* a = ProfilerPointA.data();
    // B - A once per position: the same number the expression computes at every point.
    work_.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        work_[i] = ProfilerPointB[i] - a[i];
    const double* d = work_.data();
    const std::int32_t* vars = FuncVars.data();
    double* p = point_.data();
    for (std::int32_t k = 0; k <= NumPlotPts; ++k) {
        const double t = k * SegFraction;
        for (std::size_t i = 0; i < n; ++i)
            p[vars[i]] = d[i] * t + a[i];
        double v = 0;
        const std::int16_t status = EvaluateFunction(ProfiledFuncKind, ProfiledFuncIndex, point_, v);
        if (status >= 0 || std::fabs(v) > kValueLimit) {
            ErrorPts.push_back(k);
            ++ErrorCount;
            ChartValues[static_cast<std::size_t>(k)] = 0;
            continue;
        }
        ChartValues[static_cast<std::size_t>(k)] = v;
        // Of equal extremes the first point keeps the mark.
        if (v > MaxValue) {
            MaxValue = v;
            MaxIndex = k;
        }
        if (v < MinValue) {
            MinValue = v;
            MinIndex = k;
        }
    }
}

void Profiler::measureSegment()
{
    double s = 0;
    bool overflow = false;
    for (std::size_t i = 0; i < FuncVars.size(); ++i) {
        const double d = std::fabs(ProfilerPointA[i] - ProfilerPointB[i]);
        if (d > kValueLimit)
            overflow = true;
        if (!overflow && kLengthLimit - d * d > std::fabs(s))
            s = s + d * d;
        else
            overflow = true;
    }
    lblLineLength = overflow ? "Overflow" : FormatScientific(std::sqrt(s), 5);
}

void Profiler::showExtremes()
{
    lblMinValue = "Min function value profiled: " + FormatScientific(MinValue, 6);
    lblMaxValue = "Max function value profiled: " + FormatScientific(MaxValue, 6);
}

} // namespace varnix
