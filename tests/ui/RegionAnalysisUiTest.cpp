// The region analysis as the user starts it: the Constraints Workshop's action 5, Go in the
// consensus dialog, the passes behind the progress window with the main window minimised and
// the model sources disabled, Stop, and the main window maximised again at the end.
#include "analysis/AnalysisSettings.h"
#include "analysis/ConstraintConsensus.h"
#include "analysis/FeasibleDialog.h"
#include "analysis/RegionState.h"
#include "analysis/frmFeasible.h"
#include "core/Busy.h"
#include "core/frmProgress.h"
#include "tests/analysis/TighteningSupport.h"
#include "tests/ui/MainWindowFixture.h"
#include "workshops/WorkshopHooks.h"
#include "workshops/WorkshopLists.h"
#include "workshops/frmSortConstraints.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace varnix;
using tightening_test::Row;

namespace {

constexpr double kInf = 1e10;

// What the user sees while the analysis runs, looked at every few milliseconds.
struct Seen {
    std::string dialogPrompt;   // the consensus dialog's label when Go was pressed
    bool pressedGo = false;
    bool progressSeen = false;
    std::string progressCaption;
    bool mainMinimized = false;
    bool sourcesEnabled = true;
    bool dialogVisible = true;   // the consensus dialog during the passes
};

class RegionAnalysisUi : public testing_support::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window->showMaximized();
        EnclosurePointState = 0;
        EnclosurePoint.clear();
    }
    void TearDown() override
    {
        WorkshopWindows() = {};
        InitAnalysisSettings();
        StoreConsensusEntries(kDesignEntries);
        HaltSearch = BootstrapCancel = false;
        frm_feasible::CalledFrom.clear();
        EnclosurePointState = 0;
        EnclosurePoint.clear();
        MainWindowFixture::TearDown();
    }

    // In [0, 10]^2: x + y <= 15 and y <= 7 in the enclosure, x - y = 1 analysed.
    void loadSquare()
    {
        tightening_test::copyLibraryModel(tightening_test::libraryModel(
            {{"X"}, {"Y"}}, {Row{"SUM", "L", -kInf, 15, {{0, 1}, {1, 1}}}, Row{"YCAP", "L", -kInf, 7, {{1, 1}}},
                             Row{"EQ", "E", 1, 1, {{0, 1}, {1, -1}}}}));
        Cons[0].SamplingRole = c_Enclosure;
        Cons[1].SamplingRole = c_Enclosure;
        window->EnableMenus();
    }

    // Presses Go in the consensus dialog when it asks, then looks at the windows once the
    // passes' progress window shows, and presses Stop.
    void watch(Seen& seen)
    {
        auto* timer = new QTimer(window.get());
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, &seen] {
            if (!seen.pressedGo && frmFeasible::IsLoaded() && frm_feasible::CalledFrom == "Bootstrap") {
                seen.pressedGo = true;
                seen.dialogPrompt = frmFeasible::Get()->lblProgress->text().toStdString();
                frmFeasible::Get()->cmdGo->click();
                return;
            }
            if (!frmProgress::IsLoaded() || !frmProgress::Get()->isVisible())
                return;
            seen.progressSeen = true;
            seen.progressCaption = frmProgress::Get()->windowTitle().toStdString();
            seen.mainMinimized = window->isMinimized();
            seen.sourcesEnabled = window->menuItem("mnuFileStartMPS")->isEnabled();
            seen.dialogVisible = frmFeasible::IsLoaded() && frmFeasible::Get()->isVisible();
            frmProgress::Get()->cmdStop->click();
            timer->stop();
        });
        timer->start(5);
    }
};

} // namespace

TEST_F(RegionAnalysisUi, ActionFiveWithGoRunsBehindTheProgressWindowUntilStop)
{
    loadSquare();
    // Far more passes than the test waits for: only Stop ends them.
    NumLineSegments = 20'000'000;
    item("mnuWSConstraints")->trigger();
    ASSERT_TRUE(frmSortConstraints::IsLoaded());
    frmSortConstraints* w = frmSortConstraints::Get();
    Seen seen;
    watch(seen);
    w->cboAction->setCurrentIndex(ConstraintAction::AnalyzeEnclosure);
    w->cmdAction->click();
    testing_support::flushDeletes();

    EXPECT_TRUE(seen.pressedGo);
    EXPECT_EQ(seen.dialogPrompt, "Set parameters to search for an initial feasible point for the convex enclosure.");
    ASSERT_TRUE(seen.progressSeen);
    EXPECT_EQ(seen.progressCaption, "Analyzing Sampling Enclosure");
    EXPECT_TRUE(seen.mainMinimized);
    EXPECT_FALSE(seen.sourcesEnabled);
    EXPECT_FALSE(seen.dialogVisible);

    // The end: everything back, the results of the passes made.
    EXPECT_FALSE(frmProgress::IsLoaded());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_TRUE(window->menuItem("mnuFileStartMPS")->isEnabled());
    EXPECT_FALSE(IsBusy());
    EXPECT_FALSE(w->testAttribute(Qt::WA_SetCursor)) << "the workshop's hourglass is gone";
    EXPECT_EQ(EnclosurePointState, 2);
    // Without a pass y's sampled maximum would be its bound 10. With passes it is a chord end's:
    // an end where y <= 7 and x + y <= 15 cut the line within EqualityLimit steps of each other
    // follows x + y <= 15 and may pass y = 7 by the direction's y entry (at most y's range, 10)
    // times EqualityLimit. How many passes run before Stop, and so whether such an end comes,
    // depends on the machine's load.
    EXPECT_LE(Vars[1].MaxSampled, 7 + 10 * EqualityLimit) << "at least one pass was made";
    EXPECT_EQ(Cons[2].Redundancy, c_NotApplicable);
    EXPECT_LT(Cons[0].Surface + Cons[1].Surface, 1e-3) << "Stop came long before the planned passes";
}
