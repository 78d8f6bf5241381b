// The histogram chart windows and the histogram choice window: the chart of a known histogram,
// one window per histogram refilled on the next show, the windows' life with their objects
// (closed by the user, released with the analysis, the choice window or the model), and the
// choice window's buttons and labels.
#include "analysis/AnalyzeAll.h"
#include "analysis/frmHistogram.h"
#include "analysis/frmHistogramChoice.h"
#include "core/frmHelp.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/AnalysisWindowsFixture.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTest>
#include <QTextDocument>

using namespace varnix;
using engine_test::func;
using engine_test::var;

namespace {

// x on [0, 3]; below 1 the evaluation fails.
std::int32_t failsBelowOne(std::int32_t, std::int32_t, const double* point, double* value)
{
    *value = point[0];
    // Zero reports a failed evaluation and -1 a good one: x = 0.5 gives 0, x = 1 gives -1. The
    // value is written in both cases, so the return value alone tells whether it counts.
    return point[0] < 1 ? 0 : -1;
}

// Builds a histogram with known contents, to be moved into one of the global pointers that the
// Show functions read. The tag matters for the shape histogram, whose chart gets a title.
std::unique_ptr<Histogram> histogram(const std::string& name, const std::vector<double>& limits,
                                     const std::vector<double>& values, std::int16_t tag = 0)
{
    auto h = std::make_unique<Histogram>();
    h->name = name;
    h->myTag = tag;
    // The limits come before the data because they define the cells: n limits make n + 1 cells,
    // the last one for values above the highest limit.
    h->SetupHistogram(limits, static_cast<std::int64_t>(limits.size()));
    for (double x : values)
        h->AcceptDataPoint(x);
    return h;
}

QMdiSubWindow* subWindowOf(QWidget* w)
{
    // An MDI child has its QMdiSubWindow as direct parent; for a widget with another parent or
    // none the cast gives null.
    return qobject_cast<QMdiSubWindow*>(w->parentWidget());
}

QStackedBarSeries* barsOf(const frmHistogram* w)
{
    const QList<QAbstractSeries*> series = w->chartHistogram()->series();
    // Null unless the chart has exactly one series and it is a stacked one, so a leftover series
    // from an earlier fill shows up as a failure.
    return series.size() == 1 ? qobject_cast<QStackedBarSeries*>(series.front()) : nullptr;
}

QBarCategoryAxis* cellAxisOf(const frmHistogram* w)
{
    const QList<QAbstractAxis*> axes = w->chartHistogram()->axes(Qt::Horizontal);
    // As with the series, a second horizontal axis left behind by a refill gives null and not the
    // first axis found.
    return axes.size() == 1 ? qobject_cast<QBarCategoryAxis*>(axes.front()) : nullptr;
}

class HistogramWindows : public testing_support::AnalysisWindowsFixture {
protected:
    // One constraint x <= 2 on x in [0, 3] that cannot be evaluated below 1, analysed with
    // its four histograms.
    void analyseFailingConstraint()
    {
        // The evaluation fails on a third of the range, so the analysis must meet math errors,
        // while the remaining two thirds still give it values.
        loadFormulaModel({var("x", c_Real, 0, 3)}, {func("C", {0})}, {}, failsBelowOne);
        Cons[0].BoundType = c_LessThan;
        Cons[0].RhsLow = -kInfinity;
        Cons[0].RhsHigh = 2;
        // AnalyzeSelectedFunction takes only the kind of function; which constraint is meant comes
        // from CurrentCon.
        CurrentCon = 0;
        AnalyzeSelectedFunction(c_Const);
        // The tests read these global pointers without checking them again. A failure here ends
        // only this helper, not the test that called it.
        ASSERT_TRUE(ShapeHistogram && SlopeHistogram && FuncValHistogram && LineHistogram);
        ASSERT_GT(GetMathErrors(), 0);
    }

    // Fatal assertions need a function without a result, so a wrong count is recorded here and
    // null returned; callers stop on the null.
    static frmHistogram* onlyChart()
    {
        const std::vector<frmHistogram*> charts = frmHistogram::Loaded();
        EXPECT_EQ(charts.size(), 1u);
        return charts.size() == 1 ? charts.front() : nullptr;
    }
};

} // namespace

TEST_F(HistogramWindows, TheChartOfAKnownHistogram)
{
    // A value equal to a limit belongs to the cell below it: -5 and -1 fall in the first, -0.5 and
    // 0 in the second, 0.5 and 1 in the third, and 2 above the last limit, which gives the counts
    // 2, 2, 2, 1.
    SlopeHistogram = histogram("Slope Histogram: C", {-1, 0, 1}, {-5, -1, -0.5, 0, 0.5, 1, 2});
    ShowSlopeHistogram();
    frmHistogram* w = onlyChart();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Slope Histogram: C");
    EXPECT_EQ(activeChild(), w);
    EXPECT_EQ(subWindowOf(w)->size(), QSize(581, 451));

    // Four bars, each alone in its own set, labelled with its count.
    QStackedBarSeries* bars = barsOf(w);
    ASSERT_NE(bars, nullptr);
    const std::vector<int> counts{2, 2, 2, 1};
    ASSERT_EQ(bars->count(), 4);
    for (int r = 0; r < 4; ++r) {
        // Each set has a place for each column but a count only in its own, so the stack in a
        // column is a single bar. That is how every bar gets its own colour and label.
        QBarSet* set = bars->barSets()[r];
        EXPECT_EQ(set->label(), QString::number(counts[static_cast<std::size_t>(r)]));
        ASSERT_EQ(set->count(), 4);
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(set->at(column), column == r ? counts[static_cast<std::size_t>(r)] : 0) << r << " " << column;
        // Comparing with the earlier sets only is enough to cover each pair once.
        for (int other = 0; other < r; ++other)
            EXPECT_NE(set->color(), bars->barSets()[other]->color()) << "bar " << r << " has a colour of its own";
    }
    QBarCategoryAxis* cells = cellAxisOf(w);
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->categories(), (QStringList{"-1", "0", "1", "Above 1"}));
    EXPECT_EQ(cells->titleText(), "Histogram Cell Upper Limits");
    EXPECT_EQ(w->chartHistogram()->title(), "");

    EXPECT_EQ(w->boMax->text(), "2.E+00");
    EXPECT_EQ(w->boMin->text(), "-5.E+00");
    // The values add up to -3, and -3 / 7 = -0.428571.
    EXPECT_EQ(w->boAvg->text(), "-4.28571E-01");
    // The squares add up to 31.5; less 9 / 7 this leaves 30.2143, and the root of 30.2143 / 6 is
    // 2.24404. The divisor is one less than the number of points.
    EXPECT_EQ(w->boStdDev->text(), "2.24404E+00");
    EXPECT_EQ(w->boNum->text(), "7");
    // This count comes from the analysis as a whole and not from the histogram, which was filled
    // by hand here.
    EXPECT_EQ(w->boNumMathErrs->text(), QString::number(GetMathErrors()));
}

TEST_F(HistogramWindows, OnlyTheShapeChartIsTitledFromConcaveToConvex)
{
    // The two histograms have the same limits and data, so the different titles must come from the
    // tag.
    ShapeHistogram = histogram("Shape Histogram: C", {-1, 1}, {0}, kShapeHistogramTag);
    FuncValHistogram = histogram("Function Value Histogram: C", {-1, 1}, {0}, 0);
    ShowShapeHistogram();
    ShowValueHistogram();
    const std::vector<frmHistogram*> charts = frmHistogram::Loaded();
    // The windows are listed in the order they were first shown, which makes index 0 the shape
    // chart and index 1 the value chart.
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(charts[0]->windowTitle(), "Shape Histogram: C");
    // Chart titles are HTML: what the chart shows.
    QTextDocument shown;
    shown.setHtml(charts[0]->chartHistogram()->title());
    // HTML would drop ordinary blanks at the end, so the sixteen expected here show that the title
    // protects them; toPlainText gives non-breaking blanks back as ordinary ones.
    EXPECT_EQ(shown.toPlainText(), QString("<=Concave | Convex=>") + QString(16, ' '));
    EXPECT_EQ(charts[1]->chartHistogram()->title(), "");
}

TEST_F(HistogramWindows, LimitsOfTheSameTextKeepABarEach)
{
    // 1 and 1 + 2E-15 are both "1" in 15 digits; the axis would drop the second category.
    FuncValHistogram = histogram("Function Value Histogram: C", {1, 1 + 2e-15}, {1, 1 + 2e-15, 5});
    // 2E-15 is about nine steps of a double above 1, so the limits do differ and each of the three
    // values has a cell of its own.
    ShowValueHistogram();
    frmHistogram* w = onlyChart();
    ASSERT_NE(w, nullptr);
    // The second label is kept apart by a blank at its end, which the eye does not see on the
    // axis.
    EXPECT_EQ(cellAxisOf(w)->categories(), (QStringList{"1", "1 ", "Above 1"}));
    EXPECT_EQ(barsOf(w)->count(), 3);
}

TEST_F(HistogramWindows, TheStatisticBoxes)
{
    // The analysis comes first to make the number of math errors greater than zero; only then does
    // the blank box of the empty histogram differ from a plain count.
    analyseFailingConstraint();
    const QString mathErrors = QString::number(GetMathErrors());
    struct Case {
        const char* name;
        std::vector<double> values;
        QStringList boxes; // maximum, minimum, average, deviation, points, math errors
    };
    // One value has no deviation, as the divisor would be 0. The sum 1.2E+300 is given up although
    // a double could hold it. With 1E+200 and 3E+200 the sum 4E+200 still gives the average
    // 2E+200, but the squares are beyond a double, so only the deviation is lost.
    const Case cases[] = {
        {"no value", {}, {"Error", "Error", "Error", "Error", "0", ""}},
        {"one value", {5}, {"5.E+00", "5.E+00", "5.E+00", "Error", "1", mathErrors}},
        // The minimum starts at 1E+10, so it stays there for values above.
        {"sums abandoned", {6e299, 6e299}, {"6.E+299", "1.E+10", "Overflow", "Overflow", "2", mathErrors}},
        {"only the sum of squares abandoned", {1e200, 3e200},
         {"3.E+200", "1.E+10", "2.E+200", "Overflow", "2", mathErrors}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineHistogram = histogram("Line Histogram: C", {1, 10}, c.values);
        ShowLineHistogram();
        frmHistogram* w = onlyChart();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ((QStringList{w->boMax->text(), w->boMin->text(), w->boAvg->text(), w->boStdDev->text(),
                               w->boNum->text(), w->boNumMathErrs->text()}),
                  c.boxes);
        // Releasing the object closes its chart, and settle() carries out the pending deletion, so
        // the next case starts without a window and onlyChart() finds just the new one.
        LineHistogram.reset();
        settle();
    }
}

TEST_F(HistogramWindows, ASecondShowRefillsTheSameWindow)
{
    ShapeHistogram = histogram("Shape Histogram: C", {-1, 1}, {0}, kShapeHistogramTag);
    ShowShapeHistogram();
    frmHistogram* first = onlyChart();
    ASSERT_NE(first, nullptr);
    // With the limits -1 and 1 the values 0 and 0.5 share the second cell and 5 goes above the
    // last limit, hence the labels "2" and "1" below and three points in all.
    ShapeHistogram->AcceptDataPoint(0.5);
    ShapeHistogram->AcceptDataPoint(5);
    ShowShapeHistogram();
    EXPECT_EQ(onlyChart(), first);
    // Checked besides the pointer, because an extra empty subwindow would not appear in the list
    // of charts.
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(barsOf(first)->barSets()[1]->label(), "2");
    EXPECT_EQ(barsOf(first)->barSets()[2]->label(), "1");
    EXPECT_EQ(first->boNum->text(), "3");
}

TEST_F(HistogramWindows, AChartGoneBeforeItsObjectIsNeverTouched)
{
    enum class Close { Button, TitleBar };
    for (Close how : {Close::Button, Close::TitleBar}) {
        // Closing only schedules the deletion of the window. Both states are tried: the histogram
        // shown again while the old window still exists, and after it is gone.
        for (bool deletedFirst : {false, true}) {
            SCOPED_TRACE(std::string(how == Close::Button ? "Close" : "title bar") +
                         (deletedFirst ? ", window deleted" : ", deletion pending"));
            SlopeHistogram = histogram("Slope Histogram: C", {1}, {0.5});
            ShowSlopeHistogram();
            frmHistogram* w = onlyChart();
            ASSERT_NE(w, nullptr);
            // The guard turns null when the window is deleted, so the test can ask about the old
            // window later without touching freed memory.
            QPointer<frmHistogram> guard(w);
            if (how == Close::Button)
                w->cmdClose->click();
            else
                subWindowOf(w)->close();
            // A closed window leaves the list at once, before it is deleted; otherwise the next
            // show could refill a window about to vanish.
            EXPECT_TRUE(frmHistogram::Loaded().empty());
            EXPECT_FALSE(IsWindowLoaded("frmHistogram"));
            if (deletedFirst) {
                settle();
                EXPECT_TRUE(guard.isNull());
            }
            // The object shows itself again in a new window, then goes with it.
            ShowSlopeHistogram();
            frmHistogram* again = onlyChart();
            ASSERT_NE(again, nullptr);
            // Compared with the guard and not with w, since a new window may be given the address
            // of a deleted one. If the old window is gone, the guard is null and the check holds
            // for any new window.
            EXPECT_NE(again, guard.data());
            EXPECT_EQ(again->windowTitle(), "Slope Histogram: C");
            // Releasing the histograms takes the chart out of the list straight away; its
            // subwindow leaves the MDI area only after settle().
            ClearHistograms();
            EXPECT_TRUE(frmHistogram::Loaded().empty());
            settle();
            EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
        }
    }
}

TEST_F(HistogramWindows, ChoiceButtonsWithoutHistogramsShowNothing)
{
    // The choice window opens by name alone, without an analysis, so the four buttons meet null
    // histograms.
    frmHistogramChoice::ShowAnalysisOf(c_Obj, "Cost");
    frmHistogramChoice* choice = frmHistogramChoice::Get();
    for (QPushButton* b : {choice->cmdShape, choice->cmdSlope, choice->cmdFunctionValue, choice->cmdLineLength}) {
        b->click();
        EXPECT_TRUE(frmHistogram::Loaded().empty()) << b->text().toStdString();
        EXPECT_EQ(activeChild(), choice);
    }
}

TEST_F(HistogramWindows, EachChoiceButtonShowsItsHistogramAndRaisesTheChoiceAgain)
{
    analyseFailingConstraint();
    frmHistogramChoice::ShowAnalysisOf(c_Const, "C");
    frmHistogramChoice* choice = frmHistogramChoice::Get();
    EXPECT_EQ(choice->windowTitle(), "Detailed Histograms");
    EXPECT_EQ(choice->lblConOrObj->text(), "Constraint:");
    EXPECT_EQ(choice->lblFunctionName->text(), "C");
    EXPECT_EQ(choice->lblNumMathErrors->text(), QString::number(GetMathErrors()));
    EXPECT_EQ(choice->lblLineErrors->text(), QString::number(GetLineErrors()));
    EXPECT_EQ(choice->Label1->text(), "math errors");
    EXPECT_EQ(choice->Label2->text(), "line errors");
    // Sixty wide letters need more room than the usual name; settle() gives the layout its turn
    // before the width is measured.
    frmHistogramChoice::ShowAnalysisOf(c_Const, std::string(60, 'N'));
    settle();
    EXPECT_GE(choice->lblFunctionName->width(), choice->lblFunctionName->sizeHint().width()) << "a long name shows whole";
    frmHistogramChoice::ShowAnalysisOf(c_Const, "C");

    const std::pair<QPushButton*, const char*> buttons[] = {
        {choice->cmdShape, "Shape Histogram: C"},
        {choice->cmdSlope, "Slope Histogram: C"},
        {choice->cmdFunctionValue, "Function Value Histogram: C"},
        {choice->cmdLineLength, "Line Histogram: C"},
    };
    for (const auto& [button, caption] : buttons) {
        SCOPED_TRACE(caption);
        button->click();
        const std::vector<frmHistogram*> charts = frmHistogram::Loaded();
        ASSERT_FALSE(charts.empty());
        // The newest chart is the last in the list, so back() is the one the button has just
        // opened.
        EXPECT_EQ(charts.back()->windowTitle(), caption);
        EXPECT_TRUE(charts.back()->isVisible());
        // Showing a chart would leave it in front; the choice window has to come back so that the
        // next button can be pressed.
        EXPECT_EQ(activeChild(), choice);
        EXPECT_EQ(charts.back()->boNumMathErrs->text(), QString::number(GetMathErrors()));
    }
    EXPECT_EQ(frmHistogram::Loaded().size(), 4u);

    // Closing the choice window releases the histograms and closes their charts.
    frmHistogramChoice::Unload();
    // The negated "or" is true only if all four pointers are empty.
    EXPECT_FALSE(ShapeHistogram || SlopeHistogram || FuncValHistogram || LineHistogram);
    EXPECT_TRUE(frmHistogram::Loaded().empty());
    settle();
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());
}

TEST_F(HistogramWindows, TheAnalysisOfAllFunctionsHidesAndBlanksTheChoiceWindow)
{
    analyseFailingConstraint();
    frmHistogramChoice::ShowAnalysisOf(c_Const, "C");
    // Leaves a chart open, so that the analysis of all functions has one to close along with its
    // histogram.
    ShowShapeHistogram();
    AnalyzeAll();
    // The window is hidden, not unloaded, so its labels are still there to be checked and must not
    // show the earlier function.
    ASSERT_TRUE(frmHistogramChoice::IsLoaded());
    frmHistogramChoice* choice = frmHistogramChoice::Get();
    EXPECT_TRUE(subWindowOf(choice)->isHidden());
    EXPECT_EQ(choice->lblConOrObj->text(), "");
    EXPECT_EQ(choice->lblFunctionName->text(), "");
    EXPECT_EQ(choice->lblNumMathErrors->text(), "0");
    EXPECT_EQ(choice->lblLineErrors->text(), "0");
    EXPECT_FALSE(ShapeHistogram || SlopeHistogram || FuncValHistogram || LineHistogram);
    EXPECT_TRUE(frmHistogram::Loaded().empty());
    // Its buttons have nothing to show; the next analysis shows the window again.
    choice->cmdShape->click();
    EXPECT_TRUE(frmHistogram::Loaded().empty());
    frmHistogramChoice::ShowAnalysisOf(c_Const, "C");
    EXPECT_TRUE(subWindowOf(choice)->isVisible());
}

TEST_F(HistogramWindows, ClosingTheModelReleasesTheHistogramsWithoutTheChoiceWindow)
{
    analyseFailingConstraint();
    ShowSlopeHistogram();
    ASSERT_EQ(frmHistogram::Loaded().size(), 1u);
    // Unloading the choice window would also release the histograms; without it, closing the model
    // has to do so by itself.
    ASSERT_FALSE(frmHistogramChoice::IsLoaded());
    // Brings the menu items up to date first, because a disabled action ignores trigger().
    window->EnableMenus();
    window->menuItem("mnuFileCloseCurrentModel")->trigger();
    EXPECT_FALSE(ShapeHistogram || SlopeHistogram || FuncValHistogram || LineHistogram);
    EXPECT_TRUE(frmHistogram::Loaded().empty());
    // The pointer is empty by now, so the call has to return without opening a window.
    ShowSlopeHistogram();
    EXPECT_TRUE(frmHistogram::Loaded().empty()) << "no chart of a closed model comes back";
}

TEST_F(HistogramWindows, HelpAndF1OpenTheChartsPage)
{
    SlopeHistogram = histogram("Slope Histogram: C", {1}, {0.5});
    ShowSlopeHistogram();
    frmHistogram* w = onlyChart();
    ASSERT_NE(w, nullptr);
    w->cmdHelp->click();
    EXPECT_EQ(frmHelp::Get()->contextShown(), 90);
    // The Manhattan length adds the horizontal and vertical distance; up to 2 leaves a pixel each
    // way for halving odd sizes.
    const QPoint offCentre = frmHelp::Get()->frameGeometry().center() - window->frameGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 2) << "the help window opens centred over the main window";
    // The help window is closed again so that its return below can only come from F1.
    frmHelp::Unload();
    settle();
    // A widget gets the keyboard focus only in the active window, so the main window is activated
    // before setFocus().
    QApplication::setActiveWindow(window.get());
    w->boMax->setFocus();
    // The key goes to a text box inside the chart window, which shows that F1 works from a child
    // with the focus and not just from the window itself.
    QTest::keyClick(w->boMax, Qt::Key_F1);
    ASSERT_TRUE(frmHelp::IsLoaded());
    EXPECT_EQ(frmHelp::Get()->contextShown(), 90);
}
