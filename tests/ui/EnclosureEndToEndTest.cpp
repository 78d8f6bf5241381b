// The whole path on the example model, as a user takes it: Maximum Analysis in the sampling
// enclosure dialog, the region analysis with Go in the consensus dialog, the results window,
// and the Constrained Region Workshop showing the redundancy it found.
#include "analysis/AnalysisSettings.h"
#include "analysis/ConstraintConsensus.h"
#include "analysis/FeasibleDialog.h"
#include "analysis/RegionState.h"
#include "analysis/frmChangeSamplingBehavior.h"
#include "analysis/frmConvexEnclosureResults.h"
#include "analysis/frmFeasible.h"
#include "analysis/frmRegion.h"
#include "platform/Random.h"
#include "tests/core/StoreHelpers.h"
#include "tests/support/ModalActions.h"
#include "tests/ui/MainWindowFixture.h"
#include "workshops/WorkshopLists.h"
#include "workshops/frmSortConstraints.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

using namespace varnix;

namespace {

class EnclosureEndToEnd : public testing_support::MainWindowFixture {
protected:
    void TearDown() override
    {
        InitAnalysisSettings();
        HaltSearch = BootstrapCancel = false;
        frm_feasible::CalledFrom.clear();
        EnclosurePointState = 0;
        EnclosurePoint.clear();
        MainWindowFixture::TearDown();
    }
};

// Presses Go when the consensus dialog asks for the enclosure's start point.
void pressGoWhenAsked(QObject* owner, bool& pressed)
{
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &pressed] {
        if (frmFeasible::IsLoaded() && frm_feasible::CalledFrom == "Bootstrap") {
            pressed = true;
            frmFeasible::Get()->cmdGo->click();
            timer->stop();
        }
    });
    timer->start(5);
}

} // namespace

TEST_F(EnclosureEndToEnd, MaximumAnalysisRegionAnalysisAndTheRegionWorkshop)
{
    platform::Randomize(20261217);
    window->showMaximized();
    engine_test::loadMpsFile(std::string(VARNIX_EXAMPLES) + "/enclosure.mps");
    window->EnableMenus();
    item("mnuWSConstraints")->trigger();
    ASSERT_TRUE(frmSortConstraints::IsLoaded());
    frmSortConstraints* w = frmSortConstraints::Get();
    ASSERT_EQ(CurrentCon, 0);

    {
        testing_support::ModalActions user;
        user.click("frmChangeSamplingBehavior", "cmdResetMaximum");
        w->cboAction->setCurrentIndex(ConstraintAction::ChangeEnclosure);
        w->cmdAction->click();
    }
    // MIX, CAP, LABOR, LIMIT bound the enclosure; the equality BAL is analysed.
    for (std::int32_t c = 0; c < 4; ++c)
        EXPECT_EQ(Cons[static_cast<std::size_t>(c)].SamplingRole, c_Enclosure) << Cons[static_cast<std::size_t>(c)].Name;
    EXPECT_EQ(Cons[4].SamplingRole, c_Analyze);

    bool pressedGo = false;
    pressGoWhenAsked(window.get(), pressedGo);
    w->cboAction->setCurrentIndex(ConstraintAction::AnalyzeEnclosure);
    w->cmdAction->click();
    testing_support::flushDeletes();
    EXPECT_TRUE(pressedGo);
    ASSERT_TRUE(frmConvexEnclosureResults::IsLoaded()) << "shown after the analysis succeeded";

    frmConvexEnclosureResults::Get()->cmdConRegionWorkshop->click();
    ASSERT_TRUE(frmRegion::IsLoaded());
    frmRegion* r = frmRegion::Get();
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), r);
    EXPECT_EQ(Cons[0].Redundancy, c_Necessary);          // MIX
    EXPECT_EQ(Cons[1].Redundancy, c_WeaklyRedundant);    // CAP, met only together with LABOR
    EXPECT_EQ(Cons[2].Redundancy, c_WeaklyRedundant);    // LABOR
    EXPECT_EQ(Cons[3].Redundancy, c_Redundant);          // LIMIT
    EXPECT_EQ(r->txtRedundantConstraints->text(), "3");
    EXPECT_EQ(r->txtRedundantBounds->text(), "2") << "X <= 10 and Y <= 10 are never reached";
    EXPECT_EQ(r->txtNumConvex->text(), "2") << "MIX, and BAL, which the region crosses";
    EXPECT_EQ(r->txt100PctEffect->text(), "0");
    EXPECT_EQ(r->lblRegionAnalysis->text(), "Redundant constraints have been ignored. Region is convex.  ");
    EXPECT_TRUE(r->lblRedundancyAnalysis->text().startsWith(
        "Model can be simplified by removing redundant constraints or bounds. "));
}
