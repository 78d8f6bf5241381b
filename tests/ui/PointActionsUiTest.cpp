// The Points Workshop's "Perform Action >" inside the main window, offscreen: random sampling
// with the real progress window (the main window and its menu items restored, the special point
// shown again, the window refusing to close or to start anything else meanwhile), the x% box
// through its dialog, reading a point into the user-defined list, the near-feasible search
// through the real consensus dialog, and the Objectives Workshop showing an objective's best point.
#include "analysis/AnalysisSettings.h"
#include "analysis/frmFeasible.h"
#include "analysis/frmHistogram.h"
#include "core/frmProgress.h"
#include "points/PointEvaluation.h"
#include "points/PointsWorkshop.h"
#include "points/frmPointXPercentBox.h"
#include "points/frmPointsWorkshop.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/ModalActions.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/AnalysisWindowsFixture.h"
#include "workshops/GridView.h"
#include "workshops/WorkshopLists.h"
#include "workshops/frmSortObjectives.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace varnix;
using platform::Answer;
using testing_support::ModalActions;
using testing_support::ScriptedPrompts;

namespace {

// X in [0, 10], Y in [0, 10]; ENOUGH: X + Y >= 4; objective COST: X.
const char* const kModel = R"(NAME          ACTIONS
ROWS
 N  COST
 G  ENOUGH
COLUMNS
    X         COST         1.0   ENOUGH       1.0
    Y         ENOUGH       1.0
RHS
    RHS       ENOUGH       4.0
BOUNDS
 UP BND       X           10.0
 UP BND       Y           10.0
ENDATA
)";

// Scripted prompts that also answer, unscripted, what depends on the random draws (the notices
// of special points and the sampling report), and run `atQuestion` when the interior question
// shows.
class ActionPrompts : public ScriptedPrompts {
public:
    // The random notices are caught before the script is consulted, so however many of them the
    // draws produce, none uses up a scripted answer. A test queues answers for the fixed messages
    // only.
    platform::Answer message(const platform::MessageRequest& r) override
    {
        if (r.text.rfind("This point ", 0) == 0 || r.text.rfind("A new point", 0) == 0 ||
            r.text.rfind("There were", 0) == 0) {
            reports.push_back(r.text);
            return Answer::OK;
        }
        if (atQuestion && r.text.rfind("Would you like to use interior points?", 0) == 0) {
            // The member is emptied before the call, so a question raised while the action runs,
            // or in a later sampling, goes straight to the script and cannot start the action
            // again.
            auto act = std::exchange(atQuestion, nullptr);
            act();
        }
        // The question still needs an answer of its own. Messages raised by atQuestion reach the
        // script first, so a test queues their answers ahead of the one for the question.
        return ScriptedPrompts::message(r);
    }
    // Texts in the order they came; the tests look at the last one.
    std::vector<std::string> reports;
    std::function<void()> atQuestion;
};

// The whole text, as the script is given it; the override above compares only its first sentence.
const char* const kQuestion = "Would you like to use interior points?  Doing so will generate more points toward "
                              "the centre of the temp variable bounds";

// Fixture on a model of two variables and one constraint, small enough for the expected bounds and
// points to be worked out by hand.
class PointActionsUiTest : public testing_support::AnalysisWindowsFixture {
protected:
    void SetUp() override
    {
        AnalysisWindowsFixture::SetUp();
        ResetPointStore();
        // The points and the choice of source are globals that outlive a test, so each test starts
        // with no current or closest point and with the first special point as its source.
        CurrentPoint = {};
        ClosestPoint = {};
        SelectedPointTitle = "none";
        PointSourceKind = PointSource::Special;
        PointSourceIndex = 0;
        loadMps(kModel);
        window->EnableMenus();
        window->EnableGettingAModel();
        // Few segments keep a sampling short. Like the model, the number is in place before a test
        // opens the workshop.
        NumLineSegments = 20;
    }
    void TearDown() override
    {
        AnalysisWindowsFixture::TearDown();
        ResetPointStore();
        // Takes back the segment count of SetUp, so that it does not reach the tests that follow.
        InitAnalysisSettings();
    }

    frmPointsWorkshop* open()
    {
        // Goes through the menu item, as a user would, and lets the pending events run before the
        // form is handed out.
        window->menuItem("mnuWSPoints")->trigger();
        settle();
        return frmPointsWorkshop::Get();
    }

    // Chooses the action and presses Enter in the list.
    static void perform(frmPointsWorkshop* w, int action)
    {
        // The key press is handled before keyClick returns, so the whole action, with its
        // questions and dialogs, is over when this method ends. Prompts, dialog handlers and
        // timers must therefore be set up before the call.
        w->cboPointAction->setCurrentIndex(action);
        w->cboPointAction->setFocus();
        QTest::keyClick(w->cboPointAction, Qt::Key_Return);
    }

    // One of the items that load a model stands here for the ones disabled during a long
    // operation.
    bool sourceItemsEnabled() const { return window->menuItem("mnuFileStartMPS")->isEnabled(); }

    // Installed before any window shows a point.
    ActionPrompts prompts;
};

} // namespace

TEST_F(PointActionsUiTest, SamplingShowsTheClosestPointAndGivesTheMainWindowBack)
{
    frmPointsWorkshop* w = open();
    // The closest point is chosen before the sampling, so the checks at the end show that the same
    // choice is displayed again with its new point.
    w->cboTitle->setCurrentIndex(PointChoice::Closest);
    // Both start as the opposite of what is expected, so the test also fails if the question never
    // comes.
    bool minimisedAtQuestion = false, itemsAtQuestion = true;
    prompts.atQuestion = [&] {
        minimisedAtQuestion = window->isMinimized();
        itemsAtQuestion = sourceItemsEnabled();
    };
    prompts.answer(Answer::No, kQuestion);
    perform(w, PointAction::RandomSampling);
    EXPECT_TRUE(minimisedAtQuestion);
    EXPECT_FALSE(itemsAtQuestion);
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(sourceItemsEnabled());
    EXPECT_FALSE(frmProgress::IsLoaded());
    ASSERT_FALSE(prompts.reports.empty());
    // rfind from position 0 tests how the text begins; what follows the first sentence depends on
    // the draws and is not compared.
    EXPECT_EQ(prompts.reports.back().rfind("A new point closest to feasibility has been recorded.", 0), 0u);
    EXPECT_TRUE(CurrentPoint.Defined) << "item 8 shows the new closest point";
    EXPECT_EQ(w->cboTitle->currentIndex(), PointChoice::Closest);
    EXPECT_TRUE(w->fgrdPoint->isVisible());
}

TEST_F(PointActionsUiTest, TheProgressWindowShowsOnlyOnceTheInteriorQuestionIsAnswered)
{
    frmPointsWorkshop* w = open();
    // Counts the progress window's shows.
    struct Shows : QObject {
        // Goes up with each show event, so a window shown, hidden and shown again would count as
        // two.
        int count = 0;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            // A filter on the application receives the events of every object, so the window is
            // picked out by its object name.
            if (e->type() == QEvent::Show && o->objectName() == "frmProgress")
                ++count;
            // False passes the event on, so the windows behave as they would without the filter.
            return false;
        }
    } shows;
    // Installed on the application because the progress window is created only during the action,
    // when it would be too late to attach to it.
    qApp->installEventFilter(&shows);
    // -1 is no possible count, so a question that was never asked cannot pass for zero shows.
    int showsAtQuestion = -1;
    prompts.atQuestion = [&] { showsAtQuestion = shows.count; };
    prompts.answer(Answer::No, kQuestion);
    perform(w, PointAction::RandomSampling);
    qApp->removeEventFilter(&shows);
    EXPECT_EQ(showsAtQuestion, 0);
    EXPECT_EQ(shows.count, 1) << "shown for the sampling itself";
    EXPECT_FALSE(frmProgress::IsLoaded());
}

TEST_F(PointActionsUiTest, WhileSamplingTheWindowRefusesToCloseToActAndToEdit)
{
    frmPointsWorkshop* w = open();
    const char* busy = "A long operation is running. Wait until it ends, or press Stop in its progress window.";
    // Three clicks, three refusals with the same text: hence three busy answers in the script,
    // ahead of the one for the question.
    prompts.atQuestion = [&] {
        w->cmdExit->click();
        w->cmdAction->click();
        w->cmdEdit->click();
    };
    prompts.answer(Answer::OK, busy).answer(Answer::OK, busy).answer(Answer::OK, busy);
    prompts.answer(Answer::No, kQuestion);
    perform(w, PointAction::RandomSampling);
    // Checked after the sampling has ended: the clicks were dropped, not kept and carried out
    // later.
    EXPECT_TRUE(frmPointsWorkshop::IsLoaded());
    EXPECT_FALSE(w->InEditMode());
    // Afterwards it closes as usual.
    w->cmdExit->click();
    settle();
    EXPECT_FALSE(frmPointsWorkshop::IsLoaded());
}

TEST_F(PointActionsUiTest, TheBoxDialogSetsTheTemporaryBoundsAndTheGridShowsThem)
{
    frmPointsWorkshop* w = open();
    // The middle of X's bounds 0 and 10 is 5. Entering 20 puts the new bounds 1 to either side of
    // it, at 4 and 6.
    w->cboTitle->setCurrentIndex(PointChoice::TempMiddle);
    ModalActions user;
    user.when("frmPointXPercentBox", [](QWidget* d) {
        auto* box = static_cast<frmPointXPercentBox*>(d);
        box->txtPercent->setText("20");
        QTest::keyClick(box->txtPercent, Qt::Key_Return);
    });
    perform(w, PointAction::PercentBox);
    EXPECT_DOUBLE_EQ(Vars[0].TempLwrBnd, 4);
    EXPECT_DOUBLE_EQ(Vars[0].TempUprBnd, 6);
    QAbstractItemModel* m = w->fgrdPoint->mainView()->model();
    // Row 0 is X and column 3 its temporary lower bound, read from the model behind the grid in
    // the form the user sees.
    EXPECT_EQ(m->data(m->index(0, 3)).toString(), "4.E+00") << "the grid shows the bounds now in force";

    // A point that is not defined (no user-defined point yet): no dialog.
    w->cboTitle->setCurrentIndex(PointChoice::UserDefined);
    prompts.answer(Answer::OK, "Can not set a box around this point.  This point is currently invalid.");
    perform(w, PointAction::PercentBox);
    // Still the bound of the first box: the refused action changed nothing.
    EXPECT_DOUBLE_EQ(Vars[0].TempLwrBnd, 4);
}

TEST_F(PointActionsUiTest, FlatnessAnalysesTheObjectiveInsideTheBoxAndShowsItsSlopes)
{
    CurrentObj = 0;
    frmPointsWorkshop* w = open();
    w->cboTitle->setCurrentIndex(PointChoice::TempMiddle);
    ModalActions user;
    // Done is pressed with the percentage the dialog opens with, which gives half a unit to either
    // side of 5, so 4.5 to 5.5.
    user.when("frmPointXPercentBox", [](QWidget* d) { static_cast<frmPointXPercentBox*>(d)->cmdDone->click(); });
    perform(w, PointAction::ObjectiveFlatness);
    EXPECT_DOUBLE_EQ(Vars[0].TempLwrBnd, 4.5);
    EXPECT_DOUBLE_EQ(Vars[0].TempUprBnd, 5.5);
    const std::vector<frmHistogram*> charts = frmHistogram::Loaded();
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0]->windowTitle(), "Slope Histogram: COST");
    // The question mark is what the text holds before an analysis.
    EXPECT_NE(Objs[0].StatText, "?") << "the objective was analysed";
}

TEST_F(PointActionsUiTest, AReadPointBecomesTheThirdUserPointAndIsShown)
{
    engine_test::TempWorkFolder folder;
    const std::string path = folder.file("point.txt");
    engine_test::writeFile(path, "X,\t3\r\nY,\t1.5\r\n");
    // Two points are stored before the workshop opens, so the one read from the file lands at
    // index 2. Their values differ from the file's, so showing one of them by mistake would be
    // noticed.
    for (const char* name : {"first", "second"}) {
        PointData p;
        p.Defined = true;
        p.Name = name;
        p.Values = {1, 1};
        UserPoints.push_back(p);
    }
    frmPointsWorkshop* w = open();
    prompts.answerOpenFile(path);
    perform(w, PointAction::ReadFromFile);
    EXPECT_EQ(w->cboTitle->currentIndex(), PointChoice::UserDefined);
    EXPECT_EQ(w->cboTitleSub->currentIndex(), 2);
    // The number in the name counts from 0, so the third point is number 2, the same as its index
    // in the list.
    EXPECT_EQ(w->cboTitleSub->currentText(), "user-defined point number 2");
    EXPECT_EQ(CurrentPoint.Name, "user-defined point number 2");
    EXPECT_EQ(CurrentPoint.Values, (std::vector<double>{3, 1.5}));
    EXPECT_EQ(PointSourceKind, PointSource::User);
    EXPECT_EQ(PointSourceIndex, 2);
}

TEST_F(PointActionsUiTest, TheNearFeasibleSearchRunsAfterGoAndShowsTheClosestPoint)
{
    // With both variables at most 1, X + Y reaches 2 at the most, short of the 4 that ENOUGH asks
    // for. A feasible point must therefore lie outside the temporary bounds.
    for (VarData& v : Vars)
        v.TempUprBnd = 1;   // every start is infeasible
    frmPointsWorkshop* w = open();
    prompts.answer(Answer::OK, "Near-feasible point found.");
    // Queued before the action because perform does not return until the search is over. The timer
    // fires in the event loop that runs while the dialog waits for the user.
    QTimer::singleShot(0, [] {
        frmFeasible* d = frmFeasible::Get();
        EXPECT_EQ(d->lblProgress->text(), "Set parameters for finding a near-feasible point.");
        d->txtTolerance->setText("0.001");
        d->txtMoveTol->setText("0.0001");
        d->cmdGo->click();
    });
    perform(w, PointAction::NearFeasiblePoint);
    EXPECT_EQ(w->cboTitle->currentIndex(), PointChoice::Closest);
    ASSERT_TRUE(CurrentPoint.Defined);
    EXPECT_EQ(CurrentPoint.NINF, 0);
    EXPECT_EQ(w->lblSINF->text(), "This point is feasible");
    EXPECT_FALSE(frmProgress::IsLoaded());
    ASSERT_FALSE(prompts.reports.empty());
    EXPECT_EQ(prompts.reports.back().rfind("This point has been made the point closest to feasibility.", 0), 0u);
}

TEST_F(PointActionsUiTest, ClosingTheConsensusDialogCancelsTheSearch)
{
    frmPointsWorkshop* w = open();
    // A copy, since the search works on the global point that the last checks compare with it.
    const PointData closest = ClosestPoint;   // the lower bounds, shown at opening
    // Forgets what was shown while the workshop opened, so the final check for no messages covers
    // the cancelled search alone.
    prompts.clear();
    QTimer::singleShot(0, [] { frmFeasible::Get()->close(); });
    perform(w, PointAction::NearFeasiblePoint);
    // The closest point is chosen after a cancelled search too, with its values as they were.
    EXPECT_EQ(w->cboTitle->currentIndex(), PointChoice::Closest);
    EXPECT_EQ(ClosestPoint.Values, closest.Values);
    EXPECT_FALSE(frmProgress::IsLoaded());
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(PointActionsUiTest, TheObjectivesWorkshopShowsTheBestPointOfItsObjective)
{
    frmSortObjectives* o = frmSortObjectives::Open();
    ASSERT_NE(o, nullptr);
    o->cboAction->setCurrentIndex(ObjectiveAction::ShowBestPoint);
    o->cmdAction->click();
    settle();
    ASSERT_TRUE(frmPointsWorkshop::IsLoaded());
    frmPointsWorkshop* w = frmPointsWorkshop::Get();
    EXPECT_EQ(activeChild(), w);
    EXPECT_EQ(w->cboTitle->currentIndex(), PointChoice::BestFound);
    EXPECT_EQ(w->txtPointDescription->toPlainText().toStdString(), kNoSamplingDescription);

    // After sampling, the best found point of COST.
    prompts.answer(Answer::No, kQuestion);
    perform(w, PointAction::RandomSampling);
    // Moves away from the best point first, so that only the second click in the Objectives
    // Workshop can bring the choice back.
    w->cboTitle->setCurrentIndex(PointChoice::BoundsLower);
    o->cmdAction->click();
    settle();
    EXPECT_EQ(w->cboTitle->currentIndex(), PointChoice::BestFound);
    EXPECT_TRUE(CurrentPoint.Defined);
    // Index 0 is COST, the model's only objective.
    EXPECT_EQ(CurrentPoint.Values, BestFoundPoints[0].Values);
}
