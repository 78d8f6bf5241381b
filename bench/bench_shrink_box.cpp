// The bound tightening ("tighten current bounds on all variables") on a generated MPS model:
// 1e5 rows, 2e5 columns, 1e6 nonzeros, plus ten rows of 20,000 entries each, every tenth
// constraint marked nonlinear (so phases 2 and 3 sample real rows), the default sampling
// settings. The progress display presses Stop 30 s into phase 4.
//
// Each phase is printed with its time, evaluations and draws, next to a bare loop that makes as
// many Rnd draws and EvaluateFunction calls on the same rows (for phase 1, as many sparse
// gradients). The run's end is timed from the moment Stop was pressed.
//
//   bench_shrink_box [SECONDS [short]]   how long phase 4 runs before Stop (default 30); with
//                                        "short", without the ten long rows
#include "access/Evaluation.h"
#include "access/SparseGradient.h"
#include "analysis/AnalysisSettings.h"
#include "analysis/ShrinkBox.h"
#include "bench/GeneratedStore.h"
#include "bench/QuietPrompts.h"
#include "core/ModelStore.h"
#include "core/Progress.h"
#include "platform/Random.h"

#include <QCoreApplication>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using namespace varnix;

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Notes when each phase begins and when the run ends, and presses Stop once phase 4 has run
// for the given time.
class TimingDisplay : public ProgressDisplay {
public:
    explicit TimingDisplay(double stopAfter) : stopAfter_(stopAfter) {}
    void start(const std::string&, float, float, const std::string&, bool) override { begin[0] = Clock::now(); }
    void setValue(float) override {}
    void setMessage(const std::string&) override {}
    void setCaption(const std::string& caption) override
    {
        for (int p = 1; p < 4; ++p)
            if (caption == captions[p])
                begin[p] = Clock::now();
        lastCaption = caption;
    }
    bool stopRequested() override
    {
        if (!pressed && begin[3] != Clock::time_point{} && seconds(begin[3], Clock::now()) >= stopAfter_) {
            pressed = true;
            pressedAt = begin[3] + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(stopAfter_));
        }
        return pressed;
    }
    void finish() override { end = Clock::now(); }

    const std::array<const char*, 4> captions{kPhase1Caption, kPhase2Caption, kPhase3Caption, kPhase4Caption};
    std::array<Clock::time_point, 4> begin{};
    Clock::time_point end{};
    Clock::time_point pressedAt{};
    bool pressed = false;
    std::string lastCaption;

private:
    double stopAfter_;
};

// The ten long rows: row r holds columns r, r + 10, r + 20, ..., 20,000 of them, each with 1,
// at most 1E+6.
void addLongRows()
{
    const std::int32_t first = MpsModel->NumberOfRows();
    for (int r = 0; r < 10; ++r) {
        const std::int32_t row = first + r;
        MpsModel->AddRow("LONG" + std::to_string(r));
        MpsModel->SetRowType(row, platform::Variant("L"));
        MpsModel->SetRowUpperBound(row, platform::Variant(1e6));
        for (int k = 0; k < 20000; ++k)
            MpsModel->AddElement(row, r + 10 * k, 1.0);
    }
}

// As many draws as the phase made, written into the coordinates of the rows it evaluated
// (each row's own, before each of its evaluations, while draws remain), and as many
// evaluations of each row.
double bareSampling(const TighteningPhaseCounts& counts)
{
    std::vector<double> point(Vars.size(), 0.0);
    std::int64_t draws = counts.draws;
    double sum = 0;
    for (std::size_t c = 0; c < counts.perConstraint.size(); ++c) {
        const std::vector<std::int32_t>& vars = Cons[c].VarList;
        for (std::int64_t t = 0; t < counts.perConstraint[c]; ++t) {
            for (std::size_t k = 0; k < vars.size() && draws > 0; ++k, --draws) {
                const VarData& x = Vars[static_cast<std::size_t>(vars[k])];
                point[static_cast<std::size_t>(vars[k])] = x.TempLwrBnd + platform::Rnd() * (x.TempUprBnd - x.TempLwrBnd);
            }
            double value = 0;
            EvaluateFunction(c_Const, static_cast<std::int32_t>(c), point, value);
            sum += value;
        }
    }
    for (; draws > 0; --draws)
        point[0] = platform::Rnd();
    return sum + point[0];
}

// As many sparse gradients as phase 1 took, on the linear rows.
double bareGradients(std::int64_t gradients)
{
    std::vector<double> point(Vars.size(), 0.0);
    std::vector<double> entries;
    double sum = 0;
    for (std::size_t c = 0; c < Cons.size() && gradients > 0; ++c) {
        if (Cons[c].AlgShape != c_Linear)
            continue;
        EvaluateSparseGradient(c_Const, static_cast<std::int32_t>(c), point, entries);
        sum += entries.empty() ? 0 : entries[0];
        --gradients;
    }
    return sum;
}

// The run's messages: the infeasibility reports answered OK, the question about crossing zones
// No (it is then not asked again); both counted.
class CountingPrompts : public platform::Prompts {
public:
    CountingPrompts() : previous_(platform::setPrompts(this)) {}
    ~CountingPrompts() override { platform::setPrompts(previous_); }
    platform::Answer message(const platform::MessageRequest& r) override
    {
        ++messages;
        return r.buttons == platform::Buttons::YesNo ? platform::Answer::No : platform::Answer::OK;
    }
    std::optional<std::string> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<std::string> openFile(const platform::FileRequest&) override { return std::nullopt; }
    std::optional<std::string> saveFile(const platform::FileRequest&) override { return std::nullopt; }
    void beep() override {}

    std::int64_t messages = 0;

private:
    platform::Prompts* previous_;
};

std::int64_t changedVariables(const std::vector<std::pair<double, double>>& before)
{
    std::int64_t n = 0;
    for (std::size_t v = 0; v < Vars.size(); ++v)
        n += Vars[v].TempLwrBnd != before[v].first || Vars[v].TempUprBnd != before[v].second;
    return n;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QuietPrompts quiet;
    InitAnalysisSettings();
    const double stopAfter = argc > 1 ? std::atof(argv[1]) : 30.0;
    const bool longRows = !(argc > 2 && std::string(argv[2]) == "short");

    loadGeneratedModel(100000, 200000, 1000000);
    if (longRows) {
        addLongRows();
        copyGeneratedModel();
    }
    std::int32_t nonlinear = 0;
    for (std::size_t i = 0; i < Cons.size(); i += 10, ++nonlinear)
        Cons[i].AlgShape = c_GenNonlinear;
    std::printf("model: %d constraints (%d marked nonlinear%s), %d columns, %d nonzeros\n", ModelStats.n_con,
                nonlinear, longRows ? "; 10 rows of 20000 entries" : "", ModelStats.n_var,
                ModelStats.nzc + ModelStats.nzo);
    std::printf("sampling: %d segments x %d points; Stop %.0f s into phase 4\n\n", NumLineSegments, NumPtsPerLine,
                stopAfter);

    std::vector<std::pair<double, double>> before;
    for (const VarData& x : Vars)
        before.emplace_back(x.TempLwrBnd, x.TempUprBnd);
    TimingDisplay display(stopAfter);
    SetProgressDisplay(&display);
    TighteningCounts counts;
    SetTighteningCounts(&counts);
    platform::Randomize(1);
    std::int64_t messages = 0;
    {
        CountingPrompts counting;
        TightenCurrentBoundsOnAllVariables();
        messages = counting.messages;
    }
    SetTighteningCounts(nullptr);
    SetProgressDisplay(nullptr);
    const std::array<Clock::time_point, 5> marks{display.begin[0], display.begin[1], display.begin[2],
                                                 display.begin[3], display.end};
    std::printf("%-8s %10s %14s %14s %12s %10s %8s\n", "phase", "time [s]", "evaluations", "draws", "gradients",
                "bare [s]", "ratio");
    for (std::size_t p = 0; p < 4; ++p) {
        const double t = seconds(marks[p], marks[p + 1]);
        const auto b0 = Clock::now();
        const double checksum = p == 0 ? bareGradients(counts[p].gradients) : bareSampling(counts[p]);
        const double bare = seconds(b0, Clock::now());
        std::printf("%-8zu %10.3f %14lld %14lld %12lld %10.3f %7.2fx   (%.3g)\n", p + 1, t,
                    static_cast<long long>(counts[p].evaluations), static_cast<long long>(counts[p].draws),
                    static_cast<long long>(counts[p].gradients), bare, bare > 0 ? t / bare : 0.0, checksum);
    }
    std::printf("\nlast caption: %s\n", display.lastCaption.c_str());
    if (display.pressed)
        std::printf("the run ended %.3f s after Stop\n", seconds(display.pressedAt, display.end));
    std::printf("variables with changed bounds: %lld of %d; messages answered: %lld\n",
                static_cast<long long>(changedVariables(before)), ModelStats.n_var, static_cast<long long>(messages));
    return 0;
}
