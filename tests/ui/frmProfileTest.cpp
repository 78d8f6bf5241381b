// The profile window inside the main window, offscreen: opening through the Constraints
// Workshop's profile action, the plot on screen, activation with and without changed bounds,
// the number of plot points, the slider, See Errors, Help and Exit.
#include "points/frmProfile.h"

#include "core/Utilities.h"
#include "core/frmHelp.h"
#include "points/ProfileChart.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/AnalysisWindowsFixture.h"
#include "workshops/GridTableModel.h"
#include "workshops/GridView.h"
#include "workshops/WorkshopLists.h"
#include "workshops/frmSortConstraints.h"

#include <QButtonGroup>
#include <QChart>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QValueAxis>

using namespace varnix;
using platform::Answer;
using platform::Icon;
using testing_support::ScriptedPrompts;

namespace {

// X in [0, 10], Y in [-5, 5]; LIM: 2 X - Y <= 10; CAP: X <= 8.
const char* const kModel = R"(NAME          PROFILE
ROWS
 N  COST
 L  LIM
 L  CAP
COLUMNS
    X         COST         1.0   LIM          2.0
    X         CAP          1.0
    Y         COST         3.0   LIM         -1.0
RHS
    RHS       LIM         10.0   CAP          8.0
BOUNDS
 UP BND       X           10.0
 LO BND       Y           -5.0
 UP BND       Y            5.0
ENDATA
)";

// The model is loaded but no profile window is open yet: each test opens it through the
// Constraints Workshop, as a user would, and gets the window back. LIM is constraint 0 and CAP
// constraint 1, since the objective COST is not counted.
class frmProfileTest : public testing_support::AnalysisWindowsFixture {
protected:
    void SetUp() override
    {
        AnalysisWindowsFixture::SetUp();
        loadMps(kModel);
        window->EnableMenus();
    }

    // The Constraints Workshop's action "profile selected constraint" on constraint `con`.
    frmProfile* openFromTheWorkshop(std::int32_t con = 0)
    {
        // Leaves the opened workshop in the member, where later tests need it as the other window
        // to switch to.
        workshop = frmSortConstraints::Open();
        EXPECT_NE(workshop, nullptr);
        // The action works on the global CurrentCon, so it is set before the click. Choosing the
        // entry in the box does not run it; the button does.
        CurrentCon = con;
        workshop->cboAction->setCurrentIndex(ConstraintAction::Profile);
        workshop->cmdAction->click();
        settle();
        EXPECT_TRUE(frmProfile::IsLoaded());
        // Get() is called only for a loaded window. Otherwise null goes back, and the caller's
        // ASSERT_NE ends the test.
        return frmProfile::IsLoaded() ? frmProfile::Get() : nullptr;
    }

    // The sub-window around the form is what the area can activate, hence the parent.
    void activate(QWidget* w)
    {
        window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        settle();
    }

    // Takes the common base class, so it serves the value line as well as the scatter series of
    // minimum, maximum and errors.
    static QList<QPointF> points(const QXYSeries* s) { return s->points(); }
    // The marker of `series` at its one point stands wholly inside the chart's plot area.
    static void expectMarkerInside(ProfileChart* view, QScatterSeries* series)
    {
        // Stops here when the series is empty, as front() below needs a point.
        ASSERT_EQ(series->points().size(), 1);
        const QPointF at = view->chart()->mapToPosition(series->points().front(), series);
        // markerSize is the full width of the marker. Half of it on each side of the centre gives
        // the square it covers, in the same chart coordinates as the plot area, so a marker cut by
        // the edge fails although its centre lies inside.
        const qreal r = series->markerSize() / 2;
        const QRectF marker(at - QPointF(r, r), QSizeF(2 * r, 2 * r));
        const QRectF plot = view->chart()->plotArea();
        EXPECT_TRUE(plot.contains(marker)) << series->name().toStdString() << " at " << at.x() << "," << at.y()
                                           << " in a plot from " << plot.left() << " to " << plot.right();
    }
    // Row 1 is the first variable, model row 0, and columns are not shifted. Columns 3 and 4 hold
    // Points A and B; 6 and 7 hold the minimum and maximum points of the last plot.
    static QString cell(frmProfile* w, int row, int col)
    {
        QAbstractItemModel* m = w->fgrdProfilePoints->model();
        return m->data(m->index(row - 1, col)).toString();
    }

    // Set by openFromTheWorkshop and null before its first call.
    frmSortConstraints* workshop = nullptr;
};

// A message box during which the window's activation comes round again, as when the box
// closes and the main window gets the focus back.
class ReactivatingPrompts : public ScriptedPrompts {
public:
    // Runs while the message is still unanswered, so the window's handler is entered again in the
    // middle of its own work. Left empty, the class acts as plain ScriptedPrompts.
    std::function<void()> during;
    Answer message(const platform::MessageRequest& r) override
    {
        if (during)
            during();
        return ScriptedPrompts::message(r);
    }
};

} // namespace

TEST_F(frmProfileTest, OpensThroughTheConstraintsWorkshopsProfileAction)
{
    frmProfile* w = openFromTheWorkshop();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(activeChild(), w);
    EXPECT_EQ(ProfileFuncKind, c_Const);
    EXPECT_EQ(ProfileFuncIndex, 0);
    EXPECT_EQ(w->windowTitle(), "Function Profile for Constraint: LIM");
    ASSERT_EQ(w->sstProfile->count(), 3);
    EXPECT_EQ(w->sstProfile->tabText(0), "Profile Plot");
    EXPECT_EQ(w->sstProfile->tabText(1), "Profile Setup");
    EXPECT_EQ(w->sstProfile->tabText(2), "Profile Points");
    EXPECT_EQ(w->lblFunctionProfiled->text(), "Constraint: LIM");
    EXPECT_EQ(w->lblFuncProfiledPts->text(), "Constraint: LIM");
    EXPECT_EQ(w->lblSelectedVariable->text(), "Selected variable: X");
    // Before any plot the length and the error count read 0, while the minimum is blank: there is
    // no value to show yet.
    EXPECT_EQ(w->lblLineLength->text(), "0");
    EXPECT_EQ(w->lblNumErrors->text(), "0");
    EXPECT_EQ(w->lblMinValue->text(), "");
    EXPECT_EQ(w->txtNumPlotPts->text(), "100");
    EXPECT_EQ(w->txtNextPointA->text(), "0");
    EXPECT_EQ(w->frameNumPoints->title(), "Number of Plot Points?");
    EXPECT_EQ(w->frameSourceA->title(), "Source of Point A");
    EXPECT_EQ(w->frameStaticA->title(), "Static");
    EXPECT_EQ(w->frameSourceB->title(), "Source of Point B");
    EXPECT_EQ(w->lblNextPointA->text(), "Select Pt. No. >");
    EXPECT_EQ(w->cmdPlotReplot->text(), "Plot/Replot");
    EXPECT_EQ(w->cmdErrors->text(), "See Errors");

    // The options by their codes, and those that need a plot unavailable.
    const std::vector<std::pair<int, QString>> a = {{1, "All variables at temp lower bounds"},
                                                    {2, "All variables at midpoint of temp bounds"},
                                                    {3, "All variables at temp upper bounds"},
                                                    {4, "Read from Profile Points grid"},
                                                    {6, "Random"},
                                                    {9, "From last plot: minimum point"},
                                                    {10, "From last plot: maximum point"},
                                                    {11, "From last plot: set manually on slider"}};
    // The codes have gaps, so buttons are looked up by code and not by position: 5, 7 and 8 are
    // missing here, and 7 and 8 are the gradient choices of Point B.
    ASSERT_EQ(w->optA->buttons().size(), 8);
    for (const auto& [code, caption] : a) {
        ASSERT_NE(w->optA->button(code), nullptr) << code;
        EXPECT_EQ(w->optA->button(code)->text(), caption);
        // Codes 9, 10 and 11 take their point from the last plot and stay disabled until there is
        // one.
        EXPECT_EQ(w->optA->button(code)->isEnabled(), code < 9) << code;
    }
    const std::vector<std::pair<int, QString>> b = {{1, "All variables at temp lower bounds"},
                                                    {2, "All variables as midpoint of temp bounds"},
                                                    {3, "All variables at upper temp bounds"},
                                                    {4, "Read from Profile Points grid"},
                                                    {6, "Random"},
                                                    {7, "Gradient direction at Point A"},
                                                    {8, "Reverse gradient direction at Point A"}};
    ASSERT_EQ(w->optB->buttons().size(), 7);
    for (const auto& [code, caption] : b)
        EXPECT_EQ(w->optB->button(code)->text(), caption);
    EXPECT_TRUE(w->optAStaticVLB->isChecked());
    EXPECT_TRUE(w->optBVUB->isChecked());

    // The grid: one row per variable, the title row from the format string.
    QAbstractItemModel* m = w->fgrdProfilePoints->model();
    EXPECT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "            Point A ");
    EXPECT_EQ(cell(w, 2, 1), "Y");
    // A starts at the lower bounds, so Y is -5; B starts at the upper ones, so X is 10. The
    // minimum point in column 6 is unknown until a plot.
    EXPECT_EQ(cell(w, 2, 3), "-5.E+00");
    EXPECT_EQ(cell(w, 1, 4), "1.E+01");
    EXPECT_EQ(cell(w, 1, 6), "n.a.");

    // The chart: 101 zeros, labelled every 10 points from 0.
    EXPECT_EQ(points(w->grphProfile->values()).size(), 101);
    // The axis may reach past 0 and 100, which leaves room for markers at the ends. Anchoring the
    // ticks at 0 keeps the labels on 0, 10, 20 even when the axis begins below 0.
    EXPECT_LE(w->grphProfile->pointAxis()->min(), 0);
    EXPECT_GE(w->grphProfile->pointAxis()->max(), 100);
    EXPECT_EQ(w->grphProfile->pointAxis()->tickInterval(), 10);
    EXPECT_EQ(w->grphProfile->pointAxis()->tickAnchor(), 0);
    EXPECT_EQ(w->grphProfile->pointAxis()->titleText(), "Point Number (from Point A to Point B)");
    EXPECT_EQ(w->grphProfile->valueAxis()->titleText(), "Function Value");
    EXPECT_LT(w->grphProfile->valueAxis()->min(), 0) << "flat values are padded";
    EXPECT_GT(w->grphProfile->valueAxis()->max(), 0);
    // The slider ends one short of the 100 plot points.
    EXPECT_EQ(w->sldSelectPointNumber->maximum(), 99);
    EXPECT_EQ(w->sldSelectPointNumber->tickInterval(), 5);
}

TEST_F(frmProfileTest, APlotFillsTheChartTheLabelsAndTheGrid)
{
    frmProfile* w = openFromTheWorkshop();
    ASSERT_NE(w, nullptr);
    w->cmdPlotReplot->click();
    const QList<QPointF> line = points(w->grphProfile->values());
    ASSERT_EQ(line.size(), 101);
    // 2 X - Y from (0, -5) to (10, 5): 10 t + 5.
    EXPECT_DOUBLE_EQ(line[0].y(), 5);
    // The value at the upper bounds is 2 * 10 - 5 = 15, and at the lower bounds 2 * 0 + 5 = 5.
    EXPECT_DOUBLE_EQ(line[100].y(), 15);
    EXPECT_EQ(line[37].x(), 37);
    EXPECT_EQ(points(w->grphProfile->minimum()), (QList<QPointF>{QPointF(0, 5)}));
    EXPECT_EQ(points(w->grphProfile->maximum()).size(), 1);
    EXPECT_TRUE(points(w->grphProfile->errors()).isEmpty());
    // The minimum at point 0 and the maximum at point 100 stand wholly inside the plot, in the
    // window as it opened and in a narrower one.
    for (int width : {0, 560}) {
        // Width 0 stands for the size the window opened with; only the second round resizes it.
        if (width)
            w->parentWidget()->resize(width, w->parentWidget()->height());
        settle();
        expectMarkerInside(w->grphProfile, w->grphProfile->minimum());
        expectMarkerInside(w->grphProfile, w->grphProfile->maximum());
    }
    // Fitted to 5 to 15, in steps of 2.
    EXPECT_EQ(w->grphProfile->valueAxis()->min(), 4);
    // Steps of 2 from 4 to 16 make 6 intervals and so 7 ticks.
    EXPECT_EQ(w->grphProfile->valueAxis()->max(), 16);
    EXPECT_EQ(w->grphProfile->valueAxis()->tickCount(), 7);
    EXPECT_EQ(w->lblMinValue->text(), "Min function value profiled: 5.E+00");
    EXPECT_EQ(w->lblMaxValue->text(), "Max function value profiled: 1.5E+01");
    // Both variables move by 10 from A to B, so the length is the square root of 200, about
    // 14.1421.
    EXPECT_EQ(w->lblLineLength->text(), "1.41421E+01");
    EXPECT_EQ(w->lblNumErrors->text(), "0");
    // The minimum is at point 0 with X = 0, the maximum at point 100 with Y = 5.
    EXPECT_EQ(cell(w, 1, 6), "0.E+00");
    EXPECT_EQ(cell(w, 2, 7), "5.E+00");
    for (QRadioButton* o : {w->optASeqMinPt, w->optASeqMaxPt, w->optASeqSlider})
        EXPECT_TRUE(o->isEnabled());

    // The next plot from the maximum point towards the midpoint, chosen with the options.
    w->optASeqMaxPt->click();
    w->optBVMid->click();
    w->cmdPlotReplot->click();
    EXPECT_EQ(cell(w, 1, 3), "1.E+01");
    EXPECT_EQ(cell(w, 1, 4), "5.E+00");
    // At the new Point B the value is 2 * 5 - 0 = 10.
    EXPECT_DOUBLE_EQ(points(w->grphProfile->values())[100].y(), 10);
}

TEST_F(frmProfileTest, AChildSwitchAndBackKeepsThePlot)
{
    frmProfile* w = openFromTheWorkshop();
    ASSERT_NE(w, nullptr);
    w->cmdPlotReplot->click();
    activate(workshop);
    ASSERT_EQ(activeChild(), workshop);
    activate(w); // no prompt is scripted: none may show
    EXPECT_EQ(activeChild(), w);
    // A reset would have left zeros here, so 15 shows that the plot survived; likewise the option
    // below would be disabled.
    EXPECT_DOUBLE_EQ(points(w->grphProfile->values())[100].y(), 15);
    EXPECT_EQ(w->lblLineLength->text(), "1.41421E+01");
    EXPECT_TRUE(w->optASeqMinPt->isEnabled());
}

TEST(ProfileChart, TheValueAxisFitsTheValuesInRoundSteps)
{
    struct Case {
        double low;
        double high;
        AxisRange range;
    };
    for (const Case& c : {Case{5, 15, {4, 16, 7}}, Case{0, 0, {-1, 1, 5}}, Case{1e10, 1e10, {9e9, 1.1e10, 5}},
                          Case{-3, -3, {-4, -2, 5}}, Case{-1e10, 1e10, {-1.5e10, 1.5e10, 7}},
                          Case{0.001, 0.002, {0.0008, 0.0022, 8}}}) {
        const AxisRange r = FittedValueRange(c.low, c.high);
        // The ends are compared with a relative tolerance, as values like 0.0008 are not exact in
        // binary; the small absolute part covers an end of zero.
        EXPECT_NEAR(r.from, c.range.from, 1e-9 * std::fabs(c.range.from) + 1e-15) << c.low << " " << c.high;
        EXPECT_NEAR(r.to, c.range.to, 1e-9 * std::fabs(c.range.to) + 1e-15) << c.low << " " << c.high;
        EXPECT_EQ(r.ticks, c.range.ticks) << c.low << " " << c.high;
        // No tolerance here: the range has to contain both values, or a point would fall outside
        // the plot.
        EXPECT_LE(r.from, c.low);
        EXPECT_GE(r.to, c.high);
    }
}

TEST_F(frmProfileTest, ChangedBoundsResetOnceToTheDefaults)
{
    frmProfile* w = openFromTheWorkshop();
    ASSERT_NE(w, nullptr);
    w->sstProfile->setCurrentIndex(1);
    // The point count and both sources are moved off their defaults, so that the checks after the
    // reset can tell a return to them from no change at all.
    w->txtNumPlotPts->setText("40");
    w->optAStaticVMP->click();
    w->optBRandom->click();
    w->sstProfile->setCurrentIndex(0);
    w->cmdPlotReplot->click();
    ASSERT_EQ(points(w->grphProfile->values()).size(), 41);
    activate(workshop);
    // The upper bound of Y goes from 5 to 4 while the workshop is in front, so the profile notices
    // it only when it is activated again.
    Vars[1].TempUprBnd = 4;
    ReactivatingPrompts prompts;
    // Leaving and re-entering the window while the message is up activates it a second time before
    // the reset is finished. If that started another reset, message() would be called again; only
    // one answer is scripted.
    prompts.during = [&] {
        activate(workshop);
        activate(w);
    };
    prompts.answer(Answer::OK, "1 temporary bounds have changed. Resetting the profile.");
    activate(w);
    EXPECT_EQ(prompts.shown().size(), 1u) << "closing the message starts no second reset";
    EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    EXPECT_EQ(w->txtNumPlotPts->text(), "100");
    EXPECT_TRUE(w->optAStaticVLB->isChecked());
    EXPECT_TRUE(w->optBVUB->isChecked());
    EXPECT_FALSE(w->optASeqMinPt->isEnabled());
    for (const QPointF& p : points(w->grphProfile->values()))
        EXPECT_EQ(p.y(), 0);
    // Back to 100 plot points, so 101 values, all zero, where the plot had 41.
    EXPECT_EQ(points(w->grphProfile->values()).size(), 101);
    EXPECT_TRUE(points(w->grphProfile->minimum()).isEmpty());
    // Point B follows the new upper bound of Y, so the reset takes the changed bounds and does not
    // merely restore old texts.
    EXPECT_EQ(cell(w, 2, 4), "4.E+00");
    EXPECT_EQ(cell(w, 2, 7), "n.a.");
    EXPECT_EQ(w->lblMaxValue->text(), "");
    EXPECT_EQ(w->lblLineLength->text(), "0");
}

TEST_F(frmProfileTest, TheNumberOfPlotPointsIsCheckedOnceAndAgainByPlot)
{
    frmProfile* w = openFromTheWorkshop();
    ASSERT_NE(w, nullptr);
    w->sstProfile->setCurrentIndex(1);
    w->txtNumPlotPts->setFocus();
    settle();
    // One above the upper limit of 1000.
    w->txtNumPlotPts->setText("1001");
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "Must be integer between 20 and 1000");
        // Leaving the box triggers the check. After the message the focus has to be back in the
        // box, on the same tab, with the text ready to be corrected.
        w->optAStaticVMP->setFocus(); // the focus moves on inside the window
        settle();
        EXPECT_EQ(prompts.last().title, "Varnix: Number of Plot Points");
        EXPECT_EQ(w->sstProfile->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), w->txtNumPlotPts);
    }
    w->sstProfile->setCurrentIndex(0);
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "Must be integer between 20 and 1000");
        // Plot checks the text again by itself, since the wrong number is still in the box. It
        // asks once, plots nothing and turns to the setup tab where the box can be seen.
        w->cmdPlotReplot->click();
        settle();
        EXPECT_EQ(prompts.shown().size(), 1u);
        EXPECT_FALSE(w->profiler().ChartPlotted) << "nothing plotted";
        EXPECT_EQ(w->sstProfile->currentIndex(), 1);
    }
    // Text that is no number gets its own message instead of the one about the limits.
    w->txtNumPlotPts->setText("abc");
    {
        ScriptedPrompts prompts;
        prompts.answer(Answer::OK, "Input must be numeric!");
        w->cmdPlotReplot->click();
        settle();
        EXPECT_EQ(prompts.shown().size(), 1u);
    }
    w->txtNumPlotPts->setText("50.5");
    w->cmdPlotReplot->click();
    settle();
    // A fraction is accepted without a message, and the box then shows the whole number used: 50,
    // which gives 51 values and a label every 5 points.
    EXPECT_EQ(w->txtNumPlotPts->text(), "50");
    EXPECT_EQ(points(w->grphProfile->values()).size(), 51);
    EXPECT_EQ(w->grphProfile->pointAxis()->tickInterval(), 5);
}

TEST_F(frmProfileTest, AnyMouseReleaseOnTheSliderCopiesItsPosition)
{
    frmProfile* w = openFromTheWorkshop();
    ASSERT_NE(w, nullptr);
    w->sldSelectPointNumber->setValue(37);
    // A release without a press before it, and with the right button, is enough to copy the
    // position; no plot is needed either.
    QTest::mouseRelease(w->sldSelectPointNumber, Qt::RightButton);
    EXPECT_EQ(w->txtNextPointA->text(), "37");
    w->cmdPlotReplot->click();
    // Set after the plot, because plotting puts the slider back to its start.
    w->sldSelectPointNumber->setValue(60);
    QTest::mouseRelease(w->sldSelectPointNumber, Qt::LeftButton);
    EXPECT_EQ(w->txtNextPointA->text(), "60");
    w->optASeqSlider->click();
    w->cmdPlotReplot->click();
    // Point A is point 60 of the last plot: X = 6, Y = 1.
    EXPECT_EQ(cell(w, 1, 3), "6.E+00");
    // On the last line from (0, -5) to (10, 5), point 60 has Y = -5 + 6 = 1.
    EXPECT_EQ(cell(w, 2, 3), "1.E+00");
    EXPECT_EQ(w->txtNextPointA->text(), "0") << "a plot sets the slider up again";
}

TEST_F(frmProfileTest, SeeErrorsWithoutErrors)
{
    frmProfile* w = openFromTheWorkshop();
    ASSERT_NE(w, nullptr);
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "No errors recorded.");
    // Without a recorded error the button answers with a message, so exactly one prompt is
    // scripted.
    w->cmdErrors->click();
    EXPECT_EQ(prompts.last().icon, Icon::Exclamation);
    EXPECT_EQ(prompts.last().title, "Varnix");
}

TEST_F(frmProfileTest, HelpAndExit)
{
    frmProfile* w = openFromTheWorkshop();
    ASSERT_NE(w, nullptr);
    // An upper bound of 1 means two elements, X and Y; -1 after Exit means the array is empty.
    // Closing the window thus clears both shared points.
    EXPECT_EQ(SafeUBound(ProfilerPointA), 1);
    w->cmdHelp->click();
    ASSERT_TRUE(frmHelp::IsLoaded());
    EXPECT_EQ(frmHelp::Get()->contextShown(), 50);
    // Help is closed in between, so that its being loaded again can only come from the second
    // button.
    frmHelp::Unload();
    settle();
    w->cmdPtsHelp->click();
    ASSERT_TRUE(frmHelp::IsLoaded());
    EXPECT_EQ(frmHelp::Get()->contextShown(), 50);
    w->cmdExit->click();
    settle();
    EXPECT_FALSE(frmProfile::IsLoaded());
    EXPECT_EQ(SafeUBound(ProfilerPointA), -1);
    EXPECT_EQ(SafeUBound(ProfilerPointB), -1);
}

TEST_F(frmProfileTest, AnotherConstraintFromTheWorkshopSetsTheWindowUpAgain)
{
    frmProfile* w = openFromTheWorkshop(0);
    ASSERT_NE(w, nullptr);
    w->cmdPlotReplot->click();
    // The open window is reused and not replaced, so pointers to it stay valid.
    EXPECT_EQ(openFromTheWorkshop(1), w);
    EXPECT_EQ(w->windowTitle(), "Function Profile for Constraint: CAP");
    // Only X appears in CAP, so the grid has a single row, while LIM had two. The plot of LIM does
    // not count for CAP, and the options that need a plot are disabled again.
    EXPECT_EQ(w->fgrdProfilePoints->model()->rowCount(), 1);
    EXPECT_FALSE(w->optASeqMinPt->isEnabled());
    // The profile window in front when the action runs again for the same constraint.
    activate(w);
    // Opened directly and checked without settle(): the window is already in front, so the title
    // has to change within Open itself, from CAP to LIM, and not through a later activation.
    frmProfile::Open(c_Const, 0);
    EXPECT_EQ(w->windowTitle(), "Function Profile for Constraint: LIM");
}
