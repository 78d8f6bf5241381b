// The consensus dialog "Con. Consensus": its design, Go's checks, the waiting protocol of its
// callers, Cancel and the title bar's close during a wait and during a run, and Go ignored
// while its own run goes on.
#include "analysis/AnalysisSettings.h"
#include "analysis/ConstraintConsensus.h"
#include "analysis/FeasibleDialog.h"
#include "analysis/VariablesWorkshopHooks.h"
#include "analysis/frmFeasible.h"
#include "core/Busy.h"
#include "core/frmHelp.h"
#include "platform/NumberFormat.h"
#include "tests/analysis/TighteningSupport.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/ui/MainWindowFixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace varnix;
using platform::Answer;
using testing_support::flushDeletes;
using testing_support::ScriptedPrompts;
using tightening_test::Row;

namespace {

// Negated as the lower side of an "L" row, so that only the row's upper side restricts the
// variables.
constexpr double kInf = 1e10;

// The settings, the halt flags, CalledFrom and Done are globals that outlive both the dialog and
// the test. The fixture puts them back around each test, so a test may change them freely and
// still start from known values.
class FeasibleDialog : public testing_support::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Done and CalledFrom carry the waiting protocol between the dialog and its callers. A
        // value left by an earlier test could pass for the result of this one, so both start
        // empty.
        frm_feasible::CalledFrom.clear();
        frm_feasible::Done = false;
    }
    void TearDown() override
    {
        // The tests hand over the address of a local progress object and hooks that capture locals
        // by reference. Those locals are gone once the test body ends, so both registrations are
        // dropped here.
        SetProgressDisplay(nullptr);
        SetVariablesWorkshopHooks({});
        // The same four numbers as in kDesignTexts, because Go overwrites these globals with
        // whatever a test had in the boxes.
        FeasDistTol = 100;
        MoveTol = 0.5;
        MaxItns = 500;
        NumRandomPts = 100;
        HaltSearch = BootstrapCancel = false;
        frm_feasible::CalledFrom.clear();
        MainWindowFixture::TearDown();
    }

    // x, y in [0, 10] with x + y <= 15.
    static void loadModel()
    {
        tightening_test::copyLibraryModel(
            tightening_test::libraryModel({{"X"}, {"Y"}}, {Row{"R", "L", -kInf, 15, {{0, 1}, {1, 1}}}}));
    }

    // Null while no window is loaded, so a test can check that the dialog has gone without calling
    // Get().
    static frmFeasible* dialog() { return frmFeasible::IsLoaded() ? frmFeasible::Get() : nullptr; }

    static void type(QLineEdit* box, const char* text) { box->setText(text); }

    // Runs `act` on the dialog as soon as the event loop runs (inside a wait).
    static void soon(std::function<void(frmFeasible*)> act)
    {
        // The window is fetched when the timer fires, not when the timer is set, so a wait that
        // loads the dialog itself still hands over the right one. Call this before the wait, which
        // blocks until something ends it.
        QTimer::singleShot(0, [act] { act(frmFeasible::Get()); });
    }

    // The order is tolerance, movement tolerance, iterations, points, the same as in kDesignTexts
    // and in the texts of GoChecksTheEntriesInOrder.
    static std::vector<std::string> boxTexts(frmFeasible* w)
    {
        return {w->txtTolerance->text().toStdString(), w->txtMoveTol->text().toStdString(),
                w->txtMaxItns->text().toStdString(), w->txtNumPoints->text().toStdString()};
    }
};

const std::vector<std::string> kDesignTexts{"100", "0.5", "500", "100"};

// Writes the temporary bounds as one line, for example "[0, 10] [0, 10]" for two variables, so a
// single comparison covers every variable.
std::string temporaryBoundsText()
{
    std::string text;
    for (const auto& [lower, upper] : tightening_test::temporaryBounds())
        text += (text.empty() ? "[" : " [") + platform::Text(lower) + ", " + platform::Text(upper) + "]";
    return text;
}

} // namespace

TEST_F(FeasibleDialog, TheDesignOpenedByTheWorkshopAction)
{
    // The action refuses to open the dialog for a model without constraints, so the model comes
    // first.
    loadModel();
    TightenCurrentBoundsViaConsensus();
    frmFeasible* w = dialog();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(frm_feasible::CalledFrom, "TightenBounds");
    EXPECT_EQ(w->windowTitle(), "Con. Consensus");
    EXPECT_EQ(w->size(), QSize(241, 283));
    EXPECT_EQ(boxTexts(w), kDesignTexts);
    EXPECT_EQ(w->lblTolerance->text(), "Feasibility distance  tolerance");
    EXPECT_EQ(w->lblMoveTol->text(), "Movement tolerance");
    EXPECT_EQ(w->lblMaxItns->text(), "Maximum number of feasibility-seeking iterations");
    EXPECT_EQ(w->lblNumPoints->text(), "Number of random initial points");
    EXPECT_EQ(w->cmdGo->text(), "Go");
    EXPECT_EQ(w->cmdCancel->text(), "Cancel");
    EXPECT_EQ(w->cmdHelp->text(), "Help");
    EXPECT_EQ(w->lblProgress->text(), "Waiting to Begin.");
    // The boxes in a column at the left with their labels at the right, the buttons in a row
    // below them, the wide progress line below the buttons.
    const std::pair<QLineEdit*, QLabel*> rows[] = {{w->txtTolerance, w->lblTolerance},
                                                   {w->txtMoveTol, w->lblMoveTol},
                                                   {w->txtMaxItns, w->lblMaxItns},
                                                   {w->txtNumPoints, w->lblNumPoints}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(rows[k].first->x(), rows[0].first->x());
        // QRect's right() is the last column inside the box, x + width - 1, so a label that starts
        // directly beside its box still passes, while one that overlaps it by a pixel fails.
        EXPECT_LT(rows[k].first->geometry().right(), rows[k].second->x());
        if (k > 0) {
            EXPECT_GT(rows[k].first->y(), rows[k - 1].first->geometry().bottom());
        }
    }
    EXPECT_GT(w->cmdGo->y(), w->txtNumPoints->geometry().bottom());
    EXPECT_EQ(w->cmdCancel->y(), w->cmdGo->y());
    EXPECT_EQ(w->cmdHelp->y(), w->cmdGo->y());
    EXPECT_LT(w->cmdGo->x(), w->cmdCancel->x());
    EXPECT_LT(w->cmdCancel->x(), w->cmdHelp->x());
    EXPECT_GT(w->lblProgress->y(), w->cmdGo->geometry().bottom());
    EXPECT_GT(w->lblProgress->width(), 200);
}

TEST_F(FeasibleDialog, GoChecksTheEntriesInOrder)
{
    // The row with -1 also breaks the rule that the movement tolerance is smaller, yet it expects
    // the range message, so the range check comes first. Equal tolerances, 0.5 and 0.5, are
    // refused too. Iterations are rounded half to even: 2.5 gives 2, 3.5 gives 4, and 0.4 gives 0,
    // which is out of range. Plus or minus 3E+09 does not fit 32 bits and must end in the range
    // message.
    struct Case {
        std::vector<std::string> texts;   // tolerance, movement tolerance, iterations, points
        const char* message;              // nullptr: accepted
        std::int32_t maxItns = 0;
    } cases[] = {
        {{"abc", "0.5", "500", "100"}, "Entries must be numeric!"},
        {{"100", "0.5x", "500", "100"}, "Entries must be numeric!"},
        {{"100", "0.5", "", "100"}, "Entries must be numeric!"},
        {{"100", "0.5", "500", "1e"}, "Entries must be numeric!"},
        {{"100", "0.5", "0", "100"}, "Entry out of allowed range!"},
        {{"100", "0.5", "500", "0"}, "Entry out of allowed range!"},
        {{"100", "0", "500", "100"}, "Entry out of allowed range!"},
        {{"-1", "0.5", "500", "100"}, "Entry out of allowed range!"},
        {{"0.5", "0.5", "500", "100"}, "Movement tolerance must be smaller than the approximate feasibility tolerance!"},
        {{"100", "0.5", "2.5", "100"}, nullptr, 2},
        {{"100", "0.5", "3.5", "100"}, nullptr, 4},
        {{"100", "0.5", "0.4", "100"}, "Entry out of allowed range!"},
        {{"100", "0.5", "500", "3E+09"}, "Entry out of allowed range!"},
        {{"100", "0.5", "-3E+09", "100"}, "Entry out of allowed range!"},
    };
    for (const Case& c : cases) {
        frm_feasible::Show("Bootstrap");
        frmFeasible* w = dialog();
        ASSERT_NE(w, nullptr);
        // The accepted rows leave Done true, and the rejected rows after them expect it to be
        // false.
        frm_feasible::Done = false;
        // No row enters 77, so finding it afterwards proves that a rejected Go stored no iteration
        // count.
        MaxItns = 77;
        QLineEdit* boxes[] = {w->txtTolerance, w->txtMoveTol, w->txtMaxItns, w->txtNumPoints};
        for (std::size_t k = 0; k < 4; ++k)
            boxes[k]->setText(QString::fromStdString(c.texts[k]));
        // A new script for each row, so last() can only be this row's prompt. Accepted rows script
        // no answer, as they expect no prompt.
        ScriptedPrompts prompts;
        if (c.message)
            prompts.answer(Answer::OK, std::string(c.message));
        w->cmdGo_Click();
        if (c.message) {
            EXPECT_EQ(prompts.last().title, "Data Entry Error") << c.message;
            EXPECT_EQ(prompts.last().icon, platform::Icon::None);
            EXPECT_EQ(MaxItns, 77) << c.message;
            EXPECT_FALSE(frm_feasible::Done) << c.message;
            EXPECT_EQ(frm_feasible::CalledFrom, "Bootstrap") << c.message;
            EXPECT_TRUE(w->isVisible()) << c.message;
        } else {
            EXPECT_EQ(MaxItns, c.maxItns) << c.texts[2];
            EXPECT_TRUE(frm_feasible::Done);
            EXPECT_EQ(frm_feasible::CalledFrom, "");
            EXPECT_TRUE(w->isVisible()); // "Bootstrap" keeps the window shown
        }
    }
}

TEST_F(FeasibleDialog, AWaitingCallerGetsGoWithTheDesignValues)
{
    // Values unlike the design texts, so the numbers checked after the wait can only have been
    // stored by Go.
    FeasDistTol = MoveTol = 1;
    MaxItns = NumRandomPts = 1;
    // Queued before the request because WaitForParameters returns only after the click. Inside the
    // wait Done is still false and the progress line shows the caller's prompt.
    soon([](frmFeasible* w) {
        EXPECT_EQ(w->lblProgress->text(), "Set parameters for finding a near-feasible point.");
        EXPECT_FALSE(frm_feasible::Done);
        w->cmdGo->click();
    });
    ConsensusRequest request;
    request.calledFrom = "GetNearFeasPt";
    request.prompt = "Set parameters for finding a near-feasible point.";
    const ConsensusAnswer a = frm_feasible::WaitForParameters(request);
    EXPECT_TRUE(a.go);
    // The answer carries the entries as the texts of the boxes, while the globals below hold them
    // as numbers.
    EXPECT_EQ(a.entries.numPoints, "100");
    EXPECT_EQ(a.entries.maxItns, "500");
    EXPECT_EQ(frm_feasible::CalledFrom, "");
    EXPECT_TRUE(frm_feasible::Done);
    EXPECT_EQ(FeasDistTol, 100);
    EXPECT_EQ(MoveTol, 0.5);
    EXPECT_EQ(MaxItns, 500);
    EXPECT_EQ(NumRandomPts, 100);
    ASSERT_NE(dialog(), nullptr);
    // For this caller Go hides the window but keeps it loaded, which is why typed texts survive to
    // the next request. For "Bootstrap", further down, it stays visible.
    EXPECT_FALSE(dialog()->isVisible());
    // The texts typed stay while the window is loaded; a preset replaces one.
    type(dialog()->txtMaxItns, "40");
    soon([](frmFeasible* w) {
        EXPECT_EQ(w->txtMaxItns->text(), "40");
        EXPECT_EQ(w->txtNumPoints->text(), "7");
        w->cmdGo->click();
    });
    // The request is reused with only numPoints preset, so the typed 40 stays in the iterations
    // box while 7 replaces the 100 points.
    request.calledFrom = "Bootstrap";
    request.numPoints = "7";
    EXPECT_TRUE(frm_feasible::WaitForParameters(request).go);
    EXPECT_TRUE(dialog()->isVisible());
}

TEST_F(FeasibleDialog, CancelOrTheTitleBarEndsAWaitAndTheNextRequestStartsAfresh)
{
    const std::function<void(frmFeasible*)> ways[] = {[](frmFeasible* w) { w->cmdCancel->click(); },
                                                      [](frmFeasible* w) { w->close(); }};
    for (const auto& way : ways) {
        frm_feasible::Show("Bootstrap");
        // A text unlike the design, so the later comparison with kDesignTexts shows that the next
        // request got a new window and not this one.
        type(dialog()->txtNumPoints, "7");
        soon(way);
        const ConsensusAnswer a = frm_feasible::WaitForParameters({"GetNearFeasPt", "", {}, {}, {}, {}});
        EXPECT_FALSE(a.go);
        // Go clears CalledFrom for a waiting caller, but Cancel leaves the name standing. Done is
        // true in both cases, so it only says that the wait is over; the answer's go tells which
        // way it ended.
        EXPECT_EQ(frm_feasible::CalledFrom, "GetNearFeasPt");
        EXPECT_TRUE(frm_feasible::Done);
        EXPECT_TRUE(HaltSearch);
        EXPECT_TRUE(BootstrapCancel);
        // The window is deleted later, not inside the close, so pending deletes must run before
        // dialog() can be null.
        flushDeletes();
        EXPECT_EQ(dialog(), nullptr);
        frm_feasible::Show("Bootstrap");
        EXPECT_EQ(boxTexts(dialog()), kDesignTexts);
        EXPECT_EQ(dialog()->lblProgress->text(), "Waiting to Begin.");
        dialog()->cmdCancel->click();
        flushDeletes();
        // Cancel raises these flags, and the second way has to raise them by itself to pass.
        HaltSearch = BootstrapCancel = false;
    }
}

TEST_F(FeasibleDialog, UnloadingEveryWindowEndsAWait)
{
    // Unloading has to set Done as well; otherwise the wait would go on for a window that no
    // longer exists.
    soon([](frmFeasible*) { UnloadAllForms(); });
    EXPECT_FALSE(frm_feasible::WaitForParameters({"Bootstrap", "", {}, {}, {}, {}}).go);
    flushDeletes();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(frm_feasible::Done);
}

TEST_F(FeasibleDialog, GoForTightenBoundsRunsTheTighteningAndHides)
{
    loadModel();
    int grid = 0;
    // The second hook is counted to show that a finished run calls it exactly once.
    SetVariablesWorkshopHooks({{}, [&] { ++grid; }});
    TightenCurrentBoundsViaConsensus();
    type(dialog()->txtNumPoints, "5");
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK);
    dialog()->cmdGo->click();
    // With position 0, rfind tests only for a prefix. The 5 is the number of points typed above;
    // the rest of the report is left open.
    EXPECT_EQ(prompts.last().text.rfind("Finished. 5 successful terminations. Bounds tightened on ", 0), 0u);
    EXPECT_EQ(prompts.last().title, "Varnix: Bounds Tightened via Constraint Consensus Method");
    EXPECT_EQ(grid, 1);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(dialog()->isVisible());
    // The small "b" differs from the design's "Waiting to Begin.", so this text was written after
    // the run and is not the untouched original.
    EXPECT_EQ(dialog()->lblProgress->text(), "Waiting to begin.");
    // Unlike a waiting caller's name, "TightenBounds" remains after Go.
    EXPECT_EQ(frm_feasible::CalledFrom, "TightenBounds");
    EXPECT_TRUE(frm_feasible::Done);
    EXPECT_FALSE(frmProgress::IsLoaded()); // the search's hidden window went with it
    EXPECT_FALSE(IsBusy());
}

TEST_F(FeasibleDialog, DuringARunGoAndNewRequestsAreIgnoredAndCancelHaltsIt)
{
    loadModel();
    tightening_test::ScriptedProgress progress;
    SetProgressDisplay(&progress);
    TightenCurrentBoundsViaConsensus();
    std::vector<std::string> seen;
    int looks = 0;
    // Called from within the run, so what it does to the dialog happens while the first Go is
    // still on the stack.
    progress.when = [&](const tightening_test::ScriptedProgress::Look&) {
        frmFeasible* w = dialog();
        if (++looks == 2) {
            seen.push_back(w->cmdGo->isEnabled() ? "Go enabled" : "Go disabled");
            // Go is disabled now and click() on a disabled button does nothing, so the handler is
            // called directly to reach its own guard.
            w->cmdGo_Click(); // ignored: a second run would show a second report
            TightenCurrentBoundsViaConsensus();
            // Nothing is queued to end this wait, so it must return at once with go false.
            // CalledFrom must still name the running request afterwards.
            const ConsensusAnswer a = frm_feasible::WaitForParameters({"GetNearFeasPt", "", {}, {}, {}, {}});
            seen.push_back(a.go ? "wait answered Go" : "wait answered Cancel");
            seen.push_back(frm_feasible::CalledFrom);
            seen.push_back(IsBusy() ? "busy" : "not busy");
        }
        if (looks == 3)
            w->cmdCancel->click();
        return false;
    };
    // At the run's end, after Cancel, the window is still there for the run, hidden.
    SetVariablesWorkshopHooks({{}, [&] {
                                   seen.push_back(dialog() && !dialog()->isVisible() ? "hidden" : "gone or shown");
                                   seen.push_back(dialog() ? dialog()->lblProgress->text().toStdString() : "");
                               }});
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK);
    // Enough points that the run is still going at the third look, where Cancel is clicked.
    type(dialog()->txtNumPoints, "50");
    dialog()->cmdGo->click();
    // The first four entries come from the second look and the last two from the hook at the run's
    // end. A second run would call the hook again and lengthen the list.
    EXPECT_EQ(seen, (std::vector<std::string>{"Go disabled", "wait answered Cancel", "TightenBounds", "busy", "hidden",
                                              "Waiting to begin."}));
    EXPECT_EQ(prompts.last().text.rfind("Halted after 3 random starting points. 2 successful terminations.", 0), 0u);
    // The window went once the run had ended; the next request starts from the design texts.
    flushDeletes();
    EXPECT_EQ(dialog(), nullptr);
    TightenCurrentBoundsViaConsensus();
    EXPECT_EQ(boxTexts(dialog()), kDesignTexts);
}

TEST_F(FeasibleDialog, TheTighteningWaitsForAnotherLongOperation)
{
    loadModel();
    TightenCurrentBoundsViaConsensus();
    // Marks the program busy until the end of the test. Its text is what the prompt must show when
    // Go is refused.
    BusyScope other("A function analysis is running. Wait until it ends.");
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "A function analysis is running. Wait until it ends.");
    dialog()->cmdGo->click();
    // A refused Go leaves everything as it was: Done stays false, the window stays open for
    // another try and the bounds are unchanged.
    EXPECT_FALSE(frm_feasible::Done);
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_EQ(temporaryBoundsText(), "[0, 10] [0, 10]");
}

TEST_F(FeasibleDialog, TheActionNeedsConstraints)
{
    tightening_test::copyLibraryModel(tightening_test::libraryModel({{"X"}}, {}));
    ScriptedPrompts prompts;
    prompts.answer(Answer::OK, "This action cannot be used: there are no constraints.");
    TightenCurrentBoundsViaConsensus();
    // The refusal comes before the window is loaded, so there is nothing to close.
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(FeasibleDialog, HelpShowsItsPage)
{
    frm_feasible::Show("Bootstrap");
    dialog()->cmdHelp->click();
    // An ASSERT, since the lines below use the help window and make no sense without it.
    ASSERT_TRUE(frmHelp::IsLoaded());
    EXPECT_EQ(frmHelp::Get()->contextShown(), 400);
    EXPECT_TRUE(frmHelp::Get()->pageText().startsWith("Con. Consensus")) << frmHelp::Get()->pageText().toStdString();
}
