// Pictures of the analysis windows for a developer to look at, not checks: the Sampling, Shape
// Histogram Setup and Slope Histogram Setup dialogs, and the shape charts of an analysed example constraint and of
// a convex one, saved as PNGs into $VARNIX_SHOTS (default: the current folder). Disabled in
// the suite; scripts/screenshot_analysis.sh runs them.
#include "analysis/frmHistSetup.h"
#include "analysis/frmHistogram.h"
#include "analysis/frmHistogramChoice.h"
#include "analysis/frmSample.h"
#include "analysis/frmShape.h"
#include "tests/support/FileText.h"
#include "tests/ui/AnalysisWindowsFixture.h"

#include <QDir>

using namespace varnix;

namespace {

std::int32_t squared(std::int32_t, std::int32_t, const double* point, double* value)
{
    *value = point[0] * point[0];
    return -1;
}

class AnalysisWindowShots : public testing_support::AnalysisWindowsFixture {
protected:
    void save(QWidget* w, const char* name)
    {
        settle();
        QWidget* frame = w->parentWidget() ? w->parentWidget() : w;
        const QString folder = qEnvironmentVariableIsSet("VARNIX_SHOTS") ? qEnvironmentVariable("VARNIX_SHOTS")
                                                                          : QDir(previous).absolutePath();
        const QString file = folder + "/" + name;
        EXPECT_TRUE(frame->grab().save(file, "PNG")) << file.toStdString();
        std::printf("%s\n", qPrintable(file));
    }

    // Analyses constraint 0 and shows its shape chart with the choice window.
    void showShapeChart(const char* name)
    {
        CurrentCon = 0;
        AnalyzeSelectedFunction(c_Const);
        frmHistogramChoice::ShowAnalysisOf(c_Const, Cons[0].Name);
        frmHistogramChoice::Get()->cmdShape_Click();
        ASSERT_FALSE(frmHistogram::Loaded().empty());
        save(frmHistogram::Loaded().front(), name);
    }

    QString previous = QDir::currentPath();
};

} // namespace

TEST_F(AnalysisWindowShots, DISABLED_SettingsDialogs)
{
    frmSample::Show();
    save(frmSample::Get(), "sampling.png");
    frmShape::Show();
    save(frmShape::Get(), "shape-setup.png");
    ShowSlopeHistSetup();
    save(frmHistSetup::Loaded(HistogramKind::Slope), "slope-setup.png");
}

TEST_F(AnalysisWindowShots, DISABLED_ShapeChartOfAnExampleConstraint)
{
    loadMps(testing_support::readFile(std::string(VARNIX_EXAMPLES) + "/production.mps"));
    showShapeChart("shape-chart-example.png");
    save(window.get(), "main-with-chart.png");
}

TEST_F(AnalysisWindowShots, DISABLED_ShapeChartOfAConvexConstraint)
{
    loadFormulaModel({engine_test::var("x", c_Real, -3, 3)}, {engine_test::func("SQUARE", {0})}, {}, squared);
    Cons[0].BoundType = c_LessThan;
    Cons[0].RhsLow = -kInfinity;
    Cons[0].RhsHigh = 4;
    showShapeChart("shape-chart-convex.png");
}
