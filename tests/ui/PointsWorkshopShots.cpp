// Pictures of the Points Workshop for a developer to look at, not checks: examples/production.mps
// sampled with interior points from the workshop's "Perform Action >", then the point closest to
// feasibility, the best found point of PROFIT and the x% box dialog around it, saved as PNGs into $VARNIX_SHOTS (default:
// the current folder). Disabled in the suite; scripts/screenshot_points.sh runs them under a
// virtual X server.
#include "core/StatusBar.h"
#include "points/PointsWorkshop.h"
#include "points/frmPointXPercentBox.h"
#include "points/frmPointsWorkshop.h"
#include "tests/support/ModalActions.h"
#include "tests/support/FileText.h"
#include "tests/support/GoOnPrompts.h"
#include "tests/ui/MainWindowShots.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

using namespace varnix;

namespace {

class PointsWorkshopShots : public testing_support::MainWindowShots {};

} // namespace

TEST_F(PointsWorkshopShots, DISABLED_ClosestAndBestPointsAfterSampling)
{
    testing_support::GoOnPrompts prompts;   // Yes to the interior points
    window->resize(1100, 820);
    window->myTimer_Timer(); // the splash goes
    loadMps(testing_support::readFile(std::string(VARNIX_EXAMPLES) + "/production.mps"));
    window->EnableMenus();
    SetStatusPanelText("ModelLoaded", "Model loaded.");
    Objs[0].BoundType = c_Maximize; // PROFIT, as the sense dialog of a load would set it
    CurrentObj = 0;
    SetStatusPanelText("SelObjective", "Objective: " + Objs[0].Name);
    window->menuItem("mnuWSPoints")->trigger();
    QTest::qWait(200);
    frmPointsWorkshop* w = frmPointsWorkshop::Get();
    w->cboTitle->setCurrentIndex(PointChoice::Closest);
    w->cboPointAction->setCurrentIndex(PointAction::RandomSampling);
    w->cmdAction->click();
    save("points-closest.png");
    w->cboTitle->setCurrentIndex(PointChoice::BestFound);
    save("points-best.png");

    // The x% box dialog around that point, as it opens.
    testing_support::ModalActions user;
    user.when("frmPointXPercentBox", [this](QWidget* d) {
        QTest::qWait(300);
        const QString file = (qEnvironmentVariableIsSet("VARNIX_SHOTS") ? qEnvironmentVariable("VARNIX_SHOTS")
                                                                        : QDir(previous).absolutePath()) +
                             "/points-box.png";
        EXPECT_TRUE(d->grab().save(file, "PNG"));
        std::printf("%s\n", qPrintable(file));
        static_cast<frmPointXPercentBox*>(d)->cmdCancel->click();
    });
    w->cboPointAction->setCurrentIndex(PointAction::PercentBox);
    w->cmdAction->click();
}
