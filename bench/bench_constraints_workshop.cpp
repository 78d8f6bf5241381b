// The Constraints Workshop on a generated store of 1e5 constraints over 2e5 variables, offscreen:
// opening (with the first paint), refills, the refresh of the result columns and sorts, each
// with the paint that shows it (the pending events are processed until the grid has painted).
// Beside each sort, a plain std::stable_sort of the same keys. Each figure is the best of five
// runs (the opening: one run, the first).
#include "app/frmMain.h"
#include "bench/QuietPrompts.h"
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

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <numeric>
#include <tuple>

using namespace varnix;

namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double best(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    // prepare() and work() each end when the grid has painted.
    double fastest = 1e300;
    for (int r = 0; r < runs; ++r) {
        prepare();
        const auto t0 = Clock::now();
        work();
        fastest = std::min(fastest, msSince(t0));
    }
    return fastest;
}

template <class Key, class Less>
double plainSort(std::vector<Key> keys, Less less)
{
    double fastest = 1e300;
    for (int r = 0; r < 5; ++r) {
        std::vector<Key> copy = keys;
        const auto t0 = Clock::now();
        std::stable_sort(copy.begin(), copy.end(), less);
        fastest = std::min(fastest, msSince(t0));
    }
    return fastest;
}

void row(const char* what, double ms, double plain = -1)
{
    if (plain < 0)
        std::printf("%-44s %9.1f ms\n", what, ms);
    else
        std::printf("%-44s %9.1f ms   plain std::stable_sort %6.1f ms\n", what, ms, plain);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("VARNIX_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    QuietPrompts quiet;
    frmMain window;
    window.resize(1280, 900);
    window.show();
    window.myTimer_Timer(); // the splash goes
    QApplication::processEvents();

    const std::int32_t n = 100000;
    FillWorkshopStore(n, 2 * n);
    window.EnableMenus();
    std::printf("Constraints Workshop, %d constraints over %d variables, offscreen\n", n, 2 * n);

    PaintCounter counter;
    // Runs `work`, then the pending events until the grid has painted again (at most 5 s).
    const auto painted = [&](const std::function<void()>& work) {
        return [&counter, work] {
            const int before = counter.paints;
            work();
            const auto t0 = Clock::now();
            while (counter.paints == before && msSince(t0) < 5000)
                QApplication::processEvents();
        };
    };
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
