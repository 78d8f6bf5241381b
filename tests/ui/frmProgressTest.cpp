// The progress window: its refusal to close while StopNow is false, its Stop button, and the
// run of a long operation through it.
#include "core/Busy.h"
#include "core/Progress.h"
#include "core/Windows.h"
#include "core/frmProgress.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace varnix;

namespace {
// Closing a window can leave its deletion queued as a deferred event, and the tests run no event
// loop that would deliver it. Flushing here makes the checks that follow independent of that
// timing.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class frmProgressTest : public ::testing::Test {
protected:
    void SetUp() override { SetProgressDisplay(&frmProgressDisplay()); }
    // The order matters: StopNow must be true before Unload(), which refuses while it is false.
    // IsLoaded() is asked first because Get() creates the window when there is none.
    void TearDown() override
    {
        SetProgressDisplay(nullptr);
        if (frmProgress::IsLoaded()) {
            frmProgress::Get()->StopNow = true;
            frmProgress::Unload();
        }
        flushDeletes();
    }
};
} // namespace

TEST_F(frmProgressTest, LoadsWithItsOwnCaptionAndStopNowFalse)
{
    frmProgress* w = frmProgress::Get();
    EXPECT_EQ(w->windowTitle(), "Progress: Analysis of Convex Enclosure");
    EXPECT_FALSE(w->StopNow);
    EXPECT_EQ(w->cmdStop->text(), "Stop");
    EXPECT_TRUE(w->lblMessage->text().isEmpty());
    EXPECT_TRUE(IsWindowLoaded("frmProgress"));
}

TEST_F(frmProgressTest, RefusesToCloseUntilStopNowIsTrue)
{
    frmProgress* w = frmProgress::Get();
    w->showProgress();
    EXPECT_FALSE(frmProgress::Unload());
    EXPECT_FALSE(w->close());
    UnloadAllForms();
    // Flushing before the check makes a refused close that had still queued a deletion show up as
    // a lost window.
    flushDeletes();
    EXPECT_TRUE(frmProgress::IsLoaded());
    EXPECT_TRUE(w->isVisible());

    w->StopNow = true;
    EXPECT_TRUE(frmProgress::Unload());
    flushDeletes();
    EXPECT_FALSE(frmProgress::IsLoaded());
    EXPECT_FALSE(IsWindowLoaded("frmProgress"));
}

TEST_F(frmProgressTest, StopAsksTheOperationToStopWithoutAQuestion)
{
    testing_support::ScriptedPrompts prompts; // any question would fail the test
    frmProgress* w = frmProgress::Get();
    QTest::mouseClick(w->cmdStop, Qt::LeftButton);
    EXPECT_TRUE(w->StopNow);
    EXPECT_EQ(w->cmdStop->text(), "Stopping...");
    // The second press calls the handler directly and must leave flag and text as they are, so a
    // repeated Stop does not toggle the request.
    w->cmdStop_Click();
    EXPECT_TRUE(w->StopNow);
    EXPECT_EQ(w->cmdStop->text(), "Stopping...");
}

TEST_F(frmProgressTest, ARunShowsProgressHoldsTheProgramBusyAndEndsOnStop)
{
    int steps = 0;
    {
        // The braces set the length of the run: its destructor unloads the window and ends the
        // busy state, so the checks on both come after them.
        ProgressRun run("Progress: Analysis within Variable Bounds", 0, 10, "Sampling...");
        ASSERT_TRUE(frmProgress::IsLoaded());
        frmProgress* w = frmProgress::Get();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), "Progress: Analysis within Variable Bounds");
        EXPECT_EQ(w->lblMessage->text(), "Sampling...");
        EXPECT_TRUE(IsBusy());
        for (int i = 1; i <= 10; ++i) {
            ++steps;
            // Stop is pressed before step(5), which still moves the bar to 5 and then returns
            // true. The loop ends with steps at 5 and the bar at half.
            if (i == 5)
                w->cmdStop_Click();
            if (run.step(static_cast<float>(i)))
                break;
        }
        EXPECT_EQ(w->progRegionAnalysis->value(),
                  w->progRegionAnalysis->maximum() / 2); // 5 of 10
    }
    flushDeletes();
    EXPECT_EQ(steps, 5);
    EXPECT_FALSE(frmProgress::IsLoaded());
    EXPECT_FALSE(IsBusy());
}

TEST_F(frmProgressTest, ARunWithoutADisplayNeverStops)
{
    SetProgressDisplay(nullptr);
    ProgressRun run("Progress", 0, 2);
    EXPECT_FALSE(frmProgress::IsLoaded());
    EXPECT_FALSE(run.step(1));
    // Busy belongs to the run and not to the window: it holds with no display installed.
    EXPECT_TRUE(IsBusy());
}

TEST_F(frmProgressTest, ARunThatFinishesUnloadsTheWindow)
{
    {
        ProgressRun run("Progress", 1, 3);
        // The range starts at 1, so step(3) fills the bar. The test does not set StopNow; the end
        // of the run gets the window past its refusal to close.
        for (int i = 1; i <= 3; ++i)
            EXPECT_FALSE(run.step(static_cast<float>(i)));
        QProgressBar* bar = frmProgress::Get()->progRegionAnalysis;
        EXPECT_EQ(bar->value(), bar->maximum());
    }
    flushDeletes();
    EXPECT_FALSE(frmProgress::IsLoaded());
}

TEST_F(frmProgressTest, ARunChangesCaptionAndRangeOnTheWayAndReadsTheMaximumBack)
{
    ProgressDisplay& display = frmProgressDisplay();
    EXPECT_FALSE(display.loaded());
    EXPECT_FALSE(frmProgress::IsLoaded()); // asking did not load it
    {
        ProgressRun run("Phase 1", 0, 9);
        EXPECT_TRUE(display.loaded());
        EXPECT_EQ(run.maximum(), 9.0f);
        run.setCaption("Phase 2");
        // 3e9 is beyond the 2147483647 that a QProgressBar's int can hold, so the bar needs a
        // scaled position: 1.5e9 of 3e9 must land on half of whatever maximum it uses, while
        // run.maximum() still gives back 3e9.
        run.setRange(0, 3e9f);
        EXPECT_EQ(frmProgress::Get()->windowTitle(), "Phase 2");
        EXPECT_EQ(run.maximum(), 3e9f);
        run.step(1.5e9f);
        QProgressBar* bar = frmProgress::Get()->progRegionAnalysis;
        EXPECT_EQ(bar->value(), bar->maximum() / 2);
    }
    flushDeletes();
    EXPECT_FALSE(display.loaded());
    EXPECT_EQ(display.maximum(), 0.0f);
}
