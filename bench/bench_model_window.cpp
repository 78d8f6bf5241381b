// The model window over a large model (1e5 rows, 2e5 columns, 1e6 nonzeros; every column's
// first row is the objective, a row of 2e5 terms), offscreen: each step the user takes, its
// paint included, beside a bare loop over every name and type and the objective's equation.
#include "bench/Scratch.h"
#include "bench/RunFigures.h"
#include "bench/MpsGenerator.h"
#include "lpmodel/LPModel.h"
#include "lpmodel/editor/frmViewEquations.h"

#include "platform/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;
using quillet::frmViewEquations;

using bench_timing::since;

// The answers of the run: no simplification, no save; deletions confirmed; every new
// coefficient 2.5. Any other question ends the run.
class BenchPrompts : public platform::Prompts {
public:
    // Installs itself on construction and puts back what setPrompts returned on destruction, so
    // the canned answers hold just as long as the object lives.
    BenchPrompts() : previous_(platform::setPrompts(this)) {}
    ~BenchPrompts() override { platform::setPrompts(previous_); }
    platform::Answer message(const platform::MessageRequest& r) override
    {
        // rfind with position 0 can match at the start only, so this is a prefix test and the rest
        // of a question's text may vary.
        if (r.text.rfind("Do you want to simplify the model?", 0) == 0
            || r.text.rfind("Do you want to save the current model?", 0) == 0)
            return platform::Answer::No;
        if (r.text.rfind("Are you sure you want delete", 0) == 0)
            return platform::Answer::Yes;
        std::fprintf(stderr, "unexpected question: %s\n", r.text.c_str());
        // Ends the process with code 3 without unwinding, since the question may come from deep
        // inside a modal window's event loop.
        std::_Exit(3);
    }
    std::optional<std::string> input(const platform::InputRequest&) override { return "2.5"; }
    std::optional<std::string> openFile(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return std::nullopt; }
    void beep() override {}

private:
    platform::Prompts* previous_;
};

void report(const char* step, double seconds)
{
    // The 0.1 s mark is text only; a slow step does not change the exit code.
    std::printf("  %-44s %8.4f s%s\n", step, seconds, seconds < 0.1 ? "" : "   (over 0.1 s)");
}

// Counts the paint events of the run, to show that the steps were painted.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a paint event and 0 otherwise. Returning false lets the event
        // go on to its receiver; true would swallow it and nothing would be painted.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};
PaintCounter* paintCounter = nullptr;

// Paints what the step changed, as the event loop does once the step's handler returns.
void paint(QWidget&)
{
    // Changes to a view only queue a repaint, so without this the measured time would cover the
    // handler alone.
    QCoreApplication::processEvents();
}

// Runs `step`, then paints the whole window, and reports the time of both.
void timed(frmViewEquations& w, const char* name, const std::function<void()>& step)
{
    const auto t0 = Clock::now();
    step();
    paint(w);
    report(name, since(t0));
}

template <typename T>
T* child(QWidget& w, const char* name)
{
    // Gives null when no child has both this type and this object name, and the callers use the
    // result directly, so the names must match the window's.
    return w.findChild<T*>(name);
}

void choose(QComboBox* box, int index)
{
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so
    // the signal is emitted by hand.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void pressDown(QTableView* view)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(view, &press);
}

void makeCurrent(QTableView* view, int line)
{
    view->selectionModel()->setCurrentIndex(view->model()->index(line, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Runs `steps` on the model window once it is up, then closes it.
void whenShown(const std::function<void(frmViewEquations&)>& steps)
{
    // ViewRow runs the window modally, so the steps must be scheduled before it is called. The
    // zero-interval timer then fires from the window's own event loop. The lambda copies `steps`
    // because the reference may be gone by then.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, steps] {
        auto* w = qobject_cast<frmViewEquations*>(QApplication::activeModalWidget());
        // Returning leaves the timer running, so it tries again until the window is exposed;
        // before that, Qt would not paint it.
        if (!w || !w->windowHandle() || !w->windowHandle()->isExposed())
            return;
        // Stopped before the steps run: they process events, and a live timer would start them a
        // second time inside themselves. deleteLater is used because this code runs in the timer's
        // own signal.
        poll->stop();
        poll->deleteLater();
        steps(*w);
        w->close();
    });
    poll->start(0);
}

// Each step starts from the state the one before it left, so the order matters: the invert box
// ticked for the second filter step is still ticked when "less than" is chosen.
void viewSteps(frmViewEquations& w)
{
    auto* tabs = child<QTabWidget>(w, "sstViewEqns");
    auto* rows = child<QTableView>(w, "fgrdRows");
    auto* cols = child<QTableView>(w, "fgrdCols");
    timed(w, "tab Columns", [&] { tabs->setCurrentIndex(0); });
    timed(w, "tab Rows", [&] { tabs->setCurrentIndex(1); });
    timed(w, "row filter \"constraints\"", [&] { choose(child<QComboBox>(w, "cboRowsShowOnly"), 2); });
    timed(w, "  inverted", [&] { child<QCheckBox>(w, "chkRowsInvert")->click(); });
    timed(w, "row filter \"less than\", inverted", [&] { choose(child<QComboBox>(w, "cboRowsShowOnly"), 3); });
    timed(w, "row filter \"show all\"", [&] { choose(child<QComboBox>(w, "cboRowsShowOnly"), 0); });
    // Moves the current row away first, untimed; if row 0 were already current, selecting it would
    // signal no change and the timed step would measure nothing.
    makeCurrent(rows, 5);
    timed(w, "selecting the objective (2e5 terms)", [&] { makeCurrent(rows, 0); });
    timed(w, "tab Columns again", [&] { tabs->setCurrentIndex(0); });
    timed(w, "column filter \"real\"", [&] { choose(child<QComboBox>(w, "cboColsShowOnly"), 1); });
    timed(w, "  inverted", [&] { child<QCheckBox>(w, "chkColsInvert")->click(); });
    timed(w, "column filter \"show all\"", [&] { choose(child<QComboBox>(w, "cboColsShowOnly"), 0); });
    // Stepping down the column list: each column shows the objective's equation (2e5 terms).
    cols->setFocus();
    // No events are processed between the key presses, so their repaints merge into the one paint
    // at the end; the loop below paints after each press instead.
    timed(w, "100 columns stepped through, then painted", [&] {
        for (int i = 0; i < 100; ++i)
            pressDown(cols);
    });
    double slowest = 0;
    const auto t0 = Clock::now();
    for (int i = 0; i < 100; ++i) {
        const auto t = Clock::now();
        pressDown(cols);
        paint(w);
        slowest = std::max(slowest, since(t));
    }
    // This is the sum over 100 steps, so the 0.1 s mark appears from an average of 1 ms a step.
    report("100 more, each step painted", since(t0));
    report("  the slowest of them", slowest);
    auto* eqns = child<QTableView>(w, "fgrdColsEqns");
    makeCurrent(eqns, 1);
    timed(w, "double-click on a column's row", [&] { emit eqns->doubleClicked(eqns->currentIndex()); });
    auto* vars = child<QTableView>(w, "fgrdRowsVars");
    makeCurrent(vars, 0);
    timed(w, "double-click on a row's variable", [&] { emit vars->doubleClicked(vars->currentIndex()); });
}

// The change asks for a value and gets 2.5 from BenchPrompts, and the deletion is confirmed there.
// Deleting comes last because it alters the lists the first step works on.
void editSteps(frmViewEquations& w)
{
    auto* vars = child<QTableView>(w, "fgrdRowsVars");
    makeCurrent(vars, 0);
    timed(w, "Change Element Value, details refilled", [&] { w.menuItem("mnuEditRowChangeEle")->trigger(); });
    timed(w, "Delete Row, both lists refilled", [&] { w.menuItem("mnuEditRowDel")->trigger(); });
}

} // namespace

int main(int argc, char* argv[])
{
    // Must precede the QApplication, which picks its platform plugin while being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchPrompts prompts;
    const std::string path = (benchScratch("varnix_bench_window") += ".mps").string();
    writeMpsModel(path, 100000, 200000, 1000000);
    quillet::LPModel model;
    model.put_strMPSFile(path);
    model.StartFileReding();
    std::filesystem::remove(path);
    std::printf("model window: %d rows, %d columns, %d nonzeros (offscreen, paint included)\n", model.NumberOfRows(),
                model.NumberOfColumns(), model.NumberOfElements());

    auto t0 = Clock::now();
    // The sum is printed below so that the loop's work cannot be optimized away.
    size_t sum = 0;
    for (int r = 0; r < model.NumRows(); ++r)
        sum += model.rowName(r).size() + static_cast<unsigned char>(model.rowType(r));
    for (int c = 0; c < model.NumCols(); ++c)
        sum += model.colName(c).size() + static_cast<unsigned char>(model.colType(c));
    const double bare = since(t0);
    t0 = Clock::now();
    const std::string objective = model.RowEquation(0);
    const double equation = since(t0);
    std::printf("  %-44s %8.4f s   (%zu)\n", "bare loop: every name and type", bare, sum);
    std::printf("  %-44s %8.4f s   (%zu characters)\n", "RowEquation of the objective", equation, objective.size());

    // Opening: from the call to the first paint.
    t0 = Clock::now();
    PaintCounter counter;
    paintCounter = &counter;
    app.installEventFilter(&counter);
    // The lambda holds t0 by reference, so t0 must not be reset before ViewRow returns. repaint()
    // paints at once, which makes the reported time end with the first paint.
    whenShown([&](frmViewEquations& w) {
        w.repaint();
        report("opening through ViewRow, to its first paint", since(t0));
        viewSteps(w);
    });
    model.ViewRow(1, false);

    whenShown(editSteps);
    model.ViewRow(1, true);
    t0 = Clock::now();
    model.DeleteRow(1);
    report("the store's DeleteRow alone, for comparison", since(t0));
    std::printf("  (%d paint events)\n", counter.paints);
    return 0;
}
