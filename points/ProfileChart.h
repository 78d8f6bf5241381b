#pragma once
// The profile window's chart: the function's value at each plot point as one line (0 at the
// points whose evaluation failed), the error points, the minimum and the maximum marked; the
// point numbers 0 to N along the bottom, labelled every N / 10 from 0, the axis reaching half a
// marker beyond both ends (whatever the chart's width) so that a marker at point 0 or N stands
// wholly inside the plot area; the value axis fitted to the values, widened when they are all
// equal.
#include <QChartView>

class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace varnix {

class Profiler;

class ProfileChart : public QChartView {
public:
    explicit ProfileChart(QWidget* parent = nullptr);

    // Shows the profiler's chart values: every series replaced in one call each.
    void Show(const Profiler& profiler);

    QLineSeries* values() const { return values_; }
    QScatterSeries* errors() const { return errors_; }
    QScatterSeries* minimum() const { return minimum_; }
    QScatterSeries* maximum() const { return maximum_; }
    QValueAxis* pointAxis() const { return pointAxis_; }
    QValueAxis* valueAxis() const { return valueAxis_; }

private:
    void fitPointAxis();

    double lastPoint_ = 1;
    QLineSeries* values_;
    QScatterSeries* errors_;
    QScatterSeries* minimum_;
    QScatterSeries* maximum_;
    QValueAxis* pointAxis_;
    QValueAxis* valueAxis_;
};

// The value axis for values from `low` to `high`: a twentieth of the spread added on each side
// (equal values get a band of a tenth of their size, at least 1, around them), then widened to
// whole steps of 1, 2, 2.5 or 5 times a power of ten, about six of them.
struct AxisRange {
    double from;
    double to;
    int ticks;
    bool operator==(const AxisRange&) const = default;
};
AxisRange FittedValueRange(double low, double high);

} // namespace varnix
