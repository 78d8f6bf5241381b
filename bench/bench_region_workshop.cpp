// The Constrained Region Workshop and the sampling enclosure's resets on a generated store of
// 1e5 constraints over 2e5 variables, offscreen: an activation of the region workshop (the
// recount and its display), each list button with the refill of its workshop, and each reset
// button of "Change Sampling Enclosure" with the Constraints Workshop's filter and sort and
// the refresh that follows the dialog. Each figure includes processing the events until the
// changed window has painted; each is the best of five runs.
#include "analysis/RegionSummary.h"
#include "analysis/frmChangeSamplingBehavior.h"
#include "analysis/frmRegion.h"
#include "bench/WorkshopBench.h"
#include "bench/WorkshopStore.h"
#include "core/ModelStore.h"
#include "core/Windows.h"
#include "workshops/GridView.h"
#include "workshops/frmSortConstraints.h"
#include "workshops/frmSortVariables.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

using namespace varnix;
using namespace workshop_bench;

namespace {
// The resets' warning about 100% effective enclosure constraints is read and closed.
class ResetPrompts : public QuietPrompts {
public:
    platform::Answer message(const platform::MessageRequest& r) override
    {
        if (r.text.rfind("Some enclosure constraints are 100% effective", 0) == 0)
            return platform::Answer::OK;
        return QuietPrompts::message(r);
    }
};

void activate(frmMain& window, QWidget* w)
{
    window.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
}
} // namespace

int main(int argc, char* argv[])
{
    OffscreenMainWindow offscreen(argc, argv);
    frmMain& window = offscreen.window;
    ResetPrompts prompts;
    const std::int32_t n = 100000;
    FillWorkshopStore(n, 2 * n);
    // Bound redundancy as a region analysis leaves it: a third of the lower bounds redundant, a
    // fifth of the upper bounds weakly redundant, the others necessary.
    for (std::size_t v = 0; v < Vars.size(); ++v) {
        Vars[v].LwrBndRedund = v % 3 == 0 ? c_Redundant : c_Necessary;
        Vars[v].UprBndRedund = v % 5 == 0 ? c_WeaklyRedundant : c_Necessary;
    }
    window.EnableMenus();
    std::printf("Constrained Region Workshop, %d constraints over %d variables, offscreen\n", n, 2 * n);

    frmSortConstraints* constraints = frmSortConstraints::Open();
    frmSortVariables* variables = frmSortVariables::Open();
    frmRegion* region = frmRegion::Open();
    if (!constraints || !variables || !region)
        return 1;
    PaintCounter regionPaints, constraintPaints, variablePaints;
    region->txtNumConvex->installEventFilter(&regionPaints);
    constraints->fgrdConstraints->mainView()->viewport()->installEventFilter(&constraintPaints);
    variables->fgrdVariables->mainView()->viewport()->installEventFilter(&variablePaints);

    // Each run changes one constraint's region effect, so the count box shows a new number.
    const std::int16_t effects[] = {c_EffConvex, c_EffNonconvex};
    int flip = 0;
    row("activation: recount and display", best(5, [&] {
            activate(window, constraints);
            Cons[0].SamplingRole = c_Analyze;
            Cons[0].StatText = "?";
            Cons[0].EmpEffect = effects[flip++ % 2];
        }, regionPaints.painted([&] { activate(window, region); })));
    std::size_t textLength = 0;
    row("the recount alone (SummarizeRegion)",
        best(5, [] {}, [&] { textLength += SummarizeRegion().RegionText().size(); }));
    const RegionCounts& counts = region->summary().counts;
    std::printf("    (%d convex, %d almost, %d nonconvex, %d not analysed, %d 0%%, %d 100%%, %d redundant, "
                "%d redundant bounds, %d ignored)\n",
                counts.NumConvex, counts.NumAlmost, counts.NumNonconvex, counts.NumNYA, counts.Num0PctEffect,
                counts.Num100PctEffect, counts.NumRedundantCons, counts.NumRedundantBounds, counts.NumIgnored);

    for (std::size_t i = 0; i < kRegionListButtons.size(); ++i) {
        const RegionListButton& b = kRegionListButtons[i];
        PaintCounter& target = b.target == ListTarget::Variables ? variablePaints : constraintPaints;
        const double ms = best(5, [&] { activate(window, region); }, target.painted([&] { region->ShowList(i); }));
        const QString shown = b.target == ListTarget::Variables ? variables->lblNumVisible->text()
                                                                : constraints->lblNumVisible->text();
        std::printf("%-44s %9.1f ms   (%s)\n", b.name, ms, shown.toUtf8().constData());
    }

    // The dialog's buttons as the modal dialog runs them, then the workshop's refresh when it
    // has closed.
    const auto reset = [&](auto button) {
        return best(5, [&] { activate(window, constraints); }, constraintPaints.painted([&] {
            frmChangeSamplingBehavior dialog;
            (dialog.*button)();
            constraints->UpdateGrid();
        }));
    };
    row("Maximum Analysis, filter, sort and refresh", reset(&frmChangeSamplingBehavior::cmdResetMaximum_Click));
    std::printf("    (%s)\n", constraints->lblNumVisible->text().toUtf8().constData());
    row("Minimum Analysis, filter, sort and refresh", reset(&frmChangeSamplingBehavior::cmdResetMinimum_Click));
    std::printf("    (%s)\n", constraints->lblNumVisible->text().toUtf8().constData());
    UnloadAllForms();
    return 0;
}
