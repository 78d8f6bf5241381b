/*
 * Draws the profiler's function values as a line over the point number, with separate markers for
 * failed points, the minimum and the maximum. The constructor builds the series and axes once;
 * Show then replaces their data and rescales both axes for a new profile. The value axis gets
 * round limits from FittedValueRange, while the point axis gets a margin measured in pixels, so
 * fitPointAxis runs after new data and again whenever the plot area changes. It works from
 * lastPoint_, which Show must set first.
 */
#include "points/ProfileChart.h"

#include "points/Profiler.h"

#include <QChart>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace varnix {

namespace {

constexpr qreal kMarkerSize = 10; // the largest marker's diameter, in pixels

// The series is created without a parent; the chart takes ownership when the constructor adds it.
QScatterSeries* markers(const char* name, const QColor& colour, QScatterSeries::MarkerShape shape, qreal size)
{
    auto* s = new QScatterSeries;
    s->setName(name);
    s->setColor(colour);
    s->setBorderColor(colour);
    s->setMarkerShape(shape);
    s->setMarkerSize(size);
    return s;
}

} // namespace

// Widens the range a little, aims for about six intervals and rounds the step up to 1, 2, 2.5, 5
// or 10 times a power of ten. For 0 to 10 the pad is 0.5 and the raw step 11 / 6 = 1.83, so the
// step is 2 and the axis runs from -2 to 12 with 8 ticks.
AxisRange FittedValueRange(double low, double high)
{
    // The larger magnitude sets the scale for judging equality. Two zeros give a pad of 1, hence
    // an axis from -1 to 1 with step 0.5 and 5 ticks; without the minimum pad the logarithm below
    // would be taken of 0.
    const double size = std::max(std::fabs(low), std::fabs(high));
    // Values equal to the axis's own precision count as equal.
    const double pad = high - low <= size * 1e-12 ? std::max(size * 0.1, 1.0) : (high - low) / 20;
    const double from = low - pad;
    const double to = high + pad;
    const double raw = (to - from) / 6;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    // Used when the raw step is above 5 times the magnitude: a raw step of 7 becomes 10.
    double step = 10 * magnitude;
    for (double m : {1.0, 2.0, 2.5, 5.0}) {
        if (m * magnitude >= raw) {
            step = m * magnitude;
            break;
        }
    }
    const double first = std::floor(from / step) * step;
    const double last = std::ceil(to / step) * step;
    // Rounding absorbs the floating-point error of the division, and the 1 is added because both
    // ends carry a tick.
    return {first, last, static_cast<int>(std::lround((last - first) / step)) + 1};
}

ProfileChart::ProfileChart(QWidget* parent)
    : QChartView(new QChart, parent), values_(new QLineSeries),
      errors_(markers("Error points (plotted as 0)", QColor(200, 0, 0), QScatterSeries::MarkerShapeRectangle, 7)),
      minimum_(markers("Minimum", QColor(0, 140, 0), QScatterSeries::MarkerShapeCircle, kMarkerSize)),
      maximum_(markers("Maximum", QColor(230, 120, 0), QScatterSeries::MarkerShapeCircle, kMarkerSize)),
      pointAxis_(new QValueAxis), valueAxis_(new QValueAxis)
{
    setRenderHint(QPainter::Antialiasing);
    QChart* c = chart();
    c->setMargins(QMargins(4, 4, 4, 4));
    c->legend()->setAlignment(Qt::AlignBottom);
    values_->setName("Function value");
    values_->setColor(QColor(20, 70, 170));
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(values_), static_cast<QAbstractSeries*>(errors_),
                               static_cast<QAbstractSeries*>(minimum_), static_cast<QAbstractSeries*>(maximum_)})
        c->addSeries(s);

    pointAxis_->setTitleText("Point Number (from Point A to Point B)");
    pointAxis_->setTickType(QValueAxis::TicksDynamic);
    // With dynamic ticks the labels sit at multiples of the interval counted from point 0.
    // Otherwise they would follow the axis start, which lies a fractional margin below 0.
    pointAxis_->setTickAnchor(0);
    pointAxis_->setLabelFormat("%.0f");
    pointAxis_->setMinorTickCount(0);
    valueAxis_->setTitleText("Function Value");
    valueAxis_->setLabelFormat("%.6g");
    // The axes must belong to the chart before the series can be attached to them.
    c->addAxis(pointAxis_, Qt::AlignBottom);
    c->addAxis(valueAxis_, Qt::AlignLeft);
    for (QAbstractSeries* s : c->series()) {
        s->attachAxis(pointAxis_);
        s->attachAxis(valueAxis_);
    }
    // The margin is a fixed number of pixels, so its size in points changes with the width of the
    // plot.
    connect(c, &QChart::plotAreaChanged, this, [this] { fitPointAxis(); });
}

// The margin m (in points) at each end that is half a marker and a pixel wide: the plot's w
// pixels show last + 2 m points, so m = r (last + 2 m) / w, m = r last / (w - 2 r).
void ProfileChart::fitPointAxis()
{
    const qreal r = kMarkerSize / 2 + 1;
    const qreal width = chart()->plotArea().width();
    // r is 6 pixels here. With lastPoint_ 100 and a width of 612, the margin is 600 / 600 = 1
    // point. A plot of 24 pixels or less gets no margin, which also keeps the divisor positive.
    const double margin = width > 4 * r ? r * lastPoint_ / (width - 2 * r) : 0;
    // Moving the ends changes the labels, and with them the plot area a little: only a real
    // change is made, so the two settle at once.
    if (std::fabs(pointAxis_->min() + margin) > 1e-9 * lastPoint_ ||
        std::fabs(pointAxis_->max() - lastPoint_ - margin) > 1e-9 * lastPoint_)
        pointAxis_->setRange(-margin, lastPoint_ + margin);
}

void ProfileChart::Show(const Profiler& p)
{
    const std::vector<double>& v = p.ChartValues;
    QList<QPointF> line;
    line.reserve(static_cast<qsizetype>(v.size()));
    for (std::size_t k = 0; k < v.size(); ++k)
        line.append(QPointF(static_cast<qreal>(k), v[k]));
    values_->replace(line);

    QList<QPointF> failed;
    QList<QPointF> lowest;
    QList<QPointF> highest;
    // When nothing is plotted the three lists stay empty, and the replace calls below then remove
    // the markers of the previous profile.
    if (p.ChartPlotted) {
        failed.reserve(static_cast<qsizetype>(p.ErrorPts.size()));
        for (std::int32_t k : p.ErrorPts)
            failed.append(QPointF(k, 0));
        // A negative index means there is no such point, so no marker is drawn for it.
        if (p.MinIndex >= 0)
            lowest.append(QPointF(p.MinIndex, p.MinValue));
        if (p.MaxIndex >= 0)
            highest.append(QPointF(p.MaxIndex, p.MaxValue));
    }
    errors_->replace(failed);
    minimum_->replace(lowest);
    maximum_->replace(highest);

    // The last point number is one less than the number of values. Without values 1 is used, so
    // the axis still has a length.
    lastPoint_ = v.empty() ? 1.0 : static_cast<double>(v.size() - 1);
    fitPointAxis();
    // Raised to at least 1, as a tick interval of 0 or less cannot space the labels.
    pointAxis_->setTickInterval(std::max(p.CategoryLabelStep, 1));
    // The empty case is handled apart because minmax_element then returns the end iterator, which
    // must not be dereferenced.
    const auto [low, high] = v.empty() ? std::pair{0.0, 0.0} : [&] {
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        return std::pair{*lo, *hi};
    }();
    const AxisRange range = FittedValueRange(low, high);
    valueAxis_->setRange(range.from, range.to);
    valueAxis_->setTickCount(range.ticks);
}

} // namespace varnix
