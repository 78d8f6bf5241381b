// The Points Workshop on a generated MPS model of 1e5 rows (99,999 constraints, one objective),
// 1e5 variables and 1e6 nonzeros, offscreen, with an objective and a constraint selected:
//   - showing a point (a point choice, from the click until the grid has painted, with its
//     model and the 1e5-line constraint list set), beside the evaluation alone in the same run
//     (UpdateCurrentPointConstraintInfo, what every shown point costs at least);
//   - sorting the grid by value until it has painted;
//   - opening the constraint list (no target).
// Each figure: five runs by turns, best and median.
#include "bench/GeneratedStore.h"
#include "bench/OffscreenMainWindow.h"
#include "core/ModelStore.h"
#include "points/PointEvaluation.h"
#include "points/PointsWorkshop.h"
#include "points/frmPointsWorkshop.h"
#include "workshops/GridView.h"

#include <QApplication>
#include <QComboBox>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace varnix;
using namespace workshop_bench;

namespace {

void print(const char* what, const Figures& f)
{
    std::printf("%-44s %8.1f ms (median %8.1f)\n", what, f.best(), f.median());
}

} // namespace

int main(int argc, char* argv[])
{
    OffscreenMainWindow offscreen(argc, argv);
    loadGeneratedModel(100000, 100000, 1000000, {.boundEveryColumn = true});
    offscreen.window.EnableMenus();
    CurrentObj = 0;
    CurrentCon = 0;
    std::printf("Points Workshop: %d variables, %d constraints, offscreen; 5 runs by turns\n", ModelStats.n_var,
                ModelStats.n_con);
    frmPointsWorkshop* w = frmPointsWorkshop::Open();
    QApplication::processEvents();
    PaintCounter counter;
    w->fgrdPoint->mainView()->viewport()->installEventFilter(&counter);

    Figures show, evaluation, sort;
    const std::int16_t choices[] = {PointChoice::TempLower, PointChoice::TempUpper};
    for (int r = 0; r < 5; ++r) {
        const auto t0 = Clock::now();
        counter.painted([&] { w->cboTitle->setCurrentIndex(choices[r % 2]); })();
        show.runs.push_back(msSince(t0));

        const auto t1 = Clock::now();
        UpdateCurrentPointConstraintInfo();
        evaluation.runs.push_back(msSince(t1));

        w->pointGrid().SetCell(1, 2);
        w->cboSortType->setCurrentIndex(r % 2);
        const auto t2 = Clock::now();
        counter.painted([&] { w->cmdSort_Click(); })();
        sort.runs.push_back(msSince(t2));
    }
    print("showing a point, until painted", show);
    print("its evaluation alone", evaluation);
    std::printf("%-44s %8.1f ms (medians %8.1f)\n", "showing beyond the evaluation", show.best() - evaluation.best(),
                show.median() - evaluation.median());
    print("sorting the grid by value, until painted", sort);
    std::printf("constraint list: %d lines\n", w->cboConstraintsDistances->count());
    Figures popup;
    for (int r = 0; r < 5; ++r) {
        const auto t0 = Clock::now();
        w->cboConstraintsDistances->showPopup();
        QApplication::processEvents();
        popup.runs.push_back(msSince(t0));
        w->cboConstraintsDistances->hidePopup();
        QApplication::processEvents();
    }
    print("opening the constraint list", popup);
    return 0;
}
