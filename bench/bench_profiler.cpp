// The profiler on a generated MPS model whose objective has 2e5 nonzeros over 2e5 variables,
// offscreen: a plot from the click until the chart's series, the labels and the grid's minimum
// and maximum columns are updated, at N = 100 and N = 1000, against a bare loop in the same run
// that writes the same coordinates into one buffer and sums the objective's coefficients (plain
// arrays) times them. Then the time until the chart has painted after a plot (no target).
// Each figure: five runs by turns, best and median.
#include "bench/GeneratedStore.h"
#include "bench/ModelRows.h"
#include "bench/OffscreenMainWindow.h"
#include "core/ModelStore.h"
#include "points/ProfileChart.h"
#include "points/frmProfile.h"

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace varnix;
using namespace workshop_bench;

namespace {

// The same points from the lower to the upper bounds written into one buffer, and the sums.
double bareLoop(const ModelRows& row, const std::vector<std::int32_t>& vars, int n, std::vector<double>& values)
{
    std::vector<double> a(vars.size());
    std::vector<double> d(vars.size());
    for (std::size_t i = 0; i < vars.size(); ++i) {
        a[i] = Vars[static_cast<std::size_t>(vars[i])].TempLwrBnd;
        d[i] = Vars[static_cast<std::size_t>(vars[i])].TempUprBnd - a[i];
    }
    std::vector<double> point(Vars.size(), 0.0);
    const double fraction = 1.0 / n;
    const auto t0 = Clock::now();
    for (int k = 0; k <= n; ++k) {
        const double t = k * fraction;
        for (std::size_t i = 0; i < vars.size(); ++i)
            point[static_cast<std::size_t>(vars[i])] = d[i] * t + a[i];
        double sum = 0;
        for (std::size_t e = 0; e < row.cols.size(); ++e)
            sum = row.values[e] * point[static_cast<std::size_t>(row.cols[e])] + sum;
        values[static_cast<std::size_t>(k)] = sum;
    }
    return msSince(t0);
}

} // namespace

int main(int argc, char* argv[])
{
    OffscreenMainWindow offscreen(argc, argv);
    const int cols = 200000;
    loadGeneratedModel(1000, cols, 2L * cols, {.boundEveryColumn = true});
    offscreen.window.EnableMenus();
    ModelRows row; // the objective's row as plain arrays
    row.add(ObjRowMap.at(0));
    std::printf("Profiler, objective with %zu nonzeros over %d variables, offscreen; 5 runs by turns\n",
                row.cols.size(), cols);
    frmProfile::Open(c_Obj, 0);
    QApplication::processEvents();
    frmProfile* w = frmProfile::Get();
    Profiler& p = w->profiler();
    PaintCounter counter;
    w->grphProfile->viewport()->installEventFilter(&counter);

    for (int n : {100, 1000}) {
        w->txtNumPlotPts->setText(QString::number(n));
        Figures plot, bare, paint;
        std::vector<double> expected(static_cast<std::size_t>(n) + 1);
        for (int r = 0; r < 5; ++r) {
            bare.runs.push_back(bareLoop(row, p.FuncVars, n, expected));
            auto t0 = Clock::now();
            w->cmdPlotReplot_Click();
            plot.runs.push_back(msSince(t0));
            // Then the events until the chart has painted (at most 5 s).
            const int before = counter.paints;
            while (counter.paints == before && msSince(t0) < 5000)
                QApplication::processEvents();
            paint.runs.push_back(msSince(t0));
        }
        if (p.ChartValues != expected)
            std::printf("  the plot's values differ from the bare loop's\n");
        std::printf("N = %4d  plot %8.1f ms (median %8.1f)   bare loop %8.1f ms (median %8.1f)   ratio %.2fx (medians "
                    "%.2fx)   painted after %6.1f ms\n",
                    n, plot.best(), plot.median(), bare.best(), bare.median(), plot.best() / bare.best(),
                    plot.median() / bare.median(), paint.median());
    }
    return 0;
}
