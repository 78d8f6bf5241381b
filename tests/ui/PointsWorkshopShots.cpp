// Pictures of the Points Workshop for a developer to look at, not checks: examples/production.mps
// sampled with interior points from the workshop's "Perform Action >", then the point closest to
// feasibility and the best found point of PROFIT, saved as PNGs into $VARNIX_SHOTS (default:
// the current folder). Disabled in the suite; scripts/screenshot_points.sh runs them under a
// virtual X server.
#include "core/StatusBar.h"
#include "points/PointsWorkshop.h"
#include "points/frmPointsWorkshop.h"
#include "tests/support/FileText.h"
#include "tests/ui/AnalysisWindowsFixture.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

using namespace varnix;

namespace {

// Yes to the interior points, OK to every notice.
class GoOn : public platform::Prompts {
public:
    GoOn() : previous_(platform::setPrompts(this)) {}
    ~GoOn() override { platform::setPrompts(previous_); }
    platform::Answer message(const platform::MessageRequest& r) override
    {
        return r.buttons == platform::Buttons::YesNo ? platform::Answer::Yes : platform::Answer::OK;
    }
    std::optional<std::string> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<std::string> openFile(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return std::nullopt; }
    void beep() override {}

private:
    platform::Prompts* previous_;
};

class PointsWorkshopShots : public testing_support::AnalysisWindowsFixture {
protected:
    void save(const char* name)
    {
        QTest::qWait(500);
        const QString folder = qEnvironmentVariableIsSet("VARNIX_SHOTS") ? qEnvironmentVariable("VARNIX_SHOTS")
                                                                          : QDir(previous).absolutePath();
        const QString file = folder + "/" + name;
        EXPECT_TRUE(window->grab().save(file, "PNG")) << file.toStdString();
        std::printf("%s\n", qPrintable(file));
    }

    QString previous = QDir::currentPath();
};

} // namespace

TEST_F(PointsWorkshopShots, DISABLED_ClosestAndBestPointsAfterSampling)
{
    GoOn prompts;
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
}
