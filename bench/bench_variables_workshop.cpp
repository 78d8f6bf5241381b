// The Variables Workshop on a generated store of 1e5 variables (and 1e5 constraints), offscreen:
// opening (with the first paint), each filter, the refresh of the bound columns, sorts on a
// bound column, on "type" and on three columns, and the group dialog on 1e5 rows shown (its
// opening, its Save, and the whole action with the workshop's refresh). Every figure but the
// dialog's opening and Save includes the paint that shows it; beside each sort, a plain
// std::stable_sort of the same keys. Each figure is the best of five runs (the opening: one
// run, the first).
#include "app/frmMain.h"
#include "bench/QuietPrompts.h"
#include "bench/WorkshopBench.h"
#include "bench/WorkshopStore.h"
#include "core/ModelStore.h"
#include "core/Windows.h"
#include "workshops/GridView.h"
#include "workshops/WorkshopLists.h"
#include "workshops/frmChangeBounds.h"
#include "workshops/frmSortVariables.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <random>
#include <string>
#include <tuple>

using namespace varnix;
using namespace workshop_bench;

namespace {

// The group dialog's summary is answered with OK; everything else as in every benchmark.
class BenchPrompts : public QuietPrompts {
public:
    platform::Answer message(const platform::MessageRequest& r) override
    {
        if (r.text.find(" lower bounds updated\r\n") != std::string::npos)
            return platform::Answer::OK;
        return QuietPrompts::message(r);
    }
};

// Bounds of every kind: a tenth free, a tenth without an upper bound, a twentieth without a
// lower one, the rest finite; a third of them narrowed; bound analysis results; one objective
// over every second variable.
void varyVariables(std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    const std::int16_t redundancy[] = {c_Necessary, c_WeaklyRedundant, c_Redundant, c_Unknown, c_NotApplicable};
    Objs.assign(1, FuncData{});
    Objs[0].Name = "cost";
    for (std::size_t j = 0; j < Vars.size(); ++j) {
        VarData& v = Vars[j];
        const std::uint64_t kind = rng() % 20;
        if (v.VarType == c_Binary) {
            v.OrigLwrBnd = 0;
            v.OrigUprBnd = 1;
        } else {
            v.OrigLwrBnd = kind < 3 ? -kInfinity : v.VarType == c_Integer ? -10 : uniform(-100, 0);
            v.OrigUprBnd = kind < 2 || (kind >= 3 && kind < 5) ? kInfinity : uniform(1, 1000);
        }
        v.TempLwrBnd = v.OrigLwrBnd;
        v.TempUprBnd = v.OrigUprBnd;
        if (rng() % 3 == 0 && v.VarType == c_Real)
            v.TempUprBnd = v.TempLwrBnd + (std::min(v.OrigUprBnd, 1e4) - v.TempLwrBnd) * uniform(0, 1);
        v.MinSampled = v.TempLwrBnd;
        v.MaxSampled = v.TempUprBnd;
        v.LwrBndRedund = redundancy[rng() % std::size(redundancy)];
        v.UprBndRedund = redundancy[rng() % std::size(redundancy)];
        v.LwrBndSurface = uniform(0, 1);
        v.UprBndSurface = uniform(0, 1);
        if (j % 2 == 0)
            Objs[0].VarList.push_back(static_cast<std::int32_t>(j));
    }
    Objs[0].NumVars = static_cast<std::int32_t>(Objs[0].VarList.size());
    ModelStats.n_obj = 1;
    CurrentCon = 7;
    CurrentObj = 0;
}

std::vector<std::string> typeTexts()
{
    std::vector<std::string> keys;
    for (const VarData& v : Vars)
        keys.push_back(CodeText(v.VarType));
    return keys;
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    useOffscreenWorkFolder(home);
    QApplication app(argc, argv);
    BenchPrompts prompts;
    frmMain window;
    showAfterSplash(window);

    const std::int32_t n = 100000;
    FillWorkshopStore(n, n);
    varyVariables(17);
    window.EnableMenus();
    std::printf("Variables Workshop, %d variables, %d constraints, offscreen\n", n, n);

    PaintCounter counter;
    const auto painted = [&](std::function<void()> work) { return counter.painted(std::move(work)); };
    auto t0 = Clock::now();
    frmSortVariables* w = nullptr;
    painted([&] {
        w = frmSortVariables::Open();
        w->fgrdVariables->mainView()->viewport()->installEventFilter(&counter);
    })();
    row("opening, first paint included", msSince(t0));
    if (counter.paints == 0)
        return 1;
    const auto showOnly = [&](std::int32_t filter) {
        return painted([&, filter] {
            w->cboShowOnly->setCurrentIndex(filter);
            w->cmdShowOnly_Click();
        });
    };
    for (std::int32_t filter = 1; filter < static_cast<std::int32_t>(VariableShowOnly::kTexts.size()); ++filter) {
        const std::string what = std::string("filter \"") + VariableShowOnly::kTexts[static_cast<std::size_t>(filter)] + "\"";
        row(what.c_str(), best(5, showOnly(VariableShowOnly::All), showOnly(filter)));
        std::printf("    (%s)\n", w->lblNumVisible->text().toUtf8().constData());
    }
    const auto all = showOnly(VariableShowOnly::All);
    all();
    row("UpdateGrid", best(5, [] {}, painted([&] { w->UpdateGrid(); })));

    const auto sortOn = [&](std::int32_t from, std::int32_t to) {
        return best(5, all, painted([&] {
            w->workshop().SetCell(0, from);
            w->workshop().ExtendSelection(0, to);
            w->cboSortOrder->setCurrentIndex(0);
            w->cmdSort->click();
        }));
    };
    std::vector<double> lowers;
    std::vector<std::tuple<double, double, double>> three;
    for (const VarData& v : Vars) {
        lowers.push_back(v.TempLwrBnd);
        three.emplace_back(v.OrigLwrBnd, v.TempLwrBnd, v.TempUprBnd);
    }
    row("sort \"temp lwr bnd\"", sortOn(5, 5), plainSort(lowers, std::less<>()));
    row("sort \"type\"", sortOn(2, 2), plainSort(typeTexts(), std::less<>()));
    row("sort on three columns (4 to 6)", sortOn(4, 6), plainSort(three, std::less<>()));

    // The group dialog on every variable. Each Save starts from the generated bounds.
    all();
    const std::vector<VarData> generated = Vars;
    const auto restore = [&] {
        for (std::size_t j = 0; j < Vars.size(); ++j) {
            Vars[j].TempLwrBnd = generated[j].TempLwrBnd;
            Vars[j].TempUprBnd = generated[j].TempUprBnd;
        }
    };
    std::unique_ptr<frmChangeBounds> dialog;
    row("group dialog: opening, 1e5 rows", best(5, [&] { dialog.reset(); }, [&] {
            dialog = std::make_unique<frmChangeBounds>(w->workshop().ShownItems(), &window);
            dialog->show();
            QApplication::processEvents();
        }));
    row("group dialog: Save, 1e5 rows", best(5, [&] {
            restore();
            dialog = std::make_unique<frmChangeBounds>(w->workshop().ShownItems(), &window);
            dialog->boLower->setText("-5");
            dialog->boUpper->setText("50");
        }, [&] { dialog->cmdSave_Click(); }));
    dialog.reset();

    // The whole action: the modal dialog, Save as soon as it is up, the refresh and its paint.
    QTimer saver;
    saver.setInterval(0);
    QObject::connect(&saver, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<frmChangeBounds*>(QApplication::activeModalWidget())) {
            d->boUpper->setText("50");
            d->cmdSave->click();
        }
    });
    saver.start();
    w->cboAction->setCurrentIndex(VariableAction::ChangeVisibleBounds);
    row("\"change bounds on visible group\", 1e5 rows", best(5, restore, painted([&] { w->cmdAction_Click(); })));
    saver.stop();

    std::printf("(%d paints of the grid)\n", counter.paints);
    UnloadAllForms();
    return 0;
}
