#pragma once
// A histogram's chart window: one bar per cell and one for the values above the last limit,
// each bar alone in its own colour and labelled in the legend with its count, the cell limits
// under the bars, and the statistics in six read-only boxes. A child window of the main
// window, captioned with the histogram's name.
//
// A Histogram makes its window through the factory installed by InstallHistogramWindows(),
// keeps it through a guarded pointer and refills it on the next ShowHistogram; Close (or the
// title-bar close) unloads the window, and the object makes a new one on its next
// ShowHistogram; releasing the object closes its window. The window itself holds nothing of
// the object, so neither can reach the other after it is gone.
#include "analysis/Histogram.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QChart;
class QChartView;
class QLineEdit;
class QPushButton;

namespace varnix {

inline constexpr int kHistogramHelpContext = 90;
// The chart title of the shape histogram (20 characters and 16 blanks).
inline constexpr const char* kShapeChartTitle = "<=Concave | Convex=>                ";

class frmHistogram : public QWidget {
    Q_OBJECT
public:
    // The chart windows loaded now, in the order they were loaded.
    static std::vector<frmHistogram*> Loaded();

    frmHistogram();
    ~frmHistogram() override;

    // Shows the window in front, filled from `histogram`.
    void ShowHistogram(const Histogram& histogram);
    // True once the window was closed (it is deleted soon after).
    bool isUnloaded() const { return unloaded_; }

    void cmdClose_Click();
    void cmdHelp_Click();

    QChart* chartHistogram() const { return chart_; }
    QLineEdit* boMax;
    QLineEdit* boMin;
    QLineEdit* boAvg;
    QLineEdit* boStdDev;
    QLineEdit* boNum;
    QLineEdit* boNumMathErrs;
    QPushButton* cmdClose;
    QPushButton* cmdHelp;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Activate();
    void fillChart(const Histogram& histogram);
    void fillStatistics(const Histogram& histogram);

    QChart* chart_;
    QChartView* view_;
    bool shown_ = false;
    bool unloaded_ = false;
};

// A text as a chart title shows it (titles are HTML).
QString ChartTitleText(const QString& text);

// A histogram's hold on its chart window (the factory of every Histogram's window).
std::unique_ptr<HistogramWindow> NewChartWindow();

} // namespace varnix
