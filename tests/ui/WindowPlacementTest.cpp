// Every window that the menus, the workshops and their actions open, with a model read through
// File > Retrieve MPS Model, in a main window that fills the screen as the program's does: each
// stands wholly inside its area as it shows and at the end of the step that showed it (a child
// window inside the main window's workspace; a window of its own inside the main window's frame,
// or on the screen while the main window is minimised). The suite runs on a screen of 1024 x 768
// and on one of 1280 x 1024 (tests/CMakeLists.txt). Then the statistics window's place among the
// child windows.
#include "analysis/AnalysisSettings.h"
#include "analysis/ConstraintConsensus.h"
#include "analysis/FeasibleDialog.h"
#include "analysis/frmFeasible.h"
#include "analysis/frmHistogram.h"
#include "analysis/frmConvexEnclosureResults.h"
#include "analysis/frmHistogramChoice.h"
#include "analysis/frmSample.h"
#include "core/ModelStore.h"
#include "core/frmProgress.h"
#include "core/frmStatistics.h"
#include "core/frmTrace.h"
#include "platform/TextViewer.h"
#include "points/PointStore.h"
#include "points/PointsWorkshop.h"
#include "points/frmPointFuncEvalErrs.h"
#include "points/frmPointsWorkshop.h"
#include "points/frmProfile.h"
#include "points/frmProfileError.h"
#include "points/frmUnassignedVarValues.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/ModalActions.h"
#include "tests/ui/MainWindowFixture.h"
#include "workshops/GridView.h"
#include "workshops/WorkshopHooks.h"
#include "workshops/WorkshopLists.h"
#include "workshops/frmSortConstraints.h"
#include "workshops/frmSortObjectives.h"
#include "workshops/frmSortVariables.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <set>

using namespace varnix;
using platform::Answer;
using testing_support::ModalActions;

namespace {

// Gives position, then size, for the failure messages: a rectangle at x 10, y 20 that is 300 wide
// and 200 high becomes "10,20 300x200".
std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// The text viewer is told by its type, every other window by its object name. These strings are
// what the tests compare with their lists of expected names.
std::string nameOf(const QWidget* w)
{
    if (qobject_cast<const platform::TextViewer*>(w))
        return "TextViewer";
    return w->objectName().toStdString();
}

// Answers every message: OK where the box has it, else No (no simplifying, no list of unbounded
// variables, no interior points); an open dialog takes the next queued file.
class AnswerEverything : public platform::Prompts {
public:
    // Installs itself and keeps the prompts it replaced, which the destructor puts back. Copying
    // is deleted because a copy's destructor would restore them a second time.
    AnswerEverything() : previous_(platform::setPrompts(this)) {}
    ~AnswerEverything() override { platform::setPrompts(previous_); }
    AnswerEverything(const AnswerEverything&) = delete;
    AnswerEverything& operator=(const AnswerEverything&) = delete;

    platform::Answer message(const platform::MessageRequest& r) override
    {
        using platform::Buttons;
        return r.buttons == Buttons::OK || r.buttons == Buttons::OKCancel ? Answer::OK : Answer::No;
    }
    std::optional<std::string> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<std::string> openFile(const platform::FileRequest&) override
    {
        // Each queued file is handed out once, in order, and an empty queue gives no file. A step
        // that needs a file must therefore push it before it triggers the menu.
        if (files.empty())
            return std::nullopt;
        std::string f = files.front();
        files.pop_front();
        return f;
    }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return std::nullopt; }
    void beep() override {}

    std::deque<std::string> files;

private:
    platform::Prompts* previous_;
};

// Looks at every window as the program shows it, and again at the end of the step that showed
// it: a child window must stand wholly inside the workspace, a window of its own inside the main
// window's frame (on the screen while the main window is minimised).
class PlacementWatch : public QObject {
public:
    // A filter on the application sees the events of widgets that the test holds no pointer to, so
    // new windows need no registration. The main window is kept as a plain pointer and must
    // outlive the watch.
    explicit PlacementWatch(frmMain* main) : main_(main) { qApp->installEventFilter(this); }
    ~PlacementWatch() override { qApp->removeEventFilter(this); }
    PlacementWatch(const PlacementWatch&) = delete;
    PlacementWatch& operator=(const PlacementWatch&) = delete;

    // The windows shown during `step` that are still shown, as they stand now.
    void checkShown(const std::string& step)
    {
        // A QPointer turns null when its widget is destroyed, so windows that were closed or
        // deleted during the step are passed over. They were still checked once, as they showed.
        for (const QPointer<QWidget>& w : shownInStep_)
            if (w && w->isVisible())
                check(w, "after " + step);
        // Clearing the list keeps each window with the step that showed it; a later step does not
        // measure it again unless it is shown anew.
        shownInStep_.clear();
    }

    // Names are entered before the geometry is tested, so a badly placed window still counts as
    // seen. The test compares this set with its list at the end.
    std::set<std::string> seen;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Not the shows of the window system (the main window coming back from its icon).
        if (e->type() == QEvent::Show && !e->spontaneous() && o->isWidgetType()) {
            // The isWidgetType test above makes this static cast valid. Buttons, labels and other
            // inner widgets get here too, and check turns them away.
            auto* w = static_cast<QWidget*>(o);
            if (check(w, "as it shows"))
                shownInStep_.push_back(w);
        }
        // The watch only observes: returning true would swallow the event before the widget
        // received it.
        return false;
    }

private:
    // False for a widget that is no window of the program's.
    bool check(QWidget* w, const std::string& when)
    {
        // Child windows come first because they are not top-level and would fail the isWindow test
        // below. Their geometry is relative to the workspace's viewport, so it is compared with
        // the viewport's own rectangle. In a workspace of 800 x 600, a window 200 wide at x 700
        // fails, as it would end at 900.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            // A child window outside a workspace has no area to be measured against, and one
            // without content has no name.
            if (!sub->mdiArea() || !sub->widget())
                return false;
            const std::string name = nameOf(sub->widget());
            seen.insert(name);
            const QRect area = sub->mdiArea()->viewport()->rect();
            EXPECT_TRUE(area.contains(sub->geometry()))
                << name << " " << when << ": " << text(sub->geometry()) << " outside the workspace " << text(area);
            return true;
        }
        // Drop-down lists, menus and tooltips are windows to Qt but may rightly reach past the
        // main window, so they are left out. The main window is the measure itself.
        if (!w->isWindow() || w == main_ || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            return false;
        const std::string name = nameOf(w);
        seen.insert(name);
        // Both rectangles are in screen coordinates. The frame geometry is used, not the inner
        // one, so that a title bar or border sticking out is noticed as well.
        const QRect area = main_->isMinimized() ? w->screen()->availableGeometry() : main_->frameGeometry();
        EXPECT_TRUE(area.contains(w->frameGeometry()))
            << name << " " << when << ": " << text(w->frameGeometry()) << " outside " << text(area);
        return true;
    }

    frmMain* main_;
    std::vector<QPointer<QWidget>> shownInStep_;
};

// Runs `act` once, as soon as `ready` holds: for the windows that wait in an event loop of
// their own without being modal.
void once(QObject* owner, std::function<bool()> ready, std::function<void()> act)
{
    // Owned by `owner`, so a timer whose condition never comes true goes away with it.
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ready = std::move(ready), act = std::move(act)] {
        if (!ready())
            return;
        // The timer is stopped before `act` runs, because `act` may process events and a
        // zero-interval timer would then fire again. It is deleted later, not at once, since this
        // code is being called from the timer's own signal.
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start(0);
}

// IsLoaded is asked first, so that Get is not called while no such window is loaded. This lets the
// condition be polled before the window exists.
template <class Window>
bool shown()
{
    return Window::IsLoaded() && Window::Get()->isVisible();
}

class WindowPlacement : public testing_support::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // As the program does (app/main.cpp).
        window->setGeometry(window->screen()->availableGeometry());
        // The main window reaches its final size, and the events of that are worked off, before
        // the watch is made. Otherwise windows could be measured against a frame that is still
        // changing.
        window->showMaximized();
        settle();
        watch = std::make_unique<PlacementWatch>(window.get());
    }
    void TearDown() override
    {
        // These are globals that outlive the fixture, so they are put back for the next test. The
        // watch goes before the base class tears down, as it holds a plain pointer to the main
        // window and would otherwise still be filtering events.
        WorkshopWindows() = {};
        frm_feasible::CalledFrom.clear();
        HaltSearch = BootstrapCancel = false;
        InitAnalysisSettings();
        watch.reset();
        ResetPointStore();
        MainWindowFixture::TearDown();
    }

    static void settle()
    {
        // Processing events alone can leave objects marked with deleteLater alive, since Qt ties
        // their deletion to the event loop's level. The second call is there for those.
        QCoreApplication::processEvents();
        testing_support::flushDeletes();
    }
    void step(const std::string& name, const std::function<void()>& act)
    {
        // Settling comes between the action and the check, so that windows are measured after any
        // move or resize still waiting in the event queue. An ASSERT that fails inside `act`
        // leaves only `act`; the check still follows.
        act();
        settle();
        watch->checkShown(name);
    }

    // Clicks the first data row of a workshop's grid, which makes its item current.
    static void clickFirstRow(GridView* grid)
    {
        QTableView* view = grid->mainView();
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // view. Model row 0 is the first data row, because the titles are not part of the model's
        // rows.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
    }
    template <class Workshop>
    static void perform(Workshop* w, std::int16_t action)
    {
        // The action constants are used as combo box indexes, so they must follow the order of the
        // entries in each workshop's list.
        w->cboAction->setCurrentIndex(action);
        w->cmdAction->click();
    }

    void loadModel();
    void menus();
    void constraintsWorkshop();
    void profile();
    void objectivesAndVariablesWorkshops();
    void pointsWorkshop();

    AnswerEverything prompts;
    ModalActions user;
    std::unique_ptr<PlacementWatch> watch;
};

void WindowPlacement::loadModel()
{
    // The file and both dialog clicks are queued first, because the dialogs open while the menu
    // action is still running. The message boxes in between are answered by `prompts`.
    prompts.files.push_back(std::string(VARNIX_EXAMPLES) + "/production.mps");
    user.click("frmSetDefaultBounds", "cmdOK");
    user.click("frmSetObjectiveSense", "cmdDone");
    step("File > Retrieve MPS Model", [this] { item("mnuFileStartMPS")->trigger(); });
    ASSERT_TRUE(ModelIsLoaded);
    NumLineSegments = 20;
}

void WindowPlacement::menus()
{
    step("Statistics", [this] { item("mnuStats")->trigger(); });
    step("File > Trace File > Open", [this] {
        item("mnuFileTraceOpen")->trigger();
        ASSERT_TRUE(frmTrace::IsLoaded());
        // Tracing is turned on to a file in the test's own folder, which gives the next step,
        // viewing the trace file, something to show.
        frmTrace::Get()->boFileName->setText(home.filePath("placement.trc"));
        frmTrace::Get()->opTraceOn->setChecked(true);
        frmTrace::Get()->cmdOK->click();
    });
    step("File > Trace File > View", [this] {
        // The viewer waits in its own event loop inside trigger(), so the closing has to be armed
        // beforehand. As it is closed by the end of the step, the viewer is measured only as it
        // shows.
        once(window.get(), [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<platform::TextViewer*>(w) && w->isVisible())
                    return true;
            return false;
        }, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<platform::TextViewer*>(w))
                    w->close();
        });
        item("mnuFileTraceView")->trigger();
    });
    // Nothing in this loop closes a window, so each one opens among those before it. Later parts
    // rely on that: the profile step takes its point from the Points Workshop opened here.
    for (const char* menu : {"mnuWSVariables", "mnuWSObjectives", "mnuWSConstraints", "mnuWSRegion", "mnuWSPoints",
                             "mnuSetSampling", "mnuSetHistShape", "mnuSetHistFuncVal", "mnuSetHistSlope",
                             "mnuSetHistLine", "mnuHelpIndex"})
        step(menu, [this, menu] { item(menu)->trigger(); });
}

void WindowPlacement::constraintsWorkshop()
{
    step("Workshops > Constraints", [this] { item("mnuWSConstraints")->trigger(); });
    ASSERT_TRUE(frmSortConstraints::IsLoaded());
    frmSortConstraints* w = frmSortConstraints::Get();
    clickFirstRow(w->fgrdConstraints);
    // The actions on a selected constraint need a current item, and the click on the first row is
    // what supplies it.
    ASSERT_GE(CurrentCon, 0);
    step("analyze selected constraint", [w] { perform(w, ConstraintAction::AnalyzeSelected); });
    ASSERT_TRUE(frmHistogramChoice::IsLoaded());
    step("the four histograms", [] {
        frmHistogramChoice* choice = frmHistogramChoice::Get();
        for (QPushButton* b : {choice->cmdShape, choice->cmdSlope, choice->cmdFunctionValue, choice->cmdLineLength})
            b->click();
    });
    // Four clicks must leave four windows loaded: each histogram gets a window of its own instead
    // of reusing the last one.
    EXPECT_EQ(frmHistogram::Loaded().size(), 4u);
    step("analyze all", [w] { perform(w, ConstraintAction::AnalyzeAll); });
    user.click("frmChangeSamplingBehavior", "cmdCancel");
    step("change convex sampling enclosure", [w] { perform(w, ConstraintAction::ChangeEnclosure); });
    // The help is opened from inside the equations window, so it is settled and checked here while
    // both are still up. The step's own check comes only after this window has closed.
    user.when("frmViewEquations", [this](QWidget* view) {
        view->findChild<QAction*>("mnuHelpHelp")->trigger();
        settle();
        watch->checkShown("the library's help");
        view->close();
    });
    step("show constraint equations", [w] { perform(w, ConstraintAction::ShowEquations); });
    // The enclosure: the three rows with an upper limit, from a point the consensus finds.
    for (FuncData& c : Cons)
        if (c.BoundType == c_LessThan)
            c.SamplingRole = c_Enclosure;
    // Waits for the feasibility window that the enclosure analysis opens, told by its caller's
    // name, and presses Go. It has to be armed before the step below, which does not come back
    // until that search is over.
    once(window.get(), [] { return shown<frmFeasible>() && frm_feasible::CalledFrom == "Bootstrap"; },
         [] { frmFeasible::Get()->cmdGo->click(); });
    step("analyze all functions in convex sampling enclosure", [w] { perform(w, ConstraintAction::AnalyzeEnclosure); });
    EXPECT_TRUE(frmConvexEnclosureResults::IsLoaded());
    step("the results' workshops", [] {
        frmConvexEnclosureResults* results = frmConvexEnclosureResults::Get();
        for (QPushButton* b : {results->cmdConWorkshop, results->cmdObjWorkshop, results->cmdVarWorkshop,
                               results->cmdConRegionWorkshop})
            b->click();
    });
}

void WindowPlacement::profile()
{
    // Takes over the workshop that constraintsWorkshop() opened and the constraint selected there,
    // so it cannot run on its own.
    frmSortConstraints* w = frmSortConstraints::Get();
    step("profile selected constraint", [w] { perform(w, ConstraintAction::Profile); });
    ASSERT_TRUE(frmProfile::IsLoaded());
    frmProfile* p = frmProfile::Get();
    step("Plot/Replot", [p] { p->cmdPlotReplot->click(); });
    // Shown directly, so that no plot has to fail first.
    step("the profile's error window", [p] { frmProfileError::Show(*p); });
    step("Set Point A to point showing in the Points Workshop", [p] { p->cmdGetPointAFromPtsWS->click(); });
}

void WindowPlacement::objectivesAndVariablesWorkshops()
{
    step("Workshops > Objectives", [this] { item("mnuWSObjectives")->trigger(); });
    frmSortObjectives* o = frmSortObjectives::Get();
    clickFirstRow(o->fgrdObjectives);
    // The dialog already met while loading opens again here and needs a click queued for this
    // opening too.
    user.click("frmSetObjectiveSense", "cmdDone");
    step("open the objective sense-setting window", [o] { perform(o, ObjectiveAction::OpenSenseWindow); });

    step("Workshops > Variables", [this] { item("mnuWSVariables")->trigger(); });
    frmSortVariables* v = frmSortVariables::Get();
    clickFirstRow(v->fgrdVariables);
    user.click("frmChangeABound", "cmdCancel");
    step("change bound on selected variable", [v] { perform(v, VariableAction::ChangeBound); });
    user.click("frmChangeBounds", "cmdCancel");
    step("change bounds on visible group", [v] { perform(v, VariableAction::ChangeVisibleBounds); });
    // This window waits in a loop without being modal, so a polling timer presses Cancel, not
    // `user`. Unlike in the enclosure step, the caller's name does not matter here.
    once(window.get(), [] { return shown<frmFeasible>(); }, [] { frmFeasible::Get()->cmdCancel->click(); });
    step("tighten current bounds via constraint consensus method",
         [v] { perform(v, VariableAction::TightenByConsensus); });
}

void WindowPlacement::pointsWorkshop()
{
    step("Workshops > Points", [this] { item("mnuWSPoints")->trigger(); });
    frmPointsWorkshop* p = frmPointsWorkshop::Get();
    // The percent box is set around the point chosen here, so the choice has to come before the
    // action.
    p->cboTitle->setCurrentIndex(PointChoice::TempMiddle);
    user.click("frmPointXPercentBox", "cmdCancel");
    step("reset temp bnds to x% around this point", [p] {
        p->cboPointAction->setCurrentIndex(PointAction::PercentBox);
        p->cmdAction->click();
    });
    // The error lists are filled by hand, one entry each, so the window can be shown without a
    // point whose evaluation really fails.
    CurrentPoint.ConErrs = {0};
    CurrentPoint.ObjErrs = {0};
    user.click("frmPointFuncEvalErrs", "cmdClose");
    step("the point's evaluation errors", [] { frmPointFuncEvalErrs::Show(1); });
    user.click("frmPointVarValuesNotSpecified", "cmdLwr");
    step("a point file without every variable", [] {
        // Every flag is false, so all variables count as unassigned and the dialog has to ask.
        // Both vectors have one entry per variable.
        std::vector<double> values(Vars.size(), 0.0);
        frmPointVarValuesNotSpecified::CompleteUnassigned(std::vector<bool>(Vars.size(), false), values);
    });
    // Last: the main window comes back from its icon.
    step("do random sampling to look for points of interest", [p] {
        p->cboPointAction->setCurrentIndex(PointAction::RandomSampling);
        p->cmdAction->click();
    });
}

} // namespace

TEST_F(WindowPlacement, EveryWindowStandsWhollyInsideItsArea)
{
    const QRect screen = window->screen()->availableGeometry();
    std::printf("on a screen of %dx%d\n", screen.width(), screen.height());
    // Later checks measure against the main window's frame, so the test stops here if that frame
    // is not the whole available screen.
    ASSERT_EQ(window->frameGeometry(), screen) << "the main window fills the screen";
    // The order matters: all the parts need the model, profile() needs the workshop and selection
    // left by constraintsWorkshop(), and the sampling that ends pointsWorkshop() minimises the
    // main window.
    loadModel();
    menus();
    constraintsWorkshop();
    profile();
    objectivesAndVariablesWorkshops();
    pointsWorkshop();
    const std::set<std::string> expected = {
        "frmSetDefaultBounds", "frmProgress", "frmSetObjectiveSense", "frmStatistics", "frmTrace", "TextViewer",
        "frmSortVariables", "frmSortObjectives", "frmSortConstraints", "frmRegion", "frmPointsWorkshop",
        "frmSample", "frmShape", "frmHistSetup", "frmHelp", "frmHistogramChoice", "frmHistogram",
        "frmChangeSamplingBehavior", "frmViewEquations", "frmLibraryHelp", "frmFeasible",
        "frmConvexEnclosureResults", "frmProfile", "frmProfileError", "frmChangeABound", "frmChangeBounds",
        "frmPointXPercentBox", "frmPointFuncEvalErrs", "frmPointVarValuesNotSpecified"};
    // The placement checks say nothing about a window that never opened, so each expected name
    // must have been seen. A window missing from the list does not fail here, yet its placement
    // was still checked.
    for (const std::string& name : expected)
        EXPECT_TRUE(watch->seen.count(name)) << name << " never showed";
}


namespace {

class StatisticsPlace : public testing_support::MainWindowFixture {
protected:
    // The shown child windows from the bottom to the top.
    std::vector<std::string> stacking() const
    {
        std::vector<std::string> names;
        // Qt lists this order from the bottom up, so the last name is the window in front. Hidden
        // child windows stay in Qt's list and are filtered out.
        for (QMdiSubWindow* sub : window->mdiArea()->subWindowList(QMdiArea::StackingOrder))
            if (sub->isVisible())
                names.push_back(nameOf(sub->widget()));
        return names;
    }
    // Needs an active child window with content at the time of the call, as both pointers are
    // followed directly.
    std::string active() const { return nameOf(window->mdiArea()->activeSubWindow()->widget()); }
    static void settle()
    {
        QCoreApplication::processEvents();
        testing_support::flushDeletes();
    }
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(StatisticsPlace, KeepsItsPlaceWhenAnotherWindowClosesOrASetupDialogOpens)
{
    // The model is loaded straight into the store, without the menu and its dialogs, so the menus
    // have to be enabled by hand before they can be triggered.
    engine_test::loadMpsFile(std::string(VARNIX_EXAMPLES) + "/production.mps");
    window->EnableMenus();
    for (const char* menu : {"mnuStats", "mnuWSVariables", "mnuWSConstraints"})
        item(menu)->trigger();
    settle();
    // The windows stack in the order they were opened. This is an ASSERT because everything below
    // is judged against this starting order.
    ASSERT_EQ(stacking(), (Names{"frmStatistics", "frmSortVariables", "frmSortConstraints"}));

    // Closes the front window. Were the statistics window raised by that, the list would read
    // frmSortVariables, frmStatistics instead.
    frmSortConstraints::Get()->cmdExit->click();
    settle();
    EXPECT_EQ(stacking(), (Names{"frmStatistics", "frmSortVariables"}));
    EXPECT_EQ(active(), "frmSortVariables") << "the window in front becomes the active one";

    // The setup dialog is itself a child window: it must come up on top without disturbing the two
    // below, and cancelling it must hand activity back to the Variables Workshop.
    item("mnuSetSampling")->trigger();
    settle();
    EXPECT_EQ(stacking(), (Names{"frmStatistics", "frmSortVariables", "frmSample"}));
    frmSample::Get()->cmdCancel->click();
    settle();
    EXPECT_EQ(stacking(), (Names{"frmStatistics", "frmSortVariables"}));
    EXPECT_EQ(active(), "frmSortVariables");
}
