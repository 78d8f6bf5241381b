/*
 * Draws a histogram as a bar chart with its statistics in a child window. ChartWindow is the link
 * to the Histogram class: it creates a frmHistogram when it has no usable one and passes each show
 * on to it. ShowHistogram fills the chart, brings the window to the front and then writes the
 * statistics, all from the histogram passed in, without keeping a reference to it. A closed window
 * marks itself unloaded, which makes ChartWindow replace it on the next show.
 */
#include "analysis/frmHistogram.h"

#include "analysis/FunctionAnalysis.h"
#include "core/HelpKey.h"
#include "core/MdiChild.h"
#include "core/WindowSet.h"
#include "core/frmHelp.h"
#include "platform/NumberFormat.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace varnix {

namespace {

// 8712 x 6768 twips.
constexpr int kWidth = 581;
// 8712 / 15 = 580.8 gives 581 pixels, and 6768 / 15 = 451.2 gives 451.
constexpr int kHeight = 451;

WindowSet& chartWindows()
{
    static WindowSet windows("frmHistogram");
    return windows;
}

QLineEdit* statisticBox(QWidget* window, const char* name)
{
    auto* box = new QLineEdit(window);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Bar r of n, in a colour of its own: hues evenly round the wheel.
QColor barColour(int r, int n)
{
    // With 4 bars the hues are 0, 90, 180 and 270; r stays below n, so the hue stays below 360.
    // The lower bound of 1 prevents a division by zero.
    return QColor::fromHsv(r * 360 / std::max(n, 1), 170, 215);
}

// A histogram's hold on its window: guarded, so a window the user closed is never touched and
// the next show makes a new one.
class ChartWindow final : public HistogramWindow {
public:
    ~ChartWindow() override
    {
        // A window the user has closed but Qt has not yet deleted is still non-null, so isUnloaded
        // is tested too and it is not closed twice.
        if (window_ && !window_->isUnloaded())
            CloseChildWindow(window_);
    }

    void show(const Histogram& histogram) override
    {
        if (!window_ || window_->isUnloaded())
            window_ = new frmHistogram;
        window_->ShowHistogram(histogram);
    }

private:
    QPointer<frmHistogram> window_;
};

} // namespace

// Escaping comes first; done after the blanks are replaced, it would also escape the ampersands
// just inserted. HTML would otherwise merge a run of blanks into one, losing the padding in the
// shape title.
QString ChartTitleText(const QString& text)
{
    // Chart titles are HTML: "<" and ">" escaped, blanks kept.
    return text.toHtmlEscaped().replace(' ', "&nbsp;");
}

std::unique_ptr<HistogramWindow> NewChartWindow()
{
    return std::make_unique<ChartWindow>();
}

std::vector<frmHistogram*> frmHistogram::Loaded()
{
    std::vector<frmHistogram*> out;
    // The cast holds because only the frmHistogram constructor adds to this set.
    for (QWidget* w : chartWindows().loaded())
        out.push_back(static_cast<frmHistogram*>(w));
    return out;
}

// chart_ is declared before view_, so it exists when the view is constructed; the view then owns
// the chart.
frmHistogram::frmHistogram()
    : QWidget(nullptr), boMax(statisticBox(this, "boMax")), boMin(statisticBox(this, "boMin")),
      boAvg(statisticBox(this, "boAvg")), boStdDev(statisticBox(this, "boStdDev")),
      boNum(statisticBox(this, "boNum")), boNumMathErrs(statisticBox(this, "boNumMathErrs")),
      cmdClose(new QPushButton("Close", this)), cmdHelp(new QPushButton("Help", this)), chart_(new QChart),
      view_(new QChartView(chart_, this))
{
    setObjectName("frmHistogram");
    setAttribute(Qt::WA_DeleteOnClose);
    cmdClose->setObjectName("cmdClose");
    cmdHelp->setObjectName("cmdHelp");
    view_->setObjectName("chartHistogram");
    view_->setRenderHint(QPainter::Antialiasing);
    chart_->legend()->setAlignment(Qt::AlignRight);
    chart_->setMargins(QMargins(4, 4, 4, 4));

    auto* boxes = new QGridLayout;
    boxes->setVerticalSpacing(2);
    const std::pair<const char*, QLineEdit*> labelled[] = {
        {"Maximum", boMax},         {"No. of points", boNum}, {"Minimum", boMin}, {"No. math errors", boNumMathErrs},
        {"Average", boAvg}, {"Std deviation", boStdDev}};
    // Room for "-1.23456E-123".
    const int boxWidth = boMax->fontMetrics().horizontalAdvance("-1.23456E-123") + 12;
    // Label and box pairs run across two to a row: i = 3 gives row 1, column 2, so the math errors
    // label sits there with its box in column 3.
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        const int column = (i % 2) * 2;
        labelled[i].second->setMinimumWidth(boxWidth);
        boxes->addWidget(new QLabel(labelled[i].first, this), row, column);
        boxes->addWidget(labelled[i].second, row, column + 1);
    }
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdHelp);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(boxes, 1);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(view_, 1);
    layout->addLayout(bottom);

    connect(cmdClose, &QPushButton::clicked, this, &frmHistogram::cmdClose_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmHistogram::cmdHelp_Click);
    SetHelpKey(this, kHistogramHelpContext);
    chartWindows().add(this);
}

frmHistogram::~frmHistogram()
{
    chartWindows().remove(this);
}

void frmHistogram::ShowHistogram(const Histogram& histogram)
{
    setWindowTitle(QString::fromStdString(histogram.name));
    fillChart(histogram);
    ShowChildWindow(this, false, [this](QMdiSubWindow*) { SetChildWindowSize(this, kWidth, kHeight, false); });
    // The activation callback is installed on the first show only, so refilling the same window
    // does not add another.
    if (!shown_) {
        shown_ = true;
        CallWhenActivated(this, [this] { Form_Activate(); });
    }
    fillStatistics(histogram);
}

void frmHistogram::fillChart(const Histogram& histogram)
{
    // A refill builds a new series and new axes, so those of the previous fill are taken off
    // first.
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes())
        chart_->removeAxis(axis);

    const std::span<const double> limits = histogram.cellLimits();
    const std::span<const std::int64_t> counts = histogram.cellCounts();
    // The extra bar counts values above the last limit: 3 limits make 4 bars. cellCounts must hold
    // at least one count for each limit.
    const int bars = static_cast<int>(limits.size()) + 1;
    auto* series = new QStackedBarSeries;
    QStringList categories;
    std::int64_t highest = 0;
    for (int r = 0; r < bars; ++r) {
        const bool above = r == bars - 1;
        const std::int64_t count = above ? histogram.numAboveLast() : counts[static_cast<std::size_t>(r)];
        auto* set = new QBarSet(QString::number(count));
        set->setColor(barColour(r, bars));
        // Each set has a value in its own column and zeros elsewhere: counts 5, 2 and 7 give the
        // second set 0, 2, 0. Stacking then leaves one full-width bar per column, while each set
        // keeps its own colour and a legend entry named after its count.
        for (int column = 0; column < bars; ++column)
            set->append(column == r ? static_cast<qreal>(count) : 0.0);
        series->append(set);
        // With no limits the single category is just "Above ".
        QString category = above ? QString("Above ") + (limits.empty() ? QString() : QString::fromStdString(platform::Text(limits.back())))
                                 : QString::fromStdString(platform::Text(limits[static_cast<std::size_t>(r)]));
        // The axis drops a repeated category; limits too close for 15 digits stay apart.
        while (categories.contains(category))
            category += ' ';
        categories << category;
        highest = std::max(highest, count);
    }
    chart_->addSeries(series);

    auto* cells = new QBarCategoryAxis;
    cells->append(categories);
    cells->setTitleText("Histogram Cell Upper Limits");
    // Up to 13 limits side by side: written upwards, whole.
    cells->setLabelsAngle(-90);
    cells->setTruncateLabels(false);
    // Qt attaches a series only to an axis of the same chart, so both are added before attachAxis.
    chart_->addAxis(cells, Qt::AlignBottom);
    series->attachAxis(cells);
    auto* values = new QValueAxis;
    // The upper end is at least 1, so a histogram with no values still gets a usable axis.
    values->setRange(0, static_cast<qreal>(std::max<std::int64_t>(highest, 1)));
    values->applyNiceNumbers();
    values->setLabelFormat("%.0f");
    chart_->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);

    // For other histograms the empty text also removes a title left by an earlier fill.
    chart_->setTitle(histogram.myTag == kShapeHistogramTag ? ChartTitleText(kShapeChartTitle) : QString());
    view_->update();
}

void frmHistogram::fillStatistics(const Histogram& histogram)
{
    const Histogram::StatisticsTexts texts = histogram.statisticsTexts();
    boMax->setText(QString::fromStdString(texts.maximum));
    boMin->setText(QString::fromStdString(texts.minimum));
    boAvg->setText(QString::fromStdString(texts.average));
    boStdDev->setText(QString::fromStdString(texts.stdDev));
    if (histogram.ReturnNumPts() > 0) {
        boNum->setText(QString::number(histogram.ReturnNumPts()));
        // This count comes from the function analysis, not from the histogram, so it is the figure
        // at the time of the call.
        boNumMathErrs->setText(QString::number(GetMathErrors()));
    } else {
        boNum->setText("0");
    }
}

void frmHistogram::Form_Activate()
{
    RestoreIfMaximized(this);
}

void frmHistogram::cmdClose_Click()
{
    CloseChildWindow(this);
}

void frmHistogram::cmdHelp_Click()
{
    frmHelp::ShowMyHelp(kHistogramHelpContext);
}

void frmHistogram::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    // The object outlives the close for a moment because its deletion is deferred; this flag lets
    // ChartWindow recognise it in the meantime.
    unloaded_ = true;
    chartWindows().remove(this);
}

} // namespace varnix
