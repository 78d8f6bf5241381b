// The Constraints Workshop on a generated store of 1e5 constraints over 2e5 variables, offscreen:
// opening (with the first paint), refills, the refresh of the result columns and sorts, each
// with the paint that shows it (the pending events are processed until the grid has painted).
// Beside each sort, a plain std::stable_sort of the same keys. Each figure is the best of five
// runs (the opening: one run, the first).
#include "app/frmMain.h"
#include "bench/QuietPrompts.h"
#include "bench/WorkshopBench.h"
#include "bench/WorkshopStore.h"
#include "core/ModelStore.h"
#include "core/Windows.h"
#include "platform/NumberFormat.h"
#include "workshops/GridView.h"
#include "workshops/WorkshopLists.h"
#include "workshops/frmSortConstraints.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

#include <numeric>
#include <tuple>

using namespace varnix;
using namespace workshop_bench;

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    useOffscreenWorkFolder(home);
    QApplication app(argc, argv);
    QuietPrompts quiet;
    frmMain window;
    showAfterSplash(window);

    const std::int32_t n = 100000;
    FillWorkshopStore(n, 2 * n);
    window.EnableMenus();
    std::printf("Constraints Workshop, %d constraints over %d variables, offscreen\n", n, 2 * n);

    PaintCounter counter;
    const auto painted = [&](std::function<void()> work) { return counter.painted(std::move(work)); };
    auto t0 = Clock::now();
    frmSortConstraints* w = nullptr;
    painted([&] {
        w = frmSortConstraints::Open();
        if (w)
            w->fgrdConstraints->mainView()->viewport()->installEventFilter(&counter);
    })();
    row("opening, first paint included", msSince(t0));
    if (!w || counter.paints == 0)
        return 1;
    const auto all = painted([&] {
        w->chkReverse->setChecked(false);
        w->cboShowOnly->setCurrentIndex(ConstraintShowOnly::All);
        w->cmdShowOnly_Click();
    });

    row("refill, \"region effect: convex\"", best(5, all, painted([&] {
            w->cboShowOnly->setCurrentIndex(ConstraintShowOnly::RegionConvex);
            w->cmdShowOnly_Click();
        })));
    std::printf("    (%s)\n", w->lblNumVisible->text().toUtf8().constData());
    row("refill with Reverse", best(5, painted([&] {
            all();
            w->cboShowOnly->setCurrentIndex(ConstraintShowOnly::RegionConvex);
            w->cmdShowOnly_Click();
        }), painted([&] { w->chkReverse->setChecked(true); })));
    std::printf("    (%s)\n", w->lblNumVisible->text().toUtf8().constData());
    all();
    row("UpdateGrid", best(5, [] {}, painted([&] { w->UpdateGrid(); })));

    // Sorts on all rows, from the order of a refill; the keys of the plain sorts in that order.
    const auto sortOn = [&](std::int32_t from, std::int32_t to, std::int32_t type) {
        return best(5, all, painted([&] {
            w->workshop().SetCell(0, from);
            w->workshop().ExtendSelection(0, to);
            w->cboSortType->setCurrentIndex(type);
            w->cmdSort_Click();
        }));
    };
    std::vector<std::int32_t> ids(n);
    std::iota(ids.begin(), ids.end(), 0);
    std::vector<std::string> shapes, effects, stats;
    std::vector<double> surfaces;
    for (const FuncData& c : Cons) {
        shapes.push_back(CodeText(c.EmpShape));
        effects.push_back(CodeText(c.EmpEffect));
        stats.push_back(c.StatText);
        surfaces.push_back(c.Surface);
    }
    std::vector<std::tuple<std::string, std::string, std::string>> three;
    for (std::int32_t i = 0; i < n; ++i)
        three.emplace_back(shapes[i], effects[i], stats[i]);

    row("sort \"i.d.\" descending", sortOn(1, 1, 1), plainSort(ids, std::greater<>()));
    row("sort \"emp. shape\"", sortOn(4, 4, 0), plainSort(shapes, std::less<>()));
    row("sort \"surface\"", sortOn(14, 14, 0), plainSort(surfaces, std::less<>()));
    row("sort on three columns (4 to 6)", sortOn(4, 6, 0), plainSort(three, std::less<>()));

    std::printf("(%d paints of the grid)\n", counter.paints);
    UnloadAllForms();
    return 0;
}
