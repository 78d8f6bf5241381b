// Pictures of the profile window for a developer to look at, not checks: a row of
// examples/production.mps, made current by a click in the Constraints Workshop, profiled from a
// random Point A along the gradient, the tabs "Profile Plot", "Profile Setup" and "Profile
// Points" inside the main window; the error points of a row of
// examples/transport.mps, saved as PNGs into $VARNIX_SHOTS
// (default: the current folder) after the event loop has run. Disabled in the suite;
// scripts/screenshot_profile.sh runs them under a virtual X server.
#include "points/frmProfile.h"
#include "points/frmProfileError.h"
#include "core/StatusBar.h"
#include "platform/Random.h"
#include "tests/support/FileText.h"
#include "tests/ui/MainWindowShots.h"
#include "workshops/GridView.h"
#include "workshops/WorkshopLists.h"
#include "workshops/frmSortConstraints.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace varnix;

namespace {

class ProfileWindowShots : public testing_support::MainWindowShots {};

} // namespace

TEST_F(ProfileWindowShots, DISABLED_PlotAndPointsOfAnExampleConstraint)
{
    window->resize(1100, 820);
    window->myTimer_Timer(); // the splash goes
    loadMps(testing_support::readFile(std::string(VARNIX_EXAMPLES) + "/production.mps"));
    window->EnableMenus();
    SetStatusPanelText("ModelLoaded", "Model loaded.");
    frmSortConstraints* workshop = frmSortConstraints::Open();
    ASSERT_NE(workshop, nullptr);
    // A click on the row of ASSEMBLY (1.5 PRODA + PRODB + 3 PRODC <= 70) makes it current.
    QTest::qWait(200);
    QTableView* grid = workshop->fgrdConstraints->mainView();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(4, 0)).center());
    ASSERT_EQ(CurrentCon, 4);
    workshop->cboAction->setCurrentIndex(ConstraintAction::Profile);
    workshop->cmdAction->click();
    ASSERT_TRUE(frmProfile::IsLoaded());
    frmProfile* w = frmProfile::Get();
    platform::Randomize(analysis_test::kSeed); // the same random Point A in every picture
    w->optAStaticRandom->click();
    w->optBGradDir->click();
    w->cmdPlotReplot->click();
    save("profile-plot.png");
    w->sstProfile->setCurrentIndex(1);
    save("profile-setup.png");
    w->sstProfile->setCurrentIndex(2);
    save("profile-points.png");
}

TEST_F(ProfileWindowShots, DISABLED_ErrorPointsOfAnUnboundedRow)
{
    window->resize(1100, 820);
    window->myTimer_Timer(); // the splash goes
    loadMps(testing_support::readFile(std::string(VARNIX_EXAMPLES) + "/transport.mps"));
    window->EnableMenus();
    SetStatusPanelText("ModelLoaded", "Model loaded.");
    // MARKET1 = X11 + X21, whose shipments have no upper bound: beyond 1E+10 along most of the
    // segment to the upper bounds.
    frmProfile::Open(c_Const, 2);
    QApplication::processEvents();
    frmProfile* w = frmProfile::Get();
    w->cmdPlotReplot->click();
    ASSERT_TRUE(frmProfileError::IsLoaded());
    frmProfileError* errors = frmProfileError::Loaded();
    errors->cbPtNum->setCurrentIndex(0);
    save("profile-errors.png");
}
